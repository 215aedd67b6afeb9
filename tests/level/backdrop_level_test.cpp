/*
 * Checks what buildBackdropLevel produces for a world index. The level holds one round solid
 * island at the origin, then three hand-placed ornaments, then a band of distant far islands whose
 * placement depends on the world. The tests pin exact reference values for world 0, require that
 * each world builds the same level every time, and require that worlds differ only in the world
 * field and the far islands. They also check that out-of-range world indices clamp to the nearest
 * end of 0 to 9.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "level/backdrop_level.h"
#include "tests/level/level_dump.h"

namespace {

TEST(BackdropLevel, OneIslandThreeOrnamentsAndFarIslands) {
    const Level level = buildBackdropLevel(4);
    EXPECT_EQ(level.world, 4);
    EXPECT_EQ(level.chapter, 0);
    ASSERT_EQ(level.platforms.size(), 1u);
    const Platform& island = level.platforms[0];
    EXPECT_TRUE(island.round);
    EXPECT_EQ(island.kind, PlatformSolid);
    EXPECT_EQ(island.radius, 6.0f);
    EXPECT_EQ(island.halfDepth, 6.0f);
    EXPECT_EQ(island.halfHeight, 1.2f);
    EXPECT_EQ(island.pos, Vec3(0, 0, 0));

    // The 27 decorations are the three near ornaments at indices 0 to 2 followed by 24 far
    // islands.
    ASSERT_EQ(level.decorations.size(), 27u);
    const Decoration& second = level.decorations[1];
    EXPECT_EQ(second.pos, Vec3(3.8f, 0.0f, -1.0f));
    EXPECT_EQ(second.style, 1);
    EXPECT_EQ(second.scale, 1.1f);
    EXPECT_EQ(second.yaw, 1.3f);
    for (std::size_t i = 0; i < level.decorations.size(); i++) {
        const Decoration& d = level.decorations[i];
        // The distant flag is decided purely by index: 0 for the three ornaments and 1 from index
        // 3 on, so the far-island bounds below apply only there.
        EXPECT_EQ(d.distant, i >= 3 ? 1 : 0) << i;
        if (i < 3) continue;
        // The horizontal distance from the island's centre must lie between 45 and 105, with a
        // small float margin on each side.
        const float dist = std::sqrt(d.pos.x * d.pos.x + d.pos.z * d.pos.z);
        EXPECT_GE(dist, 44.99f);
        EXPECT_LE(dist, 105.01f);
        EXPECT_GE(d.pos.y, -26.0f);
        EXPECT_LT(d.pos.y, -2.0f);
        EXPECT_GE(d.style, 0);
        EXPECT_LE(d.style, 2);
        EXPECT_GE(d.scale, 3.0f);
        EXPECT_LT(d.scale, 8.0f);
    }

    EXPECT_TRUE(level.route.empty());
    EXPECT_EQ(level.hubPlatform, -1);
    EXPECT_TRUE(level.checkpoints.empty());
    EXPECT_TRUE(level.enemies.empty());
    EXPECT_EQ(level.killHeight, -20.0f);
}

// Reference values from a separate MT19937 and the single-precision rules.
TEST(BackdropLevel, FirstFarIslandOfWorldZeroMatchesTheReference) {
    const Level level = buildBackdropLevel(0);
    // Index 3 is the first far island, because the three ornaments come before it in the list.
    const Decoration& first = level.decorations[3];
    EXPECT_NEAR(first.pos.x, 52.02833f, 1e-4f);
    // y, scale and yaw are compared exactly, so the builder must do the same single-precision
    // operations in the same order as the reference.
    EXPECT_EQ(first.pos.y, -7.281948089599609f);
    EXPECT_NEAR(first.pos.z, 27.05074f, 1e-4f);
    EXPECT_EQ(first.style, 0);
    EXPECT_EQ(first.scale, 5.192046165466309f);
    EXPECT_EQ(first.yaw, 5.86933708190918f);
    const Decoration& second = level.decorations[4];
    EXPECT_NEAR(second.pos.x, -12.00415f, 1e-4f);
    EXPECT_EQ(second.pos.y, -2.5282516479492188f);
    EXPECT_NEAR(second.pos.z, -71.33208f, 1e-4f);
    EXPECT_EQ(second.scale, 5.692479133605957f);
}

// Each world must rebuild to an equal level. Copying world 0's far islands and world field into
// world 0's level must then make it equal to world w, which shows nothing else changes with the
// world.
TEST(BackdropLevel, WorldsDifferOnlyInWorldAndFarIslands) {
    for (std::int32_t world = 0; world < 10; world++) {
        const Level a = buildBackdropLevel(world);
        EXPECT_EQ(a, buildBackdropLevel(world)) << world;
        if (world == 0) continue;
        Level b = buildBackdropLevel(0);
        // This guards against a world silently reusing world 0's far-island seed.
        EXPECT_NE(a.decorations[3], b.decorations[3]);
        b.world = a.world;
        for (std::size_t i = 3; i < b.decorations.size(); i++) b.decorations[i] = a.decorations[i];
        EXPECT_EQ(a, b) << world;
    }
}

TEST(BackdropLevel, WorldIsClamped) {
    // Worlds below 0 build as world 0 and worlds above 9 build as world 9, so -3 maps to 0 and 40
    // maps to 9.
    EXPECT_EQ(buildBackdropLevel(-3), buildBackdropLevel(0));
    EXPECT_EQ(buildBackdropLevel(40), buildBackdropLevel(9));
}

}  // namespace
