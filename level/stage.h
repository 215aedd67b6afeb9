#pragma once

#include <string>
#include <vector>

#include "level/level.h"
#include "render/math3d.h"

// The map of a multiplayer match: a level and the points the match code uses.
struct Stage {
    Level level;
    std::string name;
    std::vector<Vec3> spawnPoints;
    std::vector<Vec3> itemPoints;
    std::vector<Vec3> orbPoints;
    std::vector<Vec3> courseLine;
    Vec3 finishPoint;
};
