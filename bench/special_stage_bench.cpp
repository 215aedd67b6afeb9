#include <benchmark/benchmark.h>

#include <memory>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"
#include "render/gl_backend.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Chapter 0 in a No Save game, the hero entered into world 0's special stage.
std::unique_ptr<ZiroDarezaduza> gameInTheStage() {
    useScratchDataFolder();
    auto game = std::make_unique<ZiroDarezaduza>("");
    game->currentSlot = -1;
    game->startLevel(0, 0);
    game->startSpecialStage();
    return game;
}

// Steers from lane to lane and jumps now and then, so items are met along the way.
InputState runnerInput(int frame) {
    InputState input;
    input.moveX = (frame / 40) % 2 == 0 ? 1.0f : -1.0f;
    input.jumpPressed = frame % 50 == 0;
    return input;
}

// One frame of the run: its update, the 3D pass with the GL calls going nowhere and the HUD
// recorded into the draw log. The run starts over whenever it leaves the stage.
void BM_SpecialStageFrame(benchmark::State& state) {
    const std::unique_ptr<ZiroDarezaduza> game = gameInTheStage();
    NullGlBackend none;
    game->renderer.gl = &none;
    DrawLog log;
    game->drawLog = &log;
    int frame = 0;
    int restarts = 0;
    for (auto _ : state) {
        if (game->gameState != GameState::SpecialStage || game->specialStage.endTimer > 0.0f) {
            game->gameState = GameState::Playing;
            game->startSpecialStage();
            ++restarts;
        }
        game->input = runnerInput(frame++);
        game->updateSpecialStage(kFrame);
        game->drawSpecialStage(1280, 720);
        game->renderer.endScene3D();
        log.clear();
        game->drawSpecialStageHud();
        benchmark::DoNotOptimize(log.items.data());
    }
    game->renderer.gl = &openGlBackend();
    state.counters["triangle_draws"] = benchmark::Counter(double(none.triangleDraws) / double(frame > 0 ? frame : 1));
    state.counters["restarts"] = double(restarts);
}
BENCHMARK(BM_SpecialStageFrame)->Unit(benchmark::kMicrosecond);

// Entering the stage: the course of a world built and the state entered.
void BM_StartSpecialStage(benchmark::State& state) {
    const std::unique_ptr<ZiroDarezaduza> game = gameInTheStage();
    int world = 0;
    for (auto _ : state) {
        game->gameState = GameState::Playing;
        game->level.world = world;
        world = (world + 1) % 10;
        game->startSpecialStage();
        benchmark::DoNotOptimize(game->specialStage.items.data());
    }
}
BENCHMARK(BM_StartSpecialStage)->Unit(benchmark::kMicrosecond);

}  // namespace
