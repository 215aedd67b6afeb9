/*
 * Parses discovery datagrams from the local network into FoundLobby entries and keeps the found
 * list. Entries are refreshed by address and port, capped in number, and expire once they have not
 * been heard for a while. A datagram is rejected unless it has four newline-separated lines, the
 * exact protocol line, and a port in the lobby port range.
 */
#include "multiplayer/lobby_list.h"

#include <algorithm>
#include <array>
#include <string>

#include "multiplayer/network_settings.h"
#include "multiplayer/player_names.h"
#include "multiplayer/protocol.h"

namespace mp {

namespace {

// The leading decimal digits as a number (0 when there are none); none once the value
// passes 65,535.
std::optional<std::uint16_t> readLeadingPort(std::string_view line) {
    // Checked after each digit, so a long number stops early. Example: "70000" passes 7000 and
    // fails at 70000. Reading stops at the first non-digit, so "4500x" reads as 4500.
    std::uint32_t value = 0;
    for (const char c : line) {
        if (c < '0' || c > '9') break;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > 0xFFFF) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// Accepts any port from the first lobby port up to, but not including, lobbyPort(lobbyPortCount).
bool isLobbyPort(std::uint16_t port) { return port >= lobbyPort(0) && port < lobbyPort(lobbyPortCount); }

}  // namespace

std::optional<FoundLobby> readDiscoveryDatagram(std::string_view datagram, const sf::IpAddress& sender) {
    if (sender == sf::IpAddress::None) return std::nullopt;
    std::array<std::string_view, 4> lines;
    std::size_t lineCount = 0;
    std::size_t start = 0;
    // Splits off at most four lines. The fourth stops at the next newline, so anything after it is
    // ignored. Example: "a\nb\nc" yields three lines and is rejected.
    while (lineCount < lines.size()) {
        const std::size_t end = datagram.find('\n', start);
        lines[lineCount++] = datagram.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (lineCount < lines.size()) return std::nullopt;
    if (lines[0] != std::string(protocolWord) + " " + std::to_string(protocolVersion)) return std::nullopt;
    const std::optional<std::uint16_t> port = readLeadingPort(lines[1]);
    if (!port || !isLobbyPort(*port)) return std::nullopt;

    FoundLobby found;
    found.address = sender;
    found.port = *port;
    // The host name and the players text are both cleaned before they are stored for display.
    found.hostName = cleanPlayerName(std::string(lines[2]));
    found.players = keepPrintableAscii(lines[3], maxPlayersTextLength);
    found.age = 0.0f;
    return found;
}

void noteFoundLobby(std::vector<FoundLobby>& list, const FoundLobby& heard) {
    const auto same = std::find_if(list.begin(), list.end(), [&heard](const FoundLobby& entry) {
        return entry.address == heard.address && entry.port == heard.port;
    });
    // A lobby heard again replaces its entry, which sets its age back to 0.
    if (same != list.end())
        *same = heard;
    else if (list.size() < maxFoundLobbies)
        list.push_back(heard);
}

void ageFoundLobbies(std::vector<FoundLobby>& list, float dt) {
    for (FoundLobby& entry : list) entry.age += dt;
    std::erase_if(list, [](const FoundLobby& entry) { return entry.age > foundLobbyLifetime; });
}

}  // namespace mp
