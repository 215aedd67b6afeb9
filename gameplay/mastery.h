#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Mastery: every hero's experience raises its level from 1 to 30; seven levels unlock perks.

constexpr int kMasteryMaxLevel = 30;
constexpr int kMasteryPerkCount = 7;
constexpr int kToughLevel = 15;

struct MasteryPerk {
    int level = 0;
    std::string name;
    std::string description;
};

// Perk row by index (clamped to 0..6) for a hero of this ability kind.
MasteryPerk masteryPerk(int index, int abilityKind);

// Experience from level L to L + 1.
constexpr int masteryLevelCost(int level) { return 20 * level + 40; }

// The level an experience total reaches, the experience into that level and that level's cost.
struct MasteryProgress {
    int level = 1;
    int intoLevel = 0;
    int levelCost = masteryLevelCost(1);
};
MasteryProgress masteryProgress(int experience);
int masteryLevelOf(int experience);

// "mastery.txt", or "test_mastery.txt" in test mode, inside the data folder.
std::string masteryFilePath(bool testMode);
// Every hero's experience in hero order, each number followed by one blank.
std::string formatMastery(const std::vector<int>& experience);
// Reads numbers into experience[0], [1], ... by formatted stream extraction, stopping at
// the first that does not read: that hero gets 0 and the heroes after it keep their values.
// Then every negative value becomes 0. Numbers past the list's end are ignored.
void parseMastery(const std::string& text, std::vector<int>& experience);
// parseMastery of the file's text; a missing or unreadable file changes nothing.
void readMasteryFile(const std::string& path, std::vector<int>& experience);

// Relics found among bits 0..59 of a relic mask.
int masteryRelicCount(std::int64_t relicMask);
