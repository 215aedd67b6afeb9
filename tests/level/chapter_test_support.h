#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "level/chapter_builder.h"
#include "level/level.h"

namespace chaptertest {

inline const std::vector<Level>& allChapterLevels() {
    static const std::vector<Level> levels = [] {
        std::vector<Level> built;
        for (std::int32_t c = 0; c < 20; c++) built.push_back(buildChapterLevel(c));
        return built;
    }();
    return levels;
}

inline float distanceXZ(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

inline float extentOf(const Platform& p) { return p.round ? p.radius : p.halfDepth; }

// The platform's local axes in the ground plane: x across, z along its yaw.
inline void platformAxes(const Platform& p, float axisX[2], float axisZ[2]) {
    axisX[0] = std::cos(p.yaw);
    axisX[1] = -std::sin(p.yaw);
    axisZ[0] = std::sin(p.yaw);
    axisZ[1] = std::cos(p.yaw);
}

// Distance from a point to a box footprint (0 inside).
inline float distanceToBox(const Platform& box, float x, float z) {
    float ax[2], az[2];
    platformAxes(box, ax, az);
    const float dx = x - box.pos.x;
    const float dz = z - box.pos.z;
    const float u = std::fabs(dx * ax[0] + dz * ax[1]) - box.radius;
    const float v = std::fabs(dx * az[0] + dz * az[1]) - box.halfDepth;
    const float ou = std::max(u, 0.0f);
    const float ov = std::max(v, 0.0f);
    return std::sqrt(ou * ou + ov * ov);
}

inline bool insideFootprint(const Platform& p, const Vec3& point, float margin = 1e-3f) {
    if (p.round) return distanceXZ(p.pos, point) <= p.radius + margin;
    return distanceToBox(p, point.x, point.z) <= margin;
}

// Exact footprint overlap in the ground plane; touching within `margin` does not count.
inline bool footprintsOverlap(const Platform& a, const Platform& b, float margin = 1e-3f) {
    if (a.round && b.round) return distanceXZ(a.pos, b.pos) < a.radius + b.radius - margin;
    if (a.round) return distanceToBox(b, a.pos.x, a.pos.z) < a.radius - margin;
    if (b.round) return distanceToBox(a, b.pos.x, b.pos.z) < b.radius - margin;
    // Two boxes: separating axis test over the four edge normals.
    float axes[4][2];
    platformAxes(a, axes[0], axes[1]);
    platformAxes(b, axes[2], axes[3]);
    const Platform* boxes[2] = {&a, &b};
    for (const auto& axis : axes) {
        float lo[2], hi[2];
        for (int k = 0; k < 2; k++) {
            const Platform& p = *boxes[k];
            float ax[2], az[2];
            platformAxes(p, ax, az);
            const float centre = p.pos.x * axis[0] + p.pos.z * axis[1];
            const float reach = std::fabs(ax[0] * axis[0] + ax[1] * axis[1]) * p.radius +
                                std::fabs(az[0] * axis[0] + az[1] * axis[1]) * p.halfDepth;
            lo[k] = centre - reach;
            hi[k] = centre + reach;
        }
        if (hi[0] <= lo[1] + margin || hi[1] <= lo[0] + margin) return false;
    }
    return true;
}

// The region a route position belongs to: the last region whose start is not after it.
inline std::int32_t regionOfRoutePosition(const Level& level, std::size_t j) {
    std::int32_t region = -1;
    for (std::size_t r = 0; r < level.regionStarts.size(); r++)
        if (std::size_t(level.regionStarts[r]) <= j) region = std::int32_t(r);
    return region;
}

}  // namespace chaptertest
