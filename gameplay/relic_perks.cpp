/*
 * Holds the fixed table of relic-count perks and builds the relic banner text. When the new count
 * matches a perk's count exactly, the banner gains that perk's line.
 */
#include "gameplay/relic_perks.h"

const std::array<RelicPerk, 5>& relicPerks() {
    static const std::array<RelicPerk, 5> perks = {{
        {5, "Swift Soles", "You run a little faster"},
        {15, "Stout Heart", "One more heart"},
        {30, "Showboat", "Combos are worth twice the sparks"},
        {45, "Warded", "Start every chapter with a shield"},
        {60, "Relic Master", "Your spin reaches much further"},
    }};
    return perks;
}

std::string relicBannerFor(int found) {
    std::string text = "RELIC FOUND!   " + std::to_string(found) + " / " + std::to_string(kRelicBitCount);
    for (const RelicPerk& perk : relicPerks())
        if (perk.count == found) text += std::string("\nNew perk: ") + perk.name + " - " + perk.description;
    return text;
}
