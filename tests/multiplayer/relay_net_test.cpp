// The relay against a scripted broker on loopback: what it sends, what it makes of
// each reply, its clocks and its limits. Clocks are sums of dt; the only real waiting
// is for the connect thread and the loopback to catch up.

#include "multiplayer/relay.h"

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "tests/support/net/fake_broker.h"
#include "tests/support/net/raw_mqtt.h"
#include "tests/support/scoped_env.h"

using mp::Relay;
using nettest::closedPort;
using nettest::FakeBroker;
using rawmqtt::hex;
using rawmqtt::toHex;

namespace {

// Has the "vx" plus eight hex digits form that `clientIdOfRelayId` produces.
const char* const kClientId = "vx0123abcd";
// The form `relayTopic(0x2A, allTopicName)` yields.
const char* const kTopic = "zirodarezaduza/p2/0000002a/all";

// The broker is reached by address and port, here on loopback.
mp::RelayBroker loopbackBroker(unsigned short port) { return mp::RelayBroker{"127.0.0.1", port}; }

// What the relay must send first, byte for byte: CONNECT with the client id, then SUBSCRIBE to the
// one topic.
std::string handshakeBytes() { return rawmqtt::connect(kClientId) + rawmqtt::subscribe({kTopic}); }

// One relay and the scripted broker it talks to, stepped together.
class RelaySession {
public:
    // Builds the relay against this session's broker port. Its connection is made on a separate
    // thread, so the tests pump until bytes arrive.
    void start() { relay = std::make_unique<Relay>(loopbackBroker(broker.port()), kClientId,
                                                   std::vector<std::string>{kTopic}); }

    // One frame with no time passing, then the broker's turn.
    void step(float dt = 0.0f) {
        // `relay` may already have been reset by the test, and the broker still gets its turn so
        // it can see the client leave.
        if (relay) relay->update(dt);
        broker.service();
    }

    // Steps repeatedly until `done` holds or the wall-clock time runs out, and returns whether
    // `done` held.
    bool pumpUntil(const std::function<bool()>& done, double wallSeconds = 5.0) {
        return nettest::pumpUntil([this] { step(); }, done, wallSeconds);
    }

    // `heard()` grows with everything received and not yet taken, so this waits for at least
    // `count` bytes.
    bool heardAtLeast(std::size_t count) {
        return pumpUntil([&] { return broker.heard().size() >= count; });
    }

    // Connected, CONNECT and SUBSCRIBE heard and taken; no reply yet.
    void connect() {
        start();
        const std::string expected = handshakeBytes();
        ASSERT_TRUE(heardAtLeast(expected.size())) << "heard " << toHex(broker.heard());
        ASSERT_EQ(toHex(broker.take(expected.size())), toHex(expected));
    }

    void makeReady() {
        connect();
        // Both acknowledgements go out in one reply.
        ASSERT_TRUE(broker.reply(rawmqtt::connAck(0) + rawmqtt::subAck({0})));
        ASSERT_TRUE(pumpUntil([&] { return relay->state != Relay::State::Connecting; }));
        ASSERT_EQ(relay->state, Relay::State::Ready);
    }

    // Sends bytes to the relay, letting it read while the socket's buffers are full.
    void feed(const std::string& bytes) { ASSERT_TRUE(broker.reply(bytes, [this] { step(); })); }

    // Gives the loopback a moment to deliver anything still on its way.
    void settle() { pumpUntil([] { return false; }, 0.05); }

    // Linear search of every publication the relay has kept so far.
    bool receivedPayload(const std::string& payload) const {
        for (const mp::Publication& p : relay->received)
            if (p.payload == payload) return true;
        return false;
    }

    // The scripted peer: it records what the relay sends and replies with whatever a test gives
    // it.
    FakeBroker broker;
    // Null until `start()`, and reset by tests that check what destruction sends.
    std::unique_ptr<Relay> relay;
};

// Fixture tests use the session's members directly. SetUp stops early if the broker could not open
// its listening socket.
class RelayFakeBroker : public ::testing::Test, public RelaySession {
protected:
    void SetUp() override { ASSERT_TRUE(broker.listening()); }
};

// Golden bytes are written out in full, so any change in how CONNECT or SUBSCRIBE is encoded fails
// here.
TEST_F(RelayFakeBroker, SendsConnectThenSubscribeAndIsReadyWhenBothAreAccepted) {
    start();
    const std::string golden = hex("10 16 00 04 4D 51 54 54 04 02 00 1E 00 0A 76 78 30 31 32 33 61 62 63 64") +
                               hex("82 23 00 01 00 1E") + kTopic + hex("00");
    ASSERT_TRUE(heardAtLeast(golden.size()));
    EXPECT_EQ(toHex(broker.take(golden.size())), toHex(golden));
    // Set once the handshake has been sent.
    EXPECT_TRUE(relay->connectSent);

    ASSERT_TRUE(broker.reply(rawmqtt::connAck(0)));
    ASSERT_TRUE(pumpUntil([&] { return relay->connAckOk; }));
    EXPECT_EQ(relay->state, Relay::State::Connecting);  // SUBACK still missing

    ASSERT_TRUE(broker.reply(rawmqtt::subAck({0})));
    ASSERT_TRUE(pumpUntil([&] { return relay->state != Relay::State::Connecting; }));
    EXPECT_EQ(relay->state, Relay::State::Ready);

    // Nothing more was sent: the handshake goes out once.
    for (int i = 0; i < 20; ++i) step(0.1f);
    EXPECT_EQ(broker.heard(), "");
}

// Both packets arrive in one read, so the relay must parse more than one packet from a single
// buffer.
TEST_F(RelayFakeBroker, ConnAckAndSubAckInOneReadMakeItReady) {
    connect();
    ASSERT_TRUE(broker.reply(rawmqtt::connAck(0) + rawmqtt::subAck({0})));
    ASSERT_TRUE(pumpUntil([&] { return relay->state == Relay::State::Ready; }));
}

// Each case gets a fresh session. A refusal, or an acknowledgement too short to carry its codes,
// must end in Failed rather than leaving the relay waiting in Connecting. The refusal counts even
// when SUBACK comes before CONNACK.
TEST(RelayRefusals, RefusedAcknowledgementsFailTheRelay) {
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"CONNACK code 5", rawmqtt::connAck(5)},
        {"CONNACK without a return code", rawmqtt::packet(0x20, hex("00"))},
        {"SUBACK 0x80", rawmqtt::connAck(0) + rawmqtt::subAck({0x80})},
        {"SUBACK without codes", rawmqtt::connAck(0) + rawmqtt::subAck({})},
        {"SUBACK before CONNACK, refused", rawmqtt::subAck({0x80}) + rawmqtt::connAck(0)},
    };
    for (const auto& c : cases) {
        RelaySession session;
        ASSERT_NO_FATAL_FAILURE(session.connect()) << c.name;
        ASSERT_TRUE(session.broker.reply(c.reply)) << c.name;
        ASSERT_TRUE(session.pumpUntil([&] { return session.relay->state != Relay::State::Connecting; })) << c.name;
        EXPECT_EQ(session.relay->state, Relay::State::Failed) << c.name;
        // At least one acknowledgement must not be recorded as accepted.
        EXPECT_FALSE(session.relay->connAckOk && session.relay->subAckOk) << c.name;
    }
}

// The first half stays in `inBytes` until the rest arrives. Only then is the publication
// delivered, exactly once.
TEST_F(RelayFakeBroker, PublicationSplitOverTwoReadsIsDeliveredOnceWhole) {
    makeReady();
    const std::string packet = rawmqtt::publish("room/all", "payload of the split publication");
    const std::size_t half = packet.size() / 2;

    ASSERT_TRUE(broker.reply(packet.substr(0, half)));
    ASSERT_TRUE(pumpUntil([&] { return relay->inBytes.size() == half; }));
    EXPECT_TRUE(relay->received.empty());

    ASSERT_TRUE(broker.reply(packet.substr(half)));
    ASSERT_TRUE(pumpUntil([&] { return !relay->received.empty(); }));
    ASSERT_EQ(relay->received.size(), 1u);
    EXPECT_EQ(relay->received.front().topic, "room/all");
    EXPECT_EQ(relay->received.front().payload, "payload of the split publication");
    // Once the whole packet is consumed, no leftover bytes remain.
    EXPECT_TRUE(relay->inBytes.empty());
}

TEST_F(RelayFakeBroker, PublicationArrivingByteByByteIsDeliveredAfterItsLastByte) {
    makeReady();
    // A body over 127 bytes, so the length itself is split as well.
    const std::string payload(150, 'p');
    const std::string packet = rawmqtt::publish("t", payload);
    // Every byte but the last is fed one at a time. Each one must grow `inBytes` by one byte while
    // nothing is delivered.
    for (std::size_t i = 0; i + 1 < packet.size(); ++i) {
        ASSERT_TRUE(broker.reply(packet.substr(i, 1)));
        ASSERT_TRUE(pumpUntil([&] { return relay->inBytes.size() == i + 1; })) << i;
        ASSERT_TRUE(relay->received.empty()) << i;
    }
    ASSERT_TRUE(broker.reply(packet.substr(packet.size() - 1)));
    ASSERT_TRUE(pumpUntil([&] { return !relay->received.empty(); }));
    EXPECT_EQ(relay->received.front().payload, payload);
    EXPECT_EQ(relay->state, Relay::State::Ready);
}

// The QoS 1 and 2 publications carry packet ids 0x4142 and 0x0001, which must not leak into the
// payload. The fourth payload holds zero bytes, so payloads must be kept as raw bytes.
TEST_F(RelayFakeBroker, PublicationsOfEveryQosAreDeliveredWithoutTheirPacketId) {
    makeReady();
    feed(rawmqtt::publish("t/0", "zero", 0) + rawmqtt::publish("t/1", "one", 1, 0x4142) +
         rawmqtt::publish("t/2", "two", 2, 0x0001) + rawmqtt::publish("t/3", std::string("\0x\0", 3)));
    ASSERT_TRUE(pumpUntil([&] { return relay->received.size() == 4; }));
    const char* const expected[][2] = {{"t/0", "zero"}, {"t/1", "one"}, {"t/2", "two"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(relay->received[i].topic, expected[i][0]);
        EXPECT_EQ(relay->received[i].payload, expected[i][1]);
    }
    EXPECT_EQ(relay->received[3].payload, std::string("\0x\0", 3));
}

// The first update brings the clock to exactly 10 s and the relay still waits. Only going past 10
// s fails it.
TEST_F(RelayFakeBroker, SilentBrokerFailsTheRelayAtTenSecondsOfFramesNotBefore) {
    connect();
    relay->update(10.0f);
    EXPECT_EQ(relay->state, Relay::State::Connecting);
    relay->update(0.016f);
    EXPECT_EQ(relay->state, Relay::State::Failed);
}

// 32 s of frames once Ready, and the relay still does not fail.
TEST_F(RelayFakeBroker, ReadyRelayIsNotHeldToTheConnectDeadline) {
    makeReady();
    relay->update(16.0f);
    relay->update(16.0f);
    EXPECT_EQ(relay->state, Relay::State::Ready);
}

// At exactly 15 s of silence nothing is sent. The next frame takes it past 15 s, sends the
// two-byte ping and resets `sinceSend`.
TEST_F(RelayFakeBroker, QuietRelayPingsAfterFifteenSecondsAndIgnoresThePingResponse) {
    makeReady();
    relay->update(15.0f);
    EXPECT_TRUE(relay->outBytes.empty());
    EXPECT_FLOAT_EQ(relay->sinceSend, 15.0f);

    relay->update(0.016f);
    ASSERT_TRUE(heardAtLeast(2));
    EXPECT_EQ(toHex(broker.take(2)), "C0 00");
    EXPECT_FLOAT_EQ(relay->sinceSend, 0.0f);

    // A publication counts as traffic: no ping while the relay keeps sending.
    relay->update(10.0f);
    // The publication resets the send clock, so 20 s after the ping only this publication goes
    // out.
    relay->publish("t", "x");
    relay->update(10.0f);
    ASSERT_TRUE(heardAtLeast(rawmqtt::publish("t", "x").size()));
    // Taking up to 99 bytes shows nothing else was sent beside the publication.
    EXPECT_EQ(toHex(broker.take(99)), toHex(rawmqtt::publish("t", "x")));

    // The ping's reply is consumed whole and delivers nothing.
    feed(rawmqtt::pingResp());
    EXPECT_EQ(relay->state, Relay::State::Ready);
    EXPECT_TRUE(relay->received.empty());
    EXPECT_TRUE(relay->inBytes.empty());
}

// The closed port makes the connect thread fail. `update(0.0f)` never advances `sinceStart`, so
// only the thread's result can have failed the relay.
TEST(RelayConnect, RefusedConnectionFailsOnceTheConnectThreadEnds) {
    Relay relay(loopbackBroker(closedPort()), kClientId, {kTopic});
    ASSERT_TRUE(nettest::pumpUntil([&] { relay.update(0.0f); },
                                   [&] { return relay.state != Relay::State::Connecting; }));
    EXPECT_EQ(relay.state, Relay::State::Failed);
    EXPECT_EQ(relay.sinceStart, 0.0f);  // failed by the thread's word, not by a clock
}

// ZD_RELAY_BROKERS lists host:port rows separated by commas. Index 1 picks the closed port, so the
// relay fails and row zero never sees a client. Indexes -1, 2 and 7 are outside the list and
// connect to row zero.
TEST(RelayConnect, BrokerIndexPicksItsRowAndAnyOtherIndexReadsRowZero) {
    const struct {
        int index;
        bool reachesRowZero;
    } cases[] = {{0, true}, {1, false}, {-1, true}, {2, true}, {7, true}};
    for (const auto& c : cases) {
        FakeBroker rowZero;
        const ScopedEnv rows("ZD_RELAY_BROKERS", "127.0.0.1:" + std::to_string(rowZero.port()) +
                                                     ",127.0.0.1:" + std::to_string(closedPort()));
        Relay relay(c.index, kClientId, {kTopic});
        const auto step = [&] {
            relay.update(0.0f);
            rowZero.service();
        };
        if (c.reachesRowZero) {
            EXPECT_TRUE(nettest::pumpUntil(step, [&] { return rowZero.heard() == handshakeBytes(); })) << c.index;
        } else {
            EXPECT_TRUE(nettest::pumpUntil(step, [&] { return relay.state == Relay::State::Failed; })) << c.index;
            EXPECT_FALSE(rowZero.hasClient()) << c.index;
        }
    }
}

// The listener never lets the connection finish. At 8 s the relay still waits with no socket, and
// just past 8 s it fails by the clock.
TEST(RelayConnect, ConnectThreadStillRunningAfterEightSecondsFailsTheRelay) {
    nettest::StalledListener stalled;
    ASSERT_NE(stalled.port(), 0);
    Relay relay(loopbackBroker(stalled.port()), kClientId, {kTopic});
    relay.update(8.0f);
    EXPECT_EQ(relay.state, Relay::State::Connecting);
    EXPECT_FALSE(relay.socket);
    relay.update(0.016f);
    EXPECT_EQ(relay.state, Relay::State::Failed);
}

// A publication made before the connection exists waits in the queue and goes out right after the
// handshake.
TEST_F(RelayFakeBroker, PublicationsMadeBeforeTheConnectionFollowConnectAndSubscribe) {
    start();
    relay->publish("early/topic", "early");
    const std::string expected = handshakeBytes() + rawmqtt::publish("early/topic", "early");
    ASSERT_TRUE(heardAtLeast(expected.size()));
    EXPECT_EQ(toHex(broker.take(expected.size())), toHex(expected));
}

// Destroying a Ready relay flushes the queued publications in order, then sends the two-byte
// disconnect, and only then closes.
TEST_F(RelayFakeBroker, DestroyingAReadyRelaySendsItsQueuedPublicationsThenDisconnect) {
    makeReady();
    relay->publish("a", "first");
    relay->publish("b", "second");
    relay.reset();
    ASSERT_TRUE(pumpUntil([&] { return broker.clientGone(); }));
    EXPECT_EQ(toHex(broker.heard()),
              toHex(rawmqtt::publish("a", "first") + rawmqtt::publish("b", "second") + hex("E0 00")));
}

// A relay that never became Ready sends nothing as it goes, not even the disconnect.
TEST_F(RelayFakeBroker, DestroyingAConnectingRelaySendsNoDisconnect) {
    connect();
    relay.reset();
    ASSERT_TRUE(pumpUntil([&] { return broker.clientGone(); }));
    EXPECT_EQ(broker.heard(), "");
}

// The 16 MiB publication is accepted because nothing was waiting when it was made. The broker
// never reads it, so destruction must give up on the flush; 3 s leaves room above the expected
// second.
TEST_F(RelayFakeBroker, DestroyingARelayWhoseBrokerStoppedReadingReturnsInAboutASecond) {
    makeReady();
    broker.stopReading();
    // More than every socket buffer on the way can hold.
    relay->publish("t", std::string(16 * 1024 * 1024, 'x'));
    for (int i = 0; i < 5; ++i) step();
    ASSERT_FALSE(relay->outBytes.empty());

    const auto start = std::chrono::steady_clock::now();
    relay.reset();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 3.0);
}

// After the broker hangs up, the relay fails, and later publications are ignored.
TEST_F(RelayFakeBroker, BrokerHangingUpFailsTheRelay) {
    makeReady();
    broker.hangUp();
    ASSERT_TRUE(pumpUntil([&] { return relay->state == Relay::State::Failed; }));
    relay->publish("t", "x");
    EXPECT_TRUE(relay->outBytes.empty());  // a Failed relay publishes nothing
}

// Nothing drains `outBytes` during the loop. Publications are accepted while the bytes waiting are
// at most `kRelayMaxWaitingOut`, so the total ends above the limit by at most one packet. Every
// accepted packet is whole, so the total divides evenly by the packet size.
TEST_F(RelayFakeBroker, PublicationsAreDroppedWhileMoreThanHalfAMebibyteWaits) {
    makeReady();
    const std::string payload(1000, 'q');
    const std::size_t packetSize = rawmqtt::publish("t", payload).size();
    int accepted = 0;
    for (int i = 0; i < 600; ++i) {
        const std::size_t before = relay->outBytes.size();
        relay->publish("t", payload);
        if (relay->outBytes.size() > before) ++accepted;
    }
    EXPECT_GT(relay->outBytes.size(), mp::kRelayMaxWaitingOut);
    EXPECT_LE(relay->outBytes.size(), mp::kRelayMaxWaitingOut + packetSize);
    EXPECT_EQ(static_cast<std::size_t>(accepted), relay->outBytes.size() / packetSize);
    EXPECT_LT(accepted, 600);

    // Every accepted publication still reaches the broker.
    ASSERT_TRUE(heardAtLeast(accepted * packetSize));
    settle();
    EXPECT_EQ(broker.heard().size(), accepted * packetSize);
    EXPECT_EQ(relay->state, Relay::State::Ready);
}

// Of 2005 publications, only "0" to "1999" are kept. The rest are still read and consumed, which
// is why `inBytes` ends empty.
TEST_F(RelayFakeBroker, ReceivedPublicationsAreCappedAtTwoThousand) {
    makeReady();
    std::string burst;
    for (int i = 0; i < 2005; ++i) burst += rawmqtt::publish("t", std::to_string(i));
    feed(burst);
    ASSERT_TRUE(pumpUntil([&] { return relay->received.size() == mp::kRelayMaxReceived; }));
    settle();
    EXPECT_TRUE(relay->inBytes.empty());
    EXPECT_EQ(relay->received.front().payload, "0");
    EXPECT_EQ(relay->received.back().payload, "1999");

    // Once the owner takes one, the next publication fits again.
    relay->received.pop_front();
    feed(rawmqtt::publish("t", "after"));
    ASSERT_TRUE(pumpUntil([&] { return relay->received.back().payload == "after"; }));
    EXPECT_EQ(relay->received.size(), mp::kRelayMaxReceived);
    // A publication dropped while the queue was full is not delivered later.
    EXPECT_FALSE(receivedPayload("2000"));
    EXPECT_EQ(relay->state, Relay::State::Ready);
}

// The body is the two-byte topic length, the topic and the payload, with no packet id at QoS 0.
// That comes to exactly 1024 × 1024 bytes, so this size is still allowed.
TEST_F(RelayFakeBroker, PublicationOfExactlyOneMebibyteIsDelivered) {
    makeReady();
    const std::string topic = "t";
    const std::string payload(1024 * 1024 - 2 - topic.size(), 'm');
    feed(rawmqtt::publish(topic, payload));
    ASSERT_TRUE(pumpUntil([&] { return !relay->received.empty(); }));
    EXPECT_EQ(relay->received.front().payload.size(), payload.size());
    EXPECT_EQ(relay->state, Relay::State::Ready);
}

// Each case arrives between two good publications on a Ready relay: a fault fails the
// relay and nothing after it is delivered; a packet it cannot use is consumed whole.
TEST(RelayBadInput, FaultsFailTheRelayAndUnusablePacketsAreConsumed) {
    // The failing cases are lengths the relay will not accept and a refusal after Ready. Every
    // other case is a packet whose declared length lets it be skipped whole.
    const struct {
        const char* name;
        std::string bytes;
        bool fails;
    } cases[] = {
        {"four length bytes with their top bits", hex("30 80 80 80 80 01 00 01 74"), true},
        {"length of 1 MiB + 1, body never sent", hex("30 81 80 40"), true},
        {"length of 256 MiB", hex("30 FF FF FF 7F 00 01 74"), true},
        {"refused SUBACK after Ready", rawmqtt::subAck({0x80}), true},
        {"unknown kind 0", hex("00 02 AB CD"), false},
        {"unknown kind 15", hex("F0 00"), false},
        {"topic length past the body", hex("30 04 00 10 61 62"), false},
        {"publication body of one byte", hex("30 01 00"), false},
        {"empty publication body", hex("30 00"), false},
        {"QoS 1 without room for its id", hex("32 03 00 01 74"), false},
        {"unasked PUBACK", hex("40 02 00 07"), false},
    };
    for (const auto& c : cases) {
        RelaySession session;
        ASSERT_NO_FATAL_FAILURE(session.makeReady()) << c.name;
        const Relay& relay = *session.relay;
        // The bad bytes sit between two good publications, all sent in one reply.
        ASSERT_TRUE(session.broker.reply(rawmqtt::publish("t", "before") + c.bytes + rawmqtt::publish("t", "after")));
        // Waits until the relay either fails or delivers both publications, whichever comes first.
        const bool settled = session.pumpUntil([&] {
            return relay.state == Relay::State::Failed || relay.received.size() == 2;
        });
        ASSERT_TRUE(settled) << c.name;
        ASSERT_FALSE(relay.received.empty()) << c.name;
        EXPECT_EQ(relay.received.front().payload, "before") << c.name;
        if (c.fails) {
            EXPECT_EQ(relay.state, Relay::State::Failed) << c.name;
            EXPECT_EQ(relay.received.size(), 1u) << c.name;
        } else {
            EXPECT_EQ(relay.state, Relay::State::Ready) << c.name;
            ASSERT_EQ(relay.received.size(), 2u) << c.name;
            EXPECT_EQ(relay.received.back().payload, "after") << c.name;
            // An unusable packet leaves no bytes behind to confuse what follows.
            EXPECT_TRUE(relay.inBytes.empty()) << c.name;
        }
    }
}

}  // namespace
