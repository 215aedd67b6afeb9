#include "app/window_placement.h"

#include <algorithm>
#include <cstdint>

#include <SFML/Window/VideoMode.hpp>

namespace {

int centredOffset(unsigned desktop, unsigned window) {
    return int(std::max<std::int64_t>(0, (std::int64_t(desktop) - std::int64_t(window)) / 2));
}

}  // namespace

sf::Vector2i centredWindowPosition(sf::Vector2u desktopSize, sf::Vector2u windowSize) {
    return {centredOffset(desktopSize.x, windowSize.x), centredOffset(desktopSize.y, windowSize.y)};
}

void centreOnDesktop(sf::Window& window) {
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    window.setPosition(centredWindowPosition({desktop.width, desktop.height}, window.getSize()));
}
