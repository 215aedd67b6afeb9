/*
 * Tests ChapterBuilder's path steps one at a time, mostly by counting how many values each step
 * draws from the builder's mt19937 generator. A step's draw count fixes every later value in the
 * chapter, so a change here shifts all later platforms. builderOnPlatform gives a step the state
 * it expects, and advanced produces the generator after a known number of draws so whole generator
 * states can be compared. The tests cover kind picking, heading wander, rise clamping, placement,
 * spark arcs, bridges, hops, fight platforms and region gates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "level/chapter_builder.h"
#include "level/random.h"
#include "tests/level/chapter_test_support.h"

using chaptertest::distanceXZ;

namespace {

// A builder part-way through a path: one solid round platform of radius 3 at the
// origin on the route, heading 0, cursor on it.
ChapterBuilder builderOnPlatform(std::int32_t chapter, std::int32_t kind) {
    // lastKind and prevExtent must match the start platform, because the next placement measures
    // its distance from prevExtent and the hop rules read lastKind.
    ChapterBuilder builder(chapter);
    const std::int32_t start = addPlatform(builder.level, {0.0f, 0.0f, 0.0f}, 3.0f, 3.0f, 0.0f, true, kind);
    builder.level.route.push_back(start);
    builder.lastKind = kind;
    builder.prevExtent = 3.0f;
    return builder;
}

// The generator is taken by value and fast-forwarded with discard, so the caller's copy is
// untouched.
std::mt19937 advanced(std::mt19937 generator, unsigned long long draws) {
    generator.discard(draws);
    return generator;
}

// Themes −1, 10 and 42 all give a solid platform yet still use exactly one draw, so unknown themes
// do not shift the stream.
TEST(PathPieces, PlatformKindTakesOneDrawWhateverTheTheme) {
    ChapterBuilder builder(0);
    for (std::int32_t theme : {-1, 10, 42}) {
        builder.theme = theme;
        const std::mt19937 before = builder.generator;
        EXPECT_EQ(builder.pickPlatformKind(true), PlatformSolid);
        EXPECT_EQ(builder.generator, advanced(before, 1)) << "theme " << theme;
    }
}

// A copy of the generator peeks at the draw v in 0..99. With spin allowed, v < 30 gives spin,
// 30–51 orbit, 52–61 move, and the rest solid. Without spin, v < 22 gives orbit and 22–31 move.
// For example, v = 40 gives orbit with spin allowed and solid without.
TEST(PathPieces, TheClockworkWorldSpinsBelowThirtyAndOrbitsAbove) {
    ChapterBuilder builder(8);
    ASSERT_EQ(builder.theme, 4);
    bool sawSpin = false, sawOrbit = false;
    for (std::int32_t i = 0; i < 400; i++) {
        std::mt19937 peek = builder.generator;
        const std::int32_t v = randomInt(peek, 0, 99);
        const bool allowSpin = i % 2 == 0;
        const std::int32_t kind = builder.pickPlatformKind(allowSpin);
        std::int32_t expected = PlatformSolid;
        if (allowSpin) {
            if (v < 30) expected = PlatformSpin;
            else if (v < 52) expected = PlatformOrbit;
            else if (v < 62) expected = PlatformMove;
        } else {
            if (v < 22) expected = PlatformOrbit;
            else if (v < 32) expected = PlatformMove;
        }
        EXPECT_EQ(kind, expected) << "draw " << v << (allowSpin ? " with spin" : " without spin");
        sawSpin = sawSpin || kind == PlatformSpin;
        sawOrbit = sawOrbit || kind == PlatformOrbit;
    }
    EXPECT_TRUE(sawSpin && sawOrbit);
}

// Each call moves the heading by at most 0.5, and the heading stays within 0.45 of the region
// heading of 1.0.
TEST(PathPieces, HeadingWanderStaysOnTheLeash) {
    ChapterBuilder builder(3);
    builder.regionHeading = 1.0f;
    builder.heading = 1.0f;
    for (std::int32_t i = 0; i < 200; i++) {
        const float before = builder.heading;
        builder.wanderHeading(0.5f);
        EXPECT_LE(builder.heading, 1.45f);
        EXPECT_GE(builder.heading, 0.55f);
        EXPECT_LE(std::fabs(builder.heading - before), 0.5f + 1e-6f);
    }
}

// A drawn rise that would take the cursor above 9 or below lowestY is negated. For example, 8.5 +
// 0.8 = 9.3 crosses 9, so −0.8 is used. The floor depends on the chapter: −6 at chapter 0, −3 at
// chapter 4 and −1.5 at chapter 12.
TEST(PathPieces, RiseRuleTurnsRisesBackInsideTheBand) {
    struct Case {
        float cursorY, lowestY, drawn, expected;
    };
    const Case cases[] = {
        {0.0f, -6.0f, 1.2f, 1.2f},     // inside the band: unchanged
        {8.5f, -6.0f, 0.8f, -0.8f},    // would climb above 9
        {8.5f, -6.0f, -0.8f, -0.8f},   // already going down
        {-5.5f, -6.0f, -0.8f, 0.8f},   // would sink below the lowest height
        {-1.0f, -1.5f, -0.6f, 0.6f},   // the lava world's shallow floor
        {9.0f, 9.5f, 0.5f, 0.5f},      // both apply: the floor test decides
    };
    for (const Case& c : cases) {
        ChapterBuilder builder(0);
        builder.cursor.y = c.cursorY;
        builder.lowestY = c.lowestY;
        EXPECT_EQ(builder.clampRise(c.drawn), c.expected) << c.cursorY << " " << c.drawn;
    }
    EXPECT_EQ(ChapterBuilder(4).lowestY, -3.0f);
    EXPECT_EQ(ChapterBuilder(12).lowestY, -1.5f);
    EXPECT_EQ(ChapterBuilder(0).lowestY, -6.0f);
}

// Solid, phase and arena platforms take no draws, move and orbit take three, and spin takes two.
// Every kind lands 3 + 1.5 + 3 = 7.5 from the origin at the given height 0.25 and yaw 0.5. It
// becomes the cursor, and the step adds three sparks.
TEST(PathPieces, NextPlatformDrawsOnlyForItsKind) {
    struct Case {
        std::int32_t kind;
        unsigned long long draws;
    };
    const Case cases[] = {{PlatformSolid, 0}, {PlatformMove, 3}, {PlatformOrbit, 3},
                          {PlatformSpin, 2},  {PlatformPhase, 0}, {PlatformArena, 0}};
    for (const Case& c : cases) {
        ChapterBuilder builder = builderOnPlatform(0, PlatformSolid);
        builder.heading = 0.5f;
        const std::mt19937 before = builder.generator;
        const std::int32_t index = builder.placeNextPlatform(2.0f, 3.0f, false, c.kind, 1.5f, 0.25f);
        EXPECT_EQ(builder.generator, advanced(before, c.draws)) << "kind " << c.kind;

        const Platform& p = builder.level.platforms[std::size_t(index)];
        EXPECT_EQ(builder.level.route.back(), index);
        EXPECT_NEAR(distanceXZ(p.pos, {0.0f, 0.0f, 0.0f}), 3.0f + 1.5f + 3.0f, 1e-5f);
        EXPECT_EQ(p.pos.y, 0.25f);
        EXPECT_EQ(p.yaw, 0.5f);
        EXPECT_EQ(builder.cursor, p.pos);
        EXPECT_EQ(builder.prevExtent, 3.0f);
        EXPECT_EQ(builder.lastKind, c.kind);
        EXPECT_EQ(builder.level.sparks.size(), 3u);
        if (c.kind == PlatformMove) {
            // The move axis (cos h, 0, −sin h) is perpendicular to the heading direction (sin h,
            // 0, cos h), so the platform slides sideways across the path.
            EXPECT_NEAR(p.axis.x, std::cos(0.5f), 1e-6f);
            EXPECT_NEAR(p.axis.z, -std::sin(0.5f), 1e-6f);
            EXPECT_TRUE(p.amplitude >= 1.5f && p.amplitude < 2.6f);
        }
        if (c.kind == PlatformOrbit) {
            EXPECT_EQ(p.amplitude, 1.3f);
            EXPECT_TRUE(std::fabs(p.speed) >= 0.8f && std::fabs(p.speed) < 1.2f);
        }
        if (c.kind == PlatformSpin) {
            EXPECT_TRUE(std::fabs(p.spinSpeed) >= 0.6f && std::fabs(p.spinSpeed) < 1.1f);
        }
        if (c.kind == PlatformPhase) {
            EXPECT_EQ(p.phase, 0.0f) << "the second platform: an even count";
        }
    }
}

// A count of zero or less adds nothing. With three sparks the points sit at quarters of the way.
// The middle spark is at x = 2, with y = 1 on the straight line, plus 1.6 of arc, plus 1 of lift,
// giving 3.6.
TEST(PathPieces, SparkArcRisesHighestInTheMiddle) {
    ChapterBuilder builder(0);
    builder.addPickupArc({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f}, 0);
    builder.addPickupArc({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f}, -3);
    EXPECT_TRUE(builder.level.sparks.empty());
    builder.addPickupArc({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f}, 3);
    ASSERT_EQ(builder.level.sparks.size(), 3u);
    EXPECT_NEAR(builder.level.sparks[1].pos.x, 2.0f, 1e-6f);
    EXPECT_NEAR(builder.level.sparks[1].pos.y, 1.0f + 1.6f + 1.0f, 1e-6f);
    EXPECT_NEAR(builder.level.sparks[0].pos.y, 0.5f + std::sin(0.25f * 3.14159265f) * 1.6f + 1.0f, 1e-5f);
}

// The gap g runs from the start's inset far edge at 2.4 to the target's near edge at toZ − 1.4. At
// z 5.4, g = 1.6 and the bridge is 0.8 deep, centred at 3.2. At 4.31, g = 0.51 and a bridge is
// laid; at 4.29, g = 0.49 and none is laid. A bridge is a flat box 1.7 wide, sunk 0.03.
TEST(PathPieces, BridgeSpansTheGapBetweenInsetEdges) {
    struct Case {
        float toZ;
        bool bridged;
    };
    // From: radius 3 at the origin (far edge inset to z = 2.4); to: radius 2 (near
    // edge inset 1.4 back from its centre).
    const Case cases[] = {{5.4f, true}, {4.31f, true}, {4.29f, false}, {3.6f, false}};
    for (const Case& c : cases) {
        ChapterBuilder builder = builderOnPlatform(0, PlatformSolid);
        const std::int32_t to = addPlatform(builder.level, {0.0f, 0.5f, c.toZ}, 2.0f, 2.0f, 0.0f, true, PlatformSolid);
        builder.addBridge(0, to);
        ASSERT_EQ(builder.level.platforms.size(), c.bridged ? 3u : 2u) << "to at z " << c.toZ;
        if (!c.bridged) continue;
        const Platform& bridge = builder.level.platforms.back();
        const float g = (c.toZ - 1.4f) - 2.4f;
        EXPECT_FALSE(bridge.round);
        EXPECT_EQ(bridge.kind, PlatformSolid);
        EXPECT_NEAR(bridge.halfDepth, g * 0.5f, 1e-5f);
        EXPECT_NEAR(bridge.radius, 0.85f * 2.0f, 1e-6f);
        EXPECT_NEAR(bridge.pos.z, 2.4f + g * 0.5f, 1e-5f);
        EXPECT_NEAR(bridge.pos.y, -0.03f, 1e-6f);
        EXPECT_NEAR(bridge.yaw, 0.0f, 1e-6f);
        EXPECT_EQ(bridge.halfHeight, 0.6f);
        EXPECT_EQ(builder.level.route.size(), 1u) << "bridges stay off the route";
    }
}

TEST(PathPieces, HopAfterSolidOrIceDrawsTheBridgeChanceEvenWhenItCannotWin) {
    // The heading is held far past its leash, so the wander draw's value does not
    // matter. With bridge chance 0 the chance draw after a solid or ice platform
    // always fails, so the hop equals a hop after a moving platform whose stream
    // starts one draw later.
    for (std::int32_t chapter : {0, 5, 13, 16}) {
        for (std::int32_t lastKind : {PlatformSolid, PlatformIce}) {
            ChapterBuilder withChance = builderOnPlatform(chapter, lastKind);
            ChapterBuilder without = builderOnPlatform(chapter, PlatformMove);
            // lastKind is equal in both builders, so they differ only in the start platform's kind
            // and the generator. The bridge-chance draw follows the kind of the platform on the
            // route.
            without.lastKind = PlatformSolid;
            withChance.lastKind = PlatformSolid;
            for (ChapterBuilder* b : {&withChance, &without}) {
                b->regionHeading = 0.0f;
                b->heading = 10.0f;
            }
            // The builder without the chance starts one draw later, skipping the value the chance
            // draw would have used.
            without.generator = advanced(withChance.generator, 1);
            const std::int32_t a = withChance.addHop(true, 0.0f);
            const std::int32_t b = without.addHop(true, 0.0f);
            ASSERT_EQ(a, b) << "no bridge was laid";
            EXPECT_EQ(withChance.level.platforms[std::size_t(a)], without.level.platforms[std::size_t(b)]);
            EXPECT_EQ(withChance.generator, without.generator) << "chapter " << chapter << " after kind " << lastKind;
        }
    }
}

TEST(PathPieces, HopKeepsItsKindRules) {
    for (std::int32_t chapter = 0; chapter < 20; chapter++) {
        ChapterBuilder builder = builderOnPlatform(chapter, PlatformSolid);
        for (std::int32_t i = 0; i < 60; i++) {
            const std::int32_t before = builder.lastKind;
            const std::int32_t prevRoute = builder.level.route.back();
            const std::int32_t index = builder.addHop(i % 3 != 0, 0.6f);
            const Platform& p = builder.level.platforms[std::size_t(index)];
            if (before == PlatformCrumble) {
                EXPECT_TRUE(p.kind != PlatformCrumble && p.kind != PlatformPhase);
            }
            if (p.kind == PlatformSpin || p.kind == PlatformOrbit) {
                EXPECT_TRUE(p.round);
            }
            const Platform& q = builder.level.platforms[std::size_t(prevRoute)];
            const float gap = distanceXZ(p.pos, q.pos) - chaptertest::extentOf(p) - chaptertest::extentOf(q);
            if (p.kind == PlatformOrbit) {
                EXPECT_GE(gap, 1.0f - 1e-4f);
            }
            EXPECT_LE(gap, 2.4f + 1.2f * builder.difficulty + 1e-4f);
            const float smallest = 3.2f - 0.3f * builder.difficulty - 1e-5f;
            EXPECT_GE(p.radius, smallest);
            EXPECT_GE(p.halfDepth, smallest);
            if (i % 3 == 0) {
                EXPECT_TRUE(p.kind == PlatformSolid || p.kind == PlatformMove) << "unthemed hop";
            }
        }
    }
}

// The fight platform is a square box of half size 7 to 8.5. It carries two or three enemies, or
// three or four above difficulty 0.4, within 0.6 of its radius from the centre. The third enemy is
// always a turret, and at difficulty 0.25 or below no other enemy is. One checkpoint sits exactly
// 0.6 of the radius out.
TEST(PathPieces, FightPlatformCarriesTwoToFourEnemies) {
    for (std::int32_t chapter = 0; chapter < 20; chapter++) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        ChapterBuilder builder = builderOnPlatform(chapter, PlatformSolid);
        const std::int32_t index = builder.addFightPlatform(true);
        const Platform& p = builder.level.platforms[std::size_t(index)];
        EXPECT_FALSE(p.round);
        EXPECT_EQ(p.radius, p.halfDepth);
        EXPECT_TRUE(p.radius >= 7.0f && p.radius < 8.5f);
        const std::int32_t least = builder.difficulty > 0.4f ? 3 : 2;
        const std::int32_t enemies = std::int32_t(builder.level.enemies.size());
        EXPECT_TRUE(enemies == least || enemies == least + 1);
        for (std::int32_t i = 0; i < enemies; i++) {
            const EnemySpawn& enemy = builder.level.enemies[std::size_t(i)];
            EXPECT_EQ(enemy.platform, index);
            EXPECT_LE(distanceXZ(enemy.pos, p.pos), 0.6f * p.radius + 1e-4f);
            if (i == 2) {
                EXPECT_EQ(enemy.kind, EnemyTurret);
            }
            if (builder.difficulty <= 0.25f && i != 2) {
                EXPECT_NE(enemy.kind, EnemyTurret);
            }
        }
        ASSERT_EQ(builder.level.checkpoints.size(), 1u);
        EXPECT_NEAR(distanceXZ(builder.level.checkpoints[0].pos, p.pos), 0.6f * p.radius, 1e-4f);
        EXPECT_EQ(builder.level.decorations.size(), 5u);
        EXPECT_EQ(builder.level.sparks.size(), 3u + 8u);
    }
}

// A gate uses 2 + 10 + 48 = 60 draws, or 59 for the last gate with its stair. Its heading is the
// region index × 2π/5 plus startAngle, so index 2 gives about 3.21. The gate stands 30.6 from the
// hub centre. The last gate adds three more route entries and three ghost steps. The entrance is a
// 4.5 square box, and its eight distant islands sit 20 to 48 below it.
TEST(PathPieces, RegionGateDrawsAFixedNumberOfTimes) {
    // A gate: rise and gap (or the stair's one rise), two decorations of five draws,
    // eight far islands of six draws.
    for (const bool isLast : {false, true}) {
        ChapterBuilder builder(6);
        builder.level.hubRadius = 34.0f;
        builder.startAngle = 0.7f;
        const std::mt19937 before = builder.generator;
        const std::int32_t entrance = builder.addRegionGate(isLast ? 4 : 2, RegionClimb, isLast);
        EXPECT_EQ(builder.generator, advanced(before, (isLast ? 1 : 2) + 2 * 5 + 8 * 6));
        const float heading = float(isLast ? 4 : 2) * 1.2566371f + 0.7f;
        EXPECT_EQ(builder.heading, heading);
        EXPECT_EQ(builder.regionHeading, heading);
        const Platform& gate = builder.level.platforms[0];
        EXPECT_NEAR(distanceXZ(gate.pos, {0.0f, 0.0f, 0.0f}), 30.6f, 1e-4f);
        EXPECT_EQ(builder.level.regionStarts, std::vector<std::int32_t>{0});
        EXPECT_EQ(builder.level.route.back(), entrance);
        EXPECT_EQ(builder.level.route.size(), isLast ? 5u : 2u);
        EXPECT_EQ(builder.level.ghostSteps.size(), isLast ? 3u : 0u);
        const Platform& door = builder.level.platforms[std::size_t(entrance)];
        EXPECT_EQ(door.radius, 4.5f);
        EXPECT_FALSE(door.round);
        ASSERT_EQ(builder.level.gates.size(), 1u);
        EXPECT_EQ(builder.level.gates[0].kind, RegionClimb);
        EXPECT_EQ(builder.level.gates[0].platform, entrance);
        EXPECT_EQ(builder.cursor, door.pos);
        std::int32_t far = 0;
        for (const Decoration& d : builder.level.decorations) {
            if (!d.distant) continue;
            far++;
            EXPECT_LE(d.pos.y, door.pos.y - 20.0f);
            EXPECT_GE(d.pos.y, door.pos.y - 48.0f);
        }
        EXPECT_EQ(far, 8);
    }
}

}  // namespace
