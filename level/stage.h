#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"
#include "render/math3d.h"

// The map of a multiplayer match: a level and the points the match code uses.
// Copied and moved memberwise like a Level.
struct Stage {
    Level level;
    std::string name;
    std::vector<Vec3> spawns;
    std::vector<Vec3> itemPoints;
    std::vector<Vec3> orbPoints;
    std::vector<Vec3> courseLine;
    Vec3 finish;

    bool operator==(const Stage&) const = default;
};

void initStage(Stage& stage);
void destroyStage(Stage& stage);

// addPlatform, except that a half height above 0 replaces the default thickness.
std::int32_t addStagePlatform(Stage& stage, const Vec3& position, float radius, float halfDepth, bool round,
                              std::int32_t kind, float yaw, float halfHeight);

// 28 far islands in a ring between the two distances.
void scatterFarIslands(Stage& stage, std::uint32_t seed, float minDistance, float maxDistance);

// Decorations near the rim of one platform.
void scatterStageDecorations(Stage& stage, std::int32_t platform, std::int32_t count, std::uint32_t seed);
