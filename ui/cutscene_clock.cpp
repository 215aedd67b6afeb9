/*
 * Drives the opening cutscene by its clock: a fixed table of sound cues, the formation's depth,
 * and the camera path with its shake and its jump past the eye. updateCutscene advances the clock
 * each frame, plays every cue the clock has reached, and ends the scene by starting chapter 0 once
 * it runs out or is skipped.
 */
#include <cmath>

#include "app/zirodarezaduza.h"
#include "ui/cutscene.h"

using ease::clamp01;
using ease::lerp;
using ease::smoothstep;

namespace {

constexpr float kFlightTime = 16.0f;

bool skipPressed(const InputState& input) {
    return input.menuBack || input.menuConfirm || input.clicked || input.jumpPressed;
}

}  // namespace

const std::array<CutsceneCue, kCutsceneCueCount>& cutsceneCues() {
    static const std::array<CutsceneCue, kCutsceneCueCount> cues = {{
        {10.0f, SoundId::Whoosh, 0.6f},
        {15.8f, SoundId::Zap, 1.4f},
        {17.8f, SoundId::Whoosh, 0.5f},
        {19.6f, SoundId::Whoosh, 0.8f},
        {20.4f, SoundId::Boom, 1.3f},
    }};
    return cues;
}

float cutsceneZBase(float t) {
    const float u = clamp01(t / kFlightTime);
    const float left = 1.0f - u;
    // Quadratic ease-out: at t = 8, u is 0.5 and the depth is 0.75 × 104 − 70 = 8.
    return (1.0f - left * left) * 104.0f - 70.0f;
}

CutsceneView cutsceneCamera(float t) {
    const float zBase = cutsceneZBase(t);
    // Between 6 s and 10 s the camera swings from beside and behind the formation to above it, and
    // its target slides to the eye's centre.
    const float s = smoothstep(clamp01((t - 6.0f) / 4.0f));
    CutsceneView view;
    view.eye = {7.0f - 7.0f * s, 2.5f + 2.1f * s, zBase - 10.0f - 3.0f * s};
    view.target = {0.0f, 0.6f + 0.9f * s, lerp(zBase + 5.0f, kCutsceneEyeCentre.z, s)};

    if (t > 17.0f) {
        // After 17 s the camera is drawn up to 35% of the way toward the eye's centre over 3.5 s.
        const float k = 0.35f * smoothstep(clamp01((t - 17.0f) / 3.5f));
        view.eye = {lerp(view.eye.x, kCutsceneEyeCentre.x, k), lerp(view.eye.y, kCutsceneEyeCentre.y, k),
                    lerp(view.eye.z, kCutsceneEyeCentre.z, k)};
    }
    if (t > kCutsceneCut) {
        view.eye = {-6.0f, 3.0f, 40.0f};
        view.target = {0.0f, 0.0f, 70.0f};
    }

    float shake = 0.0f;
    // Shake runs from 15.6 s up to the cut: 0.08 at first, rising to 0.33 between 17.8 s and 20 s.
    if (t > 15.6f && t < kCutsceneCut) shake = 0.08f + 0.25f * smoothstep(clamp01((t - 17.8f) / (20.0f - 17.8f)));
    view.eye.x += std::sin(47.0f * t) * shake;
    view.eye.y += std::cos(39.0f * t) * shake;
    return view;
}

void ZiroDarezaduza::updateCutscene(float dt) {
    cutsceneClock += dt;

    const auto& cues = cutsceneCues();
    if (cutsceneCue < 0) cutsceneCue = 0;
    // Cues must stay sorted by time; the loop fires every cue that a long frame stepped past, and
    // a negative index restarts from the first cue.
    while (cutsceneCue < kCutsceneCueCount && cutsceneClock >= cues[std::size_t(cutsceneCue)].time) {
        const CutsceneCue& cue = cues[std::size_t(cutsceneCue)];
        playSound(cue.sound, cue.pitch);
        ++cutsceneCue;
    }

    // No input skips during the first 0.6 s.
    const bool skipped = cutsceneClock > kCutsceneSkipGuard && skipPressed(input);
    if (skipped || cutsceneClock >= kCutsceneLength) {
        cutsceneDone = true;
        startChapter(0, false);
    }
}
