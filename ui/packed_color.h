#pragma once

#include <SFML/Graphics/Color.hpp>

#include "render/math3d.h"

// A table colour (red in the lowest byte) as SFML's colour.
inline sf::Color toSfColor(PackedColor color) {
    return {colorRed(color), colorGreen(color), colorBlue(color), colorAlpha(color)};
}
