#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include <SFML/Network/Packet.hpp>
#include <SFML/Network/TcpSocket.hpp>

#include "multiplayer/frame_decoder.h"
#include "multiplayer/wire_bytes.h"

namespace mp {

// Packets that may wait in either queue of a peer; one more is dropped.
inline constexpr std::size_t maxQueuedPackets = 400;

// One connection: a TCP socket, or a relay participant whose packets travel in relay
// batches (a non-empty relayId) and never through the socket.
struct Peer {
    std::unique_ptr<sf::TcpSocket> socket;
    std::deque<sf::Packet> outQueue;  // waiting to be sent
    int memberId = -1;                // given by Welcome; -1 before
    float idleTime = 0.0f;            // seconds since its last packet
    float connectedTime = 0.0f;       // seconds since it connected (relay: since its first payload)
    bool closed = false;              // finished: to be dropped
    std::string relayId;              // the other side's relay id; empty on TCP
    std::deque<sf::Packet> inQueue;   // relay: packets the relay delivered
    FrameDecoder incoming;            // TCP: the stream's bytes until they make packets
    Bytes outgoing;                   // TCP: framed packets taken from outQueue, not yet all sent
    std::size_t outgoingSent = 0;     // bytes of outgoing the socket has taken

    bool isRelayPeer() const { return !relayId.empty(); }
    bool isWelcomed() const { return memberId >= 0; }

    // Appends a copy of the packet unless maxQueuedPackets already wait; then the
    // packet is dropped and the peer stays open.
    void queue(const sf::Packet& packet);
    // Sends waiting packets of a TCP peer, framed as the stream carries them, in one
    // send as far as the socket takes them now; the rest is resumed next time. A socket
    // that disconnected or failed closes the peer.
    void flush();
    bool hasUnsent() const { return !outQueue.empty() || outgoingSent < outgoing.size(); }
    // Goodbyes: sends every waiting packet, waiting at most timeLimitMs for a peer that
    // does not read. True when all were sent; the socket is left non-blocking.
    bool flushWithTimeLimit(int timeLimitMs);
    // Frames every packet of outQueue onto the end of outgoing.
    void takeQueuedPackets();
    // Splits a relay payload from start on into packets for inQueue (lobby over the relay).
    void deliverFrames(ByteView payload, std::size_t start);
};

// Goodbye sends give up after this long.
inline constexpr int goodbyeTimeLimitMs = 1000;

// A peer with a new, unconnected socket, empty queues and no member id.
std::unique_ptr<Peer> makePeer();

}  // namespace mp
