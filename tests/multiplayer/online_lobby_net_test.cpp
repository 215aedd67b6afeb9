// Whole lobbies in one process: a real host and real clients, the LAN ones finding the
// host through its discovery datagram and joining over loopback TCP, the online ones
// through a real MQTT broker on 127.0.0.1. Time is what the world feeds every lobby.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Network/TcpListener.hpp>
#include <gtest/gtest.h>

#include "multiplayer/invite_code.h"
#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/network_settings.h"
#include "platform/socket_options.h"
#include "tests/multiplayer/lobby_world.h"
#include "tests/support/net/fake_broker.h"
#include "tests/support/scoped_env.h"

namespace {

using nettest::LobbyWorld;
using Machine = nettest::LobbyWorld::Machine;

// Frames of this many seconds: one relay batch of broker 0 every five frames. The
// world sleeps a millisecond a frame, so game time runs about ten times faster than
// the broker's: a broker held up for a second would still look alive.
constexpr float kFrame = 0.01f;

// Text a refused joiner is closed with; the first test reaches it with six members (host, two
// clients and three bots) and then tries a LAN joiner and a code joiner.
const char* const kFull = "That lobby is full.";
// The host ends with this error only in the fallback case where neither broker answers and every
// lobby port is already held.
const char* const kNoRelay = "Couldn't reach the online relay. Check your internet connection and try again.";
// Status when neither broker answers but a lobby port could be bound, so the host hands out a
// local code instead of an online one.
const char* const kLocalFallback =
    "Couldn't reach the online relay, so this is a Local code (same Wi-Fi only). Check your internet connection.";
// Status of a host that reached a broker; SetUp requires it, and the fallback table expects it for
// both broker 0 and broker 1.
const char* const kOnlineCode =
    "Friends anywhere can join with this code. It goes through the online relay, so no router setup is needed.";

// "host:port" of the broker the test script started, from row 0 of the overrides.
std::string brokerAddress() {
    // Each caller evaluates this before constructing the ScopedEnv that uses it, so row 0 comes
    // from the environment the test started with, not from the test's own override.
    const mp::RelayBroker broker = mp::relayBroker(0);
    return broker.host + ":" + std::to_string(broker.port);
}

// A loopback address on a port closedPort reports as closed; the fallback table puts it in a
// broker row to make that broker unreachable.
std::string nowhere() { return "127.0.0.1:" + std::to_string(nettest::closedPort()); }

// Who is in a lobby, as every machine must see it.
struct Listed {
    int id;
    std::string name;
    int hero;
    bool bot;
    // The defaulted comparison checks all four fields, so two lists are equal only when ids,
    // names, heroes and bot flags match member by member.
    bool operator==(const Listed&) const = default;
};

// Members are copied in the lobby's own order, so comparing two results also checks that every
// machine orders the members the same way.
std::vector<Listed> listOf(const mp::Lobby& lobby) {
    std::vector<Listed> listed;
    for (const mp::Member& m : lobby.members) listed.push_back({m.id, m.name, m.hero, m.bot});
    return listed;
}

// Each test starts with the first machine already hosting as "Hana" through a broker, with an
// online invite code on show.
class OnlineLobby : public ::testing::Test {
protected:
    void SetUp() override {
        // Hosting finishes over later frames, so the invite code is only awaited after this call.
        host.lobby.hostLobby(true, "Hana", 1);
        ASSERT_EQ(host.lobby.role, mp::Role::Host);
        // runUntil advances the world in kFrame steps until the predicate holds; the streamed
        // status says why it gave up.
        ASSERT_TRUE(world.runUntil([&] { return !host.lobby.inviteCode.empty(); }, kFrame)) << host.lobby.status;
        ASSERT_TRUE(host.lobby.online) << host.lobby.status;
        ASSERT_EQ(host.lobby.status, kOnlineCode);
    }

    // A client that finds the host in its lobby list and joins that entry.
    void joinThroughTheList(Machine& client, const std::string& name, int hero) {
        // Opens the client's discovery socket; the host's datagram then fills foundLobbies as
        // frames run.
        ASSERT_TRUE(LobbyWorld::listenForLobbies(client.lobby));
        ASSERT_TRUE(world.runUntil([&] { return !client.lobby.foundLobbies.empty(); }, kFrame));
        const mp::FoundLobby found = client.lobby.foundLobbies.front();
        EXPECT_EQ(found.hostName, "Hana");
        // The announced port must equal the host's TCP listener port, so the datagram carries the
        // port the join really uses.
        EXPECT_EQ(found.port, host.lobby.listener.getLocalPort());
        client.lobby.discoverySocket.reset();  // the screen's driver closes it once the lobby is not idle
        client.lobby.joinLan(found.address, found.port, name, hero);
    }

    // A client that types the host's code.
    void joinThroughTheCode(Machine& client, const std::string& name, int hero) {
        // The code must parse as an online one, since SetUp only finishes after the host went
        // online.
        const mp::ParsedInvite code = mp::parseInviteCode(host.lobby.inviteCode);
        ASSERT_TRUE(code.valid && code.online);
        // code.port minus firstLobbyPort is the broker index joinOnline takes; the fallback test
        // checks this gives 1 for a host on broker 1.
        client.lobby.joinOnline(code.value, code.port - mp::firstLobbyPort, name, hero);
    }

    // Holds once the host has exactly memberCount members and every listed client has joined with
    // a list identical to the host's; false means runUntil gave up.
    bool everyoneSees(std::size_t memberCount, const std::vector<Machine*>& clients) {
        return world.runUntil(
            [&] {
                if (host.lobby.members.size() != memberCount) return false;
                return std::all_of(clients.begin(), clients.end(), [&](const Machine* c) {
                    return c->lobby.joined && listOf(c->lobby) == listOf(host.lobby);
                });
            },
            kFrame);
    }

    // Declared before world and host, so the broker override is set before any lobby is built and
    // is only undone after the world is destroyed, since members are destroyed in reverse order.
    ScopedEnv brokers{"ZD_RELAY_BROKERS", brokerAddress() + "," + brokerAddress()};
    LobbyWorld world;
    // Added first, the host takes member id 0, as the first test's expected list shows.
    Machine& host = world.add();
};

TEST_F(OnlineLobby, AHostAndTwoClientsAgreeAndASeventhIsRefusedEitherWay) {
    Machine& lan = world.add();
    Machine& remote = world.add();
    ASSERT_NO_FATAL_FAILURE(joinThroughTheList(lan, "Lana", 2));
    ASSERT_NO_FATAL_FAILURE(joinThroughTheCode(remote, "Remy", 3));
    ASSERT_TRUE(everyoneSees(3, {&lan, &remote}));
    // The two joins race: the one the host hears first is listed first, under the lower id.
    std::vector<Listed> joiners{{lan.lobby.ownId, "Lana", 2, false}, {remote.lobby.ownId, "Remy", 3, false}};
    // Sorting by id turns the race into a fixed expectation: whichever joiner has the lower id
    // must come right after the host.
    std::sort(joiners.begin(), joiners.end(), [](const Listed& a, const Listed& b) { return a.id < b.id; });
    EXPECT_EQ(listOf(host.lobby), (std::vector<Listed>{{0, "Hana", 1, false}, joiners[0], joiners[1]}));
    EXPECT_NE(lan.lobby.ownId, remote.lobby.ownId);
    EXPECT_EQ(lan.lobby.status, "Joined on your local network.");
    EXPECT_EQ(remote.lobby.status, "Joined over the internet.");
    EXPECT_EQ(remote.lobby.inviteCode, host.lobby.inviteCode);
    // Only the two human clients count as peers; the bots added next add none.
    EXPECT_EQ(host.lobby.peers.size(), 2u);

    // Three bots bring the lobby to six members, the count at which later joiners are refused.
    for (int hero : {4, 5, 6}) ASSERT_TRUE(host.lobby.addBot(hero, 1));
    ASSERT_TRUE(everyoneSees(6, {&lan, &remote}));

    Machine& lateLan = world.add();
    Machine& lateRemote = world.add();
    // Joins straight by loopback address and listener port, without going through discovery.
    lateLan.lobby.joinLan(sf::IpAddress::LocalHost, host.lobby.listener.getLocalPort(), "Late", 0);
    ASSERT_NO_FATAL_FAILURE(joinThroughTheCode(lateRemote, "Later", 0));
    // Role None on both late machines means each was turned away, whether it came over TCP or
    // through the relay.
    ASSERT_TRUE(world.runUntil(
        [&] { return lateLan.lobby.role == mp::Role::None && lateRemote.lobby.role == mp::Role::None; }, kFrame));
    EXPECT_TRUE(lateLan.closedWith(kFull)) << lateLan.lobby.error;
    EXPECT_TRUE(lateRemote.closedWith(kFull)) << lateRemote.lobby.error;

    // The refused never became members; the lobby carries on as it was.
    world.settle();
    EXPECT_EQ(host.lobby.members.size(), 6u);
    EXPECT_EQ(listOf(lan.lobby), listOf(host.lobby));
    EXPECT_EQ(listOf(remote.lobby), listOf(host.lobby));
}

TEST_F(OnlineLobby, AClosingHostEndsEveryClientWithTheTextOfItsWayIn) {
    Machine& lan = world.add();
    Machine& remote = world.add();
    Machine& secondRemote = world.add();
    ASSERT_NO_FATAL_FAILURE(joinThroughTheList(lan, "Lana", 2));
    ASSERT_NO_FATAL_FAILURE(joinThroughTheCode(remote, "Remy", 3));
    ASSERT_NO_FATAL_FAILURE(joinThroughTheCode(secondRemote, "Rosa", 4));
    ASSERT_TRUE(everyoneSees(4, {&lan, &remote, &secondRemote}));

    host.lobby.leave();
    // Leaving drops the host's role at once, before any frame carries the news to the clients.
    EXPECT_EQ(host.lobby.role, mp::Role::None);
    ASSERT_TRUE(world.runUntil(
        [&] {
            return lan.lobby.role == mp::Role::None && remote.lobby.role == mp::Role::None &&
                   secondRemote.lobby.role == mp::Role::None;
        },
        kFrame));
    // The closing text depends on the way in: both relay clients get one text, the LAN client one
    // that also allows for a dropped connection.
    EXPECT_TRUE(remote.closedWith("The host closed the lobby.")) << remote.lobby.error;
    EXPECT_TRUE(secondRemote.closedWith("The host closed the lobby.")) << secondRemote.lobby.error;
    EXPECT_TRUE(lan.closedWith("The host closed the lobby (or the connection dropped).")) << lan.lobby.error;
}

// Each case sets which broker rows reach the test broker and whether lobby ports are free, then
// checks the status, error and code the host ends with.
TEST(OnlineLobbyFallback, TheHostFallsBackBrokerByBrokerThenToItsLocalCode) {
    const struct {
        const char* name;
        bool brokerZero;
        bool brokerOne;
        bool portsFree;
        int brokerIndex;  // of the online code; -1: none
        const char* status;
        const char* error;
    } cases[] = {
        {"broker 0 answers", true, false, true, 0, kOnlineCode, ""},
        {"broker 0 closed", false, true, true, 1, kOnlineCode, ""},
        {"both closed, a port", false, false, true, -1, kLocalFallback, ""},
        {"both closed, no port", false, false, false, -1, "", kNoRelay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row is either the test broker or a closed port, so the host tries broker 0, then
        // broker 1, then falls back to a local code.
        ScopedEnv brokers("ZD_RELAY_BROKERS",
                          (c.brokerZero ? brokerAddress() : nowhere()) + "," + (c.brokerOne ? brokerAddress() : nowhere()));
        // Listeners on every lobby port keep the host from binding one; they are destroyed at the
        // end of each iteration, which frees the ports for the next case.
        std::array<sf::TcpListener, mp::lobbyPortCount> busy;
        if (!c.portsFree) {
            for (int i = 0; i < mp::lobbyPortCount; ++i) ASSERT_EQ(listenOnPort(busy[i], mp::lobbyPort(i)), sf::Socket::Done);
        }

        // A fresh world per case, so no host state carries over between cases.
        LobbyWorld world;
        Machine& host = world.add();
        ASSERT_TRUE(host.lobby.hostLobby(true, "Hana", 1));
        ASSERT_TRUE(world.runUntil(
            [&] { return !host.lobby.inviteCode.empty() || host.lobby.role == mp::Role::None; }, kFrame));

        EXPECT_EQ(host.lobby.status, c.status);
        // A non-empty error marks the case where hosting fails; that case has no code to check.
        if (*c.error) {
            EXPECT_TRUE(host.closedWith(c.error)) << host.lobby.error;
            continue;
        }
        ASSERT_EQ(host.lobby.role, mp::Role::Host);
        const mp::ParsedInvite code = mp::parseInviteCode(host.lobby.inviteCode);
        ASSERT_TRUE(code.valid);
        if (c.brokerIndex >= 0) {
            EXPECT_TRUE(host.lobby.online);
            EXPECT_TRUE(code.online);
            // The online code carries the room id as its value and the broker index as its port
            // offset.
            EXPECT_EQ(code.value, host.lobby.roomId);
            EXPECT_EQ(code.port - mp::firstLobbyPort, c.brokerIndex);
            EXPECT_NE(host.lobby.relay, nullptr);
        } else {
            EXPECT_FALSE(host.lobby.online);
            EXPECT_FALSE(code.online);
            // A local code must be exactly the one built from the host's local address and port
            // index with the online flag false.
            EXPECT_EQ(host.lobby.inviteCode,
                      mp::makeInviteCode(host.lobby.localAddress, host.lobby.portIndex, false));
            EXPECT_EQ(host.lobby.relay, nullptr);
        }
    }
}

// A full lobby, two players on the LAN and three through the broker, each sending its
// state 20 times a second for a minute of game time: every machine ends with the same
// list, and every player where its owner last put it.
TEST(OnlineLobbyLoad, AFullLobbySendingStatesForAMinuteAgreesEverywhere) {
    // Both rows name the same broker, so whichever index the host picks, clients reach it.
    ScopedEnv brokers("ZD_RELAY_BROKERS", brokerAddress() + "," + brokerAddress());
    LobbyWorld world;
    Machine& host = world.add();
    ASSERT_TRUE(host.lobby.hostLobby(true, "Hana", 1));
    ASSERT_TRUE(world.runUntil([&] { return host.lobby.online && !host.lobby.inviteCode.empty(); }, kFrame));
    const mp::ParsedInvite code = mp::parseInviteCode(host.lobby.inviteCode);

    std::vector<Machine*> clients;
    for (int i = 0; i < 5; ++i) {
        Machine& client = world.add();
        const std::string name = "Player " + std::to_string(i + 1);
        // The first two clients join over loopback TCP and the other three through the relay,
        // which with the host makes six members.
        if (i < 2)
            client.lobby.joinLan(sf::IpAddress::LocalHost, host.lobby.listener.getLocalPort(), name, i);
        else
            client.lobby.joinOnline(code.value, code.port - mp::firstLobbyPort, name, i);
        clients.push_back(&client);
    }
    ASSERT_TRUE(world.runUntil(
        [&] {
            return host.lobby.members.size() == 6 &&
                   std::all_of(clients.begin(), clients.end(), [&](const Machine* c) {
                       return c->lobby.joined && listOf(c->lobby) == listOf(host.lobby);
                   });
        },
        kFrame));

    constexpr float kFrameTime = 1.0f / 60.0f;
    // 3600 frames of 1/60 s make one minute of game time.
    constexpr int kFrames = 60 * 60;
    mp::PlayerReport last[5];
    for (int frame = 0; frame < kFrames; ++frame) {
        // Every third frame at 60 frames a second gives each client 20 state sends a second.
        if (frame % 3 == 0)
            for (int i = 0; i < 5; ++i) {
                const float t = static_cast<float>(frame) * kFrameTime;
                // Values depend on the frame and the client index, so a state left over from
                // earlier differs from the last one sent.
                last[i].x = 10.0f * static_cast<float>(i) + std::sin(t);
                last[i].z = std::cos(t + static_cast<float>(i));
                last[i].y = 0.5f * static_cast<float>(frame % 7);
                last[i].facing = t;
                last[i].hearts = 3 - frame % 3;
                // The state is only queued on the client's link to the host; it goes out as the
                // world runs frames.
                clients[i]->lobby.hostLink->queue(mp::makeMessagePacket(mp::StateMessage{last[i]}));
            }
        world.frame(kFrameTime);
        // The millisecond sleep gives the broker real time to relay between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A client that drops out at any point fails at once, with the frame it was lost on.
        for (const Machine* client : clients) ASSERT_EQ(client->lobby.role, mp::Role::Client) << "frame " << frame;
    }
    ASSERT_EQ(host.lobby.role, mp::Role::Host);

    // What is still on its way arrives.
    const auto positionsAgree = [&] {
        for (int i = 0; i < 5; ++i) {
            const int id = clients[i]->lobby.ownId;
            std::vector<const mp::Lobby*> viewers{&host.lobby};
            for (int j = 0; j < 5; ++j)
                if (j != i) viewers.push_back(&clients[j]->lobby);
            for (const mp::Lobby* viewer : viewers) {
                const auto seen = std::find_if(viewer->members.begin(), viewer->members.end(),
                                               [id](const mp::Member& m) { return m.id == id; });
                if (seen == viewer->members.end()) return false;
                if (seen->receivedPos.x != last[i].x || seen->receivedPos.y != last[i].y ||
                    seen->receivedPos.z != last[i].z || seen->hearts != last[i].hearts)
                    return false;
            }
        }
        return true;
    };
    // Further frames let states still in flight arrive before the check gives up.
    ASSERT_TRUE(world.runUntil(positionsAgree, kFrame));
    for (const Machine* client : clients) EXPECT_EQ(listOf(client->lobby), listOf(host.lobby));
    EXPECT_EQ(host.lobby.members.size(), 6u);
}

}  // namespace
