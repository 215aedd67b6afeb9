/*
 * Checks the puzzle rooms that the chapter builder lays in the 20 chapter levels, and some rooms
 * built directly with ChapterBuilder. The helpers collect every room of one puzzle kind together
 * with its chapter, level and puzzle, and find a room's platform and route membership. The first
 * test holds the layout every room shares: a 9 by 9 box, three hidden reveal steps, an exit and a
 * checkpoint. The per-kind tests check which chapters hold each kind, how piece counts and timers
 * grow with the chapter, and, through crateRouteStep and solveLightTiles, that each puzzle can be
 * solved. The builder tests seed a route with one round platform and then add rooms in a row, to
 * sample many layouts or to count generator draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "level/chapter_builder.h"
#include "level/platform_motion.h"
#include "level/puzzle_solvers.h"
#include "tests/level/chapter_test_support.h"

using chaptertest::allChapterLevels;
using chaptertest::distanceXZ;
using chaptertest::footprintsOverlap;
using chaptertest::insideFootprint;

namespace {

// chapter is the index 0 to 19 into allChapterLevels. level and puzzle point into that chapter's
// level.
struct FoundRoom {
    std::int32_t chapter;
    const Level* level;
    const Puzzle* puzzle;
};

// Walks the chapters in ascending order, so rooms come back sorted by chapter. Tests use the
// result size to count rooms of a kind across all 20 levels.
std::vector<FoundRoom> roomsOfKind(std::int32_t kind) {
    std::vector<FoundRoom> rooms;
    for (std::int32_t c = 0; c < 20; c++) {
        const Level& level = allChapterLevels()[std::size_t(c)];
        for (const Puzzle& puzzle : level.puzzles)
            if (puzzle.kind == kind) rooms.push_back({c, &level, &puzzle});
    }
    return rooms;
}

// puzzle.room is an index into the level's platforms.
const Platform& roomOf(const FoundRoom& found) { return found.level->platforms[std::size_t(found.puzzle->room)]; }

// Linear search of the route's platform indices.
bool onRoute(const Level& level, std::int32_t index) {
    return std::find(level.route.begin(), level.route.end(), index) != level.route.end();
}

TEST(PuzzleRooms, EveryRoomIsANineByNineBoxFollowedByItsHiddenExit) {
    for (std::int32_t c = 0; c < 20; c++) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        const Level& level = allChapterLevels()[std::size_t(c)];
        for (const Puzzle& puzzle : level.puzzles) {
            const Platform& room = level.platforms[std::size_t(puzzle.room)];
            EXPECT_FALSE(room.round);
            EXPECT_EQ(room.radius, 9.0f);
            EXPECT_EQ(room.halfDepth, 9.0f);
            EXPECT_EQ(room.kind, PlatformSolid);
            // The room must lie on the route; its position j anchors the checks on the reveal
            // steps and the exit that follow it.
            const auto at = std::find(level.route.begin(), level.route.end(), puzzle.room);
            ASSERT_NE(at, level.route.end());
            const std::size_t j = std::size_t(at - level.route.begin());
            // The three reveal steps come right after the room on the route, so the exit is
            // route[j + 4].
            ASSERT_EQ(puzzle.reveal.size(), 3u);
            for (std::size_t i = 0; i < 3; i++) {
                EXPECT_EQ(level.route[j + 1 + i], puzzle.reveal[i]);
                const Platform& step = level.platforms[std::size_t(puzzle.reveal[i])];
                // A ghost with squash 1 is out of collision, which keeps each step hidden until it
                // is revealed.
                EXPECT_EQ(step.ghost, 1);
                EXPECT_EQ(step.squash, 1.0f);
                EXPECT_FALSE(isCollisionPlatform(step)) << "hidden until the room is solved";
            }
            const Platform& exit = level.platforms[std::size_t(level.route[j + 4])];
            EXPECT_EQ(exit.radius, 3.5f);
            EXPECT_FALSE(exit.round);
            // 23.5 is the room's half size 9, plus 11, plus the exit's half size 3.5, measured
            // centre to centre in the ground plane.
            EXPECT_NEAR(distanceXZ(exit.pos, room.pos), 9.0f + 11.0f + 3.5f, 1e-3f);
            EXPECT_GE(exit.pos.y, room.pos.y);
            EXPECT_LT(exit.pos.y, room.pos.y + 0.8f);
            // At least one checkpoint must sit exactly 6 from the room centre at floor height.
            bool checkpoint = false;
            for (const PickupSpot& spot : level.checkpoints)
                checkpoint = checkpoint || (std::fabs(distanceXZ(spot.pos, room.pos) - 6.0f) < 1e-4f && spot.pos.y == room.pos.y);
            EXPECT_TRUE(checkpoint);
            EXPECT_EQ(puzzle.state.size(), puzzle.points.size());
            // Puzzle points are in the room's own frame and are turned into world points before
            // the footprint test.
            for (const Vec3& point : puzzle.points) EXPECT_TRUE(insideFootprint(room, platformFramePoint(room, point)));
            if (puzzle.hasResetSpot) {
                EXPECT_TRUE(insideFootprint(room, platformFramePoint(room, puzzle.resetSpot)));
            }
            EXPECT_EQ(puzzle.solved, 0);
        }
    }
}

// Switch rooms fall in chapters 0, 4, 8, 12 and 16. The hard rule applies from chapter 10, so only
// 12 and 16 get a fifth plate and a 22 s limit.
TEST(PuzzleRooms, SwitchesGrowAFifthPlateAndAClockFromChapterTen) {
    const std::vector<FoundRoom> rooms = roomsOfKind(PuzzleSwitches);
    ASSERT_EQ(rooms.size(), 5u);
    for (const FoundRoom& found : rooms) {
        SCOPED_TRACE("chapter " + std::to_string(found.chapter));
        EXPECT_EQ(found.chapter % 4, 0);
        const Puzzle& puzzle = *found.puzzle;
        const bool hard = found.chapter >= 10;
        ASSERT_EQ(puzzle.points.size(), hard ? 5u : 4u);
        EXPECT_EQ(puzzle.timeLimit, hard ? 22.0f : 0.0f);
        EXPECT_EQ(puzzle.state, std::vector<bool>(puzzle.points.size(), false));
        ASSERT_EQ(puzzle.pieces.size(), puzzle.points.size());
        // Plates 0 and 3 have no pillar (-1). That leaves two pillars in easy rooms and three in
        // hard ones, matching the height count below.
        EXPECT_EQ(puzzle.pieces[0], -1);
        EXPECT_EQ(puzzle.pieces[3], -1);
        const Platform& room = roomOf(found);
        std::vector<float> heights;
        for (std::size_t i = 0; i < puzzle.pieces.size(); i++) {
            if (puzzle.pieces[i] < 0) continue;
            const Platform& pillar = found.level->platforms[std::size_t(puzzle.pieces[i])];
            EXPECT_EQ(pillar.role, RoleSwitchPillar);
            EXPECT_TRUE(pillar.round);
            EXPECT_EQ(pillar.radius, 1.0f);
            EXPECT_EQ(pillar.yaw, room.yaw);
            const Vec3 plate = platformFramePoint(room, puzzle.points[i]);
            EXPECT_NEAR(pillar.pos.x, plate.x, 1e-4f);
            EXPECT_NEAR(pillar.pos.z, plate.z, 1e-4f);
            // pos.y is the pillar's top: subtracting twice the half height reaches the room floor.
            EXPECT_NEAR(pillar.pos.y - 2.0f * pillar.halfHeight, room.pos.y, 1e-4f) << "stands on the floor";
            heights.push_back(pillar.pos.y - room.pos.y);
            EXPECT_FALSE(onRoute(*found.level, puzzle.pieces[i]));
        }
        ASSERT_EQ(heights.size(), hard ? 3u : 2u);
        // The first two pillars are equally tall. In hard rooms the third, on the fifth plate, is
        // 0.3 taller.
        EXPECT_NEAR(heights[0], heights[1], 1e-5f);
        if (hard) {
            EXPECT_NEAR(heights[2], heights[0] + 0.3f, 1e-5f);
        }
    }
}

// Crystal rooms fall in chapters 1, 5, 9, 13 and 17. Five crystals start at chapter 9, and only
// chapter 17 gets the repeat.
TEST(PuzzleRooms, CrystalOrderIsAShuffleWithARepeatFromChapterFourteen) {
    const std::vector<FoundRoom> rooms = roomsOfKind(PuzzleCrystalOrder);
    ASSERT_EQ(rooms.size(), 5u);
    for (const FoundRoom& found : rooms) {
        SCOPED_TRACE("chapter " + std::to_string(found.chapter));
        EXPECT_EQ(found.chapter % 4, 1);
        const Puzzle& puzzle = *found.puzzle;
        const std::size_t n = found.chapter >= 8 ? 5 : 4;
        ASSERT_EQ(puzzle.points.size(), n);
        const bool repeat = found.chapter >= 14;
        ASSERT_EQ(puzzle.order.size(), repeat ? n + 1 : n);
        // Sorting the first n entries must give 0 to n - 1, so those entries form a permutation.
        std::vector<std::int32_t> firstN(puzzle.order.begin(), puzzle.order.begin() + std::ptrdiff_t(n));
        std::sort(firstN.begin(), firstN.end());
        for (std::size_t i = 0; i < n; i++) EXPECT_EQ(firstN[i], std::int32_t(i));
        if (repeat) {
            const std::int32_t extra = puzzle.order.back();
            // The extra entry must match one of the first n - 1. Since it cannot then equal the
            // nth, it never repeats the crystal touched just before it. For example, after {2, 0,
            // 4, 1, 3} the extra may be 2, 0, 4 or 1, but not 3.
            EXPECT_NE(std::find(puzzle.order.begin(), puzzle.order.begin() + std::ptrdiff_t(n - 1), extra),
                      puzzle.order.begin() + std::ptrdiff_t(n - 1))
                << "the repeat names one of the first n - 1 entries";
        }
        EXPECT_EQ(puzzle.resetSpot, Vec3(0.0f, 0.0f, -4.5f));
        EXPECT_EQ(puzzle.hasResetSpot, 1);
        // showClock is -1 here for every crystal room.
        EXPECT_EQ(puzzle.showClock, -1.0f);
        // A flat arc: every crystal at least 1.9 from the others, so a touch picks one.
        for (std::size_t i = 0; i < n; i++)
            for (std::size_t k = i + 1; k < n; k++) EXPECT_GT(distanceXZ(puzzle.points[i], puzzle.points[k]), 1.9f);
    }
}

// Crate rooms fall in chapters 2, 6, 10, 14 and 18.
TEST(PuzzleRooms, CrateShoveLayoutsCanBeSolved) {
    const std::vector<FoundRoom> rooms = roomsOfKind(PuzzleCrateShove);
    ASSERT_EQ(rooms.size(), 5u);
    for (const FoundRoom& found : rooms) {
        SCOPED_TRACE("chapter " + std::to_string(found.chapter));
        EXPECT_EQ(found.chapter % 4, 2);
        const Puzzle& puzzle = *found.puzzle;
        const Platform& room = roomOf(found);
        // A fresh room has the crate at its start cell, with the previous cell also the start.
        EXPECT_EQ(puzzle.crateCell, puzzle.crateStart);
        EXPECT_EQ(puzzle.cratePrev, puzzle.crateStart);
        EXPECT_NE(puzzle.goal, puzzle.crateStart);
        // A zero step from crateRouteStep would mean no route to the goal.
        EXPECT_NE(crateRouteStep(puzzle), Vec3(0.0f, 0.0f, 0.0f)) << "the goal can be reached";
        ASSERT_EQ(puzzle.blocks.size(), 2u);

        const Platform& crate = found.level->platforms[std::size_t(puzzle.crate)];
        EXPECT_EQ(crate.role, RoleCrate);
        EXPECT_EQ(crate.halfHeight, 0.85f);
        // The crate's top sits at twice its half height (2 × 0.85 = 1.7) above the floor; blocks
        // likewise sit at 2 × 0.65 = 1.3.
        EXPECT_NEAR(crate.pos.y, room.pos.y + 1.7f, 1e-5f);
        const Vec3 start = platformFramePoint(room, puzzle.crateStart);
        EXPECT_NEAR(distanceXZ(crate.pos, start), 0.0f, 1e-4f);
        std::vector<const Platform*> pieces = {&crate};
        // Blocks are found by role across the whole level, so the count of three pieces also means
        // the level holds exactly two block platforms.
        for (const Platform& p : found.level->platforms) {
            if (p.role != RoleCrateBlock) continue;
            EXPECT_NEAR(p.pos.y, room.pos.y + 1.3f, 1e-5f);
            EXPECT_EQ(p.halfHeight, 0.65f);
            pieces.push_back(&p);
        }
        ASSERT_EQ(pieces.size(), 3u);
        for (std::size_t i = 0; i < pieces.size(); i++) {
            // The platform index is the pointer's offset into the level's platform vector.
            EXPECT_FALSE(onRoute(*found.level, std::int32_t(pieces[i] - found.level->platforms.data())));
            for (std::size_t k = i + 1; k < pieces.size(); k++) EXPECT_FALSE(footprintsOverlap(*pieces[i], *pieces[k]));
        }
    }
}

// Twelve crate rooms built in a row on one builder must each be solvable and, between them, show
// exactly three distinct crate starts.
TEST(PuzzleRooms, AllThreeCrateLayoutsCanBeSolved) {
    ChapterBuilder builder(2);
    // Seeds the route with a round platform of radius 3 and sets prevExtent to that radius before
    // any room is added; the other builder tests use the same setup.
    const std::int32_t start = addPlatform(builder.level, {0.0f, 0.0f, 0.0f}, 3.0f, 3.0f, 0.0f, true, PlatformSolid);
    builder.level.route.push_back(start);
    builder.prevExtent = 3.0f;
    std::vector<Vec3> starts;
    for (std::int32_t i = 0; i < 12; i++) {
        const Puzzle& puzzle = builder.level.puzzles[std::size_t(builder.addPuzzleRoom(PuzzleCrateShove))];
        EXPECT_NE(crateRouteStep(puzzle), Vec3(0.0f, 0.0f, 0.0f));
        for (const Vec3& block : puzzle.blocks) {
            EXPECT_NE(block, puzzle.goal);
            EXPECT_NE(block, puzzle.crateStart);
        }
        if (std::find(starts.begin(), starts.end(), puzzle.crateStart) == starts.end()) starts.push_back(puzzle.crateStart);
    }
    EXPECT_EQ(starts.size(), 3u);
}

// Light-tile rooms fall in chapters 3, 7, 11, 15 and 19.
TEST(PuzzleRooms, LightTilesNeverStartFullyLit) {
    const std::vector<FoundRoom> rooms = roomsOfKind(PuzzleLightTiles);
    ASSERT_EQ(rooms.size(), 5u);
    for (const FoundRoom& found : rooms) {
        SCOPED_TRACE("chapter " + std::to_string(found.chapter));
        EXPECT_EQ(found.chapter % 4, 3);
        const Puzzle& puzzle = *found.puzzle;
        ASSERT_EQ(puzzle.points.size(), 9u);
        ASSERT_EQ(puzzle.startState.size(), 9u);
        EXPECT_EQ(puzzle.state, puzzle.startState);
        EXPECT_NE(puzzle.startState, std::vector<bool>(9, true));
        // Pressing every tile of the solver's answer lights the room.
        const std::int32_t mask = solveLightTiles(puzzle.startState);
        // The answer is a mask with bit k for tile k, and it must not be negative.
        ASSERT_GE(mask, 0);
        std::vector<bool> state = puzzle.startState;
        for (std::int32_t k = 0; k < 9; k++)
            if (mask & (1 << k)) pressLightTile(state, k);
        EXPECT_EQ(state, std::vector<bool>(9, true));
        // Distinct presses on the 3 x 3 grid never cancel, so the unique answer is
        // exactly the tiles pressed: chapter / 6 + 2 of them.
        EXPECT_EQ(std::popcount(std::uint32_t(mask)), found.chapter / 6 + 2);
        // Tile 4, the centre of the 3 by 3 grid, sits at local (0, 0, 1).
        EXPECT_EQ(puzzle.points[4], Vec3(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(puzzle.resetSpot, Vec3(0.0f, 0.0f, -5.5f));
    }
}

// Brawl rooms never fall in a chapter divisible by 4. Rooms from chapter 4 on get three waves,
// earlier rooms two. They have no points, no crate and no reset spot.
TEST(PuzzleRooms, BrawlRoomsLayNothingButTheirWaves) {
    const std::vector<FoundRoom> rooms = roomsOfKind(PuzzleBrawl);
    ASSERT_EQ(rooms.size(), 15u);
    for (const FoundRoom& found : rooms) {
        SCOPED_TRACE("chapter " + std::to_string(found.chapter));
        const Puzzle& puzzle = *found.puzzle;
        EXPECT_NE(found.chapter % 4, 0);
        EXPECT_EQ(puzzle.waves, found.chapter >= 4 ? 3 : 2);
        EXPECT_TRUE(puzzle.points.empty());
        EXPECT_EQ(puzzle.crate, -1);
        EXPECT_EQ(puzzle.hasResetSpot, 0);
    }
    // Placement draws (wander, rise, gap) and nothing else.
    for (std::int32_t chapter : {2, 11, 19}) {
        // Copying the generator and discarding three draws must give the same state as the builder
        // after it places the room, so placement uses exactly three draws.
        ChapterBuilder builder(chapter);
        const std::int32_t start = addPlatform(builder.level, {0.0f, 0.0f, 0.0f}, 3.0f, 3.0f, 0.0f, true, PlatformSolid);
        builder.level.route.push_back(start);
        builder.prevExtent = 3.0f;
        std::mt19937 expected = builder.generator;
        expected.discard(3);
        const std::int32_t index = builder.addPuzzleRoom(PuzzleBrawl);
        EXPECT_EQ(builder.generator, expected);
        // Wave size is 4 only when the builder's difficulty is above 0.5, otherwise 3.
        EXPECT_EQ(builder.level.puzzles[std::size_t(index)].waveSize, builder.difficulty > 0.5f ? 4 : 3);
    }
}

// Word-hunt rooms never fall in a chapter that leaves 1 mod 4. Each of the three paths starts at
// the room and then climbs two steps, or three from chapter 10. Each step is a round platform off
// the route, and the fragment floats 1.3 above the last step.
TEST(PuzzleRooms, WordHuntFragmentsEndThreeSidePaths) {
    const std::vector<FoundRoom> rooms = roomsOfKind(PuzzleWordHunt);
    ASSERT_EQ(rooms.size(), 15u);
    for (const FoundRoom& found : rooms) {
        SCOPED_TRACE("chapter " + std::to_string(found.chapter));
        EXPECT_NE(found.chapter % 4, 1);
        const Puzzle& puzzle = *found.puzzle;
        const Level& level = *found.level;
        const Platform& room = roomOf(found);
        ASSERT_EQ(puzzle.fragments.size(), 3u);
        ASSERT_EQ(puzzle.fragmentPaths.size(), 3u);
        EXPECT_EQ(puzzle.found, std::vector<bool>(3, false));
        const std::size_t steps = found.chapter >= 10 ? 3 : 2;
        std::vector<std::int32_t> all;
        for (std::size_t f = 0; f < 3; f++) {
            const std::vector<std::int32_t>& path = puzzle.fragmentPaths[f];
            ASSERT_EQ(path.size(), steps + 1);
            EXPECT_EQ(path[0], puzzle.room);
            // y starts at the room floor, so the first step must already rise more than 0.2 (less
            // a 1e-4 tolerance) above it. Each later step is compared with the one before.
            float y = room.pos.y;
            for (std::size_t i = 1; i < path.size(); i++) {
                const Platform& p = level.platforms[std::size_t(path[i])];
                EXPECT_FALSE(onRoute(level, path[i]));
                EXPECT_TRUE(p.round);
                EXPECT_TRUE(p.kind == PlatformSolid || p.kind == PlatformMove || p.kind == PlatformBounce ||
                            p.kind == PlatformIce);
                // A moving step always has amplitude 1.2.
                if (p.kind == PlatformMove) {
                    EXPECT_EQ(p.amplitude, 1.2f);
                }
                EXPECT_GT(p.pos.y - y, 0.2f - 1e-4f);
                y = p.pos.y;
                all.push_back(path[i]);
            }
            const Platform& last = level.platforms[std::size_t(path.back())];
            EXPECT_EQ(last.kind, PlatformSolid);
            EXPECT_EQ(puzzle.fragments[f], last.pos + Vec3(0.0f, 1.3f, 0.0f));
        }
        // The paths keep clear of the room, of each other and of the main path.
        for (std::size_t i = 0; i < all.size(); i++) {
            // No path step may overlap a route platform, the room included, or a step of any other
            // path in the same room.
            const Platform& p = level.platforms[std::size_t(all[i])];
            for (std::int32_t index : level.route)
                EXPECT_FALSE(footprintsOverlap(p, level.platforms[std::size_t(index)]))
                    << "path platform " << all[i] << " and route platform " << index;
            for (std::size_t k = i + 1; k < all.size(); k++)
                EXPECT_FALSE(footprintsOverlap(p, level.platforms[std::size_t(all[k])]));
        }
    }
}

TEST(PuzzleRooms, WordHuntPathsEndOnASolidStepInEveryWorld) {
    // The candy and ice worlds lay moving, bouncy or icy platforms half the time, so
    // a themed last step would show within a few rooms.
    for (std::int32_t chapter : {10, 14, 15}) {
        // Each chapter builds 20 rooms. themedSteps counts non-solid steps strictly between the
        // room and the last step. It must end above zero so that the solid-last-step check is
        // tested against worlds that do lay other kinds.
        ChapterBuilder builder(chapter);
        const std::int32_t start = addPlatform(builder.level, {0.0f, 0.0f, 0.0f}, 3.0f, 3.0f, 0.0f, true, PlatformSolid);
        builder.level.route.push_back(start);
        builder.prevExtent = 3.0f;
        std::int32_t themedSteps = 0;
        for (std::int32_t i = 0; i < 20; i++) {
            const Puzzle& puzzle = builder.level.puzzles[std::size_t(builder.addPuzzleRoom(PuzzleWordHunt))];
            for (const auto& path : puzzle.fragmentPaths) {
                EXPECT_EQ(builder.level.platforms[std::size_t(path.back())].kind, PlatformSolid);
                for (std::size_t k = 1; k + 1 < path.size(); k++)
                    themedSteps += builder.level.platforms[std::size_t(path[k])].kind != PlatformSolid ? 1 : 0;
            }
        }
        EXPECT_GT(themedSteps, 0) << "chapter " << chapter;
    }
}

}  // namespace
