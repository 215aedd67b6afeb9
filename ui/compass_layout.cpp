/*
 * Computes where each compass marker sits on the strip and which row it takes so that labels do
 * not overlap.
 */
#include "ui/compass_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kOffStripAlpha = 0.65f;
constexpr float kLongestDistance = 1.0e9f;

// The angle brought into [-pi, pi].
float wrapAngle(float angle) {
    // std::remainder by 2π returns a value in [−π, π]; angles already in range pass unchanged.
    if (angle > kPi || angle < -kPi) angle = std::remainder(angle, kTwoPi);
    return angle;
}

}  // namespace

std::optional<CompassMarker> placeCompassMarker(const Vec3& player, float cameraYaw, const Vec3& target,
                                                const std::string& label, sf::Color color) {
    const float dx = target.x - player.x, dz = target.z - player.z;
    // Only horizontal distance counts; height is ignored.
    const float distance = std::sqrt(dx * dx + dz * dz);
    // The negated test also rejects a not-a-number distance.
    if (!(distance >= kCompassNearest)) return std::nullopt;

    const float angle = wrapAngle(std::atan2(dx, dz) - cameraYaw);
    CompassMarker marker;
    // Positive angles go left: an angle of 0.875 gives 480 − 196 × 0.5 = 382, and anything past
    // 1.75 either way pins at 284 or 676.
    marker.x = kCompassCentreX - kCompassMarkerReach * std::clamp(angle / kCompassHalfView, -1.0f, 1.0f);
    marker.offStrip = !(std::fabs(angle) <= kCompassHalfView);
    marker.label = !marker.offStrip ? label : angle > 0.0f ? "< " + label : label + " >";
    // Truncated to whole units; the cap keeps the conversion to long in range.
    marker.distance = std::to_string(long(std::min(distance, kLongestDistance))) + "m";
    marker.color = color;
    if (marker.offStrip) marker.color.a = sf::Uint8(float(color.a) * kOffStripAlpha);
    return marker;
}

std::vector<int> stackCompassRows(const std::vector<CompassMarker>& markers) {
    std::vector<int> rows;
    std::vector<float> rightEdges;
    rows.reserve(markers.size());
    for (const CompassMarker& marker : markers) {
        const float half = float(marker.label.size()) * kCompassCharWidth / 2.0f;
        std::size_t row = 0;
        while (row < rightEdges.size() && rightEdges[row] > marker.x - half) ++row;
        if (row == rightEdges.size()) rightEdges.push_back(0.0f);
        rightEdges[row] = marker.x + half + kCompassRowGap;
        rows.push_back(int(row));
    }
    return rows;
}
