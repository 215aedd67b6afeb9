/*
 * Maps the scenario name in testName to a member function and runs it once per frame, then applies
 * the shared per-frame checks. runTestStep calls runScenarioStep, which finds the name in
 * kScenarios and stops the run with ExitUnknownScenario when the name is absent or its entry has
 * no function. After a step that did not set harnessFrameDone, the step timeout is checked and the
 * local input and camera are copied to the first player. startStep and setStep are how scenarios
 * move between steps, and only startStep restarts stepClock.
 */
#include <iostream>

#include "app/zirodarezaduza.h"

namespace {

// Seconds a single step may run, measured on stepClock, before the run ends with ExitTestTimeout.
constexpr float kStepTimeout = 1800.0f;

using ScenarioStep = void (ZiroDarezaduza::*)();

struct Scenario {
    const char* name;
    ScenarioStep step;  // null until the scenario is built
};

// In the order the dispatcher compares names.
const Scenario kScenarios[] = {
    {"spice", &ZiroDarezaduza::testSpice},
    {"shots", &ZiroDarezaduza::testShots},
    {"bot", &ZiroDarezaduza::testBot},
    {"flow", &ZiroDarezaduza::endFlowWhenDone},  // its steps run in the input driver
    {"duo", &ZiroDarezaduza::testDuo},
    {"guardians", &ZiroDarezaduza::testGuardians},
    {"finalguard", &ZiroDarezaduza::testFinalGuard},
    {"moves", &ZiroDarezaduza::testMoves},
    {"viz", &ZiroDarezaduza::testViz},
    {"masteryscreen", &ZiroDarezaduza::testMasteryScreen},
    {"controls", &ZiroDarezaduza::testControls},
    {"botbattle", &ZiroDarezaduza::testBotBattle},
    {"mp", &ZiroDarezaduza::testMultiplayer},
    {"cutscene", &ZiroDarezaduza::testCutscene},
    {"silence", &ZiroDarezaduza::testSilence},
    {"special", &ZiroDarezaduza::testSpecial},
    {"actsave", &ZiroDarezaduza::testActSave},
    {"debug", &ZiroDarezaduza::testDebug},
    {"climbview", &ZiroDarezaduza::testClimbView},
    {"dump", &ZiroDarezaduza::testDump},
};

// A linear search, so the first entry with a matching name wins; nullptr when none matches.
const Scenario* findScenario(const std::string& name) {
    for (const Scenario& scenario : kScenarios)
        if (name == scenario.name) return &scenario;
    return nullptr;
}

}  // namespace

// Restarts stepClock, which both the scenarios' timed waits and checkTestTimeout measure.
void ZiroDarezaduza::startStep(std::uint32_t step) {
    testStep = step;
    stepClock = 0.0f;
}

// Keeps stepClock running, so waits and the timeout span the steps in between.
void ZiroDarezaduza::setStep(std::uint32_t step) { testStep = step; }

// A screen change made by a scenario without goToScreen: the same resets, no song.
void ZiroDarezaduza::enterStateDirectly(GameState state) {
    gameState = state;
    stateTime = 0.0f;
    menuSelection = 0;
    eraseMode = false;
    eraseCandidate = -1;
}

bool ZiroDarezaduza::runScenarioStep() {
    const Scenario* scenario = findScenario(testName);
    if (!scenario) {
        std::cerr << "unknown test scenario: " << testName << "\n";
        exitCode = ExitUnknownScenario;
        running = false;
        return false;
    }
    // Both failures stop the run with the same exit code; only the message differs.
    if (!scenario->step) {
        std::cerr << "test scenario not built yet: " << testName << "\n";
        exitCode = ExitUnknownScenario;
        running = false;
        return false;
    }
    (this->*scenario->step)();
    return true;
}

// A step that sets harnessFrameDone skips the rest of this frame's harness work.
void ZiroDarezaduza::runTestStep(float) {
    if (!runScenarioStep()) return;
    if (harnessFrameDone) {
        // Cleared here so the flag affects just this one frame.
        harnessFrameDone = false;
        return;
    }

    checkTestTimeout();
    handBackToFirstPlayer();
}

void ZiroDarezaduza::checkTestTimeout() {
    // Written as a negated comparison, so a NaN clock never times out.
    if (!(stepClock > kStepTimeout)) return;
    logLine("timeout");
    exitCode = ExitTestTimeout;
    running = false;
}

void ZiroDarezaduza::handBackToFirstPlayer() {
    // Outside Playing, nothing is handed back to the first player.
    if (gameState != GameState::Playing) return;
    players[0].input = input;
    players[0].camera = currentCamera;
}
