/*
 * Drives whole frames of the game on the flat level through PlayFixture's frame helpers and checks
 * what a frame runs, skips or ends early. A pause press ends the frame before anything else. Time
 * slow scales the level clock but neither the chapter clock nor the particles. Debug clicks toggle
 * the panel only inside a screen rectangle, and a cheat that restarts the level or changes state
 * ends the frame at once. Timers clamp at zero, a shoved crate eases into its cell, and in
 * two-player mode each player runs on its own input and camera before player 1 is made current
 * again. The last tests call makePlayerCurrent, storeCurrentPlayer and nearestPlayer directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/gameplay/play_fixture.h"

namespace {

class GameplayStep : public PlayFixture {
protected:
    // Each test starts on the flat level; the table tests call useFlatLevel again for every row.
    void SetUp() override { useFlatLevel(); }
};

TEST_F(GameplayStep, PauseStopsTheFrameAndPlayerTwoPausesOnlyInASharedGame) {
    struct Case {
        bool twoPlayers;
        bool firstPresses;
        bool secondPresses;
        bool pauses;
    };
    // A single player's press pauses, and player 2's press pauses only in a shared game. Player
    // 2's press is ignored when playing alone, and no press never pauses.
    const Case cases[] = {
        {false, true, false, true}, {true, false, true, true}, {false, false, true, false}, {true, false, false, false}};
    for (const Case& c : cases) {
        useFlatLevel();
        game.twoPlayerMode = c.twoPlayers;
        // A nonzero selection makes the pause's reset of the menu cursor to 0 visible.
        game.menuSelection = 3;
        const float clock = game.chapterClock;
        InputState first;
        first.pausePressed = c.firstPresses;
        InputState second;
        second.pausePressed = c.secondPresses;
        frame(first, second);
        EXPECT_EQ(game.gameState == GameState::Paused, c.pauses);
        if (c.pauses) {
            EXPECT_EQ(game.chapterClock, clock) << "nothing else runs in a paused frame";
            EXPECT_EQ(game.menuSelection, 0);
            EXPECT_EQ(game.eraseCandidate, -1);
        }
    }
}

TEST_F(GameplayStep, TimeSlowScalesTheWorldButNotTheHeroes) {
    // The moving platform is placed far out at x 30, where it never meets the hero.
    const int mover = addPlatform(game.level, {30.0f, 0.0f, 0.0f}, 2.0f, 2.0f, 0.0f, false, PlatformMove);
    game.level.platforms[std::size_t(mover)].amplitude = 3.0f;
    game.spawnBurst({}, packColor(1, 1, 1), 1, 1.0f, 0.1f, false);
    game.particles[0].vel = {6.0f, 0.0f, 0.0f};
    game.particles[0].life = 5.0f;
    // Two seconds of slow time outlast the first 30 frames, so those frames all run slowed.
    game.slowTimer = 2.0f;
    const float levelClock = game.level.clock;
    const float chapterClock = game.chapterClock;
    frames(30);
    // 30 frames are 0.5 s of frame time. The level clock gains 0.35 of that, 0.175 s, while the
    // chapter clock gains the full 0.5 s, a particle moving at 6 per second travels 3, and the
    // slow timer drops from 2 to 1.5.
    EXPECT_NEAR(game.level.clock - levelClock, 0.35f * 0.5f, 1e-4f);
    EXPECT_NEAR(game.chapterClock - chapterClock, 0.5f, 1e-4f);
    EXPECT_NEAR(game.particles[0].pos.x, 3.0f, 1e-4f) << "particles run on the frame time";
    EXPECT_NEAR(game.slowTimer, 1.5f, 1e-4f);

    game.slowTimer = 0.0f;
    frames(30);
    // After the slow ends, 30 more frames add a full 0.5 s: 0.175 + 0.5 = 0.675.
    EXPECT_NEAR(game.level.clock - levelClock, 0.675f, 1e-4f);
}

TEST_F(GameplayStep, DebugClicksToggleThePanelInsideTheTagOnly) {
    game.settings.debugMode = true;
    struct Case {
        float x;
        float y;
        bool toggles;
    };
    // The rows bracket the tag's edges: x 890 and 949.9 toggle while 889.9 and 950 do not, and y
    // 109.9 toggles while 110 does not.
    const Case cases[] = {{890.0f, 70.0f, true}, {949.9f, 109.9f, true}, {950.0f, 90.0f, false},
                          {900.0f, 110.0f, false}, {889.9f, 90.0f, false}};
    for (const Case& c : cases) {
        game.debugPanelOpen = false;
        InputState click;
        click.clicked = true;
        click.pointer = {c.x, c.y};
        frame(click);
        EXPECT_EQ(game.debugPanelOpen, c.toggles) << c.x << ", " << c.y;
    }
    // The same click inside the tag, without debug mode, must leave the panel shut.
    game.settings.debugMode = false;
    InputState click;
    click.clicked = true;
    click.pointer = {900.0f, 90.0f};
    frame(click);
    EXPECT_FALSE(game.debugPanelOpen) << "the tag exists only in debug mode";
}

// A cheat that restarts the level or leaves for the special stage ends that frame at once.
TEST_F(GameplayStep, AStateChangeOrALevelRestartEndsTheFrame) {
    game.startLevel(0, 0);
    game.settings.debugMode = true;
    game.currentSlot = -1;
    game.debugPanelOpen = true;
    frames(10);
    InputState cheat;
    cheat.clicked = true;
    // Menu rows are 30 pixels apart starting at y 96, and the extra 10 puts the click inside the
    // row, here the fifth.
    cheat.pointer = {100.0f, 96.0f + 30.0f * 4.0f + 10.0f};  // "5  Skip to the next act"
    frame(cheat);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.startRegion, 2);
    // A zero chapter clock shows that the frame stopped right after the restart, before the clock
    // would have advanced.
    EXPECT_EQ(game.chapterClock, 0.0f) << "nothing of the old frame ran on the new level";
    EXPECT_EQ(hero().pos, game.respawnPoint);
    EXPECT_EQ(game.currentPlayer, &game.players[0]);

    // Ten frames move the clock off zero, so an unchanged value after the special-stage cheat
    // shows that nothing else ran in that frame.
    frames(10);
    const float clock = game.chapterClock;
    cheat.pointer = {100.0f, 96.0f + 30.0f * 6.0f + 10.0f};  // "7  Special stage now"
    frame(cheat);
    EXPECT_EQ(game.gameState, GameState::SpecialStage);
    EXPECT_EQ(game.chapterClock, clock);
}

TEST_F(GameplayStep, BannersAndTimersCountDownToZero) {
    // Timers set below one frame's 1/60 s must clamp to zero rather than go negative; the
    // running-out combo timer also clears the combo count.
    game.comboTimer = 0.01f;
    game.comboCount = 4;
    game.flashTimer = 0.3f;
    game.savedToastTimer = 0.01f;
    LaunchLink ring;
    ring.from = {15.0f, 4.0f, 0.0f};
    ring.yaw = 1.0f;
    game.level.rings.push_back(ring);
    frame();
    EXPECT_EQ(game.comboTimer, 0.0f);
    EXPECT_EQ(game.comboCount, 0) << "the combo was paid when its timer ran out";
    EXPECT_EQ(game.savedToastTimer, 0.0f);
    EXPECT_FLOAT_EQ(game.flashTimer, 0.3f - kStep);
    EXPECT_FLOAT_EQ(game.level.rings[0].yaw, 1.0f - kStep) << "a ring's pulse";
}

TEST_F(GameplayStep, ACrateGlidesToItsNewCellInAQuarterSecond) {
    // The room's yaw of a quarter turn maps the room's +x onto world -z.
    const int room = addPlatform(game.level, {40.0f, 1.0f, 0.0f}, 6.0f, 6.0f, 1.5707964f, false, PlatformSolid);
    const int crate = addPlatform(game.level, {40.0f, 2.7f, 0.0f}, 0.85f, 0.85f, 0.0f, false, PlatformSolid);
    Puzzle puzzle;
    puzzle.kind = PuzzleCrateShove;
    puzzle.room = room;
    puzzle.crate = crate;
    // The crate glides from room cell 0 to room cell 2 along the room's x axis over 0.25 s.
    puzzle.cratePrev = {0.0f, 0.0f, 0.0f};
    puzzle.crateCell = {2.0f, 0.0f, 0.0f};
    puzzle.glideTimer = 0.25f;
    game.level.puzzles.push_back(puzzle);
    const Platform& box = game.level.platforms[std::size_t(crate)];

    frames(6);
    // Six frames are 0.1 s, so t = 0.1 / 0.25 = 0.4, and smoothstep gives 3·0.4² − 2·0.4³ = 0.352
    // of the 2 units.
    EXPECT_NEAR(box.pos.z, -2.0f * 0.352f, 1e-3f) << "0.1 s in: t = 0.4, eased to 0.352 of the way";
    // Fifteen frames in all reach the full 0.25 s; the crate then rests at its cell, and its home
    // moves there too.
    frames(9);
    EXPECT_NEAR(box.pos.x, 40.0f, 1e-4f);
    EXPECT_NEAR(box.pos.z, -2.0f, 1e-4f) << "the room's yaw turns +x of the room into -z";
    EXPECT_FLOAT_EQ(box.pos.y, 2.7f);
    EXPECT_EQ(box.home, box.pos);
}

TEST_F(GameplayStep, PlayerTwoRunsOnItsOwnInputAndCameraAndPlayerOneIsCurrentAfter) {
    game.twoPlayerMode = true;
    // Player 2 gets a fresh state 3 units along x so that its movement can be told apart from
    // player 1's.
    game.players[1].state = PlayerState{};
    game.players[1].state.pos = {3.0f, 0.0f, 0.0f};
    game.players[0].camera.yaw = 0.0f;
    game.players[1].camera.yaw = 0.0f;
    InputState turn;
    turn.cameraTurn = 1.0f;
    InputState second;
    second.cameraTurn = -1.0f;
    second.moveForward = 1.0f;
    frame(turn, second);
    // Each camera turns by its own input at 2.6 radians per second over one frame, in opposite
    // directions.
    EXPECT_FLOAT_EQ(game.players[0].camera.yaw, 2.6f * kStep);
    EXPECT_FLOAT_EQ(game.players[1].camera.yaw, -2.6f * kStep);
    EXPECT_EQ(game.players[1].input, second);
    EXPECT_EQ(game.players[0].input, turn);
    EXPECT_GT(hero(1).vel.x * hero(1).vel.x + hero(1).vel.z * hero(1).vel.z, 0.0f);
    EXPECT_EQ(hero(0).vel.x, 0.0f);
    // After the frame, player 1 is current again, and the shared input and camera mirror player
    // 1's.
    EXPECT_EQ(game.currentPlayerIndex, 0);
    EXPECT_EQ(game.currentPlayer, &game.players[0]);
    EXPECT_EQ(game.currentCamera.yaw, game.players[0].camera.yaw);
    EXPECT_EQ(game.input, turn);
}

TEST_F(GameplayStep, MakingAPlayerCurrentAndStoringItBack) {
    game.twoPlayerMode = true;
    game.players[0].camera.yaw = 0.25f;
    game.players[1].hero = 7;
    game.makePlayerCurrent(1);
    EXPECT_EQ(game.currentHero, 7);
    game.currentCamera.yaw = 2.0f;
    game.input.moveX = 0.5f;
    // storeCurrentPlayer writes the shared camera and input back into the current player, player
    // 2, and leaves player 1's untouched.
    game.storeCurrentPlayer();
    EXPECT_EQ(game.players[1].camera.yaw, 2.0f);
    EXPECT_EQ(game.players[1].input.moveX, 0.5f);
    EXPECT_EQ(game.players[0].camera.yaw, 0.25f);
    EXPECT_EQ(game.players[0].input.moveX, 0.0f);

    // The defaults that a freshly made player starts from.
    const Player fresh;
    EXPECT_EQ(fresh.state.platform, -1);
    EXPECT_EQ(fresh.state.hearts, 3);
    EXPECT_EQ(fresh.state.maxHearts, 3);
    EXPECT_EQ(fresh.state.masteryLevel, 1);
    EXPECT_EQ(fresh.state.flightGauge, 3.5f);
    EXPECT_TRUE(fresh.state.jumpCutDone);
    EXPECT_EQ(fresh.state.rail, -1);
    EXPECT_EQ(fresh.state.railDirection, 1.0f);
}

TEST_F(GameplayStep, NearestPlayerPrefersTheLivingAndTheFirstOnATie) {
    struct Case {
        bool twoPlayers;
        float firstDistance;
        bool firstDying;
        float secondDistance;
        bool secondDying;
        int nearest;
    };
    // A dying player loses to a living one even 900 away. When both are dying, the nearer one
    // wins, and a tie goes to the first. Without two players the answer is always 0, even when
    // player 2 is nearer.
    const Case cases[] = {
        {true, 3.0f, true, 900.0f, false, 1},  {true, 3.0f, true, 5.0f, true, 0}, {true, 8.0f, true, 5.0f, true, 1},
        {true, 4.0f, false, 4.0f, false, 0},   {false, 50.0f, false, 1.0f, false, 0},
    };
    for (const Case& c : cases) {
        game.twoPlayerMode = c.twoPlayers;
        hero(0).pos = {c.firstDistance, 0.0f, 0.0f};
        hero(0).deathTimer = c.firstDying ? 0.5f : 0.0f;
        hero(1).pos = {0.0f, 0.0f, c.secondDistance};
        hero(1).deathTimer = c.secondDying ? 0.5f : 0.0f;
        EXPECT_EQ(game.nearestPlayer({}), c.nearest) << c.firstDistance << " / " << c.secondDistance;
    }
}

}  // namespace
