#pragma once

#include <string>

namespace mp {

// Longest name the game keeps, in characters.
inline constexpr int maxPlayerNameLength = 14;

// The text without leading and trailing blanks, tabs, carriage returns and line feeds.
std::string trimWhitespace(const std::string& text);
// The name as every part of the game keeps it: printable ASCII only, at most the first
// 14 such characters, trimmed; "Player" when nothing is left.
std::string cleanPlayerName(const std::string& text);

}  // namespace mp
