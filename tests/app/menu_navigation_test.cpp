/*
 * Checks navigateMenu, the menu step that moves the selection on direction keys, pointer hovers
 * and clicks, and returns the id of the button it acts on or -1. Each test gets a fresh game and
 * temporary data folder, enters a screen through enter(), which puts stateTime past the entry
 * guard, and feeds one InputState through navigate(). Grid screens step by rows and columns and
 * drop onto their trailing buttons at the bottom edge, plain lists move only up and down, and a
 * selection outside the button list is clamped before it is read.
 */
#include <gtest/gtest.h>

#include "app/zirodarezaduza.h"
#include "tests/support/menu_driver.h"
#include "tests/support/temp_data_folder.h"

namespace {

using namespace menu_driver;

// The folder member is declared before the game, so it is built first and is in place when the
// game's constructor reads its data files.
class MenuNavigationTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    ZiroDarezaduza game{""};

    // Entering a screen zeroes stateTime, so it is set to 1 s afterwards, well past the guard that
    // holds back a keyboard confirm right after entry.
    void enter(GameState state) {
        game.goToScreen(state);
        game.stateTime = 1.0f;
    }
    // Runs only the navigation step, not a whole frame, on the given input.
    int navigate(const InputState& input) {
        game.input = input;
        return game.navigateMenu();
    }
};

// Worked cases on Chapters (10 columns): down from 3 adds a row to give 13, down from anywhere in
// the bottom row (12 or 19) lands on Back at 20, up from Back returns to 10, right from 9
// continues to 10, and moves off the top or left edge stay put. On hero select, up from any of the
// trailing buttons (18 or 20) goes to 9.
TEST_F(MenuNavigationTest, GridMovesAtTheEdges) {
    struct Case {
        GameState screen;
        int from;
        // A pointer to the InputState flag to press, so one table covers every direction.
        bool InputState::*key;
        int to;
    };
    const Case cases[] = {
        // Chapters: 10 columns, 20 cells, Back at 20.
        {GameState::Chapters, 12, &InputState::menuDown, 20},
        {GameState::Chapters, 19, &InputState::menuDown, 20},
        {GameState::Chapters, 3, &InputState::menuDown, 13},
        {GameState::Chapters, 20, &InputState::menuUp, 10},
        {GameState::Chapters, 9, &InputState::menuRight, 10},
        {GameState::Chapters, 19, &InputState::menuRight, 20},
        {GameState::Chapters, 0, &InputState::menuLeft, 0},
        {GameState::Chapters, 4, &InputState::menuUp, 4},
        {GameState::Chapters, 20, &InputState::menuDown, 20},
        {GameState::Chapters, 20, &InputState::menuLeft, 19},
        // Hero select: 9 columns, 18 cells, then Back 18, Start! 19, Mastery 20.
        {GameState::HeroSelect, 9, &InputState::menuDown, 18},
        {GameState::HeroSelect, 17, &InputState::menuDown, 18},
        {GameState::HeroSelect, 4, &InputState::menuDown, 13},
        {GameState::HeroSelect, 18, &InputState::menuUp, 9},
        {GameState::HeroSelect, 20, &InputState::menuUp, 9},
        {GameState::HeroSelect, 18, &InputState::menuDown, 19},
        {GameState::HeroSelect, 19, &InputState::menuRight, 20},
        {GameState::HeroSelect, 13, &InputState::menuUp, 4},
        // Plain lists: up and down only.
        {GameState::Title, 0, &InputState::menuUp, 0},
        {GameState::Title, 0, &InputState::menuDown, 1},
        {GameState::Title, 3, &InputState::menuDown, 3},
        {GameState::Title, 1, &InputState::menuRight, 1},
        {GameState::Title, 1, &InputState::menuLeft, 1},
    };
    for (const Case& c : cases) {
        enter(c.screen);
        game.menuSelection = c.from;
        EXPECT_EQ(navigate(press(c.key)), -1);
        // The message names the screen and start cell, so a failing row of the table can be told
        // apart.
        EXPECT_EQ(game.menuSelection, c.to) << gameStateName(c.screen) << " from " << c.from;
    }
}

// A keyboard confirm at 0.1 s after entry is refused and one at 0.16 s acts, while a click acts
// even at 0 s. The click on Settings returns its id 1 but moves the selection to index 2, so ids
// and indexes differ.
TEST_F(MenuNavigationTest, ConfirmWaitsForTheGuardButClicksActAtOnce) {
    game.goToScreen(GameState::Title);
    game.stateTime = 0.1f;
    EXPECT_EQ(navigate(press(&InputState::menuConfirm)), -1);
    game.stateTime = 0.16f;
    EXPECT_EQ(navigate(press(&InputState::menuConfirm)), 0);

    game.stateTime = 0.0f;
    EXPECT_EQ(navigate(clickAt(480.0f, 434.0f)), 1);  // Settings
    EXPECT_EQ(game.menuSelection, 2);
}

// With the pointer over empty space the click does nothing, and the confirm flag in the same input
// acts on the current selection: index 3 on the title is the button with id 2.
TEST_F(MenuNavigationTest, ClickOnNoButtonFallsThroughToConfirm) {
    enter(GameState::Title);
    game.menuSelection = 3;
    InputState input = clickAt(10.0f, 10.0f);
    input.menuConfirm = true;
    EXPECT_EQ(navigate(input), 2);
}

// A point hits Play when x is in [330, 630) and y is in [300, 344): the top-left corner counts,
// the right and bottom edges do not.
TEST_F(MenuNavigationTest, ButtonRectanglesIncludeOnlyTheirLowerEdges) {
    enter(GameState::Title);  // Play: x 330..630, y 300..344
    EXPECT_EQ(navigate(clickAt(330.0f, 300.0f)), 0);
    EXPECT_EQ(navigate(clickAt(630.0f, 320.0f)), -1);
    EXPECT_EQ(navigate(clickAt(400.0f, 344.0f)), -1);
}

// Two cleared chapters open only chapters 0 to 2. Locked chapter 6 can still be highlighted by
// hover or click, but confirm and click return -1, and a whole frame leaves both the screen and
// currentChapter unchanged.
TEST_F(MenuNavigationTest, DisabledButtonsHighlightButRefuse) {
    game.saveSlots[0].exists = true;
    game.saveSlots[0].chaptersCleared = 2;
    game.currentSlot = 0;
    enter(GameState::Chapters);
    const sf::Vector2f locked = buttonCentre(game, 6);  // open: chapters 0-2

    EXPECT_EQ(navigate(hoverAt(locked.x, locked.y)), -1);
    EXPECT_EQ(game.menuButtons[game.menuSelection].id, 6);
    EXPECT_EQ(navigate(press(&InputState::menuConfirm)), -1);

    game.menuSelection = 0;
    EXPECT_EQ(navigate(clickAt(locked.x, locked.y)), -1);
    EXPECT_EQ(game.menuButtons[game.menuSelection].id, 6);

    frame(game, clickAt(locked.x, locked.y));
    EXPECT_EQ(game.gameState, GameState::Chapters);
    EXPECT_EQ(game.currentChapter, 0);
}

// Hovering selects the button under the pointer, a key can then move the selection away, and the
// next hover over a button takes it back; y 390 and 380 both fall on Multiplayer at index 1.
TEST_F(MenuNavigationTest, APointerMoveTakesTheSelectionBack) {
    enter(GameState::Title);
    EXPECT_EQ(navigate(hoverAt(480.0f, 390.0f)), -1);  // Multiplayer
    EXPECT_EQ(game.menuSelection, 1);
    navigate(press(&InputState::menuDown));
    EXPECT_EQ(game.menuSelection, 2);
    navigate(hoverAt(480.0f, 380.0f));
    EXPECT_EQ(game.menuSelection, 1);
    navigate(hoverAt(10.0f, 10.0f));  // over nothing: the selection stays
    EXPECT_EQ(game.menuSelection, 1);
}

// On the four-button title, 17 is clamped to 3 and stored there, so confirm acts on id 2; -4 is
// clamped to 0 (id 0).
TEST_F(MenuNavigationTest, AStaleSelectionIsClampedBeforeItIsRead) {
    enter(GameState::Title);
    game.menuSelection = 17;
    EXPECT_EQ(navigate(press(&InputState::menuConfirm)), 2);
    EXPECT_EQ(game.menuSelection, 3);
    game.menuSelection = -4;
    EXPECT_EQ(navigate(press(&InputState::menuConfirm)), 0);
}

// With no buttons, confirm returns -1 and the selection is left as it was rather than clamped.
TEST_F(MenuNavigationTest, AScreenWithoutButtonsChoosesNothing) {
    enter(GameState::Credits);
    game.menuSelection = 5;
    EXPECT_EQ(navigate(press(&InputState::menuConfirm)), -1);
    EXPECT_EQ(game.menuSelection, 5);
    EXPECT_TRUE(game.menuButtons.empty());
}

}  // namespace
