#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "gameplay/play_math.h"
#include "level/platform_motion.h"

namespace {

constexpr float kEnemyGravity = 32.0f;
constexpr float kStepMargin = -0.5f;
constexpr float kShortestStep = 0.05f;

bool spentSpecialEnemy(const EnemySpawn& enemy) {
    return (enemy.kind == EnemyChaser || enemy.kind == EnemyLunger) && !enemy.alive && enemy.deathTimer <= 0.0f;
}

}  // namespace

// A walker keeps to its platform: a step that would leave the footprint shrunk by 0.5 is
// not taken, and then the enemy does not turn either.
void ZiroDarezaduza::enemyStepToward(EnemySpawn& enemy, const Vec3& point, float speed, float e) {
    const float dx = point.x - enemy.pos.x;
    const float dz = point.z - enemy.pos.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length < kShortestStep) return;
    const float step = std::min(speed * e, length) / length;
    const Vec3 next{enemy.pos.x + dx * step, enemy.pos.y, enemy.pos.z + dz * step};
    const Platform* platform = platformAtIndex(level, enemy.platform);
    if (platform && !platformOverlaps(*platform, next, kStepMargin)) return;
    enemy.pos = next;
    enemy.yaw = headingOf(dx, dz);
}

// Every enemy in list order: the dead only age their puff; the living ride their
// platform or fall off it, act by kind and then meet the heroes. Contact may append
// hearts and split children, so enemies are reached by index, never held across it.
void ZiroDarezaduza::updateEnemies(float e) {
    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        {
            EnemySpawn& enemy = level.enemies[i];
            if (!enemy.alive) {
                countDown(enemy.deathTimer, e);
                continue;
            }
            countDown(enemy.hitCooldown, e);
            countDown(enemy.hitFlash, e);
            enemy.phase += e;
            makePlayerCurrent(nearestPlayer(enemy.pos));

            if (const Platform* platform = platformAtIndex(level, enemy.platform)) {
                const Vec3 carried = platform->pos - platform->prevPos;
                enemy.pos += carried;
                enemy.home += carried;
                if (!isCollisionPlatform(*platform)) {
                    enemy.fallSpeed -= kEnemyGravity * e;
                    enemy.pos.y += enemy.fallSpeed * e;
                    if (enemy.pos.y < level.killHeight) {
                        enemy.alive = 0;
                        enemy.deathTimer = 0.0f;
                    }
                    continue;
                }
            }
            updateEnemyBehaviour(enemy, e);
        }
        touchEnemy(i);
    }
    makePlayerCurrent(0);
    std::erase_if(level.enemies, spentSpecialEnemy);
}
