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

std::vector<std::int16_t> renderSong(const Song& song);
