/*
 * Runs the "botbattle" test in four steps: open a practice lobby with the bots from the
 * environment, start the match after a lobby screenshot, take two fight screenshots at fixed times
 * until the results screen appears, then log every member's result and stop. Each step change
 * resets stepClock through enterBotBattleStep, so all timings count from the step's start. The 220
 * s limit applies to any single step and ends the run with the timeout exit code.
 */
#include <string>

#include "app/zirodarezaduza.h"
#include "multiplayer/lobby_labels.h"
#include "selftest/match_test_params.h"
#include "selftest/test_env.h"

namespace {

constexpr float kLobbyShotAfter = 1.5f;
constexpr float kFirstFightShotAfter = 6.0f;
constexpr float kSecondFightShotAfter = 14.0f;
constexpr float kResultsShotAfter = 1.5f;
constexpr float kBotBattleStepLimit = 220.0f;
constexpr int kRandomBotHero = -1;
constexpr int kNormalBotLevel = 1;

int countBots(const mp::Lobby& lobby) {
    int bots = 0;
    for (const mp::Member& member : lobby.members) bots += member.bot ? 1 : 0;
    return bots;
}

}  // namespace

// An offline Battle against the bots of VAVEZE_BOTS, played by the match autopilot or,
// with VAVEZE_VSWATCH, only watched; every member's result ends up in the log.
void ZiroDarezaduza::testBotBattle() {
    switch (botBattleStep) {
    case 0:
        openBotPractice();
        enterBotBattleStep(1);
        break;
    case 1:
        if (!(stepClock > kLobbyShotAfter)) break;
        saveScreenshot("bots_lobby");
        lobby.startMatch();
        enterBotBattleStep(2);
        break;
    case 2:
        // This is checked before the shots, so a match that ends early skips any screenshots not
        // yet taken.
        if (gameState == GameState::MatchResults) {
            enterBotBattleStep(3);
            break;
        }
        // Watching starts only after the countdown while the player is still in the match;
        // watchBotBattle sets outOfMatch, so it runs once.
        if (gameState == GameState::Playing && testEnvFlag("VAVEZE_VSWATCH") && matchCountdown <= 0.0f && !outOfMatch)
            watchBotBattle();
        // matchShotIndex makes each of the two shots fire exactly once, and in order.
        if (stepClock > kFirstFightShotAfter && matchShotIndex == 0) {
            saveScreenshot("bots_fight_1");
            matchShotIndex = 1;
        }
        if (stepClock > kSecondFightShotAfter && matchShotIndex == 1) {
            saveScreenshot("bots_fight_2");
            matchShotIndex = 2;
        }
        break;
    case 3:
        if (!(stepClock > kResultsShotAfter)) break;
        saveScreenshot("bots_results");
        logBotBattleResults();
        running = false;
        break;
    default: break;
    }

    // This runs after the switch on every frame, whichever step is active.
    if (stepClock > kBotBattleStepLimit) {
        logLine("timeout at step " + std::to_string(botBattleStep));
        exitCode = ExitTestTimeout;
        running = false;
    }
}

void ZiroDarezaduza::enterBotBattleStep(int step) {
    botBattleStep = step;
    stepClock = 0.0f;
}

void ZiroDarezaduza::openBotPractice() {
    playerHero = readTestHero();
    playerName = "You";
    matchShotIndex = 0;
    currentSlot = -1;
    inMatch = false;
    textEntryMode = 0;
    // The screen is the lobby when a lobby role already exists and the multiplayer menu otherwise;
    // this is set before the practice starts.
    goToScreen(lobby.role != mp::Role::None ? GameState::Lobby : GameState::MultiplayerMenu);
    lobby.startPractice(playerName, playerHero);
    lobby.mode = MatchMode::Battle;
    lobby.mapIndex = readTestMap();
    lobby.region = 0;
    // As host, the lobby state is sent again after mode, map and region change.
    if (lobby.role == mp::Role::Host) lobby.sendLobbyState();

    for (const TestBot& bot : readTestBots()) {
        // Each bot goes through the same path as the menu, via botHeroChoice and botLevelChoice,
        // which are then reset to a random hero and level 1.
        botHeroChoice = bot.hero;
        botLevelChoice = bot.level;
        addBotFromMenu();
    }
    botHeroChoice = kRandomBotHero;
    botLevelChoice = kNormalBotLevel;

    enterStateDirectly(GameState::Lobby);
    playMusic("title");
    logLine("practice lobby with " + std::to_string(countBots(lobby)) + " bots");
}

// The local player gives up every life it has left and watches the bots fight it out.
void ZiroDarezaduza::watchBotBattle() {
    // One knockout is reported per remaining life; for example, 3 lives send three reports for
    // ownId.
    for (int life = 0; life < matchLives; ++life) lobby.reportKnockOut(lobby.ownId);
    matchLives = 0;
    outOfMatch = true;
}

void ZiroDarezaduza::logBotBattleResults() {
    for (const mp::Member& member : lobby.members)
        logLine("  result: " + mp::memberLabel(member) + " place " + std::to_string(member.place) + " kos " +
                std::to_string(member.knockOuts) + " falls " + std::to_string(member.timesKnockedOut) + " lives " +
                std::to_string(member.lives));
}
