/*
 * Defines a table of songs as note patterns. Each song function passes a tempo and four pattern
 * strings to makeSong, which packs them into a Song with a fixed track order and fixed mix levels
 * for every track but the lead. Patterns are whitespace-separated tokens grouped by '|' marks into
 * bars of eight tokens. repeatPattern tiles short figures so the arpeggio, bass and drum lines
 * span as many bars as the lead. Nothing here renders audio; each returned Song is only data.
 */
#include "audio/song.h"

// Joins count copies of pattern, each followed by one space, so the last token of one copy and the
// first token of the next stay separate; for example ("k . |", 2) gives "k . | k . | ". A count of
// zero or below yields an empty string.
std::string repeatPattern(const std::string& pattern, int count) {
    std::string result;
    if (count <= 0) {
        return result;
    }
    // Reserves the exact final size, pattern length plus one separator per copy, so the loop below
    // never reallocates.
    result.reserve((pattern.size() + 1) * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        result += pattern;
        result += ' ';
    }
    return result;
}

// Every song built here has the same four tracks in this order: the lead with the caller's wave
// and volume, then a quiet square arpeggio, a triangle bass and a drum track. The lead is the only
// track built with its last field set to true. Echo is 0.25 for every song.
Song makeSong(float bpm, const std::string& lead, const std::string& arpeggio, const std::string& bass,
              const std::string& drums, float leadVolume, SongWave leadWave) {
    Song song;
    song.bpm = bpm;
    song.echo = 0.25f;
    // Exactly four tracks are pushed below, so reserving four avoids any regrowth.
    song.tracks.reserve(4);
    song.tracks.push_back(SongTrack{leadWave, leadVolume, lead, true});
    song.tracks.push_back(SongTrack{SongWaveSquare, 0.05f, arpeggio, false});
    song.tracks.push_back(SongTrack{SongWaveTriangle, 0.36f, bass, false});
    song.tracks.push_back(SongTrack{SongWaveDrums, 0.42f, drums, false});
    return song;
}

// The lead has eight bars of eight tokens. The arpeggio and bass tile a four-bar figure twice, so
// all four tracks reach 64 step tokens and eight bar marks and no track is shorter than the
// others. The drum line joins four written-out bars to two copies of a two-bar figure. The
// explicit space keeps the closing '|' of the first part from running into the first 'k' of the
// second.
Song songTitle() {
    return makeSong(118.0f,
        "E5 - A5 - B5 - C6 - | A5 - - - F5 - A5 - | G5 - C6 - E6 - D6 C6 | B5 - - - G5 - - - |"
        " E5 - A5 - B5 - C6 D6 | E6 - D6 - C6 - A5 - | F5 - A5 - C6 - B5 A5 | A5 - - - - - . . |",
        repeatPattern("A4 C5 E5 C5 A4 C5 E5 C5 | F4 A4 C5 A4 F4 A4 C5 A4 |"
                      " C4 E4 G4 E4 C4 E4 G4 E4 | G4 B4 D5 B4 G4 B4 D5 B4 |", 2),
        repeatPattern("A1 . A1 E2 . A1 E2 . | F1 . F1 C2 . F1 C2 . |"
                      " C2 . C2 G2 . C2 G2 . | G1 . G1 D2 . G1 B1 . |", 2),
        std::string("c . h . s . h . | k . h k s . h . | k . h . s . h . | k . h k s . s s |") + ' ' +
            repeatPattern("k . h . s . h . | k . h k s . h . |", 2),
        0.15f, SongWavePulse);
}

// Follows the title's layout: four-bar arpeggio and bass figures played twice and a one-bar drum
// figure played eight times give every track eight bars, matching the lead.
Song songVerse0() {
    return makeSong(146.0f,
        "D5 - G5 - B5 - A5 G5 | E5 - G5 - - - D5 - | C5 - E5 - G5 - F#5 E5 | D5 - - - - - . . |"
        " D5 - G5 - B5 - D6 - | C6 - B5 - A5 - G5 - | A5 - B5 - C6 - A5 F#5 | G5 - - - - - . . |",
        repeatPattern("G4 B4 D5 B4 G4 B4 D5 B4 | E4 G4 B4 G4 E4 G4 B4 G4 |"
                      " C4 E4 G4 E4 C4 E4 G4 E4 | D4 F#4 A4 F#4 D4 F#4 A4 F#4 |", 2),
        repeatPattern("G2 . G2 D2 . G2 D2 . | E2 . E2 B1 . E2 B1 . |"
                      " C2 . C2 G2 . C2 G2 . | D2 . D2 A1 . D2 F#2 . |", 2),
        repeatPattern("k . h k s . h . |", 8),
        0.15f, SongWavePulse);
}

// At 0.20, this triangle lead has the highest lead volume in the table.
Song songVerse1() {
    return makeSong(104.0f,
        "B5 - - - G5 - E5 - | F#5 - - - D5 - - - | E5 - G5 - B5 - C6 - | B5 - - - - - . . |"
        " E6 - - - D6 - B5 - | C6 - - - A5 - - - | G5 - A5 - B5 - F#5 - | E5 - - - - - . . |",
        repeatPattern("E5 B4 G4 B4 E5 B4 G4 B4 | D5 A4 F#4 A4 D5 A4 F#4 A4 |"
                      " C5 G4 E4 G4 C5 G4 E4 G4 | B4 F#4 D#4 F#4 B4 F#4 D#4 F#4 |", 2),
        repeatPattern("E2 - - - E2 - - - | D2 - - - D2 - - - |"
                      " C2 - - - C2 - - - | B1 - - - B1 - - - |", 2),
        repeatPattern("k . . h s . . h |", 8),
        0.20f, SongWaveTriangle);
}

Song songVerse2() {
    return makeSong(128.0f,
        "A5 - F#5 A5 - C6 - B5 | A5 - - - F#5 - D5 - | G5 - E5 G5 - B5 - A5 | G5 - - - E5 - - - |"
        " A5 - F#5 A5 - D6 - C6 | A5 - - - F#5 - A5 - | G5 - B5 - A5 - F#5 E5 | D5 - - - - - . . |",
        repeatPattern("D4 A4 D5 A4 D4 A4 D5 A4 | D4 A4 D5 A4 D4 A4 D5 A4 |"
                      " C4 G4 C5 G4 C4 G4 C5 G4 | C4 G4 C5 G4 C4 G4 C5 G4 |", 2),
        repeatPattern("D2 . . D2 . . A1 . | D2 . . D2 . . F#2 . |"
                      " C2 . . C2 . . G1 . | C2 . . C2 . . E2 . |", 2),
        repeatPattern("k . h k . h s . |", 8),
        0.15f, SongWavePulse);
}

Song songVerse3() {
    return makeSong(168.0f,
        "D5 D5 F5 D5 G5 D5 A5 - | Bb5 - A5 - G5 - F5 - | C5 C5 E5 C5 F5 C5 G5 - | A5 - - - - - . . |"
        " D6 - C6 - A5 - F5 - | Bb5 - A5 - G5 - Bb5 - | A5 - G5 - E5 - C#5 - | D5 - - - - - . . |",
        repeatPattern("D4 D5 D4 D5 D4 D5 D4 D5 | Bb3 Bb4 Bb3 Bb4 Bb3 Bb4 Bb3 Bb4 |"
                      " C4 C5 C4 C5 C4 C5 C4 C5 | A3 A4 A3 A4 A3 A4 A3 A4 |", 2),
        repeatPattern("D2 D2 D2 D2 D2 D2 D2 D2 | Bb1 Bb1 Bb1 Bb1 Bb1 Bb1 Bb1 Bb1 |"
                      " C2 C2 C2 C2 C2 C2 C2 C2 | A1 A1 A1 A1 A1 A1 A1 A1 |", 2),
        repeatPattern("k h s h k k s h |", 8),
        0.15f, SongWavePulse);
}

Song songVerse4() {
    return makeSong(132.0f,
        "C5 . E5 . G5 . C6 . | B5 . G5 . D5 . G5 . | A5 . F5 . C5 . F5 . | G5 . . . G4 . . . |"
        " C6 . B5 . A5 . G5 . | F5 . E5 . D5 . G5 . | E5 . F5 . G5 . A5 . | C6 . . . . . . . |",
        repeatPattern("C5 G4 C5 G4 C5 G4 C5 G4 | B4 G4 B4 G4 B4 G4 B4 G4 |"
                      " A4 F4 A4 F4 A4 F4 A4 F4 | G4 D4 G4 D4 G4 D4 G4 D4 |", 2),
        repeatPattern("C2 . C3 . C2 . C3 . | G1 . G2 . G1 . G2 . |"
                      " F1 . F2 . F1 . F2 . | G1 . G2 . G1 . B1 . |", 2),
        repeatPattern("k h h h s h h h |", 8),
        0.13f, SongWaveSquare);
}

Song songVerse5() {
    return makeSong(150.0f,
        "F5 A5 C6 A5 F5 - C5 - | G5 Bb5 D6 Bb5 G5 - D5 - | A5 C6 F6 C6 A5 - F5 - | E5 - G5 - C6 - . . |"
        " F5 A5 C6 A5 D6 - C6 - | Bb5 - A5 - G5 - F5 - | G5 - A5 - Bb5 - E5 - | F5 - - - - - . . |",
        repeatPattern("F4 . A4 . C5 . A4 . | G4 . Bb4 . D5 . Bb4 . |"
                      " F4 . A4 . C5 . A4 . | C4 . E4 . G4 . E4 . |", 2),
        repeatPattern("F2 . C2 . F2 . C2 . | G2 . D2 . G2 . D2 . |"
                      " F2 . C2 . F2 . C2 . | C2 . G1 . C2 . E2 . |", 2),
        repeatPattern("k . s . k k s . |", 8),
        0.15f, SongWavePulse);
}

// The arpeggio and bass here are two-bar figures, so they repeat four times rather than twice to
// cover the lead's eight bars. The saw lead gets the lowest volume in the table, 0.11.
Song songVerse6() {
    return makeSong(120.0f,
        "E5 - F5 - E5 - - - | G5 - F5 - E5 - D5 - | E5 - F5 - A5 - G5 F5 | E5 - - - - - . . |"
        " B5 - C6 - B5 - A5 - | G5 - A5 - F5 - - - | E5 - F5 - G5 - F5 - | E5 - - - - - . . |",
        repeatPattern("E4 B4 E5 B4 F4 C5 F5 C5 | E4 B4 E5 B4 D4 A4 D5 A4 |", 4),
        repeatPattern("E1 E1 . E1 F1 . E1 . | E1 E1 . E1 D1 . E1 . |", 4),
        repeatPattern("k k s . k . s k |", 8),
        0.11f, SongWaveSaw);
}

// The drum line is a two-bar figure, so four copies give the eight bars the other tracks span.
Song songVerse7() {
    return makeSong(96.0f,
        "F#6 - - - D6 - - - | E6 - - - C#6 - - - | D6 - B5 - G5 - - - | A5 - - - F#5 - - - |"
        " B5 - D6 - F#6 - E6 - | D6 - - - C#6 - - - | B5 - A5 - G5 - F#5 - | B5 - - - - - . . |",
        repeatPattern("B4 D5 F#5 D5 B4 D5 F#5 D5 | A4 C#5 E5 C#5 A4 C#5 E5 C#5 |"
                      " G4 B4 D5 B4 G4 B4 D5 B4 | F#4 A4 C#5 A4 F#4 A4 C#5 A4 |", 2),
        repeatPattern("B1 - - - - - - - | A1 - - - - - - - | G1 - - - - - - - | F#1 - - - - - - - |", 2),
        repeatPattern("k . . . h . . . | s . . . h . . h |", 4),
        0.13f, SongWaveTriangle);
}

Song songVerse8() {
    return makeSong(112.0f,
        "C5 - D5 E5 - G5 - E5 | F5 - E5 D5 - C5 - - | D5 - E5 F5 - A5 - F5 | G5 - - - - - . . |"
        " E5 - F5 G5 - C6 - B5 | A5 - G5 F5 - E5 - - | D5 - E5 F5 - G5 - B4 | C5 - - - - - . . |",
        repeatPattern("E4 G4 C5 G4 F4 A4 C5 A4 | D4 F4 A4 F4 G4 B4 D5 B4 |", 4),
        repeatPattern("C2 . E2 . G2 . A2 . | F2 . A2 . G2 . B1 . |", 4),
        repeatPattern("k . h . s . h h |", 8),
        0.14f, SongWavePulse);
}

Song songVerse9() {
    return makeSong(84.0f,
        "A4 - - - - - C5 - | B4 - - - - - E4 - | F4 - - - A4 - G#4 - | A4 - - - - - - - |"
        " E5 - - - D5 - C5 - | B4 - - - - - G#4 - | A4 - C5 - B4 - G#4 - | A4 - - - - - . . |",
        repeatPattern("A3 . E4 . A3 . E4 . | G#3 . E4 . G#3 . E4 . |"
                      " F3 . C4 . F3 . C4 . | E3 . B3 . E3 . G#3 . |", 2),
        repeatPattern("A1 - - - - - - - | E1 - - - - - - - | F1 - - - - - - - | E1 - - - - - - - |", 2),
        repeatPattern("k k . . . . . . |", 8),
        0.16f, SongWaveTriangle);
}

// The only four-bar song in the table. The lead is a single four-bar line, and the one-bar
// arpeggio, bass and drum figures each repeat four times to match it.
Song songMiniboss() {
    return makeSong(156.0f,
        "E5 E5 G5 E5 A5 - G5 - | E5 E5 G5 E5 B5 - A5 - | C6 - B5 - A5 - G5 - | F#5 - G5 - A5 - B5 - |",
        repeatPattern("E4 E5 E4 E5 E4 E5 E4 E5 |", 4),
        repeatPattern("E2 E2 G2 E2 A2 E2 G2 E2 |", 4),
        repeatPattern("k h s h k k s h |", 4),
        0.15f, SongWavePulse);
}

// The drum line alternates two different bars, repeated four times for eight bars in all.
Song songBoss() {
    return makeSong(164.0f,
        "A5 - A5 G5 A5 - C6 - | B5 - G5 - E5 - G5 - | F5 - F5 E5 F5 - A5 - | G#5 - E5 - B4 - E5 - |"
        " A5 - C6 - E6 - D6 C6 | B5 - D6 - G5 - B5 - | C6 - B5 - A5 - F5 - | E5 - - - G#5 - - - |",
        repeatPattern("A4 E5 A4 E5 A4 E5 A4 E5 | G4 D5 G4 D5 G4 D5 G4 D5 |"
                      " F4 C5 F4 C5 F4 C5 F4 C5 | E4 B4 E4 B4 E4 B4 G#4 B4 |", 2),
        repeatPattern("A1 A1 A2 A1 A1 A2 A1 A2 | G1 G1 G2 G1 G1 G2 G1 G2 |"
                      " F1 F1 F2 F1 F1 F2 F1 F2 | E1 E1 E2 E1 E1 E2 E1 E2 |", 2),
        repeatPattern("k h s h k k s h | k h s k k h s s |", 4),
        0.15f, SongWavePulse);
}

Song songNull() {
    return makeSong(172.0f,
        "D5 - F5 - A5 - D6 - | C#6 - A5 - E5 - C#5 - | D5 - F5 - Bb5 - A5 - | G5 - F5 - E5 - C#5 - |"
        " D6 - - - C6 - Bb5 - | A5 - - - G5 - F5 - | E5 - F5 - G5 - A5 - | D5 - - - - - . . |",
        repeatPattern("D4 F4 A4 D5 A4 F4 D4 F4 | C#4 E4 A4 C#5 A4 E4 C#4 E4 |"
                      " Bb3 D4 F4 Bb4 F4 D4 Bb3 D4 | A3 C#4 E4 A4 E4 C#4 A3 C#4 |", 2),
        repeatPattern("D1 D2 D1 D2 D1 D2 D1 D2 | A1 A2 A1 A2 A1 A2 A1 A2 |"
                      " Bb1 Bb2 Bb1 Bb2 Bb1 Bb2 Bb1 Bb2 | A1 A2 A1 A2 A1 A2 C#2 E2 |", 2),
        repeatPattern("k h s k k h s h | k k s k k h s s |", 4),
        0.15f, SongWaveSaw);
}

Song songSpecial() {
    return makeSong(176.0f,
        "E6 D6 B5 G5 E6 D6 B5 G5 | C6 B5 G5 E5 C6 B5 G5 E5 | A5 G5 E5 C5 A5 B5 C6 D6 | B5 - G5 - B5 - D6 - |"
        " E6 - G6 - F#6 - D6 - | E6 - C6 - A5 - C6 - | D6 - B5 - G5 - B5 - | E6 - - - - - . . |",
        repeatPattern("E5 G5 B5 E6 B5 G5 E5 G5 | C5 E5 G5 C6 G5 E5 C5 E5 |"
                      " A4 C5 E5 A5 E5 C5 A4 C5 | B4 D5 F#5 B5 F#5 D5 B4 D5 |", 2),
        repeatPattern("E2 E2 E3 E2 E2 E3 E2 E3 | C2 C2 C3 C2 C2 C3 C2 C3 |"
                      " A1 A1 A2 A1 A1 A2 A1 A2 | B1 B1 B2 B1 B1 B2 B1 B2 |", 2),
        repeatPattern("k h s h k h s h | k h s h k k s s |", 4),
        0.13f, SongWavePulse);
}

// The drum track is eight bars of '.' tokens only. It holds no drum tokens but still spans the
// same eight bars as the other tracks.
Song songWords() {
    return makeSong(76.0f,
        "C6 - - - G5 - - - | A5 - - - E5 - - - | F5 - - - C6 - - - | B5 - - - G5 - - - |"
        " C6 - - - E6 - - - | D6 - - - A5 - - - | F5 - - - G5 - - - | C6 - - - - - - - |",
        repeatPattern("C5 E5 G5 E5 C5 E5 G5 E5 | A4 C5 E5 C5 A4 C5 E5 C5 |"
                      " F4 A4 C5 A4 F4 A4 C5 A4 | G4 B4 D5 B4 G4 B4 D5 B4 |", 2),
        repeatPattern("C2 - - - - - - - | A1 - - - - - - - | F1 - - - - - - - | G1 - - - - - - - |", 2),
        repeatPattern(". . . . . . . . |", 8),
        0.16f, SongWaveTriangle);
}
