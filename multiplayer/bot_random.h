#pragma once

#include <cstdint>
#include <vector>

// The bots' own generator, shared with random bot hero picks: x = x * 1664525 + 1013904223.
// A draw is the new state's top 24 bits as a fraction, in [0, 1).
inline float nextBotDraw(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) * (1.0f / 16777216.0f);
}

// What a bot's draw decides; the number and order of draws is part of how bots play.
enum class BotDraw : int {
    ThinkRhythm = 0,
    WanderStart = 1,
    WanderHeading = 2,
    Engage = 3,
    AbilityUse = 4,
};

// Every bot draw in the order made, when a test asks for it.
struct BotDrawLog {
    std::vector<BotDraw> draws;
};
