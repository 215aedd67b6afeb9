/*
 * Tests the debug overlay: each test sets debug, cheat and timer fields on `game`, calls the
 * fixture's `draw()` and checks the logged rectangles and texts by position, size and colour. The
 * fixture's constructor enables debug mode, so every test starts with the overlay on unless it
 * turns it off.
 */
#include <gtest/gtest.h>

#include "app/debug_mode.h"
#include "tests/ui/hud_fixture.h"

// The debug overlay: the corner button, the panel of tools, the message and the info line.

namespace {

class DebugOverlayDrawTest : public HudFixture {
protected:
    DebugOverlayDrawTest() { game.settings.debugMode = true; }

    // Row highlights start at y 96 and are 30 apart, so row 3 sits at y 186, four units above its
    // label at 100 + 30 × 3 = 190.
    DrawnItem rowHighlight(int row) const { return rectAt({14.0f, 96.0f + 30.0f * float(row)}); }
};

TEST_F(DebugOverlayDrawTest, ButtonOnlyInDebugModeAndLitWhileThePanelIsOpen) {
    game.settings.debugMode = false;
    draw();
    EXPECT_FALSE(shows("DBG"));
    // An empty rect list at the button's corner shows that no button box is drawn at all, not only
    // that its label is missing.
    EXPECT_TRUE(draw_log_expect::rectsAt(log, {890.0f, 70.0f}).empty());

    game.settings.debugMode = true;
    draw();
    expectRect({890.0f, 70.0f}, {60.0f, 40.0f}, sf::Color(20, 16, 40, 170), sf::Color(255, 210, 90, 160), 1.5f);
    draw_log_expect::text(log, "DBG", {920.0f, 79.0f}, 14, sf::Color(255, 210, 90), 1, 0.0f);
    // Debug mode alone shows only the button; the panel title stays hidden until `debugPanelOpen`
    // is set.
    EXPECT_FALSE(shows("Debug  (F1 to close)"));

    game.debugPanelOpen = true;
    draw();
    // An open panel swaps the button's colours: the fill turns gold and the label turns dark.
    expectRect({890.0f, 70.0f}, {60.0f, 40.0f}, sf::Color(255, 210, 90, 200), sf::Color(255, 210, 90, 160), 1.5f);
    draw_log_expect::text(log, "DBG", {920.0f, 79.0f}, 14, sf::Color(30, 20, 10), 1, 0.0f);
}

TEST_F(DebugOverlayDrawTest, PanelLightsTheActiveToolsInANoSaveGame) {
    game.debugPanelOpen = true;
    game.gameSpeed = 2.0f;
    game.cheatFly = true;
    draw();
    expectRect({8.0f, 66.0f}, {342.0f, 332.0f}, sf::Color(8, 6, 20, 225), sf::Color(255, 255, 255, 60), 1.5f);
    draw_log_expect::text(log, "Debug  (F1 to close)", {18.0f, 70.0f}, 15, sf::Color(255, 210, 90), 0, 2.0f);
    const std::vector<std::string>& labels = debugCheatLabels();
    // Asserting ten labels first stops the loop from indexing past the end if the list is shorter.
    ASSERT_EQ(labels.size(), 10u);
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(labels[std::size_t(row)]);
        const DrawnItem highlight = rowHighlight(row);
        EXPECT_EQ(highlight.size, sf::Vector2f(330.0f, 28.0f));
        // With speed 2 and fly on, only rows 1 and 7 are lit; every other row keeps the faint
        // white fill.
        const bool lit = row == 1 || row == 7;
        EXPECT_EQ(highlight.fill, lit ? sf::Color(255, 210, 90, 90) : sf::Color(255, 255, 255, 18));
        draw_log_expect::text(log, labels[std::size_t(row)], {22.0f, 100.0f + 30.0f * float(row)}, 15, sf::Color::White,
                              0, 0.0f);
    }

    // Putting speed back to 1 clears row 1's highlight, so 1.0 is the unlit speed value;
    // invincible then lights row 0 and info lights row 8.
    game.gameSpeed = 1.0f;
    game.cheatFly = false;
    game.cheatInvincible = true;
    game.cheatInfo = true;
    draw();
    EXPECT_EQ(rowHighlight(0).fill, sf::Color(255, 210, 90, 90));
    EXPECT_EQ(rowHighlight(1).fill, sf::Color(255, 255, 255, 18));
    EXPECT_EQ(rowHighlight(7).fill, sf::Color(255, 255, 255, 18));
    EXPECT_EQ(rowHighlight(8).fill, sf::Color(255, 210, 90, 90));
}

TEST_F(DebugOverlayDrawTest, SavedGameGreysThePanelAndHidesTheInfoLine) {
    // Picking a real save slot changes the title, greys the labels and hides the info line even
    // though `cheatInfo` is set.
    game.currentSlot = 0;
    game.debugPanelOpen = true;
    game.cheatInfo = true;
    draw();
    draw_log_expect::text(log, "Debug: only in No Save games", {18.0f, 70.0f}, 15, sf::Color(255, 210, 90), 0, 2.0f);
    draw_log_expect::text(log, debugCheatLabels()[3], {22.0f, 190.0f}, 15, sf::Color(140, 140, 150), 0, 0.0f);
    EXPECT_TRUE(textsStartingWith("fps ").empty());
}

TEST_F(DebugOverlayDrawTest, InfoLineWithOneDecimalFloats) {
    game.cheatInfo = true;
    game.fps = 59.96f;
    game.currentRegion = 2;
    game.gameSpeed = 2.0f;
    hero().pos = {1.26f, 2.0f, -3.04f};
    hero().platform = 4;
    draw();
    // Each value is formatted to one decimal: 59.96 becomes 60.0, 1.26 becomes 1.3 and -3.04
    // becomes -3.0. Region 2 is printed as act 3, and with no boss fight the line reads "boss
    // none".
    draw_log_expect::text(log, "fps 60.0   pos 1.3, 2.0, -3.0   act 3   platform 4   boss none   x2.0",
                          {480.0f, 422.0f}, 13, sf::Color(255, 255, 200), 1, 2.0f);

    // Creating a boss fight with 4 hp changes the line to "boss 4 hp", and platform -1 is printed
    // as it is.
    game.bossFight.emplace().hp = 4;
    game.gameSpeed = 0.5f;
    hero().platform = -1;
    draw();
    EXPECT_TRUE(shows("fps 60.0   pos 1.3, 2.0, -3.0   act 3   platform -1   boss 4 hp   x0.5"));
}

TEST_F(DebugOverlayDrawTest, MessageFadesInItsLastSecond) {
    game.debugToast = "Game speed x2";
    // At 2.5 s left the message is fully opaque. At 0.5 s it is half faded, 255 × 0.5 = 127.5
    // truncated to 127.
    for (const auto& [timer, alpha] : {std::pair{2.5f, 255}, std::pair{0.5f, 127}}) {
        game.debugToastTimer = timer;
        draw();
        draw_log_expect::text(log, "Game speed x2", {480.0f, 300.0f}, 18, sf::Color(255, 220, 120, sf::Uint8(alpha)), 1,
                              2.0f);
    }
    // A timer of zero hides the message even though its text is still set.
    game.debugToastTimer = 0.0f;
    draw();
    EXPECT_FALSE(shows("Game speed x2"));
}

}  // namespace
