#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"
#include "selftest/autopilot_geometry.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerRun = 3000;

double secondsOf(ZiroDarezaduza& game) {
    game.input = InputState{};
    const auto start = std::chrono::steady_clock::now();
    game.feedTestInput(kFrame);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

// The input driver of the "bot" scenario with the chapter autopilot following chapter 0's
// main path (range(0) = 1 adds the verbose trace); the gameplay step runs between the
// timed calls, and the level starts again every 50 s of play.
void BM_FeedTestInputChapterZeroRoute(benchmark::State& state) {
    useScratchDataFolder();
    if (state.range(0))
        setenv("VAVEZE_VERBOSE", "1", 1);
    else
        unsetenv("VAVEZE_VERBOSE");
    ZiroDarezaduza game("bot");
    int frame = 0;
    int furthest = 0;
    for (auto _ : state) {
        if (frame % kFramesPerRun == 0) {
            game.startLevel(0, 0);
            game.noDamage = true;
            game.routeTarget = 1;
        }
        state.SetIterationTime(secondsOf(game));
        game.updatePlaying(kFrame);
        furthest = std::max(furthest, game.routeTarget);
        ++frame;
    }
    unsetenv("VAVEZE_VERBOSE");
    state.counters["furthest path platform"] = double(furthest);
}
BENCHMARK(BM_FeedTestInputChapterZeroRoute)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The autopilot in chapter 2's Crate Shove room when the cell behind the crate is walled in:
// every frame searches every cell it can reach and finds no way.
void BM_FeedTestInputCrateShoveWidestSearch(benchmark::State& state) {
    useScratchDataFolder();
    unsetenv("VAVEZE_VERBOSE");
    ZiroDarezaduza game("bot");
    game.startLevel(2, 0);
    int index = 0;
    while (game.level.puzzles[std::size_t(index)].kind != PuzzleCrateShove) ++index;
    Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
    puzzle.crateCell = {0.0f, 0.0f, 0.0f};
    puzzle.goal = {4.0f, 0.0f, 0.0f};
    puzzle.blocks = {{-2.0f, 0.0f, 2.0f}, {-2.0f, 0.0f, -2.0f}, {-4.0f, 0.0f, 0.0f}};
    const Platform& room = game.level.platforms[std::size_t(puzzle.room)];
    PlayerState& hero = game.players[0].state;
    hero.pos = roomToWorld(room, {6.0f, 0.0f, 6.0f});
    hero.onGround = true;
    hero.platform = puzzle.room;
    hero.lastPlatform = puzzle.room;
    for (auto _ : state) state.SetIterationTime(secondsOf(game));
    benchmark::DoNotOptimize(game.input);
}
BENCHMARK(BM_FeedTestInputCrateShoveWidestSearch)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
