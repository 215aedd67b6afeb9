/*
 * Tests how the "bot" scenario builds its chapter queue and how its per-frame test step plays
 * chapters headless, steered by the VAVEZE_* environment variables. Each step clears the input,
 * runs the input driver and then runTestStep, so the game moves between states as the real frame
 * loop would. While a chapter plays, testStep is 2; each report of a cleared or stuck chapter
 * drops it to 1, and the next step starts the next queued chapter. An empty queue ends the run.
 * Every check reads the log file, the game's fields or the shot files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "selftest/bot_queue.h"
#include "selftest/log_format.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/file_lines.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_data_folder.h"

namespace {

// A range is half-open and kept inside the 20-entry table: equal or reversed ends give nothing, a
// negative start becomes 0, and an end past the table stops at 19.
TEST(BotQueue, RangeOrListWithEveryChapterInTheTable) {
    struct Case {
        int from;
        int to;
        const char* list;
        std::deque<int> chapters;
    };
    // A non-empty list replaces the range. Each entry keeps its leading number after any spaces,
    // so " 8abc" gives 8. Out-of-table numbers are clamped (25 to 19, -3 to 0). Empty or
    // non-numeric entries give 0, except one after the last comma.
    const Case cases[] = {
        {0, 3, "", {0, 1, 2}},
        {18, 20, "", {18, 19}},
        {5, 5, "", {}},
        {7, 2, "", {}},
        {-4, 2, "", {0, 1}},
        {17, 2147483647, "", {17, 18, 19}},  // a range never grows past the table
        {0, 20, "3,3", {3, 3}},
        {0, 20, "3,5,7", {3, 5, 7}},
        {0, 20, "4,", {4}},  // a trailing comma adds nothing
        {0, 20, ",4", {0, 4}},
        {0, 20, "2,,6", {2, 0, 6}},
        {0, 20, "25,-3,x,19", {19, 0, 0, 19}},
        {0, 20, " 8abc", {8}},
    };
    // The failure message prints the range and the list, so a failing row can be told apart from
    // the others.
    for (const Case& c : cases)
        EXPECT_EQ(botChapterQueue(c.from, c.to, c.list), c.chapters) << c.from << ".." << c.to << " '" << c.list << "'";
}

// Shares one temporary folder: the log is opened there and outDir points there, so shots land
// beside it.
class BotScenario : public ::testing::Test {
protected:
    BotScenario() {
        game.testLog.open(logPath());
        game.outDir = folder.root();
    }

    // The bot's step after drawing, as the frame step calls it (the input driver runs first).
    void step() {
        // Resetting the input first keeps anything the previous frame wrote from leaking into the
        // driver's decisions.
        game.input = InputState{};
        game.feedTestInput(1.0f / 60.0f);
        game.runTestStep(1.0f / 60.0f);
    }

    std::string logPath() const { return folder.root() + "/log.txt"; }
    std::vector<std::string> logLines() const { return fileLines(logPath()); }

    TempDataFolder folder;
    ZiroDarezaduza game{"bot"};
};

// FROM and TO are both 6, so the queue is empty before any chapter starts.
TEST_F(BotScenario, AnEmptyRangeEndsTheRunInTheFirstFrameWithAnEmptyLog) {
    const ScopedEnv from("VAVEZE_FROM", "6");
    const ScopedEnv to("VAVEZE_TO", "6");
    step();
    EXPECT_FALSE(game.running);
    EXPECT_EQ(game.exitCode, ExitOk);
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(game.gameState, GameState::Title);
}

// The fields set before the first step hold stale values, so the assertions show that starting a
// chapter resets every one of them.
TEST_F(BotScenario, EachChapterStartsFreshFromTheCrossroadsWithClampedIndices) {
    const ScopedEnv list("VAVEZE_LIST", "25,3");
    // 99 is past the hero table and comes back as 17, the last hero index.
    const ScopedEnv hero("VAVEZE_HERO", "99");
    game.routePuzzle = 2;
    game.fellLogged = true;
    game.routeTarget = 9;
    game.lastProgressTime = 33.0f;
    step();
    EXPECT_EQ(game.currentSlot, -1);
    EXPECT_EQ(game.botChapter, 19) << "clamped where it is read, so the report names the chapter played";
    EXPECT_EQ(game.currentChapter, 19);
    EXPECT_EQ(game.currentHero, 17);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_TRUE(game.noDamage);
    EXPECT_EQ(game.routeTarget, 1);
    EXPECT_EQ(game.lastProgressTime, 0.0f);
    EXPECT_EQ(game.routePuzzle, -1) << "no half-walked route of another level";
    EXPECT_FALSE(game.fellLogged);
    // Step 2 means a chapter is being played; its clock starts at zero and only the second list
    // entry is left queued.
    EXPECT_EQ(game.testStep, 2u);
    EXPECT_EQ(game.stepClock, 0.0f);
    EXPECT_EQ(game.botQueue, std::deque<int>{3});
}

// The list "3,3" plays chapter index 3 twice, so both reports come from the same level.
TEST_F(BotScenario, AClearedChapterIsReportedWithItsPuzzlesInListOrder) {
    const ScopedEnv list("VAVEZE_LIST", "3,3");
    step();
    ASSERT_EQ(game.level.puzzles.size(), 3u);
    game.level.puzzles[0].solved = 1;
    game.level.puzzles[0].solvedAt = 41.9f;
    game.level.puzzles[2].solved = 1;
    game.level.puzzles[2].solvedAt = 120.2f;
    game.chapterClock = 301.7f;
    game.falls = 2;
    game.sparks = 57;
    game.sparksInLevel = 140;
    // Setting ChapterClear by hand stands in for finishing the level; the next step writes the
    // report.
    game.gameState = GameState::ChapterClear;
    step();
    EXPECT_EQ(game.testStep, 1u);
    step();
    EXPECT_EQ(game.testStep, 2u);
    EXPECT_EQ(game.currentChapter, 3) << "the same chapter again";
    // Dialogue is treated like a clear too: the second chapter is reported with zeroed counters,
    // and then the empty queue ends the run.
    game.gameState = GameState::Dialogue;
    step();
    step();
    EXPECT_FALSE(game.running);

    // Chapters are numbered from 1 in the log, and times drop their fraction: 41.9 s prints as 41s
    // and 301.7 s as 301s.
    const std::vector<std::string> report = {
        "  puzzle Brawl solved at 41s", "  puzzle Light Tiles NOT solved", "  puzzle Word Hunt solved at 120s",
        "chapter 4 CLEARED in 301s, falls 2, sparks 57/140",
    };
    const std::vector<std::string> lines = logLines();
    // Each report is three puzzle lines plus a chapter line, so two reports make 8 lines.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), report);
    EXPECT_EQ(lines[4], "  puzzle Brawl NOT solved");
    EXPECT_EQ(lines[7], "chapter 4 CLEARED in 0s, falls 0, sparks 0/" + logNumber(game.sparksInLevel));
}

// Progress is timed from lastProgressTime: more than 70 s without progress outside an arena fight
// ends the chapter as stuck.
TEST_F(BotScenario, SeventyQuietSecondsOutsideFightsMakeAStuckReport) {
    const ScopedEnv list("VAVEZE_LIST", "0");
    step();
    // 69.98 + 1/60 ≈ 69.9967, which stays under 70.
    game.stepClock = 69.98f;  // 69.9967 after the frame's own step
    game.lastProgressTime = 0.0f;
    step();
    EXPECT_EQ(game.testStep, 2u) << "just below 70 s is still allowed";
    game.arenaFightOn = true;
    game.stepClock = 300.0f;
    step();
    // While a fight is on, each step stamps progress with the clock, so no stuck report can come
    // from a fight.
    EXPECT_EQ(game.lastProgressTime, game.stepClock) << "a fight counts as progress";
    EXPECT_EQ(game.testStep, 2u);
    game.arenaFightOn = false;
    // 70.01 s past the last progress crosses the limit, and the report drops testStep to 1.
    game.stepClock = game.lastProgressTime + 70.01f;
    step();
    EXPECT_EQ(game.testStep, 1u);

    const std::vector<std::string> lines = logLines();
    // The stuck report has five lines: two puzzles, a diagnostic of the target platform against
    // the hero, the zone, and the route position with the fall count.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "  puzzle Word Hunt NOT solved");
    EXPECT_EQ(lines[1], "  puzzle Switches NOT solved");
    const Platform& target = game.level.platforms[std::size_t(game.level.route[1])];
    const PlayerState& hero = game.players[0].state;
    std::ostringstream diagnostic;
    diagnostic << "  screen 5 note 0 target plat " << game.level.route[1] << " solid 1 hidden 0 rise 0 erased 0 gpos "
               << target.pos.x << "," << target.pos.y << "," << target.pos.z << " me " << hero.pos.x << ","
               << hero.pos.y << "," << hero.pos.z << " g " << hero.onGround << " on " << hero.platform << " move "
               << game.input.moveX << "," << game.input.moveForward;
    EXPECT_EQ(lines[2], diagnostic.str());
    EXPECT_EQ(lines[3], "  stuck in zone 1 (Journey)");
    EXPECT_EQ(lines[4], "chapter 1 STUCK at path 1/69 falls 0");
}

TEST_F(BotScenario, AStuckReportOnAPathTooShortForItsTargetNamesNoPlatform) {
    const ScopedEnv list("VAVEZE_LIST", "0");
    step();
    // With a one-entry route, position 1 has no platform, so the diagnostic falls back to plat -1
    // and zero values.
    game.level.route.resize(1);
    game.stepClock = 80.0f;
    step();
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].rfind("  screen 5 note 0 target plat -1 solid 0 hidden 0 rise 0 erased 0 gpos 0,0,0 me ", 0), 0u)
        << lines[2];
    EXPECT_EQ(lines[4], "chapter 1 STUCK at path 1/1 falls 0");
}

// In a fight the limit is 900 s of clock. The report adds the boss's hit points, or -1 when no
// boss fight exists.
TEST_F(BotScenario, AFightPast900SecondsIsStuckWithTheBossHitPoints) {
    const ScopedEnv list("VAVEZE_LIST", "0,0");
    step();
    game.arenaFightOn = true;
    game.bossFight.emplace();
    game.bossFight->hp = 4;
    game.stepClock = 900.01f;
    step();
    EXPECT_EQ(logLines().back(), "chapter 1 STUCK at path 1/69 falls 0 (in boss fight, boss hp 4)");
    // After the first stuck report, this step starts the second "0" of the list.
    step();
    game.arenaFightOn = true;
    game.bossFight.reset();
    game.stepClock = 900.01f;
    step();
    EXPECT_EQ(logLines().back(), "chapter 1 STUCK at path 1/69 falls 0 (in boss fight, boss hp -1)");
}

// With VAVEZE_VERBOSE set, a tick line is logged every two seconds and traced frames are kept in a
// ring of 30.
TEST_F(BotScenario, VerboseRunsTickEveryTwoSecondsAndCarryTheirTraceIntoAStuckReport) {
    const ScopedEnv list("VAVEZE_LIST", "0");
    const ScopedEnv verbose("VAVEZE_VERBOSE", "1");
    step();
    // The first tick comes on the 121st step, at about 2.0167 s; 241 steps reach just past 4 s for
    // the second.
    for (int i = 0; i < 241; ++i) step();
    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "  tick: clock 2.016665 play 0.000000 screen 5 dead 0.000000 boss 0 slow 0.000000");
    EXPECT_EQ(lines[1].rfind("  tick: clock 4.01666", 0), 0u) << lines[1];
    ASSERT_EQ(game.traceRing.size(), 30u);

    game.stepClock = 71.0f;
    step();
    lines = logLines();
    // Two ticks, then the stuck report (two puzzles and a diagnostic), the 30 traced frames
    // indented four spaces, and the zone and chapter lines.
    ASSERT_EQ(lines.size(), 2u + 2u + 1u + 30u + 2u);
    for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(lines[5 + i], "    " + game.traceRing[i]);
}

// Shots need a real texture and a GL context, so the test is skipped without a display.
TEST_F(BotScenario, PeriodicShotsAreNamedByChapterNumberAndWholeSeconds) {
    if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
    const ScopedEnv list("VAVEZE_LIST", "7,7");
    game.testTexture.emplace();
    ASSERT_TRUE(game.testTexture->create(64, 36));
    step();
    // 1201 frames take the clock just past 20 s, so shots at whole seconds 10 and 20 are written
    // before the clear shot.
    for (int i = 0; i < 1201; ++i) step();
    game.gameState = GameState::ChapterClear;
    step();
    namespace fs = std::filesystem;
    std::vector<std::string> shots;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.root()))
        if (entry.path().extension() == ".png") shots.push_back(entry.path().filename().string());
    std::sort(shots.begin(), shots.end());
    // Chapter index 7 appears as ch8, matching the report's numbering from 1.
    EXPECT_EQ(shots, (std::vector<std::string>{"bot_ch8_10.png", "bot_ch8_20.png", "bot_ch8_clear.png"}));
}

}  // namespace
