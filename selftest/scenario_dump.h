#pragma once

#include <cstddef>
#include <string>

#include "level/level.h"

// One line of the "dump" scenario: the platform at route position j, and for j >= 1
// the gap and height step from the platform before it. Empty when j is off the route.
std::string routeDumpLine(const Level& level, std::size_t j);
