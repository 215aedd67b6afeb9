// A lobby client against hosts reduced to their sockets: a raw TCP host on loopback,
// and for the relay a scripted MQTT broker that plays the host's publications. Clocks
// are sums of dt; real waiting is only for threads and the loopback to catch up.

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "multiplayer/invite_code.h"
#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/mqtt_packets.h"
#include "multiplayer/relay_frames.h"
#include "tests/support/net/fake_broker.h"
#include "tests/support/net/fake_lobby_host.h"
#include "tests/support/net/raw_mqtt.h"
#include "tests/support/net/relay_payloads.h"
#include "tests/support/scoped_env.h"

namespace {

using mp::LobbyEvent;
using mp::MessageType;
using nettest::closedPort;
using nettest::FakeLobbyHost;
using relaytext::hostBlock;

const char* const kConnectFailed =
    "Couldn't reach that lobby. Check the code, and that you're both on the same Wi-Fi.";
const char* const kHostGone = "The host closed the lobby (or the connection dropped).";
const char* const kLanNoAnswer = "The lobby didn't answer.";
const char* const kRelayNoAnswer =
    "No lobby answered that code. Check it with the host, and that their lobby is still open.";
const char* const kNoRelay = "Couldn't reach the online relay. Check your internet connection and try again.";
const char* const kLostRelay = "Lost the connection to the online relay.";

// Passes only when the lobby is fully reset to Role::None and the same text appears both as the
// error and as the final Closed event, so the error field and the event log are checked to agree.
bool closedWith(const mp::Lobby& lobby, const std::string& text) {
    return lobby.role == mp::Role::None && lobby.error == text && !lobby.events.empty() &&
           lobby.events.back().kind == LobbyEvent::Kind::Closed && lobby.events.back().text == text;
}

// One client and the raw host it joins, stepped together.
class LanClient : public ::testing::Test {
protected:
    // Every later step pumps against this host, so a host that failed to listen would only show up
    // as pump timeouts without this check.
    void SetUp() override { ASSERT_TRUE(host.listening()); }

    // The default dt of zero lets pumping move sockets and threads without advancing the client's
    // timers. pollLanJoin picks up a finished background connect before updateClient acts on it,
    // and the host is serviced last so it reads what this frame sent.
    void frame(float dt = 0.0f) {
        lobby.pollLanJoin();
        lobby.updateClient(dt);
        host.service();
    }
    // Returns whether done became true; each try is a zero-dt frame, so no timeout of the client
    // can fire while waiting.
    bool pumpUntil(const std::function<bool()>& done) {
        return nettest::pumpUntil([this] { frame(); }, done);
    }
    // Joined and past Hello, nothing else heard yet.
    void join() {
        lobby.joinLan(sf::IpAddress::LocalHost, host.port(), "Tess", 4);
        ASSERT_TRUE(pumpUntil([&] { return host.connectionCount() == 1 && !host.connection().heard.empty(); }));
        ASSERT_EQ(host.heardCount(MessageType::Hello), 1u);
    }
    // Builds on join; joined turns true only once the Welcome (own id 3) has been read.
    void welcome() {
        join();
        ASSERT_TRUE(host.send(mp::WelcomeMessage{3}));
        ASSERT_TRUE(pumpUntil([&] { return lobby.joined; }));
    }

    FakeLobbyHost host;
    mp::Lobby lobby;
};

TEST_F(LanClient, ConnectsSaysHelloAndIsWelcomed) {
    lobby.joinLan(sf::IpAddress::LocalHost, host.port(), " \tTess the Tester!!", 4);
    EXPECT_EQ(lobby.role, mp::Role::Client);
    EXPECT_FALSE(lobby.online);
    EXPECT_EQ(lobby.status, "Connecting...");
    // The invite index is the host port's offset from 47797, clamped to 0..3: port 47799 gives 2,
    // and any port at or below 47797 gives 0.
    const int index = std::clamp(host.port() - 47797, 0, 3);
    EXPECT_EQ(lobby.inviteCode, mp::makeInviteCode(sf::IpAddress::LocalHost.toInteger(), index, false));

    // The status leaves "Connecting..." only once the background connect has produced its result.
    ASSERT_TRUE(pumpUntil([&] { return lobby.status != "Connecting..."; }));
    EXPECT_EQ(lobby.status, "Saying hello to the host...");
    ASSERT_TRUE(pumpUntil([&] { return host.connectionCount() == 1 && !host.connection().heard.empty(); }));
    mp::HelloMessage hello;
    ASSERT_TRUE(mp::decodeMessage(host.connection().heard[0], hello));
    EXPECT_EQ(hello, (mp::HelloMessage{2, "zirodarezaduza", "Tess the Test", 4}));  // 14 kept, then trimmed
    // Hello alone does not count as being in the lobby; that needs the Welcome.
    EXPECT_FALSE(lobby.inLobby());

    ASSERT_TRUE(host.send(mp::WelcomeMessage{3}));
    mp::LobbyStateMessage state;
    state.members = {{0, "Host"}, {3, "Tess the Teste"}};
    ASSERT_TRUE(host.send(state));
    // Waiting on two members rather than on joined makes sure the LobbyState that follows the
    // Welcome was read as well.
    ASSERT_TRUE(pumpUntil([&] { return lobby.members.size() == 2; }));
    EXPECT_TRUE(lobby.joined);
    EXPECT_TRUE(lobby.inLobby());
    EXPECT_EQ(lobby.ownId, 3);
    EXPECT_EQ(lobby.status, "Joined on your local network.");
    ASSERT_FALSE(lobby.events.empty());
    EXPECT_EQ(lobby.events[0].kind, LobbyEvent::Kind::Joined);

    // A Ping every 2 s, and the host's hero change on request.
    for (int i = 0; i < 10; ++i) frame(0.5f);
    // The packet goes straight onto the host link's queue, and the next frame sends it.
    lobby.hostLink->queue(mp::makeMessagePacket(mp::HeroMessage{5}));
    frame();
    ASSERT_TRUE(pumpUntil([&] { return host.heardCount(MessageType::Hero) == 1; }));
    // Ten frames of 0.5 s are 5 s, so pings fall at 2 s and 4 s, which makes exactly two.
    EXPECT_EQ(host.heardCount(MessageType::Ping), 2u);
}

TEST_F(LanClient, NobodyListeningFailsWithTheConnectText) {
    // With nothing listening on closedPort, the background connect fails and the join must end
    // with the connect text.
    lobby.joinLan(sf::IpAddress::LocalHost, closedPort(), "Tess", 0);
    ASSERT_TRUE(pumpUntil([&] { return lobby.role == mp::Role::None; }));
    EXPECT_TRUE(closedWith(lobby, kConnectFailed)) << lobby.error;
    // The failed join leaves no background job behind.
    EXPECT_FALSE(lobby.joinJob);
}

TEST_F(LanClient, SilenceAfterWelcomeEndsTheLobbyAt15SecondsWhilePingsStillGoOut) {
    ASSERT_NO_FATAL_FAILURE(welcome());
    // 149 steps of 0.1 s add up to just under the 15 s limit in float, so the lobby must still be
    // open.
    for (int i = 0; i < 149; ++i) frame(0.1f);  // 14.9 s
    EXPECT_EQ(lobby.role, mp::Role::Client);
    // At most two more steps let the float sum cross 15 s, whichever side of the boundary it lands
    // on; the loop stops as soon as the lobby closes.
    for (int i = 0; i < 2 && lobby.role == mp::Role::Client; ++i) frame(0.1f);
    EXPECT_TRUE(closedWith(lobby, kHostGone)) << lobby.error;
    // A ping every 2 s over about 15 s gives seven; asking for at least six leaves room for float
    // drift, and shows that a silent host does not stop the client from pinging.
    EXPECT_GE(host.heardCount(MessageType::Ping), 6u);
}

TEST_F(LanClient, EveryWayTheLinkEndsHasItsText) {
    const struct {
        const char* name;
        bool welcomed;
        std::function<void(FakeLobbyHost&)> host;
        float silence;
        const char* text;
    } cases[] = {
        {"hang-up before Welcome", false, [](FakeLobbyHost& h) { h.hangUp(); }, 0.0f, kLanNoAnswer},
        {"silence before Welcome", false, [](FakeLobbyHost&) {}, 15.1f, kLanNoAnswer},
        {"hang-up after Welcome", true, [](FakeLobbyHost& h) { h.hangUp(); }, 0.0f, kHostGone},
        {"refusal without a reason", false, [](FakeLobbyHost& h) { h.send(mp::RefuseMessage{""}); }, 0.0f,
         "The lobby said no."},
        {"refusal with a reason", true, [](FakeLobbyHost& h) { h.send(mp::RefuseMessage{"The host closed the lobby."}); },
         0.0f, "The host closed the lobby."},
        {"a frame over 64 KiB", true, [](FakeLobbyHost& h) { h.sendRaw(mp::Bytes{0, 1, 0, 1, 4}); }, 0.0f,
         kHostGone},
    };
    for (const auto& c : cases) {
        // Each case gets its own host and client, so no connection or timer carries over from one
        // case to the next.
        FakeLobbyHost caseHost;
        mp::Lobby client;
        auto step = [&](float dt) {
            client.pollLanJoin();
            client.updateClient(dt);
            caseHost.service();
        };
        client.joinLan(sf::IpAddress::LocalHost, caseHost.port(), "Tess", 0);
        // Every case starts from a client whose Hello the host has already heard.
        ASSERT_TRUE(nettest::pumpUntil([&] { step(0.0f); }, [&] { return caseHost.connectionCount() == 1 && !caseHost.connection().heard.empty(); }))
            << c.name;
        if (c.welcomed) {
            caseHost.send(mp::WelcomeMessage{1});
            ASSERT_TRUE(nettest::pumpUntil([&] { step(0.0f); }, [&] { return client.joined; })) << c.name;
        }
        c.host(caseHost);
        // A silence case moves time forward in 0.5 s steps: 15.1 s takes 31 steps, or 15.5 s,
        // unless the client closes first. Every other case pumps at zero dt, so only the host's
        // action can end the link, and the pump's result is left to the check below.
        if (c.silence > 0.0f)
            for (float t = 0.0f; t < c.silence && client.role == mp::Role::Client; t += 0.5f) step(0.5f);
        else
            nettest::pumpUntil([&] { step(0.0f); }, [&] { return client.role != mp::Role::Client; });
        EXPECT_TRUE(closedWith(client, c.text)) << c.name << ": " << client.error;
    }
}

TEST_F(LanClient, ALateConnectResultAfterLeavingIsDiscardedWithItsSocket) {
    FakeLobbyHost first;
    lobby.joinLan(sf::IpAddress::LocalHost, first.port(), "Tess", 0);
    // Leaving right after joining means the connect to the first host can finish after the lobby
    // has already moved on.
    lobby.leave();
    lobby.joinLan(sf::IpAddress::LocalHost, host.port(), "Tess", 0);
    // The first host is serviced here too, so it can accept the late socket and notice when it is
    // dropped.
    ASSERT_TRUE(pumpUntil([&] {
        first.service();
        return host.connectionCount() == 1 && !host.connection().heard.empty() &&
               (first.connectionCount() == 0 || first.connection().gone);
    }));
    EXPECT_EQ(host.heardCount(MessageType::Hello), 1u);
    // If the late connect reached the first host at all, nothing may have been sent on it, since
    // the Hello belongs only to the second host.
    if (first.connectionCount() == 1) {
        EXPECT_TRUE(first.connection().heard.empty());
    }
    EXPECT_EQ(lobby.status, "Saying hello to the host...");
    // The live link points at the second host, so the stale connect result did not replace it.
    EXPECT_EQ(lobby.hostLink->socket->getRemotePort(), host.port());
}

// ---- through the relay, the broker scripted ----

class RelayClient : public ::testing::Test {
protected:
    static constexpr std::uint32_t kRoom = 0x00C0FFEEu;

    void SetUp() override { ASSERT_TRUE(broker.listening()); }

    // The relay is stepped before the client, so packets the broker delivered reach the client in
    // the same frame.
    void frame(float dt = 0.0f) {
        lobby.updateRelay(dt);
        lobby.updateClient(dt);
        broker.service();
    }
    bool pumpUntil(const std::function<bool()>& done) {
        return nettest::pumpUntil([this] { frame(); }, done);
    }

    // Relay Ready, host link made and Hello published; the publication is taken.
    void connect() {
        // Broker index 1 selects the second entry in ZD_RELAY_BROKERS, which is the fake broker;
        // entry 0 is a closed port.
        lobby.joinOnline(kRoom, 1, "Remy", 6);
        const std::string allTopic = mp::relayTopic(kRoom, "all");
        // The SUBSCRIBE ends with the topic and its QoS byte.
        ASSERT_TRUE(pumpUntil([&] {
            const std::size_t at = broker.heard().find(allTopic);
            return at != std::string::npos && broker.heard().size() > at + allTopic.size();
        }));
        // The CONNECT and SUBSCRIBE bytes are dropped, so anything heard later starts with the
        // client's next packet.
        broker.take(broker.heard().size());
        // CONNACK and SUBACK arrive in one reply, both with return code 0.
        ASSERT_TRUE(broker.reply(rawmqtt::connAck(0) + rawmqtt::subAck({0})));
        ASSERT_TRUE(pumpUntil([&] { return lobby.hostLink != nullptr; }));
        EXPECT_EQ(lobby.status, "Looking for the lobby...");
        // A frame of one batch interval lets the queued Hello go out as a publication.
        frame(0.125f);  // the batch interval of broker 1
        ASSERT_TRUE(pumpUntil([&] { return takePublication(); }));
    }

    // The oldest PUBLISH the broker heard, into topic and payload.
    bool takePublication() {
        mp::Publication publication;
        if (!broker.takePublication(publication)) return false;
        heardTopic = publication.topic;
        heardPayload = publication.payload;
        return true;
    }

    // The host's side is played by publishing straight onto the room's "all" topic, which the
    // client subscribed to.
    void hostSays(const std::string& payload) {
        ASSERT_TRUE(broker.reply(rawmqtt::publish(mp::relayTopic(kRoom, "all"), payload)));
    }

    nettest::FakeBroker broker;
    // The order of the entries matters: index 0 can never connect, and index 1 is this broker.
    ScopedEnv brokers{"ZD_RELAY_BROKERS", "127.0.0.1:" + std::to_string(closedPort()) + ",127.0.0.1:" +
                                              std::to_string(broker.port())};
    mp::Lobby lobby;
    std::string heardTopic;
    std::string heardPayload;
};

TEST_F(RelayClient, SaysHelloOnTheHostTopicAndTakesOnlyItsOwnBlock) {
    ASSERT_NO_FATAL_FAILURE(connect());
    EXPECT_TRUE(lobby.online);
    EXPECT_EQ(lobby.brokerIndex, 1);
    EXPECT_EQ(lobby.inviteCode, mp::makeInviteCode(kRoom, 1, true));
    EXPECT_EQ(lobby.relay->clientId, "vx" + lobby.relayId);
    EXPECT_EQ(lobby.relay->topics, std::vector<std::string>{"zirodarezaduza/p2/00c0ffee/all"});

    // The client publishes on the host topic and only listens on the "all" topic.
    EXPECT_EQ(heardTopic, "zirodarezaduza/p2/00c0ffee/host");
    ASSERT_GE(heardPayload.size(), 8u);
    // Every client payload is its eight-character relay id followed by frames.
    EXPECT_EQ(heardPayload.substr(0, 8), lobby.relayId);
    const mp::Bytes hello = mp::encodeMessage(mp::HelloMessage{2, "zirodarezaduza", "Remy", 6});
    EXPECT_EQ(heardPayload.substr(8), relaytext::frame(hello));

    // Another client's refusal and this client's welcome in one payload.
    const std::string payload = hostBlock("0badf00d", relaytext::frame(mp::encodeMessage(mp::RefuseMessage{"Not you."}))) +
                                hostBlock(lobby.relayId, relaytext::frame(mp::encodeMessage(mp::WelcomeMessage{4})) +
                                                             relaytext::frame(mp::encodeMessage(mp::NoticeMessage{"Hi Remy"})));
    hostSays(payload);
    ASSERT_TRUE(pumpUntil([&] { return lobby.joined; }));
    EXPECT_EQ(lobby.role, mp::Role::Client);
    EXPECT_EQ(lobby.ownId, 4);
    EXPECT_EQ(lobby.status, "Joined over the internet.");
    // Two events, Joined and the notice: the refusal was addressed to another relay id and was
    // skipped.
    ASSERT_EQ(lobby.events.size(), 2u);
    EXPECT_EQ(lobby.events[1].text, "Hi Remy");

    // Pings travel in the next batch; a batch waits for the send interval.
    for (int i = 0; i < 17; ++i) frame(0.125f);
    ASSERT_TRUE(pumpUntil([&] { return takePublication(); }));
    EXPECT_EQ(heardPayload, lobby.relayId + relaytext::frame(mp::encodeMessage(mp::PingMessage{})));
}

TEST_F(RelayClient, NoLobbyAnsweringFailsTenSecondsAfterHello) {
    ASSERT_NO_FATAL_FAILURE(connect());
    // Steps of 0.125 s add up exactly in float, so the only open question is which side of the 10
    // s limit closes the lobby, and the two extra steps below allow for either.
    for (int i = 0; i < 79; ++i) frame(0.125f);  // 9.875 s
    EXPECT_EQ(lobby.role, mp::Role::Client);
    for (int i = 0; i < 2 && lobby.role == mp::Role::Client; ++i) frame(0.125f);
    EXPECT_TRUE(closedWith(lobby, kRelayNoAnswer)) << lobby.error;
}

TEST_F(RelayClient, ARelayLostBeforeOrAfterWelcomeHasItsText) {
    ASSERT_NO_FATAL_FAILURE(connect());
    hostSays(hostBlock(lobby.relayId, relaytext::frame(mp::encodeMessage(mp::WelcomeMessage{4}))));
    ASSERT_TRUE(pumpUntil([&] { return lobby.joined; }));
    // Losing the broker after Welcome must close the lobby with the lost-relay text, not with a
    // host text.
    broker.hangUp();
    ASSERT_TRUE(pumpUntil([&] { return lobby.role == mp::Role::None; }));
    EXPECT_TRUE(closedWith(lobby, kLostRelay)) << lobby.error;

    const std::string nowhere = "127.0.0.1:" + std::to_string(closedPort());
    // The override lasts for the rest of the test; both entries are closed, so no broker can be
    // reached.
    ScopedEnv noBroker("ZD_RELAY_BROKERS", nowhere + "," + nowhere);
    lobby.joinOnline(kRoom, 0, "Remy", 6);
    ASSERT_TRUE(pumpUntil([&] { return lobby.role == mp::Role::None; }));
    EXPECT_TRUE(closedWith(lobby, kNoRelay)) << lobby.error;
}

TEST_F(RelayClient, BadHostPayloadsAreReadOnlyAsFarAsTheyFit) {
    ASSERT_NO_FATAL_FAILURE(connect());
    const std::string welcome = relaytext::frame(mp::encodeMessage(mp::WelcomeMessage{4}));
    const std::string notice = relaytext::frame(mp::encodeMessage(mp::NoticeMessage{"late"}));
    // A block announcing 0xFFFFFFFF bytes ends the reading of its payload; a payload
    // too short for a header is skipped; the next good payload is read.
    hostSays(hostBlock(lobby.relayId, welcome) + lobby.relayId + std::string("\xFF\xFF\xFF\xFF", 4) + notice);
    // Two bytes after the relay id are too few for a header, so the whole payload is skipped.
    hostSays(lobby.relayId + std::string(2, '\0'));
    hostSays(hostBlock(lobby.relayId, notice));
    // Exactly two events: the Joined event from the first block's Welcome and the notice from the
    // third payload. The notice placed after the oversized length was never read.
    ASSERT_TRUE(pumpUntil([&] { return lobby.events.size() == 2; }));
    EXPECT_TRUE(lobby.joined);
    EXPECT_EQ(lobby.events[0].kind, LobbyEvent::Kind::Joined);
    EXPECT_EQ(lobby.events[1].text, "late");
    EXPECT_EQ(lobby.role, mp::Role::Client);
}

}  // namespace

// ---- an online host, its broker scripted ----

namespace {

class RelayHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(broker.listening());
        // An online host has to be ready on the relay before any client traffic can be played.
        ASSERT_TRUE(host.hostLobby(true, "Hana", 1));
        hostTopic = mp::relayTopic(host.roomId, "host");
        ASSERT_TRUE(pumpUntil([&] {
            const std::size_t at = broker.heard().find(hostTopic);
            return at != std::string::npos && broker.heard().size() > at + hostTopic.size();
        }));
        broker.take(broker.heard().size());
        ASSERT_TRUE(broker.reply(rawmqtt::connAck(0) + rawmqtt::subAck({0})));
        // The invite code stays empty until the relay has answered the subscription.
        ASSERT_TRUE(pumpUntil([&] { return !host.inviteCode.empty(); }));
        EXPECT_EQ(host.inviteCode, mp::makeInviteCode(host.roomId, 0, true));
    }

    void frame(float dt = 0.0f) {
        host.updateRelay(dt);
        host.updateHost(dt);
        broker.service();
    }
    bool pumpUntil(const std::function<bool()>& done) {
        return nettest::pumpUntil([this] { frame(); }, done);
    }

    // Builds a raw PUBLISH on the host topic, with the relay-id prefix that a client puts before
    // its frames.
    std::string clientSays(const std::string& relayId, const std::string& frames) {
        return rawmqtt::publish(hostTopic, relayId + frames);
    }
    // The broker passes the publications on and the relay alone is stepped until the
    // last of them made its peer, so the host step has not yet seen what they carry.
    bool deliver(const std::string& publications, const std::string& lastRelayId) {
        if (!broker.reply(publications)) return false;
        return nettest::pumpUntil(
            [&] {
                host.updateRelay(0.0f);
                broker.service();
            },
            [&] { return peerOf(lastRelayId) != nullptr; });
    }
    // Linear search by relay id; returns nullptr when no peer has that id.
    const mp::Peer* peerOf(const std::string& relayId) const {
        for (const auto& peer : host.peers)
            if (peer->relayId == relayId) return peer.get();
        return nullptr;
    }
    static std::string hello(const std::string& name) {
        return relaytext::frame(mp::encodeMessage(mp::HelloMessage{2, "zirodarezaduza", name, 3}));
    }

    // The next PUBLISH the broker heard, read block by block.
    bool takeHostBlocks(std::vector<std::pair<std::string, std::string>>& blocks) {
        mp::Publication publication;
        if (!broker.takePublication(publication)) return false;
        EXPECT_EQ(publication.topic, mp::relayTopic(host.roomId, "all"));
        blocks.clear();
        for (const mp::RelayBlock& block : mp::readHostBlocks(publication.payload))
            blocks.emplace_back(block.relayId, block.frames);
        return true;
    }

    nettest::FakeBroker broker;
    ScopedEnv brokers{"ZD_RELAY_BROKERS",
                      "127.0.0.1:" + std::to_string(broker.port()) + ",127.0.0.1:" + std::to_string(broker.port())};
    ScopedEnv local{"ZD_LOCAL_ADDRESS", "127.0.0.1"};
    mp::Lobby host;
    std::string hostTopic;
};

// The packets one host block carries, in order.
std::vector<mp::MessageType> typesOf(const std::string& frames) {
    mp::Peer reader;
    reader.deliverFrames(mp::asBytes(frames), 0);
    std::vector<mp::MessageType> types;
    for (const sf::Packet& packet : reader.inQueue) types.push_back(*mp::peekMessageType(mp::packetBytes(packet)));
    return types;
}

TEST_F(RelayHost, TwoClientsInOneFrameBecomeTwoPeersAnsweredInOneBatch) {
    // Both publications arrive in one reply, so the host meets two new relay ids within a single
    // frame.
    ASSERT_TRUE(broker.reply(clientSays("aaaa0001", hello("Ann")) + clientSays("bbbb0002", hello("Ben"))));
    // Three members: the host plus both clients.
    ASSERT_TRUE(pumpUntil([&] { return host.members.size() == 3; }));
    ASSERT_EQ(host.peers.size(), 2u);
    EXPECT_EQ(host.peers[0]->relayId, "aaaa0001");
    EXPECT_EQ(host.peers[1]->relayId, "bbbb0002");
    EXPECT_EQ(host.members[1].name, "Ann");
    EXPECT_EQ(host.members[2].name, "Ben");

    // A packet too long for a frame is dropped from the batch; the rest goes.
    host.peers[1]->queue(mp::makePacket(mp::Bytes(65536, 7)));
    frame(0.05f);
    std::vector<std::pair<std::string, std::string>> blocks;
    ASSERT_TRUE(pumpUntil([&] { return takeHostBlocks(blocks); }));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].first, "aaaa0001");
    EXPECT_EQ(blocks[1].first, "bbbb0002");
    for (const auto& block : blocks) {
        const std::vector<mp::MessageType> types = typesOf(block.second);
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(types.front(), mp::MessageType::Welcome);
        EXPECT_LT(block.second.size(), 65536u);
    }
    EXPECT_TRUE(host.peers[1]->outQueue.empty());
}

// Sixteen relay ids that never said Hello fill the host's table; a seventeenth takes
// the place of the oldest of them, and its Hello is welcomed.
TEST_F(RelayHost, ASeventeenthRelayIdTakesThePlaceOfTheOldestWithoutAHello) {
    std::string payloads;
    // Each of these publications holds a relay id with no frames, so none of them says Hello.
    for (std::uint32_t i = 1; i <= 16; ++i) payloads += clientSays(mp::hex8(i), "");
    ASSERT_TRUE(deliver(payloads, mp::hex8(16)));
    EXPECT_EQ(host.peers.size(), 16u);

    ASSERT_TRUE(deliver(clientSays(mp::hex8(17), hello("Late")), mp::hex8(17)));
    // deliver steps only the relay, so one full frame is needed for the host to read the Hello.
    frame();
    ASSERT_EQ(host.members.size(), 2u);
    EXPECT_EQ(host.members[1].name, "Late");
    ASSERT_NE(peerOf(mp::hex8(17)), nullptr);
    EXPECT_TRUE(peerOf(mp::hex8(17))->isWelcomed());
    EXPECT_EQ(peerOf(mp::hex8(1)), nullptr) << "the oldest gave up its place";
    EXPECT_EQ(host.peers.size(), 16u);
}

// Relay ids that never say Hello hold no place: an empty frame closes one at once, and
// one that says nothing is closed 15 s after its first payload. Players get in all along.
TEST_F(RelayHost, RelayIdsWithoutAHelloAreClosedWithinTheIdleLimit) {
    // Each second, relay ids 1..4 send one empty payload (at second 0 only), ids 5..8 send an
    // empty frame, and the players ping. Each second spans ten 0.1 s steps, but second 14 spans
    // twelve, so the check there comes 15.2 s after ids 1..4 were first heard.
    const std::string emptyFrame(2, '\0');
    const std::string ping = relaytext::frame(mp::encodeMessage(mp::PingMessage{}));
    std::vector<std::string> players;
    for (int second = 0; second < 45; ++second) {
        std::string payloads;
        for (const std::string& player : players) payloads += clientSays(player, ping);
        if (second == 5 || second == 20 || second == 40) {
            // Player ids start at 0xA000, so they never collide with the silent ids 1..8.
            players.push_back(mp::hex8(0xA000u + static_cast<std::uint32_t>(second)));
            payloads += clientSays(players.back(), hello("Player" + std::to_string(second)));
        }
        if (second == 0)
            for (std::uint32_t silent = 1; silent <= 4; ++silent) payloads += clientSays(mp::hex8(silent), "");
        for (std::uint32_t sender = 5; sender <= 8; ++sender) payloads += clientSays(mp::hex8(sender), emptyFrame);
        // deliver waits for id 8's peer to exist; the relay step creates it, and the host step
        // that follows is where the empty frame closes it.
        ASSERT_TRUE(deliver(payloads, mp::hex8(8)));
        frame();
        EXPECT_EQ(peerOf(mp::hex8(8)), nullptr) << "an empty frame closes a relay id without a Hello";
        if (!players.empty()) {
            const mp::Peer* newest = peerOf(players.back());
            ASSERT_NE(newest, nullptr) << "joined at " << second << " s";
            EXPECT_TRUE(newest->isWelcomed());
        }
        for (int step = 0; step < (second == 14 ? 12 : 10); ++step) frame(0.1f);
        if (second == 14) {
            for (const auto& peer : host.peers) EXPECT_TRUE(peer->isWelcomed()) << peer->relayId << " after 15.2 s";
        }
    }
    // The host and three players remain; none of the silent ids held on to a place.
    EXPECT_EQ(host.members.size(), 4u);
    EXPECT_EQ(host.peers.size(), 3u);
}

TEST_F(RelayHost, ARelayLostAfterItWasReadyEndsTheLobby) {
    // Hanging up after the relay was ready must end the hosted lobby.
    broker.hangUp();
    ASSERT_TRUE(pumpUntil([&] { return host.role == mp::Role::None; }));
    EXPECT_TRUE(closedWith(host, kLostRelay)) << host.error;
    // Closing also releases the relay itself.
    EXPECT_EQ(host.relay, nullptr);
}

}  // namespace
