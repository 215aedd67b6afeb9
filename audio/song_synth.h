#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/song.h"

// Renders a Song into one seamless loop of signed 16-bit mono samples.
constexpr int songSampleRate = 44100;

// No render grows past ten minutes, whatever the tempo and pattern length.
constexpr std::uint64_t songMaxLoopLength = 44100ull * 600ull;

struct SongTiming {
    std::uint64_t stepLength = 0;  // samples per step
    std::uint64_t steps = 0;       // the longest track's token count
    std::uint64_t loopLength = 1;  // samples in the loop, at least 1
};

std::uint64_t songStepLength(float bpm);
std::vector<std::string_view> splitSongPattern(const std::string& pattern);
float songNoteFrequency(std::string_view token);  // 0 when the token is not a note
SongTiming songTiming(const Song& song);

// The soft clip of one mixed value: tanh(1.1 x) x 30000, truncated; 0 for a value that is not a number.
std::int16_t songSample(float mixValue);
void songSamples(const float* mix, std::int16_t* samples, std::size_t count);

std::vector<std::int16_t> renderSong(const Song& song);
