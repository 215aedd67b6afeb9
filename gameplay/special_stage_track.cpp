/*
 * Puts the track in world space: the centre line is a sum of sines in x and y over z = distance. A
 * frame built from a central difference over ±0.5 gives a horizontal right vector and an up of
 * right × tangent. Points sit 0.15 above the centre to allow for the track's thickness.
 */
#include "gameplay/special_stage.h"
#include "level/portable_math.h"

namespace {

constexpr float kFrameHalfSpan = 0.5f;
constexpr float kTrackThickness = 0.15f;

}  // namespace

Vec3 specialTrackCentre(float distance) {
    const float x = 28.0f * portableSin(0.012f * distance) + 7.0f * portableSin(0.031f * distance + 1.0f);
    const float y = 5.0f * portableSin(0.019f * distance);
    return {x, y, distance};
}

SpecialTrackFrame specialTrackFrame(float distance) {
    SpecialTrackFrame frame;
    frame.tangent = normalizeVec3(specialTrackCentre(distance + kFrameHalfSpan) -
                                  specialTrackCentre(distance - kFrameHalfSpan));
    frame.right = normalizeVec3({-frame.tangent.z, 0.0f, frame.tangent.x});
    frame.up = crossVec3(frame.right, frame.tangent);
    return frame;
}

Vec3 specialTrackPoint(float distance, float side, float height) {
    const SpecialTrackFrame frame = specialTrackFrame(distance);
    return specialTrackCentre(distance) + frame.right * side + frame.up * (height + kTrackThickness);
}
