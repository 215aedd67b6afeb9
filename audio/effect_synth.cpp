/*
 * Renders a sound-effect recipe into 16-bit samples by adding its segments one after another into
 * a zeroed buffer. One noise state is seeded per render and carried through the segments in order,
 * so a recipe's noise depends on its segment order but never on earlier renders. Each addition
 * clamps to ±32767, so loud overlaps saturate instead of wrapping.
 */
#include "audio/effect_synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRate = float(effectSampleRate);
constexpr std::uint32_t kNoiseSeed = 12345u;
constexpr float kAttackSeconds = 0.004f;
constexpr float kPeak = 9000.0f;
constexpr int kSampleLimit = 32767;

// A linear congruential step; the 16 bits taken from bit 9 up map to the range -1 to just below 1.
float nextNoise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return float((state >> 9) & 0xFFFFu) / 32768.0f - 1.0f;
}

float waveValue(EffectWave wave, double phase, std::uint32_t& noise) {
    switch (wave) {
    case EffectWaveSquare: return phase < 0.5 ? 1.0f : -1.0f;
    case EffectWaveTriangle: return float(std::fabs(phase - 0.5) * 4.0 - 1.0);
    default: return nextNoise(noise);
    }
}

// A count of samples from seconds, truncated; nothing for a time that is not a positive number.
std::int64_t secondsToSamples(float seconds) {
    const float samples = seconds * kRate;
    // The negated test also catches NaN, so a NaN, zero or negative time gives no samples.
    if (!(samples > 0.0f)) return 0;
    return std::int64_t(std::min(samples, 1.0e12f));
}

void addSegment(const EffectSegment& segment, std::vector<std::int16_t>& samples, std::uint32_t& noise) {
    const std::int64_t first = secondsToSamples(segment.start);
    const std::int64_t count = secondsToSamples(segment.duration);
    const std::int64_t length = std::int64_t(samples.size());
    double phase = 0.0;
    for (std::int64_t i = 0; i < count && first + i < length; ++i) {
        const float t = float(i) / kRate;
        // Position through the segment, from 0 toward 1; count is zero unless duration is
        // positive, so this never divides by zero.
        const float m = t / segment.duration;
        const float frequency = segment.startFreq + (segment.endFreq - segment.startFreq) * m;
        phase += double(frequency / kRate);
        phase -= std::floor(phase);
        const float w = waveValue(segment.wave, phase, noise);
        // A 4 ms linear attack times a linear fall to silence at the segment end; at t = 2 ms and
        // m = 0.5 this is 0.5 × 0.5 = 0.25.
        const float envelope = std::min(t / kAttackSeconds, 1.0f) * (1.0f - m);
        const int value = int(envelope * w * segment.volume * kPeak);
        std::int16_t& sample = samples[std::size_t(first + i)];
        sample = std::int16_t(std::clamp(sample + value, -kSampleLimit, kSampleLimit));
    }
}

}  // namespace

std::size_t effectLength(const EffectRecipe& recipe) {
    float end = 0.0f;
    for (const EffectSegment& segment : recipe) end = std::max(end, segment.start + segment.duration);
    // The extra sample gives an empty recipe a one-sample silent buffer.
    return std::size_t(secondsToSamples(end)) + 1;
}

std::vector<std::int16_t> renderEffect(const EffectRecipe& recipe) {
    std::vector<std::int16_t> samples(effectLength(recipe), 0);
    std::uint32_t noise = kNoiseSeed;
    for (const EffectSegment& segment : recipe) addSegment(segment, samples, noise);
    return samples;
}
