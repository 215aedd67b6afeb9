#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include <SFML/Network/IpAddress.hpp>

#include "multiplayer/found_lobby.h"

// The lobbies heard on the local network, as the multiplayer home screen lists them.

namespace mp {

// Entries the list holds; a lobby heard while it is full is not listed.
inline constexpr std::size_t maxFoundLobbies = 8;
// Seconds after its last datagram that an entry is still listed.
inline constexpr float foundLobbyLifetime = 4.0f;
// Bytes of a datagram that are read; the rest of a longer one is cut.
inline constexpr std::size_t discoveryReadSize = 512;
// Characters of the players text that are kept.
inline constexpr std::size_t maxPlayersTextLength = 8;

// Reads a discovery datagram from sender: four lines or more, the first the protocol
// word and version, the second a lobby port read from its leading digits, the third the
// host's name and the fourth the players text. None for anything else, for an unknown
// sender, or for a port outside the four lobby ports (however many digits it has).
std::optional<FoundLobby> readDiscoveryDatagram(std::string_view datagram, const sf::IpAddress& sender);

// Refreshes the entry with the same address and port in place, else appends it while
// fewer than maxFoundLobbies are listed.
void noteFoundLobby(std::vector<FoundLobby>& list, const FoundLobby& heard);

// Ages every entry by dt and removes those older than foundLobbyLifetime, keeping order.
void ageFoundLobbies(std::vector<FoundLobby>& list, float dt);

}  // namespace mp
