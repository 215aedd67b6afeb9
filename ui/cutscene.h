#pragma once

#include <array>
#include <string>

#include "audio/sound_id.h"
#include "render/math3d.h"
#include "render/mesh.h"
#include "render/model_painter.h"

// The opening cutscene's pure parts: its easing, its clock-driven camera and tables.

constexpr float kCutsceneLength = 26.0f;
constexpr float kCutsceneSkipGuard = 0.6f;
constexpr float kCutsceneCut = 20.5f;  // the eye swallows the heroes; the view jumps to the far side
constexpr Vec3 kCutsceneEyeCentre{0.0f, 0.0f, 60.0f};

namespace ease {
// Not a number counts as 0.
inline float clamp01(float x) { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }
// For x already in [0, 1].
inline float smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }
inline float lerp(float a, float b, float k) { return a + (b - a) * k; }
}  // namespace ease

struct CutsceneCue {
    float time = 0.0f;
    SoundId sound = SoundId::Whoosh;
    float pitch = 1.0f;
};
constexpr int kCutsceneCueCount = 5;
const std::array<CutsceneCue, kCutsceneCueCount>& cutsceneCues();

struct SubtitleLine {
    float start = 0.0f;
    float end = 0.0f;
    std::string speaker;  // empty for the narrator
    std::string line;
};
constexpr int kSubtitleCount = 7;
const std::array<SubtitleLine, kSubtitleCount>& cutsceneSubtitles();

struct CutsceneView {
    Vec3 eye;
    Vec3 target;
};
// The formation's depth: an ease-out from -70 at 0 s to 34 at 16 s and after.
float cutsceneZBase(float t);
CutsceneView cutsceneCamera(float t);

// Where hero i of the formation flies at the clock t: in formation, spiralling into the eye,
// then out of it on the far side one after the other.
HeroPose cutsceneHeroPose(int i, float t, float animClock);

// fract(sin(127.1 n + 311.7) x 43758.547): the same sky, streaks and glows every frame.
float cutsceneHash(int n);

// The almond of the eye: between y = 1 - x^2 and y = -(1 - x^2) in the plane z = 0, two-sided.
Mesh buildGatewayMesh();
