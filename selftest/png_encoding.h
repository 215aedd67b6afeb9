#pragma once

#include <string>

#include <SFML/Graphics/Image.hpp>

// The image as the bytes of a PNG file; empty when it cannot be encoded. Encoding in
// memory lets the caller see whether the file was really written.
std::string encodePng(const sf::Image& image);
