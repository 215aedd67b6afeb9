/*
 * Renders whole HUD frames through a real GL context, skipping when no display is available. SetUp
 * builds the game, starts chapter 1 at the Crossroads with the opening over, and points VAVEZE_OUT
 * at the hud shot folder for the test's lifetime. Each test sets game state, places players with
 * place(), and calls shot(), which draws a frame, saves a named screenshot and returns the
 * target's pixels. Most tests only keep their pictures; the chase and fall tests compare pixels
 * against a calm frame or expected colours.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/zirodarezaduza.h"
#include "level/paths.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/scoped_env.h"
#include "tests/support/shot_folder.h"
#include "tests/support/temp_data_folder.h"

// The in-game HUD over chapter 1's level, drawn whole frames at a time into the test
// run's 1280x720 target; each picture is kept in build/scenario-output/hud to be looked at.

namespace {

// Hero index that the domain and chase tests give a player.
constexpr int kViz = 3;

::testing::AssertionResult near(sf::Color seen, sf::Color expected, int tolerance) {
    // Largest per-channel gap over red, green and blue; alpha is ignored, so tolerance 0 demands
    // an exact colour.
    const int d =
        std::max({std::abs(seen.r - expected.r), std::abs(seen.g - expected.g), std::abs(seen.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b)
                                         << ") where (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ") was expected";
}

class HudGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game sits in an optional so it is built only after the display check; initGame must
        // succeed and create the test texture that shots read back.
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        game.emplace("dump");
        ASSERT_TRUE(game->initGame());
        ASSERT_TRUE(game->testTexture.has_value());
        game->currentSlot = -1;
        game->currentHero = 0;
        game->startLevel(0, 0);
        game->chapterClock = 30.0f;
    }

    PlayerState& hero(int player = 0) { return game->players[std::size_t(player)].state; }

    // Puts a player at a point, its camera looking along the heading from behind.
    void place(int player, const Vec3& at, float heading) {
        Player& record = game->players[std::size_t(player)];
        record.state.pos = at;
        record.state.yaw = heading;
        record.camera.yaw = heading;
        record.camera.focus = at + Vec3{0.0f, 1.4f, 0.0f};
        // Player 0 is made current again after any player is placed.
        game->makePlayerCurrent(0);
    }

    // Each shot redraws the full frame, so state set since the last shot is in it; a failed save
    // is a non-fatal failure and the image is still returned.
    sf::Image shot(const std::string& name) {
        game->drawFrame();
        EXPECT_TRUE(game->saveScreenshot(name));
        return targetImage(*game->testTexture);
    }

    TempDataFolder folder;
    ScopedEnv out{"VAVEZE_OUT", shotFolder("hud")};
    std::optional<ZiroDarezaduza> game;
};

TEST_F(HudGlTest, TitleCardAndHintsOfTheChaptersOpening) {
    game->chapterClock = 1.5f;
    const sf::Image image = shot("hud_title_card");
    EXPECT_EQ(image.getSize(), sf::Vector2u(1280, 720));
}

TEST_F(HudGlTest, RegionBannerOnEnteringARegion) {
    const RegionGate& gate = game->level.gates.at(1);
    place(0, gate.pos + Vec3{0.0f, 0.3f, 0.0f}, gate.yaw);
    game->atCrossroads = false;
    game->currentRegion = 1;
    game->regionBannerTimer = 3.0f;
    shot("hud_region_banner");
}

TEST_F(HudGlTest, GuardianFightWithItsBarCardAndWeakSpot) {
    const BossArena& arena = game->level.arenas.at(0);
    const Vec3 toCentre = arena.centre - arena.entry;
    // Heading atan2(x, z) turns the player from the arena entry toward its centre.
    place(0, arena.entry + Vec3{0.0f, 0.3f, 0.0f}, std::atan2(toCentre.x, toCentre.z));
    game->arenaFightOn = true;
    game->atCrossroads = false;
    game->currentRegion = 0;
    BossFight& fight = game->bossFight.emplace();
    fight.row = arena.boss;
    fight.pos = arena.centre;
    fight.hp = 2;
    fight.state = BossVulnerable;
    game->bossIntroTimer = 2.0f;
    game->animClock = 0.1f;
    shot("hud_boss_fight");
}

TEST_F(HudGlTest, PuzzleRoomPanel) {
    Puzzle& puzzle = game->level.puzzles.at(1);
    ASSERT_EQ(puzzle.kind, PuzzleSwitches);
    // All switches off, then the first on, with 7.2 of 22 seconds left; the puzzleUnderPlayer
    // check confirms the player stands in puzzle 1's room.
    std::fill(puzzle.state.begin(), puzzle.state.end(), false);
    if (!puzzle.state.empty()) puzzle.state[0] = true;
    puzzle.countdown = 7.2f;
    puzzle.timeLimit = 22.0f;
    place(0, game->level.platforms.at(std::size_t(puzzle.room)).pos + Vec3{0.0f, 0.3f, 0.0f}, 0.0f);
    game->atCrossroads = false;
    game->currentRegion = 2;
    ASSERT_EQ(game->puzzleUnderPlayer(), 1);
    shot("hud_puzzle_room");
}

TEST_F(HudGlTest, RelicBannerWithTheHintBelowAndACombo) {
    game->relicBannerTimer = 4.0f;
    game->relicBannerText = "RELIC FOUND!   3 / 60\nNew perk: Spark Magnet - Sparks close by fly to you";
    game->relicMasks[3] = 0b111;
    game->hintTimer = 2.0f;
    game->hintText = "Shield-bearers block from the front. Jump on them!";
    game->comboCount = 4;
    game->comboTimer = 1.8f;
    game->sparks = 42;
    shot("hud_relic_banner");
}

TEST_F(HudGlTest, VizDomainExpansion) {
    game->players[0].hero = kViz;
    hero().domainTimer = 5.9f;
    hero().flightGauge = 2.0f;
    hero().breathCooldown = 1.0f;
    game->makePlayerCurrent(0);
    shot("hud_viz_domain");
}

TEST_F(HudGlTest, TwoPlayersInASilenceChase) {
    game->twoPlayerMode = true;
    game->players[1].hero = kViz;
    SilenceChase& chase = game->level.chases.at(0);
    ASSERT_GE(chase.path.size(), 4u);
    // Both players face along the path from point 2 to point 3, standing 1 unit either side of
    // point 2.
    const Vec3 ahead = chase.path[3] - chase.path[2];
    const float heading = std::atan2(ahead.x, ahead.z);
    place(0, chase.path[2] + Vec3{-1.0f, 0.5f, 0.0f}, heading);
    place(1, chase.path[2] + Vec3{1.0f, 0.5f, 0.0f}, heading);
    game->atCrossroads = false;
    game->currentRegion = 3;
    const sf::Image calm = shot("hud_two_players_before_chase");
    chase.started = 1;
    // The silence trails player 0 by 5 units; the calm shot taken before the start is the baseline
    // for the ratios below.
    chase.distance = pathDistanceOf(chase.path, hero(0).pos) - 5.0f;
    const sf::Image image = shot("hud_two_players_chase");
    // Each vignette darkens its player's view from the edge in; its middle stays lighter.
    auto brightness = [](sf::Color c) { return float(c.r + c.g + c.b); };
    for (const unsigned centre : {320u, 960u}) {
        SCOPED_TRACE(centre);
        // For each half's centre, 320 or 960, the middle sample must keep over 60% of its calm
        // brightness and the edge sample, 300 pixels left, under 30%.
        const sf::Vector2u middle(centre, 300), edge(centre - 300, 360);
        const float middleKept =
            brightness(image.getPixel(middle.x, middle.y)) / brightness(calm.getPixel(middle.x, middle.y));
        const float edgeKept = brightness(image.getPixel(edge.x, edge.y)) / brightness(calm.getPixel(edge.x, edge.y));
        EXPECT_GT(middleKept, 0.6f);
        EXPECT_LT(edgeKept, 0.3f);
    }
}

TEST_F(HudGlTest, FallFadeDarkensTheWholeViewOrOnePlayersHalfUnderTheDivider) {
    const sf::Vector2u sky(200, 200);
    const sf::Color clear = shot("hud_fall_clear").getPixel(sky.x, sky.y);
    hero().deathTimer = 0.85f;  // half way in: alpha 127
    const sf::Color half = shot("hud_fall_fade").getPixel(sky.x, sky.y);
    // Black at alpha 127 over the clear pixel scales each channel by 128/255, checked within 2.
    auto darkened = [](sf::Uint8 under) { return sf::Uint8(int(under) * (255 - 127) / 255); };
    EXPECT_TRUE(near(half, sf::Color(darkened(clear.r), darkened(clear.g), darkened(clear.b)), 2));
    hero().deathTimer = 0.6f;
    EXPECT_TRUE(near(shot("hud_fall_black").getPixel(640, 360), sf::Color::Black, 0));

    hero().deathTimer = 0.0f;
    // Only player 2 falls, so the right half turns black while the left half keeps a sky
    // brightness above 60.
    game->twoPlayerMode = true;
    hero(1).deathTimer = 0.6f;
    const sf::Image split = shot("hud_fall_second_player");
    EXPECT_TRUE(near(split.getPixel(960, 360), sf::Color::Black, 0)) << "player 2's half is black";
    // The divider lies over the fade: 3 interface units at 478.5, pixels 638 to 642.
    EXPECT_TRUE(near(split.getPixel(639, 300), sf::Color(10, 8, 26), 1));
    EXPECT_TRUE(near(split.getPixel(640, 300), sf::Color(10, 8, 26), 1));
    EXPECT_GT(split.getPixel(320, 200).r + split.getPixel(320, 200).g + split.getPixel(320, 200).b, 60)
        << "player 1 still sees";
}

TEST_F(HudGlTest, DebugPanelWithItsInfoLine) {
    game->settings.debugMode = true;
    game->debugPanelOpen = true;
    game->cheatInfo = true;
    game->cheatFly = true;
    game->gameSpeed = 2.0f;
    game->debugToast = "Game speed x2";
    game->debugToastTimer = 2.0f;
    shot("hud_debug_panel");
}

}  // namespace
