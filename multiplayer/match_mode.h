#pragma once

#include <cstdint>
#include <string>

// The kind of match a lobby plays next; it travels in one byte.
enum class MatchMode : std::uint8_t { Together = 0, Race = 1, Battle = 2, AttackRace = 3 };

// How well a Battle bot plays.
enum class BotLevel : int { Easy = 0, Normal = 1, Hard = 2 };

namespace mp {

// "Together", "Race", "Battle", and "Attack Race" for every other value.
std::string modeName(std::uint8_t mode);
std::string modeName(MatchMode mode);
// "Easy" at 0 or below, "Normal" at 1, "Hard" at 2 or above.
std::string difficultyName(int level);

}  // namespace mp
