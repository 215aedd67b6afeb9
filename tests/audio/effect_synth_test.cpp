/*
 * Pins the sound effect synthesiser to exact numbers: each sound's recipe of timed segments and
 * its rendered length, a sample-by-sample reference for square and triangle tones, additive mixing
 * of overlapping segments, the noise generator's fixed seed and the repeatability of every render.
 * Helpers render a whole recipe or one segment of it, recompute a tonal segment independently and
 * measure the loudest sample, all at 44100 samples per second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/effect_recipe.h"
#include "audio/effect_synth.h"

namespace {

constexpr EffectWave Sq = EffectWaveSquare;
constexpr EffectWave Tri = EffectWaveTriangle;
constexpr EffectWave Noi = EffectWaveNoise;

struct EffectRow {
    SoundId id;
    EffectRecipe recipe;  // start, duration, start Hz, end Hz, wave, volume
    // The expected rendered length, one sample past the latest segment end: Pickup's second
    // segment ends at 0.05 + 0.12 = 0.17 s, 0.17 x 44100 = 7497, so 7498.
    std::size_t samples;
};

// Built once on first call and returned by reference; it holds one row per sound id, so its size
// must equal kSoundIdCount.
const std::vector<EffectRow>& effectTable() {
    static const std::vector<EffectRow> rows = {
        {SoundId::Jump, {{0, 0.14f, 280, 720, Sq, 0.5f}}, 6175},
        {SoundId::Pickup, {{0, 0.06f, 1320, 1320, Sq, 0.4f}, {0.05f, 0.12f, 1760, 1760, Sq, 0.4f}}, 7498},
        {SoundId::Hurt, {{0, 0.32f, 620, 120, Sq, 0.6f}, {0, 0.2f, 0, 0, Noi, 0.4f}}, 14113},
        {SoundId::Spring, {{0, 0.22f, 200, 1100, Tri, 0.9f}}, 9703},
        {SoundId::Poof, {{0, 0.18f, 0, 0, Noi, 0.7f}, {0, 0.1f, 500, 160, Sq, 0.4f}}, 7939},
        {SoundId::Hit, {{0, 0.25f, 0, 0, Noi, 0.9f}, {0, 0.25f, 260, 60, Sq, 0.6f}}, 11026},
        {SoundId::Swish, {{0, 0.2f, 0, 0, Noi, 0.35f}, {0, 0.2f, 500, 900, Tri, 0.4f}}, 8821},
        {SoundId::Whoosh, {{0, 0.25f, 0, 0, Noi, 0.45f}}, 11026},
        {SoundId::Chime,
         {{0, 0.08f, 880, 880, Sq, 0.4f}, {0.08f, 0.08f, 1175, 1175, Sq, 0.4f}, {0.16f, 0.2f, 1760, 1760, Sq, 0.4f}},
         15877},
        {SoundId::Fanfare,
         {{0, 0.12f, 523, 523, Sq, 0.45f},
          {0.12f, 0.12f, 659, 659, Sq, 0.45f},
          {0.24f, 0.12f, 784, 784, Sq, 0.45f},
          {0.36f, 0.5f, 1047, 1047, Sq, 0.45f},
          {0.36f, 0.5f, 523, 523, Tri, 0.6f}},
         37927},
        {SoundId::Click, {{0, 0.06f, 990, 1320, Sq, 0.35f}}, 2647},
        {SoundId::Reward,
         {{0, 0.15f, 784, 784, Tri, 0.8f},
          {0.15f, 0.15f, 988, 988, Tri, 0.8f},
          {0.3f, 0.15f, 1175, 1175, Tri, 0.8f},
          {0.45f, 0.6f, 1568, 1568, Tri, 0.8f}},
         46305},
        {SoundId::Teleport, {{0, 0.12f, 2000, 400, Tri, 0.7f}, {0.06f, 0.12f, 400, 2400, Tri, 0.6f}}, 7938},
        {SoundId::Fire, {{0, 0.35f, 0, 0, Noi, 0.6f}, {0, 0.35f, 160, 90, Sq, 0.35f}}, 15436},
        {SoundId::Boost, {{0, 0.18f, 150, 600, Tri, 0.9f}}, 7939},
        {SoundId::Flap, {{0, 0.08f, 0, 0, Noi, 0.3f}, {0, 0.08f, 300, 500, Tri, 0.4f}}, 3529},
        {SoundId::Shield, {{0, 0.3f, 400, 800, Tri, 0.7f}, {0.1f, 0.3f, 600, 1200, Tri, 0.5f}}, 17641},
        {SoundId::Boom, {{0, 0.6f, 0, 0, Noi, 0.9f}, {0, 0.5f, 120, 40, Sq, 0.5f}}, 26461},
        {SoundId::Zap, {{0, 0.3f, 0, 0, Noi, 0.8f}, {0, 0.3f, 2400, 300, Sq, 0.35f}}, 13231},
        {SoundId::Tick, {{0, 0.03f, 2200, 2200, Sq, 0.3f}, {0.25f, 0.03f, 1700, 1700, Sq, 0.3f}}, 12349},
        {SoundId::Splash, {{0, 0.4f, 0, 0, Noi, 0.5f}, {0, 0.2f, 300, 900, Tri, 0.3f}}, 17641},
        {SoundId::Denied, {{0, 0.15f, 220, 180, Sq, 0.4f}}, 6616},
        {SoundId::Alarm,
         {{0, 0.7f, 0, 0, Noi, 0.6f}, {0, 0.7f, 140, 70, Sq, 0.6f}, {0, 0.7f, 147, 72, Sq, 0.5f}},
         30871},
    };
    return rows;
}

std::vector<std::int16_t> renderId(SoundId id) { return renderEffect(effectRecipe(id)); }

// Renders a recipe holding only the chosen segment with its start time kept, so its samples line
// up with the whole recipe's.
std::vector<std::int16_t> renderSegment(SoundId id, std::size_t segment) {
    return renderEffect({effectRecipe(id)[segment]});
}

// The synthesis written out sample by sample, one segment at a time, for one tonal segment.
std::vector<int> referenceTone(const EffectSegment& s, std::size_t length) {
    std::vector<int> out(length, 0);
    // Start sample and sample count, both truncated: Pickup's second segment starts at 0.05 x
    // 44100 = 2205.
    const long first = long(s.start * 44100.0f);
    const long count = long(s.duration * 44100.0f);
    double phase = 0.0;
    // Stops at the segment's end or the buffer's end, whichever comes first.
    for (long i = 0; i < count && std::size_t(first + i) < length; ++i) {
        const float t = float(i) / 44100.0f;
        // m runs from 0 towards 1 across the segment; it sweeps the frequency linearly and fades
        // the amplitude out.
        const float m = t / s.duration;
        const float f = s.startFreq + (s.endFreq - s.startFreq) * m;
        phase = phase + double(f / 44100.0f);
        phase = phase - std::floor(phase);
        float w = 0.0f;
        if (s.wave == EffectWaveSquare) w = phase < 0.5 ? 1.0f : -1.0f;
        if (s.wave == EffectWaveTriangle) w = float(std::abs(phase - 0.5) * 4.0 - 1.0);
        // A 4 ms linear attack, about 176 samples, so the segment's first sample is always silent.
        const float attack = t / 0.004f < 1.0f ? t / 0.004f : 1.0f;
        // 9000 is full scale for volume 1; int() truncates toward zero, and the tests compare
        // these values exactly.
        out[std::size_t(first + i)] = int(attack * (1.0f - m) * w * s.volume * 9000.0f);
    }
    return out;
}

// The largest absolute sample, taken in int so that -32768 does not overflow.
int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

}  // namespace

TEST(EffectSynth, EveryRecipeAsTabledWithItsLength) {
    ASSERT_EQ(effectTable().size(), std::size_t(kSoundIdCount));
    std::size_t total = 0;
    for (const EffectRow& row : effectTable()) {
        SCOPED_TRACE(int(row.id));
        EXPECT_EQ(effectRecipe(row.id), row.recipe);
        const std::vector<std::int16_t> samples = renderId(row.id);
        EXPECT_EQ(samples.size(), row.samples);
        EXPECT_EQ(effectLength(row.recipe), row.samples);
        EXPECT_GT(peakOf(samples), 1000) << "every effect is heard";
        EXPECT_EQ(samples.front(), 0) << "every segment starts from silence";
        total += samples.size();
    }
    EXPECT_EQ(total, 338709u);
    // Ids just outside the range and far outside it have no recipe, and an empty recipe still
    // renders one silent sample, in line with the one-past-the-end length rule.
    for (int outside : {-1, 23, 1000}) EXPECT_TRUE(effectRecipe(static_cast<SoundId>(outside)).empty());
    EXPECT_EQ(renderEffect({}), std::vector<std::int16_t>(1, 0));
}

TEST(EffectSynth, SquareAndTriangleMatchTheWrittenSynthesisSampleBySample) {
    // Jump and Spring are single tones and Teleport overlaps two, so the reference sums segments
    // and clamps each sum to +/-32767.
    for (SoundId id : {SoundId::Jump, SoundId::Spring, SoundId::Teleport}) {
        SCOPED_TRACE(int(id));
        const std::vector<std::int16_t> samples = renderId(id);
        std::vector<int> expected(samples.size(), 0);
        for (const EffectSegment& segment : effectRecipe(id)) {
            const std::vector<int> tone = referenceTone(segment, samples.size());
            for (std::size_t i = 0; i < tone.size(); ++i) expected[i] = std::clamp(expected[i] + tone[i], -32767, 32767);
        }
        int mismatches = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) mismatches += samples[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(mismatches, 0);
    }
    // Spot values: the square starts high and its 4 ms attack reaches 0.5 x 9000 x (1 - m).
    const std::vector<std::int16_t> jump = renderId(SoundId::Jump);
    EXPECT_EQ(jump[0], 0);
    // At sample 20 the 280 Hz phase is about 20 x 280 / 44100 = 0.13, still in the high half of
    // the square, and the attack has begun.
    EXPECT_GT(jump[20], 0);
    // Sample 200 is 4.5 ms in, past the attack, so only the fade 1 - m scales 4500; the tolerance
    // covers float rounding.
    EXPECT_NEAR(std::abs(jump[200]), 4500.0 * (1.0 - 200.0 / 44100.0 / 0.14), 2.0);
}

TEST(EffectSynth, TickKeepsItsSilenceBetweenTheBlips) {
    const std::vector<std::int16_t> tick = renderId(SoundId::Tick);
    ASSERT_EQ(tick.size(), 12349u);
    // The first blip ends at 0.03 x 44100 = 1323 and the second starts at 0.25 x 44100 = 11025.
    const auto silentFrom = std::size_t(0.03f * 44100.0f), silentTo = std::size_t(0.25f * 44100.0f);
    EXPECT_TRUE(std::all_of(tick.begin() + long(silentFrom), tick.begin() + long(silentTo),
                            [](std::int16_t s) { return s == 0; }));
    EXPECT_GT(peakOf(std::vector<std::int16_t>(tick.begin(), tick.begin() + long(silentFrom))), 2000);
    EXPECT_GT(peakOf(std::vector<std::int16_t>(tick.begin() + long(silentTo), tick.end())), 2000);
    // 11025 + 1323 = 12348 is the last index, the extra sample past the end, which stays silent.
    EXPECT_TRUE(std::all_of(tick.begin() + long(silentTo) + 1323, tick.end(), [](std::int16_t s) { return s == 0; }));
}

TEST(EffectSynth, OverlappingSegmentsAddUpSampleBySample) {
    // Pickup overlaps from 0.05 to 0.06 s; Alarm's three segments start together and stay inside the clamp.
    for (SoundId id : {SoundId::Pickup, SoundId::Alarm, SoundId::Fanfare, SoundId::Shield}) {
        SCOPED_TRACE(int(id));
        const std::vector<std::int16_t> whole = renderId(id);
        std::vector<int> sum(whole.size(), 0);
        for (std::size_t s = 0; s < effectRecipe(id).size(); ++s) {
            const std::vector<std::int16_t> part = renderSegment(id, s);
            for (std::size_t i = 0; i < part.size(); ++i) sum[i] += part[i];
        }
        int mismatches = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) mismatches += whole[i] != sum[i] ? 1 : 0;
        EXPECT_EQ(mismatches, 0);
    }
    const std::vector<std::int16_t> first = renderSegment(SoundId::Pickup, 0);
    const std::vector<std::int16_t> second = renderSegment(SoundId::Pickup, 1);
    int bothSounding = 0;
    // Pickup's first segment ends at 0.06 x 44100 = 2646 and its second starts at 2205, so most of
    // the 441 samples between should sound together; the first's fade and the second's attack may
    // truncate a few to zero.
    for (std::size_t i = 2205; i < 2646; ++i) bothSounding += first[i] != 0 && second[i] != 0 ? 1 : 0;
    EXPECT_GT(bothSounding, 400);
    EXPECT_EQ(second[2204], 0);
    // Alarm's volumes sum to 0.6 + 0.6 + 0.5 = 1.7, and 1.7 x 9000 = 15300 is the most all three
    // can reach together.
    EXPECT_LE(peakOf(renderId(SoundId::Alarm)), 15300);
}

TEST(EffectSynth, NoiseStartsFrom12345InEveryRecipe) {
    // Whoosh is noise alone: its samples follow the generator from 12345 step by step.
    const std::vector<std::int16_t> whoosh = renderId(SoundId::Whoosh);
    std::uint32_t state = 12345u;
    const float duration = 0.25f;
    for (std::size_t i = 0; i < 400; ++i) {
        // A 32-bit linear congruential step, wrapping modulo 2^32 through unsigned overflow.
        state = state * 1664525u + 1013904223u;
        // Sixteen bits from bit 9 upward, scaled to [-1, 1).
        const float w = float((state >> 9) & 0xFFFFu) / 32768.0f - 1.0f;
        const float t = float(i) / 44100.0f;
        const float envelope = std::min(t / 0.004f, 1.0f) * (1.0f - t / duration);
        ASSERT_EQ(whoosh[i], int(envelope * w * 0.45f * 9000.0f)) << i;
    }

    // Hurt's noise is its second segment, yet it draws the same first values as a recipe of noise alone.
    const std::vector<std::int16_t> hurt = renderId(SoundId::Hurt);
    const std::vector<std::int16_t> hurtTone = renderSegment(SoundId::Hurt, 0);
    const std::vector<std::int16_t> hurtNoise = renderSegment(SoundId::Hurt, 1);
    // Over the noise segment's 0.2 x 44100 + 1 = 8821 samples the whole render equals tone plus
    // noise with no clamp, so the noise does not depend on the tone segment listed before it.
    for (std::size_t i = 0; i < hurtNoise.size(); ++i) ASSERT_EQ(hurt[i], hurtTone[i] + hurtNoise[i]) << i;
}

TEST(EffectSynth, RebuildingGivesBitIdenticalSamples) {
    std::vector<std::vector<std::int16_t>> first;
    for (int id = 0; id < kSoundIdCount; ++id) first.push_back(renderId(static_cast<SoundId>(id)));
    // The second pass runs in reverse order, so any generator state carried from one render to the
    // next would change a result.
    for (int id = kSoundIdCount - 1; id >= 0; --id) EXPECT_EQ(renderId(static_cast<SoundId>(id)), first[std::size_t(id)]) << id;
}
