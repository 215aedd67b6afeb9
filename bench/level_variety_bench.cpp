/*
 * Times the variety pass on its own and the builders for battle arenas, race courses and backdrop
 * levels, each over a few fixed indices given as benchmark arguments.
 */
#include <benchmark/benchmark.h>

#include "level/backdrop_level.h"
#include "level/battle_arena.h"
#include "level/chapter_builder.h"
#include "level/level_variety.h"
#include "level/race_course.h"

namespace {

// The pass alone, over a copy of an already built chapter.
void BM_LevelVarietyPass(benchmark::State& state) {
    // The chapter is built once outside the loop, so only the variety pass is measured, not
    // chapter construction.
    const Level built = buildChapterLevel(std::int32_t(state.range(0)));
    for (auto _ : state) {
        // Copying outside timing gives each iteration a fresh unvaried level; running the pass on
        // the same level twice would measure a different input.
        state.PauseTiming();
        Level level = built;
        state.ResumeTiming();
        addLevelVariety(level);
        benchmark::DoNotOptimize(level.rails.data());
    }
}
// Three chapters, the first, a middle one and the last of the 0 to 19 range, sample how the pass
// scales across the campaign.
BENCHMARK(BM_LevelVarietyPass)->Arg(0)->Arg(10)->Arg(19);

void BM_BuildBattleArena(benchmark::State& state) {
    for (auto _ : state) {
        Stage stage = buildBattleArena(std::int32_t(state.range(0)));
        benchmark::DoNotOptimize(stage.level.platforms.data());
    }
}
// Arena indices 0 to 3 are each timed.
BENCHMARK(BM_BuildBattleArena)->DenseRange(0, 3);

void BM_BuildRaceCourse(benchmark::State& state) {
    for (auto _ : state) {
        Stage stage = buildRaceCourse(std::int32_t(state.range(0)));
        benchmark::DoNotOptimize(stage.level.platforms.data());
    }
}
BENCHMARK(BM_BuildRaceCourse)->DenseRange(0, 3);

void BM_BuildBackdropLevel(benchmark::State& state) {
    for (auto _ : state) {
        Level level = buildBackdropLevel(std::int32_t(state.range(0)));
        benchmark::DoNotOptimize(level.decorations.data());
    }
}
// Only backdrop indices 0 and 9 are measured.
BENCHMARK(BM_BuildBackdropLevel)->Arg(0)->Arg(9);

}  // namespace
