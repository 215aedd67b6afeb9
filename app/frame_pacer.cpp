#include "app/frame_pacer.h"

#include <algorithm>

double FramePacer::waitBefore(double now) {
    if (!started || now > next + period) {
        next = now;
        started = true;
    }
    const double wait = std::max(next - now, 0.0);
    next += period;
    return wait;
}
