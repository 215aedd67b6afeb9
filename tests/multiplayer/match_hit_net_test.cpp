/*
 * Hosts a LAN Battle lobby in the fixture game over loopback and talks to it through a RawClient
 * peer that speaks the wire directly, and checks when the game keeps its discovery socket open.
 * runUntil interleaves one game frame, one peer poll and a 1 ms sleep, so both ends of the
 * connection make progress in wall time. TearDown drops the peer before the host leaves its lobby.
 */
#include <chrono>
#include <thread>

#include "tests/multiplayer/host_net_fixture.h"
#include "tests/multiplayer/match_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

// A game hosting a LAN Battle, its peer a raw client speaking the wire.
class MatchHitNet : public MatchFixture {
protected:
    void TearDown() override {
        peer.disconnect();
        game.lobby.leave();
    }

    // Frames of the game until the condition holds; false after ~3 s.
    bool runUntil(const std::function<bool()>& condition) {
        // 3000 tries with at least 1 ms of sleep each give roughly 3 s before giving up.
        for (int tries = 0; tries < 3000; ++tries) {
            frame();
            peer.poll();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Declared before peer, so it is constructed before the peer and destroyed after it.
    ScopedEnv discoveryTarget{"ZD_DISCOVERY_TARGET", "127.0.0.1"};
    RawClient peer;
};

TEST_F(MatchHitNet, APeersHitReachesTheHostsPlayer) {
    ASSERT_TRUE(game.lobby.hostLobby(false, "Alice", 2)) << game.lobby.error;
    ASSERT_TRUE(peer.connect(mp::lobbyPort(game.lobby.portIndex)));
    peer.hello("Bob");
    ASSERT_TRUE(runUntil([&] { return peer.count(mp::MessageType::Welcome) == 1; }));
    game.lobby.setMatchSettings(std::uint8_t(MatchMode::Battle), 0, 0);
    game.lobby.startMatch();
    ASSERT_TRUE(runUntil([&] { return game.inMatch && peer.count(mp::MessageType::Start) == 1; }));
    // Enough frames for the start countdown to reach zero, which the next assert checks before any
    // hit is sent.
    for (int i = 0; i < 230; ++i) frame();
    ASSERT_LE(game.matchCountdown, 0.0f);
    // The host's own States reach the peer.
    ASSERT_TRUE(runUntil([&] { return peer.count(mp::MessageType::State) >= 2; }));

    // The hit is aimed at the host's own member id; once it is taken, the log reports three hearts
    // and the hero is left with two.
    peer.send(mp::HitMessage{game.lobby.ownId, mp::HitReport{1, 1, 0.0f, 1.0f}});
    ASSERT_TRUE(runUntil([&] { return game.hitsTaken == 1; }));
    EXPECT_TRUE(logHas("  hit taken from Bob (how 1) hearts 3 shield 0\n"));
    EXPECT_EQ(hero().hearts, 2);
}

// Leaving the menu for the title closes the socket, forgets found lobbies and resets the retry
// counter.
TEST_F(MatchHitNet, TheListenerOpensOnTheMenuOnlyOutsideALobby) {
    game.gameState = GameState::MultiplayerMenu;
    frame();
    EXPECT_TRUE(game.lobby.discoverySocket);
    game.lobby.foundLobbies.push_back({});
    game.gameState = GameState::Title;
    frame();
    EXPECT_FALSE(game.lobby.discoverySocket);
    EXPECT_TRUE(game.lobby.foundLobbies.empty());
    EXPECT_EQ(game.lobby.discoveryRetryFrames, 0);

    // With the port taken, a new try every 180 frames.
    sf::UdpSocket holder;
    // Another socket holds the discovery port, so opening fails: after 180 frames there is still
    // no socket and the counter reads 180, and the first frame after the port is freed opens it.
    ASSERT_EQ(holder.bind(mp::discoveryPort), sf::Socket::Done);
    game.gameState = GameState::MultiplayerMenu;
    frames(180);
    EXPECT_FALSE(game.lobby.discoverySocket);
    EXPECT_EQ(game.lobby.discoveryRetryFrames, 180);
    holder.unbind();
    frame();
    EXPECT_TRUE(game.lobby.discoverySocket);
}

}  // namespace
