/*
 * Resolves the broker rows, the discovery target and the local address from environment overrides,
 * falling back to built-in defaults. Every call reads the environment again through getEnv;
 * nothing is cached between calls. Broker entries and IPv4 addresses go through small parsers that
 * accept only plain decimal digits, and any refusal gives the default for that row or value.
 */
#include "multiplayer/network_settings.h"

#include <cctype>

#include "platform/platform.h"

namespace mp {

namespace {

constexpr const char* brokersVariable = "ZD_RELAY_BROKERS";
constexpr const char* discoveryVariable = "ZD_DISCOVERY_TARGET";
constexpr const char* localAddressVariable = "ZD_LOCAL_ADDRESS";
constexpr const char* testModeVariable = "VAVEZE_TEST";

// Row 0 batches every 0.05 s and row 1 every 0.125 s, whether or not the row's address was
// overridden.
constexpr std::array<float, relayBrokerCount> batchIntervals = {0.05f, 0.125f};
constexpr std::array<const char*, relayBrokerCount> publicBrokerHosts = {"broker.hivemq.com", "test.mosquitto.org"};

bool inTestMode() { return !getEnv(testModeVariable).empty(); }

RelayBroker defaultBroker(int row, bool testMode) {
    RelayBroker broker;
    // Test mode replaces both public hosts with the loopback address on the standard MQTT port.
    broker.host = testMode ? "127.0.0.1" : publicBrokerHosts[row];
    broker.port = mqttPort;
    return broker;
}

// Decimal digits only, no sign or blank, at most maxDigits of them.
std::optional<std::uint32_t> parseDecimal(const std::string& text, std::size_t maxDigits) {
    // Capping the digit count first keeps the uint32 from overflowing: three digits reach at most
    // 999 and five at most 99999, so callers only need a range check afterwards.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

bool isHostCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
    return std::isalnum(code) || c == '.' || c == '-' || c == '_';
}

}  // namespace

std::optional<std::uint32_t> parseIpv4(const std::string& text) {
    std::uint32_t address = 0;
    std::size_t partStart = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = text.find('.', partStart);
        const bool last = part == 3;
        // Parts 0 to 2 must end at a dot and part 3 must have none after it. "1.2.3" fails because
        // part 2 finds no dot, and "1.2.3.4.5" fails because part 3 still finds one.
        if (last != (dot == std::string::npos)) return std::nullopt;
        const std::size_t partEnd = last ? text.size() : dot;
        const auto value = parseDecimal(text.substr(partStart, partEnd - partStart), 3);
        if (!value || *value > 255) return std::nullopt;
        address = (address << 8) | *value;
        partStart = partEnd + 1;
    }
    return address;
}

std::optional<RelayBroker> parseBrokerAddress(const std::string& text) {
    // The split is at the last colon, so an entry starting with a colon has an empty host and is
    // refused. A colon inside the host fails the character check.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    const std::string host = text.substr(0, colon);
    for (const char c : host)
        if (!isHostCharacter(c)) return std::nullopt;
    const auto port = parseDecimal(text.substr(colon + 1), 5);
    // Port 0 is refused along with anything above 65535.
    if (!port || *port == 0 || *port > 65535) return std::nullopt;
    RelayBroker broker;
    broker.host = host;
    broker.port = static_cast<std::uint16_t>(*port);
    return broker;
}

std::array<RelayBroker, relayBrokerCount> relayBrokers() {
    const bool testMode = inTestMode();
    const std::string overrides = getEnv(brokersVariable);
    std::array<RelayBroker, relayBrokerCount> rows;
    std::size_t entryStart = 0;
    for (int row = 0; row < relayBrokerCount; ++row) {
        std::optional<RelayBroker> broker;
        // Entries are split at commas and taken one per row, in order. Once the string runs out,
        // entryStart passes its end and later rows take their default. An empty or malformed
        // entry, such as the first of ",b:1883", falls back for that row only.
        if (entryStart <= overrides.size()) {
            const std::size_t comma = overrides.find(',', entryStart);
            const std::size_t entryEnd = comma == std::string::npos ? overrides.size() : comma;
            broker = parseBrokerAddress(overrides.substr(entryStart, entryEnd - entryStart));
            entryStart = comma == std::string::npos ? overrides.size() + 1 : comma + 1;
        }
        rows[row] = broker ? *broker : defaultBroker(row, testMode);
        // The batch interval always comes from the row table, even for an overridden address.
        rows[row].batchInterval = batchIntervals[row];
    }
    return rows;
}

RelayBroker relayBroker(int brokerIndex) {
    // Each call rebuilds both rows from the environment just to return one.
    const int row = (brokerIndex == 1) ? 1 : 0;
    return relayBrokers()[row];
}

// Reads the fixed table directly, so it matches the row's batchInterval without touching the
// environment.
float relayBatchInterval(int brokerIndex) { return batchIntervals[(brokerIndex == 1) ? 1 : 0]; }

sf::IpAddress discoveryTarget() {
    const auto address = parseIpv4(getEnv(discoveryVariable));
    return address ? sf::IpAddress(*address) : sf::IpAddress::Broadcast;
}

sf::IpAddress localNetworkAddress() {
    if (const auto address = parseIpv4(getEnv(localAddressVariable))) return sf::IpAddress(*address);
    const sf::IpAddress found = sf::IpAddress::getLocalAddress();
    // When SFML finds no local address it returns None, which is replaced by loopback so an invite
    // code still carries an address.
    return found == sf::IpAddress::None ? sf::IpAddress::LocalHost : found;
}

}  // namespace mp
