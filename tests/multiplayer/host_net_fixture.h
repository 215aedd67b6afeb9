#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Network/TcpSocket.hpp>
#include <gtest/gtest.h>

#include "multiplayer/frame_decoder.h"
#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/network_settings.h"

// A real lobby host on loopback and raw TCP clients written byte by byte, as another
// game (or a hostile program) would connect. Time is what the test feeds updateHost.

// One connection to the host, speaking the wire directly.
class RawClient {
public:
    bool connect(std::uint16_t port = mp::firstLobbyPort) {
        const bool made = socket_.connect(sf::IpAddress::LocalHost, port, sf::seconds(2)) == sf::Socket::Done;
        socket_.setBlocking(false);
        return made;
    }

    void sendBytes(const mp::Bytes& bytes) {
        socket_.setBlocking(true);
        std::size_t sent = 0;
        socket_.send(bytes.data(), bytes.size(), sent);
        socket_.setBlocking(false);
    }
    template <class Message>
    void send(const Message& message) {
        sendBytes(mp::encodeFrame(mp::encodeMessage(message)));
    }
    void hello(const std::string& name, int hero = 4, std::uint32_t version = mp::protocolVersion,
               const std::string& word = std::string(mp::protocolWord)) {
        send(mp::HelloMessage{version, word, name, hero});
    }
    void disconnect() { socket_.disconnect(); }

    // Takes whatever arrived; notes when the host hung up (the window library reports
    // a reset the same way).
    void poll() {
        for (;;) {
            const sf::Socket::Status status = mp::receiveIntoDecoder(socket_, decoder_);
            if (status == sf::Socket::Done) continue;
            if (status == sf::Socket::Disconnected || status == sf::Socket::Error) hungUp_ = true;
            break;
        }
        mp::Bytes frame;
        while (decoder_.popFrame(frame)) received_.push_back(frame);
    }

    const std::vector<mp::Bytes>& received() const { return received_; }
    std::vector<mp::MessageType> types() const {
        std::vector<mp::MessageType> found;
        for (const mp::Bytes& packet : received_) found.push_back(*mp::peekMessageType(packet));
        return found;
    }
    // Every received message of the type, decoded.
    template <class Message>
    std::vector<Message> all(mp::MessageType type) const {
        std::vector<Message> found;
        for (const mp::Bytes& packet : received_) {
            Message message;
            if (mp::peekMessageType(packet) == type && mp::decodeMessage(packet, message)) found.push_back(message);
        }
        return found;
    }
    template <class Message>
    Message last(mp::MessageType type) const {
        const auto found = all<Message>(type);
        return found.empty() ? Message{} : found.back();
    }
    std::size_t count(mp::MessageType type) const {
        std::size_t found = 0;
        for (const mp::Bytes& packet : received_) found += mp::peekMessageType(packet) == type ? 1 : 0;
        return found;
    }
    void clear() { received_.clear(); }
    bool hungUp() const { return hungUp_; }

private:
    sf::TcpSocket socket_;
    mp::FrameDecoder decoder_;
    std::vector<mp::Bytes> received_;
    bool hungUp_ = false;
};

class LobbyHostNet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.hostLobby(false, "Alice", 2)) << host.error;
        ASSERT_EQ(host.portIndex, 0);
    }
    void TearDown() override {
        // Clients hang up first, so the host's side of each connection closes cleanly.
        for (auto& client : clients) client->disconnect();
        clients.clear();
        host.leave();
    }

    // One frame of the host as the per-frame driver runs it; then every client reads.
    void frame(float dt) {
        host.updateHost(dt);
        if (host.running) host.matchClock += dt;
        for (mp::LobbyEvent& event : host.events) hostEvents.push_back(std::move(event));
        host.events.clear();
        for (auto& client : clients) client->poll();
    }
    // Frames without time passing until the condition holds; false after ~3 s of waiting.
    bool waitFor(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 3000; ++tries) {
            frame(0.0f);
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Lets loopback traffic arrive both ways without time passing.
    void settle() {
        for (int i = 0; i < 10; ++i) {
            frame(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Time passes in steps; the clients stay quiet.
    void advance(float seconds, float step = 0.1f) {
        for (float passed = 0.0f; passed + step / 2 < seconds; passed += step) frame(step);
    }
    // Time passes while the named clients keep their connections alive with Pings.
    void advanceWithPings(float seconds, const std::vector<RawClient*>& pinging) {
        for (float passed = 0.0f; passed < seconds; passed += 1.0f) {
            for (RawClient* client : pinging) client->send(mp::PingMessage{});
            settle();
            advance(1.0f);
        }
    }

    RawClient& connectClient() {
        clients.push_back(std::make_unique<RawClient>());
        EXPECT_TRUE(clients.back()->connect());
        return *clients.back();
    }
    // A client that said hello and was welcomed.
    RawClient& join(const std::string& name, int hero = 4) {
        RawClient& client = connectClient();
        client.hello(name, hero);
        EXPECT_TRUE(waitFor([&] { return client.count(mp::MessageType::Welcome) == 1; })) << name << " not welcomed";
        settle();
        return client;
    }

    std::vector<std::string> hostNotices() const {
        std::vector<std::string> texts;
        for (const mp::LobbyEvent& event : hostEvents)
            if (event.kind == mp::LobbyEvent::Kind::Notice) texts.push_back(event.text);
        return texts;
    }
    std::vector<std::string> noticesOf(const RawClient& client) const {
        std::vector<std::string> texts;
        for (const auto& notice : client.all<mp::NoticeMessage>(mp::MessageType::Notice)) texts.push_back(notice.text);
        return texts;
    }
    const mp::Member* member(const std::string& name) const {
        for (const mp::Member& m : host.members)
            if (m.name == name) return &m;
        return nullptr;
    }

    mp::Lobby host;
    std::vector<std::unique_ptr<RawClient>> clients;
    std::vector<mp::LobbyEvent> hostEvents;
};
