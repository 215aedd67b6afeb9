/*
 * Ages the found-lobby list every frame, then reads up to 256 datagrams from the discovery socket.
 * It stops at the first receive that does not return Done, and adds each datagram that parses as a
 * lobby.
 */
#include <array>
#include <string_view>

#include "multiplayer/lobby.h"
#include "multiplayer/lobby_list.h"

namespace mp {

namespace {

// Datagrams taken in one frame, so a flood cannot hold up the frame.
constexpr int maxDatagramsPerFrame = 256;

}  // namespace

void Lobby::updateLobbyList(float dt) {
    ageFoundLobbies(foundLobbies, dt);
    if (!discoverySocket) return;
    // Each datagram is read into this buffer, so at most discoveryReadSize bytes of it are parsed.
    std::array<char, discoveryReadSize> buffer;
    for (int read = 0; read < maxDatagramsPerFrame; ++read) {
        std::size_t received = 0;
        sf::IpAddress sender;
        unsigned short senderPort = 0;
        if (discoverySocket->receive(buffer.data(), buffer.size(), received, sender, senderPort) != sf::Socket::Done)
            return;
        if (const auto heard = readDiscoveryDatagram(std::string_view(buffer.data(), received), sender))
            noteFoundLobby(foundLobbies, *heard);
    }
}

}  // namespace mp
