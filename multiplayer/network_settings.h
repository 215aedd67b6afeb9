#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <SFML/Network/IpAddress.hpp>

// Every address and port the game's network code uses. The environment overrides are
// read at every use, so a test can point everything at 127.0.0.1:
//   ZD_RELAY_BROKERS     "host:port,host:port" for broker rows 0 and 1
//   ZD_DISCOVERY_TARGET  the IPv4 address discovery datagrams go to
//   ZD_LOCAL_ADDRESS     the IPv4 address a host puts into its local invite code
// A missing or malformed override gives the default.

namespace mp {

inline constexpr std::uint16_t discoveryPort = 47796;
inline constexpr std::uint16_t firstLobbyPort = 47797;
inline constexpr int lobbyPortCount = 4;
inline constexpr std::uint16_t mqttPort = 1883;
inline constexpr int relayBrokerCount = 2;

// TCP port of lobby port index 0..3 (47797..47800); other indices are not clamped.
constexpr std::uint16_t lobbyPort(int portIndex) { return static_cast<std::uint16_t>(firstLobbyPort + portIndex); }

// One public MQTT broker the online relay can use.
struct RelayBroker {
    std::string host;
    std::uint16_t port = mqttPort;
    float batchInterval = 0.05f;  // seconds between two relay batches through it
};

// Both rows, overrides applied. In test mode (VAVEZE_TEST set) both default to 127.0.0.1:1883.
std::array<RelayBroker, relayBrokerCount> relayBrokers();
// One row; an index other than 0 or 1 reads row 0.
RelayBroker relayBroker(int brokerIndex);
// Seconds between two relay batches through a row, without reading the overrides.
float relayBatchInterval(int brokerIndex);
// Where discovery datagrams are sent: 255.255.255.255 unless overridden.
sf::IpAddress discoveryTarget();
// This machine's address on the local network, else 127.0.0.1.
sf::IpAddress localNetworkAddress();

// "a.b.c.d" with four decimal parts of at most 255 and nothing else, as an integer
// in the order sf::IpAddress::toInteger gives. Never looks a name up.
std::optional<std::uint32_t> parseIpv4(const std::string& text);
// "host:port" with a non-empty host and a port of 1..65535.
std::optional<RelayBroker> parseBrokerAddress(const std::string& text);

}  // namespace mp
