/*
 * Test helpers for Vec3. nearVec passes when every coordinate is within the tolerance and
 * otherwise fails with both points printed. isFiniteVec reports whether no coordinate is NaN or
 * infinite.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "render/math3d.h"

// Each coordinate within the tolerance, with both points in the message when not.
inline ::testing::AssertionResult nearVec(const Vec3& seen, const Vec3& expected, float tolerance = 1e-4f) {
    if (std::abs(seen.x - expected.x) <= tolerance && std::abs(seen.y - expected.y) <= tolerance &&
        std::abs(seen.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << seen.x << ", " << seen.y << ", " << seen.z << ") where (" << expected.x
                                         << ", " << expected.y << ", " << expected.z << ") was expected";
}

inline bool isFiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
