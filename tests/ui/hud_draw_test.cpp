/*
 * Checks the in-game HUD by reading the draw log that the fixture fills on each draw(), never a
 * real display. Each test changes a few game fields, redraws, and matches logged items by kind,
 * position, size, colour and text. Tests are table-driven where a feature depends on a clock or
 * flag, so each row traces one case, such as a fade alpha, through the HUD. ChaseHudTest adds a
 * helper that starts chapter 1's first silence chase at a chosen gap. The last test shows that
 * out-of-range indices drop their HUD part.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/chapter_table.h"
#include "content/world_table.h"
#include "level/battle_arena.h"
#include "level/paths.h"
#include "tests/ui/hud_fixture.h"
#include "ui/packed_color.h"

// The in-game HUD's order and its upper elements and banners, on chapter 1's level.

namespace {

using draw_log_expect::kOutline;

// Expected colour for a world's accent at a given fade: the world table's packed accent is faded
// by fade, then turned into an SFML colour. The world index is cast to size_t unchecked, so it
// must lie inside the world table.
sf::Color accent(int world, float fade) {
    const PackedColor faded = fadeColor(worldTable()[std::size_t(world)].accentColor, fade);
    return toSfColor(faded);
}

// Adds nothing to the fixture; it serves as the suite name and as the base that ChaseHudTest
// extends.
class HudDrawTest : public HudFixture {};

// With the fixture's state (one player, clock 30 s, no banner) only the baseline parts draw: the
// spark diamond, its count and the hub line at y 60.
TEST_F(HudDrawTest, ChapterOpeningBaseline) {
    draw();
    const DrawnItem* diamond = log.firstOf(DrawnItem::Kind::Convex);
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(diamond->position, sf::Vector2f(152.0f, 34.0f));
    EXPECT_EQ(diamond->fill, sf::Color(255, 220, 60));
    // Diamond corners relative to its position: 9 up and down, 7 left and right, each in the fill
    // colour.
    const std::vector<DrawnVertex> points = {{{0.0f, -9.0f}, diamond->fill},
                                             {{7.0f, 0.0f}, diamond->fill},
                                             {{0.0f, 9.0f}, diamond->fill},
                                             {{-7.0f, 0.0f}, diamond->fill}};
    EXPECT_EQ(diamond->vertices, points);
    draw_log_expect::text(log, "0", {166.0f, 20.0f}, 22, sf::Color::White, 0, 2.0f);
    draw_log_expect::text(log, "The Crossroads   Guardians 0/4", {22.0f, 60.0f}, 15, sf::Color(235, 235, 250), 0, 2.0f);
    EXPECT_TRUE(draw_log_expect::rectsAt(log, {478.5f, -200.0f}).empty()) << "no divider with one player";
    EXPECT_FALSE(shows("Lost Page found!"));
    // Strips come from the chase vignette, and no chase has started here.
    EXPECT_EQ(log.firstOf(DrawnItem::Kind::Strip), nullptr);
    // Clock 30 s is past the title card, which the next test shows ending at 4 s.
    EXPECT_FALSE(shows("Chapter 1"));

    // The counter text follows the spark count, and taking the Lost Page adds a notice anchored at
    // x 940.
    game.sparks = 137;
    game.lostPageTaken = true;
    draw();
    draw_log_expect::text(log, "137", {166.0f, 20.0f}, 22, sf::Color::White, 0, 2.0f);
    draw_log_expect::text(log, "Lost Page found!", {940.0f, 20.0f}, 16, sf::Color(255, 240, 190), 2, 2.0f);
}

TEST_F(HudDrawTest, PanelsComeFirstAndPlayerZeroIsLeftCurrent) {
    // Player 1 is made current before drawing, to show that drawHud leaves player 0 current
    // afterwards, with currentHero following player 0's hero.
    twoPlayers();
    useHero(1, 3);
    game.makePlayerCurrent(1);
    draw();
    EXPECT_EQ(game.currentPlayer, &game.players[0]);
    EXPECT_EQ(game.currentPlayerIndex, 0);
    EXPECT_EQ(game.currentHero, game.players[0].hero);

    // Player 0's hearts, then player 1's power panel and hearts, then the divider.
    ASSERT_FALSE(log.items.empty());
    EXPECT_EQ(log.items.front().kind, DrawnItem::Kind::Heart);
    EXPECT_EQ(log.items.front().position, sf::Vector2f(22.0f, 20.0f));
    // Indices of three landmarks in drawing order; 0 means not found, which the first EXPECT_GT
    // rejects, since index 0 is player 0's heart.
    std::size_t powerPanel = 0, divider = 0, secondHearts = 0;
    for (std::size_t i = 0; i < log.items.size(); ++i) {
        const DrawnItem& item = log.items[i];
        if (item.kind == DrawnItem::Kind::Rect && item.position == sf::Vector2f(724.0f, 350.0f)) powerPanel = i;
        if (item.kind == DrawnItem::Kind::Rect && item.position == sf::Vector2f(478.5f, -200.0f)) divider = i;
        if (item.kind == DrawnItem::Kind::Heart && item.position == sf::Vector2f(820.0f, 20.0f)) secondHearts = i;
    }
    // Required order: player 1's power panel (hero 3) at (724, 350) precedes player 1's hearts at
    // (820, 20), and the divider between halves comes after both players.
    EXPECT_GT(powerPanel, 0u);
    EXPECT_GT(secondHearts, powerPanel);
    EXPECT_GT(divider, secondHearts);
    expectRect({478.5f, -200.0f}, {3.0f, 940.0f}, sf::Color(10, 8, 26));
}

TEST_F(HudDrawTest, ChapterTitleCardFadesAndStepsBackForMatches) {
    struct Case {
        float clock;
        int startRegion;
        bool match;
        MatchMode mode;
        int alpha;  // -1: no card
    };
    // The rows fit alpha 255 × min((4 − clock) × 1.5, 1): 3 s stays 255, 3.5 s gives 0.75 → 191,
    // 3.9 s gives 0.15 → 38, and from 4 s there is no card. A start region other than 0, or a
    // Battle or Race match, hides the card; a Together match keeps it.
    const Case cases[] = {
        {0.0f, 0, false, MatchMode::Together, 255}, {3.0f, 0, false, MatchMode::Together, 255},
        {3.5f, 0, false, MatchMode::Together, 191}, {3.9f, 0, false, MatchMode::Together, 38},
        {4.0f, 0, false, MatchMode::Together, -1},  {1.0f, 2, false, MatchMode::Together, -1},
        {1.0f, 0, true, MatchMode::Battle, -1},     {1.0f, 0, true, MatchMode::Race, -1},
        {3.5f, 0, true, MatchMode::Together, 191},
    };
    const std::string title = chapterTable()[0].title;
    const WorldInfo& world = worldTable()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clock << ", start region " << c.startRegion << ", match "
                                        << c.match << " mode " << int(c.mode));
        game.chapterClock = c.clock;
        game.startRegion = c.startRegion;
        game.inMatch = c.match;
        game.matchMode = c.mode;
        draw();
        if (c.alpha < 0) {
            EXPECT_FALSE(shows("Chapter 1"));
            EXPECT_FALSE(shows(title));
            EXPECT_FALSE(shows("Start: The Crossroads"));
            continue;
        }
        const auto a = sf::Uint8(c.alpha);
        // Text and outline share the card alpha; the world name instead fades its accent by the
        // same factor, 0.75 at 3.5 s.
        const sf::Color white(255, 255, 255, a), outline(0, 0, 0, a);
        draw_log_expect::text(log, "Start: The Crossroads", {480.0f, 262.0f}, 18, white, 1, 2.0f, outline);
        draw_log_expect::text(log, "Chapter 1", {480.0f, 150.0f}, 22, white, 1, 2.0f, outline);
        draw_log_expect::text(log, title, {480.0f, 180.0f}, 40, white, 1, 3.0f, outline);
        draw_log_expect::text(log, world.name, {480.0f, 232.0f}, 20, accent(0, std::min((4.0f - c.clock) * 1.5f, 1.0f)),
                              1, 2.0f, outline);
    }
}

TEST_F(HudDrawTest, WorldTipBetweenOneAndNineSeconds) {
    struct Case {
        float clock;
        bool arenaFight;
        bool competitive;
        int startRegion;
        int alpha;  // -1: no tip
    };
    // The tip shows only for clock strictly above 1 s and below 9 s, and its alpha falls over the
    // last second: 8.5 s gives 0.5 → 127. Start region 2 still shows it, unlike the title card; an
    // arena fight or a Battle match hides it.
    const Case cases[] = {
        {1.0f, false, false, 0, -1},  {1.01f, false, false, 0, 255}, {5.0f, false, false, 2, 255},
        {8.5f, false, false, 0, 127}, {9.0f, false, false, 0, -1},   {5.0f, true, false, 0, -1},
        {5.0f, false, true, 0, -1},
    };
    const std::string& tip = worldHint(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clock " << c.clock);
        game.chapterClock = c.clock;
        game.arenaFightOn = c.arenaFight;
        game.inMatch = c.competitive;
        // Battle mode is set on every row so that the competitive row differs only by inMatch.
        game.matchMode = MatchMode::Battle;
        game.startRegion = c.startRegion;
        draw();
        if (c.alpha < 0) {
            EXPECT_FALSE(shows(tip));
            continue;
        }
        draw_log_expect::text(log, tip, {480.0f, 430.0f}, 17, sf::Color(255, 255, 255, sf::Uint8(c.alpha)), 1, 2.0f);
    }
}

TEST_F(HudDrawTest, ControlsHintOnlyInTheFirstChapterOutsideMatches) {
    const std::string one =
        "WASD move    Space jump    J / click spin    K / Shift ability    hold right mouse to "
        "turn the camera (or Q / E)    Esc pause";
    const std::string two =
        "P1: WASD, Space jump, J spin, K ability, hold right mouse for camera     P2: arrows, "
        "Right Ctrl jump, Right Shift spin, Enter ability, Delete / Page Down camera";
    struct Case {
        int chapter;
        float clock;
        bool twoPlayers;
        bool match;
        const std::string* text;  // null: no hint
        unsigned size;
    };
    // The hint shows only in chapter index 0, outside matches, and at a clock that 10 s meets and
    // 16 s misses. Two-player mode swaps in the two-player line at size 11 instead of 13.
    const Case cases[] = {
        {0, 10.0f, false, false, &one, 13},   {0, 10.0f, true, false, &two, 11},   {0, 16.0f, false, false, nullptr, 0},
        {1, 10.0f, false, false, nullptr, 0}, {0, 10.0f, false, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << " clock " << c.clock);
        game.currentChapter = c.chapter;
        game.chapterClock = c.clock;
        game.twoPlayerMode = c.twoPlayers;
        game.inMatch = c.match;
        game.matchMode = MatchMode::Together;
        draw();
        if (!c.text) {
            // Absence is checked by prefix, so neither line may show in any form.
            EXPECT_EQ(textsStartingWith("WASD move").size() + textsStartingWith("P1: WASD").size(), 0u);
            continue;
        }
        draw_log_expect::text(log, *c.text, {480.0f, 514.0f}, c.size, sf::Color(255, 255, 255, 210), 1, 2.0f);
    }
}

TEST_F(HudDrawTest, MatchMapWithoutGatesHasNoHubLineCompassOrCrossroadsStart) {
    // The battle arena's level replaces chapter 1's, and the assertion guards the premise that it
    // has no region gates.
    game.level = buildBattleArena(0).level;
    ASSERT_TRUE(game.level.gates.empty());
    // At 1 s the title card is live, so a missing start line comes from the gate-less map, not
    // from the clock.
    game.chapterClock = 1.0f;
    draw();
    EXPECT_TRUE(shows("Chapter 1")) << "the title card itself still shows";
    EXPECT_FALSE(shows("Start: The Crossroads"));
    EXPECT_TRUE(textsStartingWith("The Crossroads").empty());
    EXPECT_TRUE(draw_log_expect::rectsAt(log, {270.0f, 8.0f}).empty()) << "no compass strip";
}

TEST_F(HudDrawTest, HubLineNamesWhereThePlayerIsAndClearsTheShieldTag) {
    struct Case {
        bool crossroads;
        int region;
        bool shield;
        int beaten;
        std::string text;
        float y;
    };
    // The hub line names the Crossroads, "Region N" with N one past the region index, or the boss
    // region at index 4. The guardian count is how many of the first four arenas have warpOpen
    // set, and an active shield moves the line from y 60 to 80.
    const Case cases[] = {
        {true, 0, false, 0, "The Crossroads   Guardians 0/4", 60.0f},
        {true, 0, true, 0, "The Crossroads   Guardians 0/4", 80.0f},
        {false, 1, false, 2, "Region 2: Windmill Rise   Guardians 2/4", 60.0f},
        {false, 4, true, 4, "Boss region: Echo Orchard   Guardians 4/4", 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game.atCrossroads = c.crossroads;
        game.currentRegion = c.region;
        hero().shield = c.shield;
        // Opens the warps of the first beaten arenas and closes the rest, so no row inherits state
        // from the one before.
        for (int a = 0; a < 4; ++a) game.level.arenas[std::size_t(a)].warpOpen = a < c.beaten ? 1 : 0;
        draw();
        draw_log_expect::text(log, c.text, {22.0f, c.y}, 15, sf::Color(235, 235, 250), 0, 2.0f);
    }
}

TEST_F(HudDrawTest, RegionBannerAtTheCrossroadsAndInRegions) {
    // Timer 4 gives full strength, with the Crossroads subtitle.
    game.regionBannerTimer = 4.0f;
    draw();
    const sf::Color white(255, 255, 255), outline(0, 0, 0, 255);
    draw_log_expect::text(log, "The Crossroads", {480.0f, 190.0f}, 38, white, 1, 3.0f, outline);
    draw_log_expect::text(log, "Pick a region and set off. Its guardian waits at the far end.", {480.0f, 240.0f}, 17,
                          accent(0, 1.0f), 1, 2.0f, outline);

    // With all four warps open the Crossroads subtitle changes. Timer 0.5 yields fade 0.75, so the
    // outline alpha is 0.75 × 255 → 191 and the accent fades to match.
    for (int a = 0; a < 4; ++a) game.level.arenas[std::size_t(a)].warpOpen = 1;
    game.regionBannerTimer = 0.5f;  // fade 0.75
    draw();
    draw_log_expect::text(log, "Every guardian is beaten. The way to the boss is open!", {480.0f, 240.0f}, 17,
                          accent(0, 0.75f), 1, 2.0f, sf::Color(0, 0, 0, 191));

    struct Case {
        int region;
        std::string first, name, kindLine;
    };
    const Case cases[] = {
        {1, "Region 2 of 4", "Windmill Rise", "Word Hunt: Find the three word fragments hidden around the plaza."},
        {2, "Region 3 of 4", "Seam Hollow", "Puzzle: Solve the puzzle to raise the bridge."},
        {4, "The boss's region", "Echo Orchard", "Climb: Climb the tower, step by step."},
    };
    // Away from the Crossroads the banner has three lines: ordinal, name and kind; region index 4
    // uses the boss wording.
    game.atCrossroads = false;
    game.regionBannerTimer = 3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.currentRegion = c.region;
        draw();
        draw_log_expect::text(log, c.first, {480.0f, 170.0f}, 20, white, 1, 2.0f, outline);
        draw_log_expect::text(log, c.name, {480.0f, 196.0f}, 38, white, 1, 3.0f, outline);
        draw_log_expect::text(log, c.kindLine, {480.0f, 246.0f}, 17, accent(0, 1.0f), 1, 2.0f, outline);
        // The Crossroads banner title must be gone once a region banner shows.
        EXPECT_FALSE(shows("The Crossroads"));
    }
}

TEST_F(HudDrawTest, GuardWaveBannerOnlyBetweenTheFirstWaveAndTheBossFight) {
    struct Case {
        bool arenaFight;
        int wavesDone;
        int bossRow;
        bool fight;
        bool shown;
    };
    // Only the first row shows the banner: an arena fight, at least one wave done, a boss row
    // inside its table and no boss fight yet. Zero waves, row −1, a running boss fight, no arena
    // fight, or row 500 each hide it.
    const Case cases[] = {
        {true, 2, 19, false, true}, {true, 0, 19, false, false},  {true, 3, -1, false, false},
        {true, 2, 19, true, false}, {false, 2, 19, false, false}, {true, 2, 500, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "waves " << c.wavesDone << " row " << c.bossRow << " fight " << c.fight);
        game.arenaFightOn = c.arenaFight;
        game.guardWaves.wavesDone = c.wavesDone;
        game.guardWaves.pendingBossRow = c.bossRow;
        if (c.fight)
            game.bossFight.emplace();
        else
            game.bossFight.reset();
        draw();
        if (!c.shown) {
            EXPECT_FALSE(shows("Break them all to reach it!"));
            continue;
        }
        // Two waves done show as "wave 2 / 3" in red.
        draw_log_expect::text(log, "Ghor's guards  -  wave 2 / 3", {480.0f, 96.0f}, 26, sf::Color(255, 100, 100), 1,
                              3.0f);
        draw_log_expect::text(log, "Break them all to reach it!", {480.0f, 130.0f}, 16, sf::Color::White, 1, 2.0f);
    }
}

TEST_F(HudDrawTest, MasteryToastFadesItsTextsButNotItsPanel) {
    // Timer 0.25 halves the text alpha to 127, while the panel keeps its own 210 fill and outline.
    game.masteryToastTimer = 0.25f;
    game.masteryToastText = "Sl reached level 3";
    game.masteryToastDetail = "New perk: Swift - Run a little faster";
    draw();
    expectRect({200.0f, 160.0f}, {560.0f, 72.0f}, sf::Color(12, 10, 30, 210), sf::Color(255, 255, 255, 60), 1.5f);
    draw_log_expect::text(log, "MASTERY UP!  Sl reached level 3", {480.0f, 166.0f}, 22, sf::Color(255, 220, 90, 127), 1,
                          3.0f);
    draw_log_expect::text(log, "New perk: Swift - Run a little faster", {480.0f, 198.0f}, 15,
                          sf::Color(255, 255, 255, 127), 1, 1.0f);

    game.masteryToastTimer = 3.0f;
    // Without a detail line the panel shrinks from 72 to 44 tall; at timer 3 the title is opaque.
    game.masteryToastDetail.clear();
    draw();
    EXPECT_EQ(rectAt({200.0f, 160.0f}).size, sf::Vector2f(560.0f, 44.0f));
    draw_log_expect::text(log, "MASTERY UP!  Sl reached level 3", {480.0f, 166.0f}, 22, sf::Color(255, 220, 90), 1,
                          3.0f);
    EXPECT_EQ(textsStartingWith("New perk").size(), 0u);
}

// A started chase with the silence `behind` units of path behind player 0 (and player 1 beside it).
class ChaseHudTest : public HudDrawTest {
protected:
    // Needs at least three path points. Both heroes stand on point 2 so the gap is the same for
    // each, and the chase is marked started and not escaped. along records hero 0's distance along
    // the path, and distance is set to along minus behind, so the silence trails by exactly behind
    // units.
    void chaseBehind(float behind) {
        ASSERT_FALSE(game.level.chases.empty());
        SilenceChase& chase = game.level.chases[0];
        ASSERT_GE(chase.path.size(), 3u);
        hero(0).pos = chase.path[2];
        hero(1).pos = chase.path[2];
        chase.started = 1;
        chase.escaped = 0;
        along = pathDistanceOf(chase.path, hero(0).pos);
        chase.distance = along - behind;
    }
    // The centre of a vignette strip: midway between its inner vertices at angles 0 and pi.
    static float centreX(const DrawnItem& strip) {
        return 0.5f * (strip.vertices[0].position.x + strip.vertices[48].position.x);
    }

    // Vignette strips in drawing order, one per player view.
    std::vector<DrawnItem> strips() const { return itemsOf(DrawnItem::Kind::Strip); }

    // Hero 0's path distance from the last chaseBehind; tests move the silence against it without
    // moving the heroes.
    float along = 0.0f;
};

TEST_F(ChaseHudTest, OneVignettePerPlayerCentredOnItsView) {
    chaseBehind(9.0f);  // closeness 0.5
    draw();
    std::vector<DrawnItem> drawn = strips();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].vertices.size(), 98u);
    EXPECT_NEAR(centreX(drawn[0]), 480.0f, 0.01f);
    // One player: the strip is centred at 480 with inner radius 0.575 × 560 = 322, and vertex 1
    // carries alpha 165 at closeness 0.5.
    EXPECT_NEAR(drawn[0].vertices[0].position.x - 480.0f, 0.575f * 560.0f, 0.05f) << "the wide inner radius";
    EXPECT_EQ(drawn[0].vertices[1].color, sf::Color(0, 0, 0, 165));

    // Two players: each view gets its own strip, centred at 240 and 720, with the narrower radius
    // 0.575 × 260 = 149.5, yet the text warning is drawn once.
    twoPlayers();
    draw();
    drawn = strips();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(centreX(drawn[0]), 240.0f, 0.01f);
    EXPECT_NEAR(centreX(drawn[1]), 720.0f, 0.01f);
    EXPECT_NEAR(drawn[1].vertices[0].position.x - 720.0f, 0.575f * 260.0f, 0.05f) << "the narrow inner radius";
    EXPECT_EQ(textCount("The silence is coming! Run!"), 1) << "one warning, for player 0";

    // At 16 units behind the closeness is 0 and no vignette draws, but the warning depends only on
    // the chase running.
    game.level.chases[0].distance = along - 16.0f;  // closeness 0
    draw();
    EXPECT_TRUE(strips().empty());
    EXPECT_TRUE(shows("The silence is coming! Run!")) << "the warning stays while the chase runs";

    // Escaping, or a chase that has not started, removes the warning; escaped is reset first so
    // the second check tests started alone.
    game.level.chases[0].escaped = 1;
    draw();
    EXPECT_FALSE(shows("The silence is coming! Run!"));
    game.level.chases[0].escaped = 0;
    game.level.chases[0].started = 0;
    draw();
    EXPECT_FALSE(shows("The silence is coming! Run!"));
}

TEST_F(ChaseHudTest, WarningAndGapBarTurnRedWhenTheSilenceIsClose) {
    struct Case {
        float behind;
        float width;
        sf::Color fill;
    };
    // The bar widths fit 15 per unit of gap, clamped to the 300-wide backing: 9 → 135, 4 → 60, 30
    // → 450 clamped to 300, −2 → −30 clamped to 0. The fill turns red for gaps 4 and −2 and stays
    // white for 9 and 30.
    for (const Case& c : {Case{9.0f, 135.0f, sf::Color::White}, Case{4.0f, 60.0f, sf::Color(255, 70, 70)},
                          Case{30.0f, 300.0f, sf::Color::White}, Case{-2.0f, 0.0f, sf::Color(255, 70, 70)}}) {
        SCOPED_TRACE(c.behind);
        chaseBehind(c.behind);
        draw();
        draw_log_expect::text(log, "The silence is coming! Run!", {480.0f, 70.0f}, 22, sf::Color(255, 120, 120), 1,
                              3.0f);
        // Two rectangles share this place: the backing first, then the fill.
        const std::vector<DrawnItem> bar = draw_log_expect::rectsAt(log, {330.0f, 102.0f});
        ASSERT_EQ(bar.size(), 2u);
        EXPECT_EQ(bar[0].size, sf::Vector2f(300.0f, 8.0f));
        EXPECT_EQ(bar[0].fill, sf::Color(0, 0, 0, 150));
        EXPECT_NEAR(bar[1].size.x, c.width, 0.01f);
        EXPECT_EQ(bar[1].fill, c.fill);
    }
}

TEST_F(HudDrawTest, GustAndTimeSlowedShareTheirPlace) {
    game.level.world = 3;
    game.level.clock = 7.0f;  // inside the gust of the storm world's period
    draw();
    draw_log_expect::text(log, "~ Gust! ~", {480.0f, 60.0f}, 18, sf::Color(220, 230, 255), 1, 2.0f);
    EXPECT_FALSE(shows("Time slowed"));

    // Time slowed uses the same anchor; both lines are logged, the slow line later, so it covers
    // the gust line.
    game.slowTimer = 2.0f;
    draw();
    draw_log_expect::text(log, "Time slowed", {480.0f, 60.0f}, 18, sf::Color(255, 230, 170), 1, 2.0f);
    const auto gust =
        std::find_if(log.items.begin(), log.items.end(), [](const DrawnItem& i) { return i.text == "~ Gust! ~"; });
    const auto slow =
        std::find_if(log.items.begin(), log.items.end(), [](const DrawnItem& i) { return i.text == "Time slowed"; });
    EXPECT_LT(gust, slow) << "the slow line lies over the gust line";

    // At clock 2 the storm world is outside its gust, so the gust line goes.
    game.level.clock = 2.0f;
    game.slowTimer = 0.0f;
    draw();
    EXPECT_FALSE(shows("~ Gust! ~"));
}

// Indices that point outside their tables leave their part of the HUD out.
TEST_F(HudDrawTest, IndicesOutsideTheirTablesLeaveTheirPartOut) {
    // Each index points past its table: region 7, hero 99, boss row 100, chapter 25. The chapter
    // line is still drawn as index + 1 because it reads no table, and three hearts still draw.
    game.atCrossroads = false;
    game.currentRegion = 7;
    game.regionBannerTimer = 3.0f;
    game.players[0].hero = 99;
    game.arenaFightOn = true;
    game.guardWaves.wavesDone = 1;
    game.guardWaves.pendingBossRow = 100;
    game.currentChapter = 25;
    game.chapterClock = 1.0f;
    draw();
    EXPECT_TRUE(textsStartingWith("Region").empty());
    EXPECT_TRUE(textsStartingWith("The Crossroads").empty());
    EXPECT_FALSE(shows("Break them all to reach it!"));
    EXPECT_TRUE(shows("Chapter 26")) << "the chapter line has no table to read";
    EXPECT_EQ(log.countOf(DrawnItem::Kind::Heart), 3) << "the hearts read no hero row";
    EXPECT_TRUE(textsStartingWith("Sl").empty()) << "no hero line";
    EXPECT_TRUE(draw_log_expect::rectsAt(log, {28.0f, 508.0f}).empty()) << "no cooldown bar";
}

}  // namespace
