/*
 * Carries the lobby over an online relay's topics. The host subscribes to its room's host topic
 * and receives client payloads, each prefixed with the sender's relay id. Clients subscribe to the
 * room's all topic and keep only the blocks addressed to their own id in the host's combined
 * payload. Packets queued on relay peers are framed and published in batches on a per-broker
 * timer. updateRelay drives the relay each frame. When it fails, a host still waiting for its code
 * retries on broker 1, a host that has a bound port falls back to a local code, and any other case
 * fails the lobby.
 */
#include <algorithm>

#include "multiplayer/invite_code.h"
#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/network_settings.h"
#include "multiplayer/relay_frames.h"

namespace mp {

namespace {

constexpr const char* lostRelayText = "Lost the connection to the online relay.";
constexpr const char* noRelayText = "Couldn't reach the online relay. Check your internet connection and try again.";

Peer* findRelayPeer(const std::vector<std::unique_ptr<Peer>>& peers, std::string_view relayId) {
    const auto found = std::find_if(peers.begin(), peers.end(),
                                    [relayId](const auto& peer) { return peer->relayId == relayId; });
    return found == peers.end() ? nullptr : found->get();
}

}  // namespace

bool Lobby::joinOnline(std::uint32_t room, int broker, const std::string& name, int hero) {
    beginJoining(true, name, hero);
    roomId = room;
    brokerIndex = std::clamp(broker, 0, relayBrokerCount - 1);
    relaySendTimer = 0.0f;
    // A joining client's code is rebuilt from the room and the clamped broker it joined.
    inviteCode = makeInviteCode(roomId, brokerIndex, true);
    relayId = makeRelayId();
    status = "Connecting to the online relay...";
    // Clients listen on the all topic, where the host publishes to every client at once.
    relay = std::make_unique<Relay>(brokerIndex, clientIdOfRelayId(relayId),
                                    std::vector<std::string>{relayTopic(roomId, allTopicName)});
    return true;
}

void Lobby::startHostRelay() {
    // The old relay is destroyed before a new one is made.
    relay.reset();
    relaySendTimer = 0.0f;
    relay = std::make_unique<Relay>(brokerIndex, makeHostClientId(),
                                    std::vector<std::string>{relayTopic(roomId, hostTopicName)});
}

void Lobby::sendRelayBatch() {
    if (!relay) return;
    if (role == Role::Client) {
        if (!hostLink || hostLink->outQueue.empty()) return;
        const std::string frames = frameQueuedPackets(*hostLink);
        // The client payload is its relay id followed by the frames, which takeClientPayloads
        // splits apart again.
        if (!frames.empty()) relay->publish(relayTopic(roomId, hostTopicName), relayId + frames);
        return;
    }
    std::string payload;
    // One publication carries a block for each relay peer that has packets queued.
    for (const auto& peer : peers)
        if (peer->isRelayPeer() && !peer->outQueue.empty()) {
            const std::string frames = frameQueuedPackets(*peer);
            if (!frames.empty()) appendHostBlock(payload, peer->relayId, frames);
        }
    if (!payload.empty()) relay->publish(relayTopic(roomId, allTopicName), payload);
}

void Lobby::updateRelay(float dt) {
    if (!relay) return;
    relay->update(dt);
    const bool failed = relay->state == Relay::State::Failed;
    const bool ready = relay->state == Relay::State::Ready;

    if (role == Role::Host) {
        if (failed) {
            // Example: a host on broker 0 that has no code yet retries on broker 1 once. A second
            // failure falls through to the branches below.
            if (inviteCode.empty() && brokerIndex == 0) {
                brokerIndex = 1;
                startHostRelay();
                return;
            }
            relay.reset();
            // Once an online code has been given out, losing the relay ends the lobby.
            if (!inviteCode.empty()) {
                fail(lostRelayText);
            } else if (portIndex < 0) {
                fail(noRelayText);
            } else {
                inviteCode = makeInviteCode(localAddress, portIndex, false);
                online = false;
                status =
                    "Couldn't reach the online relay, so this is a Local code (same Wi-Fi only). Check your "
                    "internet connection.";
            }
            return;
        }
        if (ready && inviteCode.empty()) {
            inviteCode = makeInviteCode(roomId, brokerIndex, true);
            status = "Friends anywhere can join with this code. It goes through the online relay, so no router "
                     "setup is needed.";
        }
        takeClientPayloads();
    } else if (role == Role::Client) {
        if (failed) {
            fail(joined ? lostRelayText : noRelayText);
            return;
        }
        // The host link, and its Hello, are made once, on the first frame the relay is ready.
        if (!hostLink && ready) {
            hostLink = makePeer();
            hostLink->relayId = relayId;
            hostLink->queue(makeHelloPacket());
            status = "Looking for the lobby...";
        }
        if (hostLink) takeHostPayloads();
    } else {
        // With no role there is no batch timer to run.
        return;
    }

    relaySendTimer += dt;
    if (relaySendTimer >= relayBatchInterval(brokerIndex)) {
        relaySendTimer = 0.0f;
        sendRelayBatch();
    }
}

void Lobby::takeClientPayloads() {
    while (!relay->received.empty()) {
        const Publication publication = std::move(relay->received.front());
        relay->received.pop_front();
        const std::string_view payload = publication.payload;
        // A payload shorter than a relay id is dropped.
        if (payload.size() < relayIdLength) continue;
        const std::string_view id = payload.substr(0, relayIdLength);
        Peer* peer = findRelayPeer(peers, id);
        if (!peer) {
            // An unknown id becomes a new relay peer. At maxRelayPeers the oldest ungreeted relay
            // peer is evicted, and if there is none the payload is dropped.
            if (peers.size() >= maxRelayPeers && !giveUpOldestUngreeted(true)) continue;
            peers.push_back(makePeer());
            peer = peers.back().get();
            peer->relayId = std::string(id);
        }
        // The frames start right after the relay id prefix.
        peer->deliverFrames(asBytes(payload), relayIdLength);
    }
}

void Lobby::takeHostPayloads() {
    while (!relay->received.empty()) {
        const Publication publication = std::move(relay->received.front());
        relay->received.pop_front();
        for (const RelayBlock& block : readHostBlocks(publication.payload))
            if (block.relayId == relayId) hostLink->deliverFrames(asBytes(block.frames), 0);
    }
}

}  // namespace mp
