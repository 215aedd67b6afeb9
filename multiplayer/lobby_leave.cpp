/*
 * Leaves whatever role the lobby holds. Over the relay, a host tells its welcomed relay peers the
 * lobby closed and a welcomed client says Bye, then one last batch is published before the relay
 * is dropped. A direct client instead queues Bye and flushes within a time limit. After that, all
 * sockets, the listener and the broadcaster close and the state returns to no role. fail runs
 * leave and then records the reason.
 */
#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"

namespace mp {

void Lobby::leave() {
    const bool welcomedClient = role == Role::Client && joined && hostLink && !hostLink->closed;
    if (relay) {
        if (role == Role::Host) {
            const sf::Packet closing = makeMessagePacket(RefuseMessage{"The host closed the lobby."});
            for (const auto& peer : peers)
                if (peer->isRelayPeer() && peer->isWelcomed()) peer->queue(closing);
        }
        if (welcomedClient) hostLink->queue(makeMessagePacket(ByeMessage{}));
        // The relay is destroyed next, so the queued goodbyes must be published now or never.
        sendRelayBatch();
        relay.reset();
    } else if (welcomedClient && !hostLink->isRelayPeer()) {
        // The goodbye goes after whatever still waits, so it arrives whole.
        hostLink->outQueue.push_back(makeMessagePacket(ByeMessage{}));
        hostLink->flushWithTimeLimit(goodbyeTimeLimitMs);
    }

    joinJob.reset();
    for (const auto& peer : peers)
        if (peer->socket) peer->socket->disconnect();
    peers.clear();
    if (hostLink && hostLink->socket) hostLink->socket->disconnect();
    hostLink.reset();
    closeAll(closingSockets);
    listener.close();
    broadcaster.reset();

    role = Role::None;
    members.clear();
    joined = false;
    running = false;
    offline = false;
    inviteCode.clear();
    status.clear();
}

void Lobby::fail(const std::string& text) {
    leave();
    error = text;
    LobbyEvent closed;
    closed.kind = LobbyEvent::Kind::Closed;
    closed.text = text;
    events.push_back(std::move(closed));
}

}  // namespace mp
