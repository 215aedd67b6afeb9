#pragma once

#include <SFML/Graphics/VertexArray.hpp>

struct WorldInfo;

constexpr int kSkyStarCount = 160;

// The vertical gradient from the world's sky-top colour to its sky colour over a width x height target.
sf::VertexArray skyGradient(const WorldInfo& row, float width, float height);
// The stars of a dark world (embers in world 6) as one triangle list, three vertices each;
// empty for the other worlds. The same seed every frame keeps them in place.
sf::VertexArray skyStars(int world, float width, float height, float animClock);
