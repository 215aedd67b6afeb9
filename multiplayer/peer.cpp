#include "multiplayer/peer.h"

namespace mp {

void Peer::queue(const sf::Packet& packet) {
    if (outQueue.size() >= maxQueuedPackets) return;
    outQueue.push_back(packet);
}

std::unique_ptr<Peer> makePeer() {
    auto peer = std::make_unique<Peer>();
    peer->socket = std::make_unique<sf::TcpSocket>();
    return peer;
}

}  // namespace mp
