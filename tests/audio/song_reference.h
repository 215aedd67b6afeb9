#pragma once

#include <cstdint>
#include <vector>

#include "audio/song.h"

// A sample-by-sample rendering that follows the synthesizer's rules literally, with no tables,
// blocks or fused passes. The real renderer must match it bit for bit.
std::vector<std::int16_t> renderSongReference(const Song& song);
