/*
 * Drives the second local player each frame by writing player2Input from the first player's state.
 * It walks toward the first player when they are more than 2.5 apart on the ground plane and jumps
 * after it. When it falls too far behind or below, it is teleported behind the first player.
 */
#include <cmath>

#include "app/zirodarezaduza.h"
#include "selftest/autopilot_geometry.h"

namespace {

constexpr float kFollowFrom = 2.5f;
constexpr float kJumpAfterFrom = 2.0f;
constexpr float kHigherThan = 0.8f;
constexpr float kLostAt = 16.0f;
constexpr float kLostBelow = 8.0f;
constexpr float kBehind = 1.5f;
constexpr float kDropFrom = 0.5f;
constexpr float kFocusHeight = 1.4f;

}  // namespace

// The second local player follows the first through player2Input, jumping after it, and is
// put back behind it when it falls far behind or below.
void ZiroDarezaduza::followFirstPlayer() {
    const PlayerState& first = players[0].state;
    Player& second = players[1];
    PlayerState& follower = second.state;

    const Vec3 offset = flatOffset(follower.pos, first.pos);
    const float u = lengthXZ(offset);
    const Vec3 dir = u > kFollowFrom ? flatUnit(offset) : Vec3{};
    const float yaw = second.camera.yaw;
    // Converts the world direction into camera-relative input; with yaw 0, dir (0, 0, 1) gives
    // moveForward 1 and moveX 0.
    player2Input.moveForward = dir.x * std::sin(yaw) + dir.z * std::cos(yaw);
    player2Input.moveX = -dir.x * std::cos(yaw) + dir.z * std::sin(yaw);

    if (follower.onGround) {
        // A jump starts only from the ground, when the first player is airborne or more than 0.8
        // higher and more than 2.0 away; once airborne, jump stays held.
        player2Input.jumpPressed = (!first.onGround || first.pos.y > follower.pos.y + kHigherThan) && u > kJumpAfterFrom;
        player2Input.jumpHeld = player2Input.jumpPressed;
    } else {
        player2Input.jumpHeld = true;
    }

    // A reset happens only while the first player stands on ground and the follower has no running
    // death timer. The follower is set 1.5 behind the first player's facing, 0.5 up, and each
    // reset is counted.
    if ((u > kLostAt || first.pos.y - kLostBelow > follower.pos.y) && first.onGround && follower.deathTimer <= 0.0f) {
        const Vec3 back{std::sin(first.yaw), 0.0f, std::cos(first.yaw)};
        follower.pos = first.pos - back * kBehind + Vec3{0.0f, kDropFrom, 0.0f};
        follower.vel = {};
        second.camera.focus = follower.pos + Vec3{0.0f, kFocusHeight, 0.0f};
        ++catchUpCount;
    }
}
