/*
 * Tests the path, rail and wind helpers. pathDistanceOf projects a point onto a polyline in the
 * ground plane and returns the distance along it. pathPointAt walks a ground distance and reports
 * a heading. buildRailLengths and railPointAt measure and walk a rail in full 3D. windGust gives
 * the storm push for a level's world and clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "level/level.h"
#include "level/paths.h"

namespace {


TEST(Paths, DistanceOfMeasuresInTheGroundPlane) {
    const std::vector<Vec3> straight = {{0, 0, 0}, {10, 0, 0}};
    // Height is ignored, so (5, 40, −3) still maps to 5. Points before the start clamp to 0, and
    // points past the end clamp to the length 10. Empty and one-point paths give 0.
    EXPECT_FLOAT_EQ(pathDistanceOf(straight, {5, 0, 3}), 5);
    EXPECT_FLOAT_EQ(pathDistanceOf(straight, {5, 40, -3}), 5);
    EXPECT_FLOAT_EQ(pathDistanceOf(straight, {-6, 0, 0}), 0);
    EXPECT_FLOAT_EQ(pathDistanceOf(straight, {16, 0, 1}), 10);
    EXPECT_EQ(pathDistanceOf({}, {1, 2, 3}), 0);
    EXPECT_EQ(pathDistanceOf({{4, 0, 4}}, {1, 2, 3}), 0);

    const std::vector<Vec3> bend = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    // (11, 0, 4) is nearest to (10, 0, 4) on the second leg, so the distance is 10 + 4 = 14.
    EXPECT_FLOAT_EQ(pathDistanceOf(bend, {11, 0, 4}), 14);
}

TEST(Paths, DoubledBackPathKeepsTheEarlierSegment) {
    // Out along z = 0, then back along z = 2: a point on z = 1 is equally near both.
    const std::vector<Vec3> hairpin = {{0, 0, 0}, {10, 0, 0}, {10, 0, 2}, {0, 0, 2}};
    // At z = 1 the point is equally near both legs, and the earlier one wins with 4. At z = 1.5
    // the return leg is nearer, giving 10 + 2 + 6 = 18.
    EXPECT_FLOAT_EQ(pathDistanceOf(hairpin, {4, 0, 1}), 4);
    EXPECT_FLOAT_EQ(pathDistanceOf(hairpin, {4, 0, 1.5f}), 18);
}

TEST(Paths, PointAtWalksTheSegments) {
    const std::vector<Vec3> path = {{0, 0, 0}, {0, 4, 0}, {6, 4, 8}, {12, 2, 16}};
    float heading = -99;
    // Negative distances clamp to the first point. The heading then comes from the zero-length
    // first segment, which is why the expected value is atan2(0, 0).
    EXPECT_EQ(pathPointAt(path, -3, &heading), Vec3(0, 0, 0));
    EXPECT_EQ(heading, std::atan2(0.0f, 0.0f));
    // The vertical first segment has no ground length and is passed at once.
    const Vec3 mid = pathPointAt(path, 5, &heading);
    // 5 is half of the second segment's ground length of 10, so the midpoint is (3, 4, 4), with
    // heading atan2(dx, dz).
    EXPECT_FLOAT_EQ(mid.x, 3);
    EXPECT_FLOAT_EQ(mid.y, 4);
    EXPECT_FLOAT_EQ(mid.z, 4);
    EXPECT_FLOAT_EQ(heading, std::atan2(6.0f, 8.0f));
    EXPECT_EQ(pathPointAt(path, 10), Vec3(6, 4, 8));
    // Beyond the end: the last point, with the last segment's heading.
    EXPECT_EQ(pathPointAt(path, 50, &heading), Vec3(12, 2, 16));
    EXPECT_FLOAT_EQ(heading, std::atan2(6.0f, 8.0f));

    heading = 7;
    // A one-point path returns its point, and an empty path returns the origin. Neither touches
    // the heading, which stays 7.
    EXPECT_EQ(pathPointAt({{1, 2, 3}}, 4, &heading), Vec3(1, 2, 3));
    EXPECT_EQ(pathPointAt({}, 4, &heading), Vec3(0, 0, 0));
    EXPECT_EQ(heading, 7);
}

TEST(Rails, LengthsAndWalkingEnds) {
    Rail rail;
    rail.points = {{0, 0, 0}, {3, 4, 0}, {3, 4, 12}};
    buildRailLengths(rail);
    // Lengths accumulate in 3D: 5, then 5 + 12 = 17. A rebuild replaces the list instead of
    // appending to it.
    EXPECT_EQ(rail.lengths, (std::vector<float>{0, 5, 17}));
    EXPECT_EQ(rail.length, 17);
    buildRailLengths(rail);
    EXPECT_EQ(rail.lengths.size(), 3u);

    Vec3 direction;
    EXPECT_EQ(railPointAt(rail, -2, &direction), Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(direction.x, 0.6f);
    EXPECT_FLOAT_EQ(direction.y, 0.8f);
    const Vec3 onFirst = railPointAt(rail, 2.5f);
    EXPECT_FLOAT_EQ(onFirst.x, 1.5f);
    EXPECT_FLOAT_EQ(onFirst.y, 2);
    const Vec3 joint = railPointAt(rail, 5, &direction);
    EXPECT_FLOAT_EQ(joint.x, 3);
    EXPECT_FLOAT_EQ(joint.y, 4);
    EXPECT_EQ(joint.z, 0);
    EXPECT_FLOAT_EQ(direction.x, 0.6f);  // a joint belongs to the segment that ends there
    // 11 is 6 into the third segment, which gives (3, 4, 6) with direction +z.
    EXPECT_EQ(railPointAt(rail, 11, &direction), Vec3(3, 4, 6));
    EXPECT_EQ(direction, Vec3(0, 0, 1));
    EXPECT_EQ(railPointAt(rail, 100), Vec3(3, 4, 12));
}

TEST(Rails, DegenerateRails) {
    // An empty or one-point rail returns the origin or its single point and leaves the direction
    // untouched. A zero-length segment reports a zero direction. Without built lengths,
    // railPointAt returns the first point even when a length is set.
    Rail empty;
    buildRailLengths(empty);
    EXPECT_EQ(empty.length, 0);
    Vec3 direction = {9, 9, 9};
    EXPECT_EQ(railPointAt(empty, 1, &direction), Vec3(0, 0, 0));
    EXPECT_EQ(direction, Vec3(9, 9, 9));

    Rail single;
    single.points = {{1, 2, 3}};
    buildRailLengths(single);
    EXPECT_EQ(railPointAt(single, 1, &direction), Vec3(1, 2, 3));
    EXPECT_EQ(direction, Vec3(9, 9, 9));

    Rail stacked;
    stacked.points = {{1, 2, 3}, {1, 2, 3}};
    buildRailLengths(stacked);
    EXPECT_EQ(railPointAt(stacked, 0, &direction), Vec3(1, 2, 3));
    EXPECT_EQ(direction, Vec3(0, 0, 0));

    Rail unmeasured;
    unmeasured.points = {{1, 2, 3}, {5, 2, 3}};
    unmeasured.length = 4;
    EXPECT_EQ(railPointAt(unmeasured, 2), Vec3(1, 2, 3));
}

TEST(StormWind, GustsAtTheGivenClocks) {
    // Gusts blow only in world 3. At clocks 0, 4.9 and 13.99 there is no push. At 7 the push has
    // strength 5.5 toward heading 1.2, and at 16 toward heading 3.6. At 6 the strength is 5.5 ×
    // sin(π/4), partway up. World 2 gets no gust at clock 7.
    Level level;
    level.world = 3;
    struct Case {
        float clock;
        float strength;
        float heading;
    };
    const Case cases[] = {
        {4.9f, 0, 0}, {0, 0, 0}, {7, 5.5f, 1.2f}, {16, 5.5f, 3.6f}, {6, 5.5f * std::sin(kPi / 4), 1.2f},
    };
    for (const Case& c : cases) {
        level.clock = c.clock;
        const Vec3 push = windGust(level);
        EXPECT_NEAR(push.x, std::sin(c.heading) * c.strength, 1e-4f) << "clock " << c.clock;
        EXPECT_EQ(push.y, 0) << "clock " << c.clock;
        EXPECT_NEAR(push.z, std::cos(c.heading) * c.strength, 1e-4f) << "clock " << c.clock;
    }
    level.clock = 9 + 4.99f;
    EXPECT_EQ(windGust(level), Vec3(0, 0, 0));

    level.world = 2;
    level.clock = 7;
    EXPECT_EQ(windGust(level), Vec3(0, 0, 0));
}

}  // namespace
