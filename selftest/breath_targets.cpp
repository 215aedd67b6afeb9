/*
 * Builds the two walker targets for the breath check and counts living enemies near a point.
 * Targets are placed along the hero's facing on the hero's platform, with 1 hp and no ambush tag.
 */
#include "selftest/breath_targets.h"

#include <cmath>

namespace {

constexpr float kFirstAhead = 2.6f;
constexpr float kFurtherAhead = 1.6f;
constexpr float kSideShift = 0.5f;
constexpr float kTargetSize = 0.55f;
constexpr float kNearReach = 8.0f;

}  // namespace

EnemySpawn breathTarget(const PlayerState& hero, int i) {
    const float d = kFirstAhead + kFurtherAhead * float(i);
    const float s = i == 0 ? kSideShift : -kSideShift;
    // Facing is (sin yaw, cos yaw). i = 0 gives 2.6 ahead and +0.5 in x; i = 1 gives 4.2 ahead and
    // -0.5 in x. Any nonzero i takes the negative shift.
    const Vec3 p = hero.pos + Vec3{d * std::sin(hero.yaw), 0.0f, d * std::cos(hero.yaw)} + Vec3{s, 0.0f, 0.0f};
    EnemySpawn enemy{};
    enemy.kind = EnemyWalker;
    enemy.pos = p;
    // Home is the spawn point itself, and tag -1 matches no ambush tag, since those are 1000 plus
    // the ambush index.
    enemy.home = p;
    enemy.yaw = 0.0f;
    enemy.platform = hero.platform;
    enemy.alive = 1;
    enemy.size = kTargetSize;
    enemy.hp = 1;
    enemy.tag = -1;
    enemy.waveGuard = 0;
    enemy.elite = 0;
    return enemy;
}

int enemiesNear(const std::vector<EnemySpawn>& enemies, const Vec3& point) {
    int count = 0;
    for (const EnemySpawn& enemy : enemies)
        if (enemy.alive && lengthVec3(enemy.pos - point) < kNearReach) ++count;
    return count;
}
