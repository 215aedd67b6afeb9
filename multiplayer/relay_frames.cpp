/*
 * Builds and takes apart the byte layout that carries lobby packets through the relay: topic names
 * and ids from hex8, frames packed from a peer's outgoing queue, host payloads split into
 * per-participant blocks, and frames delivered into a peer's incoming queue. Only
 * frameQueuedPackets and deliverFrames touch a Peer's queues.
 */
#include "multiplayer/relay_frames.h"

#include "multiplayer/fresh_random.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/peer.h"
#include "multiplayer/protocol.h"

namespace mp {

namespace {

// Folds the bytes most significant first into an integer; used on the 4-byte count of a block
// header, e.g. 00 00 01 2C reads as 300.
std::uint64_t readBigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (const char byte : bytes) value = (value << 8) | static_cast<std::uint8_t>(byte);
    return value;
}

// Writes the low byteCount bytes of value, highest first: value 300 with byteCount 2 gives 01 2C.
void appendBigEndian(std::string& out, std::uint32_t value, int byteCount) {
    for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

std::string hex8(std::uint32_t value) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(8, '0');
    // Fills from the last character backward, one nibble at a time: 0x1A2B gives "00001a2b".
    for (int at = 7; at >= 0; --at, value >>= 4) text[static_cast<std::size_t>(at)] = digits[value & 0xF];
    return text;
}

std::string relayTopic(std::uint32_t roomId, std::string_view name) {
    std::string topic(protocolWord);
    topic += "/p" + std::to_string(protocolVersion) + "/" + hex8(roomId) + "/";
    topic += name;
    return topic;
}

std::string makeRelayId() { return hex8(freshRandomU32()); }

std::string makeHostClientId() { return "vxhost" + hex8(freshRandomU32()); }

std::string clientIdOfRelayId(std::string_view relayId) { return "vx" + std::string(relayId); }

std::string frameQueuedPackets(Peer& peer) {
    std::string frames;
    for (const sf::Packet& packet : peer.outQueue) {
        const ByteView bytes = packetBytes(packet);
        // The queue is cleared below either way, so an oversized packet is lost, not kept for
        // later.
        if (bytes.size() > maxRelayFrameLength) continue;
        appendBigEndian(frames, static_cast<std::uint32_t>(bytes.size()), 2);
        appendBytes(frames, bytes);
    }
    peer.outQueue.clear();
    return frames;
}

void appendHostBlock(std::string& payload, std::string_view relayId, std::string_view frames) {
    payload += relayId;
    appendBigEndian(payload, static_cast<std::uint32_t>(frames.size()), 4);
    payload += frames;
}

std::vector<RelayBlock> readHostBlocks(std::string_view payload) {
    std::vector<RelayBlock> blocks;
    std::uint64_t offset = 0;
    // offset only ever moves to an end already checked against the payload size, so every substr
    // here stays inside the payload.
    while (offset + relayBlockHeaderLength <= payload.size()) {
        const std::string_view header = payload.substr(offset, relayBlockHeaderLength);
        const std::uint64_t count = readBigEndian(header.substr(relayIdLength));
        const std::uint64_t end = offset + relayBlockHeaderLength + count;
        if (end > payload.size()) break;
        blocks.push_back({header.substr(0, relayIdLength),
                          payload.substr(offset + relayBlockHeaderLength, count)});
        offset = end;
    }
    return blocks;
}

void Peer::deliverFrames(ByteView payload, std::size_t start) {
    std::size_t at = start;
    while (at < payload.size() && payload.size() - at >= 2) {
        // A two-byte big-endian length, e.g. 01 02 gives 258. A frame cut short ends delivery,
        // while a full inQueue drops the packet but reading goes on.
        const std::size_t length = (std::size_t{payload[at]} << 8) | payload[at + 1];
        at += 2;
        if (payload.size() - at < length) return;
        if (inQueue.size() < maxQueuedPackets) inQueue.push_back(makePacket(payload.subspan(at, length)));
        at += length;
    }
}

}  // namespace mp
