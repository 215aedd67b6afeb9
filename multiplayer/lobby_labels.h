#pragma once

#include <string>

#include <SFML/Graphics/Color.hpp>

#include "multiplayer/match_mode.h"
#include "multiplayer/member.h"

namespace mp {

// Number of maps a mode picks from: the 20 chapters for Together, 4 arenas or courses otherwise.
int mapCountFor(MatchMode mode);
// "Meadow Ring" and the other arenas for Battle, the courses for the races (index clamped
// to 0..3), "Chapter n: title" for Together (chapter clamped to 0..19).
std::string mapNameFor(MatchMode mode, int mapIndex);
// "The Crossroads" (0), "The boss's region" (5), "Region r" otherwise.
std::string startRegionName(int region);
// A person's name, or a bot's with its level: "Bot 1 (Hard)".
std::string memberLabel(const Member& member);
// Green for Easy (0 or below), amber for Normal (1), red for Hard (above 1).
sf::Color difficultyColour(int level);

}  // namespace mp
