#include "selftest/mp_network_guard.h"

#include <SFML/Network/IpAddress.hpp>

#include "multiplayer/invite_code.h"
#include "multiplayer/network_settings.h"

namespace {

bool isLoopback(std::uint32_t address) { return (address >> 24) == 127; }

bool isLoopback(const sf::IpAddress& address) { return isLoopback(address.toInteger()); }

bool isLoopbackHost(const std::string& host) {
    const auto address = mp::parseIpv4(host);
    // A host that does not parse as IPv4 counts as not loopback.
    return address && isLoopback(*address);
}

}  // namespace

bool onlyLoopbackInterfaces(const std::vector<std::string>& interfaces) {
    // An empty list is not treated as loopback-only.
    if (interfaces.empty()) return false;
    for (const std::string& name : interfaces)
        if (name != "lo") return false;
    return true;
}

bool everyLobbyAddressIsLoopback() {
    for (const mp::RelayBroker& broker : mp::relayBrokers())
        if (!isLoopbackHost(broker.host)) return false;
    return isLoopback(mp::discoveryTarget()) && isLoopback(mp::localNetworkAddress());
}

bool lobbyTrafficStaysOnMachine(const std::vector<std::string>& interfaces) {
    return onlyLoopbackInterfaces(interfaces) || everyLobbyAddressIsLoopback();
}

bool inviteLeavesMachine(const std::string& code, const std::vector<std::string>& interfaces) {
    const mp::ParsedInvite invite = mp::parseInviteCode(code);
    // Invalid and online codes never count as leaving here.
    if (!invite.valid || invite.online) return false;
    return !isLoopback(invite.value) && !onlyLoopbackInterfaces(interfaces);
}
