/*
 * Applies damage in both directions. hurtPlayer takes a heart from the current hero, and hitEnemy
 * wears down or defeats an enemy. hitAround, hitBossFromAfar and powerHitsBoss route area and
 * ranged hits onto enemies and the boss. Each hit first checks the timers that block repeated
 * hits, then changes health, knockback and counters, and then plays a sound and spawns a burst. A
 * defeat feeds the combo, the defeat count and mastery experience, and it may also split the enemy
 * or drop a heart.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "content/world_table.h"
#include "level/platform_motion.h"
#include "level/random.h"

namespace {

constexpr float kShieldBreakInvulnerable = 1.0f;
constexpr float kHurtInvulnerable = 1.6f;
constexpr float kKnockSpeed = 7.0f;
constexpr float kKnockLift = 8.0f;
constexpr float kDefeatTime = 1.1f;

constexpr float kEnemyHitCooldown = 0.3f;
constexpr float kEnemyHitFlash = 0.35f;
constexpr float kEnemyPush = 1.2f;
constexpr float kPushMargin = -0.3f;
constexpr float kChargerStun = 0.8f;
constexpr int kChargerStunned = 3;
constexpr float kComboTime = 2.5f;
constexpr float kSplitOffset = 0.8f;
constexpr float kSplitChildSize = 0.38f;
constexpr float kEnemyDeathTime = 0.4f;
constexpr int kLungerXp = 30;
constexpr int kDefeatXp = 12;

// Cheat invincibility counts only in debug mode, outside every save slot (slot -1), and while the
// bot is not the current player.
bool cheatProtects(const ZiroDarezaduza& game) {
    return game.cheatInvincible && game.settings.debugMode && game.currentSlot == -1 && !game.botIsCurrent();
}

}  // namespace

void ZiroDarezaduza::hurtPlayer(const Vec3& source) {
    PlayerState& state = currentPlayer->state;
    // Any of these guards ends the call with no effect, so the Form and a running domain timer
    // make the hero untouchable.
    if (state.invulnerableTimer > 0.0f || state.deathTimer > 0.0f || noDamage || state.form ||
        state.domainTimer > 0.0f || cheatProtects(*this))
        return;

    // A shield absorbs one whole hit: no heart is lost, and the shorter 1 s invulnerability
    // follows.
    if (state.shield) {
        state.shield = false;
        state.invulnerableTimer = kShieldBreakInvulnerable;
        playSound(SoundId::Shield, 0.7f);
        spawnBurst(chestOf(state), packColor(120, 200, 255), 16, 5.0f, 0.14f, true);
        return;
    }

    state.hearts -= 1;
    state.invulnerableTimer = kHurtInvulnerable;
    const float dx = state.pos.x - source.x;
    const float dz = state.pos.z - source.z;
    const float along = std::sqrt(dx * dx + dz * dz);
    // Knockback points horizontally away from the source. When hero and source share x and z, the
    // direction comes from the yaw instead; for example, yaw 0 gives (0, 0, -1).
    const Vec3 away = along > 1e-6f ? Vec3{dx / along, 0.0f, dz / along}
                                    : Vec3{-std::sin(state.yaw), 0.0f, -std::cos(state.yaw)};
    state.vel = away * kKnockSpeed + Vec3{0.0f, kKnockLift, 0.0f};
    state.dashTimer = 0.0f;
    state.bubbleTimer = 0.0f;
    state.surgeTimer = 0.0f;
    state.spinCharging = false;
    state.bounceSlam = false;
    state.onGround = false;
    playSound(SoundId::Hurt, 1.0f);
    spawnBurst(chestOf(state), heroInfo(currentHero).color, 12, 5.0f, 0.14f, true);
    // Defeat starts the 1.1 s death timer, and only the human player's falls are counted.
    if (state.hearts < 1) {
        state.deathTimer = kDefeatTime;
        if (!botIsCurrent()) falls += 1;
    }
}

// A hit lands only while the enemy's hit cool-down has run out, the defeating hit included.
void ZiroDarezaduza::hitEnemy(EnemySpawn& enemy) {
    if (!enemy.alive || enemy.hitCooldown > 0.0f) return;

    // An enemy with 2 or more hp loses one and is pushed 1.2 away from the hero. At 1 hp it drops
    // to the code below, where this hit defeats it.
    if (enemy.hp >= 2) {
        enemy.hp -= 1;
        enemy.hitCooldown = kEnemyHitCooldown;
        enemy.hitFlash = kEnemyHitFlash;
        playSound(SoundId::Hit, 1.7f);
        spawnBurst(enemy.pos + Vec3{0.0f, 0.6f, 0.0f}, packColor(255, 230, 120), 10, 5.0f, 0.14f, true);

        const Vec3& hero = currentPlayer->state.pos;
        const float dx = enemy.pos.x - hero.x;
        const float dz = enemy.pos.z - hero.z;
        const float along = std::sqrt(dx * dx + dz * dz);
        if (along > 1e-6f) {
            const Vec3 pushed = enemy.pos + Vec3{dx / along * kEnemyPush, 0.0f, dz / along * kEnemyPush};
            const bool onPlatform = enemy.platform >= 0 && enemy.platform < std::int32_t(level.platforms.size());
            // An enemy standing on a valid platform is moved only if platformOverlaps accepts the
            // pushed spot with margin -0.3. An enemy off every platform is always moved.
            if (!onPlatform || platformOverlaps(level.platforms[std::size_t(enemy.platform)], pushed, kPushMargin))
                enemy.pos = pushed;
        }
        if (enemy.kind == EnemyCharger) {
            enemy.state = kChargerStunned;
            enemy.stateTimer = kChargerStun;
        }
        return;
    }

    const bool localPlayer = !botIsCurrent();
    if (localPlayer) {
        comboCount += 1;
        comboTimer = kComboTime;
    }

    // A splitter that is not itself a child leaves two 1-hp children, 0.8 to either side
    // perpendicular to its facing. They are marked as split children so they never split again,
    // and they go to spawnedEnemies rather than level.enemies.
    if (enemy.kind == EnemySplitter && !enemy.splitChild) {
        for (const float side : {-kSplitOffset, kSplitOffset}) {
            EnemySpawn child = enemy;
            child.pos = enemy.pos + Vec3{std::cos(enemy.yaw) * side, 0.0f, -std::sin(enemy.yaw) * side};
            child.phase = 0.3f * (side / kSplitOffset);
            child.size = kSplitChildSize;
            child.hp = 1;
            child.elite = 0;
            child.splitChild = 1;
            spawnedEnemies.push_back(child);
        }
    }

    // An elite may drop a heart pickup 1 unit above its position, decided by a roll of gameRng.
    if (enemy.elite && randomInt(gameRng, 0, 2) == 0) {
        PickupSpot heart;
        heart.pos = enemy.pos + Vec3{0.0f, 1.0f, 0.0f};
        level.hearts.push_back(heart);
    }

    enemy.alive = 0;
    enemy.deathTimer = kEnemyDeathTime;
    if (localPlayer) enemiesDefeated += 1;
    // Lungers give 30 experience, and every other kind gives 12.
    addMasteryXp(enemy.kind == EnemyLunger ? kLungerXp : kDefeatXp);
    playSound(SoundId::Poof, 1.0f);
    spawnBurst(enemy.pos + Vec3{0.0f, 0.5f, 0.0f}, worldInfo(level.world).accentColor, 14, 6.0f, 0.14f, true);
}

// Everything close to a landing or a whirlpool: live enemies within `enemyReach`, and the
// boss when it stands within its size plus `bossReach` over the floor.
void ZiroDarezaduza::hitAround(const Vec3& point, float enemyReach, float bossReach) {
    for (std::size_t i = 0; i < level.enemies.size(); ++i)
        if (level.enemies[i].alive && lengthVec3(level.enemies[i].pos - point) < enemyReach) hitEnemy(level.enemies[i]);
    if (bossFight && lengthXZ(bossFight->pos - point) < bossRow(*bossFight).size + bossReach) hitBoss();
}

// A hit from afar does not bounce the hero the way a body hit on the boss does.
bool ZiroDarezaduza::hitBossFromAfar() {
    if (!bossFight) return false;
    PlayerState& state = currentPlayer->state;
    // Velocity, the grounded flag and the platform are saved before hitBoss and put back only
    // after a landed hit, so whatever hitBoss did to them is undone.
    const Vec3 vel = state.vel;
    const bool onGround = state.onGround;
    const int platform = state.platform;
    if (!hitBoss()) return false;
    state.vel = vel;
    state.onGround = onGround;
    state.platform = platform;
    return true;
}

// A golden power's hit lands with a golden burst.
bool ZiroDarezaduza::powerHitsBoss() {
    if (!hitBossFromAfar()) return false;
    // bossFight is checked again before its body centre is read.
    if (bossFight) spawnBurst(bossBodyCentre(*bossFight), packColor(255, 205, 60), 26, 9.0f, 0.2f, false);
    return true;
}
