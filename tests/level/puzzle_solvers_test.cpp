/*
 * Checks the two puzzle solvers against hand-worked cases: pressing and solving a nine-tile light
 * grid stored row by row, and picking the first push of a shortest crate route. The light tests
 * build their grids with pressLightTile itself, so the solver checks rely on the press rule being
 * checked first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/level_records.h"
#include "level/puzzle_solvers.h"

namespace {

std::vector<bool> allLit() { return std::vector<bool>(9, true); }
std::vector<bool> allDark() { return std::vector<bool>(9, false); }

TEST(LightTiles, PressFlipsTheTileAndItsNeighbours) {
    std::vector<bool> grid = allDark();
    pressLightTile(grid, 4);
    // Tile 4 is the centre of the three-by-three grid, so it flips itself and indices 1, 3, 5 and
    // 7; the second press flips the same five back.
    EXPECT_EQ(grid, (std::vector<bool>{false, true, false, true, true, true, false, true, false}));
    pressLightTile(grid, 4);
    EXPECT_EQ(grid, allDark());

    struct Case {
        int tile;
        std::vector<bool> lit;
    };
    // Corners and edges flip only neighbours inside the grid: tile 2 flips 1 and 5 but not 3,
    // which sits on the next row.
    const Case cases[] = {
        {0, {true, true, false, true, false, false, false, false, false}},
        {2, {false, true, true, false, false, true, false, false, false}},
        {3, {true, false, false, true, true, false, true, false, false}},
        {8, {false, false, false, false, false, true, false, true, true}},
    };
    for (const Case& c : cases) {
        grid = allDark();
        pressLightTile(grid, c.tile);
        EXPECT_EQ(grid, c.lit) << "tile " << c.tile;
    }
    for (int outside : {-1, 9, 1000}) {
        grid = allDark();
        pressLightTile(grid, outside);
        EXPECT_EQ(grid, allDark());
    }
    // Neighbours past the end of a short grid are skipped one by one: pressing 4 flips only index
    // 1, then pressing 0 flips 0 and flips 1 back, giving {true, false}.
    std::vector<bool> shortGrid = {false, false};
    pressLightTile(shortGrid, 4);
    pressLightTile(shortGrid, 0);
    EXPECT_EQ(shortGrid, (std::vector<bool>{true, false}));
}

// The solver returns a bit mask where bit k means press tile k. A grid one press from all lit
// gives mask 1 (tile 0), and presses on tiles 4 and 8 give 16 | 256 = 272.
TEST(LightTiles, SolverFindsTheFewestPresses) {
    EXPECT_EQ(solveLightTiles(allLit()), 0);

    std::vector<bool> grid = allLit();
    pressLightTile(grid, 0);
    EXPECT_EQ(solveLightTiles(grid), 1);

    grid = allLit();
    pressLightTile(grid, 4);
    pressLightTile(grid, 8);
    EXPECT_EQ(solveLightTiles(grid), (1 << 4) | (1 << 8));

    // All dark takes five presses; the smallest five-press mask that lights it.
    const int mask = solveLightTiles(allDark());
    ASSERT_GE(mask, 0);
    grid = allDark();
    int presses = 0;
    for (int k = 0; k < 9; k++) {
        if (mask & (1 << k)) {
            pressLightTile(grid, k);
            presses++;
        }
    }
    EXPECT_EQ(grid, allLit());
    EXPECT_EQ(presses, 5);
    // 0b101010101 sets bits 0, 2, 4, 6 and 8: the four corners and the centre.
    EXPECT_EQ(mask, 0b101010101);
}

Puzzle crateRoom(Vec3 crate, Vec3 goal, std::vector<Vec3> blocks = {}) {
    Puzzle puzzle;
    puzzle.kind = PuzzleCrateShove;
    puzzle.crateCell = crate;
    puzzle.goal = goal;
    puzzle.blocks = std::move(blocks);
    return puzzle;
}

// Per these cases, crateRouteStep returns a unit push along x or z, taking x first when both
// shorten the route. It returns zero when the crate is already on the goal or cannot reach it, and
// a goal at x = 6 counts as outside the room while x = 4 is inside.
TEST(CrateShove, FirstPushOfAShortestRoute) {
    struct Case {
        const char* what;
        Puzzle puzzle;
        Vec3 push;
    };
    const Case cases[] = {
        {"crate on the goal", crateRoom({2, 0, 2}, {2, 0, 2}), {0, 0, 0}},
        {"goal two cells right", crateRoom({-2, 0, 0}, {2, 0, 0}), {1, 0, 0}},
        {"goal behind", crateRoom({0, 0, 2}, {0, 0, -2}), {0, 0, -1}},
        {"x first on a diagonal", crateRoom({-2, 0, -2}, {2, 0, 2}), {1, 0, 0}},
        {"block on the left: cannot push right", crateRoom({0, 0, 0}, {4, 0, 0}, {{-2, 0, 0}}), {0, 0, 1}},
        {"the pusher may stand outside the room", crateRoom({4, 0, 0}, {0, 0, 0}), {-1, 0, 0}},
        {"goal outside the room", crateRoom({0, 0, 0}, {6, 0, 0}), {0, 0, 0}},
        {"walled in", crateRoom({0, 0, 0}, {4, 0, 4}, {{2, 0, 0}, {-2, 0, 0}, {0, 0, 2}, {0, 0, -2}}), {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(crateRouteStep(c.puzzle), c.push) << c.what;
}

}  // namespace
