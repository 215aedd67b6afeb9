#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <SFML/Network/TcpListener.hpp>
#include <SFML/Network/UdpSocket.hpp>
#include <gtest/gtest.h>

#include "multiplayer/invite_code.h"
#include "tests/multiplayer/host_net_fixture.h"
#include "tests/multiplayer/wire_text.h"
#include "tests/support/scoped_env.h"

using namespace mp;

namespace {

using LobbyHostJoin = LobbyHostNet;

TEST_F(LobbyHostJoin, HelloIsWelcomedAnnouncedAndListedByteForByte) {
    RawClient& bob = join("Bob", 4);
    ASSERT_EQ(bob.received().size(), 3u);
    EXPECT_EQ(bob.received()[0], wireBytes("02 01"));
    EXPECT_EQ(bob.last<NoticeMessage>(MessageType::Notice).text, "Bob joined the lobby!");
    EXPECT_EQ(bob.types()[1], MessageType::Notice);
    EXPECT_EQ(bob.received()[2], wireBytes("04  02 00 00 00 00 00000000 02"
                                           "  00 00000005 'Alice' 02 00 00000000 00 00 03 00 01"
                                           "  01 00000003 'Bob'   04 00 00000000 00 00 03 00 01"));
    EXPECT_EQ(hostNotices(), (std::vector<std::string>{"Bob joined the lobby!"}));

    // Everyone already in hears of the next one.
    RawClient& carol = join("Carol");
    EXPECT_EQ(carol.last<WelcomeMessage>(MessageType::Welcome).memberId, 2);
    EXPECT_EQ(noticesOf(bob).back(), "Carol joined the lobby!");
    EXPECT_EQ(bob.last<LobbyStateMessage>(MessageType::LobbyState).members.size(), 3u);
}

struct RefusalCase {
    const char* what;
    int othersFirst;  // players who join before
    std::uint32_t version;
    const char* word;
    const char* reason;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.what; }

class LobbyHostRefusal : public LobbyHostNet, public ::testing::WithParamInterface<RefusalCase> {};

// The refused side reads the whole reason and then the end of the stream, even with
// more of its own bytes still unread by the host.
TEST_P(LobbyHostRefusal, SaysWhyAndHangsUpCleanly) {
    const RefusalCase& refusal = GetParam();
    const char* names[] = {"Bob", "Carol", "Dave", "Erin", "Frank"};
    for (int i = 0; i < refusal.othersFirst; ++i) join(names[i]);
    const std::size_t membersBefore = host.members.size();
    hostEvents.clear();

    RawClient& late = connectClient();
    Bytes stream = encodeFrame(encodeMessage(HelloMessage{refusal.version, refusal.word, "Zed", 1}));
    // More than the host reads at once, so some is still unread when it refuses.
    for (int i = 0; i < 2000; ++i) appendFrame(stream, encodeMessage(PingMessage{}));
    late.sendBytes(stream);

    ASSERT_TRUE(waitFor([&] { return late.hungUp(); }));
    ASSERT_EQ(late.received().size(), 1u);
    RefuseMessage said;
    ASSERT_TRUE(decodeMessage(late.received()[0], said));
    EXPECT_EQ(said.reason, refusal.reason);
    EXPECT_EQ(host.members.size(), membersBefore);
    EXPECT_TRUE(hostNotices().empty());

    // The host closes its end once the other side hangs up, or after two seconds.
    ASSERT_EQ(host.closingSockets.size(), 1u);
    if (refusal.othersFirst == 0) {
        advance(2.1f);
    } else {
        late.disconnect();
        ASSERT_TRUE(waitFor([&] { return host.closingSockets.empty(); }));
    }
    EXPECT_TRUE(host.closingSockets.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyHostRefusal,
    ::testing::Values(RefusalCase{"seventh player", 5, 2, "zirodarezaduza", "That lobby is full."},
                      RefusalCase{"version 3 to a full lobby", 5, 3, "zirodarezaduza",
                                  "That lobby is on a different version of the game."},
                      RefusalCase{"version 3", 0, 3, "zirodarezaduza", "That lobby is on a different version of the game."},
                      RefusalCase{"another game", 0, 2, "vaveze", "That code is for a different game."},
                      RefusalCase{"another game and version", 5, 3, "", "That code is for a different game."}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A first message other than a readable Hello closes the connection without a word.
TEST_F(LobbyHostJoin, AnythingButAReadableHelloFirstIsClosedSilently) {
    const std::vector<Bytes> openings = {
        encodeFrame(encodeMessage(PingMessage{})),
        encodeFrame(encodeMessage(HeroMessage{3})),
        encodeFrame(wireBytes("01 00000002 0000000E 'zirodarezaduza' 00000003 'Bob'")),  // no hero byte
        encodeFrame(wireBytes("01 00000002 FFFFFFFF")),  // a word longer than the packet
    };
    for (const Bytes& opening : openings) {
        RawClient& stranger = connectClient();
        stranger.sendBytes(opening);
        ASSERT_TRUE(waitFor([&] { return stranger.hungUp(); }));
        EXPECT_TRUE(stranger.received().empty());
    }
    EXPECT_EQ(host.members.size(), 1u);
    EXPECT_TRUE(hostNotices().empty());
}

TEST_F(LobbyHostJoin, HeroChangesAreClampedAndListed) {
    RawClient& bob = join("Bob", 250);
    EXPECT_EQ(member("Bob")->hero, 17) << "a hero index from a peer is clamped";
    bob.send(HeroMessage{6});
    ASSERT_TRUE(waitFor([&] { return member("Bob")->hero == 6; }));
    settle();
    EXPECT_EQ(bob.last<LobbyStateMessage>(MessageType::LobbyState).members[1].hero, 6);
}

TEST_F(LobbyHostJoin, ASilentMemberIsDroppedAfter15Seconds) {
    RawClient& bob = join("Bob");
    RawClient& carol = join("Carol");
    hostEvents.clear();
    advanceWithPings(14.0f, {&carol});
    ASSERT_NE(member("Bob"), nullptr) << "not yet";
    advanceWithPings(2.0f, {&carol});
    EXPECT_EQ(member("Bob"), nullptr);
    EXPECT_NE(member("Carol"), nullptr) << "Pings keep a member";
    EXPECT_EQ(hostNotices(), (std::vector<std::string>{"Bob left the lobby."}));
    ASSERT_TRUE(waitFor([&] { return bob.hungUp(); }));
    const auto listed = carol.last<LobbyStateMessage>(MessageType::LobbyState).members;
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].name, "Carol");
}

TEST_F(LobbyHostJoin, ByeLeavesAndTheOthersAreTold) {
    RawClient& bob = join("Bob");
    RawClient& carol = join("Carol");
    hostEvents.clear();
    carol.send(ByeMessage{});
    ASSERT_TRUE(waitFor([&] { return member("Carol") == nullptr; }));
    settle();
    EXPECT_EQ(hostNotices(), (std::vector<std::string>{"Carol left the lobby."}));
    EXPECT_EQ(bob.last<LobbyStateMessage>(MessageType::LobbyState).members.size(), 2u);
    EXPECT_TRUE(noticesOf(bob).back().find("Carol left") == std::string::npos) << "the leaving notice is the host's own";
}

// An over-long frame and a crowd of connections that never say Hello cost the host
// nothing its members notice: their messages keep flowing.
TEST_F(LobbyHostJoin, OversizeFramesAndSilentCrowdsLeaveMembersServed) {
    RawClient& bob = join("Bob");
    RawClient& carol = join("Carol");

    RawClient& flooder = connectClient();
    flooder.sendBytes(wireBytes("00010001"));  // announces 64 KiB + 1
    ASSERT_TRUE(waitFor([&] { return flooder.hungUp(); }));

    std::vector<RawClient*> crowd;
    for (int i = 0; i < 20; ++i) crowd.push_back(&connectClient());
    settle();
    settle();
    int open = 0;
    for (RawClient* silent : crowd) open += silent->hungUp() ? 0 : 1;
    EXPECT_EQ(open, 8) << "at most eight connections wait for their Hello";

    StateMessage state;
    state.report.x = 5.0f;
    bob.send(state);
    ASSERT_TRUE(waitFor([&] { return carol.count(MessageType::State) == 1; }));
    EXPECT_EQ(carol.last<ForwardedStateMessage>(MessageType::State).memberId, 1);

    // Once the silent ones time out, a newcomer gets in again.
    advanceWithPings(16.0f, {&bob, &carol});
    EXPECT_EQ(host.peers.size(), 2u);
    RawClient& dave = join("Dave");
    EXPECT_EQ(dave.last<WelcomeMessage>(MessageType::Welcome).memberId, 3);
    EXPECT_EQ(host.members.size(), 4u);
}

// Until it is welcomed a connection may send one thing, a readable Hello: an empty
// packet closes it like any other first message, and one that says nothing is closed
// 15 s after it came. Players get in all along.
TEST_F(LobbyHostJoin, ConnectionsWithoutAHelloAreClosedWithinTheIdleLimit) {
    std::vector<RawClient*> silent;
    std::vector<RawClient*> sendingEmptyPackets;
    for (int i = 0; i < 4; ++i) silent.push_back(&connectClient());
    for (int i = 0; i < 4; ++i) sendingEmptyPackets.push_back(&connectClient());
    ASSERT_TRUE(waitFor([&] { return host.peers.size() == 8; }));
    const auto allHungUp = [](const std::vector<RawClient*>& group) {
        return std::all_of(group.begin(), group.end(), [](const RawClient* c) { return c->hungUp(); });
    };

    std::vector<RawClient*> players;
    for (int second = 0; second < 45; ++second) {
        if (second == 5 || second == 20 || second == 40) {
            RawClient& player = join("Player" + std::to_string(second));
            EXPECT_EQ(player.count(MessageType::Welcome), 1u) << "joined at " << second << " s";
            players.push_back(&player);
        }
        for (RawClient* stranger : sendingEmptyPackets)
            if (!stranger->hungUp()) stranger->sendBytes(wireBytes("00000000"));
        for (RawClient* player : players) player->send(PingMessage{});
        settle();
        if (second == 0) {
            EXPECT_TRUE(waitFor([&] { return allHungUp(sendingEmptyPackets); })) << "an empty packet closes at once";
        }
        if (second == 14) {
            advance(1.2f);
            EXPECT_TRUE(waitFor([&] { return allHungUp(silent); })) << "still open after 15.2 s";
        } else {
            advance(1.0f);
        }
    }
    EXPECT_EQ(host.members.size(), 4u);
    EXPECT_EQ(host.peers.size(), 3u);
}

// Eight connections that never say Hello fill the waiting places; a player who comes
// then takes the place of the oldest of them.
TEST_F(LobbyHostJoin, APlayerTakesThePlaceOfTheOldestConnectionWithoutAHello) {
    std::vector<RawClient*> strangers;
    for (int i = 0; i < 8; ++i) {
        strangers.push_back(&connectClient());
        ASSERT_TRUE(waitFor([&] { return host.peers.size() == strangers.size(); }));
    }
    RawClient& bob = join("Bob");
    EXPECT_EQ(bob.last<WelcomeMessage>(MessageType::Welcome).memberId, 1);
    ASSERT_TRUE(waitFor([&] { return strangers[0]->hungUp(); }));
    settle();
    for (std::size_t i = 1; i < strangers.size(); ++i) EXPECT_FALSE(strangers[i]->hungUp()) << i;
    EXPECT_EQ(host.peers.size(), 8u);
    EXPECT_EQ(hostNotices(), (std::vector<std::string>{"Bob joined the lobby!"}));
}

// A message the host cannot read whole changes nothing and is not passed on; the
// member stays.
TEST_F(LobbyHostJoin, UnreadableMessagesOfMembersAreDroppedWhole) {
    RawClient& bob = join("Bob");
    RawClient& carol = join("Carol");
    carol.clear();

    StateMessage poisoned;
    poisoned.report.x = 3.0f;
    poisoned.report.z = std::numeric_limits<float>::quiet_NaN();
    bob.send(poisoned);
    Bytes cutHero = encodeMessage(HeroMessage{5});
    cutHero.pop_back();
    bob.sendBytes(encodeFrame(cutHero));
    StateMessage good;
    good.report.x = 7.0f;
    good.report.matchNumber = 4;
    bob.send(good);

    ASSERT_TRUE(waitFor([&] { return carol.count(MessageType::State) == 1; }));
    settle();
    EXPECT_EQ(carol.count(MessageType::State), 1u);
    const ForwardedStateMessage forwarded = carol.last<ForwardedStateMessage>(MessageType::State);
    EXPECT_FLOAT_EQ(forwarded.report.x, 7.0f);
    EXPECT_EQ(forwarded.memberId, 1);
    EXPECT_FLOAT_EQ(member("Bob")->receivedPos.x, 7.0f);
    EXPECT_EQ(member("Bob")->matchNumber, 4);
    EXPECT_EQ(member("Bob")->hero, 4);
    EXPECT_FALSE(bob.hungUp());
    EXPECT_EQ(bob.count(MessageType::State), 0u) << "a state is never echoed to its sender";
}

TEST_F(LobbyHostJoin, IdsWrapAfter250ToTheLowestFreeAndNeverRepeat) {
    join("Bob");  // keeps id 1
    host.nextId = 248;
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i) {
        RawClient& visitor = join("Visitor");
        ids.push_back(visitor.last<WelcomeMessage>(MessageType::Welcome).memberId);
        visitor.send(ByeMessage{});
        ASSERT_TRUE(waitFor([&] { return host.members.size() == 2; }));
    }
    EXPECT_EQ(ids, (std::vector<int>{248, 249, 250, 2, 3}));

    // An id still held by a connection is skipped as well.
    RawClient& carol = join("Carol");
    const int carolId = carol.last<WelcomeMessage>(MessageType::Welcome).memberId;
    host.nextId = carolId;
    EXPECT_NE(join("Dave").last<WelcomeMessage>(MessageType::Welcome).memberId, carolId);
}

TEST_F(LobbyHostJoin, DiscoveryAnnouncesTheLobbyOnceASecond) {
    sf::UdpSocket listening;
    ASSERT_EQ(listening.bind(discoveryPort), sf::Socket::Done);
    listening.setBlocking(false);
    std::vector<std::string> heard;
    const auto hear = [&] {
        char buffer[512];
        std::size_t size = 0;
        sf::IpAddress from;
        unsigned short port = 0;
        while (listening.receive(buffer, sizeof(buffer), size, from, port) == sf::Socket::Done)
            heard.emplace_back(buffer, size);
        return !heard.empty();
    };
    advance(0.9f);
    settle();
    EXPECT_FALSE(hear()) << "not before a second has passed";
    advance(0.2f);
    ASSERT_TRUE(waitFor(hear));
    EXPECT_EQ(heard.front(), "zirodarezaduza 2\n47797\nAlice\n1/6");
    advance(1.1f);
    ASSERT_TRUE(waitFor([&] { return hear() && heard.size() == 2; }));
}

TEST_F(LobbyHostJoin, ClosingALocalLobbySendsNothing) {
    RawClient& bob = join("Bob");
    bob.clear();
    host.leave();
    EXPECT_EQ(host.role, Role::None);
    EXPECT_TRUE(host.members.empty());
    for (int i = 0; i < 200 && !bob.hungUp(); ++i) {
        bob.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(bob.hungUp());
    EXPECT_TRUE(bob.received().empty());
}

// A host that closed its lobby, with its connections still in their closing wait,
// opens the next lobby on the same port, so its code does not change.
TEST_F(LobbyHostJoin, ReopeningALobbyTakesTheSamePort) {
    join("Bob");
    host.leave();
    ASSERT_TRUE(host.hostLobby(false, "Alice", 2));
    EXPECT_EQ(host.portIndex, 0);
}

TEST(LobbyHostOpening, BusyPortsFailALocalLobbyButNotAnOnlineOne) {
    Lobby first;
    ASSERT_TRUE(first.hostLobby(false, "Alice", 0));
    Lobby second;
    ASSERT_TRUE(second.hostLobby(false, "Bob", 0));
    EXPECT_EQ(second.portIndex, 1) << "a second lobby on one machine takes the next port";
    EXPECT_EQ(second.inviteCode, makeInviteCode(0x7F000001u, 1, false));
    EXPECT_EQ(second.status, "Anyone on the same Wi-Fi can join with this code, or find the lobby in their list.");

    sf::TcpListener third;
    sf::TcpListener fourth;
    ASSERT_EQ(third.listen(lobbyPort(2)), sf::Socket::Done);
    ASSERT_EQ(fourth.listen(lobbyPort(3)), sf::Socket::Done);

    Lobby local;
    local.error = "older";
    EXPECT_FALSE(local.hostLobby(false, "Carol", 0));
    EXPECT_EQ(local.error, "Couldn't start a lobby: the game's network ports are busy.");
    EXPECT_EQ(local.role, Role::None);
    EXPECT_TRUE(local.members.empty());

    Lobby online;
    EXPECT_TRUE(online.hostLobby(true, "Dave", 3));
    EXPECT_EQ(online.role, Role::Host);
    EXPECT_TRUE(online.online);
    EXPECT_EQ(online.portIndex, -1);
    EXPECT_EQ(online.broadcaster, nullptr) << "no port, no discovery";
    EXPECT_TRUE(online.inviteCode.empty());
    EXPECT_EQ(online.status, "Connecting to the online relay...");
    EXPECT_NE(online.roomId, 0u);
    online.updateHost(1.5f);  // nothing to accept, nothing to announce
    EXPECT_EQ(online.members.size(), 1u);
}

TEST(LobbyHostOpening, WithoutAnAddressOverrideTheCodeFallsBackToLoopback) {
    if (std::string(std::getenv("ZD_NETNS") ? std::getenv("ZD_NETNS") : "") != "1")
        GTEST_SKIP() << "needs the private network namespace, where no other address exists";
    ScopedEnv noOverride("ZD_LOCAL_ADDRESS", "");
    Lobby lobby;
    ASSERT_TRUE(lobby.hostLobby(false, "Alice", 0));
    EXPECT_EQ(lobby.localAddress, 0x7F000001u);
    EXPECT_EQ(lobby.inviteCode, makeInviteCode(0x7F000001u, 0, false));
    ASSERT_EQ(lobby.members.size(), 1u);
    EXPECT_EQ(lobby.members[0].id, 0);
    EXPECT_NE(lobby.broadcaster, nullptr);
}

// A welcomed client says goodbye after whatever it still had to send, and gives up
// after about a second when the host does not read.
TEST(LobbyClientLeave, SaysByeAfterItsQueueAndNeverHangs) {
    sf::TcpListener server;
    ASSERT_EQ(server.listen(47850), sf::Socket::Done);
    const auto connectedClient = [&](Lobby& lobby, sf::TcpSocket& accepted) {
        lobby.role = Role::Client;
        lobby.joined = true;
        lobby.hostLink = makePeer();
        ASSERT_EQ(lobby.hostLink->socket->connect(sf::IpAddress::LocalHost, 47850, sf::seconds(2)), sf::Socket::Done);
        ASSERT_EQ(server.accept(accepted), sf::Socket::Done);
    };

    Lobby polite;
    sf::TcpSocket politeEnd;
    connectedClient(polite, politeEnd);
    polite.hostLink->queue(makeMessagePacket(FinishMessage{21.0f}));
    polite.leave();
    EXPECT_EQ(polite.role, Role::None);
    EXPECT_EQ(polite.hostLink, nullptr);
    FrameDecoder decoder;
    while (receiveIntoDecoder(politeEnd, decoder) == sf::Socket::Done) {
    }
    Bytes first;
    Bytes second;
    ASSERT_TRUE(decoder.popFrame(first));
    ASSERT_TRUE(decoder.popFrame(second));
    EXPECT_EQ(peekMessageType(first), MessageType::Finish);
    EXPECT_EQ(peekMessageType(second), MessageType::Bye);

    Lobby stuck;
    sf::TcpSocket deafEnd;  // never reads
    connectedClient(stuck, deafEnd);
    sf::Packet big;
    const std::vector<std::uint8_t> filler(60000, 0x55);
    big.append(filler.data(), filler.size());
    for (int i = 0; i < 400; ++i) stuck.hostLink->queue(big);
    const auto started = std::chrono::steady_clock::now();
    stuck.leave();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(stuck.role, Role::None);
    // About a second on an idle machine; the margin is for a loaded one. Without the
    // time limit leave() would never return.
    EXPECT_LT(seconds, 10.0) << "the goodbye send gives up";
}

}  // namespace
