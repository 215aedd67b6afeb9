#pragma once

#include <cstdint>

#include "level/stage.h"

constexpr std::int32_t kBattleMapCount = 4;

// One of the four hand-placed Battle arenas; the map index is clamped to 0..3.
Stage buildBattleArena(std::int32_t map);
