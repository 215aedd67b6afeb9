#pragma once

#include <cstdint>
#include <vector>

#include "level/level_records.h"
#include "render/math3d.h"

// One playable space as plain data: a chapter level, a menu backdrop or the
// level part of a multiplayer stage. Copied and moved whole; lists only grow
// while a level is built, platforms that vanish in play are flagged instead.
struct Level {
    std::int32_t chapter = 0;
    std::int32_t world = 0;
    std::vector<Platform> platforms;
    std::vector<EnemySpawn> enemies;
    std::vector<PickupSpot> sparks;
    std::vector<PickupSpot> hearts;
    Vec3 lostPageSpot;
    std::uint8_t lostPageFound = 0;
    Vec3 portalSpot;
    std::uint8_t portalUsed = 0;
    std::uint8_t hasPortal = 0;
    std::vector<PickupSpot> checkpoints;
    std::vector<Geyser> geysers;
    std::vector<Decoration> decorations;
    std::vector<Puzzle> puzzles;
    std::vector<RegionGate> gates;
    std::vector<SilenceChase> chases;
    std::vector<BossArena> arenas;
    std::vector<Rail> rails;
    std::vector<LaunchLink> pads;
    std::vector<LaunchLink> rings;
    std::vector<HiddenRelic> relics;
    std::vector<AmbushSpot> ambushes;
    Vec3 trialCentre;
    std::vector<Vec3> trialOrbs;
    std::vector<bool> trialTaken;
    std::uint8_t trialRunning = 0;
    std::uint8_t trialBeaten = 0;
    float trialTimeLeft = 0.0f;
    float trialTime = 30.0f;
    float trialCooldown = 0.0f;
    std::uint8_t hasTrial = 0;
    std::vector<std::int32_t> route;
    std::int32_t hubPlatform = -1;
    float hubRadius = 34.0f;
    std::vector<std::int32_t> ghostSteps;
    std::vector<std::int32_t> regionStarts;
    Vec3 startPoint;
    FinalArena finalArena;
    float killHeight = -20.0f;
    float clock = 0.0f;

    bool operator==(const Level&) const = default;
};

void initLevel(Level& level);
std::int32_t addPlatform(Level& level, const Vec3& position, float radius, float halfDepth, float yaw, bool round,
                         std::int32_t kind);
Platform makePlatform(const Vec3& position, float radius, float halfDepth, float yaw, bool round, std::int32_t kind);

// The platform an element refers to; an index outside the list is no platform at all.
const Platform* platformAtIndex(const Level& level, std::int32_t index);

void copyLevel(Level& destination, const Level& source);
void moveLevel(Level& destination, Level& source);

// Display names; an unknown kind gives an empty text.
const char* platformKindName(std::int32_t kind);
const char* puzzleKindName(std::int32_t kind);
const char* regionKindName(std::int32_t kind);
const char* regionKindHint(std::int32_t kind);
