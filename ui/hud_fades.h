#pragma once

#include <SFML/Graphics/Color.hpp>

#include "render/math3d.h"

// The HUD's fades. A fade factor f becomes an alpha byte as the integer part of f x 255,
// truncated, never rounded; factors outside 0..1 are clamped first.

sf::Uint8 fadeByte(float factor);

// The colour with its alpha replaced by the integer part of alpha x factor.
sf::Color scaleAlpha(sf::Color color, float factor);

// A table colour with its alpha multiplied by the factor, as an SFML colour.
sf::Color fadedTableColor(PackedColor color, float factor);

// The black over a player's view while the hero dies or falls out: darkens over the first
// 0.5 s of a 1.1 s death timer, black at 0.6 s left, clears over the last 0.6 s.
sf::Uint8 fallFadeAlpha(float deathTimer);

// Viz's Domain Expansion, 6 s counting down: the golden tint flashes in at 205, falls to
// 35 within half a second and fades out over the last 0.6 s.
sf::Uint8 domainTintAlpha(float domainTimer);

// The Domain Expansion's two titles: they grow over the first quarter second and fade out
// between 2.1 s and 2.6 s after the start.
struct DomainTitles {
    bool shown = false;
    sf::Uint8 alpha = 0;
    unsigned domainSize = 0;
    unsigned rainSize = 0;
};
DomainTitles domainTitles(float domainTimer);

// The Multiversal Form line's colour, cycling with the animation clock.
sf::Color formCycleColor(float animClock);
