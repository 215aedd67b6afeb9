/*
 * Tests the game object's frame loop: what construction loads from the data folder, how frameTime
 * picks a step, how updateFrame scales clocks and counts down timers, and how updateDialogue types
 * and advances lines. Each test builds a ZiroDarezaduza inside a TempDataFolder fixture, so files
 * written beforehand are what it loads. An empty constructor argument runs on the wall clock,
 * while "dump" turns on test mode with fixed steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "tests/support/temp_data_folder.h"

namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    TempDataFolder folder;
};

TEST_F(FrameLoopTest, ConstructionLoadsFilesAndSeedsTheGame) {
    // The four numbers read back as Settings{20, 30, false, true}; slot2.txt fills saveSlots[1],
    // so slot files are numbered from one.
    folder.writeGameFile("settings.txt", "20 30 0 1");
    folder.writeGameFile("slot2.txt", "4 0 0 3 0 -1 0 0");
    ZiroDarezaduza game("");
    EXPECT_FALSE(game.testMode);
    EXPECT_EQ(game.settings, (Settings{20, 30, false, true}));
    EXPECT_FALSE(game.saveSlots[0].exists);
    EXPECT_TRUE(game.saveSlots[1].exists);
    EXPECT_EQ(game.saveSlots[1].lastHero, 3);
    EXPECT_EQ(game.currentSlot, -1);
    EXPECT_EQ(game.currentPlayer, &game.players[0]);
    EXPECT_EQ(game.stormTimer, 3.0f);
    EXPECT_EQ(game.player2Hero, 9);
    // The first draw of gameRng is pinned, so any change to how construction seeds it fails here.
    EXPECT_EQ(game.gameRng(), 3992670690u);
}

TEST_F(FrameLoopTest, WallFramesAreCappedAtOneTwentieth) {
    ZiroDarezaduza game("");
    game.frameClock.restart();
    // 80 ms of real time passes, yet the step is cut to 0.05 seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_EQ(game.frameTime(), 0.05f);
}

TEST_F(FrameLoopTest, TestFramesAreExactlyOneSixtieth) {
    ZiroDarezaduza game("dump");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(game.frameTime(), 0.016666668f);
    for (int frame = 0; frame < 60; ++frame) game.feedTestInput(game.frameTime());
    // Sixty float additions of 1/60 round to 0.9999997, just under one second, so the clock passes
    // 1.0 only on the sixty-first frame.
    EXPECT_EQ(game.stepClock, 0.9999997f);
    EXPECT_FALSE(game.stepClock > 1.0f);
    game.feedTestInput(game.frameTime());
    EXPECT_TRUE(game.stepClock > 1.0f);
}

TEST_F(FrameLoopTest, DebugSpeedScalesOnlyNoSavePlay) {
    struct Case {
        bool debugMode;
        int slot;
        GameState state;
        float expectedAnim;
    };
    // Only the first case (debug mode, No Save, playing) has the 0.1 step doubled by gameSpeed
    // 2.0; a save slot, debug mode off or a paused state each leave it at 0.1.
    const Case cases[] = {
        {true, -1, GameState::Playing, 0.2f},
        {true, 0, GameState::Playing, 0.1f},
        {false, -1, GameState::Playing, 0.1f},
        {true, -1, GameState::Paused, 0.1f},
    };
    for (const Case& c : cases) {
        ZiroDarezaduza game("");
        game.settings.debugMode = c.debugMode;
        game.currentSlot = c.slot;
        game.gameState = c.state;
        game.gameSpeed = 2.0f;
        game.codeMessageTimer = 1.0f;
        game.updateFrame(0.1f);
        EXPECT_FLOAT_EQ(game.animClock, c.expectedAnim);
        EXPECT_FLOAT_EQ(game.stateTime, c.expectedAnim);
        EXPECT_FLOAT_EQ(game.painter.clock, c.expectedAnim);
        // The message timer drops by the real 0.1 in every case, never by the scaled step.
        EXPECT_FLOAT_EQ(game.codeMessageTimer, 0.9f);
    }
}

TEST_F(FrameLoopTest, DebugSpeedIsOffInAMatch) {
    ZiroDarezaduza game("");
    game.settings.debugMode = true;
    game.gameState = GameState::Playing;
    game.gameSpeed = 2.0f;
    game.inMatch = true;
    game.updateFrame(0.1f);
    EXPECT_FLOAT_EQ(game.animClock, 0.1f);
}

TEST_F(FrameLoopTest, MessageTimersStopAtZero) {
    ZiroDarezaduza game("");
    game.debugToastTimer = 0.01f;
    // 0.01 minus 0.05 is clamped to zero instead of going negative.
    game.updateFrame(0.05f);
    EXPECT_EQ(game.debugToastTimer, 0.0f);
}

class DialogueReaderTest : public FrameLoopTest {
protected:
    ZiroDarezaduza game{""};

    void SetUp() override {
        game.gameState = GameState::Dialogue;
        game.dialogueChapter = 0;
        game.dialogueOutro = false;
    }
    // Each press starts from an empty InputState with only menuConfirm set, and passes a zero step
    // so no characters are typed during it.
    void press(float stateTime) {
        game.stateTime = stateTime;
        game.input = InputState{};
        game.input.menuConfirm = true;
        game.updateDialogue(0.0f);
    }
};

TEST_F(DialogueReaderTest, ConfirmIsIgnoredInTheFirstMoment) {
    // At stateTime 0.1 the press comes too soon after the screen opened and changes nothing.
    press(0.1f);
    EXPECT_EQ(game.dialogueLine, 0);
    EXPECT_EQ(game.dialogueTyped, 0.0f);
}

TEST_F(DialogueReaderTest, ConfirmFirstCompletesTheLineThenAdvances) {
    ASSERT_GE(game.currentDialogue().size(), 2u);
    press(1.0f);
    EXPECT_EQ(game.dialogueLine, 0);
    EXPECT_EQ(game.dialogueTyped, 999.0f);
    press(1.0f);
    EXPECT_EQ(game.dialogueLine, 1);
    EXPECT_EQ(game.dialogueTyped, 0.0f);
}

TEST_F(DialogueReaderTest, TypingShowsFiftyFiveCharactersASecond) {
    // Half a second at 55 characters a second gives 27.5.
    game.updateDialogue(0.5f);
    EXPECT_FLOAT_EQ(game.dialogueTyped, 27.5f);
    const float length = float(game.currentDialogue()[0].text.size());
    game.dialogueTyped = length;
    press(1.0f);
    EXPECT_EQ(game.dialogueLine, 1);
}

TEST_F(DialogueReaderTest, OutroReadsTheOutroList) {
    game.dialogueOutro = true;
    // The address check proves the outro list is returned by reference.
    EXPECT_EQ(&game.currentDialogue(), &chapterTable()[0].outro);
}

}  // namespace
