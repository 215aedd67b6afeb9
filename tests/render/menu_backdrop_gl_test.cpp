/*
 * Renders the title screen and four dialogue shots of the game object into an offscreen 1280x720
 * SFML render texture, saves each frame as a PNG and checks that a box in the middle holds enough
 * pixels unlike the first world's sky. SetUp skips when no GL display is ready, creates the target
 * and font, then points the game at the target. Each shot sets state fields on the game before
 * calling frame. The pixel counts are loose lower bounds showing that figures were drawn, not
 * exact pictures.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <SFML/Graphics/RenderTexture.hpp>

#include "app/ui_font.h"
#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "platform/platform.h"
#include "render/context_settings.h"
#include "tests/render/figure_folder.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/shot_folder.h"
#include "tests/support/temp_data_folder.h"

// The backdrop behind the title and the dialogue drawn whole into a 1280x720 target; the
// pictures are kept in build/scenario-output/figures to be looked at.

namespace {

class MenuBackdropGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        // emplace builds the texture inside the optional, so renderTarget can keep its address for
        // the whole test.
        ASSERT_TRUE(target.emplace().create(1280, 720, makeContextSettings(0)));
        loadFirstUsableFont(game.uiFont, uiFontCandidates());
        game.renderTarget = &*target;
    }

    sf::Image frame(const std::string& shot) {
        // The painter's clock is copied from animClock before each frame, so the time a test sets
        // reaches the figures.
        game.painter.clock = game.animClock;
        game.drawFrame();
        const sf::Image image = targetImage(*target);
        EXPECT_TRUE(image.saveToFile(figureFolder() + "/backdrop_" + shot + ".png")) << shot;
        return image;
    }

    // Pixels of a box whose colour is far from the sky's at that height: figures and scenery.
    static int unlikeSky(const sf::Image& image, unsigned left, unsigned top, unsigned right, unsigned bottom,
                         PackedColor sky) {
        int count = 0;
        for (unsigned y = top; y < bottom; ++y)
            for (unsigned x = left; x < right; ++x) {
                const sf::Color c = image.getPixel(x, y);
                // Summed absolute difference over red, green and blue; more than 90 counts as
                // unlike the sky, and alpha is ignored.
                if (std::abs(c.r - colorRed(sky)) + std::abs(c.g - colorGreen(sky)) + std::abs(c.b - colorBlue(sky)) > 90)
                    ++count;
            }
        return count;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    std::optional<sf::RenderTexture> target;
};

TEST_F(MenuBackdropGl, TheTitleAndTheDialogueStandTheirFiguresInTheMiddle) {
    game.gameState = GameState::Title;
    game.animClock = 3.0f;
    game.stateTime = 3.0f;
    const sf::Image title = frame("title");
    EXPECT_GT(unlikeSky(title, 380, 200, 900, 520, worldTable()[0].skyTopColor), 20000) << "the ring of heroes";

    // No save slot is in use for the dialogue shots.
    game.currentSlot = -1;
    game.gameState = GameState::Dialogue;
    game.dialogueChapter = 0;
    game.dialogueTyped = 999.0f;
    game.animClock = 1.0f;
    game.dialogueLine = 0;  // "Sl", a hero
    const sf::Image hero = frame("dialogue_hero");
    EXPECT_GT(unlikeSky(hero, 540, 150, 740, 450, worldTable()[0].skyTopColor), 8000);

    game.dialogueChapter = 1;
    game.dialogueOutro = true;
    game.dialogueLine = 0;  // the Comma Golem, the chapter's boss
    const sf::Image boss = frame("dialogue_boss");
    EXPECT_GT(unlikeSky(boss, 440, 100, 840, 450, worldTable()[0].skyTopColor), 8000);
    game.dialogueLine = 1;  // Ghor
    frame("dialogue_villain");

    game.dialogueChapter = 0;
    game.dialogueOutro = false;
    game.dialogueLine = 2;  // the narrator
    const sf::Image narrator = frame("dialogue_narrator");
    EXPECT_GT(unlikeSky(narrator, 560, 100, 720, 400, worldTable()[0].skyTopColor), 2000) << "the narrator's orb";
}

}  // namespace
