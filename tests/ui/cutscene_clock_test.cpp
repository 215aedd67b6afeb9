/*
 * Drives the opening cutscene through updateFrame with chosen input and step lengths, recording
 * the sounds each frame plays through a SoundLog. The fixture starts chapter 0 with no save slot,
 * which puts the game in the Cutscene state. The checks follow cutsceneClock and cutsceneCue: cues
 * fire in the frame whose clock passes their time, and a long step fires several. A skip works
 * only once the clock is past a short guard and leaves later cues unplayed, and the end moves the
 * game into chapter 0's opening dialogue. The camera path is checked as a pure function of time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/zirodarezaduza.h"
#include "audio/sound_log.h"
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
        game.soundLog = &sounds;
        game.currentSlot = -1;
        game.startChapter(0, false);
    }

    // One frame with this input; the sounds it played.
    std::vector<PlayedSound> frame(const InputState& input = {}, float dt = kFrame) {
        // Clearing first makes the returned list this frame's sounds alone; the whole input is
        // replaced, so a key pressed in one frame is not held into the next.
        sounds.clear();
        game.input = input;
        game.updateFrame(dt);
        return sounds.played;
    }

    // Expected sound for a cue, built from the cue table's sound and pitch.
    static PlayedSound cueSound(int cue) {
        const CutsceneCue& row = cutsceneCues()[std::size_t(cue)];
        return {row.sound, row.pitch};
    }

    TempDataFolder folder;
    SoundLog sounds;
    ZiroDarezaduza game{""};
};

TEST_F(CutsceneClock, CuesFireInTheFramesThatPassTheirTimes) {
    ASSERT_EQ(game.gameState, GameState::Cutscene);
    const std::vector<PlayedSound> table = {{SoundId::Whoosh, 0.6f},
                                            {SoundId::Zap, 1.4f},
                                            {SoundId::Whoosh, 0.5f},
                                            {SoundId::Whoosh, 0.8f},
                                            {SoundId::Boom, 1.3f}};
    // Expected cue times, indexed by the cue number before the frame.
    const float times[] = {10.0f, 15.8f, 17.8f, 19.6f, 20.4f};
    std::vector<PlayedSound> played;
    int frames = 0;
    // 1800 frames is 30 s at the fixed step, so a cutscene that never ends fails instead of
    // looping forever.
    while (game.gameState == GameState::Cutscene && frames < 60 * 30) {
        const float before = game.cutsceneClock;
        const int cueBefore = game.cutsceneCue;
        const std::vector<PlayedSound> now = frame();
        // The closest cues, at 19.6 and 20.4 s, are 0.8 s apart, far more than one 1/60 s step.
        ASSERT_LE(now.size(), 1u) << "one cue a frame at the fixed step";
        if (!now.empty()) {
            const float time = times[std::size_t(cueBefore)];
            EXPECT_LT(before, time) << "the frame that passes " << time;
            EXPECT_GE(game.cutsceneClock, time);
            EXPECT_EQ(game.cutsceneCue, cueBefore + 1);
            played.push_back(now.front());
        }
        ++frames;
    }
    EXPECT_EQ(played, table);

    // Left alone it ends in the first frame whose clock reaches 26 s, into chapter 1's intro.
    EXPECT_GE(game.cutsceneClock, 26.0f);
    // The clock one step earlier is still below 26, so this is the first frame to reach it.
    EXPECT_LT(game.cutsceneClock - kFrame, 26.0f);
    EXPECT_EQ(game.gameState, GameState::Dialogue);
    EXPECT_EQ(game.dialogueChapter, 0);
    EXPECT_FALSE(game.dialogueOutro);
    EXPECT_EQ(game.dialogueLine, 0);
    EXPECT_FALSE(game.cutsceneDone) << "the story start clears it, so the next chapter 1 start shows it again";
}

TEST_F(CutsceneClock, ALongFrameFiresEveryCueItPasses) {
    // A frame reaching exactly 10 s fires cue 0, so a cue counts as passed once its time is
    // reached; the next frame's 15.7 s falls short of 15.8.
    EXPECT_EQ(frame({}, 10.0f), (std::vector<PlayedSound>{cueSound(0)}));
    EXPECT_TRUE(frame({}, 5.7f).empty());
    EXPECT_NEAR(game.cutsceneClock, 15.7f, 1e-5f);
    // 17.9 s passes both 15.8 and 17.8 in one frame.
    EXPECT_EQ(frame({}, 2.2f), (std::vector<PlayedSound>{cueSound(1), cueSound(2)})) << "15.8 s, then 17.8 s";
    EXPECT_EQ(game.cutsceneCue, 3);
    EXPECT_EQ(game.gameState, GameState::Cutscene);

    game.cutsceneCue = -3;  // a bad index starts over from the first cue
    // With the clock at 17.9 s, a zero step replays cues 0 to 2 from the start.
    EXPECT_EQ(frame({}, 0.0f), (std::vector<PlayedSound>{cueSound(0), cueSound(1), cueSound(2)}));
    game.cutsceneCue = 99;  // past the table: nothing more to play
    EXPECT_TRUE(frame({}, 1.0f).empty());
}

TEST_F(CutsceneClock, SkipWorksOnlyAfterTheGuard) {
    // Member pointers name the four skip inputs; menu_driver::press sets one of them.
    const std::pair<const char*, bool InputState::*> skips[] = {{"back", &InputState::menuBack},
                                                                 {"confirm", &InputState::menuConfirm},
                                                                 {"click", &InputState::clicked},
                                                                 {"jump", &InputState::jumpPressed}};
    for (const auto& [name, key] : skips) {
        SCOPED_TRACE(name);
        game.startChapter(0, false);
        ASSERT_EQ(game.gameState, GameState::Cutscene);
        // Starting one step short lands the frame's clock on 0.5 s, inside the guard. The skip at
        // 0.7 s goes through, so the guard ends between the two.
        game.cutsceneClock = 0.5f - kFrame;
        frame(menu_driver::press(key));
        EXPECT_EQ(game.gameState, GameState::Cutscene) << "at 0.5 s";
        EXPECT_FALSE(game.cutsceneDone);

        game.cutsceneClock = 0.7f - kFrame;
        frame(menu_driver::press(key));
        EXPECT_EQ(game.gameState, GameState::Dialogue) << "at 0.7 s";
        // A skip reaches the dialogue without setting cutsceneDone.
        EXPECT_FALSE(game.cutsceneDone);
    }

    // Other keys do not skip.
    game.startChapter(0, false);
    game.cutsceneClock = 5.0f;
    InputState other;
    // Attack, pause, ability and menu down pressed together still leave the cutscene running.
    other.attackPressed = other.pausePressed = other.abilityPressed = other.menuDown = true;
    frame(other);
    EXPECT_EQ(game.gameState, GameState::Cutscene);
}

TEST_F(CutsceneClock, SkippingEarlyLeavesTheLaterCuesUnplayed) {
    // A 12 s frame plays cue 0, so cutsceneCue is 1 when the skip comes.
    frame({}, 12.0f);
    EXPECT_TRUE(frame(menu_driver::press(&InputState::menuBack)).empty());
    EXPECT_EQ(game.gameState, GameState::Dialogue);
    EXPECT_EQ(game.cutsceneCue, 1) << "the cues of 15.8 s onward never play";
}

// cutsceneCamera depends only on t.
TEST(CutsceneCamera, PathAtItsMoments) {
    struct Case {
        float t;
        Vec3 eye;
        Vec3 target;
    };
    const float calm = 0.08f;  // the shake before the eye starts to open
    // At 16 s the eye hovers at z 21 with a small sine shake; from 21 s on the view is fixed, so
    // 40 s matches 21 s.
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
    // 35% of the way from z 21 to 60 gives 34.65, and the height falls to 0.65 of 4.6, which is
    // 2.99.
    EXPECT_TRUE(nearVec(atCut.eye, Vec3{0.0f, 4.6f * 0.65f, 21.0f + (60.0f - 21.0f) * 0.35f}, 1e-3f));
    EXPECT_TRUE(nearVec(atCut.target, Vec3{0.0f, 1.5f, 60.0f}));

    // Pure: the same clock, the same view.
    EXPECT_EQ(cutsceneCamera(18.3f).eye, cutsceneCamera(18.3f).eye);
    // 0.75 · 104 − 70 is 8.
    EXPECT_FLOAT_EQ(cutsceneZBase(8.0f), 0.75f * 104.0f - 70.0f);
}

}  // namespace
