/*
 * Runs a minute of Battle traffic through a real loopback lobby host from the LobbyHostNet
 * fixture. It checks that the host forwards every state message to every other player in order,
 * never echoes one back, and routes each hit to its target. Each frame, five raw clients send a
 * StateMessage whose x carries the frame number, and every 60th frame a hit. The longest outgoing
 * peer queue is sampled after every host frame and must stay below maxQueuedPackets.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/multiplayer/host_net_fixture.h"

using namespace mp;

namespace {

using LobbyHostLoad = LobbyHostNet;

// Five players in a Battle each send their state every frame and a hit every second
// for a minute: every state reaches every other player, in order, and nothing is lost
// to a full queue.
TEST_F(LobbyHostLoad, AMinuteOfFullBattleTrafficArrivesWholeAndInOrder) {
    constexpr int playerCount = 5;
    constexpr int frames = 60 * 60;
    constexpr float dt = 1.0f / 60.0f;
    std::vector<RawClient*> players;
    for (int i = 0; i < playerCount; ++i) players.push_back(&join("P" + std::to_string(i + 1)));
    host.startMatch();
    settle();
    // Clearing drops the welcome and lobby messages, so only match traffic is counted.
    for (RawClient* player : players) player->clear();

    std::size_t longestQueue = 0;
    for (int frameIndex = 0; frameIndex < frames; ++frameIndex) {
        for (int i = 0; i < playerCount; ++i) {
            StateMessage state;
            state.report.matchNumber = host.matchNumber;
            state.report.x = static_cast<float>(frameIndex);  // the sequence number
            state.report.progress = static_cast<float>(i);
            players[i]->send(state);
            // Player id i+1 targets id (i+1)%5+1, the next id with wraparound. Id 5 targets
            // (5%5)+1 = 1.
            if (frameIndex % 60 == 0) players[i]->send(HitMessage{(i + 1) % playerCount + 1, HitReport{1, 1, 1.0f, 0.0f}});
        }
        frame(dt);
        // Sampling after every frame catches a queue peak that later draining would hide.
        for (const auto& peer : host.peers) longestQueue = std::max(longestQueue, peer->outQueue.size());
    }
    // Extra settling lets traffic still in flight on loopback arrive before counting.
    for (int i = 0; i < 20; ++i) settle();
    EXPECT_TRUE(host.running);
    EXPECT_LT(longestQueue, maxQueuedPackets);

    for (int i = 0; i < playerCount; ++i) {
        const int ownId = i + 1;
        std::map<int, std::vector<int>> sequences;  // by sender
        for (const auto& state : players[i]->all<ForwardedStateMessage>(MessageType::State))
            sequences[state.memberId].push_back(static_cast<int>(state.report.x));
        EXPECT_EQ(sequences.count(ownId), 0u) << "no echo";
        ASSERT_EQ(sequences.size(), static_cast<std::size_t>(playerCount - 1)) << "player " << ownId;
        for (const auto& [sender, received] : sequences) {
            ASSERT_EQ(received.size(), static_cast<std::size_t>(frames)) << sender << " to " << ownId;
            for (int k = 0; k < frames; ++k) ASSERT_EQ(received[k], k) << sender << " to " << ownId;
        }
        const auto hits = players[i]->all<RoutedHitMessage>(MessageType::Hit);
        // One hit every 60 frames over 3600 frames makes 60 hits.
        ASSERT_EQ(hits.size(), 60u) << "player " << ownId;
        // The attacker is the previous id with wraparound: for ownId 1, (1+5-2)%5+1 = 5; for ownId
        // 2, it is 1.
        const int attacker = (ownId + playerCount - 2) % playerCount + 1;
        for (const auto& hit : hits) EXPECT_EQ(hit.attackerId, attacker);
    }
}

}  // namespace
