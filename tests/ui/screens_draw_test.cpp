/*
 * Checks what the title, saves and settings screens, the menu buttons and the screen headings ask
 * the 2D kit to draw. It does this by pointing the game's drawLog at a DrawLog and reading back
 * the logged items. Each test sets the game's state fields directly, calls one drawer, then
 * compares texts and rectangles through the draw_log_expect helpers and the log's find and count
 * calls. A test that draws twice clears the log in between, so each check sees one frame only.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/zirodarezaduza.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/temp_data_folder.h"

// The screens' texts, places, sizes and colours as the 2D kit was asked to draw them;
// no display is needed, nothing is laid out.

namespace {

using draw_log_expect::kOutline;

// Fixture shared by every test here; no window or render target is made, so only the draw log
// records anything.
class ScreensDrawTest : public ::testing::Test {
protected:
    // The log is hooked up in the constructor, before any test body can draw.
    ScreensDrawTest() { game.drawLog = &log; }

    // Declared before game so it is built first, since members are constructed in declaration
    // order.
    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
};

TEST_F(ScreensDrawTest, TitleScreen) {
    game.gameState = GameState::Title;
    game.animClock = 1.0f;
    game.drawTitle();
    // With animClock at 1.0 the heading bobs to 60 + 4 * sin(1.5), about 63.99; the last two
    // arguments are its 5-unit outline and the outline colour.
    draw_log_expect::text(log, "ZiroDarezaduza", {480.0f, 60.0f + 4.0f * std::sin(1.5f)}, 72, sf::Color::White, 1, 5.0f,
               sf::Color(40, 20, 90));
    draw_log_expect::text(log, "20 chapters  -  10 worlds  -  18 heroes from 5 peoples", {480.0f, 150.0f}, 18,
               sf::Color(230, 230, 255), 1, 2.0f);
    // A label's y is the button's middle less 0.62 times the text size, as ButtonLooks checks: 322
    // - 11.78 = 310.22 for Play. Play's dark label is the selected look, while Quit keeps the
    // plain white one.
    draw_log_expect::text(log, "Play", {480.0f, 322.0f - 0.62f * 19.0f}, 19, sf::Color(25, 20, 60), 1, 0.0f);
    draw_log_expect::text(log, "Quit", {480.0f, 490.0f - 0.62f * 19.0f}, 19, sf::Color::White, 1, 0.0f);
    draw_log_expect::text(log, "A VrixUniverse story", {480.0f, 510.0f}, 14, sf::Color(255, 255, 255, 180), 1, 2.0f);
    EXPECT_EQ(log.findText("DEBUG"), nullptr);
    EXPECT_EQ(log.findText("Enter code"), nullptr);
    // Only the four button boxes are drawn: with debug off and the code box shut there is no panel
    // rectangle.
    EXPECT_EQ(log.countOf(DrawnItem::Kind::Rect), 4);
}

TEST_F(ScreensDrawTest, TitleDebugTagAndCodeBox) {
    game.gameState = GameState::Title;
    game.settings.debugMode = true;
    game.codeBoxOpen = true;
    game.codeText = "AB12";
    game.animClock = 0.6f;  // whole part of 1.2 is odd: the cursor shows
    game.drawTitle();
    // Right-aligned tag near the right edge, drawn only because debugMode is set.
    draw_log_expect::text(log, "DEBUG", {948.0f, 12.0f}, 13, sf::Color(255, 210, 90, 200), 2, 2.0f);
    draw_log_expect::text(log, "Enter code", {676.0f, 58.0f}, 16, sf::Color(200, 200, 230), 0, 2.0f);
    draw_log_expect::text(log, "AB12_", {676.0f, 84.0f}, 26, sf::Color::White, 0, 2.0f);
    draw_log_expect::text(log, "Enter to try, Esc to close", {676.0f, 120.0f}, 12, sf::Color(170, 170, 200), 0, 0.0f);
    const DrawnItem& panel = log.items.at(12);  // after 2 headings, 4 buttons (box and label), footer and tag
    ASSERT_EQ(panel.kind, DrawnItem::Kind::Rect);
    // The code box texts sit at x = 676, 16 units inside this panel's left edge.
    EXPECT_EQ(panel.position, sf::Vector2f(660.0f, 50.0f));
    EXPECT_EQ(panel.size, sf::Vector2f(284.0f, 92.0f));
    EXPECT_EQ(panel.fill, sf::Color(8, 6, 20, 235));
    EXPECT_EQ(panel.outline, sf::Color(255, 255, 255, 60));
    EXPECT_EQ(panel.outlineThickness, 1.5f);

    // Cleared so the second draw's items are checked alone; the game's other fields keep their
    // values.
    log.clear();
    game.codeText.clear();
    game.animClock = 1.1f;  // whole part of 2.2 is even: a blank
    game.drawTitle();
    // An empty code with the cursor hidden still draws a single space, not an empty text.
    draw_log_expect::text(log, " ", {676.0f, 84.0f}, 26, sf::Color::White, 0, 2.0f);
}

TEST_F(ScreensDrawTest, CodeMessageFadesInItsLastSecond) {
    struct Case {
        float timer;
        int alpha;
    };
    // Alpha is 255 for a timer of 1 s or more and falls with the timer below that, cut down to a
    // whole byte: 0.5 s gives 127.5, so 127, and 0.001 s gives 0.255, so 0.
    for (const Case& c : {Case{3.0f, 255}, Case{1.0f, 255}, Case{0.5f, 127}, Case{0.001f, 0}}) {
        log.clear();
        game.gameState = GameState::Title;
        game.codeMessage = "Nothing happens...";
        game.codeMessageTimer = c.timer;
        game.drawTitle();
        draw_log_expect::text(log, "Nothing happens...", {480.0f, 182.0f}, 18, sf::Color(255, 230, 150, sf::Uint8(c.alpha)), 1,
                   2.0f);
    }
    log.clear();
    // At zero the message is not drawn at all, even though codeMessage is still set.
    game.codeMessageTimer = 0.0f;
    game.drawTitle();
    EXPECT_EQ(log.findText("Nothing happens..."), nullptr);
}

TEST_F(ScreensDrawTest, SavesScreenAndEraseHints) {
    game.gameState = GameState::Saves;
    game.drawSaves();
    draw_log_expect::text(log, "Choose a save", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    draw_log_expect::text(log, "Your chapters, Lost Pages and heroes are kept in a save", {480.0f, 76.0f}, 17,
               sf::Color(220, 230, 255), 1, 2.0f);
    // A 50-high slot button keeps size 19 however long its label.
    draw_log_expect::text(log, "No Save (every chapter open)", {480.0f, 341.0f - 0.62f * 19.0f}, 19, sf::Color::White, 1, 0.0f);
    // The erase hint is drawn only in erase mode.
    EXPECT_EQ(log.findText("Pick the save to erase"), nullptr);

    log.clear();
    game.eraseMode = true;
    game.drawSaves();
    draw_log_expect::text(log, "Pick the save to erase", {480.0f, 100.0f}, 17, sf::Color(255, 140, 140), 1, 2.0f);

    log.clear();
    // Choosing a candidate swaps the hint for the confirming line, in the same place and colour.
    game.eraseCandidate = 1;
    game.drawSaves();
    draw_log_expect::text(log, "Click that save again to erase it for good", {480.0f, 100.0f}, 17, sf::Color(255, 140, 140), 1,
               2.0f);
}

TEST_F(ScreensDrawTest, SettingsScreenHasNoSubtitle) {
    game.gameState = GameState::Settings;
    game.drawSettings();
    draw_log_expect::text(log, "Settings", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    draw_log_expect::text(log, "Left / Right change the volume", {480.0f, 420.0f}, 15, sf::Color(220, 220, 240), 1, 2.0f);
    // The Music button, centred at 162, carries the dark label of the selected look.
    draw_log_expect::text(log, "Music: 70%", {480.0f, 162.0f - 0.62f * 19.0f}, 19, sf::Color(25, 20, 60), 1, 0.0f);
    // Counts texts on the subtitle row at y = 76, the row drawScreenTitle uses, to show the
    // settings heading is drawn alone.
    int texts = 0;
    for (const DrawnItem& item : log.items)
        if (item.kind == DrawnItem::Kind::Text && item.position.y == 76.0f) ++texts;
    EXPECT_EQ(texts, 0);
}

TEST_F(ScreensDrawTest, DrawScreenUsesTheStatesOwnDrawer) {
    game.gameState = GameState::Settings;
    // drawScreen picks the drawer by gameState, so the settings help appears without calling
    // drawSettings.
    game.drawScreen();
    EXPECT_NE(log.findText("Left / Right change the volume"), nullptr);

    log.clear();
    game.gameState = GameState::Chapters;
    game.drawScreen();
    EXPECT_NE(log.findText("Chapters"), nullptr);
    EXPECT_NE(log.findText("20"), nullptr);
}

TEST_F(ScreensDrawTest, ButtonLooks) {
    // Fields are label, x, y, width, height, whether the button is open, and its index. The last
    // three buttons show the length rule: a 31-character label drops to size 15 on a 49-high
    // button but keeps 19 at 50, while 30 characters keep 19.
    game.menuButtons = {
        {"Open", 100, 100, 200, 40, true, 0},
        {"Chosen", 100, 150, 200, 40, true, 1},
        {"Locked and chosen", 100, 200, 200, 40, false, 2},
        {"Locked", 100, 250, 200, 40, false, 3},
        {"A thirty character label here.", 100, 300, 200, 40, true, 4},
        {"A thirty-one character label...", 100, 350, 200, 49, true, 5},
        {"A thirty-one character label...", 100, 400, 200, 50, true, 6},
    };
    struct Look {
        sf::Color fill, outline;
        float thickness;
        sf::Color label;
        unsigned size;
    };
    const sf::Color selectedOutline(120, 220, 255), plainOutline(255, 255, 255, 70);
    // One look per button above, in the same order. The locked-and-chosen button keeps the locked
    // fill and grey label but takes the selected outline and thickness.
    const Look looks[] = {
        {sf::Color(20, 16, 45, 210), plainOutline, 1.5f, sf::Color::White, 19},
        {sf::Color(255, 255, 255, 235), selectedOutline, 3.0f, sf::Color(25, 20, 60), 19},
        {sf::Color(30, 30, 40, 160), selectedOutline, 3.0f, sf::Color(120, 120, 135), 19},
        {sf::Color(30, 30, 40, 160), plainOutline, 1.5f, sf::Color(120, 120, 135), 19},
        {sf::Color(20, 16, 45, 210), plainOutline, 1.5f, sf::Color::White, 19},
        {sf::Color(20, 16, 45, 210), plainOutline, 1.5f, sf::Color::White, 15},
        {sf::Color(20, 16, 45, 210), plainOutline, 1.5f, sf::Color::White, 19},
    };
    // Each pass selects one of buttons 1 and 2; the other one of the pair then has the plain look,
    // which its row does not describe, so the loop below skips it.
    for (int selection : {1, 2}) {
        log.clear();
        game.menuSelection = selection;
        game.drawButtons();
        // Two items per button, box first and then label: 7 buttons give 14.
        ASSERT_EQ(log.items.size(), 14u);
        for (int i = 0; i < 7; ++i) {
            if (i == 1 && selection != 1) continue;
            if (i == 2 && selection != 2) continue;
            const DrawnItem& box = log.items[2 * i];
            const DrawnItem& label = log.items[2 * i + 1];
            const MenuButton& button = game.menuButtons[i];
            EXPECT_EQ(box.position, sf::Vector2f(button.x, button.y)) << i;
            EXPECT_EQ(box.size, sf::Vector2f(button.w, button.h)) << i;
            EXPECT_EQ(box.fill, looks[i].fill) << i;
            EXPECT_EQ(box.outline, looks[i].outline) << i;
            EXPECT_EQ(box.outlineThickness, looks[i].thickness) << i;
            EXPECT_EQ(label.fill, looks[i].label) << i;
            EXPECT_EQ(label.characterSize, looks[i].size) << i;
            // For button 0 this is 100 + 40 * 0.5 - 0.62 * 19 = 108.22; for button 5 at size 15 it
            // is 350 + 24.5 - 9.3 = 365.2.
            EXPECT_FLOAT_EQ(label.position.y, button.y + button.h * 0.5f - 0.62f * float(looks[i].size)) << i;
            EXPECT_EQ(label.outlineThickness, 0.0f);
        }
    }
}

TEST_F(ScreensDrawTest, NoSelectionOrAStaleOneHighlightsNothing) {
    game.gameState = GameState::Title;
    game.layoutMenuButtons();
    // The title lays out four buttons (indices 0 to 3), so 4 is one past the end, and -1 and 99
    // are out of range too; none of them may highlight a button.
    for (int selection : {-1, 4, 99}) {
        log.clear();
        game.menuSelection = selection;
        game.drawButtons();
        for (const DrawnItem& item : log.items)
            if (item.kind == DrawnItem::Kind::Rect) {
                EXPECT_EQ(item.fill, sf::Color(20, 16, 45, 210));
            }
    }
}

TEST_F(ScreensDrawTest, ScreenTitleWithAndWithoutSubtitle) {
    game.drawScreenTitle("Heading", "");
    // With an empty subtitle only the heading is drawn.
    ASSERT_EQ(log.items.size(), 1u);
    game.drawScreenTitle("Heading", "More");
    // The log is not cleared, so the second call adds two items to the first one: a heading and a
    // subtitle, the subtitle landing at index 2.
    ASSERT_EQ(log.items.size(), 3u);
    EXPECT_EQ(log.items[2].position, sf::Vector2f(480.0f, 76.0f));
}

}  // namespace
