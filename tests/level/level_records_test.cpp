/*
 * Checks the plain record layer of a level. initLevel must reset a Level to exactly its
 * default-constructed state, and each element record carries fixed defaults. addPlatform and
 * makePlatform must fill a platform the same way. copyLevel and plain assignment must give copies
 * that share no inner storage, and moveLevel must empty its source and survive a self-move. The
 * name lookups must return empty strings outside their range. sampleLevel supplies one level with
 * an entry in every nested list, so the copy and move tests touch each layer of storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "level/level.h"

namespace {

// Fills every list, including the nested vectors (puzzle state and fragment paths, chase path,
// rail points), so a shallow copy anywhere would show up. The move test compares against a second
// call, so two calls must return equal levels.
Level sampleLevel() {
    Level level;
    initLevel(level);
    level.chapter = 7;
    level.world = 3;
    addPlatform(level, {0, 0, 0}, 34, 34, 0, true, PlatformArena);
    addPlatform(level, {10, 2, 5}, 2, 3, 0.5f, false, PlatformMove);
    Puzzle puzzle;
    puzzle.kind = PuzzleWordHunt;
    puzzle.room = 1;
    puzzle.state = {true, false, true};
    puzzle.fragmentPaths = {{1, 0}, {1}};
    level.puzzles.push_back(puzzle);
    SilenceChase chase;
    chase.path = {{0, 0, 0}, {10, 0, 0}};
    chase.platforms = {1};
    level.chases.push_back(chase);
    RegionGate gate;
    gate.name = "Ember Steps";
    level.gates.push_back(gate);
    Rail rail;
    rail.points = {{0, 1, 0}, {4, 1, 3}};
    level.rails.push_back(rail);
    level.trialTaken = {false, true};
    level.route = {0, 1};
    return level;
}

// Chapter and platforms are set before initLevel to show that it overwrites fields and clears
// lists rather than only filling blanks. The last check ties initLevel to Level{}.
TEST(LevelRecords, FreshLevelHasItsDefaults) {
    Level level;
    level.chapter = 9;
    level.platforms.resize(3);
    initLevel(level);
    EXPECT_EQ(level.chapter, 0);
    EXPECT_EQ(level.killHeight, -20.0f);
    EXPECT_EQ(level.hubPlatform, -1);
    EXPECT_EQ(level.hubRadius, 34.0f);
    EXPECT_EQ(level.finalArena.radius, 13.0f);
    EXPECT_EQ(level.finalArena.platform, -1);
    EXPECT_EQ(level.trialTime, 30.0f);
    EXPECT_EQ(level.clock, 0.0f);
    EXPECT_TRUE(level.platforms.empty());
    EXPECT_EQ(level, Level{});
}

TEST(LevelRecords, ElementDefaults) {
    const EnemySpawn enemy;
    EXPECT_EQ(enemy.alive, 1);
    EXPECT_EQ(enemy.size, 0.55f);
    EXPECT_EQ(enemy.hp, 1);
    EXPECT_EQ(enemy.tag, -1);
    const Puzzle puzzle;
    EXPECT_EQ(puzzle.showClock, -1.0f);
    EXPECT_EQ(puzzle.flashPiece, -1);
    EXPECT_EQ(puzzle.crate, -1);
    EXPECT_EQ(puzzle.waveSize, 3);
    const SilenceChase chase;
    EXPECT_EQ(chase.startPlatform, -1);
    EXPECT_EQ(chase.endPlatform, -1);
    EXPECT_EQ(BossArena{}.radius, 15.0f);
    EXPECT_EQ(AmbushSpot{}.waves, 2);
}

// addPlatform returns the new index, 0 then 1. It places home, pos and prevPos at the given
// centre. A box keeps its half depth 5 and gets half height 0.6. A round platform gets half height
// 0.8 and half depth equal to its radius 3.
TEST(LevelRecords, AddPlatformFillsTheRecord) {
    Level level;
    const std::int32_t box = addPlatform(level, {1, 2, 3}, 2, 5, 0.25f, false, PlatformSpin);
    const std::int32_t disc = addPlatform(level, {4, 5, 6}, 3, 9, 1.0f, true, PlatformOrbit);
    EXPECT_EQ(box, 0);
    EXPECT_EQ(disc, 1);
    const Platform& b = level.platforms[0];
    EXPECT_EQ(b.kind, PlatformSpin);
    EXPECT_EQ(b.round, 0);
    EXPECT_EQ(b.home, Vec3(1, 2, 3));
    EXPECT_EQ(b.pos, Vec3(1, 2, 3));
    EXPECT_EQ(b.prevPos, Vec3(1, 2, 3));
    EXPECT_EQ(b.halfHeight, 0.6f);
    EXPECT_EQ(b.halfDepth, 5.0f);
    EXPECT_EQ(b.yaw, 0.25f);
    EXPECT_EQ(b.axis, Vec3(1, 0, 0));
    EXPECT_EQ(b.speed, 1.0f);
    EXPECT_EQ(b.solid, 1);
    const Platform& d = level.platforms[1];
    EXPECT_EQ(d.round, 1);
    EXPECT_EQ(d.halfHeight, 0.8f);
    EXPECT_EQ(d.halfDepth, 3.0f);  // the given half depth is ignored when round
    // makePlatform takes no level, so this checks that the record addPlatform stores is the one
    // makePlatform builds from the same arguments.
    EXPECT_EQ(makePlatform({1, 2, 3}, 2, 5, 0.25f, false, PlatformSpin), b);
}

// Each edit below reaches a different layer of storage. If copyLevel shared any vector or string
// with source, source would no longer equal pristine.
TEST(LevelRecords, CopySharesNoStorage) {
    const Level source = sampleLevel();
    const Level pristine = sampleLevel();
    Level copy;
    copyLevel(copy, source);
    ASSERT_EQ(copy, source);
    copy.platforms[1].pos.y = 99;
    copy.puzzles[0].fragmentPaths[0].push_back(7);
    copy.puzzles[0].state[1] = true;
    copy.chases[0].path[1].x = -4;
    copy.gates[0].name += "!";
    copy.rails[0].points.clear();
    copy.trialTaken[0] = true;
    copy.route.push_back(5);
    EXPECT_EQ(source, pristine);
    EXPECT_NE(copy, source);

    // Plain assignment is held to the same rule: growing the copy's platforms must leave the
    // source at its two.
    Level assigned = source;
    assigned.platforms.push_back(Platform{});
    EXPECT_EQ(source.platforms.size(), 2u);
}

// After the move the source lists are empty. Moving a level onto itself must leave its contents
// unchanged rather than clearing them.
TEST(LevelRecords, MoveTransfersTheLists) {
    Level source = sampleLevel();
    Level target;
    moveLevel(target, source);
    EXPECT_EQ(target, sampleLevel());
    EXPECT_TRUE(source.platforms.empty());
    EXPECT_TRUE(source.puzzles.empty());
    EXPECT_TRUE(source.route.empty());
    moveLevel(target, target);
    EXPECT_EQ(target, sampleLevel());
}

TEST(LevelRecords, NameTables) {
    const char* platformNames[] = {"solid", "move", "orbit", "phase", "crumble", "bounce", "ice", "spin", "arena"};
    // Names are indexed by kind value, so kPlatformKindCount must match the nine entries of the
    // table above.
    for (int k = 0; k < kPlatformKindCount; k++) EXPECT_STREQ(platformKindName(k), platformNames[k]);
    EXPECT_STREQ(puzzleKindName(PuzzleCrystalOrder), "Crystal Order");
    EXPECT_STREQ(puzzleKindName(PuzzleWordHunt), "Word Hunt");
    EXPECT_STREQ(regionKindName(RegionSilenceChase), "Silence Chase");
    EXPECT_STREQ(regionKindHint(RegionClimb), "Climb the tower, step by step.");
    EXPECT_STREQ(regionKindHint(RegionWordHunt), "Find the three word fragments hidden around the plaza.");
    // Out-of-range values, negative or too large, give an empty name instead of reading outside a
    // table.
    EXPECT_STREQ(platformKindName(-1), "");
    EXPECT_STREQ(puzzleKindName(6), "");
    EXPECT_STREQ(regionKindName(1000), "");
    EXPECT_STREQ(regionKindHint(-5), "");
}

}  // namespace
