#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "multiplayer/wire_bytes.h"

// How lobby packets travel through the online relay. A packet is a frame: a u16
// big-endian length and the packet's bytes. A client publishes its relay id and its
// frames on the room's host topic; the host publishes on the all topic one block per
// relay participant with packets waiting: its relay id, a u32 big-endian byte count
// and the frames. The relay keeps byte strings as std::string; the lobby's packets
// are Bytes: asBytes and appendBytes are the one crossing between the two.

namespace mp {

struct Peer;

// Characters of a relay id: 8 lower-case hex digits.
inline constexpr std::size_t relayIdLength = 8;
// Relay id and byte count in front of a block of the host's payload.
inline constexpr std::size_t relayBlockHeaderLength = relayIdLength + 4;
// The longest packet a frame can carry; a longer one is dropped, never framed.
inline constexpr std::size_t maxRelayFrameLength = 65535;
// Relay participants a host takes; payloads from more relay ids are ignored.
inline constexpr std::size_t maxRelayPeers = 16;

inline constexpr std::string_view hostTopicName = "host";
inline constexpr std::string_view allTopicName = "all";

// 8 lower-case hex digits, most significant first.
std::string hex8(std::uint32_t value);
// protocolWord + "/p2/" + hex8(roomId) + "/" + name.
std::string relayTopic(std::uint32_t roomId, std::string_view name);
// A client's fresh relay id.
std::string makeRelayId();
// MQTT client identifiers: the host's is new for every relay it makes.
std::string makeHostClientId();
std::string clientIdOfRelayId(std::string_view relayId);

inline ByteView asBytes(std::string_view text) {
    return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
inline void appendBytes(std::string& out, ByteView bytes) {
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The frames of every packet waiting on the peer, in order, leaving its queue empty;
// a packet over maxRelayFrameLength bytes is dropped.
std::string frameQueuedPackets(Peer& peer);

// Adds one block to a host payload being built.
void appendHostBlock(std::string& payload, std::string_view relayId, std::string_view frames);

// One block of a host payload: whose frames, and the frames.
struct RelayBlock {
    std::string_view relayId;
    std::string_view frames;
};

// The blocks of a host payload from its start, as long as a whole header fits; a
// block whose byte count runs past the payload ends the reading. The views point
// into payload. Nothing outside the payload is ever read.
std::vector<RelayBlock> readHostBlocks(std::string_view payload);

}  // namespace mp
