/*
 * Turns lobby settings into display text and colours: map names per mode, start-region names,
 * member labels with a bot's difficulty, and difficulty colours. Map indices out of range are
 * clamped, not rejected, so any int yields a name.
 */
#include "multiplayer/lobby_labels.h"

#include <algorithm>
#include <array>

#include "content/chapter_table.h"

namespace mp {

namespace {

// Both the arena and the course tables hold this many names. mapCountFor returns it for every mode
// except Together.
constexpr int kArenaCount = 4;

constexpr std::array<const char*, kArenaCount> kArenaNames = {"Meadow Ring", "Clockwork Crown", "Ember Pit",
                                                              "Frost Rink"};
constexpr std::array<const char*, kArenaCount> kCourseNames = {"Meadow Dash", "Reef Run", "Citadel Climb",
                                                               "Frostfall Slide"};

}  // namespace

int mapCountFor(MatchMode mode) { return mode == MatchMode::Together ? chapterCount : kArenaCount; }

std::string mapNameFor(MatchMode mode, int mapIndex) {
    switch (mode) {
    case MatchMode::Battle: return kArenaNames[std::size_t(std::clamp(mapIndex, 0, kArenaCount - 1))];
    case MatchMode::Race:
    case MatchMode::AttackRace: return kCourseNames[std::size_t(std::clamp(mapIndex, 0, kArenaCount - 1))];
    // Covers Together and any other mode value. Example: mapIndex -3 clamps to chapter 0 and shows
    // as "Chapter 1: " followed by the first chapter's title.
    default: {
        const int chapter = std::clamp(mapIndex, 0, chapterCount - 1);
        return "Chapter " + std::to_string(chapter + 1) + ": " + chapterTable()[std::size_t(chapter)].title;
    }
    }
}

std::string startRegionName(int region) {
    if (region == 0) return "The Crossroads";
    if (region == 5) return "The boss's region";
    return "Region " + std::to_string(region);
}

std::string memberLabel(const Member& member) {
    if (!member.bot) return member.name;
    return member.name + " (" + difficultyName(member.botLevel) + ")";
}

// Levels below 0 share the first colour, and every level above 1 gets the last one.
sf::Color difficultyColour(int level) {
    if (level <= 0) return sf::Color(90, 200, 100);
    if (level == 1) return sf::Color(220, 170, 40);
    return sf::Color(220, 70, 70);
}

}  // namespace mp
