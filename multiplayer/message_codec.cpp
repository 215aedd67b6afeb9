/*
 * Turns each lobby message into bytes and back: the type byte first, then the fields in a fixed
 * order that each encode and decode pair must share. Encoders start from startMessage and append
 * fields; decoders run through decodeWhole, which checks the type byte, reads into a fresh record
 * and copies it to the target only on full success. State and Hit each have two forms under one
 * type byte, so the receiver's role picks which decode to call. The last three functions move
 * bytes between this codec and SFML packets.
 */
#include "multiplayer/message_codec.h"

#include <algorithm>

namespace mp {

namespace {

// Every encoder begins here, so the type byte is always the first byte written.
WireWriter startMessage(MessageType type, std::size_t expectedSize = 32) {
    WireWriter out(expectedSize);
    out.writeU8(static_cast<std::uint8_t>(type));
    return out;
}

// Reads the type byte and then the fields into a fresh record; the target changes
// only when every field was read.
template <class Message, class ReadFields>
bool decodeWhole(ByteView bytes, MessageType type, Message& target, ReadFields readFields) {
    WireReader in(bytes);
    std::uint8_t typeByte = 0;
    // A wrong or missing type byte fails before any field is read, leaving the target as it was.
    if (!in.readU8(typeByte) || typeByte != static_cast<std::uint8_t>(type)) return false;
    Message decoded;
    // Field readers return only their last read, so in.ok() catches a failure earlier in the
    // record.
    if (!readFields(in, decoded) || !in.ok()) return false;
    target = std::move(decoded);
    return true;
}

void writeReport(WireWriter& out, const PlayerReport& report) {
    // Field order here must match readReport exactly: matchNumber byte, x, y, z, facing, flags,
    // hearts byte, progress.
    out.writeByte(report.matchNumber);
    out.writeF32(report.x);
    out.writeF32(report.y);
    out.writeF32(report.z);
    out.writeF32(report.facing);
    out.writeU16(report.statusFlags);
    // Hearts is clamped rather than cut to its low byte, so 300 travels as 255 and -2 as 0.
    out.writeU8(static_cast<std::uint8_t>(std::clamp(report.hearts, 0, 255)));
    out.writeF32(report.progress);
}

bool readReport(WireReader& in, PlayerReport& report) {
    in.readByte(report.matchNumber);
    in.readF32(report.x);
    in.readF32(report.y);
    in.readF32(report.z);
    in.readF32(report.facing);
    in.readU16(report.statusFlags);
    in.readByte(report.hearts);
    return in.readF32(report.progress);
}

void writeHit(WireWriter& out, const HitReport& hit) {
    // hitKind and damage travel in one byte each, so a damage of 257 arrives as 1.
    out.writeByte(hit.hitKind);
    out.writeByte(hit.damage);
    out.writeF32(hit.dirX);
    out.writeF32(hit.dirZ);
}

bool readHit(WireReader& in, HitReport& hit) {
    in.readByte(hit.hitKind);
    in.readByte(hit.damage);
    in.readF32(hit.dirX);
    return in.readF32(hit.dirZ);
}

void writeMember(WireWriter& out, const LobbyStateMember& member) {
    // Must mirror readMember field for field; adding a field means changing both.
    out.writeByte(member.id);
    out.writeString(member.name);
    out.writeByte(member.hero);
    out.writeByte(member.place);
    out.writeF32(member.finishTime);
    out.writeByte(member.knockOuts);
    out.writeByte(member.timesKnockedOut);
    out.writeByte(member.lives);
    out.writeBool(member.bot);
    out.writeByte(member.botLevel);
}

bool readMember(WireReader& in, LobbyStateMember& member) {
    // A name whose length runs past the bytes left fails the member and so the whole message.
    in.readByte(member.id);
    in.readString(member.name);
    in.readByte(member.hero);
    in.readByte(member.place);
    in.readF32(member.finishTime);
    in.readByte(member.knockOuts);
    in.readByte(member.timesKnockedOut);
    in.readByte(member.lives);
    in.readBool(member.bot);
    return in.readByte(member.botLevel);
}

// Messages with no fields still have their type byte checked by decodeWhole.
constexpr auto readNothing = [](WireReader&, auto&) { return true; };

}  // namespace

Bytes encodeMessage(const HelloMessage& message) {
    WireWriter out = startMessage(MessageType::Hello, 14 + message.word.size() + message.name.size());
    out.writeU32(message.version);
    out.writeString(message.word);
    out.writeString(message.name);
    out.writeByte(message.hero);
    return out.take();
}

Bytes encodeMessage(const WelcomeMessage& message) {
    WireWriter out = startMessage(MessageType::Welcome);
    out.writeByte(message.memberId);
    return out.take();
}

Bytes encodeMessage(const RefuseMessage& message) {
    WireWriter out = startMessage(MessageType::Refuse, 5 + message.reason.size());
    out.writeString(message.reason);
    return out.take();
}

Bytes encodeMessage(const LobbyStateMessage& message) {
    std::size_t expectedSize = 11;
    for (const LobbyStateMember& member : message.members) expectedSize += 16 + member.name.size();
    WireWriter out = startMessage(MessageType::LobbyState, expectedSize);
    out.writeByte(message.mode);
    out.writeByte(message.mapIndex);
    out.writeByte(message.region);
    out.writeBool(message.running);
    out.writeByte(message.matchNumber);
    out.writeF32(message.matchClock);
    // The count travels in one byte, so the list is cut at 255 members; a reader refuses any count
    // above maxLobbyMembers.
    const std::size_t count = std::min<std::size_t>(message.members.size(), 255);
    out.writeU8(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) writeMember(out, message.members[i]);
    return out.take();
}

Bytes encodeMessage(const HeroMessage& message) {
    WireWriter out = startMessage(MessageType::Hero);
    out.writeByte(message.hero);
    return out.take();
}

Bytes encodeMessage(const StartMessage& message) {
    WireWriter out = startMessage(MessageType::Start);
    out.writeByte(message.mode);
    out.writeByte(message.mapIndex);
    out.writeByte(message.region);
    // matchNumber goes in one byte, so match 256 travels as 0; the seed keeps all 32 bits.
    out.writeByte(message.matchNumber);
    out.writeU32(message.seed);
    return out.take();
}

Bytes encodeMessage(const StateMessage& message) {
    WireWriter out = startMessage(MessageType::State);
    writeReport(out, message.report);
    return out.take();
}

Bytes encodeMessage(const ForwardedStateMessage& message) {
    // Shares the State type byte with StateMessage; the member id sits in front of the report.
    WireWriter out = startMessage(MessageType::State);
    out.writeByte(message.memberId);
    writeReport(out, message.report);
    return out.take();
}

Bytes encodeMessage(const FinishMessage& message) {
    WireWriter out = startMessage(MessageType::Finish);
    out.writeF32(message.finishTime);
    return out.take();
}

Bytes encodeMessage(const PingMessage&) { return startMessage(MessageType::Ping).take(); }

Bytes encodeMessage(const NoticeMessage& message) {
    WireWriter out = startMessage(MessageType::Notice, 5 + message.text.size());
    out.writeString(message.text);
    return out.take();
}

Bytes encodeMessage(const MatchOverMessage&) { return startMessage(MessageType::MatchOver).take(); }

Bytes encodeMessage(const ByeMessage&) { return startMessage(MessageType::Bye).take(); }

Bytes encodeMessage(const HitMessage& message) {
    WireWriter out = startMessage(MessageType::Hit);
    out.writeByte(message.victimId);
    writeHit(out, message.hit);
    return out.take();
}

Bytes encodeMessage(const RoutedHitMessage& message) {
    WireWriter out = startMessage(MessageType::Hit);
    out.writeByte(message.attackerId);
    writeHit(out, message.hit);
    return out.take();
}

Bytes encodeMessage(const KnockOutMessage& message) {
    WireWriter out = startMessage(MessageType::KnockOut);
    // Negatives are folded onto 0, so a negative credit reads back as the host's id.
    out.writeByte(std::max(message.creditedId, 0));
    return out.take();
}

bool decodeMessage(ByteView bytes, HelloMessage& message) {
    return decodeWhole(bytes, MessageType::Hello, message, [](WireReader& in, HelloMessage& m) {
        in.readU32(m.version);
        in.readString(m.word);
        in.readString(m.name);
        return in.readByte(m.hero);
    });
}

bool decodeMessage(ByteView bytes, WelcomeMessage& message) {
    return decodeWhole(bytes, MessageType::Welcome, message,
                       [](WireReader& in, WelcomeMessage& m) { return in.readByte(m.memberId); });
}

bool decodeMessage(ByteView bytes, RefuseMessage& message) {
    return decodeWhole(bytes, MessageType::Refuse, message,
                       [](WireReader& in, RefuseMessage& m) { return in.readString(m.reason); });
}

bool decodeMessage(ByteView bytes, LobbyStateMessage& message) {
    return decodeWhole(bytes, MessageType::LobbyState, message, [](WireReader& in, LobbyStateMessage& m) {
        in.readByte(m.mode);
        in.readByte(m.mapIndex);
        in.readByte(m.region);
        in.readBool(m.running);
        in.readByte(m.matchNumber);
        in.readF32(m.matchClock);
        std::uint8_t count = 0;
        // The count is checked before resize, so a bad count never allocates more than
        // maxLobbyMembers records.
        if (!in.readU8(count) || count > maxLobbyMembers) return false;
        // resize fills the list with default members that readMember then overwrites in order.
        m.members.resize(count);
        for (LobbyStateMember& member : m.members)
            if (!readMember(in, member)) return false;
        return true;
    });
}

bool decodeMessage(ByteView bytes, HeroMessage& message) {
    return decodeWhole(bytes, MessageType::Hero, message,
                       [](WireReader& in, HeroMessage& m) { return in.readByte(m.hero); });
}

bool decodeMessage(ByteView bytes, StartMessage& message) {
    return decodeWhole(bytes, MessageType::Start, message, [](WireReader& in, StartMessage& m) {
        in.readByte(m.mode);
        in.readByte(m.mapIndex);
        in.readByte(m.region);
        in.readByte(m.matchNumber);
        return in.readU32(m.seed);
    });
}

// For packets a client sent: the report starts right after the type byte.
bool decodeMessage(ByteView bytes, StateMessage& message) {
    return decodeWhole(bytes, MessageType::State, message,
                       [](WireReader& in, StateMessage& m) { return readReport(in, m.report); });
}

bool decodeMessage(ByteView bytes, ForwardedStateMessage& message) {
    // Only for packets the host sent: on a client's State packet its matchNumber byte would be
    // read as memberId and every later field shifted by one byte.
    return decodeWhole(bytes, MessageType::State, message, [](WireReader& in, ForwardedStateMessage& m) {
        in.readByte(m.memberId);
        return readReport(in, m.report);
    });
}

bool decodeMessage(ByteView bytes, FinishMessage& message) {
    return decodeWhole(bytes, MessageType::Finish, message,
                       [](WireReader& in, FinishMessage& m) { return in.readF32(m.finishTime); });
}

bool decodeMessage(ByteView bytes, PingMessage& message) {
    return decodeWhole(bytes, MessageType::Ping, message, readNothing);
}

bool decodeMessage(ByteView bytes, NoticeMessage& message) {
    return decodeWhole(bytes, MessageType::Notice, message,
                       [](WireReader& in, NoticeMessage& m) { return in.readString(m.text); });
}

bool decodeMessage(ByteView bytes, MatchOverMessage& message) {
    return decodeWhole(bytes, MessageType::MatchOver, message, readNothing);
}

bool decodeMessage(ByteView bytes, ByeMessage& message) {
    return decodeWhole(bytes, MessageType::Bye, message, readNothing);
}

bool decodeMessage(ByteView bytes, HitMessage& message) {
    return decodeWhole(bytes, MessageType::Hit, message, [](WireReader& in, HitMessage& m) {
        // victimId and attackerId sit in the same spot, so HitMessage and RoutedHitMessage read
        // the same bytes alike; the receiver's role decides which one is meant.
        in.readByte(m.victimId);
        return readHit(in, m.hit);
    });
}

bool decodeMessage(ByteView bytes, RoutedHitMessage& message) {
    return decodeWhole(bytes, MessageType::Hit, message, [](WireReader& in, RoutedHitMessage& m) {
        in.readByte(m.attackerId);
        return readHit(in, m.hit);
    });
}

bool decodeMessage(ByteView bytes, KnockOutMessage& message) {
    return decodeWhole(bytes, MessageType::KnockOut, message,
                       [](WireReader& in, KnockOutMessage& m) { return in.readByte(m.creditedId); });
}

std::optional<MessageType> peekMessageType(ByteView bytes) {
    // Any first byte is cast as is, even one outside the enum.
    if (bytes.empty()) return std::nullopt;
    return static_cast<MessageType>(bytes[0]);
}

ByteView packetBytes(const sf::Packet& packet) {
    // An empty packet gives an empty view without asking for its data pointer.
    if (packet.getDataSize() == 0) return {};
    return {static_cast<const std::uint8_t*>(packet.getData()), packet.getDataSize()};
}

sf::Packet makePacket(ByteView bytes) {
    sf::Packet packet;
    // Nothing is appended for an empty view, so its data pointer is never used.
    if (!bytes.empty()) packet.append(bytes.data(), bytes.size());
    return packet;
}

}  // namespace mp
