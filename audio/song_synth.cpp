#include "audio/song_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float twoPi = static_cast<float>(2.0 * std::numbers::pi);

constexpr std::uint64_t kickLength = 7056;
constexpr std::uint64_t snareLength = 5733;
constexpr std::uint64_t hatLength = 1764;
constexpr std::uint64_t crashLength = 26460;

constexpr std::size_t toneBlockLength = 2048;

float sampleTime(std::uint64_t j) {
    return static_cast<float>(j) / 44100.0f;
}

bool isPatternBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The noise-free parts of the four drum hits depend only on the sample index within the hit.
struct DrumShapes {
    std::vector<float> kick;
    std::vector<float> snareTone;
    std::vector<float> snareDecay;
    std::vector<float> hatDecay;
    std::vector<float> crashDecay;
};

DrumShapes buildDrumShapes() {
    DrumShapes shapes;
    shapes.kick.resize(kickLength);
    float kickPhase = 0.0f;
    for (std::uint64_t j = 0; j < kickLength; ++j) {
        const float t = sampleTime(j);
        kickPhase += (std::exp(-32.0f * t) * 110.0f + 45.0f) / 44100.0f;
        shapes.kick[j] = std::sin(twoPi * kickPhase) * std::exp(-16.0f * t);
    }
    shapes.snareTone.resize(snareLength);
    shapes.snareDecay.resize(snareLength);
    float snarePhase = 0.0f;
    for (std::uint64_t j = 0; j < snareLength; ++j) {
        snarePhase += 0.00430839f;
        shapes.snareTone[j] = std::sin(twoPi * snarePhase) * 0.3f;
        shapes.snareDecay[j] = std::exp(-22.0f * sampleTime(j));
    }
    shapes.hatDecay.resize(hatLength);
    for (std::uint64_t j = 0; j < hatLength; ++j) {
        shapes.hatDecay[j] = std::exp(-90.0f * sampleTime(j));
    }
    shapes.crashDecay.resize(crashLength);
    for (std::uint64_t j = 0; j < crashLength; ++j) {
        shapes.crashDecay[j] = std::exp(-5.0f * sampleTime(j));
    }
    return shapes;
}

const DrumShapes& drumShapes() {
    static const DrumShapes shapes = buildDrumShapes();
    return shapes;
}

struct SongNoise {
    std::uint32_t state = 12345u;

    float next() {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 16) & 0x7FFFu) / 16383.5f - 1.0f;
    }
};

// Calls add(j, position, count) for each contiguous run of the samples [start, start + length)
// of a sound, wrapped around the loop.
template <typename AddRun>
void forEachLoopRun(std::uint64_t loopLength, std::uint64_t start, std::uint64_t length, AddRun&& add) {
    std::uint64_t position = start % loopLength;
    std::uint64_t j = 0;
    while (j < length) {
        const std::uint64_t count = std::min(length - j, loopLength - position);
        add(j, position, count);
        j += count;
        position = 0;
    }
}

void addKick(float* mix, const float* shape, std::uint64_t count, float volume) {
    for (std::uint64_t i = 0; i < count; ++i) {
        mix[i] += shape[i] * volume;
    }
}

void addSnare(float* mix, const float* tone, const float* decay, std::uint64_t count, float volume, SongNoise& noise) {
    for (std::uint64_t i = 0; i < count; ++i) {
        const float value = (tone[i] + noise.next() * 0.65f) * decay[i];
        mix[i] += value * volume;
    }
}

void addNoiseHit(float* mix, const float* decay, std::uint64_t count, float level, float volume, SongNoise& noise) {
    for (std::uint64_t i = 0; i < count; ++i) {
        const float value = noise.next() * level * decay[i];
        mix[i] += value * volume;
    }
}

void addDrumHit(std::vector<float>& mix, std::uint64_t start, char kind, float volume, SongNoise& noise) {
    const DrumShapes& shapes = drumShapes();
    const std::uint64_t loopLength = mix.size();
    float* const out = mix.data();
    switch (kind) {
    case 'k':
        forEachLoopRun(loopLength, start, kickLength, [&](std::uint64_t j, std::uint64_t position, std::uint64_t count) {
            addKick(out + position, shapes.kick.data() + j, count, volume);
        });
        break;
    case 's':
        forEachLoopRun(loopLength, start, snareLength, [&](std::uint64_t j, std::uint64_t position, std::uint64_t count) {
            addSnare(out + position, shapes.snareTone.data() + j, shapes.snareDecay.data() + j, count, volume, noise);
        });
        break;
    case 'h':
        forEachLoopRun(loopLength, start, hatLength, [&](std::uint64_t j, std::uint64_t position, std::uint64_t count) {
            addNoiseHit(out + position, shapes.hatDecay.data() + j, count, 0.3f, volume, noise);
        });
        break;
    case 'c':
        forEachLoopRun(loopLength, start, crashLength, [&](std::uint64_t j, std::uint64_t position, std::uint64_t count) {
            addNoiseHit(out + position, shapes.crashDecay.data() + j, count, 0.4f, volume, noise);
        });
        break;
    default:
        break;
    }
}

char drumKind(std::string_view token) {
    if (token.size() == 1 && (token[0] == 'k' || token[0] == 's' || token[0] == 'h' || token[0] == 'c')) {
        return token[0];
    }
    return 0;
}

struct ToneNote {
    std::uint64_t start = 0;
    std::uint64_t length = 0;
    float frequency = 0.0f;
};

std::vector<ToneNote> toneNotes(const std::vector<std::string_view>& tokens, std::uint64_t stepLength) {
    std::vector<ToneNote> notes;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const float frequency = songNoteFrequency(tokens[k]);
        if (frequency <= 0.0f) {
            continue;
        }
        std::uint64_t steps = 1;
        while (k + steps < tokens.size() && tokens[k + steps] == "-") {
            ++steps;
        }
        notes.push_back(ToneNote{k * stepLength, steps * stepLength, frequency});
    }
    return notes;
}

// The vibrato's frequency factor depends only on the sample index within the note.
struct Vibrato {
    std::uint64_t start = 0;     // first sample later than 0.15 s into a note
    std::vector<float> factor;  // indexed by sample, valid from start
};

Vibrato buildVibrato(std::uint64_t length) {
    Vibrato vibrato;
    while (!(sampleTime(vibrato.start) > 0.15f)) {
        ++vibrato.start;
    }
    vibrato.factor.assign(std::max(length, vibrato.start), 1.0f);
    for (std::uint64_t j = vibrato.start; j < length; ++j) {
        vibrato.factor[j] = 1.0f + 0.006f * std::sin(twoPi * 5.5f * sampleTime(j));
    }
    return vibrato;
}

template <int Wave>
float waveValue(float p) {
    if constexpr (Wave == SongWavePulse) {
        return p < 0.25f ? 1.0f : -1.0f;
    } else if constexpr (Wave == SongWaveSquare) {
        return p < 0.5f ? 0.8f : -0.8f;
    } else if constexpr (Wave == SongWaveSaw) {
        return (2.0f * p - 1.0f) * 0.8f;
    } else {
        return std::fabs(p - 0.5f) * 4.0f - 1.0f;
    }
}

double wrapPhase(double phase) {
    return phase >= 1.0 ? phase - std::floor(phase) : phase;
}

template <int Wave>
void steadyWaves(double& phase, float increment, float* waves, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        phase = wrapPhase(phase + static_cast<double>(increment));
        waves[i] = waveValue<Wave>(static_cast<float>(phase));
    }
}

template <int Wave>
void vibratoWaves(double& phase, float frequency, const float* factor, float* waves, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const float bent = frequency * factor[i];
        phase = wrapPhase(phase + static_cast<double>(bent / 44100.0f));
        waves[i] = waveValue<Wave>(static_cast<float>(phase));
    }
}

float attackRamp(std::uint64_t j) {
    return sampleTime(j) / 0.005f;
}

float releaseRamp(std::uint64_t j, float noteTime) {
    return (noteTime - sampleTime(j)) / 0.03f;
}

// First sample whose attack ramp has reached 1; the ramp only grows.
std::uint64_t attackEnd() {
    std::uint64_t j = 0;
    while (attackRamp(j) < 1.0f) {
        ++j;
    }
    return j;
}

// First sample whose release ramp is below 1; the ramp only falls.
std::uint64_t releaseStart(std::uint64_t length, float noteTime) {
    std::uint64_t j = length > 1323 ? length - 1323 : 0;
    while (j > 0 && releaseRamp(j - 1, noteTime) < 1.0f) {
        --j;
    }
    while (j < length && releaseRamp(j, noteTime) >= 1.0f) {
        ++j;
    }
    return j;
}

// The attack and the release, where neither ramp can be left out.
void addRampedSpan(float* mix, const float* waves, std::uint64_t first, std::size_t count, float noteTime,
                   float volume) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t j = first + i;
        const float t = sampleTime(j);
        const float release = std::min(releaseRamp(j, noteTime), 1.0f);
        const float attack = std::min(attackRamp(j), 1.0f);
        const float fade = 1.0f - 0.4f * t / noteTime;
        mix[i] += release * attack * fade * waves[i] * volume;
    }
}

// Between attack and release both ramps are exactly 1.
void addSteadySpan(float* mix, const float* waves, std::int32_t first, std::size_t count, float noteTime,
                   float volume) {
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(first + static_cast<std::int32_t>(i)) / 44100.0f;
        const float fade = 1.0f - 0.4f * t / noteTime;
        mix[i] += fade * waves[i] * volume;
    }
}

struct ToneSpans {
    std::uint64_t steadyBegin = 0;
    std::uint64_t steadyEnd = 0;
    float noteTime = 0.0f;
};

void addToneRun(float* mix, const float* waves, std::uint64_t first, std::size_t count, const ToneSpans& spans,
                float volume) {
    const std::uint64_t end = first + count;
    const std::uint64_t steadyBegin = std::clamp(spans.steadyBegin, first, end);
    const std::uint64_t steadyEnd = std::clamp(spans.steadyEnd, steadyBegin, end);
    addRampedSpan(mix, waves, first, steadyBegin - first, spans.noteTime, volume);
    addSteadySpan(mix + (steadyBegin - first), waves + (steadyBegin - first), static_cast<std::int32_t>(steadyBegin),
                  steadyEnd - steadyBegin, spans.noteTime, volume);
    addRampedSpan(mix + (steadyEnd - first), waves + (steadyEnd - first), steadyEnd, end - steadyEnd, spans.noteTime,
                  volume);
}

template <int Wave>
void addToneNote(std::vector<float>& mix, const ToneNote& note, const SongTrack& track, const Vibrato& vibrato,
                 std::vector<float>& waves) {
    ToneSpans spans;
    spans.noteTime = sampleTime(note.length);
    spans.steadyBegin = std::min(attackEnd(), note.length);
    spans.steadyEnd = std::max(spans.steadyBegin, releaseStart(note.length, spans.noteTime));
    const float increment = note.frequency / 44100.0f;
    const std::uint64_t vibratoStart = track.vibrato ? vibrato.start : note.length;
    double phase = 0.0;
    forEachLoopRun(mix.size(), note.start, note.length, [&](std::uint64_t j, std::uint64_t position, std::uint64_t count) {
        for (std::uint64_t done = 0; done < count; done += toneBlockLength) {
            const std::uint64_t first = j + done;
            const std::size_t block = static_cast<std::size_t>(std::min<std::uint64_t>(toneBlockLength, count - done));
            const std::size_t steady = static_cast<std::size_t>(
                std::min<std::uint64_t>(block, first < vibratoStart ? vibratoStart - first : 0));
            steadyWaves<Wave>(phase, increment, waves.data(), steady);
            if (steady < block) {
                vibratoWaves<Wave>(phase, note.frequency, vibrato.factor.data() + first + steady,
                                   waves.data() + steady, block - steady);
            }
            addToneRun(mix.data() + position + done, waves.data(), first, block, spans, track.volume);
        }
    });
}

void addToneNote(std::vector<float>& mix, const ToneNote& note, const SongTrack& track, const Vibrato& vibrato,
                 std::vector<float>& waves) {
    switch (track.wave) {
    case SongWavePulse:
        addToneNote<SongWavePulse>(mix, note, track, vibrato, waves);
        break;
    case SongWaveSquare:
        addToneNote<SongWaveSquare>(mix, note, track, vibrato, waves);
        break;
    case SongWaveSaw:
        addToneNote<SongWaveSaw>(mix, note, track, vibrato, waves);
        break;
    default:
        addToneNote<SongWaveTriangle>(mix, note, track, vibrato, waves);
        break;
    }
}

std::int16_t mixToSample(float x) {
    const float y = std::tanh(1.1f * x) * 30000.0f;
    return y == y ? static_cast<std::int16_t>(y) : std::int16_t{0};
}

std::vector<std::int16_t> finishMix(const std::vector<float>& mix, float echo, std::uint64_t stepLength) {
    const std::size_t loopLength = mix.size();
    std::vector<std::int16_t> samples(loopLength);
    if (!(echo > 0.0f)) {
        for (std::size_t m = 0; m < loopLength; ++m) {
            samples[m] = mixToSample(mix[m]);
        }
        return samples;
    }
    const std::size_t delay = static_cast<std::size_t>((3 * stepLength) / 2 % loopLength);
    for (std::size_t m = 0; m < delay; ++m) {
        samples[m] = mixToSample(mix[m] + mix[m + loopLength - delay] * echo);
    }
    for (std::size_t m = delay; m < loopLength; ++m) {
        samples[m] = mixToSample(mix[m] + mix[m - delay] * echo);
    }
    return samples;
}

}  // namespace

std::uint64_t songStepLength(float bpm) {
    const float samples = 60.0f / bpm * 0.5f * 44100.0f;
    if (!(samples >= 0.0f)) {
        return 0;
    }
    if (samples >= static_cast<float>(songMaxLoopLength)) {
        return songMaxLoopLength;
    }
    return static_cast<std::uint64_t>(samples);
}

std::vector<std::string_view> splitSongPattern(const std::string& pattern) {
    std::vector<std::string_view> tokens;
    const std::string_view text(pattern);
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isPatternBlank(text[i])) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < text.size() && !isPatternBlank(text[i])) {
            ++i;
        }
        if (i > begin) {
            const std::string_view token = text.substr(begin, i - begin);
            if (token != "|") {
                tokens.push_back(token);
            }
        }
    }
    return tokens;
}

float songNoteFrequency(std::string_view token) {
    static constexpr int letterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};
    if (token.empty() || token[0] < 'A' || token[0] > 'G') {
        return 0.0f;
    }
    int semitone = letterSemitones[token[0] - 'A'];
    std::size_t i = 1;
    if (i < token.size() && token[i] == '#') {
        ++semitone;
        ++i;
    } else if (i < token.size() && token[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= token.size() || token[i] < '0' || token[i] > '9') {
        return 0.0f;
    }
    int octave = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        octave = std::min(octave * 10 + (token[i] - '0'), 9999);
    }
    const float frequency = 440.0f * std::pow(2.0f, static_cast<float>(12 * octave + semitone - 57) / 12.0f);
    return std::isfinite(frequency) ? frequency : 0.0f;
}

SongTiming songTiming(const Song& song) {
    SongTiming timing;
    for (const SongTrack& track : song.tracks) {
        timing.steps = std::max<std::uint64_t>(timing.steps, splitSongPattern(track.pattern).size());
    }
    timing.stepLength = songStepLength(song.bpm);
    if (timing.steps > 0) {
        timing.stepLength = std::min(timing.stepLength, songMaxLoopLength / timing.steps);
    }
    timing.loopLength = std::max<std::uint64_t>(timing.stepLength * timing.steps, 1);
    return timing;
}

std::vector<std::int16_t> renderSong(const Song& song) {
    const SongTiming timing = songTiming(song);
    std::vector<float> mix(timing.loopLength, 0.0f);

    std::vector<std::vector<ToneNote>> notes(song.tracks.size());
    std::uint64_t longestVibratoNote = 0;
    for (std::size_t i = 0; i < song.tracks.size(); ++i) {
        const SongTrack& track = song.tracks[i];
        if (track.wave == SongWaveDrums) {
            continue;
        }
        notes[i] = toneNotes(splitSongPattern(track.pattern), timing.stepLength);
        if (track.vibrato) {
            for (const ToneNote& note : notes[i]) {
                longestVibratoNote = std::max(longestVibratoNote, note.length);
            }
        }
    }
    const Vibrato vibrato = buildVibrato(longestVibratoNote);
    std::vector<float> waves(toneBlockLength);

    SongNoise noise;
    for (std::size_t i = 0; i < song.tracks.size(); ++i) {
        const SongTrack& track = song.tracks[i];
        if (track.wave == SongWaveDrums) {
            const std::vector<std::string_view> tokens = splitSongPattern(track.pattern);
            for (std::size_t k = 0; k < tokens.size(); ++k) {
                addDrumHit(mix, k * timing.stepLength, drumKind(tokens[k]), track.volume, noise);
            }
            continue;
        }
        for (const ToneNote& note : notes[i]) {
            addToneNote(mix, note, track, vibrato, waves);
        }
    }
    return finishMix(mix, song.echo, timing.stepLength);
}
