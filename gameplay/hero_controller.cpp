/*
 * Runs one frame of the current player's movement. updateHero counts timers down, records the
 * rewind trail, carries the hero on a ridden platform and steers from the stick through the
 * camera. It handles golden-wing flight, jumps and air jumps, then calls the form, spin, ability,
 * golden-power and rail steps in that order. A rail step that returns true ends the frame there.
 * Otherwise horizontal steering, dashes and vertical forces set the velocity, movePlayer moves the
 * hero, and landing, lava and the kill height are handled last.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "content/world_table.h"
#include "gameplay/play_math.h"
#include "level/paths.h"

namespace {

constexpr float kCoyoteTime = 0.12f;
constexpr float kJumpBufferTime = 0.13f;
constexpr float kJumpCutSpeed = 5.0f;
constexpr float kGravity = 32.0f;
constexpr float kFallLimit = -30.0f;
constexpr float kTrailInterval = 0.1f;
constexpr float kFallDeathTime = 0.8f;
constexpr int kSeaWorld = 2;
constexpr int kLavaWorld = 6;
constexpr float kNoSurface = -1000.0f;

struct Steering {
    Vec3 dir;
    Vec3 aim;
    float stick = 0.0f;
};

bool isAirMoveHero(AbilityKind ability) {
    return ability == AbilityKind::Glide || ability == AbilityKind::Wings || ability == AbilityKind::GoldenWings ||
           ability == AbilityKind::GustJump;
}

// Moves value toward target by at most step from either side, without passing it.
float approach(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

const Platform* platformAt(const Level& level, int index) {
    if (index < 0 || index >= int(level.platforms.size())) return nullptr;
    return &level.platforms[std::size_t(index)];
}

bool standsOnKind(const Level& level, const PlayerState& state, int kind) {
    const Platform* platform = platformAt(level, state.platform);
    return state.onGround && platform && platform->kind == kind;
}

// The stick turned into the world by the camera's yaw.
Steering steerFromStick(const InputState& input, float cameraYaw, float facing) {
    const Vec3 forward{std::sin(cameraYaw), 0.0f, std::cos(cameraYaw)};
    // With a camera yaw of 0, forward is +z and right is -x.
    const Vec3 right{-std::cos(cameraYaw), 0.0f, std::sin(cameraYaw)};
    const Vec3 move = right * input.moveX + forward * input.moveForward;
    const float length = lengthVec3(move);
    Steering steering;
    steering.stick = std::min(length, 1.0f);
    // Below the 0.05 deadzone dir stays zero, so no steering force is applied.
    if (steering.stick > 0.05f && length > 1e-6f) steering.dir = move * (1.0f / length);
    // aim falls back to the facing unless the stick is pushed past 0.2, so abilities fire forward
    // when the stick is idle.
    steering.aim = steering.stick > 0.2f ? steering.dir : Vec3{std::sin(facing), 0.0f, std::cos(facing)};
    return steering;
}

void rideFromPlatform(PlayerState& state, const Platform& platform) {
    // On a spinning platform the hero is also turned about its centre by this frame's spin angle,
    // and the yaw turns with it.
    state.pos += platform.pos - platform.prevPos;
    if (platform.kind != PlatformSpin) return;
    const float a = platform.spin - platform.prevSpin;
    const float x = state.pos.x - platform.pos.x;
    const float z = state.pos.z - platform.pos.z;
    state.pos.x = platform.pos.x + x * std::cos(a) + z * std::sin(a);
    state.pos.z = platform.pos.z + z * std::cos(a) - x * std::sin(a);
    state.yaw += a;
}

float waterSurface(const Level& level) {
    // In the sea world the water surface swings between -4.5 and 0.1. Other worlds return -1000,
    // so nobody is in water there.
    return level.world == kSeaWorld ? std::sin(level.clock * 0.45f) * 2.3f - 2.2f : kNoSurface;
}

float lavaHeight(const Level& level) {
    // In the lava world the limit swings between -3.55 and -3.05. Other worlds sit at -999.9.
    return (level.world == kLavaWorld ? std::sin(level.clock * 0.8f) * 0.25f - 3.4f : kNoSurface) + 0.1f;
}

}  // namespace

bool ZiroDarezaduza::debugFlight() const {
    return cheatFly && settings.debugMode && currentSlot == -1 && !botIsCurrent();
}

void ZiroDarezaduza::updateHero(float dt) {
    PlayerState& s = currentPlayer->state;
    const HeroInfo& hero = heroInfo(currentHero);
    const bool airMoveHero = isAirMoveHero(hero.ability);

    if (currentPlayerIndex == 0) countDown(masteryToastTimer, dt);
    countDown(s.invulnerableTimer, dt);
    countDown(s.spinTimer, dt);
    countDown(s.spinCooldown, dt);
    countDown(s.springTimer, dt);
    countDown(s.lightningTimer, dt);
    // From mastery 25, ability cooldowns run 1.6 times faster.
    countDown(s.abilityCooldown, s.masteryLevel >= 25 ? dt * 1.6f : dt);
    countDown(s.flapPulse, 4.0f * dt);
    // squash shrinks to 0.1% of its value per second.
    s.squash *= std::pow(0.001f, dt);

    s.trailTimer += dt;
    if (s.trailTimer > kTrailInterval) {
        s.trailTimer = 0.0f;
        if (s.onGround) s.rewindTrail.push_back(s.pos);
        // Samples are taken only while grounded, and the oldest is dropped once the trail exceeds
        // kRewindSamples.
        if (s.rewindTrail.size() > std::size_t(kRewindSamples)) s.rewindTrail.erase(s.rewindTrail.begin());
    }

    if (s.onGround)
        if (const Platform* ridden = platformAt(level, s.platform)) rideFromPlatform(s, *ridden);

    const Steering steer = steerFromStick(input, currentCamera.yaw, s.yaw);

    const float surface = waterSurface(level);
    const bool wasInWater = s.inWater;
    s.inWater = s.pos.y + 0.5f < surface;
    if (s.inWater != wasInWater) {
        playSound(SoundId::Splash, 1.0f);
        spawnBurst({s.pos.x, surface, s.pos.z}, packColor(200, 240, 255), 10, 4.0f, 0.14f, true);
    }

    bool flightActive = false;
    s.flying = false;
    if (hero.ability == AbilityKind::GoldenWings) {
        // The gauge drains only while flying off the ground or holding jump. On the ground without
        // flight draining, it refills at 1.5 per second up to full.
        const bool drain = !s.onGround || input.jumpHeld;
        if (input.flightHeld && s.flightGauge > 0.0f && s.deathTimer <= 0.0f && !s.inWater && s.rail < 0) {
            s.flying = true;
            flightActive = true;
            if (s.onGround && input.jumpHeld) {
                s.onGround = false;
                s.platform = -1;
                s.vel.y = std::max(s.vel.y, 6.0f);
            }
        }
        if (flightActive && drain)
            countDown(s.flightGauge, dt);
        else if (s.onGround)
            s.flightGauge = std::min(s.flightGauge + 1.5f * dt, kFlightGaugeFull);
    }

    // For air-move heroes the ability button acts as jump while airborne, which routes it to
    // abilityAirJump.
    const bool jumpPress = input.jumpPressed || (airMoveHero && input.abilityPressed && !s.onGround);
    const bool jumpHold = input.jumpHeld || (airMoveHero && input.abilityHeld);
    if (jumpPress) s.jumpBuffer = kJumpBufferTime;
    if (s.onGround)
        s.coyoteTimer = kCoyoteTime;
    else
        countDown(s.coyoteTimer, dt);
    countDown(s.jumpBuffer, dt);

    // A jump pressed up to 0.13 s before landing, or up to 0.12 s after leaving the ground, still
    // fires. Charging a spin dash blocks it.
    if (s.jumpBuffer > 0.0f && (s.onGround || s.coyoteTimer > 0.0f) && !s.spinCharging) {
        s.onGround = false;
        s.platform = -1;
        s.coyoteTimer = 0.0f;
        s.jumpBuffer = 0.0f;
        s.vel.y = hero.jumpSpeed * (s.form ? 1.12f : 1.0f);
        s.jumpCutDone = false;
        s.squash = -0.25f;
        playSound(SoundId::Jump, 1.0f);
    } else if (jumpPress && !s.onGround && !flightActive) {
        bool fired = false;
        if (s.inWater) {
            s.vel.y = 7.0f;
            playSound(SoundId::Splash, 1.4f);
            fired = true;
        } else if (abilityAirJump()) {
            fired = true;
        } else if (!airMoveHero && s.masteryLevel >= 20 && !s.extraJumpUsed && !s.groundPound) {
            s.extraJumpUsed = true;
            s.vel.y = hero.jumpSpeed * 0.85f;
            playSound(SoundId::Jump, 1.25f);
            spawnBurst(s.pos, packColor(255, 255, 255), 8, 3.0f, 0.14f, true);
            fired = true;
        }
        if (fired) {
            s.jumpBuffer = 0.0f;
            s.jumpCutDone = true;
        }
    }

    // Letting go of jump while rising faster than 5 cuts the rise to 5, at most once per jump.
    if (!jumpHold && s.vel.y > kJumpCutSpeed && !s.jumpCutDone && !s.flying) {
        s.vel.y = kJumpCutSpeed;
        s.jumpCutDone = true;
    }

    updateMultiversalForm(dt);
    updateSpinAttack();
    updateHeroAbility(dt, steer.aim);
    updateGoldenPowers(s, dt);
    if (updateRail(s, dt)) return;

    const bool onIce = standsOnKind(level, s, PlatformIce);
    // The limit caps how fast horizontal velocity can change: 60 per second on the ground, 10 on
    // ice, 24 in the air. At dt 1/60 on the ground that is a change of 1 per frame.
    const float limit = s.onGround ? (onIce ? 10.0f : 60.0f) : 24.0f;
    const bool gliding = hero.ability == AbilityKind::Glide && !s.onGround && jumpHold && s.vel.y < 0.0f;
    float speed = hero.runSpeed;
    if (relicCount() >= 5) speed *= 1.06f;
    if (s.masteryLevel >= 3) speed *= 1.08f;
    if (s.form) speed *= 1.3f;
    if (s.bubbleTimer > 0.0f) speed *= 0.6f;
    if (s.inWater) speed *= 0.65f;
    if (gliding) speed *= 1.15f;
    // Example: a run speed of 10 at mastery 3 becomes 10.8, and a half-pushed stick gives 5.4.
    speed *= steer.stick;
    if (s.spinCharging) speed = 0.0f;
    // While launchTimer runs, steering leaves the horizontal velocity alone.
    if (s.launchTimer <= 0.0f) {
        float cx = steer.dir.x * speed - s.vel.x;
        float cz = steer.dir.z * speed - s.vel.z;
        const float change = std::sqrt(cx * cx + cz * cz);
        const float most = limit * dt;
        if (change > most) {
            cx *= most / change;
            cz *= most / change;
        }
        s.vel.x += cx;
        s.vel.z += cz;
    }

    if (s.dashTimer > 0.0f) {
        s.dashTimer -= dt;
        s.vel.x = s.dashSpeed * s.dashDir.x;
        s.vel.z = s.dashSpeed * s.dashDir.z;
        if (s.dashHoming) s.vel.y = s.dashSpeed * s.dashDir.y;
        if (s.dashTimer <= 0.0f) {
            s.dashTimer = 0.0f;
            s.flameDash = false;
            s.surgeTimer = 0.0f;
            // When the dash ends it keeps 45% of its horizontal speed, and a homing dash's upward
            // speed is capped at 3.
            s.vel.x *= 0.45f;
            s.vel.z *= 0.45f;
            if (s.dashHoming) s.vel.y = std::min(s.vel.y, 3.0f);
            s.dashHoming = false;
        }
    }

    const bool dashing = s.dashTimer > 0.0f;
    if (steer.stick > 0.1f && !dashing && !s.spinCharging)
        s.yaw += std::min(14.0f * dt, 1.0f) * wrapAngle(headingOf(steer.dir.x, steer.dir.z) - s.yaw);
    else if (dashing)
        s.yaw = headingOf(s.dashDir.x, s.dashDir.z);
    else if (s.spinCharging && steer.stick > 0.1f)
        s.yaw = headingOf(steer.dir.x, steer.dir.z);

    if (s.flying) {
        // In flight, holding jump climbs toward 7.5, holding ability dives toward -8, and
        // otherwise the hero sinks toward -0.5, changing at 30 per second.
        const float target = input.jumpHeld ? 7.5f : input.abilityHeld ? -8.0f : -0.5f;
        s.vel.y = approach(s.vel.y, target, 30.0f * dt);
    } else if (dashing && s.dashHoming) {
        // the homing dash drives the vertical speed itself
    } else if (s.surgeTimer > 0.0f || (dashing && s.dashLevel)) {
        s.vel.y = 0.0f;
        countDown(s.surgeTimer, dt);
    } else if (gliding) {
        // Gliding caps the fall at 2.2 per second, or 1.4 from mastery 20.
        s.vel.y = std::max(s.vel.y - kGravity * dt, s.masteryLevel >= 20 ? -1.4f : -2.2f);
    } else if (s.bubbleTimer > 0.0f) {
        s.bubbleTimer -= dt;
        s.vel.y = approach(s.vel.y, 2.2f, 20.0f * dt);
        if (s.bubbleTimer <= 0.0f) {
            s.bubbleTimer = 0.0f;
            playSound(SoundId::Poof, 1.5f);
        }
    } else if (s.inWater) {
        s.vel.y = std::max(s.vel.y - 9.0f * dt, -4.0f);
    } else {
        s.vel.y = std::max(s.vel.y - kGravity * dt, kFallLimit);
    }

    if (debugFlight()) {
        s.vel.y = input.jumpHeld ? 9.0f : input.abilityHeld ? -9.0f : 0.0f;
        s.bounceSlam = false;
    }

    // Wind moves the position directly, at 45% strength on the ground.
    s.pos += windGust(level) * (dt * (s.onGround ? 0.45f : 1.0f));

    // The fall speed is saved before movePlayer zeroes it on landing, so the landing dust can
    // check it.
    const float fallSpeed = s.vel.y;
    const bool wasOnGround = s.onGround;
    movePlayer(dt);

    if (s.onGround && !wasOnGround) {
        s.lavaTouches = 0;
        s.flaps = 0;
        s.gusts = 0;
        s.airSpinUsed = false;
        s.airAbilityUsed = false;
        s.extraJumpUsed = false;
        s.bubbleTimer = 0.0f;
        // Only landings faster than 6 squash the hero and raise dust.
        if (fallSpeed < -6.0f) {
            s.squash = 0.3f;
            const PackedColor dust = lerpColor(worldInfo(level.world).groundColor, packColor(255, 255, 255), 0.3f);
            spawnBurst(s.pos, dust, 6, 2.5f, 0.1f, true);
        }
        if (s.dashHoming) {
            s.dashTimer = 0.0f;
            s.dashHoming = false;
        }
        if (s.groundPound) landGroundPound();
        const int landed = s.platform;
        if (s.bounceSlam) {
            landBounceSlam();
        } else if (const Platform* pad = platformAt(level, landed); pad && pad->kind == PlatformBounce) {
            // A bounce pad throws the hero at 18 with jump held, otherwise 13.
            s.vel.y = jumpHold ? 18.0f : 13.0f;
            s.onGround = false;
            s.jumpCutDone = true;
            s.coyoteTimer = 0.0f;
            s.jumpBuffer = 0.0f;
            playSound(SoundId::Boost, 1.0f);
        }
        if (landed >= 0 && landed < int(level.platforms.size())) {
            Platform& ground = level.platforms[std::size_t(landed)];
            if (ground.kind == PlatformCrumble && ground.crumbleState == CrumbleWhole) {
                ground.crumbleState = CrumbleShaking;
                // A whole crumble platform starts shaking for 0.9 s when landed on.
                ground.crumbleTimer = 0.9f;
            }
        }
    }

    // This catches a bounce pad launch, which clears onGround after movePlayer has set the
    // platform.
    if (!s.onGround) s.platform = -1;

    if (s.whirlpoolTimer > 0.0f) updateWhirlpoolPull(dt);

    const float lava = lavaHeight(level);
    if (s.pos.y < lava) {
        s.pos.y = lava;
        s.vel.y = 16.0f;
        s.jumpCutDone = true;
        s.onGround = false;
        spawnBurst(s.pos, packColor(255, 140, 40), 12, 5.0f, 0.14f, true);
        if (hero.ability == AbilityKind::FlameDash)
            playSound(SoundId::Fire, 1.0f);
        else
            hurtPlayer(s.pos + Vec3{std::sin(s.yaw), 0.0f, std::cos(s.yaw)});
        s.lavaTouches += 1;
        // lavaTouches resets on landing, so the third lava bounce in one airtime costs a heart,
        // sets deathTimer and restarts the count.
        if (s.lavaTouches > 2 && s.deathTimer <= 0.0f) {
            s.hearts -= 1;
            if (!botIsCurrent()) falls += 1;
            s.deathTimer = kFallDeathTime;
            s.lavaTouches = 0;
        }
    }

    // The deathTimer check stops a fall below killHeight from costing more than one heart while
    // the death plays.
    if (s.pos.y < level.killHeight && s.deathTimer <= 0.0f && !debugFlight()) {
        s.hearts -= 1;
        if (!botIsCurrent()) falls += 1;
        s.deathTimer = kFallDeathTime;
        playSound(SoundId::Hurt, 0.8f);
    }
}
