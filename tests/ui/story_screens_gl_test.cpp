#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <SFML/Graphics/RenderTexture.hpp>

#include "app/ui_font.h"
#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "render/context_settings.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/shot_folder.h"
#include "tests/support/temp_data_folder.h"

// The opening cutscene and the story screens drawn whole, frame by frame, into a 1280x720
// target; every picture is kept in build/scenario-output/story to be looked at.

namespace {

int brightness(sf::Color c) { return int(c.r) + int(c.g) + int(c.b); }

class StoryScreensGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(target.emplace().create(1280, 720, makeContextSettings(0)));
        const bool loaded = loadFirstUsableFont(game.uiFont, uiFontCandidates());
        ASSERT_TRUE(loaded) << "no system font";
        game.renderTarget = &*target;
    }

    sf::Image frame(const std::string& shot) {
        game.painter.clock = game.animClock;
        game.drawFrame();
        const sf::Image image = targetImage(*target);
        EXPECT_TRUE(image.saveToFile(shotFolder("story") + "/" + shot + ".png")) << shot;
        return image;
    }

    sf::Image cutsceneAt(float t) {
        game.gameState = GameState::Cutscene;
        game.cutsceneClock = t;
        game.animClock = t;
        char name[32];
        std::snprintf(name, sizeof name, "cut_%05.2f", double(t));
        return frame(name);
    }

    // Pixels in a band of rows, left of a column, brighter than the given sum of channels.
    static int brightPixels(const sf::Image& image, unsigned top, unsigned bottom, int above,
                            unsigned right = 1280) {
        int count = 0;
        for (unsigned y = top; y < bottom; ++y)
            for (unsigned x = 0; x < right; ++x)
                if (brightness(image.getPixel(x, y)) > above) ++count;
        return count;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    std::optional<sf::RenderTexture> target;
};

TEST_F(StoryScreensGl, CutsceneAtItsMoments) {
    for (const float t : {2.0f, 7.0f, 11.0f, 14.5f, 16.1f, 18.6f, 19.6f, 20.3f, 22.5f, 24.5f}) {
        SCOPED_TRACE(t);
        const sf::Image image = cutsceneAt(t);
        // The letterbox bars (48 of 540 interface units, 64 pixels) stay black under everything
        // but the skip hint at the top right.
        EXPECT_EQ(brightPixels(image, 0, 60, 30, 1100), 0);
        EXPECT_GT(brightPixels(image, 0, 60, 300), 50) << "Esc skips";
        EXPECT_EQ(brightPixels(image, 660, 720, 30), 0);
        const int picture = brightPixels(image, 70, 650, 150);
        if (t > 20.0f && t < 20.5f)
            EXPECT_GT(picture, 1280 * 500) << "the white flash";
        else
            EXPECT_GT(picture, 200) << "stars, streaks, the eye or the heroes";
    }

    const sf::Image black = cutsceneAt(0.0f);
    EXPECT_EQ(brightPixels(black, 0, 720, 30, 1100), 0) << "it fades in from black";
}

TEST_F(StoryScreensGl, TheEyeFillsTheMiddleOfThePicture) {
    const sf::Image closed = cutsceneAt(14.5f);
    // The white of the eye, around the centre: pale blue-white, far brighter than the dark sky.
    EXPECT_GT(brightness(closed.getPixel(640 - 150, 385)), 600);
    const sf::Image far = cutsceneAt(22.5f);
    const sf::Color sky = far.getPixel(20, 640);  // the picture's lower edge, just above the bar
    EXPECT_GT(int(sky.r), int(sky.b)) << "the other universe's warm sky";
}

TEST_F(StoryScreensGl, StoryScreens) {
    game.currentSlot = -1;
    game.gameState = GameState::Dialogue;
    game.dialogueChapter = 0;
    game.dialogueLine = 2;
    game.dialogueTyped = 999.0f;
    game.animClock = 0.2f;
    sf::Image image = frame("dialogue");
    EXPECT_GT(brightPixels(image, 560, 620, 600), 100) << "the typed line on the panel";

    game.gameState = GameState::Credits;
    game.unsavedShards = 0x3FF;
    game.stateTime = 6.0f;
    frame("credits");

    game.gameState = GameState::TrueEnding;
    game.dialogueLine = 1;
    game.dialogueTyped = 999.0f;
    frame("true_ending");

    game.startLevel(2, 0);
    game.chapterClock = 30.0f;  // past the chapter's title card
    game.regionBannerTimer = 0.0f;
    game.gameState = GameState::Paused;
    game.stateTime = 1.0f;
    frame("pause");

    game.currentSlot = 0;
    game.saveSlots[0].exists = true;
    game.saveSlots[0].lostPages = 0b111;
    game.saveSlots[0].verseShards = 0b1;
    game.gameState = GameState::ChapterClear;
    game.sparks = 87;
    game.sparksInLevel = 140;
    game.enemiesDefeated = 19;
    game.chapterClock = 412.4f;
    game.lostPageTaken = true;
    game.joinedHeroes = {"Wr", "Cl", "Shl"};
    frame("chapter_clear");
}

}  // namespace
