#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/zirodarezaduza.h"
#include "audio/effect_synth.h"
#include "audio/song_synth.h"
#include "audio/sound_bank.h"
#include "audio/sound_device.h"
#include "bench/scratch_data_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// OpenAL's silent device unless the caller chose another; false when none opens.
bool openSilentDevice() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    return soundDeviceAvailable();
}

double bankSeconds() {
    std::size_t samples = 0;
    for (int id = 0; id < kSoundIdCount; ++id) samples += effectLength(effectRecipe(static_cast<SoundId>(id)));
    return double(samples) / effectSampleRate;
}

// "realtime" is seconds of sound made per second of work. The device is opened once
// before timing starts and stays open (one resource is kept alive), as in the game.
void buildTheEffectBank(benchmark::State& state) {
    if (!openSilentDevice()) {
        state.SkipWithError("no sound device");
        return;
    }
    const sf::SoundBuffer keepsTheDeviceOpen;
    for (auto _ : state) {
        auto bank = std::make_unique<SoundEffectBank>();
        buildEffectBank(*bank);
        benchmark::DoNotOptimize(bank->slots[0].voices.data());
    }
    state.counters["sound_s"] = bankSeconds();
    state.counters["realtime"] = benchmark::Counter(bankSeconds(), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(buildTheEffectBank)->Unit(benchmark::kMillisecond)->UseRealTime();

struct NamedTrack {
    const char* name;
    SongGenerator generator;
};

constexpr NamedTrack kTracks[] = {
    {"title", songTitle},     {"verse0", songVerse0},     {"verse1", songVerse1}, {"verse2", songVerse2},
    {"verse3", songVerse3},   {"verse4", songVerse4},     {"verse5", songVerse5}, {"verse6", songVerse6},
    {"verse7", songVerse7},   {"verse8", songVerse8},     {"verse9", songVerse9}, {"miniboss", songMiniboss},
    {"boss", songBoss},       {"null", songNull},         {"words", songWords},   {"special", songSpecial},
};

// A track's first play: the song rendered, loaded into its buffer and bound to its loop sound.
void prepareOneTrack(benchmark::State& state) {
    if (!openSilentDevice()) {
        state.SkipWithError("no sound device");
        return;
    }
    const NamedTrack& named = kTracks[state.range(0)];
    state.SetLabel(named.name);
    const sf::SoundBuffer keepsTheDeviceOpen;
    double musicSeconds = 0.0;
    for (auto _ : state) {
        MusicTrack track;
        track.generator = named.generator;
        prepareMusicTrack(track);
        if (!track.loop) {
            state.SkipWithError("the song did not load");
            break;
        }
        musicSeconds = track.buffer.getDuration().asSeconds();
    }
    state.counters["music_s"] = musicSeconds;
    state.counters["realtime"] = benchmark::Counter(musicSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(prepareOneTrack)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->UseRealTime();

// A normal start to its first shown frame (window, font, bank, tracks, the title song), and
// the audio part of it alone (device, bank, tracks, the title song) on a game built apart.
void normalStartAudioShare(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    if (!openSilentDevice()) {
        state.SkipWithError("no sound device");
        return;
    }
    useScratchDataFolder();
    unsetenv("VAVEZE_TEST");
    double startSeconds = 0.0, audioSeconds = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        {
            ZiroDarezaduza game("");
            if (!game.initGame()) {
                state.SkipWithError("initGame failed");
                break;
            }
            game.drawFrame();
            game.mainWindow->display();
            const double seconds = secondsSince(start);
            startSeconds += seconds;
            state.SetIterationTime(seconds);
        }
        ZiroDarezaduza game("");
        const Clock::time_point audioStart = Clock::now();
        game.startAudio();
        game.playMusic("title");
        audioSeconds += secondsSince(audioStart);
    }
    const double runs = double(state.iterations());
    state.counters["start_ms"] = startSeconds / runs * 1000.0;
    state.counters["audio_ms"] = audioSeconds / runs * 1000.0;
    state.counters["audio_share_pct"] = audioSeconds / startSeconds * 100.0;
}
BENCHMARK(normalStartAudioShare)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace
