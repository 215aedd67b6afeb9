#pragma once

#include <vector>

#include "gameplay/level_effects.h"
#include "gameplay/player.h"

// Lightning clears the enemy shots within 9 of the hero's chest, once, as it strikes.
int eraseShotsNearLightning(std::vector<EnemyShot>& shots, const PlayerState& state);
// A running whirlpool clears those within 3.5, every frame.
int eraseShotsNearWhirlpool(std::vector<EnemyShot>& shots, const PlayerState& state);

// The shots strictly nearer than `reach` to `point` go; the rest keep their order.
int eraseShotsWithin(std::vector<EnemyShot>& shots, const Vec3& point, float reach);
