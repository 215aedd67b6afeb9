#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SFML/Graphics/Font.hpp>

// True when the font draws a capital letter: a font file cut short can still open
// and then draw nothing at all.
bool fontDrawsLetters(const sf::Font& font);
// No font file is larger; a candidate that is, and anything but a regular file (a folder,
// a FIFO, a device), is passed over without being opened.
constexpr std::uint64_t kMaxFontFileBytes = 64ull * 1024 * 1024;
// Loads the first candidate that opens and draws letters; false when none does.
bool loadFirstUsableFont(sf::Font& font, const std::vector<std::string>& candidates);
