/*
 * Runs the full game object on a test display, sending screenshots to a folder named through the
 * VAVEZE_OUT variable. It starts chapter 0 with damage off and plays 150 frames, walking forward
 * for the first 60 while drawing each frame. It then finds the enemy nearest the hero, checks that
 * it closed in on the hero and that removing it changes the picture, and checks that most other
 * enemies left their spawn points. Finally it checks that no GL error is pending.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>


#include "app/zirodarezaduza.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/scoped_env.h"
#include "tests/support/shot_folder.h"
#include "tests/support/temp_data_folder.h"

namespace {

// One frame at 60 per second, so the 150 frames are 2.5 s, of which the first 60 frames (1 s) have
// forward input.
constexpr float kFrame = 1.0f / 60.0f;

// A test-mode run of chapter 0: the hero walks out along the path for a few seconds
// while the enemies there patrol, chase and shoot. The nearest enemy ahead shows.
TEST(EnemiesFrameGl, ChapterZeroAfterAFewSecondsOfPlay) {
    if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
    TempDataFolder folder;
    const ScopedEnv out("VAVEZE_OUT", shotFolder("chapter_enemies"));
    ZiroDarezaduza game("dump");
    ASSERT_TRUE(game.initGame());
    ASSERT_TRUE(game.testTexture.has_value());

    game.currentSlot = -1;
    game.startLevel(0, 0);
    game.noDamage = true;
    // A copy of the level as spawned, so enemy positions can be compared after play.
    const Level spawned = game.level;
    for (int frame = 0; frame < 150; ++frame) {
        // Both inputs are reset each frame before feedTestInput. moveForward is set after it, so
        // this loop decides how far the hero walks.
        game.input = InputState{};
        game.player2Input = InputState{};
        game.feedTestInput(kFrame);
        game.input.moveForward = frame < 60 ? 1.0f : 0.0f;
        game.updateFrame(kFrame);
        game.drawFrame();
    }
    ASSERT_EQ(game.gameState, GameState::Playing);
    ASSERT_TRUE(game.saveScreenshot("chapter0_enemies"));

    const PlayerState& hero = game.players[0].state;
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < game.level.enemies.size(); ++i)
        if (lengthXZ(game.level.enemies[i].pos - hero.pos) < lengthXZ(game.level.enemies[nearest].pos - hero.pos))
            nearest = i;
    EnemySpawn& chaser = game.level.enemies[nearest];
    EXPECT_TRUE(chaser.alive);
    EXPECT_LT(lengthXZ(chaser.pos - hero.pos), lengthXZ(spawned.enemies[nearest].pos - hero.pos) - 1.0f)
        << "it came for the hero";

    // The picture with the nearest enemy is compared with one drawn after that enemy is killed
    // with no death timer, so the pixel difference comes from removing it.
    game.drawFrame();
    const sf::Image shown = targetImage(*game.testTexture);
    chaser.alive = 0;
    chaser.deathTimer = 0.0f;
    game.drawFrame();
    EXPECT_GT(differingPixels(shown, targetImage(*game.testTexture)), 1500) << "the enemy near the hero shows";

    int patrolling = 0;
    for (std::size_t i = 0; i < game.level.enemies.size(); ++i)
        if (!(game.level.enemies[i].pos == spawned.enemies[i].pos)) ++patrolling;
    // Up to two enemies may remain at their spawn points.
    EXPECT_GE(patrolling, int(game.level.enemies.size()) - 2) << "the others patrol on their own";

    // The texture's context is made active before glGetError, so the error is read from the
    // context the frames were drawn in.
    ASSERT_TRUE(game.testTexture->setActive(true));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
