/*
 * Turns the distance between a player and the chasing silence into HUD values: a closeness from 0
 * to 0.97, a gap bar fraction, and a ring of triangles that darkens the edges of that player's
 * view. Closeness feeds chaseVignetteStrip, which sizes and shades the ring from it and takes the
 * view's centre and widths from the split-screen layout.
 */
#include "ui/chase_vignette.h"

#include <algorithm>
#include <cmath>

#include "render/math3d.h"

namespace {

constexpr float kSafeGap = 2.0f;
constexpr float kRange = 14.0f;
constexpr float kMostClose = 0.97f;
constexpr float kGapFull = 20.0f;
constexpr float kCentreY = 270.0f;
constexpr float kShrink = 0.85f;
constexpr float kInnerRadiusY = 330.0f;
constexpr float kOuterY = 480.0f;
constexpr float kInnerDarkness = 0.35f;
constexpr float kOuterDarkening = 1.3f;

// Horizontal layout of one player's view; the vertical values are shared constants.
struct ViewShape {
    float centreX;
    float innerRadiusX;
    float outerX;
};

ViewShape viewShape(int playerIndex, bool twoPlayers) {
    if (!twoPlayers) return {480.0f, 560.0f, 690.0f};
    return {playerIndex == 1 ? 720.0f : 240.0f, 260.0f, 250.0f};
}

}  // namespace

float chaseCloseness(float pathDistance, float chaseDistance) {
    // The first 2 units of lead count as fully close and the next 14 fade out: a lead of 9 gives 1
    // − 7/14 = 0.5, a lead of 2 or less caps at 0.97, and 16 or more gives 0.
    return std::clamp(1.0f - (pathDistance - chaseDistance - kSafeGap) / kRange, 0.0f, kMostClose);
}

float chaseGapFraction(float pathDistance, float chaseDistance) {
    return std::clamp((pathDistance - chaseDistance) / kGapFull, 0.0f, 1.0f);
}

sf::VertexArray chaseVignetteStrip(float closeness, int playerIndex, bool twoPlayers) {
    // Also maps a not-a-number input to 0, since the comparison fails.
    closeness = closeness > 0.0f ? std::min(closeness, kMostClose) : 0.0f;
    const ViewShape view = viewShape(playerIndex, twoPlayers);
    // At the 0.97 cap the inner hole keeps 1 − 0.85 × 0.97 ≈ 0.18 of its full radii.
    const float hole = 1.0f - kShrink * closeness;
    const float rx = hole * view.innerRadiusX;
    const float ry = hole * kInnerRadiusY;
    const sf::Color inner(0, 0, 0, sf::Uint8(closeness * 255.0f * kInnerDarkness));
    const sf::Color outer(0, 0, 0, sf::Uint8(std::min(kOuterDarkening * closeness, 1.0f) * 255.0f));

    sf::VertexArray strip(sf::TriangleStrip, kVignetteVertices);
    // k runs to kVignetteSteps inclusive so the last pair repeats the first and closes the ring;
    // 49 pairs fill the 98 vertices.
    for (int k = 0; k <= kVignetteSteps; ++k) {
        const float angle = kTwoPi * float(k) / float(kVignetteSteps);
        const float c = std::cos(angle), s = std::sin(angle);
        // Distance along this direction to a rectangle with half extents outerX by 480, so the
        // outer edge traces that rectangle, e.g. 690 at angle 0 and 480 straight down in a
        // single-player view.
        const float reach = 1.0f / std::max(std::fabs(s) / kOuterY, std::fabs(c) / view.outerX);
        strip[std::size_t(2 * k)] = sf::Vertex({view.centreX + rx * c, kCentreY + ry * s}, inner);
        strip[std::size_t(2 * k + 1)] = sf::Vertex({view.centreX + reach * c, kCentreY + reach * s}, outer);
    }
    return strip;
}
