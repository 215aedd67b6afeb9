/*
 * Renders two puzzle rooms of level 1 mid-play and saves a screenshot of each. SetUp skips when
 * there is no display, initialises the game, starts level 1 with damage off and runs 300 frames
 * before any test moves the hero. Each test looks up its room by puzzle kind and sets every player
 * down inside it with standInRoom. It then advances with play, which clears both players' inputs
 * every frame and draws once at the end.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>

#include "app/zirodarezaduza.h"
#include "level/platform_motion.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/scoped_env.h"
#include "tests/support/shot_folder.h"
#include "tests/support/temp_data_folder.h"

// Chapter 1's puzzle rooms in a test-mode run: the Crystal Order room while its tune
// plays, and the Brawl room with a wave on the floor. The shots are for looking at.

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PuzzleRoomsFrameGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(game.initGame());
        ASSERT_TRUE(game.testTexture.has_value());
        game.currentSlot = -1;
        game.startLevel(1, 0);
        game.noDamage = true;
        // Five seconds of game time pass here, so each test starts from a settled level rather
        // than the first frame of it.
        for (int i = 0; i < 300; ++i) game.updateFrame(kFrame);
    }

    int roomOfKind(int kind) const {
        for (std::size_t i = 0; i < game.level.puzzles.size(); ++i)
            if (game.level.puzzles[i].kind == kind) return int(i);
        // -1 when no puzzle has that kind; both tests assert against it before indexing.
        return -1;
    }

    // The hero set down in the room, off to the side of its near end, looking across it.
    void standInRoom(const Puzzle& puzzle) {
        const Platform& room = game.level.platforms[std::size_t(puzzle.room)];
        for (Player& player : game.players) {
            player.state.pos = platformFramePoint(room, {1.5f, 0.02f, -3.0f});
            player.state.vel = {};
            player.state.yaw = room.yaw;
            player.camera.yaw = room.yaw;
            player.camera.focus = player.state.pos + Vec3{0.0f, 1.4f, 0.0f};
        }
    }

    void play(int frames) {
        for (int i = 0; i < frames; ++i) {
            game.input = InputState{};
            game.player2Input = InputState{};
            game.updateFrame(kFrame);
        }
        // A single draw after the last update, so the screenshot shows exactly the state the
        // asserts check.
        game.drawFrame();
    }

    // Members are built in declaration order, so the temp folder and the environment variable are
    // in place before game is constructed.
    TempDataFolder folder;
    ScopedEnv out{"VAVEZE_OUT", shotFolder("puzzle_rooms")};
    ZiroDarezaduza game{"dump"};
};

TEST_F(PuzzleRoomsFrameGl, CrystalOrderMidDemonstration) {
    const int index = roomOfKind(PuzzleCrystalOrder);
    ASSERT_GE(index, 0);
    const Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
    standInRoom(puzzle);
    play(1);
    ASSERT_TRUE(puzzle.entered);
    play(45);
    ASSERT_GE(puzzle.showClock, 0.6f);
    ASSERT_LT(puzzle.showClock, 1.15f) << "the first note glows";
    ASSERT_TRUE(game.saveScreenshot("crystal_order_demo"));

    const sf::Image glowing = targetImage(*game.testTexture);
    // The reference above is const, so the clock is cleared through the level; the redraw without
    // the demonstration is then compared pixel by pixel with the glowing frame.
    game.level.puzzles[std::size_t(index)].showClock = -1.0f;
    game.drawFrame();
    EXPECT_GT(differingPixels(glowing, targetImage(*game.testTexture)), 200) << "the glowing crystal shows";
}

TEST_F(PuzzleRoomsFrameGl, BrawlWithAWaveRunning) {
    const int index = roomOfKind(PuzzleBrawl);
    ASSERT_GE(index, 0);
    const Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
    standInRoom(puzzle);
    play(70);
    ASSERT_TRUE(puzzle.brawlStarted);
    ASSERT_EQ(puzzle.wavesSpawned, 1);
    int fighters = 0;
    // Counts living enemies tagged with this room's index; the whole first wave must be on the
    // floor.
    for (const EnemySpawn& enemy : game.level.enemies) fighters += enemy.tag == index && enemy.alive ? 1 : 0;
    EXPECT_EQ(fighters, puzzle.waveSize);
    ASSERT_TRUE(game.saveScreenshot("brawl_running"));
}

}  // namespace
