#pragma once

#include <array>
#include <string>
#include <vector>

#include "render/math3d.h"

constexpr int kSpecialOrb = 0;
constexpr int kSpecialMine = 1;
constexpr int kSpecialGateCount = 3;
constexpr float kSpecialTrackLength = 640.0f;
constexpr std::array<float, 3> kSpecialLanes = {-2.4f, 0.0f, 2.4f};

// One orb or mine of the special stage's track; a taken item is neither touched nor drawn.
struct SpecialItem {
    float distance = 0.0f;
    float side = 0.0f;
    float height = 0.0f;
    int kind = kSpecialOrb;
    bool taken = false;
};

// The run for a world's Verse Shard, built fresh by every start.
struct SpecialStage {
    int world = 0;
    float distance = 0.0f;
    float side = 0.0f;
    float height = 0.0f;
    float verticalSpeed = 0.0f;
    float length = kSpecialTrackLength;
    float mineSlowTimer = 0.0f;
    float endTimer = 0.0f;  // 0 while the run is on
    float messageTimer = 0.0f;
    int orbs = 0;
    int gatesPassed = 0;
    std::array<float, kSpecialGateCount> gatePositions{};
    std::array<int, kSpecialGateCount> quotas{};
    std::vector<SpecialItem> items;
    bool failed = false;
    bool won = false;
    std::string message;
    Vec3 savedPosition;
};

// The track's frame at a distance: tangent, right (positive side) and up.
struct SpecialTrackFrame {
    Vec3 tangent;
    Vec3 right;
    Vec3 up;
};

// The centre line of the track: it runs along +z and weaves sideways and up and down.
Vec3 specialTrackCentre(float distance);
SpecialTrackFrame specialTrackFrame(float distance);
// The world point at a distance along the track, a side offset and a height above it.
Vec3 specialTrackPoint(float distance, float side, float height);

// The course of a world (clamped to 0..9): its orbs and mines, gates and quotas. The same
// world gives the same course on every machine.
SpecialStage buildSpecialStage(int world);
