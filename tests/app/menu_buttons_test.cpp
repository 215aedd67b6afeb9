/*
 * Tests the menu layout: layoutMenuButtons rebuilds menuButtons and menuColumns for the current
 * gameState from settings, save slots, the chosen chapter and hero, and the region preview. Each
 * button carries a label, a rectangle, an id that the menus act on and an enabled flag, and
 * expectButtons compares all of them exactly. The free functions in menu_labels, regionGateLabel
 * and regionGateOpen, are tested alone, together with beatenGuardians and isHeroUnlocked, which
 * supply the progress the layout reads.
 */
#include <gtest/gtest.h>

#include "app/menu_labels.h"
#include "app/zirodarezaduza.h"
#include "tests/support/temp_data_folder.h"

namespace {

struct Expected {
    const char* label;
    float x, y, w, h;
    int id;
    bool enabled;
};

// Floats are compared exactly, so layout positions must come out as whole numbers; the label or
// the index is streamed with each failure to show which button broke.
void expectButtons(const std::vector<MenuButton>& buttons, const std::vector<Expected>& expected) {
    ASSERT_EQ(buttons.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MenuButton& b = buttons[i];
        const Expected& e = expected[i];
        EXPECT_EQ(b.label, e.label) << i;
        EXPECT_EQ(b.x, e.x) << e.label;
        EXPECT_EQ(b.y, e.y) << e.label;
        EXPECT_EQ(b.w, e.w) << e.label;
        EXPECT_EQ(b.h, e.h) << e.label;
        EXPECT_EQ(b.id, e.id) << e.label;
        EXPECT_EQ(b.enabled, e.enabled) << e.label;
    }
}

class MenuButtonsTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    ZiroDarezaduza game{""};

    // Returns a reference to game.menuButtons itself, so the next layout call changes what an
    // earlier result shows.
    const std::vector<MenuButton>& layout(GameState state) {
        game.gameState = state;
        game.layoutMenuButtons();
        return game.menuButtons;
    }
};

TEST_F(MenuButtonsTest, ColumnScreens) {
    // Ids follow the action, not the order: Multiplayer is id 3 but second in the column. Column
    // buttons step 56 pixels, a 44-pixel button and a 12-pixel gap.
    expectButtons(layout(GameState::Title), {{"Play", 330, 300, 300, 44, 0, true},
                                             {"Multiplayer", 330, 356, 300, 44, 3, true},
                                             {"Settings", 330, 412, 300, 44, 1, true},
                                             {"Quit", 330, 468, 300, 44, 2, true}});
    EXPECT_EQ(game.menuColumns, 1);

    game.settings = {95, 0, true, false};
    expectButtons(layout(GameState::Settings), {{"Music: 95%", 300, 140, 360, 44, 0, true},
                                                {"Sound: 0%", 300, 196, 360, 44, 1, true},
                                                {"Fullscreen: On", 300, 252, 360, 44, 2, true},
                                                {"Controls", 300, 308, 360, 44, 4, true},
                                                {"Back", 300, 364, 360, 44, 3, true}});

    expectButtons(layout(GameState::Paused), {{"Resume", 330, 200, 300, 44, 0, true},
                                              {"Restart region", 330, 256, 300, 44, 1, true},
                                              {"Settings", 330, 312, 300, 44, 2, true},
                                              {"Leave chapter", 330, 368, 300, 44, 3, true}});
    game.inMatch = true;
    // In a match Restart region goes away, but Settings and Leave keep ids 2 and 3.
    expectButtons(layout(GameState::Paused), {{"Resume", 330, 200, 300, 44, 0, true},
                                              {"Settings", 330, 256, 300, 44, 2, true},
                                              {"Leave the match", 330, 312, 300, 44, 3, true}});
    game.lobby.role = mp::Role::Host;
    // As lobby host the leave button ends the match for all players.
    EXPECT_EQ(layout(GameState::Paused)[2].label, "End the match for everyone");

    game.currentChapter = 18;
    expectButtons(layout(GameState::ChapterClear), {{"Next chapter", 330, 400, 300, 44, 0, true},
                                                    {"Chapter select", 330, 456, 300, 44, 1, true}});
    game.currentChapter = 19;
    // After chapter index 19 there is no next chapter, so the first button reads The end.
    EXPECT_EQ(layout(GameState::ChapterClear)[0].label, "The end");

    expectButtons(layout(GameState::Mastery), {{"<", 40, 30, 54, 50, 0, true},
                                               {">", 866, 30, 54, 50, 1, true},
                                               {"Back", 380, 476, 200, 44, 100, true}});
}

TEST_F(MenuButtonsTest, SavesScreen) {
    // The counts in the label are set bits: pages 0b10110 gives 3 and shards 0b11 gives 2; chapter
    // index 5 in progress shows as Ch 6, and guardians 0b0111 as 3/4.
    game.saveSlots[0] = {true, 5, 0b10110, 100, 2, false, 5, 0b0111, 0b11};
    // 0xFFFFF and 0x3FF give 20 pages and 10 shards, and with the flag set the label reads done!.
    game.saveSlots[2] = {true, 20, 0xFFFFF, 9000, 4, true, -1, 0, 0x3FF};
    expectButtons(layout(GameState::Saves),
                  {{"Save 1  -  5/20 chapters, 3 pages, 2 shards  (Ch 6, 3/4 guardians)", 230, 130, 500, 50, 0, true},
                   {"Save 2  -  New Game", 230, 192, 500, 50, 1, true},
                   {"Save 3  -  20/20 chapters, 20 pages, 10 shards  (done!)", 230, 254, 500, 50, 2, true},
                   {"No Save (every chapter open)", 230, 316, 500, 50, 10, true},
                   {"Erase a save", 230, 388, 240, 42, 11, true},
                   {"Back", 490, 388, 240, 42, 12, true}});
    game.eraseMode = true;
    // Erase mode changes only the label of button 4, keeping its id.
    EXPECT_EQ(layout(GameState::Saves)[4].label, "Cancel erasing");
}

TEST_F(MenuButtonsTest, ChapterGridRunsRowByRowWithWorldColumns) {
    game.saveSlots[0] = {true, 4, 0, 0, 0, false, -1, 0, 0};
    game.currentSlot = 0;
    const std::vector<MenuButton>& buttons = layout(GameState::Chapters);
    EXPECT_EQ(game.menuColumns, 10);
    ASSERT_EQ(buttons.size(), 21u);
    for (int chapter = 0; chapter < 20; ++chapter) {
        // Buttons are stored row by row in 10 columns, while chapters pair down each column:
        // chapter 7 is in column 3, row 1, at index 13.
        const MenuButton& b = buttons[(chapter % 2) * 10 + chapter / 2];
        EXPECT_EQ(b.id, chapter);
        EXPECT_EQ(b.label, std::to_string(chapter + 1));
        EXPECT_EQ(b.x, 70.0f + 84.0f * float(chapter / 2));
        EXPECT_EQ(b.y, 300.0f + 70.0f * float(chapter % 2));
        EXPECT_EQ(b.w, 72.0f);
        EXPECT_EQ(b.h, 60.0f);
        // Four chapters cleared opens chapters 0 to 4, that is the cleared ones and the next.
        EXPECT_EQ(b.enabled, chapter < 5) << chapter;
    }
    expectButtons({buttons.back()}, {{"Back", 70, 456, 200, 44, 100, true}});

    // At 19 and 20 cleared every chapter button and Back are enabled.
    for (int cleared : {19, 20}) {
        game.saveSlots[0].chaptersCleared = cleared;
        for (const MenuButton& b : layout(GameState::Chapters)) EXPECT_TRUE(b.enabled) << cleared;
    }
}

TEST_F(MenuButtonsTest, HeroGridShowsLockedHeroes) {
    game.saveSlots[1] = {true, 6, 0, 0, 0, false, -1, 0, 0};
    game.currentSlot = 1;
    game.currentHero = 12;
    const std::vector<MenuButton>& buttons = layout(GameState::HeroSelect);
    EXPECT_EQ(game.menuColumns, 9);
    // Eighteen heroes in 9 columns plus Back, Start! and Mastery make 21 buttons.
    ASSERT_EQ(buttons.size(), 21u);
    EXPECT_EQ(buttons[0].label, "Sl");
    // Hero 10 sits in the second column of the second row.
    EXPECT_EQ(buttons[10].x, 66.0f + 92.0f);
    EXPECT_EQ(buttons[10].y, 392.0f);
    EXPECT_TRUE(buttons[11].enabled);   // joins after chapter index 5
    EXPECT_FALSE(buttons[12].enabled);  // joins after chapter index 7
    expectButtons({buttons[18], buttons[19], buttons[20]}, {{"Back", 66, 466, 200, 44, 100, true},
                                                            {"Start!", 694, 466, 200, 44, 101, false},
                                                            {"Mastery", 380, 466, 200, 44, 102, true}});
    // Start! is disabled while the chosen hero, 12, is still locked; hero 11 enables it.
    game.currentHero = 11;
    EXPECT_TRUE(layout(GameState::HeroSelect)[19].enabled);
}

TEST_F(MenuButtonsTest, RegionSelectWithoutGatesOffersTheCrossroadsAndBack) {
    expectButtons(layout(GameState::RegionSelect), {{"The Crossroads  (start here)", 230, 140, 500, 42, 0, true},
                                                    {"Back", 230, 446, 200, 40, 100, true}});
}

TEST_F(MenuButtonsTest, RegionSelectListsThePreviewedGates) {
    const std::int32_t kinds[] = {RegionJourney, RegionPuzzle, RegionClimb, RegionWordHunt, RegionBrawl};
    const char* names[] = {"Ash Road", "Glass Maze", "Ember Steps", "Quiet Library", "Last Gate"};
    for (int i = 0; i < 5; ++i) {
        RegionGate gate;
        gate.kind = kinds[i];
        gate.name = names[i];
        game.regionPreviewLevel.gates.push_back(gate);
    }
    game.saveSlots[0] = {true, 3, 0, 0, 0, false, 3, 0b0101, 0};
    game.currentSlot = 0;
    game.currentChapter = 3;
    game.regionPreviewChapter = 3;
    // The preview is kept because regionPreviewChapter already matches the chapter.
    game.goToScreen(GameState::RegionSelect);  // the preview of chapter 3 is kept
    ASSERT_EQ(game.regionPreviewLevel.gates.size(), 5u);
    game.layoutMenuButtons();
    // Guardian mask 0b0101 marks regions 1 and 3 beaten, and the boss gate stays shut until all
    // four are.
    expectButtons(game.menuButtons,
                  {{"The Crossroads  (start here)", 230, 140, 500, 42, 0, true},
                   {"Region 1: Ash Road   (Journey)  - beaten", 230, 190, 500, 42, 1, true},
                   {"Region 2: Glass Maze   (Puzzle)", 230, 240, 500, 42, 2, true},
                   {"Region 3: Ember Steps   (Climb)  - beaten", 230, 290, 500, 42, 3, true},
                   {"Region 4: Quiet Library   (Word Hunt)", 230, 340, 500, 42, 4, true},
                   {"Boss region: Last Gate   (Brawl)", 230, 390, 500, 42, 5, false},
                   {"Back", 230, 446, 200, 40, 100, true}});

    // The slot's chapter in progress is 3, so chapter 4's gates stay shut.
    game.currentChapter = 4;  // never started in this slot: the Crossroads alone
    game.layoutMenuButtons();
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(game.menuButtons[i].enabled) << i;
}

TEST_F(MenuButtonsTest, ScreensWithoutButtons) {
    for (GameState state : {GameState::Dialogue, GameState::Playing, GameState::Credits, GameState::TrueEnding,
                            GameState::SpecialStage, GameState::ControlsScreen, GameState::Cutscene}) {
        // menuColumns is set to 10 first to check that screens without buttons put it back to 1.
        game.menuColumns = 10;
        EXPECT_TRUE(layout(state).empty()) << gameStateName(state);
        EXPECT_EQ(game.menuColumns, 1);
    }
}

TEST(MenuLabels, RegionGateLines) {
    RegionGate choice;
    choice.kind = RegionClimb;
    choice.name = "Ember Steps";
    // Gate indexes show from one, and beaten follows the bit with the gate's index.
    EXPECT_EQ(regionGateLabel(0, choice, 0), "Region 1: Ember Steps   (Climb)");
    EXPECT_EQ(regionGateLabel(2, choice, 0b0100), "Region 3: Ember Steps   (Climb)  - beaten");
    EXPECT_EQ(regionGateLabel(3, choice, 0b0111), "Region 4: Ember Steps   (Climb)");
    // Gate 4 is the boss, and its label never says beaten, even with all guardian bits set.
    EXPECT_EQ(regionGateLabel(4, choice, 15), "Boss region: Ember Steps   (Climb)");
}

TEST(MenuLabels, RegionGatesOpenByProgress) {
    SaveSlot fresh{true, 3, 0, 0, 0, false, -1, 0, 0};
    SaveSlot inProgress{true, 3, 0, 0, 0, false, 3, 0b0101, 0};
    SaveSlot allGuardians{true, 3, 0, 0, 0, false, 3, 15, 0};
    struct Case {
        const SaveSlot* slot;
        int chapter;
        int gate;
        bool open;
    };
    // With no slot every gate is open, a chapter below the cleared count is open for replay, and a
    // chapter not in progress has its gates shut; the boss gate needs all four guardians, mask 15.
    const Case cases[] = {
        {nullptr, 19, 4, true},        {&fresh, 2, 4, true},         {&fresh, 3, 0, false},
        {&fresh, 5, 0, false},         {&inProgress, 3, 0, true},    {&inProgress, 3, 3, true},
        {&inProgress, 3, 4, false},    {&allGuardians, 3, 4, true},  {&inProgress, 4, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(regionGateOpen(c.gate, c.chapter, c.slot), c.open) << c.chapter << " gate " << c.gate;
}

TEST(MenuLabels, BeatenGuardiansOnlyForTheChapterInProgress) {
    TempDataFolder folder;
    ZiroDarezaduza game("");
    game.saveSlots[0] = {true, 3, 0, 0, 0, false, 3, 0b1011, 0};
    game.currentChapter = 3;
    // With currentSlot still unset, No Save has no beaten guardians.
    EXPECT_EQ(game.beatenGuardians(), 0);  // No Save
    game.currentSlot = 0;
    EXPECT_EQ(game.beatenGuardians(), 0b1011);
    game.currentChapter = 2;
    EXPECT_EQ(game.beatenGuardians(), 0);
    game.saveSlots[0].chaptersCleared = 4;
    game.currentChapter = 3;
    // Once chapter 3 is counted as cleared, its guardians are no longer reported.
    EXPECT_EQ(game.beatenGuardians(), 0);
    game.currentSlot = 7;
    EXPECT_EQ(game.beatenGuardians(), 0);
    // With currentSlot out of range, hero 17 counts as unlocked, while 18 and -1 do not.
    EXPECT_TRUE(game.isHeroUnlocked(17));
    EXPECT_FALSE(game.isHeroUnlocked(18));
    EXPECT_FALSE(game.isHeroUnlocked(-1));
}

}  // namespace
