#include <benchmark/benchmark.h>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One frame of the playing state on chapter 0 with two local players: the first runs
// round the hub and jumps now and then, the second walks the other way.
void BM_UpdatePlayingChapterZeroTwoPlayers(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("");
    game.twoPlayerMode = true;
    game.currentHero = 0;
    game.player2Hero = 5;
    game.startLevel(0, 0);
    int frame = 0;
    for (auto _ : state) {
        InputState first;
        first.moveForward = 1.0f;
        first.moveX = 0.6f;
        first.jumpPressed = frame % 50 == 0;
        first.jumpHeld = frame % 50 < 20;
        first.attackPressed = frame % 90 == 45;
        InputState second;
        second.moveForward = -0.5f;
        second.moveX = -0.8f;
        game.input = first;
        game.player2Input = second;
        game.updatePlaying(kFrame);
        ++frame;
    }
    benchmark::DoNotOptimize(game.players[0].state.pos);
    state.counters["frames"] = double(frame);
    state.counters["particles"] = double(game.particles.size());
}
BENCHMARK(BM_UpdatePlayingChapterZeroTwoPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace
