#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include "app/zirodarezaduza.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/scoped_env.h"
#include "tests/support/shot_folder.h"
#include "tests/support/temp_data_folder.h"

// The special stage drawn whole by a test-mode run: mid-run with the help line, and just
// after the first gate with its message. The shots are for looking at.

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SpecialStageFrameGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(game.initGame());
        ASSERT_TRUE(game.testTexture.has_value());
        game.currentSlot = -1;
        game.startLevel(2, 0);
        game.startSpecialStage();
        ASSERT_EQ(game.gameState, GameState::SpecialStage);
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            game.input = InputState{};
            game.input.moveX = (i / 45) % 2 == 0 ? 0.8f : -0.8f;
            game.updateFrame(kFrame);
        }
        game.drawFrame();
    }

    TempDataFolder folder;
    ScopedEnv out{"VAVEZE_OUT", shotFolder("special_stage")};
    ZiroDarezaduza game{"dump"};
};

TEST_F(SpecialStageFrameGl, MidRunWithTheHelpLine) {
    run(110);
    ASSERT_EQ(game.gameState, GameState::SpecialStage);
    EXPECT_GT(game.specialStage.distance, 30.0f);
    ASSERT_TRUE(game.saveScreenshot("special_stage_run"));

    // The picture is the stage's own: taking the items away changes it.
    const sf::Image withItems = targetImage(*game.testTexture);
    for (SpecialItem& item : game.specialStage.items) item.taken = true;
    game.drawFrame();
    EXPECT_GT(differingPixels(withItems, targetImage(*game.testTexture)), 300) << "orbs and mines show";
}

TEST_F(SpecialStageFrameGl, TheFirstGatePassed) {
    SpecialStage& stage = game.specialStage;
    stage.distance = stage.gatePositions[0] - 6.0f;
    stage.orbs = stage.quotas[0] + 30;  // a mine on the way costs 8
    run(40);
    ASSERT_EQ(stage.gatesPassed, 1);
    ASSERT_GT(stage.messageTimer, 0.0f);
    ASSERT_TRUE(game.saveScreenshot("special_stage_gate"));
}

}  // namespace
