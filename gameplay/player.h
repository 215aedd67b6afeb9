#pragma once

#include <vector>

#include "app/input_state.h"
#include "render/math3d.h"

// One player's view: the camera looks along (sin yaw, 0, cos yaw) at a smoothed focus.
struct PlayerCamera {
    float yaw = 0.0f;
    float puzzleBlend = 0.0f;
    float pitch = 0.0f;
    Vec3 focus;
};

// Movement, combat and ability state of one hero. Timers are seconds counted toward 0.
struct PlayerState {
    Vec3 pos;
    Vec3 vel;
    float yaw = 0.0f;
    bool onGround = false;
    int platform = -1;
    int lastPlatform = -1;
    float coyoteTimer = 0.0f;
    float jumpBuffer = 0.0f;
    bool jumpCutDone = true;
    int hearts = 3;
    int rail = -1;
    float railDistance = 0.0f;
    float railDirection = 1.0f;
    float railSpeed = 0.0f;
    float railCooldown = 0.0f;
    float launchTimer = 0.0f;
    float invulnerableTimer = 0.0f;
    bool shield = false;
    float spinTimer = 0.0f;
    float spinCooldown = 0.0f;
    bool airSpinUsed = false;
    bool airAbilityUsed = false;
    int flaps = 0;
    int gusts = 0;
    float flapPulse = 0.0f;
    float abilityCooldown = 0.0f;
    float dashTimer = 0.0f;
    float dashSpeed = 0.0f;
    Vec3 dashDir;
    bool dashHits = false;
    bool dashLevel = false;
    bool dashHoming = false;
    float spinCharge = 0.0f;
    bool spinCharging = false;
    bool bounceSlam = false;
    bool flameDash = false;
    float bubbleTimer = 0.0f;
    float surgeTimer = 0.0f;
    float whirlpoolTimer = 0.0f;
    float squash = 0.0f;
    float springTimer = 0.0f;
    float lightningTimer = 0.0f;
    Vec3 springBase;
    std::vector<Vec3> rewindTrail;
    float trailTimer = 0.0f;
    float deathTimer = 0.0f;
    bool inWater = false;
    int lavaTouches = 0;
    bool spun = false;
    bool form = false;
    int masteryLevel = 1;
    int maxHearts = 3;
    bool groundPound = false;
    bool extraJumpUsed = false;
    float formTimer = 0.0f;
    float flightGauge = 3.5f;
    float breathTimer = 0.0f;
    float breathCooldown = 0.0f;
    float domainTimer = 0.0f;
    float rainGauge = 0.0f;
    bool flying = false;
    bool breathHitBoss = false;
    bool domainHitBoss = false;
    bool gaugeSeeded = false;
    int seenKills = 0;
    int seenSparks = 0;
    float stunTimer = 0.0f;
};

constexpr float kChestHeight = 0.55f;
constexpr float kHeroHeight = 1.1f;
constexpr int kRewindSamples = 30;
constexpr float kFlightGaugeFull = 3.5f;
// The current-player index while a Battle bot is current: no local player's.
constexpr int kBotPlayerIndex = 9;

inline Vec3 chestOf(const PlayerState& state) { return state.pos + Vec3{0.0f, kChestHeight, 0.0f}; }

// One local player (or a Battle bot): its state, this frame's input, its hero and camera.
struct Player {
    PlayerState state;
    InputState input;
    int hero = 0;
    PlayerCamera camera;
};
