#pragma once

#include <SFML/Graphics/VertexArray.hpp>

// The Silence Chase seen from one player: how close the silence is (0 far, at most 0.97),
// the gap bar's fill (0 caught, 1 at 20 units or more ahead), and the dark ring that
// closes in on the player's view as the silence nears.

float chaseCloseness(float pathDistance, float chaseDistance);
float chaseGapFraction(float pathDistance, float chaseDistance);

constexpr int kVignetteSteps = 48;
constexpr int kVignetteVertices = 2 * (kVignetteSteps + 1);

// A triangle strip of 98 vertices, inner and outer in turn around the centre of the
// player's view: the inner ellipse shrinks with closeness, the outer edge reaches past the
// view's rectangle.
sf::VertexArray chaseVignetteStrip(float closeness, int playerIndex, bool twoPlayers);
