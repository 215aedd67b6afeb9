#pragma once

#include <algorithm>
#include <cmath>

#include "render/math3d.h"

// An angle difference brought into -pi..pi.
inline float wrapAngle(float a) { return std::remainder(a, 6.2831853f); }

// The heading that points along (x, z): (sin a, cos a) = (x, z) / length.
inline float headingOf(float x, float z) { return std::atan2(x, z); }

// The heading from one point toward another over the floor.
inline float headingToward(const Vec3& from, const Vec3& to) { return headingOf(to.x - from.x, to.z - from.z); }

inline void countDown(float& timer, float dt) {
    timer -= dt;
    if (timer < 0.0f) timer = 0.0f;
}

// A value moved toward `goal` by at most rate x dt, stopping there.
inline float approachAt(float value, float goal, float rate, float dt) {
    const float most = rate * dt;
    if (value < goal) return std::min(value + most, goal);
    return std::max(value - most, goal);
}
