/*
 * Asks for 24-bit depth, no stencil, the given antialiasing, version 1.1.
 */
#include "render/context_settings.h"

sf::ContextSettings makeContextSettings(unsigned antialiasing) {
    return sf::ContextSettings(24, 0, antialiasing, 1, 1, sf::ContextSettings::Default);
}
