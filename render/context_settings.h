#pragma once

#include <SFML/Window/ContextSettings.hpp>

// The game's window and off-screen targets: a legacy (compatibility) context for the
// fixed-function 3D pass, with a 24-bit depth buffer.
sf::ContextSettings makeContextSettings(unsigned antialiasing);
