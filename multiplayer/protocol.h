#pragma once

#include <cstdint>
#include <string_view>

namespace mp {

// Names the game in Hello messages, in discovery datagrams and in relay topics.
inline constexpr std::string_view protocolWord = "zirodarezaduza";
// Peers of another version are refused.
inline constexpr std::uint32_t protocolVersion = 2;
// Members of a lobby, the host and any bots included.
inline constexpr int maxLobbyMembers = 6;

}  // namespace mp
