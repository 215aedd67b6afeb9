#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One frame of a test run up to the drawing, and the scenario step after it.
void frameWithoutDrawing(ZiroDarezaduza& game) {
    game.input = InputState{};
    game.player2Input = InputState{};
    game.feedTestInput(kFrame);
    if (!game.running) return;
    game.updateFrame(kFrame);
    game.runTestStep(kFrame);
}

bool fighting(const ZiroDarezaduza& game) {
    return game.gameState == GameState::Playing && game.inMatch && game.matchCountdown <= 0.0f;
}

// The "botbattle" scenario with three bots (Hard, Easy, Normal) and the match autopilot
// playing the local player on the Meadow Ring: the CPU of one fight frame, everything but
// the drawing. The lobby, countdown and results frames between fights are not timed; once
// a fight is over the scenario goes back to its lobby step and starts the next one.
void BM_BotBattleFrameThreeBots(benchmark::State& state) {
    useScratchDataFolder();
    setenv("VAVEZE_BOTS", "5 2 7 0 3 1", 1);
    unsetenv("VAVEZE_VSWATCH");
    ZiroDarezaduza game("botbattle");
    int fights = 0;
    for (auto _ : state) {
        while (!fighting(game)) {
            if (game.botBattleStep == 3) {
                game.botBattleStep = 1;
                game.stepClock = 2.0f;
                ++fights;
            }
            frameWithoutDrawing(game);
        }
        const auto start = std::chrono::steady_clock::now();
        frameWithoutDrawing(game);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    unsetenv("VAVEZE_BOTS");
    state.counters["fights"] = double(fights + 1);
}
BENCHMARK(BM_BotBattleFrameThreeBots)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
