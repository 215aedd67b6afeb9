/*
 * Runs the whole game's drawFrame into an off-screen render texture and reads the pixels back. The
 * checks cover the per-world sky gradient, the flash over letterbox bars, stars in a dark world,
 * and the renderer's fog and ambient values. A pass over every game state plus a two-player split
 * view must leave no GL error. Each test skips without an X display, and SetUp builds the game
 * only after that check.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "render/context_settings.h"
#include "tests/render/figure_folder.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/temp_data_folder.h"

namespace {

::testing::AssertionResult colorNear(const sf::Color& seen, int r, int g, int b, int tolerance) {
    // Takes the largest per-channel difference and ignores alpha.
    const int d = std::max({std::abs(seen.r - r), std::abs(seen.g - g), std::abs(seen.b - b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(seen.r) << ", " << int(seen.g) << ", " << int(seen.b)
                                         << ") where (" << r << ", " << g << ", " << b << ") was expected";
}

::testing::AssertionResult colorNear(const sf::Color& seen, PackedColor expected, int tolerance) {
    return colorNear(seen, colorRed(expected), colorGreen(expected), colorBlue(expected), tolerance);
}

// The share of a row's pixels that show the given sky colour.
float skyShare(const sf::Image& image, unsigned y, PackedColor sky) {
    int matching = 0;
    // Counts the row's pixels within 2 of the sky colour on every channel.
    for (unsigned x = 0; x < image.getSize().x; ++x) matching += colorNear(image.getPixel(x, y), sky, 2) ? 1 : 0;
    return float(matching) / float(image.getSize().x);
}

// game and target are optional so that SetUp can skip before constructing the game, and so that
// the texture can be rebuilt only when a new size is needed.
class FrameRendererGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        game.emplace("");
    }

    sf::Image frame(unsigned width = 1280, unsigned height = 720) {
        // The texture is rebuilt only when the size changes, so repeated 1280 by 720 frames reuse
        // one texture and a 1280 by 1024 frame gets a fresh one.
        if (!target || target->getSize() != sf::Vector2u(width, height)) {
            target.emplace();
            EXPECT_TRUE(target->create(width, height, makeContextSettings(0)));
        }
        game->renderTarget = &*target;
        game->drawFrame();
        // The texture's context is made active before glGetError, so the error read belongs to the
        // frame just drawn, and a failure names the state.
        EXPECT_TRUE(target->setActive(true));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << gameStateName(game->gameState);
        // display() completes the texture's drawing before copyToImage reads it back.
        target->display();
        return target->getTexture().copyToImage();
    }

    TempDataFolder folder;
    std::optional<ZiroDarezaduza> game;
    std::optional<sf::RenderTexture> target;
};

TEST_F(FrameRendererGl, TitleShowsTheSkyGradientOfWorldZeroThenOne) {
    game->gameState = GameState::Title;
    // At state time 0 the title shows world 0, so the top row at both edges and the centre must
    // equal world 0's sky-top colour.
    game->stateTime = 0.0f;
    sf::Image image = frame();
    const WorldInfo& first = worldTable()[0];
    for (const unsigned x : {4u, 640u, 1275u})
        EXPECT_TRUE(colorNear(image.getPixel(x, 0), first.skyTopColor, 1)) << "top row, x " << x;
    // The backdrop's scenery covers much of the sky's lower part; above it the gradient shows.
    EXPECT_GT(skyShare(image, 100, lerpColor(first.skyTopColor, first.skyColor, 100.0f / 719.0f)), 0.5f);
    // The renderer takes world 0's fog colour, fog from 35 to 140, and the bright-world ambient of
    // 0.45.
    EXPECT_EQ(game->renderer.fogColor, first.fogColor);
    EXPECT_EQ(game->renderer.fogStart, 35.0f);
    EXPECT_EQ(game->renderer.fogEnd, 140.0f);
    EXPECT_EQ(game->renderer.ambient, 0.45f);

    // 7.5 s is past the seven-second step, so the title now shows world 1.
    game->stateTime = 7.5f;
    image = frame();
    EXPECT_TRUE(colorNear(image.getPixel(4, 0), worldTable()[1].skyTopColor, 1));
    EXPECT_GT(skyShare(image, 100, lerpColor(worldTable()[1].skyTopColor, worldTable()[1].skyColor, 100.0f / 719.0f)),
              0.5f);
}

TEST_F(FrameRendererGl, FlashWhitensTheWholeTargetBarsIncluded) {
    game->gameState = GameState::Settings;
    game->stateTime = 0.0f;
    // 1280 by 1024 letterboxes a 1280 by 720 interface with 152-row bars, so rows 1 and 1022 fall
    // inside the bars.
    const sf::Image plain = frame(1280, 1024);
    // A timer of 1.0 is past the last quarter second, so the flash is at its full alpha of 160.
    game->flashTimer = 1.0f;
    const sf::Image image = frame(1280, 1024);
    // White at alpha 160 over the plain pixel: a channel of 0 becomes 160 and a channel of 255
    // stays 255.
    auto flashed = [](std::uint8_t under) { return int(under) + (255 - int(under)) * 160 / 255; };
    for (const unsigned y : {1u, 1022u}) {
        const sf::Color under = plain.getPixel(600, y);
        EXPECT_TRUE(colorNear(image.getPixel(600, y), flashed(under.r), flashed(under.g), flashed(under.b), 2))
            << "in the bar at row " << y;
    }
    // The bars of the plain frame show world 0's sky top, so the flash is measured over sky.
    EXPECT_TRUE(colorNear(plain.getPixel(600, 1), worldTable()[0].skyTopColor, 1));
}

TEST_F(FrameRendererGl, DarkWorldsShowStars) {
    game->gameState = GameState::Title;
    // 21 s / 7 selects world 3, a dark world.
    game->stateTime = 7.0f * 3.0f;
    const sf::Image image = frame();
    const WorldInfo& storm = worldTable()[3];
    int bright = 0;
    for (unsigned y = 0; y < 500; ++y) {
        for (unsigned x = 0; x < 1280; ++x) {
            const sf::Color c = image.getPixel(x, y);
            // A pixel counts as bright when its red and green exceed the storm sky by more than
            // 40. Only the top 500 rows are scanned, which lie above the stars' 70 % limit of 504.
            if (c.r > colorRed(storm.skyColor) + 40 && c.g > colorGreen(storm.skyColor) + 40) ++bright;
        }
    }
    EXPECT_GT(bright, 160) << "about 160 small stars of 1 to 3 pixels";
    EXPECT_EQ(game->renderer.ambient, 0.55f);
}

TEST_F(FrameRendererGl, EveryStateDrawsWithoutGlError) {
    // Every state is drawn once at 640 by 360, and frame() checks for a GL error after each one.
    for (int state = 0; state < kGameStateCount; ++state) {
        game->gameState = GameState(state);
        game->stateTime = 1.0f;
        frame(640, 360);
    }
    // Next comes a two-player scene in world 6: heroes 3 and 10 at x -1 and +1, both facing yaw
    // pi, with cameras aimed one unit above them.
    game->gameState = GameState::Playing;
    game->twoPlayerMode = true;
    game->level.world = 6;
    game->animClock = 20.0f;
    const int heroes[] = {3, 10};
    for (int i = 0; i < 2; ++i) {
        Player& player = game->players[std::size_t(i)];
        player.hero = heroes[i];
        player.state.pos = {2.0f * float(i) - 1.0f, 0.0f, 0.0f};
        player.state.yaw = 3.1415927f;
        player.camera.focus = player.state.pos + Vec3{0.0f, 1.0f, 0.0f};
        player.camera.yaw = 0.2f;
    }
    // Twelve platforms sit on a circle of radius 9 at 0.5236 rad (30 degree) steps. Their heights
    // cycle through -0.5, -0.1 and 0.3, their kinds cycle through 0 to 8, and they alternate round
    // and boxed. Twelve decorations sit at radius 16, turned 0.2 rad further on, and every fourth
    // one is distant at double scale.
    for (int i = 0; i < 12; ++i) {
        const float a = 0.5236f * float(i);
        const std::int32_t kind = i % 9;
        game->level.platforms.push_back(
            makePlatform({9.0f * std::sin(a), -0.5f + 0.4f * float(i % 3), 9.0f * std::cos(a)}, 2.0f, 1.5f, a, i % 2 == 0, kind));
        Decoration d;
        d.pos = {16.0f * std::sin(a + 0.2f), 0.0f, 16.0f * std::cos(a + 0.2f)};
        d.style = i % 3;
        d.distant = i % 4 == 0 ? 1 : 0;
        d.scale = d.distant ? 2.0f : 1.0f;
        game->level.decorations.push_back(d);
    }
    game->level.platforms.push_back(makePlatform({0, 0, 0}, 4.0f, 4.0f, 0.0f, true, PlatformSolid));
    // The odd width of 1281 splits into two 640-wide views with a spare middle column, and the
    // image is saved to the figure folder.
    const sf::Image split = frame(1281, 540);
    EXPECT_TRUE(split.saveToFile(figureFolder() + "/frame_two_players.png"));
    // Drawing the views switches the current player, so afterwards player 1 (index 0) must be
    // current again, together with its hero.
    EXPECT_EQ(game->currentPlayerIndex, 0) << "player 1 is current again after the views";
    EXPECT_EQ(game->currentPlayer, &game->players[0]);
    EXPECT_EQ(game->currentHero, game->players[0].hero);
}

}  // namespace
