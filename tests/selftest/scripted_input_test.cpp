/*
 * Tests for the scripted input driver and its helpers: turning world directions into
 * camera-relative moves, one-shot and timed requests in the scenario's mailbox, per-scenario hooks
 * gated by screen, hero placement, and lane steering in the special stage. The fixture's feed()
 * clears both input records, names the scenario and runs one frame of feedTestInput, so each
 * result shows only what that one call wrote. Requests are set on game.scriptedInput before a
 * feed, and the tests then check both the returned input and which requests were used up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/zirodarezaduza.h"
#include "tests/gameplay/play_fixture.h"

namespace {

// One frame at 60 Hz; each feed() advances the driver by exactly this much, which the hold-time
// and step-clock checks count on.
constexpr float kFrame = 1.0f / 60.0f;

class ScriptedInputTest : public PlayFixture {
protected:
    // One call of the input driver on a freshly cleared input record.
    InputState feed(const std::string& scenario = "masteryscreen") {
        game.testName = scenario;
        // Both players' records start empty, so nothing left over from an earlier feed can pass
        // for output of this one.
        game.input = InputState{};
        game.player2Input = InputState{};
        game.feedTestInput(kFrame);
        return game.input;
    }
};

// Each case is a camera yaw, a world direction and the expected stick: at yaw 0 world +z is
// straight ahead and world +x reads as moveX -1; a quarter turn makes +x ahead; the length is
// kept, so (3,0,4) gives (-3,4), and y is ignored.
TEST_F(ScriptedInputTest, WorldDirectionsBecomeCameraMovesAtTheirOwnLength) {
    struct Case {
        float yaw;
        Vec3 dir;
        float moveX;
        float moveForward;
    };
    const float quarter = kHalfPi;
    const Case cases[] = {
        {0.0f, {0.0f, 0.0f, 1.0f}, 0.0f, 1.0f},    {0.0f, {1.0f, 0.0f, 0.0f}, -1.0f, 0.0f},
        {0.0f, {0.0f, 0.0f, -1.0f}, 0.0f, -1.0f},  {quarter, {1.0f, 0.0f, 0.0f}, 0.0f, 1.0f},
        {quarter, {0.0f, 0.0f, 1.0f}, 1.0f, 0.0f}, {kPi, {0.0f, 0.0f, 1.0f}, 0.0f, -1.0f},
        {0.0f, {0.0f, 0.0f, 0.5f}, 0.0f, 0.5f},    // a shorter direction walks slower
        {0.0f, {3.0f, 0.0f, 4.0f}, -3.0f, 4.0f},   // and a longer one is not cut to 1
        {0.0f, {0.0f, 7.0f, 1.0f}, 0.0f, 1.0f},    // height plays no part
        {1.0f, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        game.currentCamera.yaw = c.yaw;
        // Both axes are preset to 9 so that a case expecting 0, like the zero direction, proves
        // the call overwrote them.
        game.input.moveX = 9.0f;
        game.input.moveForward = 9.0f;
        game.setMoveFromWorldDir(c.dir);
        EXPECT_NEAR(game.input.moveX, c.moveX, 1e-6f) << "yaw " << c.yaw << " dir " << c.dir.x << "," << c.dir.z;
        EXPECT_NEAR(game.input.moveForward, c.moveForward, 1e-6f) << "yaw " << c.yaw << " dir " << c.dir.x << ","
                                                                  << c.dir.z;
    }
}

// Whatever the camera yaw, thirty frames of the same world direction must build a ground speed
// above 1 whose unit direction matches (0.6, -0.8) to within 1e-3.
TEST_F(ScriptedInputTest, TheHeroRunsAlongTheWorldDirectionWhateverTheCamera) {
    useFlatLevel();
    for (const float yaw : {0.0f, 1.1f, -2.4f}) {
        hero().pos = {};
        hero().vel = {};
        game.players[0].camera.yaw = yaw;
        // Made current after its yaw is set, so each pass starts from that camera.
        game.makePlayerCurrent(0);
        const Vec3 along = Vec3{0.6f, 0.0f, -0.8f};
        for (int i = 0; i < 30; ++i) {
            game.setMoveFromWorldDir(along);
            game.updatePlaying(kFrame);
        }
        const float speed = std::hypot(hero().vel.x, hero().vel.z);
        ASSERT_GT(speed, 1.0f) << "yaw " << yaw;
        EXPECT_NEAR(hero().vel.x / speed, 0.6f, 1e-3f) << "yaw " << yaw;
        EXPECT_NEAR(hero().vel.z / speed, -0.8f, 1e-3f) << "yaw " << yaw;
    }
}

TEST_F(ScriptedInputTest, AJumpPressWhileFlyingWithoutRisingIsPressedButNotHeld) {
    useFlatLevel();
    hero().yaw = 0.5f;
    game.currentCamera.yaw = 0.0f;
    game.scriptedInput.pressRequest = PressJump;
    game.scriptedInput.flyForward = true;
    game.scriptedInput.flyRise = false;
    const InputState in = feed();
    EXPECT_TRUE(in.jumpPressed);
    EXPECT_FALSE(in.jumpHeld);
    EXPECT_TRUE(in.flightHeld);
    EXPECT_NEAR(in.moveX, -0.7f * std::sin(0.5f), 1e-6f);
    EXPECT_NEAR(in.moveForward, 0.7f * std::cos(0.5f), 1e-6f);
    // The press request is cleared once delivered.
    EXPECT_EQ(game.scriptedInput.pressRequest, PressNothing);

    // Turning on rising holds jump on the next frame, but the used-up press is not repeated and
    // the flying flag stays set.
    game.scriptedInput.flyRise = true;
    const InputState rising = feed();
    EXPECT_FALSE(rising.jumpPressed) << "the press was used up";
    EXPECT_TRUE(rising.jumpHeld);
    EXPECT_TRUE(game.scriptedInput.flyForward) << "flying stays until the scenario clears it";
}

// A hold time of one second holds jump on 61 consecutive frames from the first, never presses it,
// and leaves the time below zero by less than one frame.
TEST_F(ScriptedInputTest, AOneSecondJumpHoldHoldsSixtyOneFrames) {
    game.scriptedInput.jumpHoldTime = 1.0f;
    int held = 0;
    for (int frame = 0; frame < 100; ++frame) {
        const InputState in = feed();
        if (in.jumpHeld) {
            EXPECT_EQ(held, frame) << "consecutive from the first frame";
            ++held;
        }
        EXPECT_FALSE(in.jumpPressed);
    }
    EXPECT_EQ(held, 61);
    EXPECT_LT(game.scriptedInput.jumpHoldTime, 0.0f);
    EXPECT_GT(game.scriptedInput.jumpHoldTime, -kFrame);
}

// One-shot requests are delivered and cleared even on the title screen, while forward flight is
// kept but only acts once the game is playing.
TEST_F(ScriptedInputTest, OneShotsAreUsedUpOnAnyScreenAndFlyingWaitsForPlay) {
    game.gameState = GameState::Title;
    ScriptedInput& requests = game.scriptedInput;
    requests.formPress = true;
    requests.clickRequest = true;
    requests.clickPos = {480.0f, 300.0f};
    requests.pressRequest = PressAttack;
    requests.powerRequest = PowerBreath;
    requests.flyForward = true;

    const InputState first = feed();
    EXPECT_TRUE(first.formPressed);
    EXPECT_TRUE(first.clicked);
    EXPECT_EQ(first.pointer, sf::Vector2f(480.0f, 300.0f));
    EXPECT_FALSE(first.pointerMoved);
    EXPECT_TRUE(first.attackPressed);
    EXPECT_FALSE(first.jumpPressed);
    EXPECT_TRUE(first.breathPressed);
    EXPECT_FALSE(first.flightHeld) << "flying acts only while playing";
    EXPECT_FALSE(requests.formPress);
    EXPECT_FALSE(requests.clickRequest);
    EXPECT_EQ(requests.pressRequest, PressNothing);
    EXPECT_EQ(requests.powerRequest, PowerNothing);
    // The click position stays behind for later clicks; only the click flag is cleared.
    EXPECT_EQ(requests.clickPos, sf::Vector2f(480.0f, 300.0f)) << "the position is kept";
    EXPECT_TRUE(requests.flyForward);

    requests.powerRequest = PowerDomain;
    const InputState second = feed();
    // The second feed must equal a record with only domainPressed set, proving none of the first
    // frame's one-shots came back and that flying still does nothing on the title screen.
    EXPECT_EQ(second, [] {
        InputState expected;
        expected.domainPressed = true;
        return expected;
    }()) << "nothing but the new request";

    game.gameState = GameState::Playing;
    EXPECT_TRUE(feed().flightHeld);
}

// An unknown scenario name still advances the step clock by one frame.
TEST_F(ScriptedInputTest, TheStepClockAdvancesEveryFrameBeforeAnyHook) {
    game.stepClock = 2.0f;
    feed("nosuch");
    EXPECT_EQ(game.stepClock, 2.0f + kFrame);
}

// Placing the hero resets motion and rail state and faces it from the point toward the target in
// the ground plane: the offset (3,7,4) gives yaw atan2(3,4), about 0.644, with the height ignored.
TEST_F(ScriptedInputTest, PlacingTheHeroTakesItOffRailsAndTurnsTheFirstCamera) {
    useFlatLevel();
    hero().vel = {3.0f, 4.0f, 5.0f};
    hero().rail = 2;
    hero().launchTimer = 0.5f;
    const Vec3 point{1.0f, 2.0f, 3.0f};
    game.placeHeroFacing(point, {4.0f, 9.0f, 7.0f});
    const float facing = std::atan2(3.0f, 4.0f);
    EXPECT_EQ(hero().pos, point);
    EXPECT_EQ(hero().vel, Vec3{});
    EXPECT_EQ(hero().rail, -1);
    EXPECT_EQ(hero().launchTimer, 0.0f);
    EXPECT_FLOAT_EQ(hero().yaw, facing);
    for (const PlayerCamera* camera : {&game.currentCamera, &game.players[0].camera}) {
        EXPECT_FLOAT_EQ(camera->yaw, facing);
        // Both cameras focus 1.4 above the placed point, so y goes from 2 to 3.4.
        EXPECT_EQ(camera->focus, (Vec3{1.0f, 3.4f, 3.0f}));
    }
}

// The scenario hooks run in their fixed order around the mailbox: an autopilot first, the
// requests after it, the special stage, chase and duo steering last.
TEST_F(ScriptedInputTest, HooksRunOnlyForTheirScenarioAndScreenAndTheMailboxComesAfterTheAutopilot) {
    useFlatLevel();
    game.level.route = {0, 0};
    hero().spinCooldown = 5.0f;  // the autopilot would never spin now
    game.scriptedInput.pressRequest = PressAttack;
    // The attack request survives the bot's autopilot in the same frame.
    EXPECT_TRUE(feed("bot").attackPressed);

    game.gameState = GameState::Paused;
    game.level.ambushes.push_back(AmbushSpot{});
    game.level.ambushes[0].active = 1;
    EnemySpawn enemy;
    enemy.pos = {0.0f, 0.0f, 5.0f};
    enemy.tag = 1000;
    game.level.enemies.push_back(enemy);
    // On the paused screen the bot does nothing, even with an active ambush and an enemy to walk
    // to.
    EXPECT_EQ(feed("bot"), InputState{}) << "no autopilot off the playing screen";

    game.gameState = GameState::Playing;
    game.currentCamera.yaw = 0.0f;
    // The enemy sits at z 5 straight ahead of a camera at yaw 0, so the move is full forward.
    EXPECT_NEAR(feed("bot").moveForward, 1.0f, 1e-6f) << "toward the ambush's enemy";
    EXPECT_NEAR(feed("spice").moveForward, 1.0f, 1e-6f) << "the spice tour fights its ambush too";

    game.level.ambushes[0].beaten = 1;
    // With the ambush beaten, the spice tour uses spiceMove as given at step 16 and writes nothing
    // at step 15.
    game.spiceStep = 16;
    game.spiceMove = {0.25f, -0.5f};
    const InputState circling = feed("spice");
    EXPECT_EQ(circling.moveX, 0.25f);
    EXPECT_EQ(circling.moveForward, -0.5f);
    game.spiceStep = 15;
    EXPECT_EQ(feed("spice"), InputState{});
    EXPECT_EQ(feed("masteryscreen"), InputState{});
}

// In the special stage, steering toward an orb 5 ahead and 2.4 to the side saturates moveX at 1,
// leaves moveForward at 0, and keeps the request's jump press; on the playing screen the same
// scenario steers nothing.
TEST_F(ScriptedInputTest, LaneSteeringFollowsTheMailboxInTheSpecialStage) {
    game.gameState = GameState::SpecialStage;
    game.specialStage.distance = 100.0f;
    game.specialStage.side = 0.0f;
    game.specialStage.items = {{105.0f, 2.4f, 0.0f, 0, false}};
    game.scriptedInput.pressRequest = PressJump;
    const InputState in = feed("special");
    EXPECT_FLOAT_EQ(in.moveX, 1.0f) << "clamped toward the orb's lane";
    EXPECT_EQ(in.moveForward, 0.0f);
    EXPECT_TRUE(in.jumpPressed) << "the request's press stays";
    game.gameState = GameState::Playing;
    EXPECT_EQ(feed("special").moveX, 0.0f) << "only in the special stage";
}

TEST(LaneSteering, TheFirstItemAheadDecides) {
    struct Case {
        const char* what;
        float side;
        std::vector<SpecialItem> items;
        float moveX;
        bool jump;
    };
    const float s = 50.0f;
    const Case cases[] = {
        {"nothing at all", 0.7f, {}, 0.0f, false},
        {"only items behind, too close or too far", 0.7f,
         {{s + 0.4f, 2.4f, 0.0f, 0, false}, {s + 14.5f, -2.4f, 0.0f, 0, false}, {s - 3.0f, 0.0f, 0.0f, 1, false}},
         0.0f, false},
        {"a taken orb is passed by", 0.0f, {{s + 5.0f, 2.4f, 0.0f, 0, true}, {s + 6.0f, -0.4f, 0.0f, 0, false}},
         -0.6f, false},
        {"an orb in reach", 0.0f, {{s + 5.0f, 0.4f, 0.0f, 0, false}}, 0.6f, false},
        {"a high orb near", 0.0f, {{s + 3.9f, 0.0f, 1.3f, 0, false}}, 0.0f, true},
        {"a high orb still far", 0.0f, {{s + 4.1f, 0.0f, 1.3f, 0, false}}, 0.0f, false},
        {"a low orb near", 0.0f, {{s + 2.0f, 0.0f, 1.2f, 0, false}}, 0.0f, false},
        {"a mine in the middle lane: out to the right", 0.0f, {{s + 6.0f, 0.5f, 0.0f, 1, false}}, 1.0f, false},
        {"a mine in the right lane: back inward", 2.4f, {{s + 6.0f, 2.4f, 0.0f, 1, false}}, -1.0f, false},
        {"a mine in the lane, close: jump as well", -2.4f, {{s + 3.4f, -2.0f, 0.0f, 1, false}}, 1.0f, true},
        {"a mine in the lane still at 3.5", -2.4f, {{s + 3.5f, -2.4f, 0.0f, 1, false}}, 1.0f, false},
        {"a mine in another lane is ignored", 0.0f,
         {{s + 3.0f, 2.4f, 0.0f, 1, false}, {s + 9.0f, -2.4f, 0.0f, 0, false}}, -1.0f, false},
        {"a mine in the lane beyond 8 is ignored", 0.0f,
         {{s + 8.5f, 0.0f, 0.0f, 1, false}, {s + 9.0f, 0.4f, 0.0f, 0, false}}, 0.6f, false},
        {"other kinds are skipped", 0.0f, {{s + 2.0f, 2.4f, 0.0f, 7, false}}, 0.0f, false},
    };
    for (const Case& c : cases) {
        SpecialStage stage;
        stage.distance = s;
        stage.side = c.side;
        stage.items = c.items;
        const LaneSteer steer = steerLane(stage);
        EXPECT_NEAR(steer.moveX, c.moveX, 1e-5f) << c.what;
        EXPECT_EQ(steer.jump, c.jump) << c.what;
    }
}

// A mine 2 ahead asks for a jump only while the stage height is 0, not while the runner is already
// in the air.
TEST_F(ScriptedInputTest, NoJumpIsPressedOffTheTrack) {
    game.gameState = GameState::SpecialStage;
    game.specialStage.distance = 0.0f;
    game.specialStage.items = {{2.0f, 0.0f, 0.0f, 1, false}};
    game.specialStage.height = 0.4f;
    EXPECT_FALSE(feed("special").jumpPressed) << "already in the air";
    game.specialStage.height = 0.0f;
    EXPECT_TRUE(feed("special").jumpPressed);
}

}  // namespace
