#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mp {

// Longest name the game keeps, in characters.
inline constexpr int maxPlayerNameLength = 14;

// The text without leading and trailing blanks, tabs, carriage returns and line feeds.
std::string trimWhitespace(const std::string& text);
// The first maxLength characters of the text that are printable ASCII; every other
// byte is dropped.
std::string keepPrintableAscii(std::string_view text, std::size_t maxLength);
// The name as every part of the game keeps it: printable ASCII only, at most the first
// 14 such characters, trimmed; "Player" when nothing is left.
std::string cleanPlayerName(const std::string& text);
// A text another machine sent, as this one shows and logs it: at most maxLength
// characters, each control character made a blank so it cannot break or colour a line.
std::string cleanPeerText(std::string_view text, std::size_t maxLength);

}  // namespace mp
