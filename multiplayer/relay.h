#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <SFML/Network/TcpSocket.hpp>

#include "multiplayer/mqtt_packets.h"
#include "multiplayer/network_settings.h"

namespace mp {

// Limits and clocks of the relay, in bytes, publications and seconds.
constexpr std::size_t kRelayMaxWaitingOut = 512 * 1024;
constexpr std::size_t kRelayMaxReceived = 2000;
constexpr float kRelayConnectTimeout = 6.0f;
constexpr float kRelayConnectThreadCap = 8.0f;
constexpr float kRelayReadyDeadline = 10.0f;
constexpr float kRelayQuietBeforePing = 15.0f;
constexpr int kRelayReadsPerFrame = 64;
constexpr std::size_t kRelayReadSize = 8192;
constexpr int kRelayGoodbyeSendMs = 1000;

// A small MQTT 3.1.1 client over one non-blocking TCP socket, serviced once a frame
// on the main thread: it connects in a detached thread, subscribes to its topics,
// publishes at QoS 0, pings when quiet and queues what it receives. The owner
// decides topics and payloads, takes publications from the front of `received`,
// and replaces a Failed relay with a new one.
class Relay {
public:
    enum class State : int { Connecting = 0, Ready = 1, Failed = 2 };

    // Hand-over from the connect thread, shared by the thread and the relay.
    struct Pending {
        std::mutex mutex;
        bool done = false;
        std::unique_ptr<sf::TcpSocket> socket;  // set only when the connection was made
    };

    // Connects to row brokerIndex of relayBrokers (any index but 1 reads row 0) in a
    // background thread.
    Relay(int brokerIndex, std::string id, std::vector<std::string> subscriptions);
    Relay(const RelayBroker& broker, std::string id, std::vector<std::string> subscriptions);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // Queues a QoS 0 PUBLISH; dropped when Failed or more than kRelayMaxWaitingOut
    // bytes wait to be sent. Publications made before the connection is up wait
    // behind CONNECT and SUBSCRIBE.
    void publish(std::string_view topic, std::string_view payload);
    void update(float dt);

    State state = State::Connecting;
    std::vector<std::string> topics;
    std::string clientId;
    std::string outBytes;
    std::string inBytes;
    std::deque<Publication> received;
    float sinceSend = 0.0f;
    float sinceStart = 0.0f;
    bool connectSent = false;
    bool connAckOk = false;
    bool subAckOk = false;
    bool closed = false;
    std::shared_ptr<Pending> pending;
    std::unique_ptr<sf::TcpSocket> socket;

private:
    void queuePacket(std::uint8_t typeByte, std::string_view body);
    // Takes the connected socket from the connect thread once it is done; false
    // while there is none (the relay may have Failed).
    bool takeSocket();
    void queueHandshake();
    void sendWaiting();
    void receiveWaiting();
    // Reads one packet at the front of the unparsed bytes; returns the bytes it
    // consumed, 0 when no whole packet is there or the relay Failed on it.
    std::size_t parsePacket(std::string_view data);
    void handlePacket(std::uint8_t typeByte, std::string_view body);
    void fail() { state = State::Failed; }
    void close();
};

}  // namespace mp
