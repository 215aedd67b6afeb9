#pragma once

// Relay payloads written by hand for tests, apart from the game's own framing: a frame
// is a u16 big-endian length and the packet; a host block is a relay id, a u32
// big-endian byte count and frames.

#include <cstdint>
#include <string>

#include "multiplayer/wire_bytes.h"

namespace relaytext {

inline std::string frame(const mp::Bytes& packet) {
    std::string out{static_cast<char>((packet.size() >> 8) & 0xFF), static_cast<char>(packet.size() & 0xFF)};
    out.append(packet.begin(), packet.end());
    return out;
}

inline std::string hostBlock(const std::string& relayId, const std::string& frames) {
    const auto n = static_cast<std::uint32_t>(frames.size());
    return relayId + std::string{static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xFF),
                                 static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)} + frames;
}

}  // namespace relaytext
