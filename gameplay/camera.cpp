/*
 * Each frame this steers the current player's camera. Turn input always moves the yaw first. At
 * most one automatic steer then follows, picked in priority order: swing toward the tower while
 * climbing, count down a hold, swing toward the boss, count down a hold, or drift behind the
 * running hero. The focus then eases toward the hero. Every change lands on currentCamera, which
 * makePlayerCurrent loads from the player's record and storeCurrentPlayer writes back.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "gameplay/play_math.h"

namespace {

constexpr float kTurnRate = 2.6f;
constexpr float kTurnDeadZone = 0.01f;
constexpr float kClimbSwing = 3.0f;
constexpr float kBossSwing = 2.5f;
constexpr float kBossCloseRange = 2.5f;
constexpr float kDriftSpeed = 2.0f;
constexpr float kDriftLimit = 2.5f;
constexpr float kDriftRate = 0.9f;
constexpr float kDriftFullSpeed = 9.0f;
constexpr float kFocusHeight = 1.4f;
constexpr float kFocusFlatRate = 12.0f;
constexpr float kFocusRiseRate = 5.0f;

}  // namespace

// Turn input first; then a climb swings the camera to the tower, a boss fight to the boss,
// and otherwise it drifts in behind a running hero. The focus follows last.
void ZiroDarezaduza::updateCamera(float dt) {
    PlayerCamera& camera = currentCamera;
    const PlayerState& s = currentPlayer->state;
    // Only player 0 honours cameraHoldTimer; for the second player hold is always false.
    const bool hold = currentPlayerIndex == 0 && cameraHoldTimer > 0.0f;
    const bool turning = std::fabs(input.cameraTurn) >= kTurnDeadZone;

    // Manual turning is never blocked, and it runs before any automatic steer.
    camera.yaw += input.cameraTurn * kTurnRate * dt;

    const Platform* step = nullptr;
    // The range check keeps a lastPlatform of -1 or a stale index from reaching the vector.
    if (s.lastPlatform >= 0 && s.lastPlatform < int(level.platforms.size()) &&
        level.platforms[std::size_t(s.lastPlatform)].role == RoleClimbStep)
        step = &level.platforms[std::size_t(s.lastPlatform)];

    // While climbing and turning without a hold, control falls through the chain, so only a live
    // boss fight can still swing the camera.
    if (step && !hold && !turning) {
        const float towards = std::atan2(step->climbCentre.x - s.pos.x, step->climbCentre.z - s.pos.z);
        // The share of the gap is capped at 1 so a long frame cannot overshoot, and wrapAngle
        // makes the swing take the short way round. At dt 0.016 this closes 4.8% of the gap.
        camera.yaw += std::min(kClimbSwing * dt, 1.0f) * wrapAngle(towards - camera.yaw);
    } else if (step && hold) {
        countDown(cameraHoldTimer, dt);
    } else if (bossFight && bossFight->state != BossGone) {
        const float dx = bossFight->pos.x - s.pos.x;
        const float dz = bossFight->pos.z - s.pos.z;
        // Within 2.5 of the boss the bearing changes too fast to follow, so the camera stays put.
        if (std::sqrt(dx * dx + dz * dz) > kBossCloseRange)
            camera.yaw += std::min(kBossSwing * dt, 1.0f) * wrapAngle(std::atan2(dx, dz) - camera.yaw);
    } else if (hold) {
        countDown(cameraHoldTimer, dt);
    } else if (!turning) {
        const float speed = std::sqrt(s.vel.x * s.vel.x + s.vel.z * s.vel.z);
        if (speed > kDriftSpeed) {
            const float d = wrapAngle(std::atan2(s.vel.x, s.vel.z) - camera.yaw);
            // A heading more than 2.5 rad off, which means running toward the camera, is left
            // alone rather than spun round. At speed 4.5 the drift closes 0.9 × 0.5 of the gap per
            // second.
            if (std::fabs(d) < kDriftLimit)
                camera.yaw += d * dt * kDriftRate * std::min(speed / kDriftFullSpeed, 1.0f);
        }
    }

    // Exponential easing keeps the follow rate independent of frame rate. At dt 1/60, flat ≈ 0.181
    // and rise ≈ 0.080, so height lags more than position.
    const float flat = 1.0f - std::exp(-kFocusFlatRate * dt);
    const float rise = 1.0f - std::exp(-kFocusRiseRate * dt);
    camera.focus.x += (s.pos.x - camera.focus.x) * flat;
    camera.focus.z += (s.pos.z - camera.focus.z) * flat;
    camera.focus.y += (s.pos.y + kFocusHeight - camera.focus.y) * rise;
}
