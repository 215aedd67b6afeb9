#pragma once

#include <cstdint>
#include <string>

#include <SFML/Network/IpAddress.hpp>

namespace mp {

// A lobby heard announcing itself on the local network.
struct FoundLobby {
    sf::IpAddress address;
    std::uint16_t port = 0;  // one of the four lobby ports
    std::string hostName;    // cleaned
    std::string players;     // "3/6", at most 8 characters
    float age = 0.0f;        // seconds since its last datagram
};

}  // namespace mp
