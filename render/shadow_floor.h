#pragma once

#include "level/level.h"
#include "render/math3d.h"

// The highest top at or below the feet (+0.05) among the platforms that would carry a hero
// there; false over a gap.
bool shadowFloor(const Level& level, const Vec3& feet, float& top);
