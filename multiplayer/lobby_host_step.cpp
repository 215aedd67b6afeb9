/*
 * Runs one host frame. updateHost accepts new TCP connections and reads and dispatches each peer's
 * messages. It closes peers that went silent or never said Hello, then drops closed peers and
 * tells the rest when a member left. It then checks for the end of the match, resends lobby state
 * on a timer, broadcasts a discovery datagram each second and finally flushes every peer's
 * outgoing queue. The peers vector keeps arrival order, which giveUpOldestUngreeted relies on to
 * find the oldest connection. The per-frame caps bound the work done for a flood of connections or
 * packets.
 */
#include <algorithm>

#include "multiplayer/discovery_datagram.h"
#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/network_settings.h"

namespace mp {

namespace {

// Packets read from one peer in one frame.
constexpr int maxPacketsPerPeerFrame = 200;
// A peer silent this long (seconds) is dropped.
constexpr float peerSilenceLimit = 15.0f;
// A connection that has not said Hello this long after it came is dropped, whatever
// else it sent.
constexpr float helloTimeLimit = peerSilenceLimit;
// Connections that have not said Hello yet; a newcomer takes the place of the oldest.
constexpr int maxUngreetedConnections = 8;
// Connections taken from the listener in one frame.
constexpr int maxAcceptsPerFrame = 32;
// Seconds between periodic lobby-state sends. Every sendLobbyState call resets the timer, so this
// is the longest gap between two sends.
constexpr float lobbyStateInterval = 2.0f;
constexpr float discoveryInterval = 1.0f;

}  // namespace

void Lobby::updateHost(float dt) {
    if (role != Role::Host) return;
    acceptConnections();
    for (const auto& peer : peers) {
        peer->idleTime += dt;
        peer->connectedTime += dt;
        readPeer(*peer);
        // Example: a connection that keeps sending non-Hello packets has its idleTime reset each
        // frame. It is still closed once connectedTime passes 15 s without a welcome.
        const bool helloOverdue = !peer->isWelcomed() && peer->connectedTime > helloTimeLimit;
        if (peer->idleTime > peerSilenceLimit || helloOverdue) peer->closed = true;
    }
    // Only the departure of a listed member returns true. Ungreeted connections vanish without a
    // state update or a Battle check.
    if (dropClosedPeers()) {
        sendLobbyState();
        checkDeparture();
    }
    checkMatchEnd();

    lobbyStateTimer += dt;
    if (lobbyStateTimer > lobbyStateInterval) sendLobbyState();
    broadcastTimer += dt;
    if (broadcaster && broadcastTimer > discoveryInterval) {
        broadcastTimer = 0.0f;
        sendDiscoveryDatagram();
    }
    // The flush comes last, so replies, notices and state queued earlier in this frame go out in
    // the same frame.
    for (const auto& peer : peers) peer->flush();
    updateClosingSockets(closingSockets, dt);
}

void Lobby::acceptConnections() {
    // Offline practice, and an online host that found no free port, have no listener to accept
    // from.
    if (offline || portIndex < 0) return;
    for (int accepted = 0; accepted < maxAcceptsPerFrame; ++accepted) {
        auto peer = makePeer();
        // Any status but Done ends the loop for this frame, and the peer just made is discarded.
        if (listener.accept(*peer->socket) != sf::Socket::Done) return;
        peer->socket->setBlocking(false);
        // Only socket peers are counted. Relay peers are capped separately in takeClientPayloads.
        const auto ungreeted = std::count_if(peers.begin(), peers.end(), [](const auto& other) {
            return !other->isRelayPeer() && !other->isWelcomed() && !other->closed;
        });
        // At 8 waiting connections the oldest one is disconnected before the newcomer is added, so
        // the count stays at 8.
        if (ungreeted >= maxUngreetedConnections) giveUpOldestUngreeted(false);
        peers.push_back(std::move(peer));
    }
}

// Peers are kept in the order they came, so the first one found is the oldest.
bool Lobby::giveUpOldestUngreeted(bool relayPeers) {
    // relayPeers chooses which kind of peer may be evicted, so relay and socket peers never push
    // each other out.
    const auto oldest = std::find_if(peers.begin(), peers.end(), [relayPeers](const auto& peer) {
        return peer->isRelayPeer() == relayPeers && !peer->isWelcomed() && !peer->closed;
    });
    if (oldest == peers.end()) return false;
    if ((*oldest)->socket) (*oldest)->socket->disconnect();
    peers.erase(oldest);
    return true;
}

void Lobby::readPeer(Peer& peer) {
    Bytes frame;
    // read counts only handled messages. Receive calls that return Done just fill the decoder and
    // loop back to pop a frame.
    for (int read = 0; read < maxPacketsPerPeerFrame && !peer.closed;) {
        if (peer.isRelayPeer()) {
            if (peer.inQueue.empty()) return;
            const sf::Packet packet = std::move(peer.inQueue.front());
            peer.inQueue.pop_front();
            ++read;
            peer.idleTime = 0.0f;
            handleHostMessage(peer, packetBytes(packet));
        } else if (peer.incoming.popFrame(frame)) {
            ++read;
            peer.idleTime = 0.0f;
            handleHostMessage(peer, frame);
        } else {
            // Runs only when no complete frame is buffered. NotReady ends reading for this frame,
            // while Disconnected or Error close the peer.
            const sf::Socket::Status status = receiveIntoDecoder(*peer.socket, peer.incoming);
            if (status == sf::Socket::Done) continue;
            if (status == sf::Socket::Disconnected || status == sf::Socket::Error) peer.closed = true;
            return;
        }
    }
}

bool Lobby::dropClosedPeers() {
    bool memberLeft = false;
    // Every closed peer is erased. Only one tied to a listed member also removes that member and
    // pushes a local notice.
    std::erase_if(peers, [this, &memberLeft](const std::unique_ptr<Peer>& peer) {
        if (!peer->closed) return false;
        if (const Member* member = findMember(peer->memberId)) {
            pushNotice(member->name + " left the lobby.");
            const int id = peer->memberId;
            std::erase_if(members, [id](const Member& m) { return m.id == id; });
            memberLeft = true;
        }
        if (peer->socket) peer->socket->disconnect();
        return true;
    });
    return memberLeft;
}

void Lobby::sendDiscoveryDatagram() {
    // hostLobby puts the host first in members, so its name is advertised. The name is empty when
    // there are no members.
    const std::string hostName = members.empty() ? std::string() : members.front().name;
    const std::string datagram = makeDiscoveryDatagram(portIndex, hostName, static_cast<int>(members.size()));
    broadcaster->send(datagram.data(), datagram.size(), discoveryTarget(), discoveryPort);
}

}  // namespace mp
