/*
 * Times how fast the generated songs render into 16-bit samples, one song per benchmark argument
 * and all sixteen in a single pass. Each NamedSong pairs a label with a generator; renderSong
 * turns the generated Song into samples, and the sample count divided by songSampleRate gives
 * seconds of music.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "audio/song.h"
#include "audio/song_synth.h"

namespace {

struct NamedSong {
    const char* name;
    SongGenerator generator;
};

constexpr std::array<NamedSong, 16> allSongs = {{
    {"title", songTitle},     {"verse0", songVerse0},     {"verse1", songVerse1}, {"verse2", songVerse2},
    {"verse3", songVerse3},   {"verse4", songVerse4},     {"verse5", songVerse5}, {"verse6", songVerse6},
    {"verse7", songVerse7},   {"verse8", songVerse8},     {"verse9", songVerse9}, {"miniboss", songMiniboss},
    {"boss", songBoss},       {"null", songNull},         {"special", songSpecial}, {"words", songWords},
}};

// "realtime" is seconds of music rendered per second of rendering.
void renderOneSong(benchmark::State& state) {
    // DenseRange(0, 15) matches the sixteen entries, so the argument always indexes inside the
    // array.
    const NamedSong& named = allSongs[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(named.name);
    // The song is generated once, outside the loop, so only rendering is timed; renderEverySong
    // also times generation.
    const Song song = named.generator();
    double musicSeconds = 0.0;
    for (auto _ : state) {
        const std::vector<std::int16_t> samples = renderSong(song);
        benchmark::DoNotOptimize(samples.data());
        musicSeconds = static_cast<double>(samples.size()) / songSampleRate;
    }
    state.counters["music_s"] = musicSeconds;
    // kIsIterationInvariantRate multiplies the value by the iteration count and divides by the
    // elapsed time, giving music seconds per second of rendering.
    state.counters["realtime"] = benchmark::Counter(musicSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(renderOneSong)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->UseRealTime();

void renderEverySong(benchmark::State& state) {
    double musicSeconds = 0.0;
    for (auto _ : state) {
        // Reset on every pass so that the counter holds a single pass's total, not a sum over
        // iterations.
        musicSeconds = 0.0;
        for (const NamedSong& named : allSongs) {
            const std::vector<std::int16_t> samples = renderSong(named.generator());
            benchmark::DoNotOptimize(samples.data());
            musicSeconds += static_cast<double>(samples.size()) / songSampleRate;
        }
    }
    state.counters["music_s"] = musicSeconds;
    state.counters["realtime"] = benchmark::Counter(musicSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(renderEverySong)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
