/*
 * Ties the level's arena list to the single bossFight. enterBossArena picks an arena, copies its
 * centre, entry, radius and platform into level.finalArena, and either creates bossFight or, for
 * the last chapter's story boss, queues it behind guard waves. updateBossArena advances the fight
 * only on the call flagged first, plays and clears its events, and hands a gone boss to
 * rewardBossBeaten. currentArena, arenaFightOn, portalOpen and bossFight carry the fight between
 * these calls, and a beaten arena is marked warpOpen so arenaUnder skips it.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "gameplay/boss_update.h"
#include "level/platform_motion.h"
#include "selftest/log_format.h"

// The arena step: a player landing on an unbeaten arena starts its fight, the first
// player's call runs it, every player meets the boss and its hazards, and a boss that is
// gone hands out its rewards once.

namespace {

// Both the last chapter and the boss row of its story boss; row 19 gets the "null" music and the
// 600 experience reward.
constexpr int kLastChapter = 19;
// Boss rows from 20 up are guardians.
constexpr int kFirstGuardianRow = 20;
// Only arenas 0 to 3 can set a guardian bit in the slot.
constexpr int kGuardianArenas = 4;
constexpr float kIntroBanner = 3.0f;
constexpr float kPulledAside = 1.5f;
constexpr float kPulledUp = 0.3f;
constexpr float kPulledFocus = 1.7f;
constexpr float kFirstWaveDelay = 1.2f;
constexpr float kDefeatSparkEvery = 0.15f;
constexpr float kBeatenBanner = 4.0f;
// The saved toast outlasts the banner: 4 + 3 = 7 s.
constexpr float kSavedToastAfterBanner = 3.0f;
constexpr float kSlamFlash = 0.05f;
constexpr int kGuardianXp = 150;
constexpr int kChapterBossXp = 250;
constexpr int kLastBossXp = 600;

bool isGuardianRow(int row) { return row >= kFirstGuardianRow; }

const char* fightMusic(int row) {
    if (isGuardianRow(row)) return "miniboss";
    return row == kLastChapter ? "null" : "boss";
}

int masteryReward(int row) {
    if (isGuardianRow(row)) return kGuardianXp;
    return row == kLastChapter ? kLastBossXp : kChapterBossXp;
}

// The arena under the player: the last unbeaten one in list order whose floor it stands on.
int arenaUnder(const Level& level, int platform) {
    // Later matches overwrite earlier ones; the result is -1 when no unbeaten arena has this
    // floor.
    int chosen = -1;
    for (std::size_t i = 0; i < level.arenas.size(); ++i)
        if (!level.arenas[i].warpOpen && level.arenas[i].platform == platform) chosen = int(i);
    return chosen;
}

void playBossEvent(ZiroDarezaduza& game, std::uint32_t event) {
    switch (event) {
    case BossEventRoar: game.playSound(SoundId::Alarm, 1.0f); break;
    case BossEventSlam:
        game.playSound(SoundId::Boom, 1.3f);
        // Taking the max keeps a longer flash that is already running from being cut short.
        game.flashTimer = std::max(game.flashTimer, kSlamFlash);
        break;
    case BossEventShot: game.playSound(SoundId::Poof, 1.4f); break;
    case BossEventZap: game.playSound(SoundId::Zap, 1.0f); break;
    case BossEventVanish: game.playSound(SoundId::Teleport, 0.8f); break;
    case BossEventSummon: game.playSound(SoundId::Spring, 0.6f); break;
    case BossEventCharge: game.playSound(SoundId::Whoosh, 0.6f); break;
    default: break;
    }
}

}  // namespace

void ZiroDarezaduza::enterBossArena() {
    const PlayerState& s = currentPlayer->state;
    // A fight starts only from the ground, with no fight on and no portal open.
    if (arenaFightOn || portalOpen || !s.onGround) return;
    const int index = arenaUnder(level, s.platform);
    if (index < 0) return;

    const BossArena& arena = level.arenas[std::size_t(index)];
    currentArena = index;
    // meetBoss passes finalArena.centre.y to hazardHitsPlayer.
    level.finalArena.centre = arena.centre;
    level.finalArena.entry = arena.entry;
    level.finalArena.radius = arena.radius;
    level.finalArena.platform = arena.platform;
    arenaFightOn = true;

    const bool storyBoss = arena.boss >= 0 && arena.boss < kFirstGuardianRow;
    // In the last chapter a story boss waits for guard waves: bossFight stays empty, and
    // updateBossArena runs updateGuardWaves while pendingBossRow is set.
    if (currentChapter == kLastChapter && storyBoss && !guardWaves.guardsDone) {
        guardWaves.pendingBossRow = arena.boss;
        guardWaves.wavesDone = 0;
        guardWaves.waveTimer = kFirstWaveDelay;
    } else {
        bossFight = initBossFight(arena.boss, level);
    }
    if (testMode)
        logLine("  fight starts: arena " + std::to_string(index) + " " + bossRow(arena.boss).name + " t " +
                logFixed(chapterClock));

    respawnPoint = arena.entry;
    bossIntroTimer = kIntroBanner;
    playMusic(fightMusic(arena.boss));
    playSound(SoundId::Alarm, 1.0f);
    // Every checkpoint is reset to untaken when a fight starts.
    for (PickupSpot& checkpoint : level.checkpoints) checkpoint.taken = 0;

    const Platform* floor = platformAtIndex(level, arena.platform);
    // Other local players not already on the floor are pulled to the entry, stopped and refocused:
    // player 1 goes 1.5 to one side, any other player 1.5 to the opposite side, each 0.3 up.
    for (int i = 0; i < localPlayerCount(); ++i) {
        if (i == currentPlayerIndex) continue;
        Player& other = players[std::size_t(i)];
        if (floor && platformOverlaps(*floor, other.state.pos, 0.0f)) continue;
        const float side = i == 1 ? kPulledAside : -kPulledAside;
        other.state.pos = arena.entry + Vec3{side, kPulledUp, 0.0f};
        other.state.vel = {};
        other.camera.focus = arena.entry + Vec3{side, kPulledFocus, 0.0f};
    }
}

// Rewards of a boss that is gone: a guardian's fight ends here, a chapter boss opens the portal.
void ZiroDarezaduza::rewardBossBeaten() {
    // Needs bossFight set; updateBossArena calls it once the state is BossGone.
    const int row = bossFight->row;
    const Vec3 centre = bossBodyCentre(*bossFight);
    playSound(SoundId::Fanfare, 1.0f);
    spawnBurst(centre, packColor(255, 255, 255), 40, 10.0f, 0.2f, true);
    playMusic("verse" + std::to_string(level.world));
    bossesBeaten += 1;

    // The current player is stored before the loop switches players.
    storeCurrentPlayer();
    for (int i = 0; i < localPlayerCount(); ++i) {
        makePlayerCurrent(i);
        addMasteryXp(masteryReward(row));
        storeCurrentPlayer();
    }
    makePlayerCurrent(0);

    const bool arenaKnown = currentArena >= 0 && currentArena < int(level.arenas.size());
    if (arenaKnown) level.arenas[std::size_t(currentArena)].warpOpen = 1;
    // One-based, so a currentArena of -1 gives 0.
    beatenArena = currentArena + 1;
    beatenBannerTimer = kBeatenBanner;

    // Guardian progress is written to a save slot only when the slot index is valid.
    if (isGuardianRow(row) && currentSlot >= 0 && currentSlot < kSaveSlotCount) {
        SaveSlot& slot = saveSlots[std::size_t(currentSlot)];
        slot.exists = true;
        // This runs only when the chapter is not behind the cleared count, and a new chapter
        // clears the guardian bits first. Example: arena 2 sets the bit worth 4.
        if (currentChapter >= slot.chaptersCleared) {
            if (slot.chapterInProgress != currentChapter) slot.guardiansBeaten = 0;
            slot.chapterInProgress = currentChapter;
            if (currentArena >= 0 && currentArena < kGuardianArenas) slot.guardiansBeaten |= 1 << currentArena;
        }
        if (lostPageTaken) slot.lostPages |= 1 << currentChapter;
        // Only sparks gained since the last bank are added: holding 120 with 80 banked adds 40.
        slot.bankedSparks += std::int64_t(sparks) - std::int64_t(sparksBanked);
        sparksBanked = sparks;
        slot.lastHero = currentHero;
        if (saveSlot(currentSlot, slot)) savedToastTimer = beatenBannerTimer + kSavedToastAfterBanner;
    }
    if (testMode) logLine("  beaten: arena " + std::to_string(currentArena) + " t " + logFixed(chapterClock));

    // A chapter boss keeps bossFight and arenaFightOn; the portalOpen test in updateBossArena
    // stops the reward from repeating.
    if (!isGuardianRow(row)) {
        portalOpen = true;
        return;
    }
    // After the last guardian falls, the ghost steps become solid, and indices outside the
    // platform list are skipped.
    if (unbeatenGuardianCount() == 0) {
        for (const std::int32_t index : level.ghostSteps) {
            if (index < 0 || index >= std::int32_t(level.platforms.size())) continue;
            Platform& step = level.platforms[std::size_t(index)];
            step.ghost = 0;
            step.squash = 1.0f;
        }
    }
    if (arenaKnown) respawnPoint = level.arenas[std::size_t(currentArena)].centre;
    arenaFightOn = false;
    // Resetting bossFight ends the fight, and updateBossArena checks for this to return early.
    bossFight.reset();
}

// The current player meets the boss: its body and hazards hurt, and while it sits open a
// stomp, a spin or a dash lands a hit.
void ZiroDarezaduza::meetBoss() {
    PlayerState& s = currentPlayer->state;
    // Nothing happens while there is no fight or while the player is dying.
    if (!bossFight || s.deathTimer > 0.0f) return;
    const BossFight& fight = *bossFight;
    const float size = bossRow(fight).size;
    const Vec3 body = bossBodyCentre(fight);
    const Vec3 chest = chestOf(s);

    const bool fighting = fight.state == BossMoving || fight.state == BossAttacking;
    // Contact hurts only while the boss is moving or attacking, touchable and more than half
    // visible, with the chest within size + 0.45 of the body centre.
    if (fighting && !fight.untouchable && fight.visibility > 0.5f && lengthVec3(chest - body) < size + 0.45f)
        hurtPlayer(fight.pos);
    if (hazardHitsPlayer(fight, s.pos, level.finalArena.centre.y))
        hurtPlayer(s.pos - Vec3{std::sin(s.yaw), 0.0f, std::cos(s.yaw)});

    if (fight.state != BossVulnerable) return;
    const float base = fight.pos.y + fight.hover;
    const float e = lengthXZ(s.pos - fight.pos);
    // Example, size 2: a falling player within 2.7 across, above base + 1.6 and below base + 8
    // lands a stomp.
    const bool stomp = s.vel.y < 0.0f && e < 1.1f * size + 0.5f && s.pos.y > base + std::min(1.6f, 0.8f * size) &&
                       s.pos.y < base + 4.0f * size;
    const bool spin = s.spinTimer > 0.0f && e < size + 1.6f && std::fabs(s.pos.y - base) < 2.6f * size;
    const bool dash = s.dashTimer > 0.0f && s.dashHits && lengthVec3(chest - body) < size + 1.2f;
    // A call lands one hitBoss at most, however many of the three hold.
    if (stomp || spin || dash) hitBoss();
}

void ZiroDarezaduza::updateBossArena(float dt, bool first) {
    // Each call tests the current player for entry, so any local player landing on an arena can
    // start its fight.
    enterBossArena();

    // Guard waves run only before the boss exists, and only on the first call.
    if (arenaFightOn && !bossFight && guardWaves.pendingBossRow >= 0 && first) updateGuardWaves(dt);
    if (bossFight && first) {
        // The fight is steered toward the position of the nearest player.
        const Vec3 target = players[std::size_t(nearestPlayer(bossFight->pos))].state.pos;
        updateBossFight(*bossFight, dt, target, level, enemyShots, level.enemies, gameRng);
        for (const std::uint32_t event : bossFight->events) playBossEvent(*this, event);
        // Clearing the events after playing them makes each one sound once.
        bossFight->events.clear();

        // A burst fires when the timer's remainder over 0.15 is below dt: with dt 0.016 and timer
        // 0.305, the remainder 0.005 fires one.
        if (bossFight->state == BossDefeated && dt > std::fmod(bossFight->timer, kDefeatSparkEvery))
            spawnBurst(bossBodyCentre(*bossFight), bossRow(*bossFight).accentColor, 6, 9.0f, 0.25f, true);
        if (bossFight->state == BossGone && !portalOpen) {
            rewardBossBeaten();
            // A guardian's reward resets bossFight, so the rest of the call is skipped.
            if (!bossFight) return;
        }
    }
    // Every call tests the current player against the boss.
    meetBoss();
}
