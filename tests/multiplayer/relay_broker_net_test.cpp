// Relays talking through a real mosquitto broker that scripts/netns_run.sh starts on
// 127.0.0.1 inside the test's own network namespace.

#include "multiplayer/relay.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/net/fake_broker.h"

using mp::Relay;

namespace {

const char* const kHostTopic = "zirodarezaduza/p2/0000beef/host";
const char* const kAllTopic = "zirodarezaduza/p2/0000beef/all";

// The broker rows come from ZD_RELAY_BROKERS, which the script points at its mosquitto.
std::unique_ptr<Relay> relayOnTestBroker(int brokerIndex, const std::string& clientId, const std::string& topic) {
    return std::make_unique<Relay>(brokerIndex, clientId, std::vector<std::string>{topic});
}

bool bothReady(Relay& a, Relay& b) {
    return nettest::pumpUntil(
        [&] {
            a.update(0.0f);
            b.update(0.0f);
        },
        [&] {
            return (a.state == Relay::State::Ready && b.state == Relay::State::Ready) ||
                   a.state == Relay::State::Failed || b.state == Relay::State::Failed;
        }) &&
           a.state == Relay::State::Ready && b.state == Relay::State::Ready;
}

// "n=<sequence>;" padded with a pattern to the size asked for.
std::string numberedPayload(int sequence, std::size_t size) {
    std::string payload = "n=" + std::to_string(sequence) + ";";
    while (payload.size() < size) payload += static_cast<char>('a' + (payload.size() + sequence) % 26);
    return payload;
}

TEST(RelayRealBroker, TwoRelaysReachReadyAndExchangePublicationsBothWays) {
    auto host = relayOnTestBroker(0, "vxhost00000001", kHostTopic);
    auto client = relayOnTestBroker(1, "vx00000002", kAllTopic);
    ASSERT_TRUE(bothReady(*host, *client));

    client->publish(kHostTopic, std::string("from the client\0with a zero", 27));
    host->publish(kAllTopic, "from the host");
    ASSERT_TRUE(nettest::pumpUntil(
        [&] {
            host->update(1.0f / 60.0f);
            client->update(1.0f / 60.0f);
        },
        [&] { return !host->received.empty() && !client->received.empty(); }));

    ASSERT_EQ(host->received.size(), 1u);
    EXPECT_EQ(host->received.front().topic, kHostTopic);
    EXPECT_EQ(host->received.front().payload, std::string("from the client\0with a zero", 27));
    ASSERT_EQ(client->received.size(), 1u);
    EXPECT_EQ(client->received.front().topic, kAllTopic);
    EXPECT_EQ(client->received.front().payload, "from the host");
}

// 1,000 publications of 200 bytes every simulated second for 10 s into one relay,
// which its owner empties every frame: none is lost, none arrives twice or out of order.
TEST(RelayRealBroker, ThousandPublicationsASecondForTenSecondsAllArrive) {
    constexpr int kPerSecond = 1000;
    constexpr int kSeconds = 10;
    constexpr int kFramesPerSecond = 60;
    constexpr int kTotal = kPerSecond * kSeconds;
    constexpr float kDt = 1.0f / kFramesPerSecond;

    auto receiver = relayOnTestBroker(0, "vxhost0000load", kHostTopic);
    auto sender = relayOnTestBroker(0, "vx0000load", kAllTopic);
    ASSERT_TRUE(bothReady(*receiver, *sender));

    std::vector<int> arrived;
    arrived.reserve(kTotal);
    bool wellFormed = true;
    std::size_t mostWaiting = 0;
    const auto takeReceived = [&] {
        mostWaiting = std::max(mostWaiting, receiver->received.size());
        while (!receiver->received.empty()) {
            const mp::Publication& publication = receiver->received.front();
            const int sequence = std::atoi(publication.payload.c_str() + 2);
            wellFormed = wellFormed && publication.topic == kHostTopic &&
                         publication.payload == numberedPayload(sequence, 200);
            arrived.push_back(sequence);
            receiver->received.pop_front();
        }
    };

    int published = 0;
    std::size_t mostOutWaiting = 0;
    for (int frame = 1; frame <= kSeconds * kFramesPerSecond; ++frame) {
        const int due = frame * kPerSecond / kFramesPerSecond;
        // A broker starved by a loaded machine can fall seconds behind and then deliver
        // its backlog in one burst, past the receiver's cap: keep at most a second in flight.
        nettest::pumpUntil(
            [&] {
                sender->update(0.0f);
                receiver->update(0.0f);
                takeReceived();
            },
            [&] { return published - static_cast<int>(arrived.size()) < kPerSecond; }, 20.0);
        while (published < due) {
            mostOutWaiting = std::max(mostOutWaiting, sender->outBytes.size());
            sender->publish(kHostTopic, numberedPayload(published++, 200));
        }
        sender->update(kDt);
        receiver->update(kDt);
        takeReceived();
        // Pace the frames a little so the broker keeps up as it would in real time.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_EQ(published, kTotal);
    nettest::pumpUntil(
        [&] {
            sender->update(0.0f);
            receiver->update(0.0f);
            takeReceived();
        },
        [&] { return arrived.size() >= static_cast<std::size_t>(kTotal); }, 20.0);

    EXPECT_LE(mostOutWaiting, mp::kRelayMaxWaitingOut) << "the sender hit its cap";
    EXPECT_LT(mostWaiting, mp::kRelayMaxReceived) << "the receiver hit its cap";
    ASSERT_EQ(arrived.size(), static_cast<std::size_t>(kTotal));
    EXPECT_TRUE(wellFormed);
    for (int i = 0; i < kTotal; ++i) ASSERT_EQ(arrived[i], i) << "out of order or lost at " << i;
    EXPECT_EQ(sender->state, Relay::State::Ready);
    EXPECT_EQ(receiver->state, Relay::State::Ready);
}

}  // namespace
