#pragma once

#include <random>
#include <vector>

#include "content/boss_table.h"
#include "gameplay/boss_fight.h"
#include "gameplay/level_effects.h"
#include "level/level.h"

// The arena and the frame a fight update works in: the fight-arena centre C, its radius
// R and limit radius L = R - 1.5, the target, the frame time, this frame's speed and the
// boss's distance from the target.
struct BossFrame {
    // A frame on the level's fight arena; the target and the frame time are the caller's.
    BossFrame(BossFight& fight_, const BossInfo& info_, const Level& level_, std::vector<EnemyShot>& shots_,
              std::vector<EnemySpawn>& enemies_, std::mt19937& rng_);

    BossFight& fight;
    const BossInfo& info;
    const Level& level;
    std::vector<EnemyShot>& shots;
    std::vector<EnemySpawn>& enemies;
    std::mt19937& rng;
    Vec3 centre;
    float radius = 0.0f;
    float limit = 0.0f;
    Vec3 targetPos;
    float dt = 0.0f;
    float speed = 0.0f;
    float d = 0.0f;  // horizontal distance from the boss to the target
};

// One frame of the fight. Shots go into `shots`; minions are appended to `enemies` (the
// level's own list), so no reference into it may be held across this call.
void updateBossFight(BossFight& fight, float dt, const Vec3& targetPos, const Level& level,
                     std::vector<EnemyShot>& shots, std::vector<EnemySpawn>& enemies, std::mt19937& rng);

// The same frame on an arena and a row already chosen: the distance and speed are its own.
void stepBossFight(BossFrame& frame);
// When a move ends: the next attack of the row's list, or after enough of them the
// vulnerable window, which ends every beam.
void startNextAttackOrWindow(BossFrame& frame);

// Moves the boss toward `point` over the floor by at most speed x dt, never past the limit radius.
void moveBossToward(BossFrame& frame, const Vec3& point, float speed);
// A point of the arena farther than `minDistance` from the target, or the centre after 12 misses.
Vec3 randomArenaPoint(BossFrame& frame, float minDistance);
// One frame of the row's movement kind.
void applyBossMovement(BossFrame& frame);
// A point's horizontal offset from the centre shortened to the limit radius, at the floor height.
Vec3 clampIntoArena(const BossFrame& frame, const Vec3& point);

// The hazards age, and those whose life has run out go; every state does this.
void ageBossHazards(BossFight& fight, float dt);
// Runs the fight's current attack for this frame; true once it is finished.
bool runBossAttack(BossFrame& frame);
// Whether any live hazard of the fight touches a player standing at `point`.
bool hazardHitsPlayer(const BossFight& fight, const Vec3& point, float floorY);
