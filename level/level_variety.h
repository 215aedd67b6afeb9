#pragma once

#include "level/level.h"

// The second pass over a freshly built chapter level, with its own seed: enemy
// variants and elites, rails, rings and pads along the route, the two hidden relics,
// one ambush per region and the hub's trial. A level without a route of at least
// 8 platforms, without gates or without a hub is left as it is.
void addLevelVariety(Level& level);
