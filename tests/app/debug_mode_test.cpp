/*
 * Tests the debug mode code box and the cheats it unlocks. Typed characters go through
 * `typeCodeChar`, which keeps at most 12 uppercase letters and digits, and the code is checked on
 * Enter or a typed carriage return. A correct code flips `settings.debugMode` and saves the
 * settings. The cheats, called by number through `applyCheat` or by clicks on the debug panel, act
 * only in a No Save game (`currentSlot` of -1) with debug mode on, and report through `debugToast`
 * with its timer.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/debug_mode.h"
#include "app/zirodarezaduza.h"
#include "tests/support/menu_driver.h"
#include "tests/support/scoped_env.h"
#include "tests/support/synthetic_events.h"
#include "tests/support/temp_data_folder.h"

namespace {

using Key = sf::Keyboard::Key;

class DebugModeTest : public ::testing::Test {
protected:
    void type(const std::string& text) {
        // The cast through unsigned char keeps bytes of 0x80 and above from turning into huge code
        // points.
        for (const char c : text) game.typeCodeChar(std::uint32_t(static_cast<unsigned char>(c)));
    }
    // Opens an empty box first, since the code is only checked while the box is open.
    void enterCode(const std::string& text) {
        game.codeBoxOpen = true;
        game.codeText.clear();
        type(text);
        game.handleEvent(synthetic::keyPressed(Key::Enter));
    }
    // A No Save game being played with debug mode on.
    void playNoSave() {
        game.settings.debugMode = true;
        // A slot of -1 is the No Save game the cheats need.
        game.currentSlot = -1;
        game.gameState = GameState::Playing;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
};

TEST_F(DebugModeTest, TypingRules) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Input is capped at 12 characters and lowercase is raised. Anything other than letters and
    // digits is dropped, and a backspace removes the last kept character, doing nothing on empty
    // text.
    const Case cases[] = {
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKL"},
        {"abc123", "ABC123"},
        {"A-B C.D!_", "ABCD"},
        {"AB\bC", "AC"},
        {"\b\b", ""},
    };
    for (const Case& c : cases) {
        game.codeText.clear();
        type(c.typed);
        EXPECT_EQ(game.codeText, c.kept) << c.typed;
    }
    game.codeText.clear();
    game.typeCodeChar(0x00E9);  // é
    // Code points beyond ASCII, even one above the 16-bit range whose low bits are 'A', add
    // nothing.
    game.typeCodeChar(0x10041);
    EXPECT_EQ(game.codeText, "");
}

TEST_F(DebugModeTest, WrongCodeChangesNothing) {
    const std::string code = debugCode();
    // Same length but a different last character, so only an exact match counts.
    const std::string flipped = code.substr(0, 11) + (code.back() == 'Z' ? "Y" : "Z");
    for (const std::string& wrong : {std::string("ABCDE"), flipped, code.substr(0, 11)}) {
        enterCode(wrong);
        EXPECT_FALSE(game.settings.debugMode);
        EXPECT_FALSE(game.codeBoxOpen);
        EXPECT_EQ(game.codeMessage, "Nothing happens...");
        EXPECT_EQ(game.codeMessageTimer, 3.0f);
    }
    // A wrong code saves nothing.
    EXPECT_EQ(folder.readGameFile("settings.txt"), "");
}

TEST_F(DebugModeTest, RightCodeSwitchesDebugModeOnAndOffAndSavesIt) {
    enterCode(debugCode());
    EXPECT_TRUE(game.settings.debugMode);
    EXPECT_FALSE(game.codeBoxOpen);
    EXPECT_EQ(game.codeMessage, "Debug mode unlocked! Press F1 in a No Save game");
    EXPECT_EQ(game.codeMessageTimer, 3.0f);
    // The settings line ends with the debug flag, now 1.
    EXPECT_EQ(folder.readGameFile("settings.txt"), "70 70 0 1");
    EXPECT_EQ(game.codeText, debugCode());  // kept until the box opens again

    game.codeBoxOpen = true;
    game.codeText.clear();
    // The carriage return checks the code like Enter, and a second correct entry switches debug
    // mode off again.
    type(debugCode() + "\r");  // a typed carriage return checks too
    EXPECT_FALSE(game.settings.debugMode);
    EXPECT_EQ(game.codeMessage, "Debug mode switched off");
    EXPECT_EQ(folder.readGameFile("settings.txt"), "70 70 0 0");
}

TEST_F(DebugModeTest, TitleCornerOpensTheBoxAndTheMenuWaits) {
    game.goToScreen(GameState::Title);
    // A click at the title screen's top-right corner opens the box.
    menu_driver::frame(game, menu_driver::clickAt(940.0f, 20.0f));
    EXPECT_TRUE(game.codeBoxOpen);
    game.codeText = "XYZ";
    menu_driver::wait(game, 0.3f);
    // While the box is open, confirm does not reach the title menu.
    menu_driver::frame(game, menu_driver::press(&InputState::menuConfirm));
    EXPECT_EQ(game.gameState, GameState::Title);  // Play was not chosen
    EXPECT_TRUE(game.codeBoxOpen);
}

TEST_F(DebugModeTest, CodeSettingCanBeReplaced) {
    const std::string builtIn = debugCode();
    EXPECT_EQ(builtIn.size(), 12u);
    const ScopedEnv code("ZD_DEBUG_CODE", "ZZZZ1111ZZZZ");
    EXPECT_EQ(debugCode(), "ZZZZ1111ZZZZ");
    // Typed lowercase is raised, so it matches the uppercase code from the environment.
    enterCode("zzzz1111zzzz");
    EXPECT_TRUE(game.settings.debugMode);
    // Values that are not 12 uppercase letters and digits are ignored, and the built-in code comes
    // back.
    for (const char* unusable : {"short", "zzzz1111zzzz", "ZZZZ-111ZZZZ", ""}) {
        setEnvironmentValue("ZD_DEBUG_CODE", unusable);
        EXPECT_EQ(debugCode(), builtIn) << unusable;
    }
}

TEST_F(DebugModeTest, CheatsAreRefusedOutsideNoSaveGames) {
    playNoSave();
    // Slot 0 is a saved game, so the cheat is refused and sparks stay 0.
    game.currentSlot = 0;
    game.applyCheat(3);
    EXPECT_EQ(game.debugToast, "Debug tools only work in No Save games");
    EXPECT_EQ(game.debugToastTimer, 3.0f);
    EXPECT_EQ(game.sparks, 0);

    game.currentSlot = -1;
    game.settings.debugMode = false;
    game.debugToast.clear();
    game.applyCheat(1);
    EXPECT_EQ(game.debugToast, "Debug tools only work in No Save games");
    EXPECT_FALSE(game.cheatInvincible);
}

TEST_F(DebugModeTest, GameSpeedCycles) {
    playNoSave();
    // Cheat 8 cycles the speed x2, x0.5, x1, and each press sets a 2.5 second toast.
    const char* const toasts[] = {"Game speed x2", "Game speed x0.5", "Game speed x1"};
    const float speeds[] = {2.0f, 0.5f, 1.0f};
    for (int press = 0; press < 3; ++press) {
        game.applyCheat(8);
        EXPECT_EQ(game.debugToast, toasts[press]);
        EXPECT_EQ(game.gameSpeed, speeds[press]);
        EXPECT_EQ(game.debugToastTimer, 2.5f);
    }
}

TEST_F(DebugModeTest, TogglesCountersAndHearts) {
    playNoSave();
    game.applyCheat(1);
    EXPECT_TRUE(game.cheatInvincible);
    EXPECT_EQ(game.debugToast, "Invincible: on");
    game.applyCheat(2);
    EXPECT_EQ(game.debugToast, "Fly: on");
    game.applyCheat(2);
    EXPECT_EQ(game.debugToast, "Fly: off");
    EXPECT_FALSE(game.cheatFly);
    game.applyCheat(3);
    EXPECT_EQ(game.sparks, 50);
    game.applyCheat(6);
    // 1023 is ten set bits, one for each of the ten shards named in the toast.
    EXPECT_EQ(game.unsavedShards, 1023u);
    EXPECT_EQ(game.debugToast, "All 10 Verse Shards (press F with 50 sparks)");

    game.debugToastTimer = 0.0f;
    // Cheat 9 turns on the info flag and shows the current toast again for 2.5 seconds.
    game.applyCheat(9);  // the text stays, shown again
    EXPECT_TRUE(game.cheatInfo);
    EXPECT_EQ(game.debugToast, "All 10 Verse Shards (press F with 50 sparks)");
    EXPECT_EQ(game.debugToastTimer, 2.5f);

    game.players[0].state.hearts = 0;
    game.players[1].state.hearts = 1;
    game.players[1].state.maxHearts = 5;
    game.applyCheat(10);
    // Each player's hearts go up to that player's maximum: 3 for player 0 here, and the 5 set for
    // player 1.
    EXPECT_EQ(game.players[0].state.hearts, 3);
    EXPECT_EQ(game.players[1].state.hearts, 5);
    EXPECT_EQ(game.debugToast, "Full hearts");

    // Cheat 11 changes nothing, so the previous toast stays.
    game.applyCheat(11);
    EXPECT_EQ(game.debugToast, "Full hearts");
}

TEST_F(DebugModeTest, NextRegionStopsAtTheLast) {
    playNoSave();
    // Five gates, so region index 4 is the last one and `startRegion` is left alone.
    game.level.gates.resize(5);
    game.currentChapter = 3;
    game.currentRegion = 4;
    game.applyCheat(5);
    EXPECT_EQ(game.debugToast, "This is the last region");
    EXPECT_EQ(game.startRegion, 0);

    game.currentRegion = 1;
    game.applyCheat(5);
    // From region 1, both the toast and `startRegion` read 3, and the chapter does not change.
    EXPECT_EQ(game.debugToast, "Region 3");
    EXPECT_EQ(game.startRegion, 3);
    EXPECT_EQ(game.currentChapter, 3);
}

TEST_F(DebugModeTest, BeatTheBossOrGoToItsArena) {
    playNoSave();
    game.arenaFightOn = true;
    game.bossFight = BossFight{};
    game.bossFight->hp = 12;
    game.bossFight->state = 1;
    // During an arena fight, cheat 4 empties the boss's hp and sets its state and timer directly.
    game.applyCheat(4);
    EXPECT_EQ(game.debugToast, "Boss beaten");
    EXPECT_EQ(game.bossFight->hp, 0);
    EXPECT_EQ(game.bossFight->state, 4);
    EXPECT_EQ(game.bossFight->timer, 1.5f);

    // No fight: the players go to the arena of the current region.
    game.arenaFightOn = false;
    game.bossFight.reset();
    game.level.arenas.resize(5);
    game.level.arenas[2].entry = Vec3(10.0f, 2.0f, -4.0f);
    game.currentRegion = 2;
    game.twoPlayerMode = true;
    game.players[0].state.vel = Vec3(1.0f, 1.0f, 1.0f);
    game.applyCheat(4);
    EXPECT_EQ(game.debugToast, "To the guardian of region 3");
    // The players land at the arena entry raised by 0.3, and the second player 1.5 further along
    // x; velocities are zeroed.
    EXPECT_EQ(game.players[0].state.pos, Vec3(10.0f, 2.3f, -4.0f));
    EXPECT_EQ(game.players[1].state.pos, Vec3(11.5f, 2.3f, -4.0f));
    EXPECT_EQ(game.players[0].state.vel, Vec3());
    // 3.7 is 1.4 above the second player's landing height of 2.3.
    EXPECT_FLOAT_EQ(game.players[1].camera.focus.y, 3.7f);
    EXPECT_EQ(game.currentPlayerIndex, 0);
    EXPECT_EQ(game.currentCamera.focus, game.players[0].camera.focus);

    // Its guardian already beaten: nothing, the last toast shows again.
    game.level.arenas[2].warpOpen = 1;
    game.players[0].state.pos = Vec3();
    game.debugToast = "Fly: on";
    game.applyCheat(4);
    EXPECT_EQ(game.debugToast, "Fly: on");
    EXPECT_EQ(game.players[0].state.pos, Vec3());
    game.currentRegion = 7;
    // Region 7 has no arena among the five, so again nothing happens.
    game.applyCheat(4);
    EXPECT_EQ(game.debugToast, "Fly: on");
}

TEST_F(DebugModeTest, SpecialStageNowUnlessAFightRuns) {
    playNoSave();
    game.debugPanelOpen = true;
    game.arenaFightOn = true;
    // Cheat 7 does nothing while an arena fight runs; otherwise it enters the special stage and
    // closes the panel.
    game.applyCheat(7);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_TRUE(game.debugPanelOpen);
    game.arenaFightOn = false;
    game.applyCheat(7);
    EXPECT_EQ(game.gameState, GameState::SpecialStage);
    EXPECT_FALSE(game.debugPanelOpen);
}

TEST_F(DebugModeTest, PanelClicks) {
    playNoSave();
    game.input = menu_driver::clickAt(900.0f, 80.0f);  // the DEBUG tag
    game.updateDebugPanelClicks();
    EXPECT_TRUE(game.debugPanelOpen);

    struct Case {
        float x, y;
        int sparks;
    };
    // Row 2 covers x below 344 and y up to 183, with a gap at 184. Each hit adds 50 sparks, so a
    // miss leaves the total unchanged.
    const Case cases[] = {
        {14.0f, 156.0f, 50},   // row 2: +50 sparks
        {343.0f, 183.0f, 100}, // the row's last pixel
        {344.0f, 156.0f, 100}, // right of the rows
        {20.0f, 184.0f, 100},  // the gap between rows 2 and 3
        {20.0f, 95.0f, 100},   // above the first row
    };
    for (const Case& c : cases) {
        game.input = menu_driver::clickAt(c.x, c.y);
        game.updateDebugPanelClicks();
        EXPECT_EQ(game.sparks, c.sparks) << c.x << "," << c.y;
    }
    // Labels start with the key that picks them; the tenth, "0", is Full hearts.
    ASSERT_EQ(debugCheatLabels().size(), 10u);
    EXPECT_EQ(debugCheatLabels()[2], "3  +50 sparks");
    EXPECT_EQ(debugCheatLabels()[9], "0  Full hearts");
}

TEST_F(DebugModeTest, SpeedOnlyInNoSaveDebugPlay) {
    playNoSave();
    game.gameSpeed = 2.0f;
    game.stateTime = 0.0f;
    game.updateFrame(0.01f);
    // Speed 2 doubles the time step only in No Save debug play; with slot 1 the frame advances by
    // the real 0.01.
    EXPECT_FLOAT_EQ(game.stateTime, 0.02f);
    game.currentSlot = 1;
    game.stateTime = 0.0f;
    game.updateFrame(0.01f);
    EXPECT_FLOAT_EQ(game.stateTime, 0.01f);
}

}  // namespace
