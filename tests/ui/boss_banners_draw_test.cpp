/*
 * Draws the HUD through HudFixture with game state set by hand, then checks the logged rectangles
 * and texts. The checks cover the boss bar, the boss card, the blinking weak spot, the beaten and
 * solved banners, the saved toast and the puzzle panel. fight() starts a boss fight on a chosen
 * boss-table row. PuzzlePanelDrawTest puts player 0 on a puzzle's room and changes that puzzle's
 * kind. Each case sets state, draws, and reads what that draw logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "content/boss_table.h"
#include "content/world_table.h"
#include "tests/ui/hud_fixture.h"
#include "ui/packed_color.h"

// The boss bar and card, the portal line, the puzzle panel and the result banners.

namespace {

// Ghor's row in the boss table; the first test asserts that this row holds Ghor with nine hits.
constexpr int kGhor = 19;
// One 60 Hz frame, the step by which the toast test counts the banner and toast timers down.
constexpr float kFrame = 1.0f / 60.0f;

class BossBannersDrawTest : public HudFixture {
protected:
    // Replaces any earlier fight with a new one on the given boss-table row and turns the arena
    // fight on, so the HUD has a fight to draw.
    BossFight& fight(int row, int hp, int state) {
        BossFight& engaged = game.bossFight.emplace();
        engaged.row = row;
        engaged.hp = hp;
        engaged.state = state;
        game.arenaFightOn = true;
        return engaged;
    }
    // The boss bar's segments, picked out of the log as rectangles at y 44 that are 12 tall.
    std::vector<DrawnItem> segments() const {
        std::vector<DrawnItem> found;
        for (const DrawnItem& item : log.items)
            if (item.kind == DrawnItem::Kind::Rect && item.position.y == 44.0f && item.size.y == 12.0f)
                found.push_back(item);
        return found;
    }
};

TEST_F(BossBannersDrawTest, GhorsBarHasNineSegmentsFiveOfThemRed) {
    ASSERT_EQ(bossTable()[kGhor].name, "Ghor");
    ASSERT_EQ(bossTable()[kGhor].hits, 9);
    // Five hits left of nine: the first five segments are red and the other four faint white.
    fight(kGhor, 5, BossMoving);
    draw();
    expectRect({290.0f, 12.0f}, {380.0f, 56.0f}, sf::Color(12, 10, 30, 210), sf::Color(255, 255, 255, 60), 1.5f);
    const sf::Color name = toSfColor(lerpColor(bossTable()[kGhor].accentColor, packColor(255, 255, 255), 0.4f));
    draw_log_expect::text(log, "Ghor", {480.0f, 15.0f}, 19, name, 1, 2.0f);
    const std::vector<DrawnItem> drawn = segments();
    ASSERT_EQ(drawn.size(), 9u);
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        // Segments are 36 wide with a 4-pixel gap. The ninth starts at 302 + 320 = 622 and ends at
        // 658, inside the panel that runs from 290 to 670.
        EXPECT_FLOAT_EQ(drawn[k].position.x, 302.0f + 40.0f * float(k));
        EXPECT_FLOAT_EQ(drawn[k].size.x, 36.0f);
        EXPECT_EQ(drawn[k].fill, k < 5 ? sf::Color(255, 80, 90) : sf::Color(255, 255, 255, 40));
    }
}

TEST_F(BossBannersDrawTest, BarByStateAndTheBlinkingWeakSpot) {
    struct Case {
        int state;
        float clock;
        bool bar;
        bool weakSpot;
    };
    // The weak-spot line follows the animation clock: shown at 0.1 and 0.7, hidden at 0.4, and
    // only while the boss is vulnerable. Every state except BossGone draws the bar.
    const Case cases[] = {
        {BossIntro, 0.1f, true, false},      {BossMoving, 0.1f, true, false},    {BossVulnerable, 0.1f, true, true},
        {BossVulnerable, 0.4f, true, false}, {BossVulnerable, 0.7f, true, true}, {BossDefeated, 0.1f, true, false},
        {BossGone, 0.1f, false, false},
    };
    const std::string weak = "Weak spot open! Jump on it or spin into it!";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " clock " << c.clock);
        fight(20, 2, c.state);
        game.animClock = c.clock;
        draw();
        EXPECT_EQ(segments().size(), c.bar ? std::size_t(bossTable()[20].hits) : 0u);
        EXPECT_EQ(shows(weak), c.weakSpot);
        if (c.weakSpot) draw_log_expect::text(log, weak, {480.0f, 80.0f}, 18, sf::Color(255, 240, 120), 1, 2.0f);
    }
}

TEST_F(BossBannersDrawTest, BossCardNamesTheGuardianOrTheChapterBoss) {
    struct Case {
        int row;
        int region;
        int chapter;
        float timer;
        std::string role;
        int alpha;
    };
    // The role line follows from row, region and chapter. Row 22 in region 2 names region 3
    // (region + 1), row 0 is a chapter boss, and Ghor in chapter 19 is the final boss. An intro
    // timer of 0.5 gives alpha 127, half of 255; from 1 on the card is opaque.
    const Case cases[] = {
        {22, 2, 0, 3.0f, "Guardian of region 3", 255},
        {0, 4, 0, 0.5f, "Chapter boss", 127},
        {kGhor, 4, 19, 1.5f, "The final boss", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        fight(c.row, 3, BossIntro);
        game.bossIntroTimer = c.timer;
        game.currentRegion = c.region;
        game.currentChapter = c.chapter;
        draw();
        const BossInfo& boss = bossTable()[std::size_t(c.row)];
        const auto a = sf::Uint8(c.alpha);
        const sf::Color white(255, 255, 255, a), outline(0, 0, 0, a);
        draw_log_expect::text(log, c.role, {480.0f, 160.0f}, 18, white, 1, 2.0f, outline);
        const DrawnItem* name = draw_log_expect::textAt(log, boss.name, {480.0f, 190.0f});
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->characterSize, 46u);
        EXPECT_EQ(name->fill, white);
        EXPECT_EQ(name->outline, outline);
        EXPECT_EQ(name->outlineThickness, 3.0f);
        // The title fades in with the rest of the card, but in the boss's accent colour, at
        // min(timer, 1).
        draw_log_expect::text(log, boss.title, {480.0f, 246.0f}, 22,
                              toSfColor(fadeColor(boss.accentColor, std::min(c.timer, 1.0f))), 1, 2.0f, outline);
    }

    // With no fight, no card is drawn, even though the intro timer and region are left set.
    game.bossFight.reset();
    draw();
    EXPECT_TRUE(textsStartingWith("Guardian of region").empty()) << "no card without a fight";
}

TEST_F(BossBannersDrawTest, BossRowsOutsideTheTableDrawNoBarOrCard) {
    // A row below 0 or past the end of the table draws nothing of the fight, even when the boss is
    // vulnerable and the intro timer is running.
    for (const int row : {-1, 100, 5000}) {
        fight(row, 3, BossVulnerable);
        game.bossIntroTimer = 2.0f;
        draw();
        EXPECT_TRUE(segments().empty()) << row;
        EXPECT_TRUE(draw_log_expect::rectsAt(log, {290.0f, 12.0f}).empty()) << row;
        EXPECT_FALSE(shows("Chapter boss")) << row;
    }
}

TEST_F(BossBannersDrawTest, BeatenBannerHoldsBackThePortalLineAndTheSavedToast) {
    // With no banner, the open portal's line and the saved toast both show; the toast has half a
    // second left and is drawn at alpha 127.
    game.portalOpen = true;
    game.savedToastTimer = 0.5f;
    draw();
    draw_log_expect::text(log, "Step into the portal!", {480.0f, 70.0f}, 20, sf::Color::White, 1, 2.0f);
    draw_log_expect::text(log, "Progress saved", {940.0f, 510.0f}, 15, sf::Color(200, 255, 220, 127), 2, 2.0f);

    struct Case {
        int arena;
        int beatenGuardians;
        float timer;
        std::string title, line;
        int alpha;
    };
    // Arena 2 with two guardians beaten leaves 4 - 2 = 2. With all four beaten, the line tells of
    // the way to the boss. Arena 5 is the chapter boss, whose own second line is the portal line.
    // Timer 0.5 gives alpha 191, where 4.0 is opaque.
    const Case cases[] = {
        {2, 2, 4.0f, "Guardian beaten!", "2 guardians left. Step into the warp to go back to the Crossroads.", 255},
        {4, 4, 4.0f, "Guardian beaten!",
         "All four guardians are beaten! The way to the boss has risen. Step into the warp.", 255},
        {5, 4, 0.5f, "Chapter boss beaten!", "Step into the portal!", 191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " " + std::to_string(c.arena));
        // Beaten guardians are counted from the open warps of the first four arenas.
        for (int a = 0; a < 4; ++a) game.level.arenas[std::size_t(a)].warpOpen = a < c.beatenGuardians ? 1 : 0;
        game.beatenArena = c.arena;
        game.beatenBannerTimer = c.timer;
        draw();
        const auto a = sf::Uint8(c.alpha);
        draw_log_expect::text(log, c.title, {480.0f, 150.0f}, 46, sf::Color(255, 255, 255, a), 1, 4.0f,
                              sf::Color(20, 60, 40, a));
        const DrawnItem* line = draw_log_expect::textAt(log, c.line, {480.0f, 208.0f});
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->characterSize, 20u);
        EXPECT_EQ(line->fill, sf::Color(140, 255, 190, a));
        EXPECT_EQ(line->outline, sf::Color(0, 0, 0, a));
        // Under the chapter boss's banner, the only portal text is the banner's own line, so the
        // separate portal line stays hidden under every banner.
        EXPECT_EQ(textCount("Step into the portal!"), c.arena == 5 ? 1 : 0) << "the portal line waits";
        EXPECT_FALSE(shows("Progress saved"));
    }

    game.beatenArena = 0;
    draw();
    EXPECT_TRUE(textsStartingWith("Guardian beaten").empty()) << "no arena, no banner";
}

// The guardian's reward sets the toast to the banner's time + 3: it follows the banner for 3 s.
TEST_F(BossBannersDrawTest, ProgressSavedShowsForThreeSecondsAfterTheBeatenBanner) {
    game.beatenArena = 1;
    game.beatenBannerTimer = 4.0f;
    game.savedToastTimer = game.beatenBannerTimer + 3.0f;
    int bannerFrames = 0, toastFrames = 0, both = 0;
    for (int frame = 0; frame < 600; ++frame) {
        draw();
        const bool banner = shows("Guardian beaten!"), toast = shows("Progress saved");
        bannerFrames += banner;
        toastFrames += toast;
        both += banner && toast;
        // Both timers count down by one frame and stop at 0.
        game.beatenBannerTimer = std::max(game.beatenBannerTimer - kFrame, 0.0f);
        game.savedToastTimer = std::max(game.savedToastTimer - kFrame, 0.0f);
    }
    // Over 600 frames, the banner shows for its 4 s (240 frames) and the toast only after it, for
    // the 3 s left (180 frames). One frame of slack covers float rounding in the countdowns.
    EXPECT_EQ(both, 0);
    EXPECT_NEAR(bannerFrames, 240, 1);
    EXPECT_NEAR(toastFrames, 180, 1);
}

TEST_F(BossBannersDrawTest, SolvedBanner) {
    game.solvedBannerTimer = 0.1f;
    draw();
    draw_log_expect::text(log, "Solved! A bridge rises...", {480.0f, 160.0f}, 26, sf::Color(140, 255, 190), 1, 3.0f);
    // At 0 the solved banner is gone; any time left shows it.
    game.solvedBannerTimer = 0.0f;
    draw();
    EXPECT_FALSE(shows("Solved! A bridge rises..."));
}

class PuzzlePanelDrawTest : public BossBannersDrawTest {
protected:
    // Player 0 on the room of chapter 1's second puzzle, turned into the kind asked for.
    Puzzle& standInPuzzle(int kind) {
        // at() throws instead of reading past the end when the level has fewer than two puzzles,
        // and the test then fails.
        Puzzle& puzzle = game.level.puzzles.at(kPuzzle);
        puzzle.kind = kind;
        // Half a unit above the room platform's position. puzzleUnderPlayer must read this as
        // standing on that room, which the panel test asserts.
        hero().pos = game.level.platforms.at(std::size_t(puzzle.room)).pos + Vec3{0.0f, 0.5f, 0.0f};
        return puzzle;
    }
    static constexpr std::size_t kPuzzle = 1;
};

TEST_F(PuzzlePanelDrawTest, PanelWithEachKindsStatusAndHelp) {
    const std::string timed = "Press every switch before the time runs out. Some sit on pillars!";
    const std::string untimed = "Press every switch to raise the bridge. Some sit on pillars!";
    struct Case {
        int kind;
        std::function<void(Puzzle&, Level&)> set;
        std::string name, help, status;
    };
    // Each case writes only the fields its status line reads, and the cases change the same puzzle
    // one after another.
    const std::vector<Case> cases = {
        {PuzzleSwitches,
         [](Puzzle& p, Level&) {
             p.points.assign(5, Vec3{});
             p.state = {true, false, true, false, false};
             p.timeLimit = 22.0f;
             // 7.2 seconds left reads as 8s, rounded up. In the next case a time limit of 0 drops
             // the seconds and uses the untimed help line.
             p.countdown = 7.2f;
         },
         "Switches", timed, "2 / 5 switches   8s"},
        {PuzzleSwitches,
         [](Puzzle& p, Level&) {
             p.points.assign(4, Vec3{});
             p.state = {true, true, true, false};
             p.timeLimit = 0.0f;
             p.countdown = 0.0f;
         },
         "Switches", untimed, "3 / 4 switches"},
        {PuzzleCrystalOrder, [](Puzzle& p, Level&) { p.showClock = 0.0f; }, "Crystal Order",
         "Spin the crystals in the order they light up. Spin the stone to see it again.", "Watch..."},
        {PuzzleCrystalOrder,
         [](Puzzle& p, Level&) {
             // With the show clock at -1, the status counts progress against the order's length: 2
             // of 4.
             p.showClock = -1.0f;
             p.progress = 2;
             p.order = {0, 3, 1, 2};
         },
         "Crystal Order", "Spin the crystals in the order they light up. Spin the stone to see it again.", "2 / 4"},
        {PuzzleCrateShove, [](Puzzle&, Level&) {}, "Crate Shove",
         "Spin into the crate to shove it onto the glowing plate. Spin the stone to start over.",
         "Shove it onto the plate"},
        {PuzzleLightTiles,
         [](Puzzle& p, Level&) { p.state = {true, false, true, false, true, false, true, false, false}; },
         "Light Tiles", "Spin on a tile to flip it and the tiles beside it. Light them all! The stone starts over.",
         "4 / 9 lit"},
        {PuzzleBrawl, [](Puzzle& p, Level&) { p.brawlStarted = 0; }, "Brawl",
         "Enemies are coming in waves. Beat every last one of them!", "Step in to start"},
        {PuzzleBrawl,
         [](Puzzle& p, Level& level) {
             // The three living enemies tagged with this puzzle count as left; the dead one and
             // the one tagged 1000 do not. With no wave spawned yet, the line reads wave 1 of 2.
             p.brawlStarted = 1;
             p.wavesSpawned = 0;
             p.waves = 2;
             EnemySpawn enemy;
             enemy.tag = int(kPuzzle);
             for (int i = 0; i < 3; ++i) level.enemies.push_back(enemy);
             enemy.alive = 0;
             level.enemies.push_back(enemy);
             enemy.alive = 1;
             enemy.tag = 1000;
             level.enemies.push_back(enemy);
         },
         "Brawl", "Enemies are coming in waves. Beat every last one of them!", "Wave 1 / 2   3 left"},
        {PuzzleWordHunt,
         [](Puzzle& p, Level&) {
             p.found = {true, false, true};
         },
         "Word Hunt", "Three word fragments are hidden down the side paths. Bring them all back!", "2 / 3 fragments"},
    };
    // The panel title takes its colour from row 0 of the world table.
    const sf::Color accent = toSfColor(worldTable()[0].accentColor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        c.set(standInPuzzle(c.kind), game.level);
        ASSERT_EQ(game.puzzleUnderPlayer(), int(kPuzzle));
        draw();
        expectRect({180.0f, 70.0f}, {600.0f, 78.0f}, sf::Color(12, 10, 30, 210), sf::Color(255, 255, 255, 60), 1.5f);
        draw_log_expect::text(log, "Puzzle: " + c.name, {480.0f, 74.0f}, 19, accent, 1, 2.0f);
        draw_log_expect::text(log, c.help, {480.0f, 100.0f}, 14, sf::Color(230, 230, 245), 1, 1.0f);
        draw_log_expect::text(log, c.status, {480.0f, 122.0f}, 16, sf::Color::White, 1, 2.0f);
    }
}

TEST_F(PuzzlePanelDrawTest, NoPanelWhenSolvedAwayOrOfAnUnknownKind) {
    Puzzle& puzzle = standInPuzzle(PuzzleSwitches);
    draw();
    EXPECT_EQ(textsStartingWith("Puzzle: ").size(), 1u);

    // A solved puzzle hides the panel. So does kind 9, which the panel does not know, and its
    // frame goes too. Moving the hero to the level's start leaves no puzzle under the player.
    puzzle.solved = 1;
    draw();
    EXPECT_TRUE(textsStartingWith("Puzzle: ").empty());

    puzzle.solved = 0;
    puzzle.kind = 9;
    draw();
    EXPECT_TRUE(textsStartingWith("Puzzle: ").empty());
    EXPECT_TRUE(draw_log_expect::rectsAt(log, {180.0f, 70.0f}).empty());

    standInPuzzle(PuzzleSwitches);
    hero().pos = game.level.startPoint;
    draw();
    EXPECT_TRUE(textsStartingWith("Puzzle: ").empty());
}

}  // namespace
