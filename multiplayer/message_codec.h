#pragma once

#include <optional>

#include <SFML/Network/Packet.hpp>

#include "multiplayer/messages.h"
#include "multiplayer/wire_bytes.h"

// Lobby messages to bytes and back, apart from any socket. A decode fills its target
// whole and returns true, or returns false and leaves the target as it was: when the
// bytes stop early, the type is another, a string is longer than what follows, a float
// is not finite, or a LobbyState lists more than maxLobbyMembers members. Bytes after
// the last field are ignored.

namespace mp {

Bytes encodeMessage(const HelloMessage& message);
Bytes encodeMessage(const WelcomeMessage& message);
Bytes encodeMessage(const RefuseMessage& message);
Bytes encodeMessage(const LobbyStateMessage& message);
Bytes encodeMessage(const HeroMessage& message);
Bytes encodeMessage(const StartMessage& message);
Bytes encodeMessage(const StateMessage& message);
Bytes encodeMessage(const ForwardedStateMessage& message);
Bytes encodeMessage(const FinishMessage& message);
Bytes encodeMessage(const PingMessage& message);
Bytes encodeMessage(const NoticeMessage& message);
Bytes encodeMessage(const MatchOverMessage& message);
Bytes encodeMessage(const ByeMessage& message);
Bytes encodeMessage(const HitMessage& message);
Bytes encodeMessage(const RoutedHitMessage& message);
Bytes encodeMessage(const KnockOutMessage& message);

bool decodeMessage(ByteView bytes, HelloMessage& message);
bool decodeMessage(ByteView bytes, WelcomeMessage& message);
bool decodeMessage(ByteView bytes, RefuseMessage& message);
bool decodeMessage(ByteView bytes, LobbyStateMessage& message);
bool decodeMessage(ByteView bytes, HeroMessage& message);
bool decodeMessage(ByteView bytes, StartMessage& message);
bool decodeMessage(ByteView bytes, StateMessage& message);
bool decodeMessage(ByteView bytes, ForwardedStateMessage& message);
bool decodeMessage(ByteView bytes, FinishMessage& message);
bool decodeMessage(ByteView bytes, PingMessage& message);
bool decodeMessage(ByteView bytes, NoticeMessage& message);
bool decodeMessage(ByteView bytes, MatchOverMessage& message);
bool decodeMessage(ByteView bytes, ByeMessage& message);
bool decodeMessage(ByteView bytes, HitMessage& message);
bool decodeMessage(ByteView bytes, RoutedHitMessage& message);
bool decodeMessage(ByteView bytes, KnockOutMessage& message);

// The type byte at the front; none for an empty packet. The value may be one no
// message uses: a receiver ignores what it does not handle.
std::optional<MessageType> peekMessageType(ByteView bytes);

// The bytes a packet holds, and a packet holding the bytes, for the sockets and queues.
ByteView packetBytes(const sf::Packet& packet);
sf::Packet makePacket(ByteView bytes);

template <class Message>
sf::Packet makeMessagePacket(const Message& message) {
    return makePacket(encodeMessage(message));
}

}  // namespace mp
