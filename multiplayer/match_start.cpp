/*
 * Sets up a match when the lobby announces its start. onMatchStart resets per-match state. For
 * competitive modes it builds a Battle arena or race course, calls prepareMatchLevel to place the
 * player at a spawn chosen by lobby slot, spawns bots and starts a 3.5 second countdown. Together
 * loads a chapter and region instead, with no countdown. onMatchOver moves to the results screen,
 * and pushMatchNote keeps at most four notes.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "level/battle_arena.h"
#include "level/race_course.h"

namespace {

constexpr float kMatchCountdown = 3.5f;
constexpr float kCrossroadsSpacing = 1.6f;
constexpr float kFocusHeight = 1.4f;
constexpr int kMatchHearts = 3;
constexpr int kLastTogetherChapter = 19;
constexpr int kLastTogetherRegion = 5;
constexpr float kShortestFacing = 0.1f;

// The last index of this machine's member in the lobby list, 0 when it is not listed.
int ownSlot(const mp::Lobby& lobby) {
    // Keeps overwriting on each match, so a duplicated id yields its last index.
    int slot = 0;
    for (std::size_t i = 0; i < lobby.members.size(); ++i)
        if (lobby.members[i].id == lobby.ownId) slot = int(i);
    return slot;
}

// Battle faces the arena centre; the races face along the course's first leg.
float matchFacing(MatchMode mode, const Stage& stage, const Vec3& spawn) {
    // Faces +z when nothing better is known.
    float dx = 0.0f;
    float dz = 1.0f;
    if (mode == MatchMode::Battle) {
        // Battle faces toward the origin.
        dx = -spawn.x;
        dz = -spawn.z;
    } else if (stage.courseLine.size() >= 2) {
        dx = stage.courseLine[1].x - stage.courseLine[0].x;
        dz = stage.courseLine[1].z - stage.courseLine[0].z;
    }
    // A first leg of (3, 0) gives atan2(3, 0), a quarter turn. Lengths under 0.1 give 0 rather
    // than an unstable angle.
    return std::hypot(dx, dz) < kShortestFacing ? 0.0f : std::atan2(dx, dz);
}

}  // namespace

void ZiroDarezaduza::onMatchStart(const mp::LobbyEvent& start) {
    textEntryMode = 0;
    currentSlot = -1;
    twoPlayerMode = false;
    debugPanelOpen = false;
    noDamage = false;

    // An out-of-range mode such as 7 is clamped to Attack Race.
    matchMode = MatchMode(std::clamp(start.mode, 0, 3));
    matchNumber = start.matchNumber;
    inMatch = true;
    outOfMatch = false;
    reachedGoal = false;
    knockOutCounted = false;
    // Every match starts with 3 lives, though only Battle counts them down.
    matchLives = 3;
    lastAttacker = -1;
    hitCooldowns.clear();
    rainHits.clear();
    matchNotes.clear();
    hitsMade = 0;
    hitsTaken = 0;
    matchClock = 0.0f;
    stateSendTimer = 0.0f;

    routeTarget = 1;
    lastProgressTime = 0.0f;
    fellLogged = false;

    currentHero = playerHero;
    const int slot = ownSlot(lobby);
    if (testMode)
        logLine("  START " + mp::modeName(matchMode) + " map " + std::to_string(start.mapIndex) + " match " +
                std::to_string(start.matchNumber) + " players " + std::to_string(lobby.members.size()));

    if (matchMode != MatchMode::Together) {
        stage = matchMode == MatchMode::Battle ? buildBattleArena(start.mapIndex) : buildRaceCourse(start.mapIndex);
        if (matchMode == MatchMode::Battle)
            for (const Vec3& point : stage.itemPoints) stage.level.hearts.push_back(PickupSpot{point, 0});
        prepareMatchLevel(slot);
        spawnBots();
        matchCountdown = kMatchCountdown;
        return;
    }

    const int region = std::clamp(start.region, 0, kLastTogetherRegion);
    startLevel(std::clamp(start.mapIndex, 0, kLastTogetherChapter), region);
    if (region == 0) {
        PlayerState& state = players[0].state;
        // A grid three wide, 1.6 apart. Slot 0 moves to x -1.6, and slot 4 stays at x 0 and moves
        // back to z -1.6.
        state.pos.x += float(slot % 3 - 1) * kCrossroadsSpacing;
        state.pos.z += float(slot / 3) * -kCrossroadsSpacing;
        const Vec3 focus = state.pos + Vec3{0.0f, kFocusHeight, 0.0f};
        // Both cameras take the shifted focus, so the view starts on the moved player.
        players[0].camera.focus = focus;
        currentCamera.focus = focus;
    }
    matchCountdown = 0.0f;
    pushMatchNote("Together: " + chapterTable()[std::size_t(currentChapter)].title + ". Beat the chapter boss together!");
}

void ZiroDarezaduza::prepareMatchLevel(int slot) {
    // The stage level is copied fresh each match, so pickups taken in an earlier match are back.
    level = stage.level;
    resetLevelPlay();
    atCrossroads = false;
    startRegion = 0;

    const Vec3 spawn = stage.spawns.empty() ? level.startPoint
                                            : stage.spawns[std::size_t(slot) % stage.spawns.size()];
    respawnPoint = spawn;
    const float facing = matchFacing(matchMode, stage, spawn);

    Player& player = players[0];
    player.hero = currentHero;
    // A fresh state gets the mastery applied, then hearts are forced to 3 for the match.
    player.state = PlayerState{};
    applyMastery(player, player.hero);
    player.state.hearts = kMatchHearts;
    player.state.maxHearts = kMatchHearts;
    player.state.shield = false;
    player.state.pos = spawn;
    player.state.yaw = facing;
    player.camera.yaw = facing;
    player.camera.puzzleBlend = 0.0f;
    player.camera.pitch = 0.0f;
    player.camera.focus = spawn + Vec3{0.0f, kFocusHeight, 0.0f};
    makePlayerCurrent(0);

    // Timers are sized to the pickups. updateMatchPlayer walks only as far as the shortest list.
    heartTimers.assign(level.hearts.size(), 0.0f);
    shieldTaken.assign(stage.orbPoints.size(), false);
    shieldTimers.assign(stage.orbPoints.size(), 0.0f);

    gameState = GameState::Playing;
    stateTime = 0.0f;
    playMusic(matchMode == MatchMode::Battle ? "miniboss" : "verse" + std::to_string(level.world));
}

void ZiroDarezaduza::onMatchOver() {
    // Ignored unless in a match or on the lobby screen, so a repeated end is harmless.
    if (!inMatch && gameState != GameState::Lobby) return;
    if (testMode)
        logLine("  END after " + std::to_string(int(matchClock)) + "s: hits made " + std::to_string(hitsMade) +
                ", taken " + std::to_string(hitsTaken));
    inMatch = false;
    textEntryMode = 0;
    goToScreen(GameState::MatchResults);
    playSound(SoundId::Fanfare, 1.0f);
}

void ZiroDarezaduza::pushMatchNote(const std::string& text) {
    constexpr std::size_t kMostNotes = 4;
    // With a fifth note, the oldest is dropped.
    matchNotes.push_back(MatchNote{text, 4.5f});
    if (matchNotes.size() > kMostNotes) matchNotes.erase(matchNotes.begin());
    if (testMode) logLine("  note: " + text);
}
