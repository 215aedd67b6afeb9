/*
 * Puts the current player back at the respawn point after a fall or a defeat, clearing motion,
 * move timers and the rewind trail, and granting 1.5 s of invulnerability. Each Silence Chase not
 * yet escaped is reset and has its swallowed platforms and decorations restored. The camera is
 * then refocused, and during an arena fight it is turned toward the boss.
 */
#include <cmath>

#include "app/zirodarezaduza.h"

namespace {

constexpr float kRespawnLift = 0.3f;
constexpr float kRespawnInvulnerable = 1.5f;
constexpr float kFocusHeight = 1.4f;

void resetSilenceChase(SilenceChase& chase, Level& level) {
    chase.started = 0;
    chase.distance = 0.0f;
    for (const std::int32_t index : chase.platforms)
        if (index >= 0 && index < std::int32_t(level.platforms.size())) level.platforms[std::size_t(index)].swallowed = 0;
    for (const std::int32_t index : chase.eaten)
        if (index >= 0 && index < std::int32_t(level.decorations.size()))
            level.decorations[std::size_t(index)].swallowed = 0;
    chase.eaten.clear();
}

}  // namespace

// A fall with hearts left keeps the count; a defeat refills them.
void ZiroDarezaduza::respawnPlayer() {
    PlayerState& s = currentPlayer->state;
    s.pos = respawnPoint + Vec3{0.0f, kRespawnLift, 0.0f};
    s.vel = {};
    s.whirlpoolTimer = 0.0f;
    s.surgeTimer = 0.0f;
    s.bubbleTimer = 0.0f;
    s.dashTimer = 0.0f;
    s.bounceSlam = false;
    s.spinCharging = false;
    if (s.hearts <= 0) s.hearts = s.maxHearts;
    s.invulnerableTimer = kRespawnInvulnerable;
    s.groundPound = false;
    s.rewindTrail.clear();

    for (SilenceChase& chase : level.chases)
        if (!chase.escaped) resetSilenceChase(chase, level);

    currentCamera.focus = s.pos + Vec3{0.0f, kFocusHeight, 0.0f};
    if (bossFight && arenaFightOn)
        currentCamera.yaw = std::atan2(bossFight->pos.x - s.pos.x, bossFight->pos.z - s.pos.z);
}
