/*
 * Checks buildSpecialStage, which lays out a 640-long course of orbs and mines for a world,
 * against a table worked out elsewhere. For each world the table gives orb and mine totals, the
 * quota at each of three gates, and one token per segment for 37 segments, which segmentSeen
 * rebuilds from the items found there. Further tests pin world 0's first items and one arc of orbs
 * exactly. They also check that two builds agree, that out-of-range worlds are clamped, and the
 * track geometry that specialTrackPoint, specialTrackFrame and specialTrackCentre give.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/special_stage.h"
#include "tests/support/vec_expect.h"

namespace {

// Worked out apart from the game by tests/tools/special_stage_table.py. Each segment is
// written as its pattern, its lane and its number of mines.
struct WorldCourse {
    int world;
    int orbs;
    int mines;
    // Expected stage.quotas, one per gate, in gate order.
    int quotas[3];
    const char* segments;
};

const WorldCourse kCourses[] = {
    {0, 175, 20, {28, 66, 105}, "100 421 120 411 311 311 212 120 020 010 321 202 020 400 110 000 410 212 222 100 100 120 120 020 020 410 000 400 120 321 311 010 212 020 222 321 400"},
    {1, 167, 29, {28, 64, 101}, "020 401 000 321 401 311 120 311 010 222 110 222 120 222 202 120 110 311 410 202 301 321 202 020 301 421 120 020 410 321 410 010 020 202 212 020 212"},
    {2, 162, 32, {27, 63, 100}, "100 010 222 311 202 020 212 212 321 000 020 301 401 202 212 010 421 010 010 311 311 100 010 202 000 400 100 000 202 202 222 020 420 321 301 222 321"},
    {3, 169, 30, {31, 67, 106}, "321 202 100 020 020 311 020 311 000 321 311 321 202 400 120 020 212 110 301 311 000 311 020 202 222 100 222 222 120 222 311 410 420 110 311 222 401"},
    {4, 160, 33, {27, 63, 102}, "010 301 020 311 321 010 411 222 410 222 202 100 222 400 420 410 120 400 202 321 301 100 000 202 222 311 100 222 212 311 222 301 000 222 401 411 100"},
    {5, 167, 30, {29, 68, 108}, "020 010 202 222 212 212 110 100 100 321 020 020 311 321 020 100 321 010 401 301 410 010 411 212 212 212 301 401 120 010 000 400 311 311 311 212 222"},
    {6, 172, 30, {29, 71, 113}, "311 301 100 000 301 420 222 222 321 212 000 120 202 401 301 321 311 421 301 311 100 100 000 020 020 212 010 301 110 020 311 120 222 000 202 311 222"},
    {7, 165, 34, {27, 71, 110}, "401 321 010 222 321 120 222 202 410 202 411 100 120 020 311 110 212 301 110 120 202 110 301 202 010 321 420 401 202 421 421 010 222 321 202 301 321"},
    {8, 174, 24, {34, 76, 118}, "120 120 311 301 110 000 010 401 120 411 420 222 401 212 110 311 401 120 311 020 010 110 000 301 202 410 411 110 010 401 212 311 311 411 020 202 010"},
    {9, 172, 23, {34, 76, 118}, "401 421 110 000 120 120 311 010 421 000 311 100 120 222 212 000 222 020 100 222 301 120 010 410 010 421 010 212 100 212 000 000 010 410 401 301 202"},
};

// Segment k covers distances from 30 + 16k up to, but not including, 46 + 16k. The 37 segments end
// at 622, short of the 640 stage length.
constexpr float kSegmentStart = 30.0f;
constexpr float kSegmentSpacing = 16.0f;

// What a segment's items show of its pattern: pattern 1 is the only one with six orbs in a
// row, 2 has three orbs and two mines, 3 five orbs over one mine, 0 five orbs in one lane and
// 4 four orbs with or without a mine.
std::string segmentSeen(const std::vector<SpecialItem>& items) {
    int orbs = 0;
    int mines = 0;
    float firstOrbSide = 0.0f;
    for (const SpecialItem& item : items) {
        if (item.kind == kSpecialMine) {
            ++mines;
        } else if (orbs++ == 0) {
            firstOrbSide = item.side;
        }
    }
    // No two pattern conditions overlap, so their order does not matter. Any other mix gives -1,
    // which matches no token.
    int pattern = -1;
    if (orbs == 6 && mines == 0) pattern = 1;
    if (orbs == 3 && mines == 2) pattern = 2;
    if (orbs == 5 && mines == 1) pattern = 3;
    if (orbs == 5 && mines == 0) pattern = 0;
    if (orbs == 4 && mines <= 1) pattern = 4;
    // Sides -2.4, 0 and 2.4 round to lanes 0, 1 and 2. World 0's second segment has four orbs, the
    // first at side 2.4, and one mine, which gives 421. The first orb is the first in item order.
    const int lane = int(std::lround(firstOrbSide / 2.4f)) + 1;
    return std::to_string(pattern) + std::to_string(lane) + std::to_string(mines);
}

TEST(SpecialStageBuild, EveryWorldMatchesItsWorkedOutCourse) {
    for (const WorldCourse& course : kCourses) {
        const SpecialStage stage = buildSpecialStage(course.world);
        SCOPED_TRACE("world " + std::to_string(course.world));
        EXPECT_EQ(stage.world, course.world);
        EXPECT_EQ(stage.length, 640.0f);
        int orbs = 0;
        int mines = 0;
        for (const SpecialItem& item : stage.items) {
            (item.kind == kSpecialOrb ? orbs : mines)++;
            EXPECT_FALSE(item.taken);
        }
        EXPECT_EQ(orbs, course.orbs);
        EXPECT_EQ(mines, course.mines);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(stage.quotas[std::size_t(k)], course.quotas[k]) << "gate " << k;
        // The gates stand at thirds of the 640 length.
        EXPECT_FLOAT_EQ(stage.gatePositions[0], 640.0f / 3.0f);
        EXPECT_FLOAT_EQ(stage.gatePositions[1], 1280.0f / 3.0f);
        EXPECT_EQ(stage.gatePositions[2], 640.0f);

        std::istringstream expected(course.segments);
        std::string token;
        int segment = 0;
        while (expected >> token) {
            const float d = kSegmentStart + kSegmentSpacing * float(segment);
            std::vector<SpecialItem> inSegment;
            for (const SpecialItem& item : stage.items)
                if (item.distance >= d && item.distance < d + kSegmentSpacing) inSegment.push_back(item);
            std::string seen = segmentSeen(inSegment);
            // Copying the token's lane digit leaves only the pattern and mine count compared for
            // pattern 1.
            if (token[0] == '1') seen[1] = token[1];  // pattern 1 shows no lane of its own
            EXPECT_EQ(seen, token) << "segment " << segment << " at " << d;
            ++segment;
        }
        EXPECT_EQ(segment, 37);
        // The first item sits at exactly 30, and the last falls in the final segment, from 606 to
        // 622.
        float first = 1e9f, last = 0.0f;
        for (const SpecialItem& item : stage.items) {
            first = std::min(first, item.distance);
            last = std::max(last, item.distance);
        }
        EXPECT_EQ(first, 30.0f) << "the first 30 units are empty";
        EXPECT_GE(last, 606.0f);
        EXPECT_LT(last, 606.0f + kSegmentSpacing);
    }
}

TEST(SpecialStageBuild, WorldZeroOpensWithItsFirstThreeSegmentsItemForItem) {
    const SpecialStage stage = buildSpecialStage(0);
    // Items are compared in build order by distance, side and height, and by kind; taken is not
    // compared. Pattern 1 steps 2 apart through sides -2.4, 0 and 2.4. Pattern 4's orbs step 2.5,
    // and its mine sits lower, at height 0.5.
    const std::vector<SpecialItem> expected = {
        // pattern 1: six orbs weaving through the lanes
        {30.0f, -2.4f, 0.6f, kSpecialOrb, false},
        {32.0f, 0.0f, 0.6f, kSpecialOrb, false},
        {34.0f, 2.4f, 0.6f, kSpecialOrb, false},
        {36.0f, -2.4f, 0.6f, kSpecialOrb, false},
        {38.0f, 0.0f, 0.6f, kSpecialOrb, false},
        {40.0f, 2.4f, 0.6f, kSpecialOrb, false},
        // pattern 4 from lane 2, its mine drawn
        {46.0f, 2.4f, 0.6f, kSpecialOrb, false},
        {48.5f, -2.4f, 0.6f, kSpecialOrb, false},
        {51.0f, 0.0f, 0.6f, kSpecialOrb, false},
        {53.5f, 2.4f, 0.6f, kSpecialOrb, false},
        {57.0f, -2.4f, 0.5f, kSpecialMine, false},
        // pattern 1 again
        {62.0f, -2.4f, 0.6f, kSpecialOrb, false},
    };
    ASSERT_GE(stage.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(stage.items[i].distance, expected[i].distance) << i;
        EXPECT_FLOAT_EQ(stage.items[i].side, expected[i].side) << i;
        EXPECT_FLOAT_EQ(stage.items[i].height, expected[i].height) << i;
        EXPECT_EQ(stage.items[i].kind, expected[i].kind) << i;
    }
}

TEST(SpecialStageBuild, AnArcOverAMineRisesToTwoPointEight) {
    // World 0's fourth segment (at 78) is pattern 4; its fifth (at 94) is pattern 3 from lane 1.
    const SpecialStage stage = buildSpecialStage(0);
    std::vector<SpecialItem> arc;
    for (const SpecialItem& item : stage.items)
        if (item.distance >= 94.0f && item.distance < 110.0f) arc.push_back(item);
    // The mine comes before the five orbs in build order, although at 97 it lies past the first
    // two.
    ASSERT_EQ(arc.size(), 6u);
    EXPECT_EQ(arc[0].kind, kSpecialMine);
    EXPECT_FLOAT_EQ(arc[0].distance, 97.0f);
    EXPECT_FLOAT_EQ(arc[0].height, 0.5f);
    // These match 0.6 + 2.2 * sin(45° * i) for i from 0 to 4, peaking at 2.8 over the middle orb.
    const float heights[5] = {0.6f, 2.1556349f, 2.8f, 2.1556349f, 0.6f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(arc[std::size_t(i + 1)].distance, 94.0f + 1.5f * float(i));
        EXPECT_NEAR(arc[std::size_t(i + 1)].height, heights[i], 1e-5f);
        EXPECT_EQ(arc[std::size_t(i + 1)].side, 0.0f);
    }
}

TEST(SpecialStageBuild, TwoBuildsAreEqualItemForItemAndWorldsAreClamped) {
    for (int world = 0; world < 10; ++world) {
        // Two builds must agree item for item and in quotas, so the result depends only on the
        // world.
        const SpecialStage a = buildSpecialStage(world);
        const SpecialStage b = buildSpecialStage(world);
        ASSERT_EQ(a.items.size(), b.items.size());
        for (std::size_t i = 0; i < a.items.size(); ++i) {
            EXPECT_EQ(a.items[i].distance, b.items[i].distance);
            EXPECT_EQ(a.items[i].side, b.items[i].side);
            EXPECT_EQ(a.items[i].height, b.items[i].height);
            EXPECT_EQ(a.items[i].kind, b.items[i].kind);
        }
        EXPECT_EQ(a.quotas, b.quotas);
    }
    struct Case {
        int asked;
        int built;
    };
    // Worlds below 0 give 0 and above 9 give 9. The lowest int is written as -2147483647 - 1
    // because the literal 2147483648 does not fit an int.
    for (const Case c : {Case{-1, 0}, Case{-2147483647 - 1, 0}, Case{10, 9}, Case{977, 9}}) {
        const SpecialStage stage = buildSpecialStage(c.asked);
        EXPECT_EQ(stage.world, c.built) << c.asked;
        EXPECT_EQ(stage.items.size(), buildSpecialStage(c.built).items.size()) << c.asked;
    }
}

TEST(SpecialTrack, PointsAndFrame) {
    // The point at distance 0, side 0, height 0 lies off the origin, slightly behind z = 0.
    EXPECT_TRUE(nearVec(specialTrackPoint(0.0f, 0.0f, 0.0f), {5.885f, 0.149f, -0.012f}, 1e-3f));
    // A distance before the start and one at the 640 end are checked along with two inside the
    // course.
    for (const float s : {-10.0f, 0.0f, 123.4f, 640.0f}) {
        const SpecialTrackFrame frame = specialTrackFrame(s);
        EXPECT_NEAR(lengthVec3(frame.tangent), 1.0f, 1e-5f);
        EXPECT_NEAR(lengthVec3(frame.right), 1.0f, 1e-5f);
        EXPECT_NEAR(lengthVec3(frame.up), 1.0f, 1e-5f);
        EXPECT_EQ(frame.right.y, 0.0f) << "the right vector stays level";
        EXPECT_GT(frame.up.y, 0.9f);
        EXPECT_GT(frame.tangent.z, 0.0f) << "the track runs along +z";
        EXPECT_NEAR(dotVec3(frame.tangent, frame.right), 0.0f, 1e-5f);
        // Positive side lies to the right as the camera behind the runner sees it.
        EXPECT_LT(crossVec3(frame.tangent, frame.right).y, 0.0f);
        const Vec3 centre = specialTrackCentre(s);
        // Side 2.4 goes along right, while height 1.0 lands 1.15 along up.
        EXPECT_TRUE(nearVec(specialTrackPoint(s, 2.4f, 1.0f), centre + frame.right * 2.4f + frame.up * 1.15f, 1e-4f));
        // Centre z equals the distance, so distance is measured along z.
        EXPECT_EQ(centre.z, s);
    }
}

}  // namespace
