#pragma once

#include <initializer_list>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/Vector2.hpp>

#include "ui/draw_log.h"

// The HUD's own SFML shapes beside the 2D kit, drawn once with the default render states
// and, when a draw log is given, recorded in it. Without a target only the log sees them.

// A filled convex shape of the given points, placed at position, without outline.
void drawConvexShape(sf::RenderTarget* target, DrawLog* log, std::initializer_list<sf::Vector2f> points,
                     sf::Vector2f position, sf::Color fill);

// A filled circle of pointCount points whose bounding box starts at corner, without outline.
void drawCircleShape(sf::RenderTarget* target, DrawLog* log, sf::Vector2f corner, float radius, std::size_t pointCount,
                     sf::Color fill);

// A vertex array as it is (the chase vignette's triangle strip).
void drawVertexStrip(sf::RenderTarget* target, DrawLog* log, const sf::VertexArray& strip);
