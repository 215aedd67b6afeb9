/*
 * Runs the multiplayer scenario as a state machine on mpTestState, apart from testStep; VAVEZE_MP
 * makes this process the host or a joiner. The host checks the network guard, opens a lobby,
 * writes the invite code to a shared file and, once VAVEZE_PLAYERS members are in, starts each
 * VAVEZE_MODES mode in turn. Joiners wait for that file, check the code, join and watch the lobby.
 * Every frame that keeps running also passes through recordTestMatch and logTestMatchResults on
 * both sides. resultsLogged links them: it is cleared during play and set once per results screen,
 * which lets the host move on.
 */
#include <iostream>

#include "app/zirodarezaduza.h"
#include "level/paths.h"
#include "platform/network_interfaces.h"
#include "platform/platform.h"
#include "selftest/log_format.h"
#include "selftest/match_test_params.h"
#include "selftest/mp_network_guard.h"
#include "selftest/mp_test_rules.h"
#include "selftest/test_env.h"

namespace {

enum MpTestState : int {
    MpSetUp = 0,
    MpOpenLobby = 1,
    MpAwaitPlayers = 2,
    MpAwaitCode = 3,
    MpInLobby = 4,
    MpStartMatch = 10,
    MpPlayMatch = 11,
    MpAfterResults = 12,
    MpAllDone = 20,
};

// Seconds to wait for players, or for the code file, before giving up.
constexpr float kLongestWait = 120.0f;
// Step-clock seconds after which the host ends a running match itself.
constexpr float kLongestMatch = 280.0f;
// Match-clock seconds after which the host ends a Together match.
constexpr float kTogetherLength = 25.0f;
// Seconds of stateTime on a results screen before its shot and line are taken.
constexpr float kResultsShownBeforeLogging = 1.5f;
constexpr int kRaceTraceEvery = 300;  // frames of match time
const char* const kRefusalText =
    "mp refused: its traffic could leave this machine (run it inside scripts/netns_run.sh, or point "
    "ZD_RELAY_BROKERS, ZD_DISCOVERY_TARGET and ZD_LOCAL_ADDRESS at 127.0.0.1)";

}  // namespace

// Any value but "join" means host.
std::string ZiroDarezaduza::testRole() const { return getEnv("VAVEZE_MP") == "join" ? "join" : "host"; }

// Two or more processes meet in one lobby through an invite code left in a shared file: the
// host starts the listed modes one after another; everyone shoots and logs every match.
void ZiroDarezaduza::testMultiplayer() {
    switch (mpTestState) {
    // Returns rather than breaks, so the setup frame skips recording and result logging.
    case MpSetUp: setUpMultiplayerTest(); return;
    case MpOpenLobby: openMultiplayerTestLobby(); break;
    case MpAwaitPlayers: awaitMultiplayerTestPlayers(); break;
    case MpAwaitCode: joinMultiplayerTestLobby(); break;
    case MpInLobby: watchMultiplayerTestLobby(); break;
    case MpStartMatch: startNextTestMatch(); break;
    case MpPlayMatch: watchTestMatch(); break;
    case MpAfterResults:
        if (stepClock > 4.0f) mpTestState = MpStartMatch;  // the step clock runs on
        break;
    case MpAllDone:
        if (stepClock > 3.0f) {
            logLine("all done");
            lobby.leave();
            running = false;
        }
        break;
    default: break;
    }
    // A state that ended the run this frame skips the match bookkeeping.
    if (!running) return;
    recordTestMatch();
    logTestMatchResults();
}

// Resets stepClock as startStep does, since every wait here is measured from the state's start.
void ZiroDarezaduza::enterMultiplayerTestState(int state) {
    mpTestState = state;
    stepClock = 0.0f;
}

void ZiroDarezaduza::refuseMultiplayerTest() {
    logLine(kRefusalText);
    std::cerr << kRefusalText << "\n";
    exitCode = ExitUnsafeNetwork;
    running = false;
}

void ZiroDarezaduza::setUpMultiplayerTest() {
    // Checked before any lobby is opened; a refusal ends the run with ExitUnsafeNetwork.
    if (!lobbyTrafficStaysOnMachine(networkInterfaceNames())) {
        refuseMultiplayerTest();
        return;
    }
    playerHero = readTestHero();
    loadPlayerName();
    // The host removes the last code file first, so joiners wait for the new code instead of
    // reading an old one.
    if (testRole() == "host") removeFile(mpCodeFilePath(outDir));
    mpModes = readTestModes();
    mpModeIndex = 0;
    currentSlot = -1;
    inMatch = false;
    textEntryMode = 0;
    // Starts on the lobby screen when a lobby role is already held.
    goToScreen(lobby.role != mp::Role::None ? GameState::Lobby : GameState::MultiplayerMenu);
    enterMultiplayerTestState(MpOpenLobby);
}

void ZiroDarezaduza::openMultiplayerTestLobby() {
    if (!(stepClock > 1.0f)) return;
    saveScreenshot("mp_" + testRole() + "_menu");
    if (testRole() == "join") {
        enterMultiplayerTestState(MpAwaitCode);
        return;
    }
    // VAVEZE_GLOBAL asks for a global lobby rather than a local one; a failure ends the run with
    // the lobby's error logged.
    if (!lobby.hostLobby(testEnvFlag("VAVEZE_GLOBAL"), playerName, playerHero)) {
        logLine("couldn't host: " + lobby.error);
        running = false;
        return;
    }
    // enterStateDirectly plays no song, so the title music is started here.
    enterStateDirectly(GameState::Lobby);
    playMusic("title");
    enterMultiplayerTestState(MpAwaitPlayers);
}

void ZiroDarezaduza::awaitMultiplayerTestPlayers() {
    // The code can appear some frames after hosting; codeWritten keeps it from being written more
    // than once.
    if (!lobby.inviteCode.empty() && !codeWritten) {
        // Written atomically, so a joiner polling the file sees either the whole code or none of
        // it.
        writeFileAtomically(mpCodeFilePath(outDir), lobby.inviteCode);
        codeWritten = true;
        logLine("hosting, code " + lobby.inviteCode + (lobby.online ? " (global)" : " (local)"));
    }
    // Needs both the player count, 2 by default, and 2 s in this state before the shot and the
    // first match.
    if (int(lobby.members.size()) >= testEnvInt("VAVEZE_PLAYERS", 2) && stepClock > 2.0f) {
        saveScreenshot("mp_host_lobby");
        logLine("everyone's here: " + logNumber(lobby.members.size()));
        enterMultiplayerTestState(MpStartMatch);
    } else if (stepClock > kLongestWait) {
        logLine("nobody joined");
        running = false;
    }
}

void ZiroDarezaduza::joinMultiplayerTestLobby() {
    const std::string code = readMpCode(mpCodeFilePath(outDir));
    // The file is read every frame; the first attempt waits 0.5 s after entering this state.
    if (!code.empty() && stepClock > 0.5f) {
        // Checked before joining, so a local code for a host off this machine stops the run.
        if (inviteLeavesMachine(code, networkInterfaceNames())) {
            refuseMultiplayerTest();
            return;
        }
        codeEntry = code;
        logLine("joining with code " + code);
        joinByCode();
        enterMultiplayerTestState(MpInLobby);
    } else if (stepClock > kLongestWait) {
        logLine("no code to join");
        running = false;
    }
}

void ZiroDarezaduza::watchMultiplayerTestLobby() {
    // A client counts only once it has joined; the host always does.
    const bool inLobby = lobby.role == mp::Role::Host || (lobby.role == mp::Role::Client && lobby.joined);
    if (inLobby && !joinShotDone && stepClock > 2.0f && gameState == GameState::Lobby) {
        saveScreenshot("mp_join_lobby");
        joinShotDone = true;
    }
    // Losing the lobby role after the first second ends the run with the lobby's error logged.
    if (lobby.role == mp::Role::None && stepClock > 1.0f) {
        logLine("the lobby is gone: " + lobby.error);
        running = false;
    }
}

void ZiroDarezaduza::startNextTestMatch() {
    if (mpModeIndex >= int(mpModes.size())) {
        enterMultiplayerTestState(MpAllDone);
        return;
    }
    // The index advances before the match starts, so each listed mode is tried only once.
    const std::string& word = mpModes[std::size_t(mpModeIndex++)];
    const MatchMode mode = modeFromWord(word);
    // Together always uses map 0; the other modes use VAVEZE_MAP.
    const int map = mode == MatchMode::Together ? 0 : readTestMap();
    lobby.setMatchSettings(std::uint8_t(mode), map, 0);
    logLine("starting " + word + " on map " + logNumber(map));
    lobby.startMatch();
    enterMultiplayerTestState(MpPlayMatch);
}

void ZiroDarezaduza::watchTestMatch() {
    // The host moves on only after logTestMatchResults has logged this results screen;
    // MpAfterResults then waits 4 s before the next mode.
    if (gameState == GameState::MatchResults && resultsLogged) {
        enterMultiplayerTestState(MpAfterResults);
        return;
    }
    // Ends a Together match once matchClock passes 25 s.
    if (matchMode == MatchMode::Together && inMatch && matchClock > kTogetherLength) lobby.endMatch();
    // A limit for any mode, measured on stepClock from the match's start.
    if (stepClock > kLongestMatch && lobby.running) {
        logLine("match took too long: stopping it");
        lobby.endMatch();
    }
}

// While a match is played: the race trace, the end of the last results screen and the timed shots.
void ZiroDarezaduza::recordTestMatch() {
    // Joiners run this too, since testMultiplayer calls it every running frame whatever the state.
    if (!inMatch || gameState != GameState::Playing) return;
    const bool race = matchMode == MatchMode::Race || matchMode == MatchMode::AttackRace;
    // Traces on frames whose count is 1 modulo 300: matchClock 5.02 s gives frame 301, which
    // traces.
    if (race && int(matchClock * 60.0f) % kRaceTraceEvery == 1) traceTestRace();
    // Cleared on every played frame, so the next results screen gets its own line.
    resultsLogged = false;
    const float matchTime = mpMatchTime(matchMode, matchClock, matchCountdown);
    // At most one shot per frame, taken in matchShotIndex order.
    if (mpMatchShotDue(matchShotIndex, matchTime)) {
        saveScreenshot("mp_" + testRole() + "_" + modeWord(matchMode) + "_" + logNumber(matchShotIndex + 1));
        ++matchShotIndex;
    }
}

void ZiroDarezaduza::traceTestRace() {
    const PlayerState& hero = currentPlayer->state;
    logLine("  race t " + logNumber(int(matchClock)) + " target " + logNumber(routeTarget) + "/" +
            logNumber(level.route.size()) + " on " + logNumber(hero.platform) + " pos " + logFixed(hero.pos.x) +
            "," + logFixed(hero.pos.y) + "," + logFixed(hero.pos.z) + " progress " +
            logFixed(pathDistanceOf(stage.courseLine, hero.pos)));
}

// One line per results screen, however long it stays.
void ZiroDarezaduza::logTestMatchResults() {
    // Waits 1.5 s of stateTime into the results screen and logs at most once per screen.
    if (gameState != GameState::MatchResults || resultsLogged || !(stateTime > kResultsShownBeforeLogging)) return;
    const std::string word = modeWord(matchMode);
    saveScreenshot("mp_" + testRole() + "_" + word + "_results");
    std::string line = "results (" + word + "):";
    for (const mp::Member& member : lobby.members) {
        line += "  " + member.name + " place " + logNumber(member.place) + " kos " + logNumber(member.knockOuts) +
                " falls " + logNumber(member.timesKnockedOut) + " time " + logFixed(member.finishTime);
    }
    logLine(line);
    resultsLogged = true;
    // Resets the shot index for the next match.
    matchShotIndex = 0;
}
