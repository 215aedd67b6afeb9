#pragma once

#include <SFML/Graphics/Color.hpp>

// Colours that every part of the in-game HUD shares.

inline const sf::Color kHudTextOutline(0, 0, 0, 200);
inline const sf::Color kHudNoOutline(0, 0, 0, 0);
inline const sf::Color kHudPanelFill(12, 10, 30, 210);
inline const sf::Color kHudPanelEdge(255, 255, 255, 60);

// A text outline that fades with its text.
inline sf::Color fadedOutline(sf::Uint8 alpha) { return {0, 0, 0, alpha}; }
