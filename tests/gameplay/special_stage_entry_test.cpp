/*
 * Drives a real game into the special stage by each of its entry points (the debug panel's stage
 * row, the number-7 key and the level's portal), and through the panel's skip and beat cheats,
 * checking what each leaves behind. The fixture starts chapter level 0, 0 with no save slot, then
 * runs 20 frames so the hero has settled. panelRow turns a row index into a click, and walkOnto
 * moves the hero onto a platform. markTheLevel plants a particle, a queued enemy spawn and the
 * camera focus. expectTheLevelStoodStill then checks that none of them changed in the frame that
 * entered the stage, which shows the rest of that playing frame was skipped.
 */
#include <gtest/gtest.h>

#include "tests/gameplay/play_fixture.h"
#include "tests/support/synthetic_events.h"

// Ways into the special stage and the debug panel's level cheats, clicked as a player
// clicks them, on a real chapter level in a No Save game with debug mode on.

namespace {

// Row indices that panelRow turns into click positions; each must be the row of the cheat named,
// or the click lands on another cheat.
constexpr int kBeatRow = 3;
constexpr int kSkipRow = 4;
constexpr int kStageRow = 6;

class StageEntry : public PlayFixture {
protected:
    void SetUp() override {
        game.currentSlot = -1;
        game.settings.debugMode = true;
        game.startLevel(0, 0);
        // No damage and invincibility keep the hero alive through the settling frames and the
        // longer waits below.
        game.noDamage = true;
        game.cheatInvincible = true;
        frames(20);
    }

    static InputState panelRow(int row) {
        InputState click;
        click.clicked = true;
        // Rows are 30 tall from y = 96, and the extra 10 aims inside the row: kStageRow 6 clicks
        // at (100, 286).
        click.pointer = {100.0f, 96.0f + 30.0f * float(row) + 10.0f};
        return click;
    }

    // Sets the hero down on a platform's top and lets it land there.
    void walkOnto(int platform) {
        const Platform& p = game.level.platforms[std::size_t(platform)];
        // The hero starts 0.2 above the top rather than inside the platform, with no speed, so the
        // 20 frames let it fall onto it.
        hero().pos = p.pos + Vec3{0.0f, 0.2f, 0.0f};
        hero().vel = {};
        frames(20);
    }

    // A particle and a waiting enemy: whether the rest of the frame ran shows on them.
    void markTheLevel() {
        Particle particle;
        particle.pos = {0.0f, 50.0f, 0.0f};
        particle.life = 1.0f;
        particle.maxLife = 1.0f;
        // Assigning the list leaves exactly one particle, at full life; a frame that updated
        // particles would change that life.
        game.particles = {particle};
        // A queued spawn that a full playing frame would turn into a level enemy, so the enemy
        // count shows whether spawning ran.
        game.spawnedEnemies.push_back(EnemySpawn{});
        enemiesBefore = game.level.enemies.size();
        cameraBefore = game.players[0].camera.focus;
    }

    void expectTheLevelStoodStill() {
        ASSERT_EQ(game.particles.size(), 1u);
        EXPECT_EQ(game.particles[0].life, 1.0f) << "particles did not move";
        EXPECT_EQ(game.level.enemies.size(), enemiesBefore) << "no enemy joined";
        EXPECT_EQ(game.players[0].camera.focus, cameraBefore) << "the camera did not follow";
        EXPECT_EQ(game.currentPlayer, &game.players[0]);
    }

    std::size_t enemiesBefore = 0;
    Vec3 cameraBefore;
};

TEST_F(StageEntry, TheStageNowCheatEntersItAndEndsThePlayingFrame) {
    game.debugPanelOpen = true;
    // Read before the click: the stage must save where the hero stood, and the chapter clock must
    // not tick in the frame that was cut short.
    const Vec3 standing = hero().pos;
    const float clock = game.chapterClock;
    markTheLevel();
    frame(panelRow(kStageRow));
    EXPECT_EQ(game.gameState, GameState::SpecialStage);
    EXPECT_FALSE(game.debugPanelOpen);
    EXPECT_EQ(game.chapterClock, clock);
    EXPECT_EQ(game.specialStage.savedPosition, standing);
    EXPECT_EQ(game.specialStage.world, game.level.world);
    expectTheLevelStoodStill();
}

TEST_F(StageEntry, TheStageNowKeyLeavesBeforeThePlayingStep) {
    game.debugPanelOpen = true;
    const float levelClock = game.level.clock;
    // The key enters the stage in the event handler, before any update, so the updateFrame below
    // must run the stage and not the level.
    game.handleEvent(synthetic::keyPressed(sf::Keyboard::Num7));
    ASSERT_EQ(game.gameState, GameState::SpecialStage);
    game.updateFrame(kStep);
    EXPECT_EQ(game.level.clock, levelClock) << "the level waits while the stage runs";
    EXPECT_GT(game.specialStage.distance, 0.0f) << "the stage ran instead";
}

TEST_F(StageEntry, ThePortalEntersTheStageAndEndsThePlayingFrame) {
    ASSERT_TRUE(game.level.hasPortal);
    // The hero is placed just under the portal spot with no speed, so one frame's trigger check
    // takes it.
    hero().pos = game.level.portalSpot - Vec3{0.0f, 0.55f, 0.0f};
    hero().vel = {};
    markTheLevel();
    frame();
    ASSERT_EQ(game.gameState, GameState::SpecialStage);
    expectTheLevelStoodStill();

    // Quit the run: back at the portal, which stays spent.
    game.input = InputState{};
    // Pause marks the run failed; the loop then steps the stage for up to 40 frames, until it
    // hands back to Playing.
    game.input.pausePressed = true;
    game.updateSpecialStage(kStep);
    for (int i = 0; i < 40 && game.gameState == GameState::SpecialStage; ++i) {
        game.input = InputState{};
        game.updateSpecialStage(kStep);
    }
    ASSERT_EQ(game.gameState, GameState::Playing);
    EXPECT_TRUE(game.level.portalUsed);
    // The hero is back near the portal, but portalUsed keeps it from taking the hero again.
    frames(5);
    EXPECT_EQ(game.gameState, GameState::Playing) << "a used portal does not open again";
}

TEST_F(StageEntry, TheSkipCheatStartsTheRegionAfterTheOneWalkedInto) {
    ASSERT_GE(game.level.gates.size(), 3u);
    // Gate 1's platform is in the region with index 1, so the cheat must start the region after
    // it, shown as "Region 3".
    walkOnto(game.level.gates[1].platform);
    ASSERT_EQ(game.currentRegion, 1) << "in region 2";
    game.debugPanelOpen = true;
    frame(panelRow(kSkipRow));
    EXPECT_EQ(game.debugToast, "Region 3");
    EXPECT_EQ(game.startRegion, 3);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.chapterClock, 0.0f) << "the new level starts fresh";
}

TEST_F(StageEntry, TheBeatCheatWinsAGuardianFightAndItsArenaOpens) {
    ASSERT_GE(game.level.arenas.size(), 2u);
    const int arena = 0;
    walkOnto(game.level.arenas[std::size_t(arena)].platform);
    // Up to 120 frames for the fight to begin once the hero stands in the arena.
    for (int i = 0; i < 120 && !game.arenaFightOn; ++i) frame();
    ASSERT_TRUE(game.arenaFightOn);
    ASSERT_TRUE(game.bossFight.has_value());
    game.debugPanelOpen = true;
    frame(panelRow(kBeatRow));
    EXPECT_EQ(game.debugToast, "Boss beaten");
    // The cheat only defeats the boss. The fight then ends through the boss's own defeat, given up
    // to 600 frames, and that is what opens the arena's warp and sets the beaten banner.
    for (int i = 0; i < 600 && game.arenaFightOn; ++i) frame();
    EXPECT_FALSE(game.arenaFightOn) << "the boss's own defeat ended the fight";
    EXPECT_TRUE(game.level.arenas[std::size_t(arena)].warpOpen);
    EXPECT_GT(game.beatenBannerTimer, 0.0f);

    // With this region's guardian beaten the cheat has nothing left to do here.
    game.debugToast = "before";
    // Back in the beaten guardian's region the click finds nothing to beat, so the sentinel toast
    // stays.
    game.currentRegion = arena;
    frame(panelRow(kBeatRow));
    EXPECT_EQ(game.debugToast, "before");
}

TEST_F(StageEntry, TheRunTakesTheJumpAndPauseKeys) {
    // The keys go through handleEvent, so this tests the key mapping rather than setting
    // InputState flags by hand.
    game.startSpecialStage();
    game.input = InputState{};
    game.handleEvent(synthetic::keyPressed(sf::Keyboard::Space));
    game.updateFrame(kStep);
    EXPECT_GT(game.specialStage.height, 0.0f) << "Space jumps";
    game.input = InputState{};
    game.handleEvent(synthetic::keyPressed(sf::Keyboard::Escape));
    game.updateFrame(kStep);
    EXPECT_TRUE(game.specialStage.failed) << "Escape quits the run";
    // Escape only marks the run failed; the stage stays open until its half-second quit delay runs
    // out.
    EXPECT_EQ(game.gameState, GameState::SpecialStage) << "after half a second";
}

}  // namespace
