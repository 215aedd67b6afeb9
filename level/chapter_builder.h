#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>

#include "level/level.h"
#include "render/math3d.h"

// A chapter's whole level, built from its index alone (0-19; callers clamp).
Level buildChapterLevel(std::int32_t chapter);

constexpr std::int32_t kChapterRegionCount = 5;
// The turn between two neighbouring regions around the hub (2π/5, as the builder rounds it).
constexpr float kRegionTurn = 1.2566371f;

// The running state of one chapter build: the level so far, its generator and the
// path cursor every piece continues from. Each piece draws from `generator` in a
// fixed order, so the level is the same on every machine.
struct ChapterBuilder {
    explicit ChapterBuilder(std::int32_t chapterIndex);

    Level level;
    std::mt19937 generator;
    std::int32_t chapter = 0;
    std::int32_t theme = 0;
    float difficulty = 0.0f;
    float heading = 0.0f;
    float regionHeading = 0.0f;
    float startAngle = 0.0f;
    Vec3 cursor;
    float prevExtent = 6.0f;
    std::int32_t lastKind = PlatformSolid;
    float lowestY = -6.0f;

    std::int32_t lostPageAfter = 4;
    std::array<std::int32_t, kChapterRegionCount> regionKinds = {};
    std::int32_t puzzleRegionsBuilt = 0;

    // Path pieces.
    std::int32_t pickPlatformKind(bool allowSpin);
    void wanderHeading(float x);
    float clampRise(float rise) const;
    std::int32_t placeNextPlatform(float a, float b, bool round, std::int32_t kind, float gap, float rise);
    void addPickupArc(const Vec3& from, const Vec3& to, std::int32_t n);
    // Three steps that appear once revealed, evenly between edge and nearEdge, rising by rise.
    void addGhostSteps(const Vec3& edge, const Vec3& nearEdge, float rise, std::vector<std::int32_t>& owner);
    void scatterDecorations(std::int32_t platform, std::int32_t n);
    void addBridge(std::int32_t from, std::int32_t to);
    std::int32_t addHop(bool themed, float bridgeChance);
    std::int32_t addFightPlatform(bool withCheckpoint);
    void addLostPageBranch();
    void addPortalBranch();
    std::int32_t addRegionGate(std::int32_t r, std::int32_t kind, bool isLast);

    // Puzzle rooms.
    std::int32_t addPuzzleRoom(std::int32_t puzzleKind);
    void addPuzzleExit(std::int32_t puzzle);

    // The chapter, step by step.
    void drawOpening();
    void chooseRegionKinds();
    void buildHub();
    void buildRegion(std::int32_t region);
    void buildJourney();
    void buildPuzzleRegion(std::int32_t regionKind);
    void buildSilenceChase();
    Vec3 buildClimb();
    void buildArena(std::int32_t region, const std::optional<Vec3>& tower);
    void addSatellites();
    void finishLevel();

    // Small helpers shared by the pieces.
    std::int32_t lastRoutePlatform() const;
    float extentOf(std::int32_t platform) const;
    void addSpark(const Vec3& position);
    void addHeart(const Vec3& position);
    void addCheckpoint(const Vec3& position);
    void addEnemy(std::int32_t kind, const Vec3& position, std::int32_t platform, float phase);
    // count sparks round a centre, one unit above it, the first along +x.
    void addSparkRing(const Vec3& centre, float radius, std::int32_t count);
};

// dir(h): the unit heading h in the ground plane.
Vec3 headingVector(float heading);
