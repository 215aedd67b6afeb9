#pragma once

#include <optional>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>

// In two-player mode these keys belong to player 2: player 1's bindings never see them.
inline bool reservedForPlayerTwo(int key) {
    switch (key) {
    case sf::Keyboard::RControl:
    case sf::Keyboard::RShift:
    case sf::Keyboard::Enter:
    case sf::Keyboard::PageDown:
    case sf::Keyboard::Delete:
    case sf::Keyboard::Left:
    case sf::Keyboard::Right:
    case sf::Keyboard::Up:
    case sf::Keyboard::Down: return true;
    default: return key >= sf::Keyboard::Numpad0 && key <= sf::Keyboard::Numpad6;
    }
}

// The pad of local player 0 or 1, -1 for none: alone, player 1 has pad 0; with two players
// pad 1 goes to player 2 when it is there, else player 2 takes pad 0 and player 1 has none.
inline int padOfPlayer(int player, bool twoPlayers, bool secondPadConnected) {
    if (!twoPlayers) return player == 0 ? 0 : -1;
    if (player == 0) return secondPadConnected ? 0 : -1;
    return secondPadConnected ? 1 : 0;
}

inline void showCursor(std::optional<sf::RenderWindow>& window, bool shown) {
    if (window) window->setMouseCursorVisible(shown);
}
