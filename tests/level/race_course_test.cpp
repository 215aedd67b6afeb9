/*
 * Checks that buildRaceCourse produces fixed, repeatable race stages. It covers per-course names,
 * worlds and item counts, the platform kinds each course may use, and the height rule of three
 * courses. It also checks exact first-segment values from a separate generator, index clamping,
 * and where the start box, spawns and link features sit along the course line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/race_course.h"

namespace {

// Indexed by course number; course 3 lies in world 7.
const char* const kCourseNames[] = {"Meadow Dash", "Reef Run", "Citadel Climb", "Frostfall Slide"};
const std::int32_t kCourseWorlds[] = {0, 2, 4, 7};

// Route positions that must stay solid in every course: the first three, the last two of 31, and
// seven inner positions. Among these are 7, 11, 14 and 28, where a checkpoint, a pad, a heart and
// a ring are anchored in a later test.
bool plainSegment(std::size_t j) {
    return j <= 2 || j >= 29 || j == 7 || j == 11 || j == 14 || j == 18 || j == 22 || j == 26 || j == 28;
}

TEST(RaceCourse, EveryCourseHasItsCounts) {
    for (std::int32_t course = 0; course < kRaceCourseCount; course++) {
        SCOPED_TRACE(course);
        const Stage stage = buildRaceCourse(course);
        const Level& level = stage.level;
        EXPECT_EQ(stage.name, kCourseNames[course]);
        EXPECT_EQ(level.world, kCourseWorlds[course]);
        EXPECT_EQ(level.lostPageFound, 1);
        EXPECT_EQ(level.platforms.size(), 31u);
        EXPECT_EQ(level.route.size(), 31u);
        EXPECT_EQ(level.sparks.size(), 90u);
        ASSERT_EQ(level.checkpoints.size(), 5u);
        EXPECT_EQ(level.checkpoints[0].taken, 1);
        for (std::size_t i = 1; i < 5; i++) EXPECT_EQ(level.checkpoints[i].taken, 0);
        EXPECT_EQ(level.rails.size(), 3u);
        EXPECT_EQ(level.pads.size(), 2u);
        EXPECT_EQ(level.rings.size(), 2u);
        EXPECT_EQ(level.hearts.size(), 3u);
        EXPECT_EQ(stage.spawns.size(), 6u);
        EXPECT_EQ(stage.courseLine.size(), 31u);
        EXPECT_TRUE(stage.itemPoints.empty());
        EXPECT_TRUE(stage.orbPoints.empty());
        std::size_t far = 0;
        for (const Decoration& d : level.decorations) far += d.distant ? 1u : 0u;
        EXPECT_EQ(far, 15u);
        EXPECT_EQ(level.decorations.size(), 21u);

        const Platform& finish = level.platforms.back();
        EXPECT_TRUE(finish.round);
        EXPECT_EQ(finish.radius, 7.0f);
        EXPECT_EQ(finish.kind, PlatformSolid);
        // The finish marker sits 2.2 above the last course point, and the first spawn doubles as
        // the level's start point.
        EXPECT_EQ(stage.finish, stage.courseLine.back() + Vec3(0.0f, 2.2f, 0.0f));
        EXPECT_EQ(level.startPoint, stage.spawns.front());

        float lowest = 1e9f;
        for (std::size_t j = 0; j < level.route.size(); j++) {
            // route maps each course position to a platform index; that platform must sit exactly
            // on the course line with a yaw in [-0.7, 0.7].
            const Platform& p = level.platforms[std::size_t(level.route[j])];
            EXPECT_EQ(p.pos, stage.courseLine[j]);
            EXPECT_GE(p.yaw, -0.7f);
            EXPECT_LE(p.yaw, 0.7f);
            if (plainSegment(j)) {
                EXPECT_EQ(p.kind, PlatformSolid) << "segment " << j;
            }
            lowest = std::min(lowest, p.pos.y);
        }
        // The kill plane lies 7 below the lowest routed platform, e.g. a lowest y of -0.65 puts it
        // at -7.65.
        EXPECT_EQ(level.killHeight, lowest - 7.0f);
    }
}

TEST(RaceCourse, SpecialKindsAndShapesByCourse) {
    // Kinds allowed per course; the row for course 1 repeats Solid only to fill three slots.
    const std::int32_t allowed[4][3] = {
        {PlatformBounce, PlatformMove, PlatformSolid},
        {PlatformMove, PlatformSolid, PlatformSolid},
        {PlatformOrbit, PlatformMove, PlatformSolid},
        {PlatformIce, PlatformCrumble, PlatformSolid},
    };
    for (std::int32_t course = 0; course < kRaceCourseCount; course++) {
        const Stage stage = buildRaceCourse(course);
        std::size_t special = 0;
        for (const Platform& p : stage.level.platforms) {
            const std::int32_t* list = allowed[course];
            EXPECT_TRUE(std::find(list, list + 3, p.kind) != list + 3) << course << " kind " << p.kind;
            if (p.kind != PlatformSolid) special++;
            if (p.kind == PlatformOrbit) {
                EXPECT_TRUE(p.round);
                EXPECT_EQ(p.amplitude, 1.0f);
                EXPECT_GE(std::fabs(p.speed), 0.7f);
                EXPECT_LT(std::fabs(p.speed), 1.0f);
            }
            if (p.kind == PlatformMove) {
                EXPECT_GE(p.amplitude, 1.2f);
                EXPECT_LT(p.amplitude, 2.0f);
                // The move axis has no part along (sin yaw, cos yaw), so a moving platform slides
                // across its own facing direction rather than along it.
                EXPECT_NEAR(p.axis.x * std::sin(p.yaw) + p.axis.z * std::cos(p.yaw), 0.0f, 1e-6f);
            }
        }
        EXPECT_GT(special, 0u) << course;
    }
}

TEST(RaceCourse, HeightsFollowTheCourseRule) {
    const Stage reef = buildRaceCourse(1);
    for (const Vec3& p : reef.courseLine) {
        EXPECT_GE(p.y, 0.8f);
        EXPECT_LE(p.y, 4.0f);
    }
    const Stage citadel = buildRaceCourse(2);
    // Citadel climbs strictly; the loop compares each point with the one before and stops short of
    // the last point, which is left unchecked.
    for (std::size_t j = 1; j + 1 < citadel.courseLine.size(); j++)
        EXPECT_GT(citadel.courseLine[j].y, citadel.courseLine[j - 1].y) << j;
    const Stage frost = buildRaceCourse(3);
    EXPECT_LT(frost.courseLine.back().y, -10.0f);
}

// Reference values from a separate MT19937 and the single-precision rules.
TEST(RaceCourse, FirstSegmentsMatchTheReference) {
    const Stage meadow = buildRaceCourse(0);
    // Radius, yaw and depth are compared bit-exactly to pin both the draw sequence and
    // single-precision rounding, while positions get a small tolerance.
    const Platform& first = meadow.level.platforms[1];
    EXPECT_TRUE(first.round);
    EXPECT_EQ(first.radius, 3.9682891368865967f);
    EXPECT_EQ(first.yaw, -0.1896665096282959f);
    EXPECT_NEAR(first.pos.x, -2.3148007f, 1e-5f);
    EXPECT_EQ(first.pos.y, -0.6461145281791687f);
    EXPECT_NEAR(first.pos.z, 12.057884f, 1e-4f);
    const Platform& third = meadow.level.platforms[3];
    EXPECT_FALSE(third.round);
    EXPECT_EQ(third.radius, 3.1454226970672607f);
    EXPECT_EQ(third.halfDepth, 3.7328782081604004f);

    const Stage frost = buildRaceCourse(3);
    const Platform& ice = frost.level.platforms[3];
    EXPECT_EQ(ice.kind, PlatformIce);
    EXPECT_EQ(ice.halfDepth, 3.246300458908081f);
    EXPECT_NEAR(ice.pos.y, -1.438002f, 1e-5f);
    EXPECT_NEAR(ice.pos.z, 28.926331f, 1e-4f);
}

TEST(RaceCourse, IndexIsClampedAndBuildsAreEqual) {
    // Out-of-range indices clamp to the nearest course, repeated builds compare equal, and
    // different courses differ.
    EXPECT_EQ(buildRaceCourse(7), buildRaceCourse(3));
    EXPECT_EQ(buildRaceCourse(-2), buildRaceCourse(0));
    for (std::int32_t course = 0; course < kRaceCourseCount; course++)
        EXPECT_EQ(buildRaceCourse(course), buildRaceCourse(course));
    EXPECT_NE(buildRaceCourse(0).level.platforms, buildRaceCourse(1).level.platforms);
}

TEST(RaceCourse, StartBoxSpawnsAndFeatures) {
    const Stage reef = buildRaceCourse(1);
    const Platform& start = reef.level.platforms[0];
    EXPECT_FALSE(start.round);
    EXPECT_EQ(start.radius, 7.0f);
    EXPECT_EQ(start.halfDepth, 5.0f);
    EXPECT_EQ(start.pos, Vec3(0.0f, 1.5f, 0.0f));
    // Six spawns stand in a row at x = -5, -3, -1, 1, 3, 5, two units apart, at z = -2 behind the
    // start box centre.
    for (std::size_t i = 0; i < 6; i++) EXPECT_EQ(reef.spawns[i], Vec3(float(2 * int(i) - 5), 1.6f, -2.0f));
    EXPECT_EQ(reef.level.checkpoints[0].pos, Vec3(0.0f, 1.5f, 3.0f));
    EXPECT_EQ(reef.level.checkpoints[1].pos, reef.courseLine[7]);
    EXPECT_EQ(reef.level.hearts[1].pos, reef.courseLine[14] + Vec3(0.0f, 1.0f, 0.0f));
    for (const Rail& rail : reef.level.rails) {
        // Each rail carries 11 points with one length entry per point and a positive total length.
        ASSERT_EQ(rail.points.size(), 11u);
        ASSERT_EQ(rail.lengths.size(), 11u);
        EXPECT_GT(rail.length, 0.0f);
    }
    EXPECT_EQ(reef.level.rails[0].points.front().x, reef.courseLine[4].x);
    EXPECT_EQ(reef.level.rails[0].points.back().z, reef.courseLine[7].z);
    EXPECT_EQ(reef.level.rings[1].to, reef.courseLine[28] + Vec3(0.0f, 0.1f, 0.0f));
    EXPECT_EQ(reef.level.pads[0].to, reef.courseLine[11] + Vec3(0.0f, 0.1f, 0.0f));
}

}  // namespace
