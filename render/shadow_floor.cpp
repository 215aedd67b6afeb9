/*
 * Finds the shadow floor under a point by keeping the highest collision-platform top that overlaps
 * the feet and is not above them.
 */
#include "render/shadow_floor.h"

#include "level/platform_motion.h"

bool shadowFloor(const Level& level, const Vec3& feet, float& top) {
    bool found = false;
    for (const Platform& platform : level.platforms) {
        if (!isCollisionPlatform(platform) || !platformOverlaps(platform, feet, 0.0f)) continue;
        // The 0.05 slack still counts a top just above the feet, e.g. feet at 1.0 and a top at
        // 1.04.
        if (platform.pos.y > feet.y + 0.05f) continue;
        if (!found || platform.pos.y > top) top = platform.pos.y;
        found = true;
    }
    return found;
}
