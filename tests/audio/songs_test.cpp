/*
 * These tests check the song helpers and every song generator against the song table and fixed
 * pattern rules. The pattern rules are: eight-step bars closed by "|" marks; tokens that are
 * notes, rests, holds or drum hits; and a lead note at step 32. Patterns are space-separated token
 * strings. splitSongPattern returns only the step tokens, so step indices skip the bar marks. A
 * few songs are also pinned to their exact written arrangement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/song.h"
#include "audio/song_synth.h"
#include "tests/audio/song_table.h"

namespace {

// These five tokens are the only ones a drum track may contain: the four hit letters and the rest
// ".".
bool isDrumToken(std::string_view token) {
    return token == "k" || token == "s" || token == "h" || token == "c" || token == ".";
}

// Every bar of every pattern holds eight steps and ends with a bar mark.
void expectEightStepBars(const std::string& pattern, const std::string& where) {
    int stepsInBar = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        // The pattern is split on single spaces. When there is no further space, the rest of the
        // string is the last token.
        const std::size_t end = pattern.find(' ', i);
        const std::string token = pattern.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? pattern.size() : end + 1;
        // Two spaces in a row, or a leading space, produce an empty token. It is skipped, so it
        // counts as no step.
        if (token.empty()) {
            continue;
        }
        // A bar mark checks the count for that bar and starts the next one. For "k . h k s . h .
        // |", eight steps are counted before the mark.
        if (token == "|") {
            EXPECT_EQ(stepsInBar, 8) << where;
            stepsInBar = 0;
        } else {
            ++stepsInBar;
        }
    }
    // Steps written after the last "|" leave a nonzero count, so an unclosed final bar fails here.
    EXPECT_EQ(stepsInBar, 0) << where << ": pattern does not end with a bar mark";
}

}  // namespace

// A count of zero or less gives an empty string. Otherwise each copy is followed by one blank, so
// copies join without an extra separator.
TEST(RepeatPattern, RepeatsWithATrailingBlankAndNothingForNoCount) {
    EXPECT_EQ(repeatPattern("k . |", 0), "");
    EXPECT_EQ(repeatPattern("k . |", -3), "");
    EXPECT_EQ(repeatPattern("k . |", 1), "k . | ");
    EXPECT_EQ(repeatPattern("k . |", 2), "k . | k . | ");
    // Eight copies of a bar with eight steps and one mark make 72 tokens. The expected 64 shows
    // that splitSongPattern drops the "|" marks.
    EXPECT_EQ(splitSongPattern(repeatPattern("k . h k s . h . |", 8)).size(), 64u);
}

// The call supplies bpm, the three melodic patterns, the drum pattern, and the lead's volume and
// wave. The echo, the other three voices' waves and volumes, and vibrato are fixed, and only the
// lead has vibrato.
TEST(MakeSong, AppliesTheFixedVoiceSettings) {
    const Song song = makeSong(100.0f, "A4", "B4", "C2", "k", 0.2f, SongWaveSaw);
    EXPECT_EQ(song.bpm, 100.0f);
    EXPECT_EQ(song.echo, 0.25f);
    ASSERT_EQ(song.tracks.size(), 4u);
    EXPECT_EQ(song.tracks[0], (SongTrack{SongWaveSaw, 0.2f, "A4", true}));
    EXPECT_EQ(song.tracks[1], (SongTrack{SongWaveSquare, 0.05f, "B4", false}));
    EXPECT_EQ(song.tracks[2], (SongTrack{SongWaveTriangle, 0.36f, "C2", false}));
    EXPECT_EQ(song.tracks[3], (SongTrack{SongWaveDrums, 0.42f, "k", false}));
}

TEST(SongGenerators, MatchTheSongTable) {
    for (const SongTableRow& row : songTable) {
        SCOPED_TRACE(row.trackName);
        // The generator is called twice and both results must compare equal, so a generator must
        // not depend on random or hidden state.
        const Song song = row.generator();
        EXPECT_EQ(song, row.generator());
        EXPECT_EQ(song.bpm, row.bpm);
        EXPECT_EQ(song.echo, 0.25f);
        ASSERT_EQ(song.tracks.size(), 4u);
        EXPECT_EQ(song.tracks[0].wave, row.leadWave);
        EXPECT_EQ(song.tracks[0].volume, row.leadVolume);
        EXPECT_TRUE(song.tracks[0].vibrato);
        EXPECT_EQ(song.tracks[1].wave, SongWaveSquare);
        EXPECT_EQ(song.tracks[2].wave, SongWaveTriangle);
        EXPECT_EQ(song.tracks[3].wave, SongWaveDrums);
        for (const SongTrack& track : song.tracks) {
            // All four tracks must have the row's step count, so the voices stay in step for the
            // whole loop.
            EXPECT_EQ(splitSongPattern(track.pattern).size(), row.steps);
        }
    }
}

TEST(SongGenerators, EveryTokenIsANoteAHoldARestOrADrumHit) {
    for (const SongTableRow& row : songTable) {
        const Song song = row.generator();
        for (std::size_t t = 0; t < song.tracks.size(); ++t) {
            const std::string where = std::string(row.trackName) + " track " + std::to_string(t);
            expectEightStepBars(song.tracks[t].pattern, where);
            const std::vector<std::string_view> tokens = splitSongPattern(song.tracks[t].pattern);
            bool afterNote = false;
            for (std::string_view token : tokens) {
                // Drum tracks are checked only against the drum tokens; the note rules below apply
                // only to the three melodic voices.
                if (song.tracks[t].wave == SongWaveDrums) {
                    EXPECT_TRUE(isDrumToken(token)) << where << ": " << token;
                    continue;
                }
                // A token counts as a note when songNoteFrequency gives it a positive frequency.
                // Anything else, such as "." or "-", is not a note.
                const bool note = songNoteFrequency(token) > 0.0f;
                EXPECT_TRUE(note || token == "." || (token == "-" && afterNote)) << where << ": " << token;
                // A hold leaves afterNote as it was, so "E5 - -" passes. A rest resets it, so ".
                // -" fails.
                if (token != "-") {
                    afterNote = note;
                }
            }
        }
    }
}

TEST(SongGenerators, LeadsOpenTheirSecondHalfWithANoteAtStep32) {
    for (const SongTableRow& row : songTable) {
        // Rows with 32 steps, such as miniboss, have no second half at step 32 to check.
        if (row.steps != 64) {
            continue;
        }
        const Song song = row.generator();
        const std::vector<std::string_view> lead = splitSongPattern(song.tracks[0].pattern);
        // Index 32 is the first step of bar five, because bar marks are not counted as steps.
        EXPECT_GT(songNoteFrequency(lead[32]), 0.0f) << row.trackName;
    }
}

// The title song's lead and drums must match these strings exactly, trailing blank included.
TEST(SongGenerators, TitleSongIsTheWrittenArrangement) {
    const Song song = songTitle();
    EXPECT_EQ(song.tracks[0].pattern,
              "E5 - A5 - B5 - C6 - | A5 - - - F5 - A5 - | G5 - C6 - E6 - D6 C6 | B5 - - - G5 - - - | "
              "E5 - A5 - B5 - C6 D6 | E6 - D6 - C6 - A5 - | F5 - A5 - C6 - B5 A5 | A5 - - - - - . . |");
    const std::vector<std::string_view> drums = splitSongPattern(song.tracks[3].pattern);
    // The drum loop opens with "c" on its first step, while the second half opens with "k".
    EXPECT_EQ(drums[0], "c");
    EXPECT_EQ(drums[32], "k");
    EXPECT_EQ(song.tracks[3].pattern,
              "c . h . s . h . | k . h k s . h . | k . h . s . h . | k . h k s . s s | "
              "k . h . s . h . | k . h k s . h . | k . h . s . h . | k . h k s . h . | ");
}

// Every step of the words song's drum track is a rest.
TEST(SongGenerators, WordsHasNoDrumHits) {
    const Song song = songWords();
    for (std::string_view token : splitSongPattern(song.tracks[3].pattern)) {
        EXPECT_EQ(token, ".");
    }
}
