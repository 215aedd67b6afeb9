/*
 * Settles what happens when enemy `index` meets each local hero. Each player is made current in
 * turn, and distance is measured from a point 0.5 above the enemy's feet to the hero's chest. In
 * body range, outcomes go in priority order: a shield bearer blocks a frontal attack, an attack or
 * a fall onto a dazed charger hits, a stomp hits and bounces, and anything else hurts a hero who
 * is not invulnerable. A spin then gets a second test at its longer reach.
 */
#include <cmath>

#include "app/zirodarezaduza.h"

namespace {

constexpr float kBodyHeight = 0.5f;
constexpr float kStompFall = -1.0f;
constexpr float kStompAbove = 0.35f;
constexpr float kStompBounce = 11.0f;
constexpr float kBehindDistance = 0.05f;
constexpr float kBehindDot = 0.3f;
constexpr float kSpinReach = 1.9f;
constexpr float kRelicMasterReach = 2.8f;
constexpr int kRelicMasterCount = 60;
constexpr float kShieldReach = 0.7f;
// This value must match the charger's dazed state in enemy_behaviour.cpp, which defines its own
// copy.
constexpr int kChargerDazed = 3;

bool isAttacking(const PlayerState& s) {
    return s.spinTimer > 0.0f || (s.dashTimer > 0.0f && s.dashHits) || s.bounceSlam || s.groundPound ||
           s.surgeTimer > 0.0f;
}

bool isStomping(const PlayerState& s, const EnemySpawn& enemy) {
    // A stomp needs a fall faster than 1 and feet more than 0.35 above the enemy's base.
    return s.vel.y < kStompFall && s.pos.y > enemy.pos.y + kStompAbove;
}

// Only a shield bearer has a back: a hero straight above or below counts as in front.
bool isBehind(const PlayerState& s, const EnemySpawn& enemy) {
    const float dx = s.pos.x - enemy.pos.x;
    const float dz = s.pos.z - enemy.pos.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d < kBehindDistance) return false;
    // This is the cosine between the enemy's facing and the direction to the hero. Only values
    // above 0.3, within about 72° of straight ahead, count as front. A hero square to the side
    // gives 0, which counts as behind.
    return (dx * std::sin(enemy.yaw) + dz * std::cos(enemy.yaw)) / d <= kBehindDot;
}

void bounceOffStomp(PlayerState& s) {
    // The bounce restores air moves, and it ends a homing dash so the hero does not dive again.
    s.vel.y = kStompBounce;
    s.jumpCutDone = true;
    s.airAbilityUsed = false;
    s.airSpinUsed = false;
    if (s.dashHoming) {
        s.dashTimer = 0.0f;
        s.dashHoming = false;
    }
}

}  // namespace

// Contact between enemy `index` and each local hero: body touches first, then the spin's
// longer reach. Hits may append to the level's lists, so the enemy is looked up afresh
// after every call that acts on it.
void ZiroDarezaduza::touchEnemy(std::size_t index) {
    if (index >= level.enemies.size()) return;
    auto enemy = [this, index]() -> EnemySpawn& { return level.enemies[index]; };
    // At 60 relics the spin's reach grows from 1.9 to 2.8.
    const float spinReach = relicCount() >= kRelicMasterCount ? kRelicMasterReach : kSpinReach;

    for (int player = 0; player < localPlayerCount(); ++player) {
        // Once the first hero kills the enemy, the second is not tested.
        if (!enemy().alive) return;
        makePlayerCurrent(player);
        PlayerState& s = currentPlayer->state;
        const float c = lengthVec3(enemy().pos + Vec3{0.0f, kBodyHeight, 0.0f} - chestOf(s));
        const bool attacking = isAttacking(s);
        const bool stomping = isStomping(s, enemy());
        const bool shield = enemy().kind == EnemyShield;
        const bool behind = shield && isBehind(s, enemy());

        // The touch radius is the enemy's size plus 0.5. A dying hero neither hits nor gets hurt.
        if (c < enemy().size + 0.5f && s.deathTimer <= 0.0f) {
            const bool dazedCharger = enemy().kind == EnemyCharger && enemy().state == kChargerDazed;
            // A stomp beats the shield even from the front.
            if (shield && attacking && !stomping && !behind) {
                shieldBump(enemy());
            } else if (attacking || (dazedCharger && s.vel.y < 0.0f)) {
                hitEnemy(enemy());
            } else if (stomping) {
                hitEnemy(enemy());
                bounceOffStomp(s);
            } else if (s.invulnerableTimer <= 0.0f) {
                hurtPlayer(enemy().pos);
            }
        }

        // c and stomping are the values measured before the body contact above. A shield bearer
        // hit from the front is bumped only within size + 0.7, and beyond that nothing happens.
        if (enemy().alive && s.spinTimer > 0.0f && c < spinReach) {
            if (!shield || stomping || behind)
                hitEnemy(enemy());
            else if (c < enemy().size + kShieldReach)
                shieldBump(enemy());
        }
    }
}
