#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mp {

// The 32 characters of a code; a character's place here is its 5-bit value.
inline constexpr std::string_view inviteAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
inline constexpr std::string_view invitePrefix = "VRIX-";

// What a typed or pasted code says.
struct ParsedInvite {
    std::uint32_t value = 0;  // the host's IPv4 address, or the relay room id
    std::uint16_t port = 0;   // 47797 + index: the lobby port, or 47797 + the broker index
    bool online = false;      // a relay room rather than a local-network lobby
    bool valid = false;
};

// "VRIX-ABC-DEFG": the value, the index (0..3) and the online flag packed into 35 bits
// and masked, so neighbouring addresses do not give look-alike codes.
std::string makeInviteCode(std::uint32_t value, int index, bool online);
// Reads a code in any case, with or without dashes and blanks, alone or after the
// prefix inside longer text.
ParsedInvite parseInviteCode(const std::string& text);

}  // namespace mp
