/*
 * Ground-plane helpers shared by the autopilots: flattening and normalising vectors,
 * bounds-checked platform lookup, gap sizes, whether a platform can be landed on at a given level
 * clock, the first Light Tiles press, and conversion between a puzzle room's local frame and the
 * world. Each function reads only its arguments and keeps no state.
 */
#include "selftest/autopilot_geometry.h"

#include <algorithm>
#include <cmath>

#include "level/platform_motion.h"

namespace {

constexpr float kShortestDirection = 1e-6f;
constexpr float kPhaseRate = 1.6f;
constexpr int kLightTileCount = 9;

}  // namespace

Vec3 flatUnit(const Vec3& v) {
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    // The negated compare also returns the zero vector when the length is NaN, not only when it is
    // tiny.
    if (!(length > kShortestDirection)) return {};
    return {v.x / length, 0.0f, v.z / length};
}

Vec3 flatOffset(const Vec3& from, const Vec3& to) { return {to.x - from.x, 0.0f, to.z - from.z}; }

const Platform* levelPlatform(const Level& level, std::int32_t index) {
    if (index < 0 || std::size_t(index) >= level.platforms.size()) return nullptr;
    return &level.platforms[std::size_t(index)];
}

float platformExtent(const Platform& platform) {
    // A box platform uses the smaller of its two half sides, so gaps toward it are measured
    // conservatively.
    return platform.round ? platform.radius : std::min(platform.radius, platform.halfDepth);
}

bool safeToLand(const Platform& p, float levelClock) {
    if (!isCollisionPlatform(p)) return false;
    if (p.kind != PlatformPhase) return true;
    // The phase angle advances 1.6 rad per second of level clock from the platform's own phase
    // offset.
    const float a = levelClock * kPhaseRate + p.phase;
    // Both non-negative means the angle lies in the first quarter of its cycle. For example, phase
    // 0 at clock 0 gives a = 0 (sin 0, cos 1), which is safe; at clock 1, a = 1.6 and cos is
    // negative, so it is not.
    return std::sin(a) >= 0.0f && std::cos(a) >= 0.0f;
}

int firstTileToPress(std::int32_t pressMask) {
    // Only bits 0..8 are scanned, so a mask whose set bits are all above bit 8 returns -1.
    for (int k = 0; k < kLightTileCount; ++k)
        if (pressMask & (std::int32_t(1) << k)) return k;
    return -1;
}

Vec3 roomToWorld(const Platform& room, const Vec3& local) {
    const float c = std::cos(room.yaw);
    const float s = std::sin(room.yaw);
    // A rotation by the room's yaw in x and z; y is taken from the room. worldToRoom applies the
    // transposed rotation, so converting a point there and back returns the same x and z.
    return {room.pos.x + local.x * c + local.z * s, room.pos.y, room.pos.z - local.x * s + local.z * c};
}

Vec3 worldToRoom(const Platform& room, const Vec3& world) {
    const float c = std::cos(room.yaw);
    const float s = std::sin(room.yaw);
    const float dx = world.x - room.pos.x;
    const float dz = world.z - room.pos.z;
    return {c * dx - s * dz, 0.0f, s * dx + c * dz};
}
