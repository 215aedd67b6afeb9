/*
 * Paces frames by a running deadline that advances one period per call, and clamps a measured
 * frame step.
 */
#include "app/frame_pacer.h"

#include <algorithm>

double FramePacer::waitBefore(double now) {
    if (!started || now > next + period || now < last) {
        next = now;
        started = true;
    }
    last = now;
    const double wait = std::max(next - now, 0.0);
    next += period;
    return wait;
}

float wallFrameStep(float elapsed, float longest) { return std::clamp(elapsed, 0.0f, longest); }
