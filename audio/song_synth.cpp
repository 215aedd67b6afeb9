/*
 * Renders a Song into one loop of 16-bit mono samples. renderSong sizes the loop from the longest
 * pattern, turns tone tokens into notes and drum tokens into hits, and adds them into a float mix
 * in which any sound running past the loop end wraps to its start. finishMix then adds a circular
 * echo and soft-clips each value with tanh. Drum shapes are computed once per process, and noise
 * starts afresh per render, so a song renders the same every time. With SSE2, most samples come
 * from a vector estimate of the clip and the rest from songSample.
 */
#include "audio/song_synth.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr float twoPi = static_cast<float>(2.0 * std::numbers::pi);

// Drum hit lengths in samples at 44100 Hz: a 0.16 s kick, 0.13 s snare, 0.04 s hat and 0.6 s
// crash.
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

// The kick's pitch starts at 155 Hz and falls toward 45 Hz as exp(-32t) decays, under an exp(-16t)
// envelope; the snare tone advances 0.00430839 of a cycle per sample, about 190 Hz.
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

// Seeded the same for every render, so noisy drums repeat exactly from one render of a song to the
// next.
struct SongNoise {
    std::uint32_t state = 12345u;

    float next() {
        state = state * 1103515245u + 12345u;
        // The top 15 bits of state divided by 16383.5, minus 1, fall in -1 to 1.
        return static_cast<float>((state >> 16) & 0x7FFFu) / 16383.5f - 1.0f;
    }
};

// Calls add(j, position, count) for each contiguous run of the samples [start, start + length)
// of a sound, wrapped around the loop.
template <typename AddRun>
void forEachLoopRun(std::uint64_t loopLength, std::uint64_t start, std::uint64_t length, AddRun&& add) {
    // A loop of 10000 samples and a 7056-sample kick at 9000 give a run of 1000 at 9000 and a run
    // of 6056 at 0; loopLength must not be zero.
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
        // Noise is drawn once per sample, so the shared generator's position depends on every
        // earlier hit.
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

// Any kind other than k, s, h or c adds nothing and draws no noise, so rest tokens leave the noise
// sequence unchanged.
void addDrumHit(std::vector<float>& mix, std::uint64_t start, char kind, float volume, SongNoise& noise) {
    const DrumShapes& shapes = drumShapes();
    const std::uint64_t loopLength = mix.size();
    float* const out = mix.data();
    switch (kind) {
    case 'k':
        forEachLoopRun(loopLength, start, kickLength, [&](std::uint64_t j, std::uint64_t at, std::uint64_t count) {
            addKick(out + at, shapes.kick.data() + j, count, volume);
        });
        break;
    case 's':
        forEachLoopRun(loopLength, start, snareLength, [&](std::uint64_t j, std::uint64_t at, std::uint64_t count) {
            addSnare(out + at, shapes.snareTone.data() + j, shapes.snareDecay.data() + j, count, volume, noise);
        });
        break;
    case 'h':
        forEachLoopRun(loopLength, start, hatLength, [&](std::uint64_t j, std::uint64_t at, std::uint64_t count) {
            addNoiseHit(out + at, shapes.hatDecay.data() + j, count, 0.3f, volume, noise);
        });
        break;
    case 'c':
        forEachLoopRun(loopLength, start, crashLength, [&](std::uint64_t j, std::uint64_t at, std::uint64_t count) {
            addNoiseHit(out + at, shapes.crashDecay.data() + j, count, 0.4f, volume, noise);
        });
        break;
    default:
        break;
    }
}

// Only a token that is exactly one of these letters is a hit; "kk" or "K" is a rest.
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

// A note followed by "-" tokens is held through them: "C4 - - E4" gives C4 at step 0 for 3 steps
// and E4 at step 3 for 1. Tokens that are not notes, including a stray "-", are skipped and leave
// silence.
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


// Values for a phase in [0, 1): a pulse high for the first quarter at full level, a square at 0.8,
// a saw rising from -0.8 to 0.8, and otherwise a triangle from 1 down to -1 and back.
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
    // Only a phase at or above 1 is reduced; increments come from positive frequencies, so the
    // phase stays in [0, 1).
    return phase >= 1.0 ? phase - std::floor(phase) : phase;
}

// phase is passed by reference so a waveform continues smoothly from one block into the next.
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

// Reaches 1 after 5 ms, about sample 221.
float attackRamp(std::uint64_t j) {
    return sampleTime(j) / 0.005f;
}

// Falls to 1 at 30 ms before the note ends, which is 1323 samples, and toward 0 at the end.
float releaseRamp(std::uint64_t j, float noteTime) {
    return (noteTime - sampleTime(j)) / 0.03f;
}

// What every note shares, by sample index within the note.
struct ToneShape {
    std::uint64_t attackEnd = 0;       // first sample whose attack ramp has reached 1
    std::uint64_t vibratoStart = 0;    // first sample later than 0.15 s
    std::vector<float> vibratoFactor;  // valid from vibratoStart
};

// Vibrato swings the pitch by ±0.6% at 5.5 Hz once a note is past 0.15 s, about sample 6616. The
// table is at least vibratoStart long, and entries before vibratoStart stay at 1.
ToneShape buildToneShape(std::uint64_t longestVibratoNote) {
    ToneShape shape;
    while (attackRamp(shape.attackEnd) < 1.0f) {
        ++shape.attackEnd;
    }
    while (!(sampleTime(shape.vibratoStart) > 0.15f)) {
        ++shape.vibratoStart;
    }
    shape.vibratoFactor.assign(std::max(longestVibratoNote, shape.vibratoStart), 1.0f);
    for (std::uint64_t j = shape.vibratoStart; j < longestVibratoNote; ++j) {
        shape.vibratoFactor[j] = 1.0f + 0.006f * std::sin(twoPi * 5.5f * sampleTime(j));
    }
    return shape;
}

// First sample whose release ramp is below 1; the ramp only falls.
std::uint64_t releaseStart(std::uint64_t length, float noteTime) {
    // Starts 1323 samples before the end, then steps back while the earlier sample is still below
    // 1 and forward while this one is not, which absorbs float rounding; notes of 1323 samples or
    // fewer start from 0.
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
        // The note also fades linearly to 0.6 of its level by its end.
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
    // Clamping splits any block into a ramped head, a steady middle and a ramped tail, any of them
    // possibly empty: a block [0, 2048) with steadyBegin 221 and steadyEnd past 2048 gives 221
    // ramped samples and 1827 steady ones.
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
void addToneNote(std::vector<float>& mix, const ToneNote& note, const SongTrack& track, const ToneShape& shape,
                 std::vector<float>& waves) {
    ToneSpans spans;
    spans.noteTime = sampleTime(note.length);
    // A note shorter than the attack has no steady part.
    spans.steadyBegin = std::min(shape.attackEnd, note.length);
    // When the release begins before the attack ends, the steady span is empty and the whole note
    // is ramped.
    spans.steadyEnd = std::max(spans.steadyBegin, releaseStart(note.length, spans.noteTime));
    const float increment = note.frequency / 44100.0f;
    // Tracks without vibrato put vibratoStart at the note's end, so every block stays on the
    // steady path and the factor table is never read for them.
    const std::uint64_t vibratoStart = track.vibrato ? shape.vibratoStart : note.length;
    // Each note restarts its phase from 0 instead of continuing the previous note's.
    double phase = 0.0;
    const auto addRun = [&](std::uint64_t j, std::uint64_t position, std::uint64_t count) {
        for (std::uint64_t done = 0; done < count; done += toneBlockLength) {
            const std::uint64_t first = j + done;
            const std::size_t block = static_cast<std::size_t>(std::min<std::uint64_t>(toneBlockLength, count - done));
            // Samples of this block before vibratoStart use the fixed increment: with first = 6144
            // and vibratoStart = 6616, 472 samples are steady and the other 1576 use vibrato.
            const std::size_t steady = static_cast<std::size_t>(
                std::min<std::uint64_t>(block, first < vibratoStart ? vibratoStart - first : 0));
            steadyWaves<Wave>(phase, increment, waves.data(), steady);
            if (steady < block) {
                vibratoWaves<Wave>(phase, note.frequency, shape.vibratoFactor.data() + first + steady,
                                   waves.data() + steady, block - steady);
            }
            addToneRun(mix.data() + position + done, waves.data(), first, block, spans, track.volume);
        }
    };
    forEachLoopRun(mix.size(), note.start, note.length, addRun);
}

// Drum tracks never get here; any wave other than pulse, square or saw is rendered as a triangle.
void addToneNote(std::vector<float>& mix, const ToneNote& note, const SongTrack& track, const ToneShape& shape,
                 std::vector<float>& waves) {
    switch (track.wave) {
    case SongWavePulse:
        addToneNote<SongWavePulse>(mix, note, track, shape, waves);
        break;
    case SongWaveSquare:
        addToneNote<SongWaveSquare>(mix, note, track, shape, waves);
        break;
    case SongWaveSaw:
        addToneNote<SongWaveSaw>(mix, note, track, shape, waves);
        break;
    default:
        addToneNote<SongWaveTriangle>(mix, note, track, shape, waves);
        break;
    }
}

// songSample's output lies within ±30000, so -32768 can mark a sample the estimate left undecided
// without clashing with a real value.
constexpr std::int16_t undecidedSample = -32768;
constexpr std::size_t wetBlockLength = 1024;

#if defined(__SSE2__)
// 30000 tanh(|y|) for two values, to within 1e-7, from exp(2|y|) = exp(|y| / 32) ^ 64. The truncated
// soft clip is settled wherever this estimate keeps 0.02 clear of a whole number: the library's float
// tanh is within a few units in the last place, far inside that margin. The rest stay undecided.
void estimateClipPair(__m128d y, __m128i& whole, __m128i& settled) {
    const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), y);
    const __m128d limit = _mm_set1_pd(9.0);
    // r = min(|y|, 9) / 32 keeps the series argument small; lanes with |y| at 9 or more are left
    // undecided below.
    const __m128d r = _mm_mul_pd(_mm_min_pd(magnitude, limit), _mm_set1_pd(1.0 / 32.0));
    static constexpr double taylor[] = {1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0, 1.0 / 5040.0,
                                        1.0 / 720.0,     1.0 / 120.0,    1.0 / 24.0,    1.0 / 6.0,
                                        0.5,             1.0,            1.0};
    __m128d e = _mm_set1_pd(taylor[0]);
    for (std::size_t k = 1; k < std::size(taylor); ++k) {
        e = _mm_add_pd(_mm_mul_pd(e, r), _mm_set1_pd(taylor[k]));
    }
    // Six squarings raise exp(r) to the 64th power, which is exp(2|y|) because r is |y| / 32.
    for (int k = 0; k < 6; ++k) {
        e = _mm_mul_pd(e, e);
    }
    const __m128d one = _mm_set1_pd(1.0);
    // tanh(|y|) = 1 - 2 / (exp(2|y|) + 1).
    const __m128d tanhValue = _mm_sub_pd(one, _mm_div_pd(_mm_set1_pd(2.0), _mm_add_pd(e, one)));
    const __m128d v = _mm_mul_pd(tanhValue, _mm_set1_pd(30000.0));
    whole = _mm_cvttpd_epi32(v);
    const __m128d fraction = _mm_sub_pd(v, _mm_cvtepi32_pd(whole));
    const __m128d clearOfWhole =
        _mm_and_pd(_mm_cmpgt_pd(fraction, _mm_set1_pd(0.02)), _mm_cmplt_pd(fraction, _mm_set1_pd(0.98)));
    const __m128d clear = _mm_and_pd(_mm_cmplt_pd(magnitude, limit), clearOfWhole);
    // Each compare mask is 64 bits wide; this shuffle moves one 32-bit half of each into the two
    // low lanes, where the two truncated integers sit.
    settled = _mm_shuffle_epi32(_mm_castpd_si128(clear), _MM_SHUFFLE(3, 1, 2, 0));
}

std::size_t estimateSamples(const float* mix, std::int16_t* samples, std::size_t count) {
    std::size_t i = 0;
    // Four samples at a time; the returned count is a multiple of 4, and the caller finishes the
    // rest.
    for (; i + 4 <= count; i += 4) {
        const __m128 y = _mm_mul_ps(_mm_set1_ps(1.1f), _mm_loadu_ps(mix + i));
        __m128i wholeLow;
        __m128i settledLow;
        __m128i wholeHigh;
        __m128i settledHigh;
        estimateClipPair(_mm_cvtps_pd(y), wholeLow, settledLow);
        estimateClipPair(_mm_cvtps_pd(_mm_movehl_ps(y, y)), wholeHigh, settledHigh);
        const __m128i whole = _mm_unpacklo_epi64(wholeLow, wholeHigh);
        const __m128i settled = _mm_unpacklo_epi64(settledLow, settledHigh);
        const __m128i negative = _mm_castps_si128(_mm_cmplt_ps(y, _mm_setzero_ps()));
        // In negative lanes the mask is all ones and (x ^ -1) - (-1) = -x, so the magnitude's
        // integer takes y's sign; since tanh is odd and truncation goes toward zero, this equals
        // clipping y directly.
        const __m128i signedWhole = _mm_sub_epi32(_mm_xor_si128(whole, negative), negative);
        const __m128i result = _mm_or_si128(_mm_and_si128(settled, signedWhole),
                                            _mm_andnot_si128(settled, _mm_set1_epi32(undecidedSample)));
        // Saturating pack to 16 bits: settled values lie within ±30000, and the marker is exactly
        // -32768.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(samples + i), _mm_packs_epi32(result, result));
    }
    return i;
}
#else
// Without SSE2 nothing is estimated, and every sample goes through songSample.
std::size_t estimateSamples(const float*, std::int16_t*, std::size_t) {
    return 0;
}
#endif

void finishSamples(const float* mix, std::int16_t* samples, std::size_t count) {
    const std::size_t estimated = estimateSamples(mix, samples, count);
    for (std::size_t i = 0; i < estimated; ++i) {
        if (samples[i] == undecidedSample) {
            samples[i] = songSample(mix[i]);
        }
    }
    for (std::size_t i = estimated; i < count; ++i) {
        samples[i] = songSample(mix[i]);
    }
}

// Each position gets the dry mix plus the dry mix of sourceBegin onward, scaled by the echo.
void addEchoAndFinish(const float* mix, std::size_t begin, std::size_t end, std::size_t sourceBegin, float echo,
                      std::int16_t* samples) {
    float wet[wetBlockLength];
    for (std::size_t block = begin; block < end; block += wetBlockLength) {
        const std::size_t count = std::min(wetBlockLength, end - block);
        const float* const dry = mix + block;
        const float* const source = mix + sourceBegin + (block - begin);
        for (std::size_t i = 0; i < count; ++i) {
            wet[i] = dry[i] + source[i] * echo;
        }
        finishSamples(wet, samples + block, count);
    }
}

std::vector<std::int16_t> finishMix(const std::vector<float>& mix, float echo, std::uint64_t stepLength) {
    const std::size_t loopLength = mix.size();
    std::vector<std::int16_t> samples(loopLength);
    if (!(echo > 0.0f)) {
        finishSamples(mix.data(), samples.data(), loopLength);
        return samples;
    }
    // The echo comes 1.5 steps late, taken around the loop: at 120 bpm the delay is 16537 samples.
    // Positions p before the delay read loopLength - delay + p, later ones read p - delay; a delay
    // that wraps to 0 adds each sample to itself.
    const std::size_t delay = static_cast<std::size_t>((3 * stepLength) / 2 % loopLength);
    addEchoAndFinish(mix.data(), 0, delay, loopLength - delay, echo, samples.data());
    addEchoAndFinish(mix.data(), delay, loopLength, 0, echo, samples.data());
    return samples;
}

}  // namespace

std::uint64_t songStepLength(float bpm) {
    const float samples = 60.0f / bpm * 0.5f * 44100.0f;
    // A negative or NaN bpm gives 0; a bpm of 0 gives infinity, which is capped below.
    if (!(samples >= 0.0f)) {
        return 0;
    }
    if (samples >= static_cast<float>(songMaxLoopLength)) {
        return songMaxLoopLength;
    }
    return static_cast<std::uint64_t>(samples);
}

// Tokens are views into pattern, so the string must outlive them; "|" tokens are dropped, so bar
// lines take no step.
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
    // Semitones above C for the letters A to G.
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
    // A note needs an octave digit; characters after the digits are ignored, so "C4x" reads as C4.
    if (i >= token.size() || token[i] < '0' || token[i] > '9') {
        return 0.0f;
    }
    int octave = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        // Capping keeps the int from overflowing; a huge octave makes pow infinite, and that gives
        // 0 below.
        octave = std::min(octave * 10 + (token[i] - '0'), 9999);
    }
    // Semitone 57 is A4, so A4 gives 440 Hz and C4 (48 + 0 - 57 = -9) about 261.6 Hz; a flat
    // lowers the letter by one semitone.
    const float frequency = 440.0f * std::pow(2.0f, static_cast<float>(12 * octave + semitone - 57) / 12.0f);
    return std::isfinite(frequency) ? frequency : 0.0f;
}

SongTiming songTiming(const Song& song) {
    SongTiming timing;
    for (const SongTrack& track : song.tracks) {
        // The loop is as long as the longest pattern; shorter tracks are silent for the remaining
        // steps.
        timing.steps = std::max<std::uint64_t>(timing.steps, splitSongPattern(track.pattern).size());
    }
    timing.stepLength = songStepLength(song.bpm);
    if (timing.steps > 0) {
        // Shortening the step keeps steps × stepLength within songMaxLoopLength.
        timing.stepLength = std::min(timing.stepLength, songMaxLoopLength / timing.steps);
    }
    // At least one sample, so an empty song gives a one-sample loop and the modulo in
    // forEachLoopRun never divides by zero.
    timing.loopLength = std::max<std::uint64_t>(timing.stepLength * timing.steps, 1);
    return timing;
}

std::int16_t songSample(float mixValue) {
    const float sample = std::tanh(1.1f * mixValue) * 30000.0f;
    // NaN fails x == x and becomes silence; other values lie within ±30000 and are truncated
    // toward zero.
    return sample == sample ? static_cast<std::int16_t>(sample) : std::int16_t{0};
}

void songSamples(const float* mix, std::int16_t* samples, std::size_t count) {
    finishSamples(mix, samples, count);
}

std::vector<std::int16_t> renderSong(const Song& song) {
    const SongTiming timing = songTiming(song);
    std::vector<float> mix(timing.loopLength, 0.0f);

    // Notes are gathered first so the longest vibrato note is known before the shared shape table
    // is built.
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
    const ToneShape shape = buildToneShape(longestVibratoNote);
    std::vector<float> waves(toneBlockLength);

    // One generator runs through all drum tracks in track order, so reordering tracks changes
    // their noise.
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
            addToneNote(mix, note, track, shape, waves);
        }
    }
    return finishMix(mix, song.echo, timing.stepLength);
}
