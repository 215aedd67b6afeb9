/*
 * Checks buildBattleArena for every map index, and the stage helpers it relies on. Each map is
 * compared against a row of expected counts covering spawns, item and orb points, platforms, pads,
 * rings and rails. Every map must also carry 28 far islands in a fixed distance band, hearts that
 * mirror its item points, and a start point equal to its first spawn. Further tests pin
 * out-of-range map clamping, field-for-field determinism and a few shape details of each map. They
 * also cover how addStagePlatform picks thickness and how scatterStageDecorations places
 * ornaments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "level/battle_arena.h"

namespace {

// Holds one row of expectations per map: its name, its world, and how many of each element the
// built stage should contain.
struct ArenaCounts {
    const char* name;
    std::int32_t world;
    std::size_t spawns;
    std::size_t itemPoints;
    std::size_t orbPoints;
    std::size_t platforms;
    std::size_t pads;
    std::size_t rings;
    std::size_t rails;
};

// The rows are indexed by map number, so their order must match buildBattleArena, and there must
// be one row for each of the kBattleMapCount maps.
const ArenaCounts kArenas[] = {
    {"Meadow Ring", 0, 6, 3, 2, 9, 4, 0, 0},
    {"Clockwork Crown", 4, 6, 3, 2, 7, 0, 1, 1},
    {"Ember Pit", 6, 6, 2, 2, 9, 4, 0, 0},
    {"Frost Rink", 7, 6, 2, 2, 10, 0, 0, 0},
};

TEST(BattleArena, EachMapHasItsPointsAndFeatures) {
    for (std::int32_t map = 0; map < kBattleMapCount; map++) {
        SCOPED_TRACE(map);
        const ArenaCounts& want = kArenas[map];
        const Stage stage = buildBattleArena(map);
        EXPECT_EQ(stage.name, want.name);
        EXPECT_EQ(stage.level.world, want.world);
        EXPECT_EQ(stage.level.chapter, 0);
        EXPECT_EQ(stage.level.lostPageFound, 1);
        EXPECT_EQ(stage.level.killHeight, -14.0f);
        EXPECT_EQ(stage.spawns.size(), want.spawns);
        EXPECT_EQ(stage.itemPoints.size(), want.itemPoints);
        EXPECT_EQ(stage.orbPoints.size(), want.orbPoints);
        EXPECT_EQ(stage.level.platforms.size(), want.platforms);
        EXPECT_EQ(stage.level.pads.size(), want.pads);
        EXPECT_EQ(stage.level.rings.size(), want.rings);
        EXPECT_EQ(stage.level.rails.size(), want.rails);
        EXPECT_TRUE(stage.courseLine.empty());
        // The level's start point is taken from the first spawn, so a map with no spawns would
        // fail here.
        EXPECT_EQ(stage.level.startPoint, stage.spawns.front());

        // Each item point becomes one untaken heart at the same position and in the same order, so
        // the two lists are compared index by index.
        ASSERT_EQ(stage.level.hearts.size(), stage.itemPoints.size());
        for (std::size_t i = 0; i < stage.itemPoints.size(); i++) {
            EXPECT_EQ(stage.level.hearts[i].pos, stage.itemPoints[i]);
            EXPECT_EQ(stage.level.hearts[i].taken, 0);
        }

        // Only decorations flagged as distant are counted as far islands. Platform ornaments are
        // skipped, so the count of 28 is independent of the map's own decoration.
        std::size_t far = 0;
        for (const Decoration& d : stage.level.decorations) {
            if (!d.distant) continue;
            far++;
            const float dist = std::sqrt(d.pos.x * d.pos.x + d.pos.z * d.pos.z);
            EXPECT_GE(dist, 44.99f);
            EXPECT_LE(dist, 110.01f);
            EXPECT_GE(d.pos.y, -26.0f);
            EXPECT_LE(d.pos.y, -2.0f);
            EXPECT_EQ(d.swallowed, 0);
        }
        EXPECT_EQ(far, 28u);
        // Every arena platform must start visible and solid, with no hidden ghost platforms.
        for (const Platform& p : stage.level.platforms) {
            EXPECT_EQ(p.ghost, 0);
            EXPECT_EQ(p.solid, 1);
        }
    }
}

TEST(BattleArena, MapIndexIsClampedWithItsFarIslandSeed) {
    // Map indices clamp into range: 9 builds the last map (3) and -1 builds map 0.
    EXPECT_EQ(buildBattleArena(9), buildBattleArena(3));
    EXPECT_EQ(buildBattleArena(-1), buildBattleArena(0));

    // Scattering with seed 903 and radii 45 to 110 on a freshly initialised stage must reproduce
    // the clamped Frost Rink's decoration list exactly. That equality holds only because the rink
    // places no decorations on its platforms, which is checked in MapShapes.
    Stage islands;
    initStage(islands);
    scatterFarIslands(islands, 903u, 45.0f, 110.0f);
    const Stage rink = buildBattleArena(9);
    ASSERT_EQ(rink.level.decorations.size(), islands.level.decorations.size());
    EXPECT_EQ(rink.level.decorations, islands.level.decorations);
}

TEST(BattleArena, TwoBuildsAreEqualFieldForField) {
    for (std::int32_t map = 0; map < kBattleMapCount; map++) EXPECT_EQ(buildBattleArena(map), buildBattleArena(map));
}

TEST(BattleArena, MapShapes) {
    const Stage meadow = buildBattleArena(0);
    const Vec3 first = meadow.spawns.front();
    // The first Meadow spawn lies 9 from the centre at an angle of π/2 + 0.4 measured with
    // atan2(z, x).
    EXPECT_NEAR(std::sqrt(first.x * first.x + first.z * first.z), 9.0f, 1e-4f);
    EXPECT_NEAR(std::atan2(first.z, first.x), std::numbers::pi_v<float> / 2.0f + 0.4f, 1e-5f);
    EXPECT_EQ(meadow.level.platforms[0].halfHeight, 1.2f);
    EXPECT_EQ(meadow.level.platforms[2].kind, PlatformBounce);
    EXPECT_EQ(meadow.level.platforms[2].halfHeight, 0.35f);

    const Stage crown = buildBattleArena(1);
    EXPECT_EQ(crown.level.platforms[0].kind, PlatformSpin);
    EXPECT_EQ(crown.level.platforms[0].spinSpeed, 0.35f);
    const Platform& riser = crown.level.platforms[2];
    EXPECT_EQ(riser.kind, PlatformMove);
    EXPECT_EQ(riser.axis, Vec3(0, 1, 0));
    EXPECT_EQ(riser.pos.y, 1.5f);
    EXPECT_EQ(riser.phase, 1.3f);
    // The Clockwork Crown rail is sampled as 31 points, and its stored length must exceed 70.
    ASSERT_EQ(crown.level.rails[0].points.size(), 31u);
    EXPECT_GT(crown.level.rails[0].length, 70.0f);

    const Stage pit = buildBattleArena(2);
    std::size_t crumbles = 0;
    for (const Platform& p : pit.level.platforms) crumbles += p.kind == PlatformCrumble ? 1u : 0u;
    EXPECT_EQ(crumbles, 4u);
    // Every Ember Pit pad launches to the same point, just above the arena centre.
    for (const LaunchLink& pad : pit.level.pads) EXPECT_EQ(pad.to, Vec3(0.0f, 0.1f, 0.0f));

    const Stage rink = buildBattleArena(3);
    EXPECT_EQ(rink.level.platforms[0].kind, PlatformIce);
    EXPECT_FALSE(rink.level.platforms[0].round);
    std::size_t pillars = 0;
    std::size_t decorationsOnPlatforms = 0;
    for (const Platform& p : rink.level.platforms) pillars += p.role == RoleSwitchPillar ? 1u : 0u;
    // Decorations that are not distant would sit on platforms, and the rink must have none.
    for (const Decoration& d : rink.level.decorations) decorationsOnPlatforms += d.distant ? 0u : 1u;
    EXPECT_EQ(pillars, 4u);
    EXPECT_EQ(decorationsOnPlatforms, 0u);
    EXPECT_EQ(rink.level.platforms.back().kind, PlatformPhase);
}

TEST(StageRoutines, StagePlatformThicknessAndDecorations) {
    Stage stage;
    initStage(stage);
    // The last argument is an explicit half height, and 0 means "use the default". Round platforms
    // then get 0.8 and boxes get 0.6, while 1.4 is kept as given. For a round platform the half
    // depth follows the radius, 4, rather than the 9 passed in.
    const std::int32_t round = addStagePlatform(stage, {1, 2, 3}, 4.0f, 9.0f, true, PlatformSolid, 0.0f, 0.0f);
    const std::int32_t box = addStagePlatform(stage, {0, 0, 0}, 4.0f, 2.0f, false, PlatformIce, 0.5f, 0.0f);
    const std::int32_t thick = addStagePlatform(stage, {0, 0, 0}, 4.0f, 2.0f, false, PlatformSolid, 0.0f, 1.4f);
    EXPECT_EQ(stage.level.platforms[std::size_t(round)].halfHeight, 0.8f);
    EXPECT_EQ(stage.level.platforms[std::size_t(round)].halfDepth, 4.0f);
    EXPECT_EQ(stage.level.platforms[std::size_t(box)].halfHeight, 0.6f);
    EXPECT_EQ(stage.level.platforms[std::size_t(box)].yaw, 0.5f);
    EXPECT_EQ(stage.level.platforms[std::size_t(thick)].halfHeight, 1.4f);

    // The call on platform index 99 (past the three platforms) and the call on -1 add nothing, so
    // only the 40 decorations on the round platform remain.
    scatterStageDecorations(stage, round, 40, 5u);
    scatterStageDecorations(stage, 99, 3, 5u);
    scatterStageDecorations(stage, -1, 3, 5u);
    ASSERT_EQ(stage.level.decorations.size(), 40u);
    for (const Decoration& d : stage.level.decorations) {
        // Each decoration lies in a ring between 0.7 and 0.9 of radius 4 around the round
        // platform's centre (1, 3), on its top at y 2.
        const float r = std::sqrt((d.pos.x - 1) * (d.pos.x - 1) + (d.pos.z - 3) * (d.pos.z - 3));
        EXPECT_GE(r, 0.7f * 4.0f - 1e-4f);
        EXPECT_LE(r, 0.9f * 4.0f + 1e-4f);
        EXPECT_EQ(d.pos.y, 2.0f);
        EXPECT_EQ(d.distant, 0);
    }
    // After destroyStage the platform list is empty and the kill height reads -20.
    destroyStage(stage);
    EXPECT_TRUE(stage.level.platforms.empty());
    EXPECT_EQ(stage.level.killHeight, -20.0f);
}

}  // namespace
