#include "multiplayer/peer.h"

#include <chrono>
#include <thread>

namespace mp {

void Peer::queue(const sf::Packet& packet) {
    if (outQueue.size() >= maxQueuedPackets) return;
    outQueue.push_back(packet);
}

void Peer::flush() {
    if (isRelayPeer() || !socket) return;
    while (!closed && !outQueue.empty()) {
        const sf::Socket::Status status = socket->send(outQueue.front());
        if (status == sf::Socket::Done) {
            outQueue.pop_front();
        } else {
            if (status == sf::Socket::Disconnected || status == sf::Socket::Error) closed = true;
            return;
        }
    }
}

bool Peer::flushWithTimeLimit(int timeLimitMs) {
    if (isRelayPeer() || !socket) return false;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs);
    socket->setBlocking(false);
    for (;;) {
        flush();
        if (closed || outQueue.empty()) return outQueue.empty();
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::unique_ptr<Peer> makePeer() {
    auto peer = std::make_unique<Peer>();
    peer->socket = std::make_unique<sf::TcpSocket>();
    return peer;
}

}  // namespace mp
