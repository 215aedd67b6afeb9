#pragma once

#include <cstdint>

#include "level/stage.h"

constexpr std::int32_t kRaceCourseCount = 4;

// One of the four generated race courses; the course index is clamped to 0..3.
Stage buildRaceCourse(std::int32_t course);
