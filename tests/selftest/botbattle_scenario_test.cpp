#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/zirodarezaduza.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/test_frame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The "botbattle" scenario run headless as the frame loop runs it, without drawing; its log
// in a temporary folder.
class BotBattleScenario : public ::testing::Test {
protected:
    BotBattleScenario() {
        game.testMode = true;
        game.testLog.open(folder.root() + "/log.txt");
    }

    void frame() { runTestFrameWithoutDrawing(game); }

    std::string log() const {
        std::ifstream in(folder.root() + "/log.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempDataFolder folder;
    ScopedEnv hero{"VAVEZE_HERO", ScopedEnv::Unset{}};
    ScopedEnv map{"VAVEZE_MAP", ScopedEnv::Unset{}};
    ScopedEnv bots{"VAVEZE_BOTS", ScopedEnv::Unset{}};
    ScopedEnv watch{"VAVEZE_VSWATCH", ScopedEnv::Unset{}};
    ZiroDarezaduza game{"botbattle"};
};

TEST_F(BotBattleScenario, OpensAnOfflineLobbyWithTheListedBots) {
    setEnvironmentValue("VAVEZE_HERO", "99");
    setEnvironmentValue("VAVEZE_MAP", "9");
    setEnvironmentValue("VAVEZE_BOTS", "5:2,7");
    frame();

    EXPECT_EQ(game.botBattleStep, 1);
    EXPECT_EQ(game.gameState, GameState::Lobby);
    EXPECT_EQ(game.playerHero, 17);
    EXPECT_EQ(game.lobby.role, mp::Role::Host);
    EXPECT_TRUE(game.lobby.offline);
    EXPECT_EQ(game.lobby.mode, MatchMode::Battle);
    EXPECT_EQ(game.lobby.mapIndex, 3);
    ASSERT_EQ(game.lobby.members.size(), 2u);
    EXPECT_EQ(game.lobby.members[0].name, "You");
    EXPECT_EQ(game.lobby.members[0].hero, 17);
    EXPECT_TRUE(game.lobby.members[1].bot);
    EXPECT_EQ(game.lobby.members[1].hero, 5);
    EXPECT_EQ(game.lobby.members[1].botLevel, 2);
    // The menu's own bot choice is back to a random Normal bot.
    EXPECT_EQ(game.botHeroChoice, -1);
    EXPECT_EQ(game.botLevelChoice, 1);
    // Offline: nothing listens and nothing looks for lobbies.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(game.lobby.discoverySocket, nullptr);
    EXPECT_EQ(game.lobby.broadcaster, nullptr);
    EXPECT_EQ(game.lobby.listener.getLocalPort(), 0);
    EXPECT_EQ(log(), "practice lobby with 1 bots\n");
}

TEST_F(BotBattleScenario, WatchingGivesUpEveryLifeRightAfterTheCountdown) {
    setEnvironmentValue("VAVEZE_BOTS", "5 2 7 0");
    setEnvironmentValue("VAVEZE_VSWATCH", "1");
    int countdownFrames = 0;
    while (game.running && !(game.inMatch && game.matchCountdown <= 0.0f)) {
        frame();
        if (game.inMatch && game.matchCountdown > 0.0f) {
            ++countdownFrames;
            ASSERT_EQ(game.lobby.members[0].timesKnockedOut, 0);
            ASSERT_FALSE(game.outOfMatch);
        }
    }
    EXPECT_EQ(countdownFrames, 210);  // 3.5 s
    EXPECT_TRUE(game.outOfMatch);
    EXPECT_EQ(game.matchLives, 0);
    EXPECT_EQ(game.lobby.members[0].timesKnockedOut, 3);
    EXPECT_EQ(game.lobby.members[0].lives, 0);
    EXPECT_TRUE(game.lobby.running);  // two bots still fight it out

    // The player only watches: no input reaches the hero any more.
    frame();
    EXPECT_FLOAT_EQ(game.input.moveForward, 0.0f);
    EXPECT_FLOAT_EQ(game.input.moveX, 0.0f);
    EXPECT_FALSE(game.input.attackPressed);
}

TEST_F(BotBattleScenario, AStepLongerThanItsLimitEndsTheRun) {
    frame();
    ASSERT_EQ(game.botBattleStep, 1);
    game.botBattleStep = 2;  // a match that never reaches its results
    game.gameState = GameState::Lobby;
    game.stepClock = 220.0f;
    game.runTestStep(kFrame);  // 220 s is still within the limit
    EXPECT_TRUE(game.running);
    game.stepClock = 220.01f;
    game.runTestStep(kFrame);
    EXPECT_FALSE(game.running);
    EXPECT_EQ(game.exitCode, ExitTestTimeout);
    EXPECT_EQ(log(), "practice lobby with 0 bots\ntimeout at step 2\n");
}

}  // namespace
