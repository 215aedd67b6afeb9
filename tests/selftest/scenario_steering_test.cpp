/*
 * Tests two ways the test input steers a player. followFirstPlayer writes the second player's
 * input so it walks to the first player and jumps after it, and moves it beside the first player
 * when it falls far behind. feedTestInput in "silence" walks a chase path. Each case forces player
 * states by hand, runs the routine once and reads back the input or position it wrote.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/zirodarezaduza.h"
#include "level/paths.h"
#include "tests/gameplay/play_fixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FollowerTest : public PlayFixture {
protected:
    void SetUp() override {
        game.testName = "duo";
        game.gameState = GameState::Playing;
        game.twoPlayerMode = true;
        game.level.route = {};
    }

    // The first player at the origin facing +z; the second at `second`.
    void place(const Vec3& second, bool firstOnGround, bool secondOnGround, float secondDeath = 0.0f) {
        PlayerState& p1 = game.players[0].state;
        PlayerState& p2 = game.players[1].state;
        p1 = PlayerState{};
        p1.onGround = firstOnGround;
        p2 = PlayerState{};
        p2.pos = second;
        // A non-zero velocity lets a catch-up be seen resetting it to zero.
        p2.vel = {1.0f, 2.0f, 3.0f};
        p2.onGround = secondOnGround;
        p2.deathTimer = secondDeath;
        // With camera yaw 0, walking toward +z shows as moveForward 1 and moveX 0.
        game.players[1].camera.yaw = 0.0f;
        game.makePlayerCurrent(0);
        game.player2Input = InputState{};
        game.followFirstPlayer();
    }
};

TEST_F(FollowerTest, WalksToTheFirstPlayerAndJumpsAfterIt) {
    struct Case {
        const char* what;
        Vec3 second;
        bool firstOnGround;
        bool secondOnGround;
        float moveForward;
        bool pressed;
        bool held;
    };
    // At 2.4 away the second player stands, and at 5 it walks. It presses jump when the first
    // player is airborne and not near: at 1.9 it does not. A first player higher by 0.9 also
    // triggers a jump, and by exactly 0.8 does not. An airborne second player keeps holding jump
    // without pressing it.
    const Case cases[] = {
        {"close by: stands", {0.0f, 0.0f, -2.4f}, true, true, 0.0f, false, false},
        {"behind: walks", {0.0f, 0.0f, -5.0f}, true, true, 1.0f, false, false},
        {"first in the air: jumps after it", {0.0f, 0.0f, -5.0f}, false, true, 1.0f, true, true},
        {"first in the air but near: no jump", {0.0f, 0.0f, -1.9f}, false, true, 0.0f, false, false},
        {"first higher by more than 0.8: jumps", {0.0f, -0.9f, -3.0f}, true, true, 1.0f, true, true},
        {"first higher by 0.8: no jump", {0.0f, -0.8f, -3.0f}, true, true, 1.0f, false, false},
        {"second in the air: holds jump", {0.0f, 0.0f, -5.0f}, true, false, 1.0f, false, true},
    };
    for (const Case& c : cases) {
        place(c.second, c.firstOnGround, c.secondOnGround);
        const InputState& in = game.player2Input;
        EXPECT_NEAR(in.moveForward, c.moveForward, 1e-6f) << c.what;
        EXPECT_NEAR(in.moveX, 0.0f, 1e-6f) << c.what;
        EXPECT_EQ(in.jumpPressed, c.pressed) << c.what;
        EXPECT_EQ(in.jumpHeld, c.held) << c.what;
        EXPECT_EQ(game.input, InputState{}) << "the first player's input is left alone: " << c.what;
    }
    // After a quarter turn of the second camera, the same +z direction reads as moveX 1.
    game.players[1].camera.yaw = kHalfPi;
    game.player2Input = InputState{};
    game.followFirstPlayer();
    EXPECT_NEAR(game.player2Input.moveX, 1.0f, 1e-6f) << "the move is seen from the second player's camera";
}

TEST_F(FollowerTest, CatchesUpOnlyWhileTheFirstStandsAndTheSecondLives) {
    struct Case {
        const char* what;
        Vec3 second;
        bool firstOnGround;
        float secondDeath;
        bool caughtUp;
    };
    // Catch-up happens at 17 away but not 16, and at 8.5 below but not 8. It never happens while
    // the first player is airborne or the second is dying.
    const Case cases[] = {
        {"17 away", {0.0f, 0.0f, -17.0f}, true, 0.0f, true},
        {"16 away", {0.0f, 0.0f, -16.0f}, true, 0.0f, false},
        {"far below", {0.0f, -8.5f, -1.0f}, true, 0.0f, true},
        {"8 below", {0.0f, -8.0f, -1.0f}, true, 0.0f, false},
        {"far while the first jumps", {0.0f, 0.0f, -30.0f}, false, 0.0f, false},
        {"far while the second is dying", {0.0f, 0.0f, -30.0f}, true, 0.5f, false},
    };
    for (const Case& c : cases) {
        game.catchUpCount = 0;
        // With the first player's yaw at 0, the catch-up spot lies on -z: 1.5 behind, 0.5 up, and
        // the camera focus 1.4 higher at y 1.9.
        game.players[0].state.yaw = 0.0f;
        place(c.second, c.firstOnGround, true, c.secondDeath);
        EXPECT_EQ(game.catchUpCount, c.caughtUp ? 1 : 0) << c.what;
        const PlayerState& p2 = game.players[1].state;
        if (c.caughtUp) {
            EXPECT_EQ(p2.pos, (Vec3{0.0f, 0.5f, -1.5f})) << c.what;
            EXPECT_EQ(p2.vel, Vec3{}) << c.what;
            EXPECT_EQ(game.players[1].camera.focus, (Vec3{0.0f, 1.9f, -1.5f})) << c.what;
        } else {
            EXPECT_EQ(p2.pos, c.second) << c.what;
        }
    }
    // Two far placements in a row raise the counter twice: each move back counts.
    place({0.0f, 0.0f, -40.0f}, true, true);
    place({0.0f, 0.0f, -40.0f}, true, true);
    EXPECT_EQ(game.catchUpCount, 2) << "every move back counts";
}

TEST_F(FollowerTest, TheDuoHookRunsTheAutopilotForTheFirstAndTheFollowerForTheSecond) {
    useFlatLevel();
    game.testName = "duo";
    game.twoPlayerMode = true;
    game.level.route = {0, 0};
    game.players[1].state = PlayerState{};
    game.players[1].state.pos = {0.0f, 0.0f, -6.0f};
    game.players[1].state.onGround = true;
    game.input = InputState{};
    game.player2Input = InputState{};
    // In "duo" this one call steers the second player too: standing 6 behind, it walks forward at
    // full speed.
    game.feedTestInput(kFrame);
    EXPECT_NEAR(game.player2Input.moveForward, 1.0f, 1e-6f);
}

// The platforms have radius 3 at z 0 and z 9, leaving a gap from z 3 to z 6.
class ChaseWalkTest : public PlayFixture {
protected:
    // A straight chase path along +z over two round platforms with a gap between them.
    void SetUp() override {
        game.testName = "silence";
        game.level = Level{};
        addPlatform(game.level, {0.0f, 0.0f, 0.0f}, 3.0f, 3.0f, 0.0f, true, PlatformSolid);
        addPlatform(game.level, {0.0f, 0.0f, 9.0f}, 3.0f, 3.0f, 0.0f, true, PlatformSolid);
        SilenceChase chase;
        chase.path = {{0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 30.0f}};
        game.level.chases.push_back(chase);
        game.gameState = GameState::Playing;
        game.players[0].state = PlayerState{};
        game.makePlayerCurrent(0);
        game.currentCamera.yaw = 0.0f;
        // Step 1 is one of the steps that walk the chase; steps 0 and 4 give no input.
        game.testStep = 1;
    }

    InputState walk(const Vec3& at, bool onGround) {
        hero().pos = at;
        hero().onGround = onGround;
        hero().platform = onGround ? 0 : -1;
        game.input = InputState{};
        game.feedTestInput(kFrame);
        return game.input;
    }
};

// In mid-platform the walk is a careful 0.45. At z 2.5, 0.5 from the edge, it runs at 1 and jumps.
// Airborne at (1,0,5), it aims 4 past the nearest path point (0,0,5): the distance is √17 ≈ 4.12,
// giving forward ≈ 0.97 and sideways ≈ 0.24, with jump held.
TEST_F(ChaseWalkTest, WalksCarefullyAheadAlongThePathAndJumpsAtTheEdge) {
    const InputState middle = walk({0.0f, 0.0f, 0.0f}, true);
    EXPECT_NEAR(middle.moveForward, 0.45f, 1e-6f);
    EXPECT_FALSE(middle.jumpPressed);
    EXPECT_FALSE(middle.jumpHeld);

    const InputState edge = walk({0.0f, 0.0f, 2.5f}, true);
    EXPECT_NEAR(edge.moveForward, 1.0f, 1e-6f);
    EXPECT_TRUE(edge.jumpPressed);
    EXPECT_TRUE(edge.jumpHeld);

    const InputState air = walk({1.0f, 0.0f, 5.0f}, false);
    const float length = std::hypot(1.0f, 4.0f);
    EXPECT_NEAR(air.moveForward, 4.0f / length, 1e-5f) << "toward the path 4 ahead of the nearest point";
    EXPECT_NEAR(air.moveX, 1.0f / length, 1e-5f);
    EXPECT_FALSE(air.jumpPressed);
    EXPECT_TRUE(air.jumpHeld);
}

TEST_F(ChaseWalkTest, OnlyInTheChaseStepsOfALevelWithAChase) {
    for (const std::uint32_t step : {0u, 4u}) {
        game.testStep = step;
        EXPECT_EQ(walk({0.0f, 0.0f, 0.0f}, true), InputState{}) << "step " << step;
    }
    game.testStep = 3;
    game.level.chases.clear();
    // With no chase in the level, even a chase step gives empty input.
    EXPECT_EQ(walk({0.0f, 0.0f, 0.0f}, true), InputState{});
}

}  // namespace
