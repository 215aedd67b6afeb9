#pragma once

#include <cmath>

// An angle difference brought into -pi..pi.
inline float wrapAngle(float a) { return std::remainder(a, 6.2831853f); }

// The heading that points along (x, z): (sin a, cos a) = (x, z) / length.
inline float headingOf(float x, float z) { return std::atan2(x, z); }

inline void countDown(float& timer, float dt) {
    timer -= dt;
    if (timer < 0.0f) timer = 0.0f;
}
