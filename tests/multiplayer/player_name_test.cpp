/*
 * Tests how the player's name is loaded from the first line of player_name.txt in the game folder,
 * made up when that line is blank or the file is missing, cleaned and saved on confirmation, and
 * taken from VAVEZE_NAME in test mode without touching the file. The game and its temporary folder
 * come from MultiplayerMenuFixture; confirmation only saves the name when text entry mode is 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/multiplayer/multiplayer_menu_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

class PlayerName : public MultiplayerMenuFixture {
protected:
    // Starts every test without a name, so loadPlayerName and the title button have something to
    // fill in.
    PlayerName() { game.playerName.clear(); }

    bool nameFileExists() const { return std::filesystem::exists(folder.gameFolder() + "player_name.txt"); }
    // Mode 1 marks the typed text as the player's name, so commitPlayerName cleans it and saves
    // it.
    void confirmTyped(const std::string& typed) {
        game.textEntryMode = 1;
        game.playerName = typed;
        game.commitPlayerName();
    }
};

// A made-up name is "Player" followed by a number from 100 to 999.
bool isMadeUpName(const std::string& name) { return std::regex_match(name, std::regex("Player[1-9][0-9][0-9]")); }

TEST_F(PlayerName, ReadFromTheFirstLineOfTheFile) {
    struct Case {
        std::string file;
        std::string name;
    };
    // Only the first line counts, trimmed, with control bytes dropped and cut to fourteen
    // characters: "Maximilian the Great" becomes "Maximilian the".
    for (const Case& c : std::vector<Case>{{"  Zoe  \nsecond line", "Zoe"},
                                           {"Bob\r\n", "Bob"},
                                           {"Maximilian the Great", "Maximilian the"},
                                           {"Ann\x01\x7f!", "Ann!"}}) {
        SCOPED_TRACE(c.file);
        folder.writeGameFile("player_name.txt", c.file);
        game.playerName.clear();
        game.loadPlayerName();
        EXPECT_EQ(game.playerName, c.name);
    }
}

TEST_F(PlayerName, ABlankOrMissingFileGivesAMadeUpName) {
    game.loadPlayerName();
    EXPECT_TRUE(isMadeUpName(game.playerName)) << game.playerName;
    EXPECT_FALSE(nameFileExists());  // the made-up name waits for a confirmation

    // A blank first line counts as blank even when a later line holds a name.
    for (const std::string blank : {"\n", "  \t \r\nZoe"}) {
        folder.writeGameFile("player_name.txt", blank);
        game.loadPlayerName();
        EXPECT_TRUE(isMadeUpName(game.playerName)) << game.playerName;
    }
}

TEST_F(PlayerName, TestModeUsesTheEnvironmentAndTouchesNoFile) {
    game.testMode = true;
    folder.writeGameFile("player_name.txt", "FromFile");
    {
        // An unset or an empty variable both give "Tester".
        ScopedEnv name("VAVEZE_NAME", ScopedEnv::Unset{});
        game.loadPlayerName();
        EXPECT_EQ(game.playerName, "Tester");
    }
    {
        ScopedEnv name("VAVEZE_NAME", "");
        game.loadPlayerName();
        EXPECT_EQ(game.playerName, "Tester");
    }
    {
        ScopedEnv name("VAVEZE_NAME", "  Robo Tess ");
        game.loadPlayerName();
        EXPECT_EQ(game.playerName, "Robo Tess");
    }
    // In test mode the confirmed name is kept in memory, but the file keeps what was written
    // before.
    confirmTyped("Typed");
    EXPECT_EQ(game.playerName, "Typed");
    EXPECT_EQ(folder.readGameFile("player_name.txt"), "FromFile");
}

TEST_F(PlayerName, ConfirmingCleansAndSavesTheName) {
    // Empty input cleans to "Player", and that is what gets saved.
    confirmTyped("");
    EXPECT_EQ(game.playerName, "Player");
    EXPECT_EQ(folder.readGameFile("player_name.txt"), "Player");
    EXPECT_EQ(game.textEntryMode, 0);

    confirmTyped("  Lu\tna  ");
    EXPECT_EQ(game.playerName, "Luna");
    EXPECT_EQ(folder.readGameFile("player_name.txt"), "Luna");
    game.playerName.clear();
    game.loadPlayerName();
    EXPECT_EQ(game.playerName, "Luna");

    // Ending code typing leaves the name and the file alone.
    game.textEntryMode = 2;
    game.playerName = " raw ";
    game.commitPlayerName();
    EXPECT_EQ(game.textEntryMode, 0);
    EXPECT_EQ(game.playerName, " raw ");
    EXPECT_EQ(folder.readGameFile("player_name.txt"), "Luna");
}

TEST_F(PlayerName, AFailedWriteKeepsTheNameAndTheOldFile) {
    // A directory at the file's path makes the write fail; the typed name stays in memory, but a
    // reload finds no file and makes one up.
    std::filesystem::create_directories(folder.gameFolder() + "player_name.txt");
    confirmTyped("Zed");
    EXPECT_EQ(game.playerName, "Zed");
    EXPECT_TRUE(std::filesystem::is_directory(folder.gameFolder() + "player_name.txt"));
    game.playerName.clear();
    game.loadPlayerName();
    EXPECT_TRUE(isMadeUpName(game.playerName)) << game.playerName;
}

// In a practice lobby, confirming a name passes the current hero on to the player's own member but
// leaves its lobby name alone.
TEST_F(PlayerName, ConfirmingSendsTheHeroButKeepsTheLobbysName) {
    ASSERT_TRUE(game.lobby.startPractice("First", 0));
    game.playerHero = 6;
    confirmTyped("Second");
    EXPECT_EQ(game.lobby.members[0].hero, 6);
    EXPECT_EQ(game.lobby.members[0].name, "First");
}

TEST_F(PlayerName, TheTitlesMultiplayerButtonLoadsItWhenEmpty) {
    folder.writeGameFile("player_name.txt", "Kai");
    game.goToScreen(GameState::Title);
    game.stateTime = 1.0f;
    // Item 3 opens the multiplayer menu and loads the file, because no name is held yet.
    choose(3);
    EXPECT_EQ(game.gameState, GameState::MultiplayerMenu);
    EXPECT_EQ(game.playerName, "Kai");

    // Once a name is held, the file is not read again.
    folder.writeGameFile("player_name.txt", "Other");
    choose(100);
    EXPECT_EQ(game.gameState, GameState::Title);
    game.stateTime = 1.0f;
    choose(3);
    EXPECT_EQ(game.playerName, "Kai");
}

}  // namespace
