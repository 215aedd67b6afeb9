/*
 * Measures and walks two kinds of polyline. Ground paths count x and z only: pathDistanceOf
 * projects a point onto the path to get its distance along it, and pathPointAt turns such a
 * distance back into a point and a heading. Rails are measured in 3D, so buildRailLengths must run
 * after the points are laid for railPointAt to search its cumulative lengths. windGust derives a
 * periodic sideways push from the level clock.
 */
#include "level/paths.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "level/portable_math.h"

namespace {

constexpr float kRailSegmentMinimum = 0.0001f;
constexpr std::int32_t kStormWorld = 3;
constexpr float kGustPeriod = 9.0f;
constexpr float kGustCalm = 5.0f;
constexpr float kGustStrength = 5.5f;
constexpr float kGustTurn = 2.4f;
constexpr float kGustFirstHeading = 1.2f;

float distanceXZ(const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// Keeps the arc length at the projection nearest to p, and on a tie the earlier segment wins.
// Example: for path (0,0,0), (10,0,0), (10,0,10) and p = (12,0,5), the first segment clamps to its
// end at distance 5.39. The second projects to (10,0,5) at distance 2, so the result is 10 + 5 =
// 15.
float pathDistanceOf(const std::vector<Vec3>& path, const Vec3& p) {
    if (path.size() < 2) return 0.0f;
    float best = 1e9f;
    float sum = 0.0f;
    float result = 0.0f;
    for (std::size_t i = 0; i + 1 < path.size(); i++) {
        const Vec3& a = path[i];
        const float dx = path[i + 1].x - a.x;
        const float dz = path[i + 1].z - a.z;
        const float l = std::sqrt(dx * dx + dz * dz);
        float m = 0.0f;
        // A zero-length segment projects onto its start.
        if (l != 0.0f) m = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / (l * l), 0.0f, 1.0f);
        const Vec3 nearest = {a.x + m * dx, a.y, a.z + m * dz};
        const float o = distanceXZ(nearest, p);
        if (o < best) {
            result = sum + m * l;
            best = o;
        }
        sum += l;
    }
    return result;
}

Vec3 pathPointAt(const std::vector<Vec3>& path, float s, float* heading) {
    if (path.empty()) return {0.0f, 0.0f, 0.0f};
    if (path.size() == 1) return path[0];
    const std::size_t last = path.size() - 2;
    for (std::size_t i = 0; i + 1 < path.size(); i++) {
        const Vec3& a = path[i];
        const Vec3& b = path[i + 1];
        const float f = distanceXZ(a, b);
        // The last segment takes any leftover s, and the clamp below stops the point at the path's
        // end; a negative s stops at the first point.
        if (s <= f || i == last) {
            // Heading is atan2(dx, dz), so zero faces +z.
            if (heading) *heading = portableAtan2(b.x - a.x, b.z - a.z);
            const float g = f != 0.0f ? std::clamp(s / f, 0.0f, 1.0f) : 0.0f;
            return a + (b - a) * g;
        }
        s -= f;
    }
    return path.back();
}

void buildRailLengths(Rail& rail) {
    rail.lengths.clear();
    rail.lengths.reserve(rail.points.size());
    float sum = 0.0f;
    for (std::size_t i = 0; i < rail.points.size(); i++) {
        if (i > 0) sum += lengthVec3(rail.points[i] - rail.points[i - 1]);
        rail.lengths.push_back(sum);
    }
    rail.length = rail.lengths.empty() ? 0.0f : rail.lengths.back();
}

Vec3 railPointAt(const Rail& rail, float s, Vec3* direction) {
    if (rail.points.empty()) return {0.0f, 0.0f, 0.0f};
    const std::size_t count = std::min(rail.points.size(), rail.lengths.size());
    if (count < 2) return rail.points[0];
    s = std::clamp(s, 0.0f, std::max(rail.length, 0.0f));
    // Finds the first segment whose end length reaches s, and the divisor floor keeps a
    // zero-length segment from dividing by zero. Example: points (0,0,0), (3,4,0), (3,4,5) give
    // lengths 0, 5, 10, so s = 7 picks the second segment and returns (3,4,2).
    std::size_t i = 1;
    while (i < count - 1 && rail.lengths[i] < s) i++;
    const float seg = rail.lengths[i] - rail.lengths[i - 1];
    const float divisor = std::max(seg, kRailSegmentMinimum);
    const Vec3 step = rail.points[i] - rail.points[i - 1];
    const Vec3 dir = {step.x / divisor, step.y / divisor, step.z / divisor};
    if (direction) *direction = dir;
    return rail.points[i - 1] + dir * (s - rail.lengths[i - 1]);
}

Vec3 windGust(const Level& level) {
    if (level.world != kStormWorld) return {0.0f, 0.0f, 0.0f};
    const float p = std::fmod(level.clock, kGustPeriod);
    // Gust time p from 5 to 9 s sweeps the sine from 0 to pi, peaking at 5.5 when p = 7, and each
    // 9-second period turns the heading by 2.4 radians. Example: clock 16 gives p = 7, strength
    // 5.5 and heading 3.6.
    if (!(p >= kGustCalm)) return {0.0f, 0.0f, 0.0f};
    const float strength = kGustStrength * portableSin((p - kGustCalm) * std::numbers::pi_v<float> / 4.0f);
    const float heading = std::floor(level.clock / kGustPeriod) * kGustTurn + kGustFirstHeading;
    return {portableSin(heading) * strength, 0.0f, portableCos(heading) * strength};
}
