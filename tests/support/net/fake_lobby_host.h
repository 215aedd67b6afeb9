#pragma once

// A lobby host reduced to its socket, for client tests: it listens on 127.0.0.1 at a
// free port, takes its connections one by one, reads their packets through the
// stream framing and sends whatever bytes the test hands it. It runs nothing by
// itself: the test calls service() between the client's frames.

#include <memory>
#include <vector>

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/TcpListener.hpp>
#include <SFML/Network/TcpSocket.hpp>

#include "multiplayer/frame_decoder.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/wire_bytes.h"

namespace nettest {

class FakeLobbyHost {
public:
    struct Connection {
        std::unique_ptr<sf::TcpSocket> socket;
        mp::FrameDecoder decoder;
        std::vector<mp::Bytes> heard;  // whole packets, in order
        bool gone = false;             // the other side hung up
    };

    FakeLobbyHost() {
        listening_ = listener_.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost) == sf::Socket::Done;
        listener_.setBlocking(false);
    }

    bool listening() const { return listening_; }
    unsigned short port() const { return listener_.getLocalPort(); }
    std::size_t connectionCount() const { return connections_.size(); }
    Connection& connection(std::size_t index = 0) { return *connections_.at(index); }

    // Accepts new connections and reads what every open one sent.
    void service() {
        for (;;) {
            auto socket = std::make_unique<sf::TcpSocket>();
            if (listener_.accept(*socket) != sf::Socket::Done) break;
            socket->setBlocking(false);
            auto connection = std::make_unique<Connection>();
            connection->socket = std::move(socket);
            connections_.push_back(std::move(connection));
        }
        for (const auto& connection : connections_) {
            while (!connection->gone) {
                const sf::Socket::Status status = mp::receiveIntoDecoder(*connection->socket, connection->decoder);
                if (status == sf::Socket::Disconnected || status == sf::Socket::Error) connection->gone = true;
                if (status != sf::Socket::Done) break;
            }
            mp::Bytes packet;
            while (connection->decoder.popFrame(packet)) connection->heard.push_back(std::move(packet));
        }
    }

    // Raw stream bytes to one connection, sent whole.
    bool sendRaw(const mp::Bytes& bytes, std::size_t index = 0) {
        Connection& target = connection(index);
        std::size_t offset = 0;
        while (offset < bytes.size()) {
            std::size_t sent = 0;
            const sf::Socket::Status status = target.socket->send(bytes.data() + offset, bytes.size() - offset, sent);
            offset += sent;
            if (status == sf::Socket::Disconnected || status == sf::Socket::Error) return false;
        }
        return true;
    }

    // One message, framed as the lobby's stream frames it.
    template <class Message>
    bool send(const Message& message, std::size_t index = 0) {
        return sendRaw(mp::encodeFrame(mp::encodeMessage(message)), index);
    }

    void hangUp(std::size_t index = 0) { connection(index).socket->disconnect(); }

    // How many packets of this type the connection sent.
    std::size_t heardCount(mp::MessageType type, std::size_t index = 0) {
        std::size_t count = 0;
        for (const mp::Bytes& packet : connection(index).heard)
            if (mp::peekMessageType(packet) == type) ++count;
        return count;
    }

private:
    sf::TcpListener listener_;
    std::vector<std::unique_ptr<Connection>> connections_;
    bool listening_ = false;
};

}  // namespace nettest
