// The lobbies heard on the local network: which datagrams count, how an entry reads,
// how the list is refreshed, bounded and aged.

#include "multiplayer/lobby_list.h"

#include <string>

#include <gtest/gtest.h>

namespace {

const sf::IpAddress kSender(192, 0, 2, 7);

std::string datagram(const std::string& first, const std::string& port, const std::string& name,
                     const std::string& players) {
    return first + "\n" + port + "\n" + name + "\n" + players;
}

std::string lobbyDatagram(int port, const std::string& name = "Mira", const std::string& players = "2/6") {
    return datagram("zirodarezaduza 2", std::to_string(port), name, players);
}

mp::FoundLobby heardFrom(const sf::IpAddress& address, int port, const std::string& name = "Mira") {
    const auto found = mp::readDiscoveryDatagram(lobbyDatagram(port, name), address);
    EXPECT_TRUE(found.has_value());
    return found.value_or(mp::FoundLobby{});
}

TEST(DiscoveryDatagram, AHostsDatagramReadsAsAnEntry) {
    const auto found = mp::readDiscoveryDatagram(lobbyDatagram(47798, "Mira", "2/6"), kSender);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->address, kSender);
    EXPECT_EQ(found->port, 47798);
    EXPECT_EQ(found->hostName, "Mira");
    EXPECT_EQ(found->players, "2/6");
    EXPECT_EQ(found->age, 0.0f);
}

TEST(DiscoveryDatagram, OnlyTheGamesOwnDatagramsCount) {
    const struct {
        const char* name;
        std::string bytes;
        sf::IpAddress sender;
    } ignored[] = {
        {"version 3", datagram("zirodarezaduza 3", "47797", "Mira", "1/6"), kSender},
        {"another game", datagram("otherthing 2", "47797", "Mira", "1/6"), kSender},
        {"a blank after the version", datagram("zirodarezaduza 2 ", "47797", "Mira", "1/6"), kSender},
        {"port 47801", lobbyDatagram(47801), kSender},
        {"port 47796", lobbyDatagram(47796), kSender},
        {"no digits read as port 0", datagram("zirodarezaduza 2", "port", "Mira", "1/6"), kSender},
        {"a 20-digit port", datagram("zirodarezaduza 2", "47797000000000000000", "Mira", "1/6"), kSender},
        {"a port that wraps to 47797 in 16 bits", datagram("zirodarezaduza 2", "113333", "Mira", "1/6"), kSender},
        {"three lines", "zirodarezaduza 2\n47797\nMira", kSender},
        {"empty", "", kSender},
        {"an unknown sender", lobbyDatagram(47797), sf::IpAddress::None},
    };
    for (const auto& c : ignored) EXPECT_FALSE(mp::readDiscoveryDatagram(c.bytes, c.sender).has_value()) << c.name;
}

TEST(DiscoveryDatagram, LinesAreReadLeniently) {
    // The port from its leading digits; lines after the fourth do not matter.
    const auto found = mp::readDiscoveryDatagram(datagram("zirodarezaduza 2", "47800xyz", "Mira", "6/6") + "\nmore",
                                                 kSender);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->port, 47800);
    EXPECT_EQ(found->players, "6/6");
}

TEST(DiscoveryDatagram, NamesAndPlayersTextAreCleaned) {
    const struct {
        std::string name;
        std::string players;
        const char* listedName;
        const char* listedPlayers;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "3/6", "ABCDEFGHIJKLMN", "3/6"},
        {"\x01Mi\x7Fra\xC3\xA9", "3/6\r", "Mira", "3/6"},
        {"   ", "12345678901", "Player", "12345678"},
        {"Bo", "\x1B[2J\x07" "1/6", "Bo", "[2J1/6"},
    };
    for (const auto& c : cases) {
        const auto found = mp::readDiscoveryDatagram(datagram("zirodarezaduza 2", "47797", c.name, c.players), kSender);
        ASSERT_TRUE(found.has_value()) << c.listedName;
        EXPECT_EQ(found->hostName, c.listedName);
        EXPECT_EQ(found->players, c.listedPlayers);
    }
}

TEST(FoundLobbies, AnEntryIsRefreshedInPlaceByAddressAndPort) {
    std::vector<mp::FoundLobby> list;
    mp::noteFoundLobby(list, heardFrom(kSender, 47797, "First"));
    mp::noteFoundLobby(list, heardFrom(kSender, 47798, "Second"));
    mp::noteFoundLobby(list, heardFrom(sf::IpAddress(192, 0, 2, 8), 47797, "Third"));
    ASSERT_EQ(list.size(), 3u);
    mp::ageFoundLobbies(list, 3.0f);

    mp::noteFoundLobby(list, heardFrom(kSender, 47798, "Renamed"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].hostName, "First");
    EXPECT_EQ(list[1].hostName, "Renamed");
    EXPECT_EQ(list[1].age, 0.0f);
    EXPECT_EQ(list[2].hostName, "Third");
    EXPECT_EQ(list[2].age, 3.0f);
}

TEST(FoundLobbies, ANinthLobbyIsNotListedWhileEightAreFresh) {
    std::vector<mp::FoundLobby> list;
    for (int i = 0; i < 9; ++i) mp::noteFoundLobby(list, heardFrom(sf::IpAddress(192, 0, 2, 10 + i), 47797));
    ASSERT_EQ(list.size(), mp::maxFoundLobbies);
    EXPECT_EQ(list.back().address, sf::IpAddress(192, 0, 2, 17));

    // Once one ages out, the ninth is listed the next time it is heard.
    list[3].age = 4.5f;
    mp::ageFoundLobbies(list, 0.0f);
    mp::noteFoundLobby(list, heardFrom(sf::IpAddress(192, 0, 2, 18), 47797));
    ASSERT_EQ(list.size(), mp::maxFoundLobbies);
    EXPECT_EQ(list.back().address, sf::IpAddress(192, 0, 2, 18));
}

TEST(FoundLobbies, AnEntryIsGoneALittleOverFourSecondsAfterItsLastDatagram) {
    std::vector<mp::FoundLobby> list;
    mp::noteFoundLobby(list, heardFrom(kSender, 47797, "Old"));
    mp::noteFoundLobby(list, heardFrom(kSender, 47799, "Young"));
    constexpr float kFrame = 1.0f / 60.0f;
    int frames = 0;
    for (; frames < 600 && list.size() == 2; ++frames) {
        mp::ageFoundLobbies(list, kFrame);
        if (frames == 60) mp::noteFoundLobby(list, heardFrom(kSender, 47799, "Young"));
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].hostName, "Young");
    // 4 s are 240 frames; summed frame times decide which of the next frames it is.
    EXPECT_GE(frames, 240);
    EXPECT_LE(frames, 242);
}

}  // namespace
