#pragma once

// A scripted MQTT broker for socket tests: it listens on 127.0.0.1 at a free port,
// takes one client, and the test drives it step by step from its own thread: expect
// bytes, reply, stay silent, stop reading, hang up. Nothing runs in the background,
// so a test decides exactly what the client can read in each of its frames.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/TcpListener.hpp>
#include <SFML/Network/TcpSocket.hpp>

#include "multiplayer/mqtt_packets.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

// Calls step until done() holds or wallSeconds of real time pass (a bound for
// threads and sockets to catch up, never a game clock). True when done() held.
inline bool pumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      double wallSeconds = 5.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (true) {
        step();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A port on 127.0.0.1 with nothing listening on it: a connection there is refused.
inline unsigned short closedPort() {
    sf::TcpListener listener;
    listener.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost);
    const unsigned short port = listener.getLocalPort();
    listener.close();
    return port;
}

class FakeBroker {
public:
    FakeBroker() {
        listening_ = listener_.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost) == sf::Socket::Done;
        listener_.setBlocking(false);
    }

    bool listening() const { return listening_; }
    unsigned short port() const { return listener_.getLocalPort(); }
    bool hasClient() const { return client_ != nullptr; }
    // The client closed its end (or the broker hung up).
    bool clientGone() const { return clientGone_; }
    // What the client sent that the test has not taken yet.
    const std::string& heard() const { return heard_; }

    // Accepts the first client, then reads whatever it sent, unless reading stopped.
    void service() {
        if (!client_) {
            auto socket = std::make_unique<sf::TcpSocket>();
            if (listener_.accept(*socket) != sf::Socket::Done) return;
            socket->setBlocking(false);
            client_ = std::move(socket);
        }
        if (!reading_ || clientGone_) return;
        char buffer[65536];
        while (true) {
            std::size_t got = 0;
            const sf::Socket::Status status = client_->receive(buffer, sizeof(buffer), got);
            if (status == sf::Socket::Done) {
                heard_.append(buffer, got);
                continue;
            }
            if (status == sf::Socket::Disconnected || status == sf::Socket::Error) clientGone_ = true;
            return;
        }
    }

    // Takes the oldest packet heard when it is a whole PUBLISH, into publication.
    bool takePublication(mp::Publication& publication) {
        mp::MqttPacket packet;
        if (mp::readMqttPacket(heard_, packet) != mp::MqttHeader::Status::Complete) return false;
        const bool readable = mp::readMqttPublish(packet.typeByte, packet.body, publication);
        take(packet.size);
        return readable;
    }

    // Removes and returns the first count bytes heard.
    std::string take(std::size_t count) {
        const std::string front = heard_.substr(0, count);
        heard_.erase(0, front.size());
        return front;
    }

    // Sends the bytes whole; whileBlocked runs while the socket's buffer is full (it
    // lets the client read, for replies larger than the buffers).
    bool reply(std::string_view bytes, const std::function<void()>& whileBlocked = {}) {
        if (!client_) return false;
        std::size_t offset = 0;
        while (offset < bytes.size()) {
            std::size_t sent = 0;
            const sf::Socket::Status status =
                client_->send(bytes.data() + offset, bytes.size() - offset, sent);
            offset += sent;
            if (status == sf::Socket::Disconnected || status == sf::Socket::Error) return false;
            if (status != sf::Socket::Done) {
                if (whileBlocked) whileBlocked();
                std::this_thread::yield();
            }
        }
        return true;
    }

    // From now on the broker reads nothing: the client's sends back up.
    void stopReading() { reading_ = false; }
    void resumeReading() { reading_ = true; }

    void hangUp() {
        if (client_) client_->disconnect();
        clientGone_ = true;
    }

private:
    sf::TcpListener listener_;
    std::unique_ptr<sf::TcpSocket> client_;
    std::string heard_;
    bool listening_ = false;
    bool reading_ = true;
    bool clientGone_ = false;
};

// A listener on 127.0.0.1 that never accepts and whose queue is already full, so a
// new connection attempt hangs unanswered until the connector gives up.
class StalledListener {
public:
    StalledListener() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) return;
        if (::listen(listener_, 0) != 0) return;
        socklen_t size = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // A backlog of 0 still queues one connection; fill it, and one more for kernels
        // that round the backlog up.
        for (int& filler : fillers_) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in target = loopback(port_);
            ::connect(filler, reinterpret_cast<sockaddr*>(&target), sizeof(target));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~StalledListener() {
        for (const int filler : fillers_) ::close(filler);
        ::close(listener_);
    }
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    unsigned short port() const { return port_; }

private:
    static sockaddr_in loopback(unsigned short port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    int listener_ = -1;
    int fillers_[2] = {-1, -1};
    unsigned short port_ = 0;
};

}  // namespace nettest
