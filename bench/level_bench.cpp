/*
 * Times chapter level construction: one chapter at a time for each index 0 to 19, then all twenty
 * built back to back, and all twenty again with the variety pass applied to each as it is built.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "level/chapter_builder.h"
#include "level/level_variety.h"

namespace {

// The benchmark argument is the chapter index, so each of the twenty runs reports one chapter's
// build time.
void BM_BuildChapterLevel(benchmark::State& state) {
    const std::int32_t chapter = std::int32_t(state.range(0));
    for (auto _ : state) {
        Level level = buildChapterLevel(chapter);
        // Keeping the platform data observable stops the compiler from dropping the whole build as
        // unused.
        benchmark::DoNotOptimize(level.platforms.data());
    }
}
BENCHMARK(BM_BuildChapterLevel)->DenseRange(0, 19)->Unit(benchmark::kMicrosecond);

void BM_BuildAllChapterLevels(benchmark::State& state) {
    for (auto _ : state) {
        for (std::int32_t chapter = 0; chapter < 20; chapter++) {
            Level level = buildChapterLevel(chapter);
            benchmark::DoNotOptimize(level.platforms.data());
        }
    }
    // The rate of iterations times 20 levels, inverted, is the wall time per built level; for
    // example 50 iterations in 0.1 s make 1000 levels at 100 µs each.
    state.counters["per_level_us"] =
        benchmark::Counter(double(state.iterations()) * 20.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_BuildAllChapterLevels)->Unit(benchmark::kMillisecond);

// What a whole campaign costs to build as the game plays it: each chapter and its variety pass.
void BM_BuildAllChapterLevelsVaried(benchmark::State& state) {
    for (auto _ : state) {
        for (std::int32_t chapter = 0; chapter < 20; chapter++) {
            Level level = buildChapterLevel(chapter);
            addLevelVariety(level);
            benchmark::DoNotOptimize(level.platforms.data());
        }
    }
    state.counters["per_level_us"] =
        benchmark::Counter(double(state.iterations()) * 20.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_BuildAllChapterLevelsVaried)->Unit(benchmark::kMillisecond);

}  // namespace
