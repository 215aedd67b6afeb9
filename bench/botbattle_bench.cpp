#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"
#include "tests/support/test_frame.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFightShotsTaken = 2;

bool fighting(const ZiroDarezaduza& game) {
    return game.gameState == GameState::Playing && game.inMatch && game.matchCountdown <= 0.0f;
}

// Untimed frames until a fight is on; a finished fight sends the scenario back to its lobby
// step, which starts the next one. Returns the fights finished.
int runUntilFighting(ZiroDarezaduza& game) {
    int finished = 0;
    while (!fighting(game)) {
        if (game.botBattleStep == 3) {
            game.botBattleStep = 1;
            game.stepClock = 2.0f;
            ++finished;
        }
        runTestFrameWithoutDrawing(game);
    }
    return finished;
}

void useThreeBots() {
    useScratchDataFolder();
    setenv("VAVEZE_BOTS", "5 2 7 0 3 1", 1);
    unsetenv("VAVEZE_VSWATCH");
}

// The "botbattle" scenario with three bots (Hard, Easy, Normal) and the match autopilot
// playing the local player on the Meadow Ring: the CPU of one fight frame up to the drawing
// (input driver, match and bot update, scenario step). The lobby, countdown and results
// frames between fights are not timed.
void BM_BotBattleFrameThreeBots(benchmark::State& state) {
    useThreeBots();
    ZiroDarezaduza game("botbattle");
    int fights = 1;
    for (auto _ : state) {
        fights += runUntilFighting(game);
        game.matchShotIndex = kFightShotsTaken;
        const Clock::time_point start = Clock::now();
        runTestFrameWithoutDrawing(game);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    unsetenv("VAVEZE_BOTS");
    state.counters["fights"] = double(fights);
}
BENCHMARK(BM_BotBattleFrameThreeBots)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
