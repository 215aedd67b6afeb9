#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <filesystem>
#include <optional>

#include "app/zirodarezaduza.h"
#include "platform/platform.h"
#include "render/context_settings.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/temp_data_folder.h"

namespace {

// build/scenario-output/hero beside the other scenario shots (the binary is build/tests/unit_tests).
std::string heroShotFolder() {
    const std::filesystem::path folder =
        std::filesystem::path(programFolder()).parent_path() / "scenario-output" / "hero";
    std::filesystem::create_directories(folder);
    return folder.string();
}

TEST(HeroFrameGl, ChapterZeroAfterASecondOfPlay) {
    if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
    TempDataFolder folder;
    ZiroDarezaduza game("");
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1280, 720, makeContextSettings(0)));
    game.renderTarget = &target;

    game.currentHero = 0;
    game.startLevel(0, 0);
    for (int frame = 0; frame < 60; ++frame) {
        game.input = InputState{};
        game.input.moveForward = 1.0f;
        game.input.jumpPressed = frame == 30;
        game.input.jumpHeld = frame >= 30;
        game.updateFrame(1.0f / 60.0f);
    }
    ASSERT_EQ(game.gameState, GameState::Playing);
    EXPECT_FALSE(game.players[0].state.onGround) << "in the air from the jump";
    EXPECT_GT(game.players[0].state.pos.z * game.players[0].state.pos.z + game.players[0].state.pos.x * game.players[0].state.pos.x,
              9.0f)
        << "ran off from the start point";

    game.drawFrame();
    ASSERT_TRUE(target.setActive(true));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    EXPECT_TRUE(image.saveToFile(heroShotFolder() + "/chapter0_one_second.png"));

    const sf::Color sky = image.getPixel(640, 2);
    int differing = 0;
    for (unsigned y = 400; y < 720; y += 8)
        for (unsigned x = 0; x < 1280; x += 8)
            if (image.getPixel(x, y) != sky) ++differing;
    EXPECT_GT(differing, 2000) << "the hub fills the lower part of the view";
}

}  // namespace
