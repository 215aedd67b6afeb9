/*
 * Gives each living enemy its own move for the frame, by kind, against whichever hero
 * updateEnemies has made current. A Sight snapshot of that hero is taken once before moving. Kinds
 * with phases use state and stateTimer as small state machines. enemy.phase, which grows by e each
 * frame, drives patrol circles and hop cycles. Attacks are appended to enemyShots or stormStrikes
 * rather than resolved here. Ground kinds finish by snapping their height to their platform's top.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "gameplay/play_math.h"
#include "level/platform_motion.h"

namespace {

constexpr float kFarHeight = 2.5f;
constexpr float kFacingDistance = 0.1f;

constexpr float kTurretPeriod = 2.4f;
constexpr float kTurretRange = 15.0f;

constexpr float kLungeWindUp = 0.6f;
constexpr float kLungeEnd = -0.5f;
constexpr float kLungeSpeed = 12.0f;

constexpr int kSniperWaiting = 0;
constexpr int kSniperAiming = 1;
constexpr float kSniperAimTime = 1.1f;
constexpr float kSniperAimFreeze = 0.3f;
constexpr float kSniperReload = 2.4f;
constexpr float kSniperRange = 22.0f;

constexpr int kChargerPatrol = 0;
constexpr int kChargerWindUp = 1;
constexpr int kChargerCharging = 2;
constexpr int kChargerDazed = 3;
constexpr float kChargerWindUpTime = 0.75f;
constexpr float kChargeTime = 0.9f;
constexpr float kDazedTime = 1.4f;
constexpr float kChargerRest = 1.0f;
constexpr float kChargeSpeed = 12.0f;
constexpr float kChargeMargin = -0.4f;

constexpr float kBomberReload = 2.6f;
constexpr float kBomberReach = 9.0f;
constexpr float kBomberWarning = 1.1f;

// What an enemy sees of the hero it is after this frame.
struct Sight {
    Vec3 chest;
    float dx = 0.0f;
    float dz = 0.0f;
    float d = 0.0f;      // horizontal distance
    bool tooHighOrLow = false;  // 2.5 or more above or below
    bool dying = false;
};

Sight sightOf(const EnemySpawn& enemy, const PlayerState& hero) {
    Sight sight;
    sight.chest = chestOf(hero);
    sight.dx = hero.pos.x - enemy.pos.x;
    sight.dz = hero.pos.z - enemy.pos.z;
    sight.d = std::sqrt(sight.dx * sight.dx + sight.dz * sight.dz);
    sight.tooHighOrLow = std::fabs(hero.pos.y - enemy.pos.y) >= kFarHeight;
    sight.dying = hero.deathTimer > 0.0f;
    return sight;
}

void face(EnemySpawn& enemy, const Sight& sight) { enemy.yaw = headingOf(sight.dx, sight.dz); }

// The horizontal unit vector toward the hero, (0, 0, 0) when it stands right above.
Vec3 towardHero(const Sight& sight) {
    // The zero check avoids dividing by a zero distance.
    if (sight.d <= 0.0f) return {};
    return {sight.dx / sight.d, 0.0f, sight.dz / sight.d};
}

// An enemy with no valid platform, such as a flyer with index -1, counts as always staying on.
bool staysOnPlatform(const Level& level, const EnemySpawn& enemy, const Vec3& next, float margin) {
    const Platform* platform = platformAtIndex(level, enemy.platform);
    return !platform || platformOverlaps(*platform, next, margin);
}

// Heights only snap to the platform's top for an enemy that has one.
void standOnTop(const Level& level, EnemySpawn& enemy, float height) {
    if (const Platform* platform = platformAtIndex(level, enemy.platform)) enemy.pos.y = platform->pos.y + height;
}

EnemyShot aimedShot(const Vec3& from, const Vec3& to, float speed, float size, PackedColor color) {
    EnemyShot shot;
    shot.pos = from;
    // The shot is aimed once at launch. Its life of 4 seconds lets updateEnemyShots erase it if it
    // never hits.
    shot.vel = normalizeVec3(to - from) * speed;
    shot.life = 4.0f;
    shot.size = size;
    shot.color = color;
    return shot;
}

// phase counts seconds, so rate is radians per second. The walker's radius 2 and rate 0.7 give one
// lap of home in about 9 s.
Vec3 patrolPoint(const Vec3& home, float radius, float rate, float phase) {
    return home + Vec3{radius * std::cos(rate * phase), 0.0f, radius * std::sin(rate * phase)};
}

}  // namespace

// One enemy's own move of this frame by its kind, against the current player.
void ZiroDarezaduza::updateEnemyBehaviour(EnemySpawn& enemy, float e) {
    const Sight sight = sightOf(enemy, currentPlayer->state);
    const PlayerState& hero = currentPlayer->state;
    const float phase = enemy.phase;

    switch (enemy.kind) {
    case EnemyWalker:
        // The walker chases only a hero within 6 on roughly its own level. Otherwise it patrols at
        // 1.6.
        if (sight.d >= 6.0f || sight.tooHighOrLow)
            enemyStepToward(enemy, patrolPoint(enemy.home, 2.0f, 0.7f, phase), 1.6f, e);
        else
            enemyStepToward(enemy, hero.pos, 2.8f, e);
        standOnTop(level, enemy, 0.0f);
        break;

    case EnemyHopper: {
        // The cycle is 1.6 s. For the first 0.6 s the hopper is in the air on a half sine that
        // peaks at 1.6 when t is 0.3, and only then does it move. It spends the remaining second
        // grounded.
        const float t = std::fmod(phase, 1.6f);
        float height = 0.0f;
        if (t < 0.6f) {
            height = 1.6f * std::sin(kPi * t / 0.6f);
            if (sight.d < 7.0f && !sight.tooHighOrLow) enemyStepToward(enemy, hero.pos, 3.5f, e);
        }
        standOnTop(level, enemy, height);
        break;
    }

    case EnemyFlyer: {
        Vec3 goal = enemy.home + Vec3{2.5f * std::sin(0.8f * phase), 0.0f, 1.5f * std::cos(0.5f * phase)};
        // The closeness test measures the hero against home, not against the flyer. A near hero
        // pulls the goal 60% of the way to the chest.
        if (lengthVec3(hero.pos - enemy.home) < 7.0f) goal += (sight.chest - goal) * 0.6f;
        // The blend is capped at 1 so a long frame lands on the goal instead of past it.
        enemy.pos += (goal - enemy.pos) * std::min(1.5f * e, 1.0f);
        face(enemy, sight);
        break;
    }

    case EnemyTurret:
        face(enemy, sight);
        standOnTop(level, enemy, 0.0f);
        // fmod(phase, 2.4) < e holds on the one frame where phase crosses a multiple of the
        // period. For example, phase 4.81 with e 0.016 gives 0.01 and fires. There is no height
        // check, so a hero above or below is still shot at.
        if (sight.d < kTurretRange && std::fmod(phase, kTurretPeriod) < e) {
            const Vec3 muzzle = enemy.pos + Vec3{0.6f * std::sin(enemy.yaw), 1.0f, 0.6f * std::cos(enemy.yaw)};
            enemyShots.push_back(aimedShot(muzzle, sight.chest, 8.0f, 0.35f, packColor(255, 90, 60)));
            playSound(SoundId::Poof, 1.8f);
        }
        break;

    case EnemyChaser:
        enemyStepToward(enemy, hero.pos, 3.2f, e);
        // The chaser is pinned to the final arena's height, whatever its platform.
        enemy.pos.y = level.finalArena.centre.y;
        break;

    case EnemyLunger:
        // dashTimer runs one timeline. Above 0.6 the lunger stalks. From 0.6 down to 0 it winds up
        // and faces the hero. From 0 down to -0.5 it dashes. Below -0.5 it rearms at 1.8 to 2.8.
        enemy.dashTimer -= e;
        if (enemy.dashTimer > kLungeWindUp) {
            enemyStepToward(enemy, hero.pos, 3.6f, e);
        } else if (enemy.dashTimer > 0.0f) {
            face(enemy, sight);
        } else if (enemy.dashTimer > kLungeEnd) {
            // A zero dashVel marks the first dash frame. The aim is fixed then, from 0.5 above the
            // feet toward the chest, and kept for the whole dash.
            if (lengthVec3(enemy.dashVel) < 0.01f) {
                enemy.dashVel = normalizeVec3(sight.chest - (enemy.pos + Vec3{0.0f, 0.5f, 0.0f})) * kLungeSpeed;
                playSound(SoundId::Whoosh, 1.2f);
            }
            const Vec3 next = enemy.pos + enemy.dashVel * e;
            // A dash step that would leave the footprint shrunk by 0.5 is dropped, so the lunger
            // stops at the edge.
            if (staysOnPlatform(level, enemy, next, -0.5f)) enemy.pos = next;
        } else {
            enemy.dashTimer = std::fmod(0.7f * phase, 1.0f) + 1.8f;
            // Clearing dashVel lets the next dash aim afresh.
            enemy.dashVel = {};
        }
        // Height is pinned except mid-dash, where an upward aim may lift the lunger. It still
        // never sinks below the arena.
        if (enemy.dashTimer > 0.0f || enemy.pos.y < level.finalArena.centre.y)
            enemy.pos.y = level.finalArena.centre.y;
        break;

    case EnemyShield:
        if (sight.d >= 8.0f || sight.tooHighOrLow) {
            enemyStepToward(enemy, patrolPoint(enemy.home, 1.5f, 0.6f, phase), 1.4f, e);
        } else {
            enemyStepToward(enemy, hero.pos, 2.3f, e);
            // Facing is skipped within 0.1, where the heading would be unstable.
            if (sight.d > kFacingDistance) face(enemy, sight);
        }
        standOnTop(level, enemy, 0.0f);
        break;

    case EnemySniper:
        enemy.stateTimer -= e;
        // The sniper backs off by stepping toward a point 2 units further from the hero.
        if (sight.d < 6.0f && !sight.tooHighOrLow && sight.d > kFacingDistance)
            enemyStepToward(enemy, enemy.pos - towardHero(sight) * 2.0f, 2.0f, e);
        if (enemy.state == kSniperWaiting) {
            if (sight.d > kFacingDistance) face(enemy, sight);
            if (enemy.stateTimer <= 0.0f && sight.d < kSniperRange && !sight.dying) {
                enemy.state = kSniperAiming;
                enemy.stateTimer = kSniperAimTime;
            }
        } else {
            // The aim tracks the chest until the last 0.3 s. The shot then flies to that frozen
            // point, which gives the hero a window to dodge.
            if (enemy.stateTimer > kSniperAimFreeze) {
                enemy.aimPoint = sight.chest;
                face(enemy, sight);
            }
            if (enemy.stateTimer <= 0.0f) {
                const Vec3 muzzle = enemy.pos + Vec3{0.5f * std::sin(enemy.yaw), 1.1f, 0.5f * std::cos(enemy.yaw)};
                enemyShots.push_back(aimedShot(muzzle, enemy.aimPoint, 21.0f, 0.3f, packColor(255, 40, 40)));
                playSound(SoundId::Zap, 1.8f);
                enemy.state = kSniperWaiting;
                enemy.stateTimer = kSniperReload;
            }
        }
        standOnTop(level, enemy, 0.0f);
        break;

    case EnemyCharger:
        enemy.stateTimer -= e;
        // Timeline: the charger winds up for 0.75 s along a direction locked at its start. It then
        // charges at 12 for up to 0.9 s, which is 10.8 units. It is dazed for 1.4 s, either at the
        // end of the charge or as soon as the next step would leave the footprint shrunk by 0.4.
        // It then patrols and needs 1 s of rest before winding up again.
        if (enemy.state == kChargerWindUp) {
            enemy.yaw = headingOf(enemy.chargeDir.x, enemy.chargeDir.z);
            if (enemy.stateTimer <= 0.0f) {
                enemy.state = kChargerCharging;
                enemy.stateTimer = kChargeTime;
                playSound(SoundId::Whoosh, 0.8f);
            }
        } else if (enemy.state == kChargerCharging) {
            const Vec3 next = enemy.pos + enemy.chargeDir * (kChargeSpeed * e);
            if (!staysOnPlatform(level, enemy, next, kChargeMargin)) {
                enemy.state = kChargerDazed;
                enemy.stateTimer = kDazedTime;
            } else {
                enemy.pos = next;
                if (enemy.stateTimer <= 0.0f) {
                    enemy.state = kChargerDazed;
                    enemy.stateTimer = kDazedTime;
                }
            }
        } else if (enemy.state == kChargerDazed) {
            if (enemy.stateTimer <= 0.0f) {
                enemy.state = kChargerPatrol;
                enemy.stateTimer = kChargerRest;
            }
        } else {
            enemyStepToward(enemy, patrolPoint(enemy.home, 2.0f, 0.5f, phase), 1.5f, e);
            if (sight.d < 9.0f && !sight.tooHighOrLow && enemy.stateTimer <= 0.0f && !sight.dying) {
                enemy.state = kChargerWindUp;
                enemy.stateTimer = kChargerWindUpTime;
                // With the hero right above, the current heading serves as the charge direction.
                enemy.chargeDir = sight.d > kFacingDistance ? towardHero(sight)
                                                            : Vec3{std::sin(enemy.yaw), 0.0f, std::cos(enemy.yaw)};
                playSound(SoundId::Alarm, 1.8f);
            }
        }
        standOnTop(level, enemy, 0.0f);
        break;

    case EnemySplitter: {
        const bool child = enemy.splitChild != 0;
        // A child splitter hops every 1.0 s, a parent every 1.4 s. Over the first 0.5 s, sin(2πt)
        // traces a half arch that peaks at t 0.25, at 0.9 for a child and 1.3 for a parent.
        const float t = std::fmod(phase, child ? 1.0f : 1.4f);
        float height = 0.0f;
        if (t < 0.5f) {
            height = std::sin(kTwoPi * t) * (child ? 0.9f : 1.3f);
            if (sight.d < 8.0f && !sight.tooHighOrLow) enemyStepToward(enemy, hero.pos, child ? 5.0f : 3.6f, e);
        }
        standOnTop(level, enemy, height);
        break;
    }

    case EnemyBomber: {
        const float fromHome = lengthXZ(hero.pos - enemy.home);
        // Once the hero is 14 or more from home horizontally, the bomber loops 2.5 above home.
        // Otherwise it circles 4.5 above the hero on a radius of 2.
        const Vec3 goal = fromHome >= 14.0f ? Vec3{enemy.home.x + 3.0f * std::sin(0.7f * phase), enemy.home.y + 2.5f,
                                                   enemy.home.z + 2.0f * std::cos(0.5f * phase)}
                                            : Vec3{hero.pos.x + 2.0f * std::sin(phase), hero.pos.y + 4.5f,
                                                   hero.pos.z + 2.0f * std::cos(phase)};
        enemy.pos += (goal - enemy.pos) * std::min(1.2f * e, 1.0f);
        // Sight is measured again after the move, so facing and reach use the new position.
        const Sight moved = sightOf(enemy, hero);
        face(enemy, moved);
        enemy.stateTimer -= e;
        // A strike is queued at the hero's feet only while they stand on the ground. The bomber's
        // own timer then restarts at 2.6.
        if (enemy.stateTimer <= 0.0f && hero.onGround && !moved.dying && moved.d < kBomberReach) {
            stormStrikes.push_back(StormStrike{hero.pos, kBomberWarning, 0.0f});
            enemy.stateTimer = kBomberReload;
            playSound(SoundId::Poof, 0.7f);
        }
        break;
    }

    // Any other kind does nothing here. updateEnemies still carries it with its platform and runs
    // contact for it.
    default:
        break;
    }
}
