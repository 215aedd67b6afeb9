/*
 * Draws the shared UI kit and whole screens into a real off-screen `sf::RenderTexture` and checks
 * the result. Some tests check text bounds, some read back pixels, and some check which buttons
 * were laid out. `DrawKitGlTest` uses a 960×540 target and compares results against fresh
 * `sf::Text` bounds or blended colours. `ScreenShotTest` draws full 1280×720 frames and saves them
 * as PNG files. Both fixtures skip when no display is available and fail when no system font
 * loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>

#include "app/ui_font.h"
#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/temp_data_folder.h"

// The kit and the screens drawn for real into an off-screen target (needs a display).

namespace {

// Blending may round either way on the last bit.
::testing::AssertionResult closeTo(sf::Color actual, sf::Color expected) {
    // A channel counts as off only when it differs by more than 1. Alpha is not compared.
    auto off = [](int a, int b) { return std::abs(a - b) > 1; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                             << ") is not near (" << int(expected.r) << "," << int(expected.g) << ","
                                             << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

class DrawKitGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping rather than failing keeps headless runs green; the message names the wrapper
        // that provides a display.
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        // Textures are GL resources: made only once a display is known to exist.
        ASSERT_TRUE(target.emplace().create(960, 540));
        target->clear(sf::Color::Black);
        // The first usable font from the candidate list goes into `game.uiFont`; every text
        // measurement below depends on it.
        const bool loaded = loadFirstUsableFont(game.uiFont, uiFontCandidates());
        ASSERT_TRUE(loaded) << "no system font";
        // The game draws through this pointer. The `std::optional` keeps the texture at a fixed
        // address for the fixture's lifetime.
        game.renderTarget = &*target;
    }

    sf::Image picture() {
        // Calling `display()` before `copyToImage()` makes the texture hold what was drawn.
        target->display();
        return target->getTexture().copyToImage();
    }
    // Builds an identical `sf::Text` so its local offset can be subtracted from the drawn bounds,
    // which leaves the origin the kit placed the text at.
    sf::FloatRect localBounds(const std::string& text, unsigned size, float outline) {
        sf::Text shape(text, game.uiFont, size);
        shape.setOutlineThickness(outline);
        return shape.getLocalBounds();
    }

    TempDataFolder folder;
    // Members are built in declaration order, so `folder` exists before `game` is constructed.
    ZiroDarezaduza game{""};
    std::optional<sf::RenderTexture> target;
};

TEST_F(DrawKitGlTest, TextAlignmentMovesOnlyXAndRoundsToWholeUnits) {
    const sf::Color white = sf::Color::White, outline(0, 0, 0, 200);
    const sf::FloatRect local = localBounds("Menu", 30, 2.0f);

    // With alignment 0, the fractional origin (100.4, 50.6) is rounded to (100, 51).
    const sf::FloatRect left = game.drawText("Menu", {100.4f, 50.6f}, 30, white, 0, 2.0f, outline);
    EXPECT_FLOAT_EQ(left.left - local.left, 100.0f);
    EXPECT_FLOAT_EQ(left.top - local.top, 51.0f);

    // With alignment 1, the text's midpoint lands within half a unit of 480, and the x origin is
    // still a whole number.
    const sf::FloatRect centred = game.drawText("Menu", {480.0f, 200.0f}, 30, white, 1, 2.0f, outline);
    EXPECT_NEAR(centred.left + centred.width * 0.5f, 480.0f, 0.5f);
    EXPECT_FLOAT_EQ(centred.top - local.top, 200.0f);
    EXPECT_FLOAT_EQ(centred.left - local.left, std::round(centred.left - local.left));

    const sf::FloatRect right = game.drawText("Menu", {900.0f, 300.0f}, 30, white, 2, 2.0f, outline);
    EXPECT_NEAR(right.left + right.width, 900.0f, 0.5f);

    // An unknown alignment value such as 7 falls back to left alignment.
    const sf::FloatRect other = game.drawText("Menu", {300.0f, 300.0f}, 30, white, 7, 2.0f, outline);
    EXPECT_FLOAT_EQ(other.left - local.left, 300.0f);

    const sf::FloatRect empty = game.drawText("", {40.0f, 60.0f}, 30, white, 1, 2.0f, outline);
    EXPECT_EQ(empty.width, 0.0f);
}

TEST_F(DrawKitGlTest, WrapText) {
    // Empty and whitespace-only input both give no lines.
    EXPECT_TRUE(game.wrapText("", 20, 100.0f).empty());
    EXPECT_TRUE(game.wrapText(" \t\n ", 20, 100.0f).empty());
    // A single word wider than the limit is kept whole on its own line rather than split.
    EXPECT_EQ(game.wrapText("Supercalifragilistic", 20, 10.0f), std::vector<std::string>{"Supercalifragilistic"});
    // A newline acts as ordinary whitespace, so both words join on one line when they fit.
    EXPECT_EQ(game.wrapText("one\ntwo", 20, 500.0f), std::vector<std::string>{"one two"});

    // The width limit is the wider of the two pairs, so exactly two words fit per line, and the
    // double space collapses to one.
    const float twoWords =
        std::max(localBounds("alpha beta", 20, 0.0f).width, localBounds("gamma delta", 20, 0.0f).width);
    EXPECT_EQ(game.wrapText("alpha  beta gamma delta", 20, twoWords),
              (std::vector<std::string>{"alpha beta", "gamma delta"}));
    // A 30-unit limit puts each word on its own line, including the one that overflows.
    EXPECT_EQ(game.wrapText("a Supercalifragilistic b", 20, 30.0f),
              (std::vector<std::string>{"a", "Supercalifragilistic", "b"}));
}

TEST_F(DrawKitGlTest, ButtonLooksInPixels) {
    game.menuButtons = {{"", 100, 100, 200, 40, true, 0}, {"", 100, 200, 200, 40, true, 1},
                        {"", 100, 300, 200, 40, false, 2}};
    // Selection 1 marks the second button as selected; the third button's `false` flag draws it in
    // its dimmer style.
    game.menuSelection = 1;
    game.drawButtons();
    const sf::Image image = picture();
    EXPECT_TRUE(closeTo(image.getPixel(110, 110), sf::Color(16, 13, 37)));     // (20,16,45) at 210/255 over black
    EXPECT_TRUE(closeTo(image.getPixel(110, 210), sf::Color(235, 235, 235)));  // white at 235/255
    // x 98 is two units left of the box edge at 100, so only the 3-wide selected outline covers
    // it. At x 99 the plain 1.5-wide outline still reaches.
    EXPECT_TRUE(closeTo(image.getPixel(98, 220), sf::Color(120, 220, 255)));   // the selected outline, 3 wide
    EXPECT_TRUE(closeTo(image.getPixel(99, 120), sf::Color(70, 70, 70)));      // the plain outline, 1.5 wide
    EXPECT_TRUE(closeTo(image.getPixel(110, 310), sf::Color(19, 19, 25)));     // (30,30,40) at 160/255
}

TEST_F(DrawKitGlTest, LabelsTooWideForTheirBoxTakeTheSmallSize) {
    DrawLog log;
    game.drawLog = &log;
    game.menuButtons = {{"Save 1  -  5/20 chapters, 3 pages, 2 shards  (Ch 6, 2/4 guardians)", 230, 130, 500, 50, true, 0},
                        {"Save 2  -  New Game", 230, 192, 500, 50, true, 1}};
    game.drawButtons();
    // Each button logs a box and then a label, so items 1 and 3 are the two labels.
    ASSERT_EQ(log.items.size(), 4u);
    EXPECT_EQ(log.items[1].characterSize, 15u);
    // The long label drops to size 15. Its y is the box centre, 130 + 50 / 2 = 155, minus 0.62 ×
    // 15, which gives 145.7.
    EXPECT_FLOAT_EQ(log.items[1].position.y, 155.0f - 0.62f * 15.0f);
    EXPECT_EQ(log.items[3].characterSize, 19u);
}

TEST_F(DrawKitGlTest, HeartShape) {
    // The heart is drawn at (100, 100) with size 40. The checks sample both lobes, the body and
    // near the tip in red, then confirm black below the tip, in the notch and to the right.
    game.drawHeart({100.0f, 100.0f}, 40.0f, sf::Color::Red);
    const sf::Image image = picture();
    EXPECT_EQ(image.getPixel(120, 120), sf::Color::Red);  // left lobe
    EXPECT_EQ(image.getPixel(152, 120), sf::Color::Red);  // right lobe
    EXPECT_EQ(image.getPixel(136, 150), sf::Color::Red);  // body
    EXPECT_EQ(image.getPixel(136, 155), sf::Color::Red);  // near the tip
    EXPECT_EQ(image.getPixel(136, 165), sf::Color::Black);
    EXPECT_EQ(image.getPixel(136, 101), sf::Color::Black);  // the notch between the lobes
    EXPECT_EQ(image.getPixel(175, 120), sf::Color::Black);
}

TEST_F(DrawKitGlTest, FrameLaysOutTheCurrentScreenBeforeDrawing) {
    DrawLog log;
    game.drawLog = &log;
    game.gameState = GameState::Title;
    game.layoutMenuButtons();
    game.menuSelection = 3;
    // Setting the state directly skips any re-layout, so `drawFrame` must build the chapter
    // buttons itself. That is why the title's "Quit" is gone and 21 buttons exist.
    game.gameState = GameState::Chapters;  // a state change without goToScreen
    game.drawFrame();
    EXPECT_EQ(log.findText("Quit"), nullptr);
    EXPECT_NE(log.findText("20"), nullptr);
    EXPECT_EQ(game.menuButtons.size(), 21u);
}

// Full frames of the three screens at the test run's size, kept for a look.
class ScreenShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        // Output goes to the directory named by `ZD_SCREEN_OUT`, or to a folder beside the program
        // when that variable is empty; `create_directories` makes it if needed.
        ASSERT_TRUE(target.emplace().create(1280, 720));
        const bool loaded = loadFirstUsableFont(game.uiFont, uiFontCandidates());
        ASSERT_TRUE(loaded) << "no system font";
        game.renderTarget = &*target;
        const std::string override = getEnv("ZD_SCREEN_OUT");
        outDir = override.empty() ? programFolder() + "/../scenario-output/screens" : override;
        std::filesystem::create_directories(outDir);
    }

    // Draws one full frame, saves it, then reloads the file to prove it reads back at the target's
    // 1280×720 size.
    void shoot(const std::string& name) {
        game.drawFrame();
        target->display();
        const std::string path = outDir + "/" + name + ".png";
        ASSERT_TRUE(target->getTexture().copyToImage().saveToFile(path));
        sf::Image saved;
        ASSERT_TRUE(saved.loadFromFile(path)) << path;
        EXPECT_EQ(saved.getSize(), sf::Vector2u(1280, 720)) << path;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    std::optional<sf::RenderTexture> target;
    std::string outDir;
};

TEST_F(ScreenShotTest, TitleSavesAndSettings) {
    game.goToScreen(GameState::Title);
    game.animClock = 0.7f;
    shoot("title");

    game.settings.debugMode = true;
    // Opening the code box with text and a timed message captures that overlay on the title
    // screen.
    game.codeBoxOpen = true;
    game.codeText = "VRIX";
    game.codeMessage = "Nothing happens...";
    game.codeMessageTimer = 0.5f;
    shoot("title_code_box");

    // Two filled save slots with different progress fill the save list; the `Saves` screen is
    // entered only after they are set.
    game.saveSlots[0] = {true, 5, 0b1011, 420, 3, false, 5, 0b0101, 0b11};
    game.saveSlots[2] = {true, 20, 0xFFFFF, 9000, 4, true, -1, 0, 0x3FF};
    game.goToScreen(GameState::Saves);
    shoot("saves");

    // Erase mode with slot 0 as the candidate and selected captures the erase state of the list.
    game.eraseMode = true;
    game.eraseCandidate = 0;
    game.menuSelection = 0;
    shoot("saves_erase");

    game.goToScreen(GameState::Settings);
    game.menuSelection = 1;
    shoot("settings");
}

}  // namespace
