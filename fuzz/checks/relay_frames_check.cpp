#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/checks/exact_copy.h"
#include "fuzz/checks/fuzz_check.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/peer.h"
#include "multiplayer/relay_frames.h"

// A publication on a room's topic, read both ways the lobby reads one: as a client's payload
// on the host (its relay id, then frames) and as the host's payload on a client (blocks of
// frames). The readers take only whole frames and blocks at the front, in order, view
// nothing outside the payload (it sits in a block of exactly its size), and what they
// take, written again by the game, is the payload's front.

namespace {

using namespace mp;

bool sameBytes(std::string_view written, ByteView read) {
    return written.size() == read.size() &&
           std::equal(written.begin(), written.end(), read.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

std::uint64_t bigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (const char byte : bytes) value = (value << 8) | static_cast<std::uint8_t>(byte);
    return value;
}

// The frames of payload from start on, delivered to a peer's incoming queue.
std::string checkFrames(ByteView payload, std::size_t start) {
    Peer receiver;
    receiver.deliverFrames(payload, start);
    if (receiver.inQueue.size() > maxQueuedPackets) return "more packets than a queue holds";

    Peer sender;
    sender.outQueue = receiver.inQueue;
    const std::string framed = frameQueuedPackets(sender);
    const ByteView rest = payload.subspan(std::min(start, payload.size()));
    if (framed.size() > rest.size() || !sameBytes(framed, rest.first(framed.size())))
        return "the packets are not the frames at the front of the payload";
    if (receiver.inQueue.size() < maxQueuedPackets) {
        const ByteView after = rest.subspan(framed.size());
        if (after.size() >= 2 && ((std::size_t{after[0]} << 8) | after[1]) <= after.size() - 2)
            return "a whole frame was left undelivered";
    }

    return {};
}

std::string checkHostPayload(std::string_view payload) {
    std::string rebuilt;
    for (const RelayBlock& block : readHostBlocks(payload)) {
        if (block.relayId.size() != relayIdLength || block.relayId.data() != payload.data() + rebuilt.size() ||
            block.frames.data() != block.relayId.data() + relayBlockHeaderLength)
            return "a block that does not start where the last one ended";
        appendHostBlock(rebuilt, block.relayId, block.frames);
        if (rebuilt.size() > payload.size() || payload.substr(0, rebuilt.size()) != rebuilt)
            return "the blocks do not write back as the payload's front";
        if (std::string fault = checkFrames(asBytes(block.frames), 0); !fault.empty()) return fault;
    }
    const std::string_view after = payload.substr(rebuilt.size());
    if (after.size() >= relayBlockHeaderLength &&
        bigEndian(after.substr(relayIdLength, 4)) <= after.size() - relayBlockHeaderLength)
        return "a whole block was left unread";
    return {};
}

std::string checkRelayFrames(const std::string& input) {
    const ExactCopy payload(input);
    if (payload.text().size() >= relayIdLength) {
        if (std::string fault = checkFrames(payload.bytes(), relayIdLength); !fault.empty()) return fault;
    }
    return checkHostPayload(payload.text());
}

}  // namespace

ZD_FUZZ_TARGET(relay_frames, checkRelayFrames);
