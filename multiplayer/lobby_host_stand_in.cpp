/*
 * Holds host-side pieces of Lobby and Peer that the client code also calls. fail tears the lobby
 * down through leave, keeps the reason in error and queues a Closed event. makeStartEvent copies
 * the current match settings into a MatchStart event. Peer::flush sends queued packets in order
 * until the socket stops taking them.
 */
#include "multiplayer/lobby.h"

namespace mp {

// Stand-ins until the lobby host lands: the client needs these host-side pieces.

void Lobby::fail(const std::string& text) {
    leave();
    error = text;
    LobbyEvent closed;
    closed.kind = LobbyEvent::Kind::Closed;
    closed.text = text;
    events.push_back(std::move(closed));
}

LobbyEvent Lobby::makeStartEvent() const {
    LobbyEvent start;
    start.kind = LobbyEvent::Kind::MatchStart;
    start.mode = static_cast<int>(mode);
    start.mapIndex = mapIndex;
    start.region = region;
    start.matchNumber = matchNumber;
    start.seed = seed;
    return start;
}

void Peer::flush() {
    if (isRelayPeer() || !socket) return;
    while (!closed && !outQueue.empty()) {
        // Only Done pops the packet. Any other status leaves it at the front for a later flush,
        // and only Disconnected or Error also mark the peer closed.
        const sf::Socket::Status status = socket->send(outQueue.front());
        if (status == sf::Socket::Done) {
            outQueue.pop_front();
        } else {
            if (status == sf::Socket::Disconnected || status == sf::Socket::Error) closed = true;
            return;
        }
    }
}

}  // namespace mp
