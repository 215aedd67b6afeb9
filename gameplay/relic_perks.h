#pragma once

#include <array>
#include <string>

constexpr int kRelicBitCount = 60;  // three relics in each of the 20 chapters

// A reward for the relics found in a save: granted once the count is reached.
struct RelicPerk {
    int count = 0;
    const char* name = "";
    const char* description = "";
};

const std::array<RelicPerk, 5>& relicPerks();

// The relic banner for the relic that makes `found` relics, with the perk it brings.
std::string relicBannerFor(int found);
