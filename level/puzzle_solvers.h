#pragma once

#include <cstdint>
#include <vector>

#include "level/level_records.h"
#include "render/math3d.h"

// Light Tiles: nine tiles in a 3 x 3 grid, tile k at row k / 3, column k % 3.
void pressLightTile(std::vector<bool>& state, std::int32_t k);

// The press mask (bit k = press tile k once) with the fewest presses that lights
// every tile, the smallest such mask among equals; -1 when none does.
std::int32_t solveLightTiles(const std::vector<bool>& state);

// The first push, a unit step along x or z, of a shortest route that shoves the
// crate onto the goal; (0, 0, 0) when it is there already or cannot get there.
Vec3 crateRouteStep(const Puzzle& puzzle);
