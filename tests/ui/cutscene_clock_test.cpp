#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/zirodarezaduza.h"
#include "tests/render/painter_recording.h"
#include "tests/support/menu_driver.h"
#include "tests/support/temp_data_folder.h"
#include "ui/cutscene.h"

// The opening cutscene's clock at the game's fixed 1/60 s step: its cues, its skip and its end.

namespace {

using menu_driver::kFrame;

class CutsceneClock : public ::testing::Test {
protected:
    CutsceneClock() {
        game.currentSlot = -1;
        game.startChapter(0, false);
    }

    // One frame with this input; the cues that fired in it, by index.
    std::vector<int> frame(const InputState& input = {}, float dt = kFrame) {
        const int before = game.cutsceneCue;
        game.input = input;
        game.updateFrame(dt);
        std::vector<int> fired;
        for (int cue = std::max(before, 0); cue < game.cutsceneCue; ++cue) fired.push_back(cue);
        return fired;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
};

TEST_F(CutsceneClock, CuesFireInTheFramesThatPassTheirTimes) {
    ASSERT_EQ(game.gameState, GameState::Cutscene);
    const auto& cues = cutsceneCues();
    std::vector<int> fired;
    int frames = 0;
    while (game.gameState == GameState::Cutscene && frames < 60 * 30) {
        const float before = game.cutsceneClock;
        for (const int cue : frame()) {
            SCOPED_TRACE(cue);
            EXPECT_LT(before, cues[std::size_t(cue)].time);
            EXPECT_GE(game.cutsceneClock, cues[std::size_t(cue)].time);
            fired.push_back(cue);
        }
        ++frames;
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(cues[0].sound, SoundId::Whoosh);
    EXPECT_EQ(cues[1].sound, SoundId::Zap);
    EXPECT_EQ(cues[4].sound, SoundId::Boom);
    EXPECT_FLOAT_EQ(cues[4].pitch, 1.3f);

    // Left alone it ends in the first frame whose clock reaches 26 s, into chapter 1's intro.
    EXPECT_GE(game.cutsceneClock, 26.0f);
    EXPECT_LT(game.cutsceneClock - kFrame, 26.0f);
    EXPECT_EQ(game.gameState, GameState::Dialogue);
    EXPECT_EQ(game.dialogueChapter, 0);
    EXPECT_FALSE(game.dialogueOutro);
    EXPECT_EQ(game.dialogueLine, 0);
    EXPECT_FALSE(game.cutsceneDone) << "the story start clears it, so the next chapter 1 start shows it again";
}

TEST_F(CutsceneClock, ALongFrameFiresEveryCueItPasses) {
    frame({}, 10.0f);
    ASSERT_EQ(game.cutsceneCue, 1);
    frame({}, 5.7f);
    EXPECT_NEAR(game.cutsceneClock, 15.7f, 1e-5f);
    EXPECT_EQ(game.cutsceneCue, 1);
    EXPECT_EQ(frame({}, 2.2f), (std::vector<int>{1, 2})) << "15.8 s and 17.8 s, in that order";
    EXPECT_EQ(game.gameState, GameState::Cutscene);

    game.cutsceneCue = -3;  // a bad index starts over from the first cue
    EXPECT_EQ(frame({}, 0.0f), (std::vector<int>{0, 1, 2}));
}

// Each of the four skip inputs is ignored until the clock passes 0.6 s.
TEST_F(CutsceneClock, SkipWorksOnlyAfterTheGuard) {
    const std::pair<const char*, bool InputState::*> skips[] = {{"back", &InputState::menuBack},
                                                                 {"confirm", &InputState::menuConfirm},
                                                                 {"click", &InputState::clicked},
                                                                 {"jump", &InputState::jumpPressed}};
    for (const auto& [name, key] : skips) {
        SCOPED_TRACE(name);
        game.startChapter(0, false);
        ASSERT_EQ(game.gameState, GameState::Cutscene);
        game.cutsceneClock = 0.5f - kFrame;
        frame(menu_driver::press(key));
        EXPECT_EQ(game.gameState, GameState::Cutscene) << "at 0.5 s";
        EXPECT_FALSE(game.cutsceneDone);

        game.cutsceneClock = 0.7f - kFrame;
        frame(menu_driver::press(key));
        EXPECT_EQ(game.gameState, GameState::Dialogue) << "at 0.7 s";
        EXPECT_FALSE(game.cutsceneDone);
    }

    // Other keys do not skip.
    game.startChapter(0, false);
    game.cutsceneClock = 5.0f;
    InputState other;
    other.attackPressed = other.pausePressed = other.abilityPressed = other.menuDown = true;
    frame(other);
    EXPECT_EQ(game.gameState, GameState::Cutscene);
}

TEST_F(CutsceneClock, SkippingEarlyLeavesTheLaterCuesUnplayed) {
    frame({}, 12.0f);
    EXPECT_EQ(game.cutsceneCue, 1);
    frame(menu_driver::press(&InputState::menuBack));
    EXPECT_EQ(game.gameState, GameState::Dialogue);
    EXPECT_EQ(game.cutsceneCue, 1);
    for (int i = 0; i < 60 * 20; ++i) frame();
    EXPECT_EQ(game.cutsceneCue, 1);
}

TEST(CutsceneCamera, PathAtItsMoments) {
    struct Case {
        float t;
        Vec3 eye;
        Vec3 target;
    };
    const float calm = 0.08f;  // the shake before the eye starts to open
    const Case cases[] = {
        {0.0f, {7.0f, 2.5f, -80.0f}, {0.0f, 0.6f, -65.0f}},
        {16.0f, {std::sin(47.0f * 16.0f) * calm, 4.6f + std::cos(39.0f * 16.0f) * calm, 21.0f}, {0.0f, 1.5f, 60.0f}},
        {21.0f, {-6.0f, 3.0f, 40.0f}, {0.0f, 0.0f, 70.0f}},
        {40.0f, {-6.0f, 3.0f, 40.0f}, {0.0f, 0.0f, 70.0f}},
    };
    for (const Case& c : cases) {
        const CutsceneView view = cutsceneCamera(c.t);
        EXPECT_TRUE(nearVec(view.eye, c.eye)) << c.t;
        EXPECT_TRUE(nearVec(view.target, c.target)) << c.t;
    }

    // At 20.5 s exactly: no cut yet and no shake; the drift toward the eye at its full 0.35.
    const CutsceneView atCut = cutsceneCamera(20.5f);
    EXPECT_TRUE(nearVec(atCut.eye, Vec3{0.0f, 4.6f * 0.65f, 21.0f + (60.0f - 21.0f) * 0.35f}, 1e-3f));
    EXPECT_TRUE(nearVec(atCut.target, Vec3{0.0f, 1.5f, 60.0f}));

    // Pure: the same clock, the same view.
    EXPECT_EQ(cutsceneCamera(18.3f).eye, cutsceneCamera(18.3f).eye);
    EXPECT_FLOAT_EQ(cutsceneZBase(8.0f), 0.75f * 104.0f - 70.0f);
}

}  // namespace
