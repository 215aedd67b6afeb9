/*
 * Draws the two timed effects of the golden-winged hero: a trail of breath puffs along the facing
 * direction, and a dome with rings and falling streaks centred on the player. Each effect is drawn
 * only while its PlayerState timer is positive, and its alpha is scaled by a factor ramped from
 * that timer. Motion comes from the animation clock passed in as t.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "gameplay/golden_powers.h"
#include "render/figure_colors.h"

namespace {

constexpr int kBreathPuffs = 10;
constexpr float kBreathReach = 6.5f;
constexpr int kTravellingRings = 3;
constexpr int kRainStreaks = 90;
constexpr float kGoldenAngle = 2.39996f;

// Truncates toward zero, then clamps to 0..255.
std::uint8_t truncatedAlpha(float value) { return clampedByte(truncatedInt(value)); }

void drawBreath(Renderer3D& renderer, const MeshSet& meshes, const PlayerState& state, float t) {
    // a reaches 1 once breathTimer is 0.15 or more, and scales every puff's alpha.
    const float a = std::min(state.breathTimer / 0.15f, 1.0f);
    const float sinYaw = std::sin(state.yaw);
    const float cosYaw = std::cos(state.yaw);
    for (int i = 0; i < kBreathPuffs; ++i) {
        // f runs from 0 at the first puff to 1 at the tenth. With a = 1, distance grows from 0.4
        // to 6.25, size from 0.22 to 1.47, and alpha falls from 230 to 69.
        const float f = float(i) / float(kBreathPuffs - 1);
        const float w = 0.12f * f * std::sin(1.9f * float(i) + 30.0f * t);
        const float d = 0.4f + 0.9f * kBreathReach * f;
        const float s = 0.22f + 1.25f * f;
        // Puffs start 0.45 ahead along the yaw direction (sin, cos), and w adds a small wobble.
        const Vec3 at{state.pos.x + 0.45f * sinYaw + d * sinYaw + w, state.pos.y + 0.65f + 0.5f * w,
                      state.pos.z + 0.45f * cosYaw + d * cosYaw - w};
        const PackedColor color = lerpColor(packColor(255, 232, 120), packColor(255, 140, 20), f);
        renderer.submitMesh(meshes.lowSphere, modelMatrix(at, {s, 0.75f * s, s}, 0.0f, 0.0f, 0.0f),
                            withAlpha(color, truncatedAlpha((1.0f - 0.7f * f) * a * 230.0f)), false);
    }
}

void drawDomain(Renderer3D& renderer, const MeshSet& meshes, const PlayerState& state, float t) {
    // The dome fades in until domainTimer reaches 0.6.
    const float fade = std::min(state.domainTimer / 0.6f, 1.0f);
    const float r = domainRadius(state.domainTimer);
    const Vec3& p = state.pos;

    renderer.submitMesh(meshes.sphere, modelMatrix(p, {r, 0.55f * r, r}, 0.0f, 0.0f, 0.0f),
                        packColor(255, 205, 60, truncatedAlpha(40.0f * fade)), false);
    renderer.submitMesh(meshes.thinRing, modelMatrix(p + Vec3{0.0f, 0.15f, 0.0f}, {r, 1.0f, r}, 0.5f * t, 0.0f, 0.0f),
                        packColor(255, 225, 110, truncatedAlpha(220.0f * fade)), false);
    for (int i = 1; i <= kTravellingRings; ++i) {
        // Rings start a third of the radius apart and grow at 0.6 r per clock unit, wrapping back
        // to the centre at r. Alpha falls as k grows, and max(r, 1) keeps the division off zero.
        const float k = r * std::fmod(float(i) / float(kTravellingRings) + 0.6f * t, 1.0f);
        const std::uint8_t alpha = truncatedAlpha(150.0f * fade * (1.0f - k / std::max(r, 1.0f)));
        renderer.submitMesh(meshes.thinRing, modelMatrix(p + Vec3{0.0f, 0.1f, 0.0f}, {k, 1.0f, k}, -t, 0.0f, 0.0f),
                            packColor(255, 240, 170, alpha), false);
    }
    const PackedColor streak = packColor(255, 215, 90, truncatedAlpha(210.0f * fade));
    for (int i = 0; i < kRainStreaks; ++i) {
        // Golden-angle steps with a square-root radius spread the 90 streaks evenly over the disc.
        const float angle = kGoldenAngle * float(i);
        const float d = r * std::sqrt(std::fmod(0.618034f * float(i), 1.0f));
        // Each streak falls 22 units per clock unit and wraps over 16, so it moves between 15
        // above the player and 1 below, offset by 1.37 per streak.
        const Vec3 at{p.x + d * std::cos(angle), p.y + 15.0f - std::fmod(22.0f * t + 1.37f * float(i), 16.0f),
                      p.z + d * std::sin(angle)};
        renderer.submitMesh(meshes.cube, modelMatrix(at, {0.05f, 0.9f, 0.05f}, 0.0f, 0.0f, 0.0f), streak, false);
    }
}

}  // namespace

// Viz's breath flames and golden dome for the current player; nothing for another hero.
void ZiroDarezaduza::drawGoldenPowers() {
    // Only heroes whose row has the GoldenWings ability get these effects.
    if (heroInfo(currentHero).ability != AbilityKind::GoldenWings) return;
    const PlayerState& state = currentPlayer->state;
    if (state.breathTimer > 0.0f) drawBreath(renderer, meshSet, state, animClock);
    if (state.domainTimer > 0.0f) drawDomain(renderer, meshSet, state, animClock);
}
