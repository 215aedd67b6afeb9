/*
 * Carries out each hero's special ability for the current player. updateHeroAbility polls the spin
 * dash every frame; the other abilities fire on the press through a switch, most of them gated on
 * abilityCooldown having run out. The start helpers write dash fields into PlayerState through
 * startDash. updateHero then applies the dash speed, counts the dash down and clears it.
 * airAbilityUsed is cleared by the landing step in updateHero. abilityAirJump, landBounceSlam and
 * updateWhirlpoolPull are called from that controller's jump, landing and whirlpool steps.
 */
#include "gameplay/hero_abilities.h"

#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "gameplay/play_math.h"

namespace {

constexpr float kSpinChargeRate = 1.4f;
constexpr float kSpinDashSpeed = 15.0f;
constexpr float kSpinDashSpeedPerCharge = 11.0f;
constexpr float kSpinDashTime = 0.45f;
constexpr float kSpinDashTimePerCharge = 0.25f;

constexpr float kBounceSlamSpeed = -26.0f;

constexpr float kHomingSpeed = 24.0f;
constexpr float kHomingEnemyReach = 11.0f;
constexpr float kHomingBossReach = 15.0f;
constexpr float kHomingTime = 0.55f;
constexpr float kHomingMissTime = 0.2f;

constexpr float kFlameDashSpeed = 18.0f;
constexpr float kFlameDashTime = 0.35f;
constexpr float kFlameDashCooldown = 0.9f;

constexpr float kSpringLift = 17.0f;
constexpr float kSpringShown = 0.8f;
constexpr float kSpringCooldown = 1.2f;

constexpr float kBlinkDistance = 5.5f;
constexpr float kBlinkReach = 1.5f;
constexpr float kBlinkInvulnerable = 0.3f;
constexpr float kBlinkCooldown = 0.8f;

constexpr float kBubbleTime = 3.0f;

constexpr float kSurgeSpeed = 12.5f;
constexpr float kSurgeTime = 0.9f;
constexpr float kSurgeCooldown = 1.4f;

constexpr float kWhirlpoolTime = 1.4f;
constexpr float kWhirlpoolCooldown = 2.2f;

constexpr float kLightningShown = 0.35f;
constexpr float kLightningFlash = 0.12f;
constexpr float kLightningReach = 9.0f;
constexpr float kLightningBossReach = 13.0f;
constexpr float kLightningCooldown = 2.5f;

constexpr float kThunderDashSpeed = 24.0f;
constexpr float kThunderDashTime = 0.22f;
constexpr float kThunderDashCooldown = 0.45f;

constexpr float kTimeSlowTime = 4.5f;
constexpr float kTimeSlowCooldown = 9.0f;

constexpr float kRewindInvulnerable = 0.5f;
constexpr float kRewindCooldown = 3.0f;

constexpr float kShieldCooldown = 6.0f;

constexpr float kWhirlpoolShotReach = 3.5f;
constexpr float kBurstSize = 0.14f;

const Vec3 kEnemyPoint{0.0f, 0.5f, 0.0f};

// The dash a start helper hands to startDash. In updateHero, `level` holds the vertical speed at
// zero while the dash runs, and `homing` lets dir.y drive the vertical speed as well.
struct Dash {
    Vec3 dir;
    float speed = 0.0f;
    float time = 0.0f;
    bool hits = false;
    bool level = false;
    bool homing = false;
};

void startDash(PlayerState& s, const Dash& dash) {
    s.dashDir = dash.dir;
    s.dashSpeed = dash.speed;
    s.dashTimer = dash.time;
    s.dashHits = dash.hits;
    s.dashLevel = dash.level;
    s.dashHoming = dash.homing;
}

void leaveGround(PlayerState& s) {
    s.onGround = false;
    s.platform = -1;
}

// A yaw of 0 faces +z and a yaw of π/2 faces +x.
Vec3 facingOf(const PlayerState& s) { return {std::sin(s.yaw), 0.0f, std::cos(s.yaw)}; }

// The heroes of the airborne dashes may start one from the ground at any time, in the air once.
bool mayDash(const PlayerState& s) { return s.onGround || !s.airAbilityUsed; }

// Held on the ground the hero revs up on the spot; letting go fires the dash, stronger the
// longer it revved. Leaving the ground loses the charge.
void updateSpinDash(ZiroDarezaduza& game, PlayerState& s, float dt, const Vec3& aim) {
    if (s.spinCharging) {
        if (!s.onGround) {
            s.spinCharging = false;
            s.spinCharge = 0.0f;
        } else if (game.input.abilityHeld) {
            // Charge builds at 1.4 per second and caps at 1, so a full rev takes about 0.71 s.
            s.spinCharge = std::min(s.spinCharge + kSpinChargeRate * dt, 1.0f);
        } else {
            const float charge = s.spinCharge;
            s.spinCharging = false;
            s.spinCharge = 0.0f;
            // Example: a full charge fires at 15 + 11 = 26 for 0.45 + 0.25 = 0.7 s. A release with
            // no charge gives 15 for 0.45 s.
            startDash(s, {aim, kSpinDashSpeed + kSpinDashSpeedPerCharge * charge,
                          kSpinDashTime + kSpinDashTimePerCharge * charge, true, false, false});
            game.playSound(SoundId::Whoosh, 1.0f);
        }
        // Returning while charging keeps the start check below from beginning a new charge on the
        // release frame.
        return;
    }
    // The dashTimer check stops a new charge from starting while a released dash is still running.
    if (game.input.abilityHeld && s.onGround && s.dashTimer <= 0.0f) {
        s.spinCharging = true;
        s.spinCharge = 0.0f;
        game.playSound(SoundId::Swish, 0.7f);
    }
}

void startBounceSlam(ZiroDarezaduza& game, PlayerState& s) {
    s.bounceSlam = true;
    s.vel.y = kBounceSlamSpeed;
    // Ending any running dash stops updateHero from overwriting the horizontal speed during the
    // slam.
    s.dashTimer = 0.0f;
    game.playSound(SoundId::Whoosh, 0.8f);
}

// The nearest live enemy in reach, replaced by an open boss in its own longer reach.
bool findHomingTarget(const ZiroDarezaduza& game, const Vec3& chest, Vec3& target) {
    bool found = false;
    // Starting `nearest` at the reach makes it the cutoff: only enemies closer than 11 count, and
    // each closer one replaces the previous target.
    float nearest = kHomingEnemyReach;
    for (const EnemySpawn& enemy : game.level.enemies) {
        if (!enemy.alive) continue;
        const Vec3 point = enemy.pos + kEnemyPoint;
        const float d = lengthVec3(point - chest);
        if (d < nearest) {
            nearest = d;
            target = point;
            found = true;
        }
    }
    // A vulnerable boss within 15 replaces any enemy found, even a nearer one. Its aim point is
    // raised above the body centre by the boss row's size.
    if (game.bossFight && game.bossFight->state == BossVulnerable) {
        const BossFight& fight = *game.bossFight;
        if (lengthVec3(bossBodyCentre(fight) - chest) < kHomingBossReach) {
            target = bossBodyCentre(fight) + Vec3{0.0f, bossRow(fight).size, 0.0f};
            found = true;
        }
    }
    return found;
}

void startHomingAttack(ZiroDarezaduza& game, PlayerState& s) {
    // The air use is spent even when nothing is in reach.
    s.airAbilityUsed = true;
    const Vec3 chest = chestOf(s);
    Vec3 target;
    // On a hit the dash flies straight at the target, pitch included, for 0.55 s. On a miss it
    // runs along the facing for only 0.2 s, held level.
    if (findHomingTarget(game, chest, target))
        startDash(s, {normalizeVec3(target - chest), kHomingSpeed, kHomingTime, true, true, true});
    else
        startDash(s, {facingOf(s), kHomingSpeed, kHomingMissTime, true, true, false});
    game.playSound(SoundId::Whoosh, 1.5f);
}

void startFlameDash(ZiroDarezaduza& game, PlayerState& s, const Vec3& aim) {
    const bool inAir = !s.onGround;
    // From the ground the dash keeps normal vertical motion; in the air it is held level and
    // spends the air use.
    startDash(s, {aim, kFlameDashSpeed, kFlameDashTime, true, inAir, false});
    s.flameDash = true;
    if (inAir) s.airAbilityUsed = true;
    s.abilityCooldown = kFlameDashCooldown;
    game.playSound(SoundId::Fire, 1.0f);
}

// A launch like a pad's: the jump pressed or the ledge left just before it is forgotten.
void startGadgetSpring(ZiroDarezaduza& game, PlayerState& s) {
    // The launch point is kept in springBase, and springTimer runs 0.8 s from here.
    s.springBase = s.pos;
    s.vel.y = kSpringLift;
    s.springTimer = kSpringShown;
    s.dashTimer = 0.0f;
    // With jumpCutDone set, letting go of jump cannot cut the 17 rise down to 5.
    s.jumpCutDone = true;
    leaveGround(s);
    s.coyoteTimer = 0.0f;
    s.jumpBuffer = 0.0f;
    s.bounceSlam = false;
    s.abilityCooldown = kSpringCooldown;
    game.playSound(SoundId::Spring, 1.0f);
}

void startBlink(ZiroDarezaduza& game, PlayerState& s, const Vec3& aim) {
    const PackedColor gold = packColor(255, 215, 0);
    // One burst marks the spot left and a second, after the move, marks the arrival.
    game.spawnBurst(chestOf(s), gold, 10, 3.0f, kBurstSize, true);
    // The hero jumps 5.5 along aim at once. Enemies within 1.5 of the arrival spot, both
    // horizontally and vertically, are hit.
    s.pos += aim * kBlinkDistance;
    s.invulnerableTimer = std::max(s.invulnerableTimer, kBlinkInvulnerable);
    for (std::size_t i = 0; i < game.level.enemies.size(); ++i) {
        EnemySpawn& enemy = game.level.enemies[i];
        if (enemy.alive && lengthXZ(enemy.pos - s.pos) < kBlinkReach && std::fabs(enemy.pos.y - s.pos.y) < kBlinkReach)
            game.hitEnemy(enemy);
    }
    game.spawnBurst(chestOf(s), gold, 10, 3.0f, kBurstSize, true);
    s.abilityCooldown = kBlinkCooldown;
    game.playSound(SoundId::Teleport, 1.0f);
}

// The first press floats, a press while floating pops the bubble, and after that the
// airborne use is spent until the next landing.
void pressBubbleFloat(ZiroDarezaduza& game, PlayerState& s) {
    if (s.bubbleTimer > 0.0f) {
        s.bubbleTimer = 0.0f;
        game.playSound(SoundId::Poof, 1.5f);
        game.spawnBurst(chestOf(s), packColor(190, 230, 255), 10, 5.0f, kBurstSize, true);
        return;
    }
    if (s.airAbilityUsed) return;
    s.bubbleTimer = kBubbleTime;
    s.airAbilityUsed = true;
    // An upward speed is kept, but a fall is stopped, so the float starts from rest or while
    // rising.
    s.vel.y = std::max(s.vel.y, 0.0f);
    leaveGround(s);
    game.playSound(SoundId::Splash, 1.6f);
}

// The surge always spends the airborne use, from the ground too.
void startTideSurge(ZiroDarezaduza& game, PlayerState& s, const Vec3& aim) {
    // The surge does no dash damage (hits is false). updateHero keeps the vertical speed at zero
    // while surgeTimer runs its 0.9 s.
    startDash(s, {aim, kSurgeSpeed, kSurgeTime, false, true, false});
    s.surgeTimer = kSurgeTime;
    s.vel.y = 0.0f;
    leaveGround(s);
    s.airAbilityUsed = true;
    s.abilityCooldown = kSurgeCooldown;
    game.playSound(SoundId::Splash, 1.0f);
}

void startWhirlpool(ZiroDarezaduza& game, PlayerState& s) {
    s.whirlpoolTimer = kWhirlpoolTime;
    s.abilityCooldown = kWhirlpoolCooldown;
    game.playSound(SoundId::Whoosh, 0.6f);
}

void strikeLightning(ZiroDarezaduza& game, PlayerState& s) {
    s.lightningTimer = kLightningShown;
    // Only a non-bot player's strike flashes the screen; the hits below apply either way.
    if (!game.botIsCurrent()) game.flashTimer = kLightningFlash;
    for (std::size_t i = 0; i < game.level.enemies.size(); ++i) {
        // Enemies strictly within 9 of the hero's feet are hit, measured in 3D. Shots are measured
        // from the chest instead.
        if (!game.level.enemies[i].alive || lengthVec3(game.level.enemies[i].pos - s.pos) >= kLightningReach) continue;
        game.hitEnemy(game.level.enemies[i]);
        game.spawnBurst(game.level.enemies[i].pos + Vec3{0.0f, 1.0f, 0.0f}, packColor(255, 250, 120), 8, 6.0f,
                        kBurstSize, true);
    }
    eraseShotsNearLightning(game.enemyShots, s);
    // The boss is hit from up to 13, measured from the hero's feet to the boss position.
    if (game.bossFight && lengthVec3(game.bossFight->pos - s.pos) < kLightningBossReach) game.hitBossFromAfar();
    s.abilityCooldown = kLightningCooldown;
    game.playSound(SoundId::Zap, 1.0f);
}

void startThunderDash(ZiroDarezaduza& game, PlayerState& s, const Vec3& aim) {
    if (!s.onGround) s.airAbilityUsed = true;
    startDash(s, {aim, kThunderDashSpeed, kThunderDashTime, true, true, false});
    game.spawnBurst(chestOf(s), packColor(170, 90, 255), 8, 3.0f, kBurstSize, true);
    s.abilityCooldown = kThunderDashCooldown;
    game.playSound(SoundId::Whoosh, 1.2f);
}

void startTimeSlow(ZiroDarezaduza& game, PlayerState& s) {
    // As with the lightning flash, a bot's use sets only its own cooldown, not the slow.
    if (!game.botIsCurrent()) game.slowTimer = kTimeSlowTime;
    s.abilityCooldown = kTimeSlowCooldown;
    game.playSound(SoundId::Tick, 1.0f);
}

void rewindToTrailStart(ZiroDarezaduza& game, PlayerState& s) {
    const PackedColor mist = packColor(150, 200, 170);
    game.spawnBurst(chestOf(s), mist, 12, 3.0f, kBurstSize, true);
    // The hero returns to the oldest sample in the trail, which updateHero records every 0.1 s
    // while grounded. Emptying the trail means another rewind waits until new samples are taken,
    // since the press requires a non-empty trail.
    s.pos = s.rewindTrail.front();
    s.vel = {};
    s.rewindTrail.clear();
    leaveGround(s);
    s.invulnerableTimer = std::max(s.invulnerableTimer, kRewindInvulnerable);
    game.spawnBurst(chestOf(s), mist, 12, 3.0f, kBurstSize, true);
    s.abilityCooldown = kRewindCooldown;
    game.playSound(SoundId::Teleport, 0.7f);
}

void windUpShield(ZiroDarezaduza& game, PlayerState& s) {
    s.shield = true;
    s.abilityCooldown = kShieldCooldown;
    game.playSound(SoundId::Shield, 1.0f);
}

}  // namespace

int eraseShotsWithin(std::vector<EnemyShot>& shots, const Vec3& point, float reach) {
    // std::erase_if returns how many shots it removed, and that count is returned as an int.
    return int(std::erase_if(shots, [&](const EnemyShot& shot) { return lengthVec3(shot.pos - point) < reach; }));
}

int eraseShotsNearLightning(std::vector<EnemyShot>& shots, const PlayerState& state) {
    return eraseShotsWithin(shots, chestOf(state), kLightningReach);
}

int eraseShotsNearWhirlpool(std::vector<EnemyShot>& shots, const PlayerState& state) {
    return eraseShotsWithin(shots, chestOf(state), kWhirlpoolShotReach);
}

// The ability of the current hero, once a frame after the spin attack. The winged heroes'
// air jumps fire from the jump step instead (abilityAirJump); Glide has no action of its own.
void ZiroDarezaduza::updateHeroAbility(float dt, const Vec3& aim) {
    PlayerState& s = currentPlayer->state;
    const AbilityKind ability = heroInfo(currentHero).ability;
    // The spin dash is handled every frame, not just on the press, because holding and releasing
    // the button drive it.
    if (ability == AbilityKind::SpinDash) {
        updateSpinDash(*this, s, dt, aim);
        return;
    }
    if (!input.abilityPressed) return;
    // `ready` only gates the cases that test it. Bounce, HomingAttack and BubbleFloat ignore the
    // cooldown and are limited by their own air state.
    const bool ready = s.abilityCooldown <= 0.0f;

    switch (ability) {
    case AbilityKind::Bounce:
        if (!s.onGround && !s.bounceSlam) startBounceSlam(*this, s);
        break;
    case AbilityKind::HomingAttack:
        if (!s.onGround && !s.airAbilityUsed) startHomingAttack(*this, s);
        break;
    case AbilityKind::FlameDash:
        if (ready && mayDash(s)) startFlameDash(*this, s, aim);
        break;
    case AbilityKind::GadgetSpring:
        if (ready) startGadgetSpring(*this, s);
        break;
    case AbilityKind::Blink:
        if (ready) startBlink(*this, s, aim);
        break;
    case AbilityKind::BubbleFloat: pressBubbleFloat(*this, s); break;
    case AbilityKind::TideSurge:
        if (ready && mayDash(s)) startTideSurge(*this, s, aim);
        break;
    case AbilityKind::Whirlpool:
        if (ready) startWhirlpool(*this, s);
        break;
    case AbilityKind::Lightning:
        if (ready) strikeLightning(*this, s);
        break;
    case AbilityKind::ThunderDash:
        if (ready && mayDash(s)) startThunderDash(*this, s, aim);
        break;
    case AbilityKind::TimeSlow:
        if (ready) startTimeSlow(*this, s);
        break;
    case AbilityKind::Rewind:
        if (ready && !s.rewindTrail.empty()) rewindToTrailStart(*this, s);
        break;
    case AbilityKind::WindUpShield:
        if (ready && !s.shield) windUpShield(*this, s);
        break;
    default: break;
    }
}

// Flaps and gusts in the air: four flaps for Wings, three big golden ones for Golden Wings,
// two gusts for Gust Jump, each one more from mastery level 20.
bool ZiroDarezaduza::abilityAirJump() {
    PlayerState& s = currentPlayer->state;
    // Example: at mastery 20, Wings allows up to 5 flaps and Gust Jump up to 3 gusts per airtime.
    const int extra = s.masteryLevel >= 20 ? 1 : 0;
    switch (heroInfo(currentHero).ability) {
    case AbilityKind::Wings:
        // Returning false lets updateHero go on to its other air jumps. Flaps and gusts reset on
        // landing.
        if (s.flaps >= 4 + extra) return false;
        s.vel.y = 9.5f;
        s.flaps += 1;
        s.flapPulse = 1.0f;
        playSound(SoundId::Flap, 1.0f);
        return true;
    case AbilityKind::GoldenWings:
        if (s.flaps >= 3 + extra) return false;
        s.vel.y = 12.0f;
        s.flaps += 1;
        s.flapPulse = 1.0f;
        spawnBurst(s.pos, packColor(255, 215, 0), 6, 3.0f, kBurstSize, true);
        playSound(SoundId::Flap, 0.8f);
        return true;
    case AbilityKind::GustJump:
        if (s.gusts >= 2 + extra) return false;
        // The first gust lifts at 11.5 and each later one at 10.5.
        s.vel.y = s.gusts == 0 ? 11.5f : 10.5f;
        s.gusts += 1;
        spawnBurst(s.pos, packColor(220, 235, 255), 10, 3.0f, kBurstSize, true);
        playSound(SoundId::Whoosh, 1.3f);
        return true;
    default: return false;
    }
}

// The slam's landing throws the hero high like a launch and shakes everything close by.
void ZiroDarezaduza::landBounceSlam() {
    PlayerState& s = currentPlayer->state;
    s.bounceSlam = false;
    // The bounce is 17 upward, the same as the gadget spring's lift.
    s.vel.y = 17.0f;
    leaveGround(s);
    s.jumpCutDone = true;
    s.coyoteTimer = 0.0f;
    s.jumpBuffer = 0.0f;
    playSound(SoundId::Boost, 1.0f);
    spawnBurst(s.pos, packColor(255, 215, 50), 16, 6.0f, kBurstSize, true);
    hitAround(s.pos, 2.8f, 2.0f);
}

// A running whirlpool draws the sparks in, smashes what is close and swallows shots.
void ZiroDarezaduza::updateWhirlpoolPull(float dt) {
    PlayerState& s = currentPlayer->state;
    const Vec3 chest = chestOf(s);
    // Sparks move toward the chest at 12 units per second.
    const float step = 12.0f * dt;
    for (PickupSpot& spark : level.sparks) {
        if (spark.taken) continue;
        const Vec3 toChest = chest - spark.pos;
        const float d = lengthVec3(toChest);
        // Only untaken sparks closer than 7 are pulled.
        if (d >= 7.0f) continue;
        // Snapping to the chest when the step would overshoot stops the spark from passing it.
        // Otherwise the spark moves `step` along the unit direction, and the division only happens
        // when d is above step.
        spark.pos = d <= step ? chest : spark.pos + toChest * (step / d);
    }
    hitAround(s.pos, 3.8f, 3.5f);
    eraseShotsNearWhirlpool(enemyShots, s);
    // updateHero calls this only while whirlpoolTimer is above zero, so this countdown is what
    // ends the pull.
    countDown(s.whirlpoolTimer, dt);
}
