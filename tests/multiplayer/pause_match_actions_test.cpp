#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "multiplayer/message_codec.h"
#include "tests/support/menu_driver.h"
#include "tests/support/temp_data_folder.h"

// The pause menu's "leave" item in a match: the host ends the match for everyone, a
// Battle client gives up its remaining lives before it goes back to the lobby.

namespace {

using namespace menu_driver;

constexpr int kLeaveItem = 3;

class PauseMatchActions : public ::testing::Test {
protected:
    void pauseInMatch(MatchMode mode) {
        game.gameState = GameState::Paused;
        game.inMatch = true;
        game.matchMode = mode;
    }
    std::vector<mp::LobbyEvent::Kind> eventKinds() const {
        std::vector<mp::LobbyEvent::Kind> kinds;
        for (const mp::LobbyEvent& event : game.lobby.events) kinds.push_back(event.kind);
        return kinds;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
};

TEST_F(PauseMatchActions, TheHostEndsABattleWithPlaces) {
    ASSERT_TRUE(game.lobby.startPractice("Alice", 0));
    ASSERT_TRUE(game.lobby.addBot(3, 1));
    ASSERT_TRUE(game.lobby.addBot(4, 1));
    game.lobby.startMatch();
    game.lobby.onKnockOut(game.lobby.members[0].id, game.lobby.members[1].id);  // Bot 1 knocked Alice out once
    pauseInMatch(MatchMode::Battle);
    game.lobby.events.clear();

    clickButton(game, kLeaveItem);
    EXPECT_FALSE(game.lobby.running);
    EXPECT_EQ(eventKinds(), (std::vector<mp::LobbyEvent::Kind>{mp::LobbyEvent::Kind::MatchOver}));
    std::vector<int> places;
    for (const mp::Member& member : game.lobby.members) places.push_back(member.place);
    EXPECT_EQ(places, (std::vector<int>{3, 1, 2}));
}

TEST_F(PauseMatchActions, TheHostEndsATogetherMatchUnranked) {
    ASSERT_TRUE(game.lobby.startPractice("Alice", 0));
    game.lobby.setMatchSettings(static_cast<std::uint8_t>(MatchMode::Together), 0, 0);
    game.lobby.startMatch();
    game.lobby.events.clear();
    pauseInMatch(MatchMode::Together);
    clickButton(game, kLeaveItem);
    EXPECT_FALSE(game.lobby.running);
    EXPECT_EQ(game.lobby.members[0].place, 0);

    // With no match running the item does nothing.
    game.lobby.events.clear();
    pauseInMatch(MatchMode::Together);
    clickButton(game, kLeaveItem);
    EXPECT_TRUE(game.lobby.events.empty());
    EXPECT_EQ(game.gameState, GameState::Paused);
}

TEST_F(PauseMatchActions, ABattleClientReportsEachRemainingLifeAsAFall) {
    game.lobby.role = mp::Role::Client;
    game.lobby.joined = true;
    game.lobby.ownId = 4;
    game.lobby.hostLink = mp::makePeer();
    // A relay link has no socket for the frame's lobby step to find closed.
    game.lobby.hostLink->relayId = "0000abcd";
    pauseInMatch(MatchMode::Battle);
    game.matchLives = 2;

    clickButton(game, kLeaveItem);
    EXPECT_FALSE(game.inMatch);
    EXPECT_EQ(game.gameState, GameState::Lobby);
    ASSERT_EQ(game.lobby.hostLink->outQueue.size(), 2u);
    for (const sf::Packet& packet : game.lobby.hostLink->outQueue) {
        mp::KnockOutMessage knockOut;
        ASSERT_TRUE(mp::decodeMessage(mp::packetBytes(packet), knockOut));
        EXPECT_EQ(knockOut.creditedId, 4);
    }

    // A client already out, or in a race, reports nothing.
    game.lobby.hostLink->outQueue.clear();
    pauseInMatch(MatchMode::Battle);
    game.outOfMatch = true;
    clickButton(game, kLeaveItem);
    pauseInMatch(MatchMode::Race);
    game.outOfMatch = false;
    clickButton(game, kLeaveItem);
    EXPECT_TRUE(game.lobby.hostLink->outQueue.empty());
    EXPECT_EQ(game.gameState, GameState::Lobby);
}

}  // namespace
