#pragma once

#include "level/level_records.h"
#include "render/math3d.h"

// Where the hero walks next to shove a Crate Shove crate along `push`, all in room space:
// `spot` is where it must stand (1.7 behind the crate), `target` the next cell of a
// breadth-first path around the blocks and the crate toward that spot, or the spot itself
// when the path's next cell is the goal cell or no path exists.
struct CrateApproach {
    Vec3 spot;
    Vec3 target;
    bool pathFound = false;
};

CrateApproach planCrateApproach(const Puzzle& puzzle, const Vec3& push, const Vec3& heroInRoom);
