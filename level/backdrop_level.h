#pragma once

#include <cstdint>

#include "level/level.h"

// The small scene behind a world's menus: one island, three ornaments and far islands.
// The world index is clamped to 0..9.
Level buildBackdropLevel(std::int32_t world);
