#pragma once

#include "level/level.h"
#include "render/math3d.h"

// What a Battle bot knows of the ground: probes of the level's usable platforms (solid,
// not falling, neither a ghost step nor swallowed, risen out of their reveal).

// Some usable platform's footprint holds the point's x and z with its top above
// height - 3 and at most height + 0.7.
bool hasGroundAt(const Level& level, const Vec3& point, float height);

// Some usable platform's footprint holds the point's x and z with its top at most
// `reach` above the point.
bool hasFloorBelow(const Level& level, const Vec3& point, float reach);

// A landing across the gap ahead of the origin along the unit direction d: the first
// point past the edge, in steps of 0.25, where a platform near the origin's height holds
// it and one more unit beyond. A higher platform must be closer. False when none.
bool findGapLanding(const Level& level, const Vec3& origin, const Vec3& d, Vec3& landing);

// The heading a bot on the ground takes among 16 around its wish: the walkable one
// closest to it, or a jump over a gap when that scores higher.
struct BotSteering {
    Vec3 dir;
    float score = -9.0f;  // below -8 when nothing was found
    bool gapJump = false;
    Vec3 landing;
};

BotSteering steerBot(const Level& level, const Vec3& position, const Vec3& desired, bool plansGapJumps,
                     float stuckTime);
