#pragma once

#include <SFML/Network/TcpSocket.hpp>

#include "multiplayer/frame_decoder.h"
#include "multiplayer/wire_bytes.h"

// A player's TCP connection to a lobby host on loopback, for the host benchmarks.
struct LoopbackPlayer {
    sf::TcpSocket socket;
    mp::FrameDecoder decoder;

    void send(const mp::Bytes& framed) {
        socket.setBlocking(true);
        std::size_t sent = 0;
        socket.send(framed.data(), framed.size(), sent);
        socket.setBlocking(false);
    }
    // Reads and drops everything that arrived.
    void drain() {
        while (mp::receiveIntoDecoder(socket, decoder) == sf::Socket::Done) {
        }
        mp::Bytes packet;
        while (decoder.popFrame(packet)) {
        }
    }
};
