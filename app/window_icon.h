#pragma once

#include <SFML/Graphics/Image.hpp>

// The 64x64 eye emblem of the game window, drawn in code.
sf::Image makeWindowIcon();
