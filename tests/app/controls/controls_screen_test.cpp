/*
 * Tests the controls screen through the same calls the game makes (`onKeyPressed`, `onWheel`,
 * `onClick`, `onMouseMove` and `draw`), reading its public selection, scroll, wait and message
 * fields after each step. The fixture builds a game inside a temporary data folder and opens the
 * screen, so every test starts at row 0, column 0, scroll 0, and every save lands in
 * `controls.txt` there. Rows 0 to 13 are the actions and row 14 holds the two buttons. Drawing
 * goes into a `DrawLog`, whose recorded rectangles and texts are checked for place, size and
 * colour.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/zirodarezaduza.h"
#include "tests/support/temp_data_folder.h"

namespace {

using Key = sf::Keyboard::Key;

// The 960 x 540 size the layout tests use; at it a row is 40 high and seven rows fit, so the list
// can scroll from 0 to 7.
const sf::Vector2f kSize(960.0f, 540.0f);
// One past the fourteen action rows; column 0 of it is Reset to defaults and column 1 is Back.
constexpr int kButtonRow = 14;

class ControlsScreenTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the screen opens with the controls the game loaded from
    // the temporary folder.
    ControlsScreenTest() { game.startControlsScreen(); }

    // Drops `onKeyPressed`'s result; tests that check whether a key leaves the screen call it
    // directly.
    void press(Key key, int times = 1) {
        for (int i = 0; i < times; ++i) screen.onKeyPressed(key);
    }
    void expectSelection(int row, int column, int scroll) {
        EXPECT_EQ(screen.selectedRow, row);
        EXPECT_EQ(screen.selectedColumn, column);
        EXPECT_EQ(screen.scrollRow, scroll);
    }

    // Declared before `game`, so it is built first; the game's load in its constructor and every
    // later save use the temporary folder.
    TempDataFolder folder;
    ZiroDarezaduza game{""};
    // A reference into `game`, valid as long as the fixture lives.
    controls::Controls& screen = game.controls;
};

TEST_F(ControlsScreenTest, ScenarioKeySequence) {
    // Enter waits on Forward's first slot and G fills it. Four Downs reach Jump (row 4), then
    // Enter and W replace Space in its first slot. W is free by then because Forward no longer
    // holds it.
    for (const Key key : {Key::Enter, Key::G, Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter, Key::W})
        EXPECT_FALSE(screen.onKeyPressed(key));
    // The second assignment did not replace this message: it was still running its timer, the same
    // case `TakenKeyMovesWithAMessage` clears by zeroing the timer.
    EXPECT_EQ(screen.message, "G was taken off Golden Breath");
    EXPECT_EQ(folder.readGameFile("controls.txt"),
              "Forward=G|Up|\n"
              "Back=S|Down|\n"
              "Left=A|Left|\n"
              "Right=D|Right|\n"
              "Jump=W||\n"
              "Spin=J|X|\n"
              "Ability=K|Left Shift|C\n"
              "Transform=F||\n"
              "Turn left=Q||\n"
              "Turn right=E||\n"
              "Pause=P||\n"
              "Golden Breath=||\n"
              "Golden Flight=V||\n"
              "Golden Rain=T||\n");
    expectSelection(4, 0, 0);
    // From row 4, nine presses reach row 13 (scroll 7), the tenth the button row, the eleventh
    // wraps to row 0 (scroll 0), and the twelfth reaches row 1.
    press(Key::Down, 12);
    expectSelection(1, 0, 0);
    EXPECT_FALSE(screen.waitingForKey);
}

TEST_F(ControlsScreenTest, SelectionScrollsIntoView) {
    press(Key::Down, 6);
    // Rows 0 to 6 fit in the seven visible rows, so nothing scrolls yet.
    expectSelection(6, 0, 0);
    press(Key::Down);
    // Row 7 is one past the visible rows, so scroll becomes 7 - 7 + 1 = 1.
    expectSelection(7, 0, 1);
    press(Key::Down, 6);
    expectSelection(13, 0, 7);
    press(Key::Right, 2);
    press(Key::Down);  // the button row: the scroll stays, the column is clamped
    expectSelection(kButtonRow, 1, 7);
    press(Key::Down);
    expectSelection(0, 1, 0);

    // Three Rights stop at column 2, the last of the three key slots.
    press(Key::Right, 3);
    EXPECT_EQ(screen.selectedColumn, 2);
    press(Key::Up);
    // Up from row 0 wraps to the button row, where the column is clamped to the second button and
    // the scroll stays at 0.
    expectSelection(kButtonRow, 1, 0);
    press(Key::Right);
    EXPECT_EQ(screen.selectedColumn, 1);
    press(Key::Left, 2);
    EXPECT_EQ(screen.selectedColumn, 0);
    // W, S and D act like Up, Down and Right: W goes from the button row to row 13 and brings it
    // into view at scroll 7.
    press(Key::W);
    expectSelection(13, 0, 7);
    press(Key::S);
    press(Key::Space);  // Reset to defaults
    EXPECT_EQ(screen.message, "Back to the default keys");
    press(Key::D);
    // Only Back and Escape return true here; every other key in these tests returns false.
    EXPECT_TRUE(screen.onKeyPressed(Key::Enter));  // Back
    EXPECT_TRUE(screen.onKeyPressed(Key::Escape));
}

TEST_F(ControlsScreenTest, WheelScrollsWithinTheList) {
    screen.onWheel(-3.0f);
    // A negative wheel delta scrolls down by its whole part, so -3.9 moves only 3.
    EXPECT_EQ(screen.scrollRow, 3);
    screen.onWheel(-3.9f);
    EXPECT_EQ(screen.scrollRow, 6);
    screen.onWheel(-30.0f);
    // The scroll stops at 14 rows minus 7 visible = 7, however far the wheel turns.
    EXPECT_EQ(screen.scrollRow, 7);
    screen.onWheel(1e30f);
    EXPECT_EQ(screen.scrollRow, 0);
    // 0.5 has no whole part, so nothing moves; the wheel never changes the selection either.
    screen.onWheel(0.5f);
    EXPECT_EQ(screen.scrollRow, 0);
    EXPECT_EQ(screen.selectedRow, 0);
}

TEST_F(ControlsScreenTest, WaitingForAKey) {
    struct Case {
        Key key;
        const char* message;
        std::array<int, 3> spin;
    };
    const Case cases[] = {
        {Key::Escape, "Not changed", {Key::J, Key::X, -1}},
        {Key::Hyphen, "That key can't be used", {Key::J, Key::X, -1}},
        {Key::F11, "That key can't be used", {Key::J, Key::X, -1}},
        {Key::Unknown, "That key can't be used", {Key::J, Key::X, -1}},
        {Key::Delete, "Cleared", {Key::J, -1, -1}},
        {Key::Backspace, "Cleared", {Key::J, -1, -1}},
        {Key::Num7, "Spin: 7", {Key::J, Key::Num7, -1}},
        {Key::Space, "Space was taken off Jump", {Key::J, Key::Space, -1}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same Spin and Jump keys, waiting on Spin's second slot, which
        // holds X.
        screen.actions[controls::Spin].keys = {Key::J, Key::X, -1};
        screen.actions[controls::Jump].keys = {Key::Space, -1, -1};
        screen.selectedRow = controls::Spin;
        screen.selectedColumn = 1;
        // A zero timer lets the plain "Spin: 7" confirmation show, so each case's message comes
        // from the key given.
        screen.messageTimer = 0.0f;
        EXPECT_FALSE(screen.onKeyPressed(Key::Enter));
        EXPECT_TRUE(screen.waitingForKey);
        EXPECT_FALSE(screen.onKeyPressed(c.key));
        EXPECT_FALSE(screen.waitingForKey);
        EXPECT_EQ(screen.message, c.message);
        // Every outcome, whether cancelled, refused, cleared or assigned, restarts the message
        // timer at 2.5 seconds.
        EXPECT_EQ(screen.messageTimer, 2.5f);
        EXPECT_EQ(screen.actions[controls::Spin].keys, c.spin) << c.message;
    }

    // Delete outside a wait clears too; on the button row it does nothing.
    screen.selectedRow = controls::Forward;
    screen.selectedColumn = 0;
    press(Key::Delete);
    EXPECT_EQ(screen.actions[controls::Forward].keys[0], -1);
    screen.selectedRow = kButtonRow;
    // There is no expectation here; the press only has to leave things as they are on the button
    // row.
    press(Key::Delete);
}

TEST_F(ControlsScreenTest, ClicksAndHover) {
    // The third key box of the fourth row, at 960 x 540.
    EXPECT_FALSE(screen.onClick({700.0f, 132.0f + 3 * 40.0f + 5.0f}, kSize));
    EXPECT_TRUE(screen.waitingForKey);
    EXPECT_EQ(screen.selectedRow, 3);
    EXPECT_EQ(screen.selectedColumn, 2);

    // A click while waiting cancels and selects nothing.
    EXPECT_FALSE(screen.onClick({390.0f, 140.0f}, kSize));
    EXPECT_FALSE(screen.waitingForKey);
    EXPECT_EQ(screen.message, "Not changed");
    EXPECT_EQ(screen.selectedRow, 3);

    // Box edges: x 384..528 and y 132..164 hold the first box of the first row.
    struct Case {
        sf::Vector2f point;
        int row, column;
    };
    // Left and top edges hit, while right and bottom edges and the gaps between boxes miss. A miss
    // leaves the 0,0 selection set before each case, which is why (528,140), (700,406) and
    // (840,380) expect 0,0.
    const Case cases[] = {
        {{384.0f, 132.0f}, 0, 0},  {{527.9f, 163.9f}, 0, 0},   {{528.0f, 140.0f}, 0, 0},
        {{540.0f, 140.0f}, 0, 1},  {{839.9f, 403.9f}, 6, 2},   {{700.0f, 380.0f}, 6, 2},
        {{700.0f, 406.0f}, 0, 0},  {{840.0f, 380.0f}, 0, 0},
        {{260.0f, 458.0f}, 14, 0}, {{699.9f, 497.9f}, 14, 1},
    };
    for (const Case& c : cases) {
        screen.selectedRow = 0;
        screen.selectedColumn = 0;
        // Moving over empty space first shows that a miss never clears the selection.
        screen.onMouseMove({100.0f, 100.0f}, kSize);  // outside everything: the selection stays
        screen.onMouseMove(c.point, kSize);
        EXPECT_EQ(screen.selectedRow, c.row) << c.point.x << "," << c.point.y;
        EXPECT_EQ(screen.selectedColumn, c.column) << c.point.x << "," << c.point.y;
    }

    // Hover is ignored while waiting; a scrolled list hits the rows it shows.
    screen.scrollRow = 7;
    // With scroll 7, the first visible row is row 7, so y = 140 selects it.
    screen.onMouseMove({400.0f, 140.0f}, kSize);
    EXPECT_EQ(screen.selectedRow, 7);
    screen.waitingForKey = true;
    screen.onMouseMove({400.0f, 180.0f}, kSize);
    EXPECT_EQ(screen.selectedRow, 7);
    screen.waitingForKey = false;

    // A click on a button acts at once: Reset puts Forward's W back, and Back returns true.
    EXPECT_FALSE(screen.onClick({300.0f, 470.0f}, kSize));  // Reset to defaults
    EXPECT_EQ(screen.actions[controls::Forward].keys[0], Key::W);
    EXPECT_TRUE(screen.onClick({500.0f, 470.0f}, kSize));  // Back
}

TEST_F(ControlsScreenTest, LayoutAtOtherSizes) {
    EXPECT_EQ(screen.rowHeight(kSize), 40.0f);
    EXPECT_EQ(screen.visibleRows(kSize), 7);
    EXPECT_EQ(screen.rowHeight({960.0f, 1080.0f}), 52.0f);
    EXPECT_EQ(screen.visibleRows({960.0f, 1080.0f}), 14);
    // Even a 100-high window keeps one visible row.
    EXPECT_EQ(screen.visibleRows({960.0f, 100.0f}), 1);
    EXPECT_EQ(screen.rowHeight({960.0f, 900.0f}), 47.0f);
}

TEST_F(ControlsScreenTest, MessageShowsOnExactly150DrawnFrames) {
    // Enter starts a wait and Escape cancels it, setting "Not changed" with its 2.5 second timer.
    screen.onKeyPressed(Key::Enter);
    screen.onKeyPressed(Key::Escape);
    int shown = 0;
    for (int frame = 0; frame < 400; ++frame) {
        DrawLog log;
        screen.draw(nullptr, game.uiFont, kSize, 0.0f, &log);
        shown += log.findText("Not changed") != nullptr;
    }
    // 150 frames is 2.5 seconds at 60 a second, so each draw counts the message down by a fixed
    // step even though the time passed in is 0.
    EXPECT_EQ(shown, 150);
}

TEST_F(ControlsScreenTest, DrawsAtItsPlaces) {
    screen.footerNote = "Footer";
    screen.selectedRow = 1;
    screen.selectedColumn = 1;
    screen.waitingForKey = true;
    screen.actions[controls::Forward].keys[2] = -1;
    DrawLog log;
    const float time = 0.3f;
    screen.draw(nullptr, game.uiFont, kSize, time, &log);

    const DrawnItem& panel = log.items.at(0);
    EXPECT_EQ(panel.kind, DrawnItem::Kind::Rect);
    // The panel spans 8% to 92% of the width, 20 from the top and bottom of the 540 height.
    EXPECT_EQ(panel.position, sf::Vector2f(0.08f * 960.0f, 20.0f));
    EXPECT_EQ(panel.size, sf::Vector2f(0.84f * 960.0f, 500.0f));
    EXPECT_EQ(panel.fill, sf::Color(14, 12, 34, 225));
    EXPECT_EQ(panel.outlineThickness, 2.0f);

    struct TextCase {
        const char* text;
        sf::Vector2f position;
        unsigned size;
        sf::Color colour;
        int align;
    };
    const TextCase texts[] = {
        {"CONTROLS", {480.0f, 34.0f}, 34, sf::Color(255, 220, 90), 1},
        {"Key", {456.0f, 106.0f}, 13, sf::Color(170, 170, 200), 1},
        {"more below (scroll or Down)", {115.2f, 404.0f}, 12, sf::Color(255, 220, 90), 0},
        {"Footer", {480.0f, 504.0f}, 12, sf::Color(170, 170, 200), 1},
        {"Forward", {115.2f, 138.0f}, 19, sf::Color::White, 0},
        {"Golden Breath", {0.0f, 0.0f}, 0, sf::Color::White, 0},  // row 11 is not visible
        {"Press a key...", {612.0f, 179.0f}, 16, sf::Color::White, 1},
        {"Reset to defaults", {365.0f, 467.0f}, 18, sf::Color::White, 1},
        {"Back", {595.0f, 467.0f}, 18, sf::Color::White, 1},
    };
    for (const TextCase& c : texts) {
        const DrawnItem* item = nullptr;  // the last one: the button "Back" comes after the action
        for (const DrawnItem& drawn : log.items)
            if (drawn.kind == DrawnItem::Kind::Text && drawn.text == c.text) item = &drawn;
        if (c.size == 0) {
            EXPECT_EQ(item, nullptr) << c.text;
            continue;
        }
        ASSERT_NE(item, nullptr) << c.text;
        EXPECT_NEAR(item->position.x, c.position.x, 1e-3f) << c.text;
        EXPECT_NEAR(item->position.y, c.position.y, 1e-3f) << c.text;
        EXPECT_EQ(item->characterSize, c.size) << c.text;
        EXPECT_EQ(item->fill, c.colour) << c.text;
        EXPECT_EQ(item->align, c.align) << c.text;
        // Only texts of size 18 and up, here the buttons, get a 2 pixel outline.
        EXPECT_EQ(item->outlineThickness, c.size >= 18 ? 2.0f : 0.0f) << c.text;
    }
    EXPECT_EQ(log.findText("more above (scroll or Up)"), nullptr);

    // Key boxes: the waiting one pulses, an empty slot is dimmed.
    std::vector<const DrawnItem*> boxes;
    for (const DrawnItem& item : log.items)
        if (item.kind == DrawnItem::Kind::Rect && item.size == sf::Vector2f(144.0f, 32.0f)) boxes.push_back(&item);
    // Seven visible rows times three key boxes; `boxes[0]` to `boxes[2]` are row 0, and `boxes[4]`
    // is row 1, column 1, the slot waiting for a key.
    ASSERT_EQ(boxes.size(), 21u);
    EXPECT_EQ(boxes[0]->position, sf::Vector2f(384.0f, 132.0f));
    EXPECT_EQ(boxes[1]->position, sf::Vector2f(540.0f, 132.0f));
    EXPECT_EQ(boxes[2]->position, sf::Vector2f(696.0f, 132.0f));
    EXPECT_EQ(boxes[0]->fill, sf::Color(36, 36, 70, 255));
    // With time 0.3, sin(2.4) is about 0.675, so alpha = 180 + 60 x 0.838, which is about 230.
    const auto pulse = sf::Uint8(180.0f + 60.0f * (0.5f + 0.5f * std::sin(8.0f * time)));
    EXPECT_EQ(boxes[4]->fill, sf::Color(120, 90, 20, pulse));
    EXPECT_EQ(boxes[4]->outline, sf::Color(255, 220, 90, 255));
    int dimmed = 0;
    for (const DrawnItem& item : log.items)
        dimmed += item.kind == DrawnItem::Kind::Text && item.text == "-" && item.fill == sf::Color(120, 120, 150);
    EXPECT_EQ(dimmed, 7);  // Forward's third slot and one empty slot on each of the rows 1..6

    // Scrolled to the end: "more above" and the last row, the selected button highlighted.
    log.clear();
    screen.waitingForKey = false;
    screen.selectedRow = kButtonRow;
    screen.selectedColumn = 1;
    // `draw` clamps an out-of-range scroll back to the last valid value, 7.
    screen.scrollRow = 50;
    screen.draw(nullptr, game.uiFont, kSize, time, &log);
    EXPECT_EQ(screen.scrollRow, 7);
    ASSERT_NE(log.findText("more above (scroll or Up)"), nullptr);
    EXPECT_EQ(log.findText("more above (scroll or Up)")->position, sf::Vector2f(115.2f, 106.0f));
    EXPECT_EQ(log.findText("more below (scroll or Down)"), nullptr);
    ASSERT_NE(log.findText("Golden Rain"), nullptr);
    // Row 13 minus scroll 7 puts Golden Rain in the last visible slot, 6 rows below the list top.
    EXPECT_EQ(log.findText("Golden Rain")->position.y, 132.0f + 6 * 40.0f + 6.0f);
    // The last item is Back's text, so the one before it is the Back button's rectangle.
    const DrawnItem& back = log.items.at(log.items.size() - 2);
    EXPECT_EQ(back.position, sf::Vector2f(490.0f, 458.0f));
    EXPECT_EQ(back.fill, sf::Color(90, 90, 170, 255));
    EXPECT_EQ(back.outline, sf::Color(255, 220, 90, 255));
}

TEST_F(ControlsScreenTest, TallLayoutShowsDescriptions) {
    DrawLog log;
    // At 1080 high each row is 52 tall, which leaves room for a description line under each action
    // name.
    screen.draw(nullptr, game.uiFont, {960.0f, 1080.0f}, 0.0f, &log);
    const DrawnItem* name = log.findText("Forward");
    const DrawnItem* help = log.findText("Run away from the camera");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(name->position.y, 135.0f);
    // The description sits 22 below the name, in smaller, greyer text.
    EXPECT_EQ(help->position.y, 157.0f);
    EXPECT_EQ(help->characterSize, 11u);
    EXPECT_EQ(help->fill, sf::Color(160, 160, 190));
}

TEST_F(ControlsScreenTest, GameDrawsTheScreenInItsState) {
    DrawLog log;
    game.drawLog = &log;
    game.gameState = GameState::ControlsScreen;
    // `drawScreen` picks what to draw from `gameState`; the footer note seen here is one the game
    // supplies, not the one `DrawsAtItsPlaces` sets.
    game.drawScreen();
    EXPECT_NE(log.findText("CONTROLS"), nullptr);
    EXPECT_NE(log.findText("These keys work in Multiplayer too. Gamepads and the touch buttons work everywhere."),
              nullptr);
}

}  // namespace
