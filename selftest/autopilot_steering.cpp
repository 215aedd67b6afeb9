#include <algorithm>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "level/platform_motion.h"
#include "selftest/autopilot_geometry.h"

namespace {

constexpr float kLongestGap = 5.2f;
constexpr float kHighestRise = 2.2f;
constexpr float kBrakeGain = 2.5f;
constexpr float kBrakeDeadZone = 0.3f;
constexpr float kWalkGain = 2.5f;
constexpr float kWalkDamping = 0.5f;
constexpr float kStillSpeed = 1.0f;
constexpr float kStrikeBelowSpeed = 2.0f;

float flatSpeed(const PlayerState& state) { return lengthXZ(state.vel); }

}  // namespace

// Runs at the platform and jumps from the edge of its own when the gap is one it can make;
// waits at the edge when it cannot. In the air or on ice it eases toward the target instead.
void ZiroDarezaduza::steerToPlatform(int platform) {
    const Platform* target = levelPlatform(level, platform);
    if (!target) {
        setMoveFromWorldDir({});
        return;
    }
    const PlayerState& state = currentPlayer->state;
    const Vec3 d = flatOffset(state.pos, target->pos);
    const Vec3 dir = flatUnit(d);
    const Platform* ground = state.onGround ? levelPlatform(level, state.platform) : nullptr;

    if (ground && state.platform != platform) {
        const bool overHere = platformOverlaps(*ground, state.pos + dir, 0.0f);
        const bool far = lengthXZ(d) - platformExtent(*target) > kLongestGap ||
                         target->pos.y - state.pos.y > kHighestRise || !safeToLand(*target, level.clock);
        if (far && !overHere) {
            setMoveFromWorldDir({});
            return;
        }
        if (!far && !overHere) input.jumpPressed = true;
    }
    input.jumpHeld = state.onGround ? input.jumpPressed : true;

    if (state.onGround && !(ground && ground->kind == PlatformIce)) {
        setMoveFromWorldDir(dir);
        return;
    }
    const Vec3 v = d * kBrakeGain;
    const float pull = lengthXZ(v);
    if (pull > kBrakeDeadZone)
        setMoveFromWorldDir(flatUnit(v) * std::min(pull / heroInfo(currentHero).runSpeed, 1.0f));
    else
        setMoveFromWorldDir({});
}

// True when the hero is already within the tolerance; it then brakes.
bool ZiroDarezaduza::walkToPoint(const Vec3& point, float tolerance) {
    const PlayerState& state = currentPlayer->state;
    const Vec3 d = flatOffset(state.pos, point);
    const Vec3 velocity{state.vel.x, 0.0f, state.vel.z};
    if (lengthXZ(d) < tolerance) {
        setMoveFromWorldDir(flatSpeed(state) > kStillSpeed ? flatUnit(velocity * -1.0f) : Vec3{});
        return true;
    }
    setMoveFromWorldDir(flatUnit(d * kWalkGain - velocity * kWalkDamping));
    return false;
}

// Walks to the point and spins there once the spin is ready and the hero has slowed down.
bool ZiroDarezaduza::strikeAt(const Vec3& point, float tolerance) {
    const PlayerState& state = currentPlayer->state;
    if (walkToPoint(point, tolerance) && state.spinCooldown <= 0.0f && flatSpeed(state) < kStrikeBelowSpeed)
        input.attackPressed = true;
    return true;
}
