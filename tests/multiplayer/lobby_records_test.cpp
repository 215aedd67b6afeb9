#include <string>

#include <gtest/gtest.h>

#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"

using namespace mp;

namespace {

// The values later code relies on: a member not yet heard from snaps to its first
// position (state age 99), has no match yet (-1) and full lives and hearts.
TEST(LobbyRecords, FreshRecordsStartFromTheirDefaults) {
    const Member member;
    EXPECT_EQ(member.id, 0);
    EXPECT_EQ(member.lives, 3);
    EXPECT_EQ(member.hearts, 3);
    EXPECT_EQ(member.matchNumber, -1);
    EXPECT_FLOAT_EQ(member.stateAge, 99.0f);
    EXPECT_EQ(member.botLevel, static_cast<int>(BotLevel::Normal));
    EXPECT_FALSE(member.bot);

    const LobbyEvent event;
    EXPECT_EQ(event.attackerId, -1);
    EXPECT_EQ(event.targetId, -1);
    EXPECT_EQ(event.damage, 1);
    EXPECT_EQ(event.seed, 0u);

    const Lobby lobby;
    EXPECT_EQ(lobby.role, Role::None);
    EXPECT_EQ(lobby.mode, MatchMode::Battle);
    EXPECT_EQ(lobby.nextId, 1);
    EXPECT_EQ(lobby.seed, 1u);
    EXPECT_FLOAT_EQ(lobby.firstFinishClock, -1.0f);
    EXPECT_EQ(lobby.portIndex, 0);
    EXPECT_FALSE(lobby.inLobby());
    static_assert(sizeof(MatchMode) == 1);

    const auto peer = makePeer();
    ASSERT_NE(peer->socket, nullptr);
    EXPECT_EQ(peer->memberId, -1);
    EXPECT_FALSE(peer->isWelcomed());
    EXPECT_FALSE(peer->isRelayPeer());
    EXPECT_TRUE(peer->outQueue.empty());
    EXPECT_TRUE(peer->inQueue.empty());
}

TEST(LobbyRecords, FourHundredAndFirstQueuedPacketIsDroppedAndThePeerStaysOpen) {
    const auto peer = makePeer();
    for (int i = 1; i <= 401; ++i) peer->queue(makeMessagePacket(NoticeMessage{"packet " + std::to_string(i)}));
    ASSERT_EQ(peer->outQueue.size(), maxQueuedPackets);
    EXPECT_FALSE(peer->closed);
    NoticeMessage last;
    ASSERT_TRUE(decodeMessage(packetBytes(peer->outQueue.back()), last));
    EXPECT_EQ(last.text, "packet 400");

    peer->outQueue.pop_front();
    peer->queue(makeMessagePacket(PingMessage{}));
    EXPECT_EQ(peer->outQueue.size(), maxQueuedPackets);
    EXPECT_EQ(peekMessageType(packetBytes(peer->outQueue.back())), MessageType::Ping);
}

TEST(LobbyRecords, InLobbyForAHostAndForAWelcomedClient) {
    Lobby lobby;
    lobby.role = Role::Host;
    EXPECT_TRUE(lobby.inLobby());
    lobby.role = Role::Client;
    EXPECT_FALSE(lobby.inLobby());
    lobby.joined = true;
    EXPECT_TRUE(lobby.inLobby());
}

TEST(LobbyRecords, LeaveEmptiesTheLobbyAndKeepsWhatOutlivesIt) {
    Lobby lobby;
    lobby.role = Role::Client;
    lobby.joined = true;
    lobby.running = true;
    lobby.offline = true;
    lobby.inviteCode = "VRIX-ABC-DEFG";
    lobby.status = "Joined on your local network.";
    lobby.error = "an earlier failure";
    lobby.members.resize(3);
    lobby.peers.push_back(makePeer());
    lobby.hostLink = makePeer();
    lobby.broadcaster = std::make_unique<sf::UdpSocket>();
    // Port 0 on loopback: the relay's connect fails at once and nothing leaves the machine.
    lobby.relay = std::make_unique<Relay>(mp::RelayBroker{"127.0.0.1", 0}, "vxtest", std::vector<std::string>{});
    lobby.mode = MatchMode::Race;
    lobby.mapIndex = 3;
    lobby.region = 2;
    lobby.matchNumber = 9;
    lobby.foundLobbies.push_back({sf::IpAddress(10, 0, 0, 2), 47798, "Ann", "2/6", 1.0f});

    lobby.leave();

    EXPECT_EQ(lobby.role, Role::None);
    EXPECT_FALSE(lobby.joined);
    EXPECT_FALSE(lobby.running);
    EXPECT_FALSE(lobby.offline);
    EXPECT_TRUE(lobby.inviteCode.empty());
    EXPECT_TRUE(lobby.status.empty());
    EXPECT_TRUE(lobby.members.empty());
    EXPECT_TRUE(lobby.peers.empty());
    EXPECT_EQ(lobby.hostLink, nullptr);
    EXPECT_EQ(lobby.broadcaster, nullptr);
    EXPECT_EQ(lobby.relay, nullptr);

    EXPECT_EQ(lobby.error, "an earlier failure");
    EXPECT_EQ(lobby.mode, MatchMode::Race);
    EXPECT_EQ(lobby.mapIndex, 3);
    EXPECT_EQ(lobby.region, 2);
    EXPECT_EQ(lobby.matchNumber, 9);
    EXPECT_EQ(lobby.foundLobbies.size(), 1u);
}

}  // namespace
