#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"

namespace {

constexpr float kLaunchGravity = 32.0f;
constexpr float kShortestFlight = 0.55f;
constexpr float kBumpCooldown = 0.4f;
constexpr float kBumpSpeed = 10.0f;
constexpr float kBumpLift = 5.0f;
constexpr float kShieldHintTime = 3.0f;

// Every launch takes the hero out of the player's hands the same way, and forgets a jump
// pressed or a ledge left just before it, so the arc is never cut short by a late jump.
void startFlight(PlayerState& s) {
    s.onGround = false;
    s.platform = -1;
    s.coyoteTimer = 0.0f;
    s.jumpBuffer = 0.0f;
}

}  // namespace

// A ballistic arc that arrives at the target after T seconds under the gravity of 32.
void ZiroDarezaduza::launchPlayer(PlayerState& s, const Vec3& target, float speed) {
    const float dx = target.x - s.pos.x;
    const float dz = target.z - s.pos.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    const float flight = speed > 0.0f ? std::max(distance / speed, kShortestFlight) : kShortestFlight;
    const bool across = distance > 0.01f;
    s.vel = {across ? dx / flight : 0.0f, (target.y - s.pos.y) / flight + 0.5f * kLaunchGravity * flight,
             across ? dz / flight : 0.0f};
    s.launchTimer = flight;
    startFlight(s);
    s.jumpCutDone = true;
    s.airSpinUsed = false;
    s.airAbilityUsed = false;
    s.flaps = 0;
    s.gusts = 0;
    s.dashTimer = 0.0f;
    s.bounceSlam = false;
    s.groundPound = false;
    s.rail = -1;
}

// Throws the current player back from the shield bearer's front, once per 0.4 s.
void ZiroDarezaduza::shieldBump(EnemySpawn& enemy) {
    if (enemy.hitCooldown > 0.0f) return;
    enemy.hitCooldown = kBumpCooldown;
    PlayerState& s = currentPlayer->state;
    const Vec3 away = normalizeVec3({s.pos.x - enemy.pos.x, 0.0f, s.pos.z - enemy.pos.z});
    s.vel = away * kBumpSpeed + Vec3{0.0f, kBumpLift, 0.0f};
    s.dashTimer = 0.0f;
    startFlight(s);
    playSound(SoundId::Shield, 0.8f);
    const Vec3 shield = enemy.pos + Vec3{0.6f * std::sin(enemy.yaw), 0.8f, 0.6f * std::cos(enemy.yaw)};
    spawnBurst(shield, packColor(255, 255, 255), 10, 5.0f, 0.14f, true);
    if (currentPlayerIndex == 0 && !shieldHintShown) {
        shieldHintShown = true;
        hintText = "Its shield blocks you from the front. Get behind it, or jump on it!";
        hintTimer = kShieldHintTime;
    }
}
