/*
 * Moves a peer's packets from outQueue into one contiguous buffer of framed bytes and pushes that
 * buffer into the TCP socket. outgoingSent marks where sending resumes between calls. flush is the
 * non-blocking path used each update; flushWithTimeLimit is the bounded path for goodbyes. Relay
 * peers return at once from both.
 */
#include "multiplayer/peer.h"

#include "multiplayer/message_codec.h"
#include "multiplayer/timed_send.h"

namespace mp {

void Peer::queue(const sf::Packet& packet) {
    if (outQueue.size() >= maxQueuedPackets) return;
    outQueue.push_back(packet);
}

void Peer::takeQueuedPackets() {
    // The buffer is reset only once the socket has taken all of it, so a partly sent frame is
    // never cut. Otherwise new frames go behind the unsent tail.
    if (outgoingSent >= outgoing.size()) {
        outgoing.clear();
        outgoingSent = 0;
    }
    // Sizing the buffer once for all queued frames avoids growing it repeatedly while appending.
    std::size_t framedSize = outgoing.size();
    for (const sf::Packet& packet : outQueue) framedSize += frameHeaderSize + packet.getDataSize();
    outgoing.reserve(framedSize);
    for (const sf::Packet& packet : outQueue) appendFrame(outgoing, packetBytes(packet));
    outQueue.clear();
}

void Peer::flush() {
    if (isRelayPeer() || !socket) return;
    while (!closed) {
        if (outgoingSent >= outgoing.size()) takeQueuedPackets();
        if (outgoing.empty()) return;
        std::size_t sent = 0;
        const sf::Socket::Status status =
            socket->send(outgoing.data() + outgoingSent, outgoing.size() - outgoingSent, sent);
        // Partial sends still advance outgoingSent, so the next call resumes in the middle of a
        // frame.
        outgoingSent += sent;
        if (status == sf::Socket::Disconnected || status == sf::Socket::Error) closed = true;
        // Partial and NotReady both stop until the next call; only Done loops on to take more
        // packets.
        if (status != sf::Socket::Done) return;
    }
}

bool Peer::flushWithTimeLimit(int timeLimitMs) {
    if (isRelayPeer() || !socket || closed) return false;
    // Queued packets are framed first, so the time-limited send covers them too.
    takeQueuedPackets();
    outgoingSent += sendWithTimeLimit(*socket, outgoing.data() + outgoingSent, outgoing.size() - outgoingSent, timeLimitMs);
    return !hasUnsent();
}

std::unique_ptr<Peer> makePeer() {
    auto peer = std::make_unique<Peer>();
    peer->socket = std::make_unique<sf::TcpSocket>();
    return peer;
}

}  // namespace mp
