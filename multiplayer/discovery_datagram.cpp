/*
 * Builds the lobby's local-network announcement text. The member count is written as given,
 * against maxLobbyMembers.
 */
#include "multiplayer/discovery_datagram.h"

#include "multiplayer/network_settings.h"
#include "multiplayer/protocol.h"

namespace mp {

std::string makeDiscoveryDatagram(int portIndex, const std::string& hostName, int memberCount) {
    std::string datagram(protocolWord);
    datagram += ' ' + std::to_string(protocolVersion) + '\n';
    // The port index is turned into the actual port number.
    datagram += std::to_string(lobbyPort(portIndex)) + '\n';
    datagram += hostName + '\n';
    datagram += std::to_string(memberCount) + '/' + std::to_string(maxLobbyMembers);
    return datagram;
}

}  // namespace mp
