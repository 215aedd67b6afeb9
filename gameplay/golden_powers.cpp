/*
 * Runs Viz's golden powers once per frame. The rain gauge fills from defeats and sparks gained
 * since last frame, measured against stored baselines, and gaugeSeeded keeps the first frame from
 * crediting older totals. The breath and the dome strike enemies every frame and delete shots. The
 * boss is struck once per use, tracked by breathHitBoss and domainHitBoss. Flight leaves sparks
 * and is cut off near an unbuilt guardian bridge.
 */
#include "gameplay/golden_powers.h"

#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "gameplay/hero_abilities.h"
#include "gameplay/play_math.h"
#include "level/platform_motion.h"
#include "level/random.h"

namespace {

// For example, 3 defeats and 10 sparks add 45 + 20 = 65 to the gauge.
constexpr float kRainPerDefeat = 15.0f;
constexpr float kRainPerSpark = 2.0f;

constexpr float kBreathTime = 0.5f;
constexpr float kBreathCooldown = 2.5f;
constexpr int kFlamesPerFrame = 6;
constexpr float kShotRadius = 0.3f;

constexpr float kBridgeReach = 2.5f;
constexpr float kBridgeMessageTime = 2.5f;
constexpr const char* kBridgeMessage = "The bridge isn't up yet - beat the guardian first!";

constexpr float kDomainGrowTime = 0.7f;
constexpr float kDomainFlash = 0.4f;
constexpr float kRainEvery = 0.05f;

const Vec3 kEnemyPoint{0.0f, 0.5f, 0.0f};

float draw(std::mt19937& rng) { return randomFloat(rng, 0.0f, 1.0f); }

// A draw in [0, 1) spread over -1..1.
float spread(float r) { return 2.0f * r - 1.0f; }

// Folding |2r−1| keeps a uniform 0..1 magnitude. Flames leave at speed 10 to 14 and live 0.4 to
// 0.55 s, within ±0.35 of the facing and slightly upward.
Particle flameParticle(std::mt19937& rng, const Vec3& mouth, float yaw) {
    float r[7];
    for (float& value : r) value = draw(rng);
    const Vec3 direction = normalizeVec3({spread(r[2]) * 0.35f + std::sin(yaw), spread(r[1]) * 0.22f + 0.04f,
                                          spread(r[0]) * 0.35f + std::cos(yaw)});
    Particle flame;
    flame.pos = mouth;
    flame.vel = direction * (10.0f + 4.0f * std::fabs(spread(r[3])));
    flame.life = 0.4f + 0.15f * std::fabs(spread(r[4]));
    flame.maxLife = flame.life;
    flame.size = 0.12f + 0.1f * std::fabs(spread(r[5]));
    // About 30% of flames get the pale core colour.
    flame.color = std::fabs(spread(r[6])) < 0.3f ? packColor(255, 250, 215) : packColor(255, 190, 50);
    flame.gravity = false;
    return flame;
}

Particle flightSpark(std::mt19937& rng, const Vec3& chest) {
    float r[6];
    for (float& value : r) value = draw(rng);
    Particle spark;
    spark.pos = chest + Vec3{spread(r[2]) * 0.25f, spread(r[1]) * 0.25f, spread(r[0]) * 0.25f};
    spark.vel = {spread(r[4]) * 0.3f, -0.4f, spread(r[3]) * 0.3f};
    spark.life = 0.6f;
    spark.maxLife = spark.life;
    spark.size = 0.16f;
    spark.color = std::fabs(spread(r[5])) < 0.5f ? packColor(255, 215, 80) : packColor(255, 245, 200);
    spark.gravity = false;
    return spark;
}

Particle rainDrop(std::mt19937& rng, const Vec3& centre, float radius) {
    // The distance is uniform in radius rather than area, so drops cluster toward the centre.
    const float angle = kTwoPi * std::fabs(spread(draw(rng)));
    const float d = radius * std::fabs(spread(draw(rng)));
    Particle drop;
    drop.pos = centre + Vec3{d * std::cos(angle), 0.2f, d * std::sin(angle)};
    drop.vel = {0.0f, 3.0f, 0.0f};
    drop.life = 0.35f;
    drop.maxLife = drop.life;
    drop.size = 0.18f;
    drop.color = packColor(255, 230, 120);
    drop.gravity = true;
    return drop;
}

// A guardian's unbuilt bridge: a step of an arena's stair that is still a ghost.
bool nearGhostBridge(const Level& level, const Vec3& point) {
    for (const BossArena& arena : level.arenas)
        for (const std::int32_t index : arena.platforms) {
            if (index < 0 || index >= std::int32_t(level.platforms.size())) continue;
            const Platform& step = level.platforms[std::size_t(index)];
            // A positive margin grows the step's footprint by 2.5, so the flight cuts out before
            // reaching the gap.
            if (step.ghost && platformOverlaps(step, point, kBridgeReach)) return true;
        }
    return false;
}

}  // namespace

bool inBreathCone(const Vec3& mouth, const Vec3& facing, const Vec3& point, float radius) {
    const Vec3 offset = point - mouth;
    const float along = dotVec3(offset, facing);
    // The cone runs from 0.6 behind the mouth to 6.5 plus radius ahead. It widens by 0.45 per unit
    // from 0.9: a point 4 ahead with radius 0 must lie within 2.7 of the axis.
    if (along < -0.6f || along > 6.5f + radius) return false;
    const float off = lengthVec3(offset - facing * along);
    return off < 0.45f * along + 0.9f + radius;
}

Vec3 breathMouth(const PlayerState& state) {
    return state.pos + Vec3{0.45f * std::sin(state.yaw), 0.65f, 0.45f * std::cos(state.yaw)};
}

Vec3 breathFacing(const PlayerState& state) { return {std::sin(state.yaw), 0.0f, std::cos(state.yaw)}; }

float domainRadius(float domainTimer) {
    // domainTimer counts down from kDomainTime, so the dome grows linearly over its first 0.7 s.
    // At 0.35 s in, it is half size.
    return kDomainFullRadius * std::min((kDomainTime - domainTimer) / kDomainGrowTime, 1.0f);
}

// Viz's own powers, once a frame after his ability: the rain gauge, the breath, the flight's
// sparks and bridge lock, and the Domain Expansion. No other hero has them.
void ZiroDarezaduza::updateGoldenPowers(PlayerState& state, float dt) {
    // The seen baselines stay untouched for other heroes.
    if (heroInfo(currentHero).ability != AbilityKind::GoldenWings) return;

    // The gauge does not fill while the dome is up.
    if (state.domainTimer <= 0.0f && state.gaugeSeeded) {
        const int defeats = enemiesDefeated - state.seenKills;
        const int gained = sparks - state.seenSparks;
        if (defeats > 0) state.rainGauge += kRainPerDefeat * float(defeats);
        if (gained > 0) state.rainGauge += kRainPerSpark * float(gained);
        state.rainGauge = std::min(state.rainGauge, kRainGaugeFull);
    }

    updateGoldenBreath(state, dt);
    updateGoldenFlight(state);
    updateDomainExpansion(state, dt);

    // Baselines move every frame, dome or not, so kills made by the dome never feed the next
    // gauge.
    state.seenKills = enemiesDefeated;
    state.seenSparks = sparks;
    state.gaugeSeeded = true;
}

// Half a second of fire in a cone ahead: it burns enemies and shots every frame and the
// boss once per breath.
void ZiroDarezaduza::updateGoldenBreath(PlayerState& state, float dt) {
    countDown(state.breathCooldown, dt);
    // The cooldown starts with the breath, so 2 s separate the end of one breath from the next.
    if (input.breathPressed && state.breathCooldown <= 0.0f && state.deathTimer <= 0.0f) {
        state.breathTimer = kBreathTime;
        state.breathCooldown = kBreathCooldown;
        state.breathHitBoss = false;
        playSound(SoundId::Fire, 1.2f);
    }
    if (state.breathTimer <= 0.0f) return;
    // The frame that runs the timer to zero still burns.
    countDown(state.breathTimer, dt);

    const Vec3 mouth = breathMouth(state);
    const Vec3 facing = breathFacing(state);
    for (int i = 0; i < kFlamesPerFrame; ++i) particles.push_back(flameParticle(gameRng, mouth, state.yaw));
    // Enemies are reached by index because a hit may append to the list.
    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        const EnemySpawn& enemy = level.enemies[i];
        if (enemy.alive && inBreathCone(mouth, facing, enemy.pos + kEnemyPoint, enemy.size))
            hitEnemy(level.enemies[i]);
    }
    std::erase_if(enemyShots,
                  [&](const EnemyShot& shot) { return inBreathCone(mouth, facing, shot.pos, kShotRadius); });
    // The flag is set only when powerHitsBoss returns true, so a refused hit is tried again on
    // later frames of the same breath.
    if (bossFight && !state.breathHitBoss &&
        inBreathCone(mouth, facing, bossBodyCentre(*bossFight), bossRow(*bossFight).size) && powerHitsBoss())
        state.breathHitBoss = true;
}

// Golden sparks trail the flight; near a guardian's unbuilt bridge the flight gives out.
void ZiroDarezaduza::updateGoldenFlight(PlayerState& state) {
    if (!state.flying) return;
    if (!state.onGround) particles.push_back(flightSpark(gameRng, chestOf(state)));
    if (!nearGhostBridge(level, state.pos)) return;
    state.flightGauge = 0.0f;
    state.flying = false;
    // A bot's flight is cut too, but only local players get the message.
    if (botIsCurrent()) return;
    bridgeMessageTimer = kBridgeMessageTime;
    bridgeMessageText = kBridgeMessage;
}

// A full gauge opens the golden dome: for six seconds everything inside it is struck, every
// frame, and the boss once.
void ZiroDarezaduza::updateDomainExpansion(PlayerState& state, float dt) {
    if (input.domainPressed && state.rainGauge >= kRainGaugeFull && state.domainTimer <= 0.0f &&
        state.deathTimer <= 0.0f) {
        state.domainTimer = kDomainTime;
        state.rainGauge = 0.0f;
        state.domainHitBoss = false;
        playSound(SoundId::Alarm, 1.6f);
        playSound(SoundId::Reward, 0.6f);
        // A bot's dome does not flash the screen.
        if (!botIsCurrent()) flashTimer = kDomainFlash;
        spawnBurst(chestOf(state), packColor(255, 210, 70), 50, 12.0f, 0.22f, false);
        spawnBurst(chestOf(state), packColor(255, 250, 220), 20, 6.0f, 0.3f, false);
    }
    if (state.domainTimer <= 0.0f) return;
    countDown(state.domainTimer, dt);
    const float radius = domainRadius(state.domainTimer);

    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        // The distance is measured in 3D from the hero's feet.
        if (!level.enemies[i].alive || lengthVec3(level.enemies[i].pos - state.pos) >= radius) continue;
        hitEnemy(level.enemies[i]);
        spawnBurst(level.enemies[i].pos + Vec3{0.0f, 0.8f, 0.0f}, packColor(255, 215, 80), 8, 5.0f, 0.14f, true);
    }
    eraseShotsWithin(enemyShots, state.pos, radius);
    if (bossFight && !state.domainHitBoss &&
        lengthVec3(bossBodyCentre(*bossFight) - state.pos) < radius + bossRow(*bossFight).size && powerHitsBoss())
        state.domainHitBoss = true;
    // A drop falls each time animClock crosses a multiple of 0.05, about 20 per second.
    if (std::fmod(animClock, kRainEvery) < dt) particles.push_back(rainDrop(gameRng, state.pos, radius));
}
