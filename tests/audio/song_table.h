/*
 * Each row gives the expected shape of one song generator's output: its tempo, the lead voice's
 * wave and volume, how many steps each track has, and two lengths derived from the tempo. The song
 * tests loop over every row and compare it against what the generator returns. The step lengths in
 * the table equal 44100 * 60 / (bpm * 2), rounded down. For 118 bpm that is 2646000 / 236 =
 * 11211.86, giving 11211.
 */
#pragma once

#include <array>
#include <cstdint>

#include "audio/song.h"

/* The song tests shown here never read stepLength or loopLength. In every row, loopLength is steps
   * stepLength; for miniboss, 32 * 8480 = 271360. */
struct SongTableRow {
    const char* trackName;
    SongGenerator generator;
    float bpm;
    SongWave leadWave;
    float leadVolume;
    std::uint64_t steps;
    std::uint64_t stepLength;
    std::uint64_t loopLength;
};

inline const std::array<SongTableRow, 16> songTable = {{
    {"title", songTitle, 118.0f, SongWavePulse, 0.15f, 64, 11211, 717504},
    {"verse0", songVerse0, 146.0f, SongWavePulse, 0.15f, 64, 9061, 579904},
    {"verse1", songVerse1, 104.0f, SongWaveTriangle, 0.20f, 64, 12721, 814144},
    {"verse2", songVerse2, 128.0f, SongWavePulse, 0.15f, 64, 10335, 661440},
    {"verse3", songVerse3, 168.0f, SongWavePulse, 0.15f, 64, 7875, 504000},
    {"verse4", songVerse4, 132.0f, SongWaveSquare, 0.13f, 64, 10022, 641408},
    {"verse5", songVerse5, 150.0f, SongWavePulse, 0.15f, 64, 8820, 564480},
    {"verse6", songVerse6, 120.0f, SongWaveSaw, 0.11f, 64, 11025, 705600},
    {"verse7", songVerse7, 96.0f, SongWaveTriangle, 0.13f, 64, 13781, 881984},
    {"verse8", songVerse8, 112.0f, SongWavePulse, 0.14f, 64, 11812, 755968},
    {"verse9", songVerse9, 84.0f, SongWaveTriangle, 0.16f, 64, 15750, 1008000},
    {"miniboss", songMiniboss, 156.0f, SongWavePulse, 0.15f, 32, 8480, 271360},
    {"boss", songBoss, 164.0f, SongWavePulse, 0.15f, 64, 8067, 516288},
    {"null", songNull, 172.0f, SongWaveSaw, 0.15f, 64, 7691, 492224},
    {"special", songSpecial, 176.0f, SongWavePulse, 0.13f, 64, 7517, 481088},
    {"words", songWords, 76.0f, SongWaveTriangle, 0.16f, 64, 17407, 1114048},
}};
