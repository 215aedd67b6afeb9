/*
 * Runs one MQTT client connection to a broker for the relay. The TCP connect happens on a detached
 * thread, which hands its socket over through a shared Pending under its mutex. Each update polls
 * for that socket, queues CONNECT and SUBSCRIBE ahead of anything already published, sends and
 * receives without blocking, and parses whole packets from inBytes. The state goes from Connecting
 * to Ready once CONNACK and SUBACK are both accepted. It goes to Failed on a rejection, socket
 * error, malformed input or deadline, and close ends in Failed too.
 */
#include "multiplayer/relay.h"

#include <thread>

#include <SFML/Network/IpAddress.hpp>

#include "multiplayer/timed_send.h"

namespace mp {

namespace {

// Off the main thread: touches only its own copies and, under the lock, the Pending.
void relayConnectThread(std::string host, unsigned short port, std::shared_ptr<Relay::Pending> pending) {
    auto socket = std::make_unique<sf::TcpSocket>();
    const sf::IpAddress address(host);
    // A host that does not resolve gives None and skips the connect, so the thread still reports
    // done, with no socket.
    const bool connected = address != sf::IpAddress::None &&
                           socket->connect(address, port, sf::seconds(kRelayConnectTimeout)) ==
                               sf::Socket::Done;
    {
        std::lock_guard<std::mutex> lock(pending->mutex);
        // On failure pending->socket stays empty, which takeSocket reads as a failed connect.
        if (connected) pending->socket = std::move(socket);
        pending->done = true;
    }
    // Releases the socket if it failed and this thread's share of Pending. If the Relay was
    // destroyed first, the thread is the last owner, so Pending outlives the Relay.
    socket.reset();
    pending.reset();
}

}  // namespace

Relay::Relay(int brokerIndex, std::string id, std::vector<std::string> subscriptions)
    : Relay(relayBroker(brokerIndex), std::move(id), std::move(subscriptions)) {}

Relay::Relay(const RelayBroker& broker, std::string id, std::vector<std::string> subscriptions)
    : topics(std::move(subscriptions)), clientId(std::move(id)),
      pending(std::make_shared<Pending>()) {
    // If the thread cannot be started, Pending is marked done with no socket, so the first update
    // fails the relay.
    try {
        std::thread(relayConnectThread, broker.host, broker.port, pending).detach();
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> lock(pending->mutex);
        pending->done = true;
    }
}

Relay::~Relay() {
    close();
    socket.reset();
    pending.reset();
}

void Relay::close() {
    if (closed) return;
    closed = true;
    // DISCONNECT is queued only after a completed handshake, and the waiting bytes get at most
    // kRelayGoodbyeSendMs to leave.
    if (state == State::Ready) queuePacket(kMqttDisconnectByte, {});
    if (socket) {
        sendWithTimeLimit(*socket, outBytes.data(), outBytes.size(), kRelayGoodbyeSendMs);
        socket->disconnect();
    }
    state = State::Failed;
}

void Relay::publish(std::string_view topic, std::string_view payload) {
    // Publications are dropped once the relay has failed or more than kRelayMaxWaitingOut bytes
    // wait. Before the socket exists they still queue.
    if (state == State::Failed || outBytes.size() > kRelayMaxWaitingOut) return;
    // The 2 counts the topic's length prefix. A body the remaining length cannot encode is dropped
    // rather than clamped.
    if (2 + topic.size() + payload.size() > kMqttMaxRemainingLength) return;
    queuePacket(kMqttPublishByte, mqttPublishBody(topic, payload));
}

void Relay::queuePacket(std::uint8_t typeByte, std::string_view body) {
    appendMqttPacket(outBytes, typeByte, body);
    // Any queued packet resets the quiet timer, so a PINGREQ goes out only after
    // kRelayQuietBeforePing seconds without one.
    sinceSend = 0.0f;
}

void Relay::queueHandshake() {
    // Nothing was sent before the socket existed, so publications queued until now
    // go out behind CONNECT and SUBSCRIBE.
    std::string handshake;
    appendMqttPacket(handshake, kMqttConnectByte, mqttConnectBody(clientId));
    appendMqttPacket(handshake, kMqttSubscribeByte, mqttSubscribeBody(topics));
    // Inserting at the front puts CONNECT ahead of publications queued while connecting, since
    // MQTT requires CONNECT as the first packet.
    outBytes.insert(0, handshake);
    connectSent = true;
    sinceSend = 0.0f;
}

bool Relay::takeSocket() {
    std::lock_guard<std::mutex> lock(pending->mutex);
    // Not done means the connect thread is still running, and the caller keeps waiting.
    if (!pending->done) return false;
    if (!pending->socket) {
        fail();
        return false;
    }
    socket = std::move(pending->socket);
    // From here on sends and receives do not block, so update never stalls a frame.
    socket->setBlocking(false);
    return true;
}

void Relay::update(float dt) {
    if (state == State::Failed) return;
    sinceSend += dt;
    sinceStart += dt;

    // Until the socket arrives only the thread cap is checked; kRelayReadyDeadline applies after
    // that.
    if (!socket && !takeSocket()) {
        if (state != State::Failed && sinceStart > kRelayConnectThreadCap) fail();
        return;
    }
    // connectSent makes the handshake go out only once.
    if (!connectSent) queueHandshake();
    if (sinceSend > kRelayQuietBeforePing) queuePacket(kMqttPingReqByte, {});
    // sinceStart counts from the first update, so connect time eats into the deadline for CONNACK
    // and SUBACK.
    if (state == State::Connecting && sinceStart > kRelayReadyDeadline) {
        fail();
        return;
    }

    sendWaiting();
    receiveWaiting();
    std::size_t parsed = 0;
    // Every complete packet in the buffer is parsed, stopping at a partial one or on failure.
    // Consumed bytes are erased once afterwards, not after each packet.
    while (state != State::Failed) {
        const std::size_t used = parsePacket(std::string_view(inBytes).substr(parsed));
        if (used == 0) break;
        parsed += used;
    }
    inBytes.erase(0, parsed);
}

void Relay::sendWaiting() {
    while (!outBytes.empty()) {
        std::size_t sent = 0;
        const sf::Socket::Status status = socket->send(outBytes.data(), outBytes.size(), sent);
        outBytes.erase(0, sent);
        if (status == sf::Socket::Done) continue;
        if (status == sf::Socket::Disconnected || status == sf::Socket::Error) fail();
        return;
    }
}

void Relay::receiveWaiting() {
    // At most kRelayReadsPerFrame reads per update bound how long one frame spends here and how
    // much it buffers. Each read grows inBytes by kRelayReadSize, then shrinks it back to what
    // arrived.
    for (int read = 0; read < kRelayReadsPerFrame && state != State::Failed; ++read) {
        const std::size_t oldSize = inBytes.size();
        inBytes.resize(oldSize + kRelayReadSize);
        std::size_t got = 0;
        const sf::Socket::Status status = socket->receive(inBytes.data() + oldSize, kRelayReadSize, got);
        // Any status other than Done keeps none of the read space.
        inBytes.resize(oldSize + (status == sf::Socket::Done ? got : 0));
        if (status == sf::Socket::Done) continue;
        if (status == sf::Socket::Disconnected || status == sf::Socket::Error) fail();
        return;
    }
}

std::size_t Relay::parsePacket(std::string_view data) {
    MqttPacket packet;
    switch (readMqttPacket(data, packet)) {
        case MqttHeader::Status::Incomplete:
            return 0;
        case MqttHeader::Status::Malformed:
        case MqttHeader::Status::TooLarge:
            fail();
            return 0;
        case MqttHeader::Status::Complete:
            break;
    }
    handlePacket(packet.typeByte, packet.body);
    // A failed relay consumes nothing more, which ends the parsing loop in update.
    if (state == State::Failed) return 0;
    // Ready needs both acknowledgements, in either order.
    if (state == State::Connecting && connAckOk && subAckOk) state = State::Ready;
    return packet.size;
}

void Relay::handlePacket(std::uint8_t typeByte, std::string_view body) {
    switch (static_cast<MqttKind>(typeByte >> 4)) {
        case MqttKind::ConnAck:
            connAckOk = mqttConnAckAccepted(body);
            if (!connAckOk) fail();
            return;
        case MqttKind::SubAck:
            subAckOk = mqttSubAckAccepted(body);
            if (!subAckOk) fail();
            return;
        case MqttKind::Publish: {
            // While kRelayMaxReceived publications wait, further ones are dropped.
            if (received.size() >= kRelayMaxReceived) return;
            Publication publication;
            if (readMqttPublish(typeByte, body, publication)) received.push_back(std::move(publication));
            return;
        }
        default:
            return;  // PINGRESP and anything else is consumed and ignored
    }
}

}  // namespace mp
