#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Window.hpp>

// Top-left corner that centres a window of windowSize on a desktop of desktopSize.
// A window larger than the desktop keeps its title bar reachable: neither coordinate
// goes below 0.
sf::Vector2i centredWindowPosition(sf::Vector2u desktopSize, sf::Vector2u windowSize);

// Moves an open windowed window to the centre of the desktop. The window library leaves
// a new window wherever the system puts it, which can be partly off the screen.
void centreOnDesktop(sf::Window& window);
