/*
 * Moves every enemy shot and resolves it against the nearest hero, who is made current per shot,
 * with player 0 restored at the end. Homing shots bend toward the chest at constant speed. A shot
 * is spent by a nearby spin, by touching a hero, or by running out of life. All spent shots are
 * removed in one pass after the loop.
 */
#include <algorithm>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"

namespace {

constexpr float kHomingTurn = 2.2f;
constexpr float kSpinGuard = 1.8f;
constexpr float kShotReach = 0.4f;

bool burnsShots(const PlayerState& s, int hero) {
    return s.flameDash && heroInfo(hero).ability == AbilityKind::FlameDash;
}

}  // namespace

// Every shot flies at the nearest hero's chest; a spin close by destroys it before it
// can hurt, and a running Flame Dash burns it harmlessly.
void ZiroDarezaduza::updateEnemyShots(float e) {
    for (EnemyShot& shot : enemyShots) {
        makePlayerCurrent(nearestPlayer(shot.pos));
        PlayerState& s = currentPlayer->state;
        const Vec3 chest = chestOf(s);

        if (shot.homing) {
            // The velocity is blended toward the chest by min(2.2e, 1) and then rescaled, so
            // homing changes direction but never speed.
            const float speed = lengthVec3(shot.vel);
            const Vec3 wanted = normalizeVec3(chest - shot.pos) * speed;
            shot.vel += (wanted - shot.vel) * std::min(kHomingTurn * e, 1.0f);
            shot.vel = normalizeVec3(shot.vel) * speed;
        }
        shot.pos += shot.vel * e;
        shot.life -= e;

        const float distance = lengthVec3(shot.pos - chest);
        // The spin guard uses a fixed 1.8 radius whatever the shot's size.
        if (s.spinTimer > 0.0f && distance < kSpinGuard) {
            shot.life = 0.0f;
            spawnBurst(shot.pos, shot.color, 6, 3.0f, 0.14f, true);
        } else if (distance < shot.size + kShotReach && s.deathTimer <= 0.0f) {
            shot.life = 0.0f;
            if (!burnsShots(s, currentHero)) hurtPlayer(shot.pos);
        }
    }
    makePlayerCurrent(0);
    // Removal waits until after the loop so the range-for is never invalidated.
    std::erase_if(enemyShots, [](const EnemyShot& shot) { return shot.life <= 0.0f; });
}
