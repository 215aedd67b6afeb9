/*
 * Turns a stored match mode byte and a bot difficulty number into display names.
 */
#include "multiplayer/match_mode.h"

namespace mp {

// Any byte above 2, not just 3, reads as "Attack Race".
std::string modeName(std::uint8_t mode) {
    switch (mode) {
    case 0: return "Together";
    case 1: return "Race";
    case 2: return "Battle";
    default: return "Attack Race";
    }
}

std::string modeName(MatchMode mode) { return modeName(static_cast<std::uint8_t>(mode)); }

std::string difficultyName(int level) {
    if (level <= 0) return "Easy";
    if (level == 1) return "Normal";
    return "Hard";
}

}  // namespace mp
