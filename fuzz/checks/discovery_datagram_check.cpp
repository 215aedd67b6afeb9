#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/checks/exact_copy.h"
#include "fuzz/checks/fuzz_check.h"
#include "multiplayer/discovery_datagram.h"
#include "multiplayer/lobby_list.h"
#include "multiplayer/network_settings.h"
#include "multiplayer/player_names.h"
#include "multiplayer/protocol.h"

// What a machine listening for lobbies hears, as records: a control byte (bits 0-1 pick the
// sender, one of three machines or one whose address is unknown; bits 2-7 the tenths of a
// second that pass before the datagram arrives), a length byte, and that many bytes of
// datagram (fewer at the end of the input). Each datagram is read and noted in the list as
// the listener does; the list and every entry must stay sound. From each record the game's
// own datagram is made as well (port index from the sender bits, member count from the
// length, host name from the bytes): it must read back as what was announced.

namespace {

using namespace mp;

constexpr float kSecondsPerStep = 0.1f;

bool isPrintable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; });
}

bool sameLobby(const FoundLobby& a, const FoundLobby& b) { return a.address == b.address && a.port == b.port; }
bool sameEntry(const FoundLobby& a, const FoundLobby& b) {
    return sameLobby(a, b) && a.hostName == b.hostName && a.players == b.players && a.age == b.age;
}

std::string checkEntry(const FoundLobby& found, std::string_view datagram, const sf::IpAddress& sender) {
    const std::string firstLine = std::string(protocolWord) + " " + std::to_string(protocolVersion) + "\n";
    if (datagram.substr(0, firstLine.size()) != firstLine) return "a datagram of another protocol was taken";
    if (found.address != sender) return "an entry with another sender's address";
    if (found.port < lobbyPort(0) || found.port >= lobbyPort(lobbyPortCount)) return "a port outside the lobby ports";
    if (found.hostName.empty() || found.hostName.size() > 14 || !isPrintable(found.hostName) ||
        cleanPlayerName(found.hostName) != found.hostName)
        return "a host name that is not clean";
    if (found.players.size() > maxPlayersTextLength || !isPrintable(found.players))
        return "a players text that is not clean";
    if (found.age != 0.0f) return "a fresh entry with an age";
    return {};
}

// Ageing keeps the entries that are young enough, in their order.
std::string checkAgeing(std::vector<FoundLobby>& list, float dt) {
    const std::vector<FoundLobby> before = list;
    ageFoundLobbies(list, dt);
    auto kept = list.begin();
    for (const FoundLobby& old : before) {
        const bool young = old.age + dt <= foundLobbyLifetime;
        if (young != (kept != list.end() && sameLobby(*kept, old))) return "ageing removed the wrong entries";
        if (young) ++kept;
    }
    return {};
}

// A heard lobby refreshes its own entry in place, or is appended while there is room.
std::string checkNoting(std::vector<FoundLobby>& list, const FoundLobby& heard) {
    const std::vector<FoundLobby> before = list;
    noteFoundLobby(list, heard);
    const auto same = std::find_if(before.begin(), before.end(), [&](const FoundLobby& e) { return sameLobby(e, heard); });
    std::vector<FoundLobby> expected = before;
    if (same != before.end())
        expected[static_cast<std::size_t>(same - before.begin())] = heard;
    else if (expected.size() < maxFoundLobbies)
        expected.push_back(heard);
    if (!std::equal(list.begin(), list.end(), expected.begin(), expected.end(), sameEntry))
        return "noting a lobby changed the list wrongly";
    return {};
}

std::string checkOwnDatagram(int portIndex, std::string_view nameBytes, int memberCount) {
    const std::string hostName = cleanPlayerName(std::string(nameBytes));
    const std::string datagram = makeDiscoveryDatagram(portIndex, hostName, memberCount);
    if (datagram.size() > discoveryReadSize) return "the game's datagram is longer than a listener reads";
    const std::optional<FoundLobby> found = readDiscoveryDatagram(datagram, sf::IpAddress(192, 168, 1, 20));
    if (!found) return "the game's datagram is not read";
    if (found->port != lobbyPort(portIndex) || found->hostName != hostName ||
        found->players != std::to_string(memberCount) + "/" + std::to_string(maxLobbyMembers))
        return "the game's datagram reads back changed";
    return {};
}

std::string checkDiscoveryDatagrams(const std::string& input) {
    const sf::IpAddress senders[] = {sf::IpAddress(192, 168, 1, 20), sf::IpAddress(192, 168, 1, 21),
                                     sf::IpAddress(10, 0, 0, 7), sf::IpAddress::None};
    std::vector<FoundLobby> list;
    std::size_t at = 0;
    while (at + 2 <= input.size()) {
        const auto control = static_cast<std::uint8_t>(input[at]);
        const auto length = static_cast<std::uint8_t>(input[at + 1]);
        at += 2;
        const ExactCopy datagram(std::string_view(input).substr(at, length));
        at += datagram.text().size();
        const sf::IpAddress& sender = senders[control & 3];

        if (std::string fault = checkAgeing(list, static_cast<float>(control >> 2) * kSecondsPerStep); !fault.empty())
            return fault;
        if (const std::optional<FoundLobby> found = readDiscoveryDatagram(datagram.text(), sender)) {
            if (sender == sf::IpAddress::None) return "a datagram from an unknown sender was taken";
            if (std::string fault = checkEntry(*found, datagram.text(), sender); !fault.empty()) return fault;
            if (std::string fault = checkNoting(list, *found); !fault.empty()) return fault;
        }
        if (std::string fault = checkOwnDatagram(control & 3, datagram.text(), 1 + length % maxLobbyMembers);
            !fault.empty())
            return fault;
    }
    return {};
}

}  // namespace

ZD_FUZZ_TARGET(discovery_datagram, checkDiscoveryDatagrams);
