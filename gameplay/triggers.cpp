/*
 * Checks what the current player touches each frame, in a set order: pads and relics, sparks,
 * hearts, the special-stage portal, the lost page, and then, outside arena fights, the arena warp
 * and checkpoints, and finally the exit portal. Sparks, hearts, the portal and the page are
 * measured from the chest in 3D. Warps, checkpoints and the exit use within(), which is a
 * horizontal reach plus a height band around the feet. Entering the special stage or taking a warp
 * returns at once, so nothing after it runs that frame, the exit portal included.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "gameplay/play_math.h"

namespace {

constexpr float kSparkReach = 1.1f;
constexpr float kHeartReach = 1.1f;
constexpr float kStagePortalReach = 1.9f;
constexpr float kLostPageReach = 1.3f;

constexpr float kWarpReach = 1.8f;
constexpr float kWarpHeight = 3.0f;
constexpr float kWarpSideStep = 1.5f;
constexpr float kWarpLift = 0.3f;
constexpr float kWarpFocusHeight = 1.7f;
constexpr float kWarpBannerTime = 3.0f;
constexpr float kWarpGateDelay = 2.0f;
constexpr float kWarpFlash = 0.25f;

constexpr float kCheckpointReach = 1.7f;
constexpr float kCheckpointHeight = 2.0f;
constexpr float kCheckpointBurstHeight = 1.8f;

constexpr float kExitArmingRate = 0.8f;
constexpr float kExitArmed = 0.6f;
constexpr float kExitReach = 1.7f;
constexpr float kExitHeight = 3.0f;

bool within(const Vec3& a, const Vec3& b, float across, float height) {
    return lengthXZ(a - b) < across && std::fabs(a.y - b.y) < height;
}

}  // namespace

// What the current player touches this frame, in order; a dying player touches nothing.
// The special-stage portal and an arena warp end the call.
void ZiroDarezaduza::updateTriggers(float dt) {
    if (currentPlayer->state.deathTimer > 0.0f) return;
    touchPadsAndRelics();

    PlayerState& s = currentPlayer->state;
    const Vec3 p = chestOf(s);

    for (PickupSpot& spark : level.sparks) {
        if (spark.taken || lengthVec3(spark.pos - p) >= kSparkReach) continue;
        spark.taken = 1;
        sparks += 1;
        playSound(SoundId::Pickup, 1.0f);
    }

    for (std::size_t i = 0; i < level.hearts.size(); ++i) {
        if (level.hearts[i].taken || lengthVec3(level.hearts[i].pos - p) >= kHeartReach) continue;
        level.hearts[i].taken = 1;
        // A heart is used up even at full health; the count stays capped at maxHearts.
        s.hearts = std::min(s.hearts + 1, s.maxHearts);
        playSound(SoundId::Chime, 1.3f);
        spawnBurst(level.hearts[i].pos, packColor(255, 60, 90), 12, 5.0f, 0.14f, true);
    }

    const SaveSlot* slot = activeSlot();
    const std::uint32_t shards = slot ? std::uint32_t(slot->verseShards) : unsavedShards;
    // The range check keeps the shift inside 32 bits; a world outside that range counts as not
    // owned.
    const bool shardOwned = level.world >= 0 && level.world < 32 && ((shards >> level.world) & 1u);
    // Only player 0 can enter, outside fights and matches, and only once per level, because
    // closeSpecialStage sets portalUsed.
    if (level.hasPortal && !level.portalUsed && !shardOwned && currentPlayerIndex == 0 && !arenaFightOn && !inMatch &&
        lengthVec3(level.portalSpot - p) < kStagePortalReach) {
        startSpecialStage();
        return;
    }

    if (!level.lostPageFound && lengthVec3(level.lostPageSpot - p) < kLostPageReach) {
        level.lostPageFound = 1;
        lostPageTaken = true;
        playSound(SoundId::Reward, 1.0f);
        spawnBurst(level.lostPageSpot, packColor(255, 240, 190), 30, 6.0f, 0.14f, true);
    }

    if (!arenaFightOn) {
        if (takeArenaWarp()) return;
        for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
            const PickupSpot& checkpoint = level.checkpoints[i];
            // A checkpoint that is already marked is skipped, so standing on it doesn't replay the
            // chime.
            if (checkpoint.taken || !within(s.pos, checkpoint.pos, kCheckpointReach, kCheckpointHeight)) continue;
            // Only one checkpoint is marked at a time: touching a new one clears the others.
            for (PickupSpot& other : level.checkpoints) other.taken = 0;
            level.checkpoints[i].taken = 1;
            respawnPoint = level.checkpoints[i].pos;
            playSound(SoundId::Chime, 1.0f);
            spawnBurst(respawnPoint + Vec3{0.0f, kCheckpointBurstHeight, 0.0f}, worldInfo(level.world).accentColor, 14,
                       4.0f, 0.14f, true);
        }
    }

    updateExitPortal(dt);
}

// A beaten guardian's arena (any arena but the boss region's, the last one) takes every
// local player home to the hub; true when it did.
bool ZiroDarezaduza::takeArenaWarp() {
    // The cooldown, set to 2 s after a warp, keeps a player arriving at the start from warping
    // again. With fewer than two arenas, the loop below has no arena to check.
    if (gateCooldown > 0.0f || level.arenas.size() < 2) return false;
    const Vec3 here = currentPlayer->state.pos;
    for (std::size_t a = 0; a + 1 < level.arenas.size(); ++a) {
        const BossArena& arena = level.arenas[a];
        if (!arena.warpOpen || !within(here, arena.centre, kWarpReach, kWarpHeight)) continue;

        playSound(SoundId::Teleport, 1.0f);
        spawnBurst(chestOf(currentPlayer->state), worldInfo(level.world).accentColor, 30, 7.0f, 0.14f, true);
        for (int j = 0; j < localPlayerCount(); ++j) {
            Player& player = players[std::size_t(j)];
            // The second player lands 1.5 to the side of the first.
            const float side = j == 1 ? kWarpSideStep : 0.0f;
            player.state.pos = level.startPoint + Vec3{side, kWarpLift, 0.0f};
            player.state.vel = {};
            player.camera.focus = level.startPoint + Vec3{side, kWarpFocusHeight, 0.0f};
        }
        currentCamera.focus = currentPlayer->camera.focus;
        for (PickupSpot& checkpoint : level.checkpoints) checkpoint.taken = 0;
        // The first checkpoint is marked, to match the respawn at the start point.
        if (!level.checkpoints.empty()) level.checkpoints.front().taken = 1;
        respawnPoint = level.startPoint;
        atCrossroads = true;
        regionBannerTimer = kWarpBannerTime;
        gateCooldown = kWarpGateDelay;
        // The max keeps a longer flash that is already running.
        flashTimer = std::max(flashTimer, kWarpFlash);
        return true;
    }
    return false;
}

// The exit portal stands at the fight arena's centre once the chapter boss is gone. It
// arms in every call, so twice a frame with two players, and then takes a player out of
// the chapter: into the outro, or in a Together match to the finish report.
void ZiroDarezaduza::updateExitPortal(float dt) {
    if (!portalOpen) return;
    // Arming climbs 0.8 per call and must pass 0.6. That takes about 0.75 s of calls with one
    // player and half that with two.
    exitArming = std::min(exitArming + kExitArmingRate * dt, 1.0f);
    if (exitArming <= kExitArmed || !within(currentPlayer->state.pos, level.finalArena.centre, kExitReach, kExitHeight))
        return;
    // In a Together match the portal closes and re-arms from zero once the finish is reported,
    // instead of leaving the chapter.
    if (inMatch && matchMode == MatchMode::Together) {
        lobby.reportFinish(chapterClock);
        portalOpen = false;
        exitArming = 0.0f;
        return;
    }
    playSound(SoundId::Fanfare, 1.0f);
    startChapter(currentChapter, true);
}
