/*
 * Exercises the autopilot's puzzle solving on built chapter levels and on hand-made ones. The
 * PuzzleAutopilot fixture starts a chapter, finds the first puzzle of a kind, puts the hero in its
 * room and aims the route just past that room. It then steps frames while PuzzleReferee checks
 * each one. Single-step tests call solvePuzzleStep or followPuzzleRoute directly and compare the
 * input they write with setMoveFromWorldDir toward an expected point. Free tests cover
 * planCrateApproach's grid path to the cell behind a crate and the light-tile press order taken
 * from the solver's mask.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "level/puzzle_solvers.h"
#include "selftest/autopilot_geometry.h"
#include "selftest/crate_approach.h"
#include "tests/selftest/autopilot_fixture.h"
#include "tests/selftest/puzzle_referee.h"

namespace {

class PuzzleAutopilot : public AutopilotFixture {
protected:
    // Chapter c's level with the hero in the middle of its room of the given kind.
    int enterRoom(int chapter, int kind) {
        game.startLevel(chapter, 0);
        // Turns off damage, so hazards cannot end a solve early.
        game.noDamage = true;
        // Takes the first puzzle of the kind and returns -1 when the chapter has none, which the
        // callers' ASSERT_GE catches.
        int index = -1;
        for (std::size_t i = 0; i < game.level.puzzles.size() && index < 0; ++i)
            if (game.level.puzzles[i].kind == kind) index = int(i);
        if (index < 0) return -1;
        const int room = game.level.puzzles[std::size_t(index)].room;
        standOn(room);
        // Aims the route one entry past the room. If the room appears more than once in the route,
        // the last match wins.
        for (std::size_t k = 0; k < game.level.route.size(); ++k)
            if (game.level.route[k] == room) game.routeTarget = int(k) + 1;
        return index;
    }

    // Frames at 1/60 until the puzzle is solved; the seconds it took, or -1.
    float playUntilSolved(int puzzle, float limit) {
        // limit seconds become limit * 60 frames. A solve on frame 120 reports (119 + 1) * kStep,
        // which is 2 s at 1/60.
        for (int i = 0; i < int(limit * 60.0f); ++i) {
            frame();
            referee.afterFrame(game, kStep);
            if (game.level.puzzles[std::size_t(puzzle)].solved) return float(i + 1) * kStep;
        }
        return -1.0f;
    }

    const Platform& roomOf(int puzzle) {
        // A reference into platforms; it stays valid only while that vector is not resized.
        return game.level.platforms[std::size_t(game.level.puzzles[std::size_t(puzzle)].room)];
    }

    PuzzleReferee referee;
};

TEST_F(PuzzleAutopilot, EveryKindIsSolvedInABuilderRoom) {
    struct Case {
        int chapter;
        int kind;
    };
    // Each kind is tried on more than one chapter where levels provide it. The brawl room needs
    // its enemies placed by hand.
    const Case cases[] = {
        {0, PuzzleSwitches},   {12, PuzzleSwitches},   {1, PuzzleCrystalOrder}, {9, PuzzleCrystalOrder},
        {2, PuzzleCrateShove}, {6, PuzzleCrateShove},  {10, PuzzleCrateShove},  {3, PuzzleLightTiles},
        {7, PuzzleLightTiles}, {1, PuzzleBrawl},       {0, PuzzleWordHunt},     {10, PuzzleWordHunt},
    };
    for (const Case& c : cases) {
        const int puzzle = enterRoom(c.chapter, c.kind);
        ASSERT_GE(puzzle, 0) << "chapter " << c.chapter << " kind " << c.kind;
        if (c.kind == PuzzleBrawl) {
            // Its first wave, as the game would send it: a walker, a hopper and a flyer above.
            const Platform& room = roomOf(puzzle);
            // The third spot sits 2.2 up for the flyer. Its platform is -1 and the others stand on
            // the room. tag ties each enemy to the puzzle's index.
            const Vec3 spots[3] = {{3.0f, 0.0f, 2.0f}, {-3.0f, 0.0f, -2.0f}, {0.0f, 2.2f, 4.0f}};
            for (int k = 0; k < 3; ++k) {
                EnemySpawn enemy;
                enemy.kind = k;
                enemy.pos = roomToWorld(room, spots[k]) + Vec3{0.0f, spots[k].y, 0.0f};
                enemy.home = enemy.pos;
                enemy.platform = k == 2 ? -1 : game.level.puzzles[std::size_t(puzzle)].room;
                enemy.tag = puzzle;
                game.level.enemies.push_back(enemy);
            }
        }
        // 150 s limit. A positive result means solved, and falls must stay 0 throughout.
        const float took = playUntilSolved(puzzle, 150.0f);
        EXPECT_GT(took, 0.0f) << "chapter " << c.chapter << " kind " << puzzleKindName(c.kind);
        EXPECT_EQ(game.falls, 0) << "chapter " << c.chapter << " kind " << puzzleKindName(c.kind);
    }
}

TEST_F(PuzzleAutopilot, OnceSolvedTheRoomIsLeftForThePath) {
    const int puzzle = enterRoom(3, PuzzleLightTiles);
    ASSERT_GE(puzzle, 0);
    // Marked solved by hand, so the next frame should steer for the route target instead of
    // striking.
    game.level.puzzles[std::size_t(puzzle)].solved = 1;
    const int target = game.routeTargetPlatform();
    frame();
    EXPECT_FALSE(lastInput.attackPressed);
    const Vec3 toTarget = flatUnit(game.level.platforms[std::size_t(target)].pos - hero().pos);
    game.input = InputState{};
    game.setMoveFromWorldDir(toTarget);
    // A 0.05 tolerance allows for the hero's small drift within one frame.
    EXPECT_NEAR(lastInput.moveX, game.input.moveX, 0.05f);
    EXPECT_NEAR(lastInput.moveForward, game.input.moveForward, 0.05f);
}

TEST_F(PuzzleAutopilot, CrystalsWaitForTheDemonstration) {
    const int puzzle = enterRoom(1, PuzzleCrystalOrder);
    ASSERT_GE(puzzle, 0);
    // A running demonstration clock must leave the input completely untouched.
    game.level.puzzles[std::size_t(puzzle)].showClock = 0.5f;
    frame();
    EXPECT_EQ(lastInput, InputState{});
}

TEST_F(PuzzleAutopilot, AGlidingCrateIsWaitedFor) {
    const int puzzle = enterRoom(2, PuzzleCrateShove);
    ASSERT_GE(puzzle, 0);
    game.level.puzzles[std::size_t(puzzle)].glideTimer = 0.2f;
    game.input = InputState{};
    // A crate still gliding counts as handled (true) but presses nothing.
    EXPECT_TRUE(game.solvePuzzleStep());
    EXPECT_EQ(game.input, InputState{});
}

TEST_F(PuzzleAutopilot, ACrateThatCannotReachItsGoalIsPutBackAtTheResetSpot) {
    const int puzzle = enterRoom(2, PuzzleCrateShove);
    ASSERT_GE(puzzle, 0);
    Puzzle& crate = game.level.puzzles[std::size_t(puzzle)];
    // crateRouteStep returns a zero vector when no shove leads to the goal.
    crate.goal = {6.0f, 0.0f, 6.0f};  // outside the room: no shove ever gets it there
    ASSERT_EQ(crateRouteStep(crate), Vec3{});
    const Vec3 reset = roomToWorld(roomOf(puzzle), crate.resetSpot);
    // 0.3 off the reset spot is close enough to count as standing on it, so the autopilot strikes.
    hero().pos = reset + Vec3{0.3f, 0.0f, 0.0f};
    game.input = InputState{};
    EXPECT_TRUE(game.solvePuzzleStep());
    EXPECT_TRUE(game.input.attackPressed) << "at the reset spot, struck";
}

TEST_F(PuzzleAutopilot, AWordHuntRouteIsWalkedOutAndBackAndAFallDropsIt) {
    const int puzzle = enterRoom(0, PuzzleWordHunt);
    ASSERT_GE(puzzle, 0);
    frame();
    // The first frame picks fragment 0's route, starting from position 1 since position 0 is the
    // room itself.
    EXPECT_EQ(game.routePuzzle, puzzle);
    EXPECT_EQ(game.routeIndex, 0);
    EXPECT_EQ(game.routePos, 1);
    // Copied before walking, so the room at its front can be checked after the route is done.
    const std::vector<std::int32_t> route = game.level.puzzles[std::size_t(puzzle)].fragmentPaths[0];
    for (int i = 0; i < 60 * 30 && !game.level.puzzles[std::size_t(puzzle)].found[0]; ++i) {
        frame();
        referee.afterFrame(game, kStep);
    }
    ASSERT_TRUE(game.level.puzzles[std::size_t(puzzle)].found[0]);
    // Back in the room the route ends and the next fragment's route starts in the same frame.
    for (int i = 0; i < 60 * 30 && game.routeIndex == 0; ++i) {
        frame();
        referee.afterFrame(game, kStep);
    }
    // After the fragment is found the route is walked back, and the next fragment's route starts
    // on the frame the room is reached.
    EXPECT_EQ(hero().platform, route.front()) << "back in the room";
    ASSERT_EQ(game.routePuzzle, puzzle) << "on to the next fragment";
    EXPECT_EQ(game.routeIndex, 1);
    // A fall in progress drops the route at once.
    hero().deathTimer = 0.5f;
    frame();
    EXPECT_EQ(game.routePuzzle, -1);
}

TEST_F(PuzzleAutopilot, ARouteOfTheRoomAloneNeverStepsBackPastItsStart) {
    newLevel();
    const int room = roundPlatform({0.0f, 0.0f, 0.0f}, 9.0f);
    Puzzle hunt;
    hunt.kind = PuzzleWordHunt;
    hunt.room = room;
    // The only fragment is 3 units out on x, with a route of just the room.
    hunt.fragments = {{3.0f, 1.3f, 0.0f}};
    hunt.fragmentPaths = {{room}};
    hunt.found = {false};
    game.level.puzzles.push_back(hunt);
    standOn(room);
    game.input = InputState{};
    EXPECT_TRUE(game.solvePuzzleStep());
    EXPECT_NEAR(game.input.moveX, -1.0f, 1e-6f) << "straight at the fragment from the route's last platform";

    game.level.puzzles[0].found[0] = true;
    // In the air the route still holds, with routePos kept at 0 rather than stepping below its
    // start.
    hero().onGround = false;
    game.input = InputState{};
    EXPECT_TRUE(game.followPuzzleRoute()) << "in the air over the room: still coming back";
    EXPECT_EQ(game.routePos, 0);
    hero().onGround = true;
    // Back on the ground at the start, the route ends and routePuzzle returns to -1.
    EXPECT_FALSE(game.followPuzzleRoute());
    EXPECT_EQ(game.routePuzzle, -1);
}

TEST(CrateApproach, WalksAroundTheCrateToTheCellBehindIt) {
    Puzzle puzzle;
    puzzle.kind = PuzzleCrateShove;
    puzzle.crateCell = {0.0f, 0.0f, 0.0f};
    const Vec3 push{0.0f, 0.0f, 1.0f};

    // The crate is at the origin and the push is +z, so the spot is 1.7 behind: z = −1.7, whose
    // cell is (0, −2). The hero at (0.2, 3.1) rounds to cell (0, 3), and the first step goes
    // diagonally to (−1, 2).
    CrateApproach plan = planCrateApproach(puzzle, push, {0.2f, 0.0f, 3.1f});
    EXPECT_EQ(plan.spot, (Vec3{0.0f, 0.0f, -1.7f}));
    ASSERT_TRUE(plan.pathFound);
    EXPECT_EQ(plan.target.x, -1.0f) << "of the equal ways round, the one first in search order";
    EXPECT_EQ(plan.target.z, 2.0f);

    // (−1.2, −2.8) rounds to (−1, −3), next to the goal cell (0, −2).
    plan = planCrateApproach(puzzle, push, {-1.2f, 0.0f, -2.8f});
    EXPECT_TRUE(plan.pathFound);
    EXPECT_EQ(plan.target, plan.spot) << "next to the goal cell: the exact spot";

    // (0.4, −2.4) rounds to (0, −2), the goal cell itself.
    plan = planCrateApproach(puzzle, push, {0.4f, 0.0f, -2.4f});
    EXPECT_TRUE(plan.pathFound);
    EXPECT_EQ(plan.target, plan.spot) << "already in the goal cell";
}

TEST(CrateApproach, EveryStepOfTheWayIsOneCellCloserAndNeverCutsACorner) {
    Puzzle puzzle;
    puzzle.kind = PuzzleCrateShove;
    puzzle.crateCell = {2.0f, 0.0f, 0.0f};
    puzzle.blocks = {{-2.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -2.0f}};
    const Vec3 push{-1.0f, 0.0f, 0.0f};
    Vec3 hero{-5.0f, 0.0f, -5.0f};
    int steps = 0;
    // Replans from each target in turn, as the autopilot would, with a cap of 40 steps against a
    // loop.
    CrateApproach plan = planCrateApproach(puzzle, push, hero);
    while (plan.target != plan.spot && steps < 40) {
        ASSERT_TRUE(plan.pathFound);
        const float dx = plan.target.x - std::round(hero.x);
        const float dz = plan.target.z - std::round(hero.z);
        ASSERT_LE(std::fabs(dx), 1.0f);
        ASSERT_LE(std::fabs(dz), 1.0f);
        for (const Vec3& o : {puzzle.crateCell, puzzle.blocks[0], puzzle.blocks[1]}) {
            // A cell within 1.45 of the crate or a block on both axes is blocked. For a diagonal
            // step, both corner cells it passes are checked too.
            const bool blocked = std::fabs(plan.target.x - o.x) < 1.45f && std::fabs(plan.target.z - o.z) < 1.45f;
            EXPECT_FALSE(blocked) << "step " << steps;
            if (dx != 0.0f && dz != 0.0f) {
                EXPECT_FALSE(std::fabs(plan.target.x - o.x) < 1.45f && std::fabs(std::round(hero.z) - o.z) < 1.45f);
                EXPECT_FALSE(std::fabs(std::round(hero.x) - o.x) < 1.45f && std::fabs(plan.target.z - o.z) < 1.45f);
            }
        }
        hero = plan.target;
        plan = planCrateApproach(puzzle, push, hero);
        ++steps;
    }
    // Spot = crate − push * 1.7 = 2 + 1.7 = 3.7 on x.
    EXPECT_EQ(plan.target, (Vec3{3.7f, 0.0f, 0.0f}));
    EXPECT_GE(steps, 8) << "round the crate";
    EXPECT_LT(steps, 20);
}

TEST(CrateApproach, AGoalCellWithNoWayInIsWalkedAtStraight) {
    Puzzle puzzle;
    puzzle.kind = PuzzleCrateShove;
    puzzle.crateCell = {0.0f, 0.0f, 0.0f};
    puzzle.blocks = {{-2.0f, 0.0f, 2.0f}, {-2.0f, 0.0f, -2.0f}, {-4.0f, 0.0f, 0.0f}};
    // Goal cell (−2, 0) is sealed: (−1, 0) is next to the crate, (−3, 0) next to the block at −4,
    // and (−2, ±1) next to the blocks at (−2, ±2). The target therefore falls back to the spot.
    const CrateApproach plan = planCrateApproach(puzzle, {1.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, -5.0f});
    EXPECT_FALSE(plan.pathFound);
    EXPECT_EQ(plan.target, (Vec3{-1.7f, 0.0f, 0.0f}));

    puzzle.blocks = {{-3.0f, 0.0f, 0.0f}};
    const CrateApproach onBlock = planCrateApproach(puzzle, {1.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, -5.0f});
    EXPECT_FALSE(onBlock.pathFound) << "the goal cell itself is too close to a block";
    EXPECT_EQ(onBlock.target, onBlock.spot);

    // Huge and NaN coordinates leave the search window, so no path is found.
    const CrateApproach farAway = planCrateApproach(puzzle, {1.0f, 0.0f, 0.0f}, {1e30f, 0.0f, NAN});
    EXPECT_FALSE(farAway.pathFound) << "from outside the window there is no way in";
}

TEST_F(PuzzleAutopilot, ABlockedCrateSpotIsWalkedAtStraight) {
    const int puzzle = enterRoom(2, PuzzleCrateShove);
    ASSERT_GE(puzzle, 0);
    Puzzle& crate = game.level.puzzles[std::size_t(puzzle)];
    crate.crateCell = {0.0f, 0.0f, 0.0f};
    crate.goal = {4.0f, 0.0f, 0.0f};
    crate.blocks = {{-2.0f, 0.0f, 2.0f}, {-2.0f, 0.0f, -2.0f}, {-4.0f, 0.0f, 0.0f}};
    // Same sealed layout inside a real room, where the shove direction is +x.
    ASSERT_EQ(crateRouteStep(crate), (Vec3{1.0f, 0.0f, 0.0f}));
    const Platform& room = roomOf(puzzle);
    hero().pos = roomToWorld(room, {-5.0f, 0.0f, -5.0f});
    hero().vel = {};
    game.input = InputState{};
    EXPECT_TRUE(game.solvePuzzleStep());
    const InputState walked = game.input;
    game.input = InputState{};
    // The autopilot's input must equal walking straight at the spot, (−1.7, 0, 0) in room
    // coordinates.
    game.setMoveFromWorldDir(flatUnit(roomToWorld(room, {-1.7f, 0.0f, 0.0f}) - hero().pos));
    EXPECT_NEAR(walked.moveX, game.input.moveX, 1e-5f);
    EXPECT_NEAR(walked.moveForward, game.input.moveForward, 1e-5f);
}

TEST(LightTilesAutopilot, TheLowestTileOfTheSolversMaskIsPressedFirst) {
    struct Case {
        std::int32_t mask;
        int tile;
    };
    // The lowest set bit wins. Mask 0 gives -1, and -1 gives tile 0. Bit 9 lies outside the nine
    // tiles, so it also gives -1.
    const Case cases[] = {{0, -1}, {-1, 0}, {1 << 4, 4}, {(1 << 7) | (1 << 8), 7}, {1 << 8, 8}, {1 << 9, -1}};
    for (const Case& c : cases) EXPECT_EQ(firstTileToPress(c.mask), c.tile) << "mask " << c.mask;
    std::vector<bool> lit(9, true);
    pressLightTile(lit, 4);
    // All tiles lit, then the centre pressed: the solver's mask must press 4 first to undo it.
    EXPECT_EQ(firstTileToPress(solveLightTiles(lit)), 4) << "the centre pressed once is undone there";
}

}  // namespace
