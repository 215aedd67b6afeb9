/*
 * Tests the "climbview" self-test scenario, with the chapter chosen through VAVEZE_FROM. Each test
 * builds a game over a temporary data folder and points its test log at a file there. It then
 * advances the game, either by one runTestStep or by whole harness frames without drawing, and
 * reads the log back as text. framesToPass predicts how many frames a step's wait takes by summing
 * 1/60 in 32-bit floats, as a restarted step clock does, so expected counts follow float rounding
 * rather than wait * 60.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "app/zirodarezaduza.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/test_frame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frames until a restarted step clock is strictly past the wait, summed in 32-bit floats.
int framesToPass(float wait) {
    float clock = 0.0f;
    int frames = 0;
    // The test is "strictly past", so a sum landing exactly on the wait still needs one more
    // frame; near 0.5, for instance, float rounding decides between 30 and 31 frames.
    while (!(clock > wait)) {
        clock += kFrame;
        ++frames;
    }
    return frames;
}

class ClimbViewTest : public ::testing::Test {
protected:
    std::string logText() const {
        std::ifstream log(logPath());
        return std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }
    std::string logPath() const { return folder.root() + "/log.txt"; }

    void frame(ZiroDarezaduza& game) const { runTestFrameWithoutDrawing(game); }

    TempDataFolder folder;
};

TEST_F(ClimbViewTest, ChapterWithoutAClimbSaysSoAndEndsAtOnce) {
    const ScopedEnv from("VAVEZE_FROM", "3");
    ZiroDarezaduza game("climbview");
    game.testLog.open(logPath());
    // The rest of the frame's harness work is skipped, the time-out check included.
    game.stepClock = 2000.0f;
    // The clock is already past the 1800 s limit, so a time-out check would have ended the run
    // with ExitTestTimeout; the expectations below show it did not.
    game.runTestStep(kFrame);
    EXPECT_FALSE(game.running);
    EXPECT_EQ(game.exitCode, ExitOk);
    EXPECT_EQ(logText(), "no climb here\n");
    EXPECT_FALSE(game.harnessFrameDone);
}

TEST_F(ClimbViewTest, StandsOnTheFifthStepFacingPastTheTowerThenTurns) {
    const ScopedEnv from("VAVEZE_FROM", "4");
    ZiroDarezaduza game("climbview");
    game.testLog.open(logPath());
    frame(game);

    ASSERT_EQ(game.testStep, 1u);
    EXPECT_EQ(game.currentChapter, 4);
    EXPECT_EQ(game.currentSlot, -1);
    EXPECT_TRUE(game.noDamage);
    int seen = 0, shown = -1;
    for (int i = 0; i < int(game.level.platforms.size()); ++i)
        if (game.level.platforms[std::size_t(i)].role == RoleClimbStep && seen++ == 4) shown = i;
    ASSERT_GE(shown, 0);
    const Platform& step = game.level.platforms[std::size_t(shown)];
    const PlayerState& hero = game.players[0].state;
    EXPECT_EQ(hero.pos, (step.pos + Vec3{0.0f, 0.1f, 0.0f}));
    EXPECT_EQ(hero.vel, Vec3{});
    const PlayerCamera& camera = game.players[0].camera;
    // The yaw that faces the climb centre, atan2 of the x and z offsets, plus 0.9 rad. Both sides
    // compute the same float expression, so exact equality holds.
    const float firstYaw = std::atan2(step.climbCentre.x - hero.pos.x, step.climbCentre.z - hero.pos.z) + 0.9f;
    EXPECT_EQ(camera.yaw, firstYaw) << "handed back to the first player";
    EXPECT_EQ(camera.focus, (hero.pos + Vec3{0.0f, 1.4f, 0.0f}));

    int frames = 1;
    float yawBeforeTurn = 0.0f;
    // The 400-frame cap stops the loop if the scenario never ends.
    while (game.running && frames < 400) {
        // Updated on every step-1 frame, so it holds the yaw from just before the switch to step
        // 2.
        if (game.testStep == 1) yawBeforeTurn = game.players[0].camera.yaw;
        frame(game);
        ++frames;
        // The frame's own swing toward the tower moves the yaw a little besides the turn.
        if (game.testStep == 2 && game.stepClock == 0.0f) {
            EXPECT_NEAR(game.players[0].camera.yaw, yawBeforeTurn + 1.6f, 0.01f);
        }
    }
    EXPECT_FALSE(game.running);
    // One setup frame, then step 1 waits past 1.5 s and step 2 past 0.5 s, each on a clock
    // restarted from zero.
    EXPECT_EQ(frames, 1 + framesToPass(1.5f) + framesToPass(0.5f));
    EXPECT_EQ(logText(), "");
    EXPECT_TRUE(game.players[0].state.onGround);
    EXPECT_EQ(game.players[0].state.lastPlatform, shown) << "still on the step for the second view";
}

}  // namespace
