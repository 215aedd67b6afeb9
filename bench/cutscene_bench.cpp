#include <benchmark/benchmark.h>

#include <SFML/OpenGL.hpp>

#include <memory>

#include "app/zirodarezaduza.h"
#include "bench/display_connection.h"
#include "bench/scratch_data_folder.h"
#include "render/gl_backend.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A test-mode game in the opening cutscene (the one scenario that shows it), rendering into
// its own 1280x720 target.
std::unique_ptr<ZiroDarezaduza> startCutscene() {
    useScratchDataFolder();
    keepDisplayConnection();
    auto game = std::make_unique<ZiroDarezaduza>("cutscene");
    if (!game->initGame()) return nullptr;
    game->currentSlot = -1;
    game->startChapter(0, false);
    if (game->gameState != GameState::Cutscene) return nullptr;
    return game;
}

constexpr float kClockStride = 0.1f;

// One whole frame: the update with its cues, the backdrop, the 3D submission and the film
// layer. The clock moves on a tenth of a second between frames and wraps before the end, so
// every 260 frames sweep the whole cutscene.
void cutsceneFrame(ZiroDarezaduza& game) {
    game.cutsceneClock += kClockStride - kFrame;
    if (game.cutsceneClock > 25.9f) {
        game.cutsceneClock = 0.0f;
        game.cutsceneCue = 0;
    }
    game.input = InputState{};
    game.player2Input = InputState{};
    game.updateFrame(kFrame);
    game.drawFrame();
    glFinish();
}

void runCutsceneFrames(benchmark::State& state, GlBackend* gl3D) {
    if (displayMissing(state)) return;
    const std::unique_ptr<ZiroDarezaduza> game = startCutscene();
    if (!game) {
        state.SkipWithError("the cutscene could not start");
        return;
    }
    game->renderer.gl = gl3D;
    for (auto _ : state) cutsceneFrame(*game);
    game->renderer.gl = &openGlBackend();
}

// The game's own work on the main thread: the CPU column is this thread's time. The 3D
// renderer's GL calls go nowhere; SFML's 2D drawing still reaches Mesa.
void BM_CutsceneFrameWithoutGl3D(benchmark::State& state) {
    NullGlBackend none;
    runCutsceneFrames(state, &none);
    state.counters["triangle_draws"] =
        benchmark::Counter(double(none.triangleDraws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CutsceneFrameWithoutGl3D)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The game's own part of those frames without any drawing library: the update and the 3D
// submission (streaks, eye, nine heroes, rings) into a renderer whose GL calls go nowhere.
void BM_CutsceneUpdateAndSubmission(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("cutscene");
    game.currentSlot = -1;
    game.startChapter(0, false);
    NullGlBackend none;
    game.renderer.gl = &none;
    for (auto _ : state) {
        game.cutsceneClock += kClockStride - kFrame;
        if (game.cutsceneClock > 25.9f) {
            game.cutsceneClock = 0.0f;
            game.cutsceneCue = 0;
        }
        game.updateFrame(kFrame);
        game.painter.clock = game.animClock;
        game.drawCutscene3D(1280, 720);
        game.renderer.endScene3D();
    }
    state.counters["triangle_draws"] =
        benchmark::Counter(double(none.triangleDraws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CutsceneUpdateAndSubmission)->Unit(benchmark::kMicrosecond);

// The same frames drawn whole by Mesa's software renderer, waiting for each to finish.
void BM_CutsceneFrameMesa(benchmark::State& state) { runCutsceneFrames(state, &openGlBackend()); }
BENCHMARK(BM_CutsceneFrameMesa)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
