#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <functional>
#include <string>

#include "app/zirodarezaduza.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/scoped_env.h"
#include "tests/support/shot_folder.h"
#include "tests/support/temp_data_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Pixels of the frame that hide() changes; show() puts the scene back as it was.
int pixelsShownBy(ZiroDarezaduza& game, const std::function<void()>& hide, const std::function<void()>& show) {
    game.drawFrame();
    const sf::Image shown = targetImage(*game.testTexture);
    hide();
    game.drawFrame();
    const sf::Image hidden = targetImage(*game.testTexture);
    show();
    return differingPixels(shown, hidden);
}

int pixelsOfPlatform(ZiroDarezaduza& game, int index) {
    Platform& platform = game.level.platforms[std::size_t(index)];
    const Platform kept = platform;
    return pixelsShownBy(
        game, [&] { platform.pos.y -= 5000.0f; }, [&] { platform = kept; });
}

// A test-mode run of chapter 0's first second of play: the hero runs toward the path and
// jumps. The hub, the hero and the first platforms of the path are all in the picture.
TEST(HeroFrameGl, TestModeFirstSecondOfChapterZero) {
    if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
    TempDataFolder folder;
    const ScopedEnv out("VAVEZE_OUT", shotFolder("chapter_start"));
    ZiroDarezaduza game("dump");
    ASSERT_TRUE(game.initGame());
    ASSERT_TRUE(game.testTexture.has_value());

    game.currentSlot = -1;
    game.startLevel(0, 0);
    const Vec3 start = game.players[0].state.pos;
    for (int frame = 0; frame < 60; ++frame) {
        game.input = InputState{};
        game.player2Input = InputState{};
        game.feedTestInput(kFrame);
        game.input.moveForward = 1.0f;
        game.input.jumpPressed = frame == 30;
        game.input.jumpHeld = frame >= 30;
        game.updateFrame(kFrame);
        game.drawFrame();
    }
    ASSERT_EQ(game.gameState, GameState::Playing);
    const PlayerState& hero = game.players[0].state;
    EXPECT_FALSE(hero.onGround) << "in the air from the jump";
    EXPECT_GT(lengthXZ(hero.pos - start), 3.0f) << "ran off from the start point";
    ASSERT_TRUE(game.saveScreenshot("chapter0_first_second"));

    const Level& level = game.level;
    ASSERT_GE(level.route.size(), 4u);
    const int screen = 1280 * 720;
    EXPECT_GT(pixelsOfPlatform(game, level.route[0]), screen / 4) << "the hub fills the lower part of the view";
    // The route's first platform lies in the hub's rim, nearly level with it; the path proper follows.
    for (int position = 2; position <= 3; ++position)
        EXPECT_GT(pixelsOfPlatform(game, level.route[std::size_t(position)]), 500)
            << "route platform " << position << " of the path ahead shows";

    PlayerState& shown = game.players[0].state;
    EXPECT_GT(pixelsShownBy(
                  game, [&] { shown.deathTimer = 0.3f; }, [&] { shown.deathTimer = 0.0f; }),
              1500)
        << "the hero and its shadow show";

    ASSERT_TRUE(game.testTexture->setActive(true));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
