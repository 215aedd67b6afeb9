#pragma once

#include "level/level_records.h"
#include "render/math3d.h"

// Footprints and motion work in the x/z plane only; heights are the callers' business.

// True when a circle of radius r around the point's (x, z) overlaps the footprint.
bool platformOverlaps(const Platform& platform, const Vec3& point, float r);

// Moves an overlapping body sideways until it just touches the footprint.
bool pushOutOfPlatform(const Platform& platform, Vec3& body, float r);

// One frame of motion: t is the level clock after this frame's advance, dt the
// frame time the platforms get.
void updatePlatform(Platform& platform, float t, float dt);

// A point of the platform's own frame (x across, z along, y above its top) placed
// in the world by the platform's position and yaw.
Vec3 platformFramePoint(const Platform& platform, const Vec3& local);

// The other way round: a world point in the platform's own frame.
Vec3 platformLocalPoint(const Platform& platform, const Vec3& world);

// Solid, not falling, neither a hidden ghost step nor swallowed, and risen far
// enough out of its reveal fade: only then does a platform carry and block bodies.
bool isCollisionPlatform(const Platform& platform);
