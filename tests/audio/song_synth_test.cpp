/*
 * Tests the song synthesizer: step and loop timing of every table song, bit-exact agreement with
 * renderSongReference, pitch by counting zero crossings, note name parsing, rests, empty songs,
 * unplayable tempos, clipping, ties, echo and the soft-clip sample conversion. The helpers build
 * one-voice songs with echo off and measure peaks and upward crossings in 16-bit samples. Most
 * tests compare renderSong either with the reference rendering or with a second song written to
 * sound the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "audio/song.h"
#include "audio/song_synth.h"
#include "tests/audio/song_reference.h"
#include "tests/audio/song_table.h"

namespace {

Song oneVoiceSong(float bpm, SongWave wave, const std::string& pattern, bool vibrato = false) {
    Song song;
    song.bpm = bpm;
    // Echo is set to zero explicitly so only the one voice is heard.
    song.echo = 0.0f;
    song.tracks.push_back(SongTrack{wave, 0.5f, pattern, vibrato});
    return song;
}

int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) {
        // Taken in int so the absolute value of -32768 fits.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

// Rises from below zero to above zero, ignoring samples that are exactly zero.
int upwardCrossings(const std::vector<std::int16_t>& samples, std::size_t begin, std::size_t end) {
    int crossings = 0;
    int lastSign = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const int sign = (samples[i] > 0) - (samples[i] < 0);
        if (sign != 0) {
            // Zeros keep the last sign, so negative, zero, positive still counts as one crossing.
            crossings += lastSign < 0 && sign > 0;
            lastSign = sign;
        }
    }
    return crossings;
}

}  // namespace

TEST(SongSynth, StepAndLoopLengthsOfEverySong) {
    for (const SongTableRow& row : songTable) {
        SCOPED_TRACE(row.trackName);
        // The table row holds the expected step length, step count and loop length of each song.
        const SongTiming timing = songTiming(row.generator());
        EXPECT_EQ(songStepLength(row.bpm), row.stepLength);
        EXPECT_EQ(timing.stepLength, row.stepLength);
        EXPECT_EQ(timing.steps, row.steps);
        EXPECT_EQ(timing.loopLength, row.loopLength);
    }
}

TEST(SongSynth, EverySongRendersItsLoopRepeatablyWithinThePeakAndAsWritten) {
    for (const SongTableRow& row : songTable) {
        SCOPED_TRACE(row.trackName);
        const Song song = row.generator();
        const std::vector<std::int16_t> samples = renderSong(song);
        ASSERT_EQ(samples.size(), row.loopLength);
        // A second render must match, so nothing in the synthesizer carries state between calls.
        EXPECT_EQ(samples, renderSong(song));
        const int peak = peakOf(samples);
        EXPECT_LE(peak, 30000);
        // The lower bound checks every song is audible, not just bounded.
        EXPECT_GT(peak, 5000);
        EXPECT_EQ(samples, renderSongReference(song));
    }
}

TEST(SongSynth, EdgeSongsMatchTheLiteralRendering) {
    const Song edges[] = {
        // A crash on the last step rings on past the loop's end, several times round a short loop.
        oneVoiceSong(480.0f, SongWaveDrums, ". . . c"),
        // Ties that run to the pattern's end, under a longer voice; a short vibrato note and a long one.
        makeSong(150.0f, "A4 . C5 - - - - - - - - - - - - -", "E5 - -", "A2 - . A2", "k s h c k", 0.2f, SongWavePulse),
        makeSong(90.0f, "C#5 Db5 B#4 Cb5 G9 C0", "", "", "", 0.15f, SongWaveSaw),
        // Wave values outside the named ones play as triangles.
        oneVoiceSong(200.0f, static_cast<SongWave>(9), "A4 - E5 -"),
    };
    for (const Song& song : edges) {
        // The message names the first track's pattern so a failing case can be told apart.
        EXPECT_EQ(renderSong(song), renderSongReference(song)) << song.tracks[0].pattern;
    }
}

TEST(SongSynth, NotesSoundAtTheirPitch) {
    struct Case {
        SongWave wave;
        const char* pattern;
        bool vibrato;
        int crossingsPerSecond;
        int tolerance;
    };
    const Case cases[] = {
        {SongWaveTriangle, "A4 - - - - - - -", false, 440, 1},
        {SongWavePulse, "A4 - - - - - - -", false, 440, 1},
        {SongWaveSquare, "A5 - - - - - - -", false, 880, 1},
        {SongWaveSaw, "C4 - - - - - - -", false, 262, 1},
        {SongWaveTriangle, "A4 - - - - - - -", true, 440, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        const std::vector<std::int16_t> samples = renderSong(oneVoiceSong(120.0f, c.wave, c.pattern, c.vibrato));
        // At 120 bpm a step is 11025 samples; eight steps make two seconds.
        ASSERT_EQ(samples.size(), 8u * 11025u);
        // The crossings are counted over the second second, from sample 22050 to 66150, well past
        // the attack; vibrato widens the tolerance.
        EXPECT_NEAR(upwardCrossings(samples, 22050, 22050 + 44100), c.crossingsPerSecond, c.tolerance);
    }
}

TEST(SongSynth, NoteNamesGiveTheirFrequencies) {
    EXPECT_EQ(songNoteFrequency("A4"), 440.0f);
    EXPECT_EQ(songNoteFrequency("A5"), 880.0f);
    EXPECT_NEAR(songNoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_EQ(songNoteFrequency("Bb3"), songNoteFrequency("A#3"));
    EXPECT_EQ(songNoteFrequency("C4"), songNoteFrequency("B#3"));
    EXPECT_NEAR(songNoteFrequency("B3") * std::pow(2.0f, 1.0f / 12.0f), songNoteFrequency("C4"), 0.01f);
    // Text after the octave is ignored.
    EXPECT_EQ(songNoteFrequency("A4trailing"), 440.0f);
    // Lowercase letters, a missing octave, double accidentals, drum tokens and the letter H are
    // not notes.
    for (const char* rest : {"", ".", "-", "|", "A", "C#", "Bb", "H4", "a4", "A#b4", "Ab#4", "#4", "k"}) {
        EXPECT_EQ(songNoteFrequency(rest), 0.0f) << rest;
    }
    // Octaves too high to hold in a float stay silent instead of poisoning the mix.
    EXPECT_EQ(songNoteFrequency("A999999999999999999999"), 0.0f);
}

TEST(SongSynth, MalformedTokensAreRests) {
    const Song written = makeSong(140.0f, "A4 - H4 - C# c4 A#b4 -- A4junk -", "Bb x E5", "", "k K kk x - s hh c",
                                  0.15f, SongWavePulse);
    const Song rests = makeSong(140.0f, "A4 - . . . . . . A4 -", "Bb . E5", "", "k . . . . s . c", 0.15f,
                                SongWavePulse);
    EXPECT_EQ(renderSong(written), renderSong(rests));
}

TEST(SongSynth, EmptySongsRenderOneSilentSample) {
    const std::vector<std::int16_t> silence{0};
    // An empty song still renders one silent sample, the minimum loop length.
    EXPECT_EQ(renderSong(Song{}), silence);
    EXPECT_EQ(renderSong(makeSong(120.0f, "", "", "", "", 0.15f, SongWavePulse)), silence);
    // Whitespace and bar lines alone make no steps.
    EXPECT_EQ(renderSong(makeSong(120.0f, " | \n\t| ", "", "|", "", 0.15f, SongWavePulse)), silence);
}

TEST(SongSynth, UnplayableTemposStayBounded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float bpm : {nan, -120.0f, -std::numeric_limits<float>::infinity()}) {
        const Song song = makeSong(bpm, "A4 B4", ".", ".", "c k", 0.15f, SongWavePulse);
        const std::vector<std::int16_t> samples = renderSong(song);
        ASSERT_EQ(samples.size(), 1u);
        // NaN, negative and infinite tempos give a one-sample loop that still stays within the
        // peak.
        EXPECT_LE(std::abs(static_cast<int>(samples[0])), 30000);
    }
    // A tempo of zero or near it would make steps huge, so the loop is capped at
    // songMaxLoopLength, rounded down to a whole number of steps: three steps here.
    EXPECT_EQ(songTiming(makeSong(0.0f, "A4 B4", "", "", "", 0.15f, SongWavePulse)).loopLength, songMaxLoopLength);
    EXPECT_EQ(songTiming(makeSong(0.001f, "A4 B4 C4", "", "", "", 0.15f, SongWavePulse)).loopLength,
              songMaxLoopLength / 3 * 3);
}

TEST(SongSynth, LoudMixesClipAtThePeak) {
    Song loud = makeSong(120.0f, "A2 - - -", "A3 - - -", "A1 - - -", "c c c c", 1.0f, SongWaveSquare);
    for (SongTrack& track : loud.tracks) {
        // Volume 40 pushes the mix deep into saturation, where the soft clip reaches exactly plus
        // and minus 30000.
        track.volume = 40.0f;
    }
    const std::vector<std::int16_t> samples = renderSong(loud);
    EXPECT_EQ(peakOf(samples), 30000);
    EXPECT_EQ(*std::min_element(samples.begin(), samples.end()), -30000);
}

TEST(SongSynth, ShortVoicesFallSilentAndTiesStopAtThePatternEnd) {
    Song song = oneVoiceSong(120.0f, SongWaveTriangle, "A4 - -");
    song.tracks.push_back(SongTrack{SongWaveTriangle, 0.5f, ". . . . . .", false});
    const std::vector<std::int16_t> samples = renderSong(song);
    ASSERT_EQ(samples.size(), 6u * 11025u);
    // The note fills the first three steps; after that the other voice holds only rests and the
    // tie ends at the pattern's end, so the rest of the loop is silent.
    EXPECT_GT(peakOf(std::vector<std::int16_t>(samples.begin(), samples.begin() + 3 * 11025)), 10000);
    for (std::size_t i = 3 * 11025; i < samples.size(); ++i) {
        ASSERT_EQ(samples[i], 0) << i;
    }
}

TEST(SongSynth, EchoRepeatsTheDryMixOnceADottedEighthLater) {
    Song song = oneVoiceSong(120.0f, SongWaveTriangle, "A4 . . . . . . .");
    const std::vector<std::int16_t> dry = renderSong(song);
    song.echo = 0.25f;
    const std::vector<std::int16_t> wet = renderSong(song);
    // One and a half 11025-sample steps: 16537 samples.
    const std::size_t delay = 3 * 11025 / 2;
    EXPECT_EQ(std::vector<std::int16_t>(wet.begin(), wet.begin() + delay),
              std::vector<std::int16_t>(dry.begin(), dry.begin() + delay));
    // The one-step note reappears, quieter, right after the delay.
    EXPECT_GT(peakOf(std::vector<std::int16_t>(wet.begin() + delay, wet.begin() + delay + 11025)), 1000);
    // After the echoed step everything is silent, so the echo repeats once and does not feed back.
    for (std::size_t i = delay + 11025; i < wet.size(); ++i) {
        ASSERT_EQ(wet[i], 0) << i;
    }
}

TEST(SongSynth, FastSoftClipEqualsTheFormulaEverywhere) {
    std::vector<float> values;
    for (std::uint32_t bits = 0; bits < 0x41200000u; bits += 1021) {  // every 1021st float from 0 up to 10
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        values.push_back(-value);
    }
    const float inf = std::numeric_limits<float>::infinity();
    for (float special : {inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, 0.0f, -0.0f}) {
        values.push_back(special);
    }
    std::vector<std::int16_t> fast(values.size());
    // The batch conversion must agree with the single-value songSample and with the formula for
    // every value.
    songSamples(values.data(), fast.data(), values.size());
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float expected = std::tanh(1.1f * values[i]) * 30000.0f;
        // A NaN result must come out as 0.
        const std::int16_t exact = std::isnan(expected) ? std::int16_t{0} : static_cast<std::int16_t>(expected);
        ASSERT_EQ(songSample(values[i]), exact) << values[i];
        mismatches += fast[i] != exact;
    }
    EXPECT_EQ(mismatches, 0u);
    // Infinities clip to the peak instead of overflowing.
    EXPECT_EQ(songSample(inf), 30000);
    EXPECT_EQ(songSample(-inf), -30000);
}
