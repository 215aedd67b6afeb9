#pragma once

#include <cstdint>

#include "level/level.h"
#include "render/math3d.h"

// The autopilots steer in the ground plane: these vectors ignore y.

// (x, 0, z) scaled to length 1; zero when that length is at most 1e-6.
Vec3 flatUnit(const Vec3& v);
// (x, 0, z) of the vector from a to b.
Vec3 flatOffset(const Vec3& from, const Vec3& to);

// The platform at an index of the level, or null when the index is outside its list.
const Platform* levelPlatform(const Level& level, std::int32_t index);

// Half size used for gap measures: a round platform's radius, a box's smaller half side.
float platformExtent(const Platform& platform);

// Carrying bodies now (isCollisionPlatform), and for a phase platform in the quarter of its
// cycle that keeps it solid a while.
bool safeToLand(const Platform& platform, float levelClock);

// The Light Tiles tile to press first for a solver's press mask: its lowest bit among the
// nine tiles (a mask of -1, no solution, gives tile 0); -1 when no tile needs a press.
int firstTileToPress(std::int32_t pressMask);

// A puzzle's room-space point (x, z) in the world at the room's height, and back.
Vec3 roomToWorld(const Platform& room, const Vec3& local);
Vec3 worldToRoom(const Platform& room, const Vec3& world);

// The nearest enemy of the level, by distance in the ground plane, among those the filter
// accepts; the earlier one on a tie. An index, never a reference: waves append to the list.
struct NearestEnemy {
    int index = -1;
    float distance = 1e9f;
};

template <typename Filter>
NearestEnemy nearestEnemy(const Level& level, const Vec3& from, Filter accepts) {
    NearestEnemy nearest;
    for (std::size_t i = 0; i < level.enemies.size(); ++i) {
        const EnemySpawn& enemy = level.enemies[i];
        if (!accepts(enemy)) continue;
        const float d = lengthXZ(flatOffset(from, enemy.pos));
        if (d < nearest.distance) {
            nearest.index = int(i);
            nearest.distance = d;
        }
    }
    return nearest;
}
