/*
 * The host's handling of packets from connected peers. A peer that has not yet been welcomed must
 * open with a readable Hello, which is checked for the protocol word, the version and room before
 * the peer is admitted with a fresh member id or refused. After that, each packet goes to the
 * peer's member: hero changes are re-broadcast in a LobbyState, State reports are applied and
 * forwarded to the other welcomed peers, and Finish, Hit and KnockOut count only for members
 * taking part in the match.
 */
#include <algorithm>

#include "content/hero_table.h"
#include "multiplayer/lobby.h"
#include "multiplayer/member_report.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/player_names.h"

namespace mp {

void Lobby::handleHostMessage(Peer& peer, ByteView packet) {
    if (!peer.isWelcomed()) {
        greetPeer(peer, packet);
        return;
    }
    const std::optional<MessageType> type = peekMessageType(packet);
    if (!type) return;
    // Bye closes the peer; dropClosedPeers later removes it and its member.
    if (*type == MessageType::Bye) {
        peer.closed = true;
        return;
    }
    // Packets from a peer whose member is no longer listed are ignored.
    if (Member* member = findMember(peer.memberId)) applyWelcomedMessage(peer, *member, *type, packet);
}

void Lobby::greetPeer(Peer& peer, ByteView packet) {
    HelloMessage hello;
    // The checks run in order, so a foreign game is told so before a version mismatch, and both
    // before a full lobby.
    if (peekMessageType(packet) != MessageType::Hello || !decodeMessage(packet, hello)) {
        peer.closed = true;
    } else if (hello.word != protocolWord) {
        refusePeer(peer, "That code is for a different game.");
    } else if (hello.version != protocolVersion) {
        refusePeer(peer, "That lobby is on a different version of the game.");
    } else if (members.size() >= static_cast<std::size_t>(maxLobbyMembers)) {
        refusePeer(peer, "That lobby is full.");
    } else {
        admitPeer(peer, hello);
    }
}

void Lobby::admitPeer(Peer& peer, const HelloMessage& hello) {
    const int id = takeMemberId();
    // A negative id means no member id is free.
    if (id < 0) {
        refusePeer(peer, "That lobby is full.");
        return;
    }
    Member newcomer;
    newcomer.id = id;
    newcomer.name = cleanPlayerName(hello.name);
    newcomer.hero = clampedHeroIndex(hello.hero);
    // Someone joining a running match watches it until the next one starts.
    newcomer.lives = running ? 0 : 3;
    const std::string joinedText = newcomer.name + " joined the lobby!";
    members.push_back(std::move(newcomer));
    peer.memberId = id;
    // Welcome is queued before the announcement and the LobbyState, so the newcomer learns its id
    // before the packets that follow.
    peer.queue(makeMessagePacket(WelcomeMessage{id}));
    announce(joinedText);
    sendLobbyState();
}

void Lobby::refusePeer(Peer& peer, const std::string& reason) {
    peer.queue(makeMessagePacket(RefuseMessage{reason}));
    // A relay refusal is published at once; a direct socket is flushed for at most
    // goodbyeTimeLimitMs and then handed to closingSockets to close cleanly.
    if (peer.isRelayPeer()) {
        sendRelayBatch();
    } else if (peer.socket) {
        peer.flushWithTimeLimit(goodbyeTimeLimitMs);
        beginClosing(closingSockets, std::move(peer.socket));
    }
    // Whatever is left queued is dropped, so nothing more goes to the refused peer.
    peer.outQueue.clear();
    peer.closed = true;
}

void Lobby::applyWelcomedMessage(Peer& peer, Member& member, MessageType type, ByteView packet) {
    switch (type) {
        case MessageType::Hero: {
            HeroMessage hero;
            if (!decodeMessage(packet, hero)) return;
            member.hero = clampedHeroIndex(hero.hero);
            sendLobbyState();
            return;
        }
        case MessageType::State: {
            StateMessage state;
            if (!decodeMessage(packet, state)) return;
            applyPlayerReport(member, state.report);
            const sf::Packet forwarded = makeMessagePacket(ForwardedStateMessage{member.id, state.report});
            // Every other welcomed peer gets the report; the sender never gets its own back.
            for (const auto& other : peers)
                if (other.get() != &peer && other->isWelcomed()) other->queue(forwarded);
            return;
        }
        case MessageType::Finish: {
            FinishMessage finish;
            if (!decodeMessage(packet, finish) || !isMatchParticipant(member)) return;
            onFinish(member.id, finish.finishTime);
            return;
        }
        case MessageType::Hit: {
            HitMessage hit;
            if (!decodeMessage(packet, hit) || !isMatchParticipant(member)) return;
            // A peer's hit takes one heart at most, whatever it claims.
            const int damage = std::min(hit.hit.damage, 1);
            routeHit(member.id, hit.victimId, hit.hit.hitKind, damage, hit.hit.dirX, hit.hit.dirZ);
            return;
        }
        case MessageType::KnockOut: {
            KnockOutMessage knockOut;
            if (!decodeMessage(packet, knockOut) || !isMatchParticipant(member)) return;
            // An id no one holds any more (the hitter left) counts as a fall, as the
            // victim's own game has already taken the life.
            const Member* credited = findMember(knockOut.creditedId);
            // A credited member who did not take part in this match voids the knock-out entirely.
            if (credited && !tookPartInMatch(*credited)) return;
            onKnockOut(member.id, knockOut.creditedId);
            return;
        }
        default:
            return;  // Ping and the rest only keep the peer alive
    }
}

}  // namespace mp
