/*
 * Tests updateCamera on a flat level, with the current camera's focus placed 1.4 above the hero.
 * Each test sets the hero's velocity, its platform or a boss fight, runs one or more kStep
 * updates, and compares the resulting yaw or focus to a value worked out from a per-second rate.
 * Expected yaws start from 0, where the camera's right is -x. A mouse hold, nearness to the boss
 * and a finished boss stop the turn. Player 2's camera is shown to ignore the hold.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/gameplay/play_fixture.h"

namespace {


class Camera : public PlayFixture {
protected:
    // Resetting the camera gives every test yaw 0 with the focus already on the hero, so only the
    // behaviour under test moves it.
    void SetUp() override {
        useFlatLevel();
        game.currentCamera = PlayerCamera{};
        game.currentCamera.focus = hero().pos + Vec3{0.0f, 1.4f, 0.0f};
    }
};

TEST_F(Camera, DriftsBehindARunningHeroButNeverTurnsToFaceIt) {
    struct Case {
        Vec3 vel;
        float turn;  // per second, as a fraction of the angle
        const char* what;
    };
    // A target to the camera's right sits at yaw -pi/2, so a drift at rate r moves yaw by -pi/2 *
    // r * kStep in one step.
    const float right = -kPi / 2.0f;  // with yaw 0 the camera's right is -x
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f, "standing"},
        {{-9.0f, 0.0f, 0.0f}, 0.9f, "running right at 9"},
        {{-18.0f, 0.0f, 0.0f}, 0.9f, "running right at 18"},
        {{-4.5f, 0.0f, 0.0f}, 0.45f, "running right at 4.5"},
        {{0.0f, 0.0f, -9.0f}, 0.0f, "running toward the camera"},
        {{-1.9f, 0.0f, 0.0f}, 0.0f, "walking slower than 2"},
    };
    for (const Case& c : cases) {
        game.currentCamera.yaw = 0.0f;
        hero().vel = c.vel;
        game.updateCamera(kStep);
        // At speeds 9 and 18 the rate is 0.9, so one step gives -pi/2 * 0.9 * kStep. At 4.5 the
        // rate is half that, so the rate grows with speed up to 9 and stays there. Running at the
        // camera or slower than 2 gives no turn.
        const float expected = c.turn == 0.0f ? 0.0f : right * c.turn * kStep;
        EXPECT_NEAR(game.currentCamera.yaw, expected, 1e-6f) << c.what;
    }
}

TEST_F(Camera, MouseHoldPausesTheDriftForPlayerOneOnly) {
    hero().vel = {-9.0f, 0.0f, 0.0f};
    // A positive hold timer blocks the drift and counts down by one step.
    game.cameraHoldTimer = 2.0f;
    game.updateCamera(kStep);
    EXPECT_EQ(game.currentCamera.yaw, 0.0f);
    EXPECT_FLOAT_EQ(game.cameraHoldTimer, 2.0f - kStep);

    game.twoPlayerMode = true;
    game.players[1].state.vel = {-9.0f, 0.0f, 0.0f};
    // The hold timer keeps its counted-down value, so any turn here shows that player 2's camera
    // ignores it.
    game.makePlayerCurrent(1);
    game.currentCamera.yaw = 0.0f;
    game.updateCamera(kStep);
    EXPECT_LT(game.currentCamera.yaw, 0.0f) << "player 2's camera has no hold";
}

TEST_F(Camera, ABossFightTurnsTheCameraTowardTheBossExceptUpClose) {
    game.bossFight.emplace();
    game.bossFight->state = 1;
    game.bossFight->pos = {10.0f, 0.0f, 0.0f};
    game.input.cameraTurn = -1.0f;
    game.updateCamera(kStep);
    // A cameraTurn of -1 first turns the yaw by -2.6 per second. The boss at +x lies at yaw pi/2,
    // and its pull then closes 2.5 per second of the remaining gap. The expected yaw is therefore
    // the turned yaw plus 2.5 * kStep * (pi/2 - turned yaw).
    const float afterTurnInput = -2.6f * kStep;
    EXPECT_NEAR(game.currentCamera.yaw, afterTurnInput + 2.5f * kStep * (kPi / 2.0f - afterTurnInput), 1e-5f);

    game.currentCamera.yaw = 0.0f;
    game.input.cameraTurn = 0.0f;
    game.bossFight->pos = {2.0f, 0.0f, 1.0f};
    game.updateCamera(kStep);
    EXPECT_EQ(game.currentCamera.yaw, 0.0f) << "within 2.5 of the boss";

    game.bossFight->pos = {10.0f, 0.0f, 0.0f};
    game.bossFight->state = 5;
    game.updateCamera(kStep);
    EXPECT_EQ(game.currentCamera.yaw, 0.0f) << "a gone boss no longer pulls";
}

TEST_F(Camera, AClimbSwingsTowardTheTowerCentre) {
    // The climb step's climbCentre lies at +x, at yaw pi/2, and pulls the yaw at 3 per second of
    // the gap from 0. The hero runs toward the camera, which on its own gives no turn, so any turn
    // here comes from the climb.
    const int step = addPlatform(game.level, {0.0f, 3.0f, 30.0f}, 1.0f, 1.0f, 0.0f, false, PlatformSolid);
    game.level.platforms[std::size_t(step)].role = RoleClimbStep;
    game.level.platforms[std::size_t(step)].climbCentre = {10.0f, 3.0f, 0.0f};
    hero().lastPlatform = step;
    hero().vel = {0.0f, 0.0f, -9.0f};
    game.updateCamera(kStep);
    EXPECT_NEAR(game.currentCamera.yaw, 3.0f * kStep * (kPi / 2.0f), 1e-5f);

    game.currentCamera.yaw = 0.0f;
    // The mouse hold blocks the climb pull too, and counts down the same way.
    game.cameraHoldTimer = 1.0f;
    game.updateCamera(kStep);
    EXPECT_EQ(game.currentCamera.yaw, 0.0f) << "held by the mouse";
    EXPECT_FLOAT_EQ(game.cameraHoldTimer, 1.0f - kStep);
}

TEST_F(Camera, TheFocusFollowsFastSidewaysAndSlowerUpward) {
    const Vec3 start = game.currentCamera.focus;
    hero().pos = {10.0f, 10.0f, 0.0f};
    // 15 steps are the 0.25 s the message names, and by then the focus must have covered 95% of
    // the 10-unit sideways gap.
    for (int i = 0; i < 15; ++i) game.updateCamera(kStep);
    EXPECT_NEAR((game.currentCamera.focus.x - start.x) / 10.0f, 0.95f, 0.003f) << "0.25 s sideways";
    // 21 more steps make 36, the 0.6 s by which 95% of the vertical gap must close, so the focus
    // follows height more slowly than sideways movement.
    for (int i = 0; i < 21; ++i) game.updateCamera(kStep);
    EXPECT_NEAR((game.currentCamera.focus.y - start.y) / 10.0f, 0.95f, 0.003f) << "0.6 s upward";
}

}  // namespace
