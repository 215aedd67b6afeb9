#pragma once

#include "gameplay/player.h"
#include "level/level.h"

// Target i (0 or 1) of the "viz" breath check: a fresh walker 2.6 + 1.6 i ahead of the hero
// along its facing, shifted half a unit along world x (right for the first, left for the second).
EnemySpawn breathTarget(const PlayerState& hero, int i);

// Living enemies closer than 8 to the point, in three dimensions.
int enemiesNear(const std::vector<EnemySpawn>& enemies, const Vec3& point);
