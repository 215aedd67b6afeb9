#pragma once

#include <string>
#include <vector>

#include <SFML/Graphics/Font.hpp>

// True when the font draws a capital letter: a font file cut short can still open
// and then draw nothing at all.
bool fontDrawsLetters(const sf::Font& font);
// Loads the first candidate that opens and draws letters; false when none does.
bool loadFirstUsableFont(sf::Font& font, const std::vector<std::string>& candidates);
