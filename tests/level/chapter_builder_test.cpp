/*
 * Checks the levels built by buildChapterLevel for all 20 chapters. Some checks replay the
 * builder's opening random draws from a separately seeded std::mt19937, and others check
 * structural rules every chapter must keep. The reference helpers seed the generator with chapter
 * * 7919 + 1234. From those draws they derive the Lost Page step, the start heading and the order
 * of region kinds, using the same integer and float arithmetic the builder is expected to use, so
 * many results can be compared exactly. The remaining tests walk the route, regions, arenas,
 * branches, chases, climbs and ghost stair. They check reach, overlap, counts, kill height and
 * placement, and require that rebuilding a chapter gives an equal level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "content/region_names.h"
#include "level/chapter_builder.h"
#include "tests/level/chapter_test_support.h"

using chaptertest::allChapterLevels;
using chaptertest::distanceXZ;
using chaptertest::extentOf;
using chaptertest::footprintsOverlap;
using chaptertest::insideFootprint;
using chaptertest::regionOfRoutePosition;

namespace {

// This is 2π/5 in single precision, so the five region headings are spaced evenly round the hub.
constexpr float kRegionTurn = 1.2566371f;

// The opening draws of a chapter, worked out from the raw generator output by the
// drawing rules as written, without the builder's own code.
struct Opening {
    std::int32_t lostPageAfter = 0;
    float startAngle = 0.0f;
    std::vector<std::int32_t> kinds;
};

// Draws a uniform integer in [lo, hi] without modulo bias. The 32-bit draw is multiplied by the
// range size n, and the high word of the product is the result. A draw is rejected when the low
// word falls below (2^32 - n) % n. For n = 2 that threshold is 0, so nothing is ever redrawn; for
// n = 3 it is 1, so only a low word of exactly 0 is redrawn.
std::int32_t referenceInt(std::mt19937& mt, std::int32_t lo, std::int32_t hi) {
    const std::uint32_t n = std::uint32_t(hi - lo + 1);
    std::uint64_t m = std::uint64_t(mt()) * n;
    while (std::uint32_t(m) < (std::uint32_t(0) - n) % n) m = std::uint64_t(mt()) * n;
    return lo + std::int32_t(m >> 32);
}

// Replays the first draws of a chapter to predict its opening.
Opening referenceOpening(std::int32_t chapter) {
    std::mt19937 mt(std::uint32_t(chapter * 7919 + 1234));
    Opening opening;
    // The top two bits of the first draw give 0 to 3, so the Lost Page waits for step 4 to 7 of
    // the Journey.
    opening.lostPageAfter = 4 + std::int32_t(mt() >> 30);
    // The top 24 bits divided by 2^24 give a unit value in [0, 1). Scaling it by the float value
    // of 2π gives a start angle in [0, 2π).
    const float unit = float(mt() >> 8) / 16777216.0f;
    const float span = 6.2831855f;
    opening.startAngle = unit * span;
    std::vector<std::int32_t> list = {2, 3, 4, 5};
    // One of the four kinds 2 to 5 is dropped according to chapter % 4, and kind 1 is added,
    // leaving four kinds to shuffle.
    list.erase(list.begin() + chapter % 4);
    list.push_back(1);
    // A forward Fisher–Yates shuffle: position i swaps with a draw j in [0, i], and no swap
    // happens when j equals i. It takes exactly one referenceInt call per i, plus any redraws.
    for (std::int32_t i = 1; i < 4; i++) {
        const std::int32_t j = referenceInt(mt, 0, i);
        if (j != i) std::swap(list[std::size_t(i)], list[std::size_t(j)]);
    }
    // The first 4 or 5 found among the first three places is moved to the last place. At most one
    // of 4 and 5 can have been dropped, so the last region always ends up as kind 4 or 5.
    for (std::size_t i = 0; i < 3; i++) {
        if (list[i] == 4 || list[i] == 5) {
            std::swap(list[i], list[3]);
            break;
        }
    }
    // Kind 0 is always prepended, so the Journey is always the first region.
    opening.kinds = {0};
    opening.kinds.insert(opening.kinds.end(), list.begin(), list.end());
    return opening;
}

std::int32_t count(const std::vector<std::int32_t>& kinds, std::int32_t kind) {
    return std::int32_t(std::count(kinds.begin(), kinds.end(), kind));
}

std::vector<std::int32_t> gateKinds(const Level& level) {
    std::vector<std::int32_t> kinds;
    for (const RegionGate& gate : level.gates) kinds.push_back(gate.kind);
    return kinds;
}

// Route positions [first, end) of region r.
std::pair<std::size_t, std::size_t> regionSpan(const Level& level, std::size_t r) {
    const std::size_t first = std::size_t(level.regionStarts[r]);
    const std::size_t end = r + 1 < level.regionStarts.size() ? std::size_t(level.regionStarts[r + 1]) : level.route.size();
    return {first, end};
}

const Platform& routePlatform(const Level& level, std::size_t j) {
    return level.platforms[std::size_t(level.route[j])];
}

// A platform's pos.y is its top surface, and it reaches 2 * halfHeight below that. A top at 0 with
// half height 2.5 therefore has its underside at -5.
float bottomOf(const Platform& p) { return p.pos.y - 2.0f * p.halfHeight; }

bool onRoute(const Level& level, std::int32_t index) {
    return std::find(level.route.begin(), level.route.end(), index) != level.route.end();
}

TEST(ChapterLevel, FirstDrawsOfChapterZero) {
    // Seed 1234: raw draws 822569775, 2137449171, 2671936806, 3512589365, 1880026316.
    // 822569775 >> 30 = 0, so the Lost Page waits for the fourth Journey step; the
    // shuffle of [3, 4, 5, 1] swaps only at i = 3 (j = 1), giving [3, 1, 5, 4], and
    // the Climb at position 2 trades places with the Silence Chase.
    const Level& level = allChapterLevels()[0];
    EXPECT_EQ(gateKinds(level), (std::vector<std::int32_t>{0, 3, 1, 4, 5}));
    // The start angle comes from the second raw draw, scaled the same way as in referenceOpening.
    const float startAngle = float(2137449171u >> 8) / 16777216.0f * 6.2831855f;
    EXPECT_NEAR(startAngle, 3.1269128f, 1e-6f);
    EXPECT_EQ(level.gates[0].yaw, startAngle);

    // Region 0 holds the gate at its first route position and the entrance at the next, and its
    // steps start two positions in. Adding 3 therefore selects the fourth step.
    const Platform& step4 = routePlatform(level, std::size_t(level.regionStarts[0]) + 2 + 3);
    ASSERT_EQ(step4.kind, PlatformSolid) << "the fourth Journey step of chapter 0 is solid";
    const Vec3 offset = level.lostPageSpot - step4.pos;
    // This projects the offset onto the step's forward direction (sin yaw, cos yaw). A value near
    // zero means the branch leaves at right angles to the route.
    const float along = offset.x * std::sin(step4.yaw) + offset.z * std::cos(step4.yaw);
    EXPECT_NEAR(along, 0.0f, 1e-3f) << "the branch leaves sideways from the fourth step";
    EXPECT_GT(chaptertest::distanceXZ(level.lostPageSpot, step4.pos), 3.0f * (2.4f + 1.4f));

    // The hub's first decoration takes draws 5-9 (the shuffle took 2-4 without a redraw).
    std::mt19937 mt(1234u);
    mt.discard(5);
    // The steps mirror the builder's float arithmetic and their order (multiply by the span, then
    // add lo), so the results can be compared exactly rather than with a tolerance.
    auto unit = [&mt](float lo, float hi) {
        const float u = float(mt() >> 8) / 16777216.0f;
        const float span = hi - lo;
        const float scaled = u * span;
        return scaled + lo;
    };
    const float angle = unit(0.0f, 6.2831855f);
    // Hub decorations sit between 0.6 and 0.85 of the hub radius 34 from its centre.
    const float dist = unit(0.6f, 0.85f) * 34.0f;
    const std::int32_t style = referenceInt(mt, 0, 2);
    const float scale = unit(0.7f, 1.3f);
    const float yaw = unit(0.0f, 6.0f);
    ASSERT_FALSE(level.decorations.empty());
    const Decoration& first = level.decorations[0];
    EXPECT_EQ(first.pos, Vec3(std::cos(angle) * dist, 0.0f, std::sin(angle) * dist));
    EXPECT_EQ(first.style, style);
    EXPECT_EQ(first.scale, scale);
    EXPECT_EQ(first.yaw, yaw);
    EXPECT_EQ(first.distant, 0);
}

TEST(ChapterLevel, OpeningDrawsMatchAnIndependentReference) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        const Opening opening = referenceOpening(c);
        EXPECT_EQ(gateKinds(level), opening.kinds);
        ASSERT_EQ(level.regionStarts.size(), 5u);
        for (std::int32_t r = 0; r < 5; r++) {
            // Region r faces r fifths of a turn past the start angle. Gate yaws are compared
            // exactly, so the builder must add in this same order.
            const float heading = float(r) * kRegionTurn + opening.startAngle;
            EXPECT_EQ(level.gates[std::size_t(r)].yaw, heading);
            const Platform& gate = routePlatform(level, std::size_t(level.regionStarts[std::size_t(r)]));
            EXPECT_TRUE(gate.round);
            EXPECT_EQ(gate.radius, 3.0f);
            EXPECT_EQ(gate.pos.y, 0.06f);
            // Gate platforms sit 30.6 from the hub centre along (sin heading, cos heading), so x
            // uses sine and z uses cosine.
            EXPECT_NEAR(gate.pos.x, std::sin(heading) * 30.6f, 1e-4f);
            EXPECT_NEAR(gate.pos.z, std::cos(heading) * 30.6f, 1e-4f);
        }

        // The Lost Page hangs sideways off the first solid Journey step from step
        // lostPageAfter - 1 on.
        const std::size_t firstStep = std::size_t(level.regionStarts[0]) + 2;
        // lostPageAfter counts steps from 1, so subtracting 1 gives the step's offset from the
        // first step. The search then moves forward past any step that is not solid.
        std::size_t j = firstStep + std::size_t(opening.lostPageAfter) - 1;
        while (routePlatform(level, j).kind != PlatformSolid) j++;
        const Platform& from = routePlatform(level, j);
        const Vec3 offset = level.lostPageSpot - from.pos;
        const float along = offset.x * std::sin(from.yaw) + offset.z * std::cos(from.yaw);
        EXPECT_NEAR(along, 0.0f, 2e-3f);
        // The Lost Page spot is 1.3 above its own platform, so these bounds place that platform
        // between 0.9 and 3.3 above the step it branches from.
        EXPECT_GE(offset.y, 3 * 0.3f + 1.3f - 1e-4f);
        EXPECT_LE(offset.y, 3 * 1.1f + 1.3f + 1e-4f);
    }
}

TEST(ChapterLevel, RegionKindsFollowTheChapterIndex) {
    // These are the kinds that can be left out, chosen by chapter % 4 in the same way as the erase
    // in referenceOpening.
    const std::int32_t leftOut[4] = {RegionBrawl, RegionWordHunt, RegionSilenceChase, RegionClimb};
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        const std::vector<std::int32_t> kinds = gateKinds(level);
        ASSERT_EQ(kinds.size(), 5u);
        EXPECT_EQ(kinds[0], RegionJourney);
        EXPECT_TRUE(kinds[4] == RegionSilenceChase || kinds[4] == RegionClimb);
        EXPECT_EQ(count(kinds, RegionJourney), 1);
        EXPECT_EQ(count(kinds, RegionPuzzle), 1);
        EXPECT_EQ(count(kinds, leftOut[c % 4]), 0);
        // This relies on the kinds from RegionBrawl to RegionClimb being consecutive values.
        for (std::int32_t kind = RegionBrawl; kind <= RegionClimb; kind++)
            if (kind != leftOut[c % 4]) { EXPECT_EQ(count(kinds, kind), 1) << "kind " << kind; }

        // Puzzles are expected in gate order. A Puzzle region's puzzle has kind c % 4, while Brawl
        // and Word Hunt regions each add a puzzle of their own kind.
        std::vector<std::int32_t> expectedPuzzles;
        for (std::int32_t kind : kinds) {
            if (kind == RegionPuzzle) expectedPuzzles.push_back(c % 4);
            if (kind == RegionBrawl) expectedPuzzles.push_back(PuzzleBrawl);
            if (kind == RegionWordHunt) expectedPuzzles.push_back(PuzzleWordHunt);
        }
        std::vector<std::int32_t> puzzleKinds;
        for (const Puzzle& puzzle : level.puzzles) puzzleKinds.push_back(puzzle.kind);
        EXPECT_EQ(puzzleKinds, expectedPuzzles);
        EXPECT_EQ(std::int32_t(level.chases.size()), count(kinds, RegionSilenceChase));
        for (std::size_t r = 0; r < 5; r++) {
            const RegionGate& gate = level.gates[r];
            // Two chapters share a world (c / 2). Even chapters name their regions from entries 0
            // to 4 and odd chapters from entries 5 to 9.
            EXPECT_EQ(gate.name, regionName(c / 2, std::int32_t(r) + 5 * (c % 2)));
            const Platform& entrance = level.platforms[std::size_t(gate.platform)];
            EXPECT_NEAR(distanceXZ(gate.pos, entrance.pos), 3.5f, 1e-4f);
        }
    }
}

TEST(ChapterLevel, RouteIsInLayingOrderAndEveryIndexIsInRange) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        const std::int32_t n = std::int32_t(level.platforms.size());
        // A value of -1 marks "no platform" where inRangeOrNone is used; elsewhere an index must
        // name a real platform.
        auto inRange = [n](std::int32_t index) { return index >= 0 && index < n; };
        auto inRangeOrNone = [n](std::int32_t index) { return index >= -1 && index < n; };

        ASSERT_FALSE(level.route.empty());
        EXPECT_EQ(level.hubPlatform, 0);
        EXPECT_EQ(level.route[0], level.hubPlatform);
        for (std::size_t j = 0; j < level.route.size(); j++) {
            EXPECT_TRUE(inRange(level.route[j]));
            // Route indices must rise strictly, so platforms are laid in route order and no
            // platform is repeated.
            if (j > 0) { EXPECT_LT(level.route[j - 1], level.route[j]) << "route position " << j; }
        }
        ASSERT_EQ(level.regionStarts.size(), 5u);
        // Region 0 cannot start at position 0, because the hub occupies that position.
        EXPECT_GT(level.regionStarts[0], 0);
        for (std::size_t r = 1; r < 5; r++) EXPECT_LT(level.regionStarts[r - 1], level.regionStarts[r]);
        EXPECT_LT(std::size_t(level.regionStarts[4]), level.route.size());

        for (const EnemySpawn& enemy : level.enemies) EXPECT_TRUE(inRangeOrNone(enemy.platform));
        for (const Geyser& geyser : level.geysers) EXPECT_TRUE(inRange(geyser.platform));
        for (const RegionGate& gate : level.gates) EXPECT_TRUE(inRange(gate.platform));
        for (const BossArena& arena : level.arenas) EXPECT_TRUE(inRange(arena.platform));
        for (std::int32_t step : level.ghostSteps) EXPECT_TRUE(inRange(step));
        EXPECT_TRUE(inRange(level.finalArena.platform));
        for (const Puzzle& puzzle : level.puzzles) {
            EXPECT_TRUE(inRange(puzzle.room));
            EXPECT_TRUE(inRangeOrNone(puzzle.crate));
            for (std::int32_t piece : puzzle.pieces) EXPECT_TRUE(inRangeOrNone(piece));
            for (std::int32_t step : puzzle.reveal) EXPECT_TRUE(inRange(step));
            for (const auto& path : puzzle.fragmentPaths)
                for (std::int32_t index : path) EXPECT_TRUE(inRange(index));
        }
        for (const SilenceChase& chase : level.chases) {
            EXPECT_TRUE(inRange(chase.startPlatform));
            EXPECT_TRUE(inRange(chase.endPlatform));
            for (std::int32_t index : chase.platforms) EXPECT_TRUE(inRange(index));
        }
    }
}

TEST(ChapterLevel, EveryRegionEndsInItsArena) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        ASSERT_EQ(level.gates.size(), 5u);
        ASSERT_EQ(level.arenas.size(), 5u);
        for (std::size_t r = 0; r < 5; r++) {
            const BossArena& arena = level.arenas[r];
            const auto [first, end] = regionSpan(level, r);
            EXPECT_EQ(level.route[end - 1], arena.platform) << "region " << r;
            // The boss region's entrance comes four positions in, after its gate and the three
            // ghost steps; every other region's entrance comes right after its gate.
            EXPECT_EQ(level.route[first + (r == 4 ? 4 : 1)], level.gates[r].platform) << "entrance of region " << r;
            const float x = r == 4 ? 18.0f : 15.0f;
            const Platform& floor = level.platforms[std::size_t(arena.platform)];
            EXPECT_EQ(floor.kind, PlatformArena);
            EXPECT_TRUE(floor.round);
            EXPECT_EQ(floor.radius, x);
            EXPECT_EQ(floor.halfHeight, 1.4f);
            EXPECT_EQ(arena.radius, x);
            EXPECT_EQ(arena.centre, floor.pos);
            // The arena entry point lies 2 inside the arena rim, at the height of the floor's top.
            EXPECT_NEAR(distanceXZ(arena.entry, arena.centre), x - 2.0f, 1e-4f);
            EXPECT_EQ(arena.entry.y, arena.centre.y);
            // The final boss of chapter c is c. Guardians are numbered 20 + 4c + r, so chapter 2's
            // region 3 guardian is 31, and guardian ids for 20 chapters run from 20 to 99 without
            // clashing with final bosses.
            EXPECT_EQ(arena.boss, r == 4 ? c : 20 + 4 * c + std::int32_t(r));
            EXPECT_EQ(arena.platforms, r == 4 ? std::vector<std::int32_t>{} : level.ghostSteps)
                << "a guardian's bridge is the boss stair, raised once all four are beaten";
            EXPECT_EQ(arena.warpOpen, 0);
        }
        const BossArena& last = level.arenas.back();
        EXPECT_EQ(level.finalArena.centre, last.centre);
        EXPECT_EQ(level.finalArena.entry, last.entry);
        EXPECT_EQ(level.finalArena.radius, 18.0f);
        EXPECT_EQ(level.finalArena.platform, last.platform);
    }
}

TEST(ChapterLevel, RoutePlatformsAreWithinReachOfEachOther) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        const Platform& hub = level.platforms[std::size_t(level.hubPlatform)];
        for (std::size_t r = 0; r < 5; r++) {
            const auto [first, end] = regionSpan(level, r);
            // Each region's gate platform must overlap the hub, so that region can be entered from
            // it.
            EXPECT_TRUE(footprintsOverlap(hub, routePlatform(level, first))) << "gate of region " << r << " on the hub";
            for (std::size_t j = first + 1; j < end; j++) {
                const Platform& a = routePlatform(level, j - 1);
                const Platform& b = routePlatform(level, j);
                // The gap is the edge-to-edge distance between neighbours: the centre distance
                // minus both extents. It may be at most 3.6, and an orbiting platform must keep at
                // least 1.0 clear.
                const float gap = distanceXZ(a.pos, b.pos) - extentOf(a) - extentOf(b);
                EXPECT_LE(gap, 3.6f + 1e-3f) << "route position " << j;
                EXPECT_LE(std::fabs(b.pos.y - a.pos.y), 1.4f + 1e-4f) << "route position " << j;
                if (b.kind == PlatformOrbit) { EXPECT_GE(gap, 1.0f - 1e-4f) << "orbit at route position " << j; }
            }
        }
    }
}

TEST(ChapterLevel, KindsAlongTheRouteKeepTheirRules) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        for (std::size_t j = 1; j < level.route.size(); j++) {
            const Platform& a = routePlatform(level, j - 1);
            const Platform& b = routePlatform(level, j);
            // Spin and orbit platforms must be round. A crumbling platform may not be followed by
            // another crumbling or phasing one, and every moving platform must actually move.
            const bool mustBeRound = b.kind == PlatformSpin || b.kind == PlatformOrbit;
            EXPECT_TRUE(!mustBeRound || b.round) << "route position " << j;
            const bool fallsAfterCrumble =
                a.kind == PlatformCrumble && (b.kind == PlatformCrumble || b.kind == PlatformPhase);
            EXPECT_FALSE(fallsAfterCrumble) << "route position " << j;
            EXPECT_TRUE(b.kind != PlatformMove || b.amplitude > 0.0f) << "route position " << j;
        }
    }
}

TEST(ChapterLevel, FootprintsThatMustStayApartDoNotOverlap) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        // Paths of different regions never run into each other.
        for (std::size_t i = 1; i < level.route.size(); i++) {
            for (std::size_t j = i + 1; j < level.route.size(); j++) {
                if (regionOfRoutePosition(level, i) == regionOfRoutePosition(level, j)) continue;
                EXPECT_FALSE(footprintsOverlap(routePlatform(level, i), routePlatform(level, j)))
                    << "route positions " << i << " and " << j;
            }
        }
        // Satellites (everything laid after the boss arena) keep off the route and
        // each other.
        const std::int32_t firstSatellite = level.arenas.back().platform + 1;
        for (std::int32_t s = firstSatellite; s < std::int32_t(level.platforms.size()); s++) {
            const Platform& satellite = level.platforms[std::size_t(s)];
            for (std::int32_t index : level.route)
                EXPECT_FALSE(footprintsOverlap(satellite, level.platforms[std::size_t(index)]))
                    << "satellite " << s << " and platform " << index;
            for (std::int32_t t = s + 1; t < std::int32_t(level.platforms.size()); t++)
                EXPECT_FALSE(footprintsOverlap(satellite, level.platforms[std::size_t(t)]));
        }
    }
}

TEST(ChapterLevel, KillHeightLiesFourteenBelowTheLowestPlatform) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        // Starting the minimum at 0 caps the kill height at -14 or below.
        float lowest = 0.0f;
        for (const Platform& p : level.platforms) {
            // Climb columns are skipped because each reaches 8 below its tower's base, as
            // ClimbsSpiralRoundTheirTower checks.
            if (p.role == RoleClimbColumn) continue;
            EXPECT_GE(bottomOf(p), level.killHeight + 14.0f);
            lowest = std::min(lowest, bottomOf(p));
        }
        EXPECT_EQ(level.killHeight, lowest - 14.0f);
        EXPECT_EQ(level.killHeight, -19.0f) << "the hub's underside (half height 2.5) is the lowest";
        for (const EnemySpawn& enemy : level.enemies) EXPECT_GT(enemy.pos.y, level.killHeight);
    }
}

TEST(ChapterLevel, CountsOfIslandsCheckpointsAndHubEnemies) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        const std::vector<std::int32_t> kinds = gateKinds(level);

        std::int32_t farIslands = 0;
        for (const Decoration& d : level.decorations) farIslands += d.distant;
        // Each chapter has 52 far islands: five regions of 8 plus 12 more.
        EXPECT_EQ(farIslands, 5 * 8 + 12);

        // The expected count is 7 fixed checkpoints plus one for each puzzle, Silence Chase and
        // Climb. Only the first checkpoint, at the origin, starts taken.
        const std::int32_t expectedCheckpoints =
            1 + 5 + 1 + std::int32_t(level.puzzles.size()) + count(kinds, RegionSilenceChase) + count(kinds, RegionClimb);
        ASSERT_EQ(std::int32_t(level.checkpoints.size()), expectedCheckpoints);
        EXPECT_EQ(level.checkpoints[0].pos, Vec3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(level.checkpoints[0].taken, 1);
        for (std::size_t i = 1; i < level.checkpoints.size(); i++) EXPECT_EQ(level.checkpoints[i].taken, 0);

        std::int32_t hubEnemies = 0;
        for (const EnemySpawn& enemy : level.enemies) {
            if (enemy.platform != level.hubPlatform) continue;
            hubEnemies++;
            EXPECT_TRUE(enemy.kind == EnemyWalker || enemy.kind == EnemyHopper);
            const float dist = distanceXZ(enemy.pos, {0.0f, 0.0f, 0.0f});
            EXPECT_GE(dist, 13.0f - 1e-4f);
            EXPECT_LT(dist, 26.0f + 1e-4f);
        }
        // The number of hub enemies rises by one every five chapters, from 4 in chapter 0 to 7 in
        // chapter 19.
        EXPECT_EQ(hubEnemies, c / 5 + 4);

        const auto [first, end] = regionSpan(level, 0);
        // The Journey gains one step every four chapters. Chapter 19 gets 14 steps and a region
        // span of 17.
        EXPECT_EQ(std::int32_t(end - first), 2 + (c / 4 + 10) + 1) << "gate, entrance, the Journey's steps, arena";
        EXPECT_TRUE(level.hasPortal);
        EXPECT_NE(level.lostPageSpot, Vec3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(level.chapter, c);
        EXPECT_EQ(level.world, c / 2);
        EXPECT_EQ(level.hubRadius, 34.0f);
        const Platform& hub = level.platforms[0];
        EXPECT_EQ(hub.radius, 34.0f);
        EXPECT_EQ(hub.halfHeight, 2.5f);
    }
}

TEST(ChapterLevel, ElementsSitOnTheirPlatforms) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        // A point stands on a platform when it sits exactly `above` over that platform's top and
        // inside its footprint.
        auto standsOnSome = [&level](const Vec3& point, float above) {
            for (const Platform& p : level.platforms)
                if (std::fabs(point.y - above - p.pos.y) < 1e-4f && insideFootprint(p, point)) return true;
            return false;
        };
        for (const EnemySpawn& enemy : level.enemies) {
            EXPECT_EQ(enemy.pos, enemy.home);
            // Only flyers may have no platform (index -1); every grounded enemy stands on its
            // platform's top.
            if (enemy.platform < 0) {
                EXPECT_EQ(enemy.kind, EnemyFlyer);
                continue;
            }
            const Platform& p = level.platforms[std::size_t(enemy.platform)];
            EXPECT_TRUE(insideFootprint(p, enemy.pos));
            EXPECT_EQ(enemy.pos.y, p.pos.y);
        }
        for (const PickupSpot& checkpoint : level.checkpoints) EXPECT_TRUE(standsOnSome(checkpoint.pos, 0.0f));
        for (const Decoration& decoration : level.decorations)
            if (!decoration.distant) { EXPECT_TRUE(standsOnSome(decoration.pos, 0.0f)); }
        // Hearts float either 1.0 or 1.2 above a platform top.
        for (const PickupSpot& heart : level.hearts)
            EXPECT_TRUE(standsOnSome(heart.pos, 1.0f) || standsOnSome(heart.pos, 1.2f)) << heart.pos.x << "," << heart.pos.z;
        for (const Geyser& geyser : level.geysers) {
            // Geysers appear only in world 6, always on solid platforms, with a period in [2.6,
            // 3.6).
            EXPECT_EQ(level.world, 6);
            EXPECT_EQ(level.platforms[std::size_t(geyser.platform)].kind, PlatformSolid);
            EXPECT_GE(geyser.period, 2.6f);
            EXPECT_LT(geyser.period, 3.6f);
        }
    }
}

TEST(ChapterLevel, SideBranchesStayOffTheRoute) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        auto platformUnder = [&level](const Vec3& spot, float above) {
            for (std::size_t i = 0; i < level.platforms.size(); i++) {
                const Platform& p = level.platforms[i];
                // A branch platform is found by an exact x and z match with the spot's centre,
                // with the spot resting `above` over its top: 1.3 for the page and 2.0 for the
                // portal.
                if (p.pos.x == spot.x && p.pos.z == spot.z && std::fabs(spot.y - above - p.pos.y) < 1e-4f)
                    return std::int32_t(i);
            }
            return -1;
        };
        const std::int32_t page = platformUnder(level.lostPageSpot, 1.3f);
        const std::int32_t portal = platformUnder(level.portalSpot, 2.0f);
        // The page index must be at least 2 so that the two platforms before it can be checked as
        // part of the same branch.
        ASSERT_GE(page, 2);
        ASSERT_GE(portal, 1);
        EXPECT_EQ(level.platforms[std::size_t(portal)].radius, 3.0f);
        // The three page-branch platforms and the two portal-branch platforms must all stay off
        // the route, be round, and be neither spinning nor orbiting.
        for (std::int32_t index : {page - 2, page - 1, page, portal - 1, portal}) {
            EXPECT_FALSE(onRoute(level, index)) << "platform " << index;
            const Platform& p = level.platforms[std::size_t(index)];
            EXPECT_TRUE(p.round);
            EXPECT_TRUE(p.kind != PlatformSpin && p.kind != PlatformOrbit);
            for (std::int32_t routeIndex : level.route)
                EXPECT_FALSE(footprintsOverlap(p, level.platforms[std::size_t(routeIndex)]))
                    << "branch platform " << index << " and route platform " << routeIndex;
        }
    }
}

TEST(ChapterLevel, ChasesRunFromTheEntranceToTheirEndBox) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        for (const SilenceChase& chase : level.chases) {
            std::size_t r = 0;
            while (level.gates[r].kind != RegionSilenceChase) r++;
            // Difficulty grows with the chapter and slightly with the region, capped at 1. Chapter
            // 0 region 2 gives 0.06 and a speed of 4.672; chapter 19 reaches the cap and runs at
            // 5.8.
            const float difficulty = std::min(1.0f, float(c) / 19.0f + 0.03f * float(r));
            EXPECT_FLOAT_EQ(chase.speed, difficulty * 1.2f + 4.6f);
            EXPECT_EQ(chase.startPlatform, level.gates[r].platform);
            ASSERT_EQ(chase.platforms.size(), std::size_t(c / 5 + 11));
            EXPECT_EQ(chase.platforms[0], chase.startPlatform);
            // The path has one more point than the chase has platforms, because it ends on the end
            // box, which is not itself a chase platform.
            ASSERT_EQ(chase.path.size(), std::size_t(c / 5 + 12));
            EXPECT_EQ(chase.path.front(), level.platforms[std::size_t(chase.startPlatform)].pos);
            EXPECT_EQ(chase.path.back(), level.platforms[std::size_t(chase.endPlatform)].pos);
            ASSERT_EQ(chase.platformDistances.size(), chase.platforms.size());
            EXPECT_EQ(chase.platformDistances[0], 0.0f);
            for (std::size_t i = 1; i < chase.platforms.size(); i++) {
                EXPECT_GT(chase.platformDistances[i], chase.platformDistances[i - 1]);
                const Platform& p = level.platforms[std::size_t(chase.platforms[i])];
                EXPECT_TRUE(p.kind == PlatformSolid || p.kind == PlatformMove);
            }
            const auto [first, end] = regionSpan(level, r);
            // The end box sits just before the arena and must carry a checkpoint.
            EXPECT_EQ(level.route[end - 2], chase.endPlatform) << "the end box comes right before the arena";
            EXPECT_FALSE(std::count(chase.platforms.begin(), chase.platforms.end(), chase.endPlatform));
            bool checkpointAtEnd = false;
            for (const PickupSpot& spot : level.checkpoints)
                checkpointAtEnd = checkpointAtEnd || spot.pos == level.platforms[std::size_t(chase.endPlatform)].pos;
            EXPECT_TRUE(checkpointAtEnd);
        }
    }
}

TEST(ChapterLevel, ClimbsSpiralRoundTheirTower) {
    std::int32_t climbs = 0;
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        const std::vector<std::int32_t> kinds = gateKinds(level);
        for (std::size_t r = 0; r < 5; r++) {
            if (kinds[r] != RegionClimb) continue;
            climbs++;
            const auto [first, end] = regionSpan(level, r);
            // The entrance comes four positions in for the boss region and one position in for any
            // other region.
            const std::size_t entrance = first + (r == 4 ? 4 : 1);
            const float baseY = routePlatform(level, entrance).pos.y;
            float y = baseY;
            for (std::size_t i = 0; i < 12; i++) {
                const Platform& step = routePlatform(level, entrance + 1 + i);
                EXPECT_EQ(step.role, RoleClimbStep);
                EXPECT_TRUE(step.round);
                EXPECT_EQ(step.radius, 1.8f);
                const float rise = step.pos.y - y;
                if (i == 0) {
                    EXPECT_NEAR(rise, 0.3f, 1e-5f);
                } else {
                    // The first step rises exactly 0.3 above the entrance; each later step rises
                    // between 1.05 and 1.3 above the one before.
                    EXPECT_TRUE(rise >= 1.05f - 1e-4f && rise < 1.3f + 1e-4f) << "step " << i;
                }
                y = step.pos.y;
                EXPECT_EQ(step.climbCentre.y, step.pos.y);
                EXPECT_NEAR(distanceXZ(step.pos, step.climbCentre), 6.0f, 1e-4f);
                if (i < 2) { EXPECT_EQ(step.kind, PlatformSolid); }
                // Phasing steps alternate phase between 0 and π, so neighbouring steps are never
                // out at the same time. Phasing steps appear only in world 1, and crumbling steps
                // only in worlds 3, 6 and 9.
                if (step.kind == PlatformPhase) { EXPECT_EQ(step.phase, i % 2 == 1 ? std::numbers::pi_v<float> : 0.0f); }
                if (step.kind == PlatformCrumble) { EXPECT_TRUE(level.world == 3 || level.world == 6 || level.world == 9); }
                if (step.kind == PlatformPhase) { EXPECT_EQ(level.world, 1); }
            }
            // The exit is a square 3.2 box, 0.6 above the last step and 7 from the tower centre.
            const Platform& exit = routePlatform(level, entrance + 13);
            EXPECT_EQ(exit.role, RoleClimbStep);
            EXPECT_FALSE(exit.round);
            EXPECT_EQ(exit.radius, 3.2f);
            EXPECT_NEAR(exit.pos.y, y + 0.6f, 1e-5f);
            EXPECT_NEAR(distanceXZ(exit.pos, exit.climbCentre), 7.0f, 1e-4f);
            // The column stands under the tower's centre, reaching 8 below the base.
            std::int32_t columns = 0;
            for (const Platform& p : level.platforms) {
                if (p.role != RoleClimbColumn || distanceXZ(p.pos, exit.climbCentre) > 1e-4f) continue;
                columns++;
                EXPECT_NEAR(bottomOf(p), baseY - 8.0f, 1e-4f);
                EXPECT_NEAR(p.pos.y, y - 2.2f, 1e-4f);
            }
            EXPECT_EQ(columns, 1);
        }
    }
    EXPECT_GT(climbs, 0);
}

TEST(ChapterLevel, GhostStairLeadsIntoTheBossRegion) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        ASSERT_EQ(level.ghostSteps.size(), 3u);
        // The three ghost steps follow the boss gate directly on the route.
        const std::size_t gate = std::size_t(level.regionStarts[4]);
        for (std::size_t i = 0; i < 3; i++) {
            EXPECT_EQ(level.route[gate + 1 + i], level.ghostSteps[i]);
            const Platform& step = level.platforms[std::size_t(level.ghostSteps[i])];
            EXPECT_EQ(step.ghost, 1);
            EXPECT_EQ(step.squash, 1.0f);
            EXPECT_EQ(step.radius, 1.4f);
        }
        const Platform& box = routePlatform(level, gate + 4);
        EXPECT_FALSE(box.round);
        EXPECT_EQ(box.radius, 4.5f);
        // The box after the ghost stair stands 18.5 from the boss gate platform.
        EXPECT_NEAR(distanceXZ(box.pos, routePlatform(level, gate).pos), 18.5f, 1e-4f);
        std::int32_t ghosts = 0;
        for (const Platform& p : level.platforms) ghosts += p.ghost;
        std::int32_t reveals = 0;
        for (const Puzzle& puzzle : level.puzzles) reveals += std::int32_t(puzzle.reveal.size());
        // The only hidden platforms allowed are the three stair steps and each puzzle's reveal
        // steps.
        EXPECT_EQ(ghosts, 3 + reveals) << "only the boss stair and the puzzle exits start hidden";
    }
}

TEST(ChapterLevel, TheLastChapterIsAtFullDifficultyEverywhere) {
    const Level& level = allChapterLevels()[19];
    std::int32_t hubEnemies = 0;
    for (const EnemySpawn& enemy : level.enemies) hubEnemies += enemy.platform == level.hubPlatform ? 1 : 0;
    // Chapter 19 is the first chapter where every difficulty value is at its maximum.
    EXPECT_EQ(hubEnemies, 7);
    const auto [first, end] = regionSpan(level, 0);
    EXPECT_EQ(end - first, 17u) << "14 Journey steps between entrance and arena";
    for (const SilenceChase& chase : level.chases) EXPECT_FLOAT_EQ(chase.speed, 5.8f);
    for (const Puzzle& puzzle : level.puzzles) {
        if (puzzle.kind != PuzzleBrawl) continue;
        EXPECT_EQ(puzzle.waves, 3);
        EXPECT_EQ(puzzle.waveSize, 4);
    }
}

TEST(ChapterLevel, RebuildingAChapterGivesAnEqualLevel) {
    for (std::int32_t c = 0; c < 20; c++) {
        // Building chapter c twice must give equal levels, while a different chapter, seven along
        // and wrapping past 19, must give an unequal one.
        const Level first = buildChapterLevel(c);
        const Level other = buildChapterLevel((c + 7) % 20);
        const Level again = buildChapterLevel(c);
        EXPECT_TRUE(first == again) << "chapter " << c;
        EXPECT_FALSE(first == other);
    }
}

}  // namespace
