/*
 * Declares the data form of music, the pattern helpers and the generator of each song.
 */
#pragma once

#include <string>
#include <vector>

// Every piece of music is text: four voices of short patterns and a tempo.
enum SongWave : int {
    SongWavePulse = 0,
    SongWaveSquare = 1,
    SongWaveTriangle = 2,
    SongWaveSaw = 3,
    // A drum track reads its pattern as the hits k, s, h and c instead of notes.
    SongWaveDrums = 4,
};

struct SongTrack {
    SongWave wave = SongWaveTriangle;
    float volume = 0.0f;
    std::string pattern;
    bool vibrato = false;

    bool operator==(const SongTrack&) const = default;
};

struct Song {
    // Each pattern step lasts half a beat, so 120 bpm gives steps of 11025 samples at 44100 Hz.
    float bpm = 120.0f;
    std::vector<SongTrack> tracks;  // lead, arpeggio, bass, drums
    // Level of the delayed copy mixed back in; zero or less renders no echo.
    float echo = 0.25f;

    bool operator==(const Song&) const = default;
};

using SongGenerator = Song (*)();

std::string repeatPattern(const std::string& pattern, int count);
Song makeSong(float bpm, const std::string& lead, const std::string& arpeggio, const std::string& bass,
              const std::string& drums, float leadVolume, SongWave leadWave);

Song songTitle();
Song songVerse0();
Song songVerse1();
Song songVerse2();
Song songVerse3();
Song songVerse4();
Song songVerse5();
Song songVerse6();
Song songVerse7();
Song songVerse8();
Song songVerse9();
Song songMiniboss();
Song songBoss();
Song songNull();
Song songSpecial();
Song songWords();
