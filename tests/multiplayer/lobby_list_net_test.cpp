// The lobby list hearing real datagrams: sent to the discovery target (127.0.0.1 in
// the tests) and read from the discovery port as the multiplayer screen's driver
// binds it.

#include <string>

#include <gtest/gtest.h>

#include <SFML/Network/UdpSocket.hpp>

#include "multiplayer/lobby.h"
#include "multiplayer/lobby_list.h"
#include "multiplayer/network_settings.h"
#include "tests/support/net/fake_broker.h"

namespace {

class LobbyListening : public ::testing::Test {
protected:
    void SetUp() override {
        lobby.discoverySocket = std::make_unique<sf::UdpSocket>();
        ASSERT_EQ(lobby.discoverySocket->bind(mp::discoveryPort), sf::Socket::Done);
        lobby.discoverySocket->setBlocking(false);
        ASSERT_EQ(sender.bind(sf::Socket::AnyPort), sf::Socket::Done);
    }

    void announce(const std::string& datagram) {
        ASSERT_EQ(sender.send(datagram.data(), datagram.size(), mp::discoveryTarget(), mp::discoveryPort),
                  sf::Socket::Done);
    }

    bool pumpUntilListed(std::size_t count) {
        return nettest::pumpUntil([&] { lobby.updateLobbyList(0.0f); },
                                  [&] { return lobby.foundLobbies.size() >= count; });
    }

    mp::Lobby lobby;
    sf::UdpSocket sender;
};

TEST_F(LobbyListening, ABroadcastDatagramIsListedWithItsSender) {
    announce("zirodarezaduza 2\n47799\nMira\n3/6");
    ASSERT_TRUE(pumpUntilListed(1));
    const mp::FoundLobby& found = lobby.foundLobbies[0];
    EXPECT_EQ(found.address, sf::IpAddress::LocalHost);
    EXPECT_EQ(found.port, 47799);
    EXPECT_EQ(found.hostName, "Mira");
    EXPECT_EQ(found.players, "3/6");
}

TEST_F(LobbyListening, BadDatagramsAreSkippedAndALongOneIsCutAt512Bytes) {
    announce("zirodarezaduza 3\n47797\nOld\n1/6");
    announce("zirodarezaduza 2\n99999999999999999999\nHuge\n1/6");
    std::string longDatagram = "zirodarezaduza 2\n47798\nLong\n";
    longDatagram += std::string(600, '9');
    announce(longDatagram);
    announce("zirodarezaduza 2\n47797\nLast\n2/6");
    ASSERT_TRUE(pumpUntilListed(2));
    nettest::pumpUntil([&] { lobby.updateLobbyList(0.0f); }, [] { return false; }, 0.05);
    ASSERT_EQ(lobby.foundLobbies.size(), 2u);
    EXPECT_EQ(lobby.foundLobbies[0].hostName, "Long");
    EXPECT_EQ(lobby.foundLobbies[0].players, "99999999");
    EXPECT_EQ(lobby.foundLobbies[1].hostName, "Last");

    // Without the socket the list only ages.
    lobby.discoverySocket.reset();
    lobby.updateLobbyList(4.5f);
    EXPECT_TRUE(lobby.foundLobbies.empty());
}

}  // namespace
