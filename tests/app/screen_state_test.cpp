/*
 * Checks goToScreen and the menu actions behind each screen. It covers the song each screen asks
 * for, the reset of stateTime and erase state on entry, where Back leads, settings that are
 * written only on leaving, slot erasing, chapter and hero choice, mastery pages, pause actions,
 * the title buttons, and the credits and true-ending pages. Tests drive the game through the
 * menu_driver helpers and read files from the fixture's temporary data folder. currentMusic is set
 * to a marker before an action, so a screen that asks for no song leaves the marker in place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/zirodarezaduza.h"
#include "tests/support/menu_driver.h"
#include "tests/support/temp_data_folder.h"

namespace {

using namespace menu_driver;

// Marker put in currentMusic before a screen change; it survives only when the new screen asks for
// no song.
constexpr const char* kNoSong = "(none asked)";

// Only the folder is shared. Each test builds its game after the folder exists, so files written
// first are read when the game is constructed.
class ScreenStateTest : public ::testing::Test {
protected:
    TempDataFolder folder;
};

// Entering any screen zeroes stateTime, leaves erase mode and sets eraseCandidate to -1. Menu
// screens ask for "title", Credits and TrueEnding ask for "words", and the rest leave the song
// alone.
TEST_F(ScreenStateTest, EachStateAsksForItsSongOnEntry) {
    struct Case {
        GameState state;
        const char* song;
    };
    const Case cases[] = {
        {GameState::Title, "title"},           {GameState::Saves, "title"},
        {GameState::Chapters, "title"},        {GameState::HeroSelect, "title"},
        {GameState::Dialogue, kNoSong},        {GameState::Playing, kNoSong},
        {GameState::Paused, kNoSong},          {GameState::ChapterClear, kNoSong},
        {GameState::Credits, "words"},         {GameState::Settings, "title"},
        {GameState::TrueEnding, "words"},      {GameState::RegionSelect, kNoSong},
        {GameState::SpecialStage, kNoSong},    {GameState::Mastery, kNoSong},
        {GameState::ControlsScreen, kNoSong},  {GameState::Cutscene, kNoSong},
        {GameState::MultiplayerMenu, "title"}, {GameState::Lobby, "title"},
        {GameState::MatchResults, "title"},
    };
    for (const Case& c : cases) {
        ZiroDarezaduza game("");
        game.currentMusic = kNoSong;
        game.stateTime = 4.0f;
        game.menuSelection = 3;
        game.eraseMode = true;
        game.eraseCandidate = 1;
        game.goToScreen(c.state);
        EXPECT_EQ(game.gameState, c.state);
        EXPECT_EQ(game.currentMusic, c.song) << gameStateName(c.state);
        EXPECT_EQ(game.stateTime, 0.0f);
        EXPECT_FALSE(game.eraseMode);
        EXPECT_EQ(game.eraseCandidate, -1);
    }
}

// Region select asks for no song, so the marker stays there, and hero select opens with
// currentHero highlighted.
TEST_F(ScreenStateTest, WalkFromTitleToHeroSelectAsksForTheRightSongs) {
    ZiroDarezaduza game("");
    game.goToScreen(GameState::Title);
    EXPECT_EQ(game.currentMusic, "title");

    game.currentMusic = kNoSong;
    confirm(game);  // Play
    EXPECT_EQ(game.gameState, GameState::Saves);
    EXPECT_EQ(game.currentMusic, "title");

    game.currentMusic = kNoSong;
    // Id 0 on Saves is the first slot; an empty slot starts at chapter 0 with the first chapter
    // highlighted.
    clickButton(game, 0);  // Save 1, a new game
    EXPECT_EQ(game.gameState, GameState::Chapters);
    EXPECT_EQ(game.currentMusic, "title");
    EXPECT_EQ(game.currentSlot, 0);
    EXPECT_EQ(game.currentChapter, 0);
    EXPECT_EQ(game.menuSelection, 0);

    game.currentMusic = kNoSong;
    confirm(game);  // chapter 1
    EXPECT_EQ(game.gameState, GameState::RegionSelect);
    EXPECT_EQ(game.currentMusic, kNoSong);
    EXPECT_EQ(game.regionPreviewChapter, 0);

    confirm(game);  // The Crossroads
    EXPECT_EQ(game.gameState, GameState::HeroSelect);
    EXPECT_EQ(game.currentMusic, "title");
    EXPECT_EQ(game.chosenRegion, 0);
    EXPECT_EQ(game.menuSelection, game.currentHero);
}

// After a 0.1 s frame Back is still held back by the entry guard; after a further 0.06 s it takes
// the player to the title.
TEST_F(ScreenStateTest, BackActsOnlyAfterTheGuard) {
    ZiroDarezaduza game("");
    game.goToScreen(GameState::Saves);
    frame(game, press(&InputState::menuBack), 0.1f);
    EXPECT_EQ(game.gameState, GameState::Saves);
    frame(game, press(&InputState::menuBack), 0.06f);
    EXPECT_EQ(game.gameState, GameState::Title);
}

// Back is sent only after 0.2 s, past the guard. Title, ChapterClear and ControlsScreen ignore it
// and stay where they are.
TEST_F(ScreenStateTest, BackTable) {
    struct Case {
        GameState from;
        GameState to;
    };
    const Case cases[] = {
        {GameState::Saves, GameState::Title},          {GameState::Chapters, GameState::Saves},
        {GameState::HeroSelect, GameState::RegionSelect}, {GameState::RegionSelect, GameState::Chapters},
        {GameState::Mastery, GameState::HeroSelect},   {GameState::MultiplayerMenu, GameState::Title},
        {GameState::Lobby, GameState::MultiplayerMenu}, {GameState::MatchResults, GameState::MultiplayerMenu},
        {GameState::Title, GameState::Title},          {GameState::ChapterClear, GameState::ChapterClear},
        {GameState::ControlsScreen, GameState::ControlsScreen},
    };
    for (const Case& c : cases) {
        ZiroDarezaduza game("");
        game.goToScreen(c.from);
        wait(game, 0.2f);
        frame(game, press(&InputState::menuBack));
        EXPECT_EQ(game.gameState, c.to) << gameStateName(c.from);
    }
}

// While player two is picking, Back hands the pick back to player one and highlights player one's
// hero (4) instead of leaving the screen.
TEST_F(ScreenStateTest, BackOnHeroSelectReturnsThePickToPlayerOne) {
    ZiroDarezaduza game("");
    game.currentHero = 4;
    game.goToScreen(GameState::HeroSelect);
    game.pickingPlayer = 1;
    game.menuSelection = 7;
    wait(game, 0.2f);
    frame(game, press(&InputState::menuBack));
    EXPECT_EQ(game.gameState, GameState::HeroSelect);
    EXPECT_EQ(game.pickingPlayer, 0);
    EXPECT_EQ(game.menuSelection, 4);
}

// The state is set directly rather than through goToScreen, so stateTime keeps its 5 s. Resuming
// by confirm on index 0, or by Back, only adds the frame to it.
TEST_F(ScreenStateTest, PauseResumeKeepsTheClockRunning) {
    ZiroDarezaduza game("");
    game.gameState = GameState::Paused;
    game.stateTime = 5.0f;
    game.menuSelection = 0;
    frame(game, press(&InputState::menuConfirm));
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_FLOAT_EQ(game.stateTime, 5.0f + kFrame);

    game.gameState = GameState::Paused;
    frame(game, press(&InputState::menuBack));
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_GT(game.stateTime, 5.0f);
}

// Settings opened from pause remember where they came from. Opening Controls resets its row,
// waiting flag and message and writes the current settings to settings.txt first. Back from
// Settings then returns to Paused with selection 0.
TEST_F(ScreenStateTest, SettingsFromPausedThroughControlsReturnsToPaused) {
    ZiroDarezaduza game("");
    game.gameState = GameState::Paused;
    game.stateTime = 1.0f;
    clickButton(game, 2);  // Settings
    EXPECT_EQ(game.gameState, GameState::Settings);

    game.controls.selectedRow = 5;
    game.controls.waitingForKey = true;
    game.controls.message = "Cleared";
    clickButton(game, 4);  // Controls
    EXPECT_EQ(game.gameState, GameState::ControlsScreen);
    EXPECT_EQ(game.controls.selectedRow, 0);
    EXPECT_FALSE(game.controls.waitingForKey);
    EXPECT_TRUE(game.controls.message.empty());
    EXPECT_EQ(folder.readGameFile("settings.txt"), "70 70 0 0");

    game.goToScreen(GameState::Settings);  // the controls screen's Back
    game.menuSelection = 2;
    wait(game, 0.2f);
    frame(game, press(&InputState::menuBack));
    EXPECT_EQ(game.gameState, GameState::Paused);
    EXPECT_EQ(game.menuSelection, 0);
}

// Changes stay in memory while on Settings, and settings.txt reads empty until Back writes it and
// returns to the title.
TEST_F(ScreenStateTest, SettingsFromTitleReturnsToTitleAndSaves) {
    ZiroDarezaduza game("");
    game.goToScreen(GameState::Title);
    clickButton(game, 1);
    ASSERT_EQ(game.gameState, GameState::Settings);
    clickButton(game, 1);  // Sound 70 -> 80, not written yet
    EXPECT_EQ(folder.readGameFile("settings.txt"), "");
    clickButton(game, 3);  // Back
    EXPECT_EQ(game.gameState, GameState::Title);
    EXPECT_EQ(folder.readGameFile("settings.txt"), "70 80 0 0");
}

// Music steps up by 10 and wraps from 100 to 0; 95 goes to 100 first, so the top is reached before
// wrapping.
TEST_F(ScreenStateTest, MusicButtonCyclesAndStaysWithinRange) {
    struct Case {
        int start;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {70, {80, 90, 100, 0, 10}},
        {95, {100, 0}},
        {0, {10}},
    };
    for (const Case& c : cases) {
        ZiroDarezaduza game("");
        game.settings.musicVolume = c.start;
        game.goToScreen(GameState::Settings);
        for (int expected : c.expected) {
            clickButton(game, 0);
            EXPECT_EQ(game.settings.musicVolume, expected);
        }
    }
}

// Left and right step the highlighted volume by 10 and stop at 0 and 100. With both held, 40
// becomes 50. Key changes write nothing to settings.txt.
TEST_F(ScreenStateTest, VolumeKeysStepAndClamp) {
    ZiroDarezaduza game("");
    game.goToScreen(GameState::Settings);
    game.settings.musicVolume = 0;
    game.settings.soundVolume = 100;
    frame(game, press(&InputState::menuLeft));
    EXPECT_EQ(game.settings.musicVolume, 0);

    game.menuSelection = 1;
    frame(game, press(&InputState::menuRight));
    EXPECT_EQ(game.settings.soundVolume, 100);
    InputState both;
    both.menuLeft = both.menuRight = true;
    game.settings.soundVolume = 40;
    frame(game, both);
    EXPECT_EQ(game.settings.soundVolume, 50);

    game.menuSelection = 2;  // Fullscreen row: the keys change nothing
    frame(game, press(&InputState::menuLeft));
    EXPECT_EQ(game.settings.musicVolume, 0);
    EXPECT_EQ(game.settings.soundVolume, 50);
    EXPECT_EQ(folder.readGameFile("settings.txt"), "");
}

// A game built with "dump" neither sets fullscreen nor opens a main window when the button is
// clicked.
TEST_F(ScreenStateTest, FullscreenDoesNothingInATestRun) {
    ZiroDarezaduza game("dump");
    game.goToScreen(GameState::Settings);
    clickButton(game, 2);
    EXPECT_FALSE(game.settings.fullscreen);
    EXPECT_FALSE(game.mainWindow.has_value());
}

// Id 11 turns erase mode on. A first click on a slot marks it, a click on another slot moves the
// mark, and a second click on the marked slot erases it: that slot and its relic mask reset in
// memory and slot2.txt and relics2.txt are deleted, while the first slot and its files stay.
TEST_F(ScreenStateTest, ErasingNeedsTwoClicksOnTheSameSlot) {
    folder.writeGameFile("slot1.txt", "3 5 120 2 0 -1 0 0");
    folder.writeGameFile("slot2.txt", "7 0 10 1 0 7 3 1");
    folder.writeGameFile("relics2.txt", "12345");
    ZiroDarezaduza game("");
    game.relicMasks = {11, 12345, 0, 0};
    game.goToScreen(GameState::Saves);

    clickButton(game, 11);
    EXPECT_TRUE(game.eraseMode);
    clickButton(game, 0);
    EXPECT_EQ(game.eraseCandidate, 0);
    clickButton(game, 1);  // the mark moves
    EXPECT_EQ(game.eraseCandidate, 1);
    EXPECT_TRUE(game.saveSlots[0].exists);
    EXPECT_TRUE(game.saveSlots[1].exists);
    EXPECT_EQ(game.gameState, GameState::Saves);

    clickButton(game, 1);
    EXPECT_FALSE(game.eraseMode);
    EXPECT_EQ(game.eraseCandidate, -1);
    EXPECT_EQ(game.saveSlots[1], SaveSlot{});
    EXPECT_EQ(game.relicMasks[1], 0);
    EXPECT_FALSE(std::filesystem::exists(folder.gameFolder() + "slot2.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.gameFolder() + "relics2.txt"));
    EXPECT_TRUE(game.saveSlots[0].exists);
    EXPECT_EQ(game.relicMasks[0], 11);
    EXPECT_TRUE(std::filesystem::exists(folder.gameFolder() + "slot1.txt"));
    EXPECT_EQ(game.gameState, GameState::Saves);
}

// Erasing works the same with no files on disk: the slot still resets in memory after the two
// clicks.
TEST_F(ScreenStateTest, ErasingASlotWithoutFilesResetsItInMemory) {
    ZiroDarezaduza game("");
    game.saveSlots[2].exists = true;
    game.saveSlots[2].chaptersCleared = 4;
    game.goToScreen(GameState::Saves);
    clickButton(game, 11);
    clickButton(game, 2);
    clickButton(game, 2);
    EXPECT_EQ(game.saveSlots[2], SaveSlot{});
}

// A second click on id 11 cancels erase mode and the mark, so the next slot click opens the slot
// as usual.
TEST_F(ScreenStateTest, CancelErasingLeavesEraseMode) {
    ZiroDarezaduza game("");
    game.goToScreen(GameState::Saves);
    clickButton(game, 11);
    clickButton(game, 0);
    clickButton(game, 11);
    EXPECT_FALSE(game.eraseMode);
    EXPECT_EQ(game.eraseCandidate, -1);
    clickButton(game, 0);
    EXPECT_EQ(game.gameState, GameState::Chapters);
}

// Clicking slot index 2 reads slot3.txt, takes its hero 6 and sets the chapter to 5, the count of
// cleared chapters.
TEST_F(ScreenStateTest, SavedSlotStartsAtItsNextChapterWithItsHero) {
    folder.writeGameFile("slot3.txt", "5 0 0 6 0 -1 0 0");
    ZiroDarezaduza game("");
    game.goToScreen(GameState::Saves);
    clickButton(game, 2);
    EXPECT_EQ(game.currentSlot, 2);
    EXPECT_EQ(game.currentHero, 6);
    EXPECT_EQ(game.currentChapter, 5);
    EXPECT_EQ(game.menuSelection, 12);  // chapter 5: second row, third column
}

// currentChapter stays highlighted when it is open, that is at most the cleared count (12 with 5
// cleared gives 5). With no slot (-1), 7 stays, and -3 falls back to 19.
TEST_F(ScreenStateTest, ChapterListHighlightsAnOpenChapter) {
    struct Case {
        int slot;
        int cleared;
        int currentChapter;
        int expectedChapter;
    };
    const Case cases[] = {
        {0, 5, 12, 5}, {0, 5, 3, 3}, {0, 20, 19, 19}, {0, 0, 0, 0}, {-1, 0, 7, 7}, {-1, 0, -3, 19},
    };
    for (const Case& c : cases) {
        ZiroDarezaduza game("");
        game.saveSlots[0].exists = true;
        game.saveSlots[0].chaptersCleared = c.cleared;
        game.currentSlot = c.slot;
        game.currentChapter = c.currentChapter;
        game.goToScreen(GameState::Chapters);
        game.layoutMenuButtons();
        // ASSERT rather than EXPECT, so an out-of-range selection stops the test before it is used
        // as an index.
        ASSERT_LT(game.menuSelection, int(game.menuButtons.size()));
        EXPECT_EQ(game.menuButtons[game.menuSelection].id, c.expectedChapter) << c.cleared << " " << c.currentChapter;
    }
}

// Hero 10 is not unlocked with three chapters cleared, so choosing chapter 2 resets the pick to
// hero 0.
TEST_F(ScreenStateTest, ChoosingAChapterResetsALockedHero) {
    ZiroDarezaduza game("");
    game.saveSlots[0].exists = true;
    game.saveSlots[0].chaptersCleared = 3;
    game.currentSlot = 0;
    game.currentHero = 10;  // joins later in the story
    game.goToScreen(GameState::Chapters);
    clickButton(game, 2);
    EXPECT_EQ(game.gameState, GameState::RegionSelect);
    EXPECT_EQ(game.currentChapter, 2);
    EXPECT_EQ(game.currentHero, 0);
}

// The first click on hero 3 only picks it; clicking the picked hero again starts play, with
// startRegion taken from chosenRegion.
TEST_F(ScreenStateTest, HeroSelectPicksThenStartsOnTheSameHero) {
    ZiroDarezaduza game("");
    game.currentChapter = 4;
    game.chosenRegion = 2;
    game.goToScreen(GameState::HeroSelect);
    clickButton(game, 3);
    EXPECT_EQ(game.currentHero, 3);
    EXPECT_EQ(game.gameState, GameState::HeroSelect);
    clickButton(game, 3);  // the picked hero again starts the chapter in region 2
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.startRegion, 2);
}

// In two-player mode the button at index 19 (id 101) reads "Next: Player 2" and passes the pick
// on. Player two then picks with hero 6 highlighted and stateTime reset, hero clicks set only
// player2Hero, and the button reads "Start!".
TEST_F(ScreenStateTest, HeroSelectInTwoPlayerModePassesThePick) {
    ZiroDarezaduza game("");
    game.twoPlayerMode = true;
    game.player2Hero = 6;
    game.goToScreen(GameState::HeroSelect);
    game.layoutMenuButtons();
    EXPECT_EQ(game.menuButtons[19].label, "Next: Player 2");
    wait(game, 1.0f);
    clickButton(game, 101);
    EXPECT_EQ(game.pickingPlayer, 1);
    EXPECT_EQ(game.menuSelection, 6);
    EXPECT_FLOAT_EQ(game.stateTime, 0.0f);
    clickButton(game, 2);
    EXPECT_EQ(game.player2Hero, 2);
    EXPECT_EQ(game.currentHero, 0);
    game.layoutMenuButtons();
    EXPECT_EQ(game.menuButtons[19].label, "Start!");
}

// Entering hero select with slot 1 open drops a player-two hero that the slot has not unlocked and
// gives the pick back to player one.
TEST_F(ScreenStateTest, HeroSelectDropsALockedSecondHero) {
    ZiroDarezaduza game("");
    game.saveSlots[1].exists = true;
    game.currentSlot = 1;
    game.player2Hero = 9;
    game.pickingPlayer = 1;
    game.goToScreen(GameState::HeroSelect);
    EXPECT_EQ(game.player2Hero, 0);
    EXPECT_EQ(game.pickingPlayer, 0);
}

// Id 102 opens the mastery page on the highlighted hero (16), sets the selection to 2 and leaves
// the song alone. Id 1 steps forward and wraps 17 to 0, and id 0 steps back from 0 to 17. With the
// highlight on the Mastery button itself, the page opens on currentHero instead.
TEST_F(ScreenStateTest, MasteryOpensOnTheHighlightedHeroAndSteps) {
    ZiroDarezaduza game("");
    game.currentHero = 2;
    game.goToScreen(GameState::HeroSelect);
    game.currentMusic = kNoSong;
    game.menuSelection = 16;
    game.activateMenuButton(102);
    EXPECT_EQ(game.gameState, GameState::Mastery);
    EXPECT_EQ(game.masteryPageHero, 16);
    EXPECT_EQ(game.menuSelection, 2);
    EXPECT_EQ(game.currentMusic, kNoSong);
    clickButton(game, 1);
    clickButton(game, 1);
    EXPECT_EQ(game.masteryPageHero, 0);
    clickButton(game, 0);
    EXPECT_EQ(game.masteryPageHero, 17);

    game.goToScreen(GameState::HeroSelect);
    game.menuSelection = 20;  // the Mastery button itself
    game.activateMenuButton(102);
    EXPECT_EQ(game.masteryPageHero, 2);
}

// Id 0 on chapter clear goes to hero select and keeps currentChapter and chosenRegion as they
// were.
TEST_F(ScreenStateTest, ChapterClearGoesOnToTheNextChapter) {
    ZiroDarezaduza game("");
    game.currentChapter = 19;
    game.chosenRegion = 3;
    game.goToScreen(GameState::ChapterClear);
    clickButton(game, 0);
    EXPECT_EQ(game.gameState, GameState::HeroSelect);
    EXPECT_EQ(game.currentChapter, 19);
    EXPECT_EQ(game.chosenRegion, 3);
}

// Id 1 in pause restarts play at currentRegion + 1 when away from the crossroads (2 gives 3), and
// at 0 at the crossroads.
TEST_F(ScreenStateTest, PausedRestartUsesTheCurrentRegion) {
    ZiroDarezaduza game("");
    game.gameState = GameState::Paused;
    game.atCrossroads = false;
    game.currentRegion = 2;
    clickButton(game, 1);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.startRegion, 3);

    game.gameState = GameState::Paused;
    game.atCrossroads = true;
    clickButton(game, 1);
    EXPECT_EQ(game.startRegion, 0);
}

// Id 3 in pause sends a client from the match to the lobby, keeps a host paused in the match, and
// outside a match goes to the chapter list.
TEST_F(ScreenStateTest, LeavingAMatchFromThePauseMenu) {
    ZiroDarezaduza game("");
    game.gameState = GameState::Paused;
    game.inMatch = true;
    game.lobby.role = mp::Role::Client;
    clickButton(game, 3);
    EXPECT_FALSE(game.inMatch);
    EXPECT_EQ(game.gameState, GameState::Lobby);

    game.gameState = GameState::Paused;
    game.inMatch = true;
    game.lobby.role = mp::Role::Host;
    clickButton(game, 3);
    EXPECT_TRUE(game.inMatch);
    EXPECT_EQ(game.gameState, GameState::Paused);

    game.inMatch = false;
    clickButton(game, 3);
    EXPECT_EQ(game.gameState, GameState::Chapters);
}

// Id 3 on the title clears two-player mode, the slot, the match and text entry, then opens the
// multiplayer menu, or the lobby when the role is Host. Id 2 stops the game by clearing running.
TEST_F(ScreenStateTest, TitleButtons) {
    ZiroDarezaduza game("");
    game.twoPlayerMode = true;
    game.currentSlot = 1;
    game.inMatch = true;
    game.textEntryMode = 2;
    game.goToScreen(GameState::Title);
    clickButton(game, 3);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
    EXPECT_FALSE(game.twoPlayerMode);
    EXPECT_EQ(game.currentSlot, -1);
    EXPECT_FALSE(game.inMatch);
    EXPECT_EQ(game.textEntryMode, 0);

    game.goToScreen(GameState::Title);
    game.lobby.role = mp::Role::Host;
    clickButton(game, 3);
    EXPECT_EQ(game.gameState, GameState::Lobby);

    game.goToScreen(GameState::Title);
    clickButton(game, 2);
    EXPECT_FALSE(game.running);
}

// A click at (959, 55) opens the code box and empties its text, and while the box is open confirm
// does not leave the title. Clicks at (889, 10) and (900, 56) leave the box closed.
TEST_F(ScreenStateTest, TitleCornerClickOpensTheCodeBoxAndFreezesTheMenu) {
    ZiroDarezaduza game("");
    game.goToScreen(GameState::Title);
    game.codeText = "OLD";
    frame(game, clickAt(959.0f, 55.0f));
    EXPECT_TRUE(game.codeBoxOpen);
    EXPECT_TRUE(game.codeText.empty());
    confirm(game);
    EXPECT_EQ(game.gameState, GameState::Title);

    ZiroDarezaduza other("");
    other.goToScreen(GameState::Title);
    frame(other, clickAt(889.0f, 10.0f));
    frame(other, clickAt(900.0f, 56.0f));
    EXPECT_FALSE(other.codeBoxOpen);
}

// Credits ignore confirm for their first three seconds; after 3.1 s in all, Back returns to the
// title.
TEST_F(ScreenStateTest, CreditsWaitThreeSecondsThenLeave) {
    ZiroDarezaduza game("");
    game.goToScreen(GameState::Credits);
    wait(game, 2.9f);
    frame(game, press(&InputState::menuConfirm));
    EXPECT_EQ(game.gameState, GameState::Credits);
    wait(game, 0.2f);
    frame(game, press(&InputState::menuBack));
    EXPECT_EQ(game.gameState, GameState::Title);
}

// With all twenty lost-page bits set in the current slot, a click anywhere after three seconds
// leads to the true ending instead of the title. It starts at the first line and asks for the
// "words" song.
TEST_F(ScreenStateTest, CreditsLeadToTheTrueEndingWithEveryLostPage) {
    ZiroDarezaduza game("");
    game.saveSlots[0].exists = true;
    game.saveSlots[0].lostPages = 0xFFFFF;
    game.currentSlot = 0;
    game.goToScreen(GameState::Credits);
    game.currentMusic = kNoSong;
    game.dialogueLine = 5;
    wait(game, 3.1f);
    frame(game, clickAt(10.0f, 10.0f));
    EXPECT_EQ(game.gameState, GameState::TrueEnding);
    EXPECT_EQ(game.dialogueLine, 0);
    EXPECT_EQ(game.currentMusic, "words");
}

// Confirm while a page is still typing shows it whole (dialogueTyped 999) without turning it; the
// next confirm turns the page and restarts typing. After 300 frames the page is already whole, so
// one confirm turns it. Back leaves for the title at any time.
TEST_F(ScreenStateTest, TrueEndingPagesTurnOnlyWhenShownWhole) {
    ZiroDarezaduza game("");
    game.goToScreen(GameState::TrueEnding);
    for (int i = 0; i < 40; ++i) wait(game, kFrame);
    frame(game, press(&InputState::menuConfirm));
    EXPECT_EQ(game.dialogueTyped, 999.0f);
    EXPECT_EQ(game.dialogueLine, 0);
    frame(game, press(&InputState::menuConfirm));
    EXPECT_EQ(game.dialogueLine, 1);
    EXPECT_EQ(game.dialogueTyped, 0.0f);

    for (int i = 0; i < 300; ++i) wait(game, kFrame);
    frame(game, press(&InputState::menuConfirm));
    EXPECT_EQ(game.dialogueLine, 2);

    frame(game, press(&InputState::menuBack));
    EXPECT_EQ(game.gameState, GameState::Title);
}

TEST_F(ScreenStateTest, TrueEndingLastPageReturnsToTitle) {
    ZiroDarezaduza game("");
    game.goToScreen(GameState::TrueEnding);
    wait(game, 1.0f);
    game.dialogueLine = 3;
    game.dialogueTyped = 999.0f;
    frame(game, press(&InputState::menuConfirm));
    EXPECT_EQ(game.gameState, GameState::Title);
}

}  // namespace
