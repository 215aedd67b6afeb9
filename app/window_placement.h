#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Window.hpp>

#include "platform/work_area.h"

// Top-left corner that centres a window of windowSize on a desktop of desktopSize.
// A window larger than the desktop keeps its title bar reachable: neither coordinate
// goes below 0.
sf::Vector2i centredWindowPosition(sf::Vector2u desktopSize, sf::Vector2u windowSize);

struct WindowPlacement {
    sf::Vector2u clientSize;
    sf::Vector2i outerPosition;
};

// Where a window whose frame reaches `frame` past its client area goes in a work area: the
// wanted client size where it fits there with its frame, else the largest client of the same
// shape that does (1280x720 steps down by 16x9, never below one step); the outer frame centred
// in the work area, never above or left of it, so its title bar stays reachable.
WindowPlacement fitInWorkArea(const sf::IntRect& workArea, const FrameInsets& frame, sf::Vector2u wantedClient);

// Places a new windowed window. On Windows the whole frame lies in the work area of the
// monitor the window opened on, clear of the taskbar; elsewhere the window is centred on the
// desktop. The window library leaves a new window wherever the system puts it, which can be
// partly off the screen.
void placeOnDesktop(sf::Window& window);
