#pragma once

#include <algorithm>
#include <array>

// How a Battle bot of one level thinks and plays.
struct BotLevelRow {
    float thinkInterval;  // seconds between thinks, before the random spread
    float engageChance;
    float groundMoveFactor;  // the share of full input it walks with
    bool wanders;
    bool plansGapJumps;
    bool usesAbility;    // heroes other than Viz
    float abilityWait;   // seconds after an ability use
    float breathWait;    // Viz: seconds after a Golden Breath
    bool flees;
};

inline constexpr std::array<BotLevelRow, 3> kBotLevels = {{
    {0.45f, 0.35f, 0.72f, true, false, false, 0.0f, 2.5f, false},  // Easy
    {0.2f, 0.7f, 0.92f, false, true, true, 2.0f, 1.9f, false},     // Normal
    {0.08f, 1.0f, 1.0f, false, true, true, 1.0f, 1.3f, true},      // Hard
}};

inline const BotLevelRow& botLevelRow(int level) { return kBotLevels[std::size_t(std::clamp(level, 0, 2))]; }
