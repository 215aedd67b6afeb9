#pragma once

#include <vector>

#include "level/level.h"
#include "render/math3d.h"

// A path is a polyline walked in the ground plane: its lengths count x and z only.
float pathDistanceOf(const std::vector<Vec3>& path, const Vec3& p);
Vec3 pathPointAt(const std::vector<Vec3>& path, float s, float* heading = nullptr);

// A rail is walked in full 3D; its lengths are measured once, after its points are laid.
void buildRailLengths(Rail& rail);
Vec3 railPointAt(const Rail& rail, float s, Vec3* direction = nullptr);

// The storm world's gusts: a 4-second push every 9 s, each from further round.
Vec3 windGust(const Level& level);
