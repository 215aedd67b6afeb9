/*
 * Checks where the multiplayer code connects: the relay brokers, the LAN discovery target and the
 * address reported for this machine, along with fixed ports and batch intervals. Defaults depend
 * on whether VAVEZE_TEST is set, and ZD_RELAY_BROKERS, ZD_DISCOVERY_TARGET and ZD_LOCAL_ADDRESS
 * override them at each call. ScopedEnv sets or unsets one variable and restores it when its scope
 * ends, so each test leaves the environment as it found it.
 */
#include <string>

#include <gtest/gtest.h>

#include "multiplayer/network_settings.h"
#include "tests/support/scoped_env.h"

using namespace mp;

namespace {

// The unit tests' own main points everything at this machine before any test runs.
TEST(NetworkSettings, UnitTestsReachOnlyThisMachine) {
    for (const RelayBroker& broker : relayBrokers()) {
        EXPECT_EQ(broker.host, "127.0.0.1");
        EXPECT_EQ(broker.port, 1883);
    }
    EXPECT_EQ(discoveryTarget(), sf::IpAddress::LocalHost);
    EXPECT_EQ(localNetworkAddress(), sf::IpAddress::LocalHost);
}

TEST(NetworkSettings, PortsAndBatchIntervals) {
    EXPECT_EQ(discoveryPort, 47796);
    EXPECT_EQ(lobbyPort(0), 47797);
    EXPECT_EQ(lobbyPort(lobbyPortCount - 1), 47800);
    // The list holds at least two brokers, and each has its own batch interval.
    const auto brokers = relayBrokers();
    EXPECT_FLOAT_EQ(brokers[0].batchInterval, 0.05f);
    EXPECT_FLOAT_EQ(brokers[1].batchInterval, 0.125f);
}

TEST(NetworkSettings, BrokerDefaultsOutsideAndInsideTestMode) {
    ScopedEnv noOverride("ZD_RELAY_BROKERS", ScopedEnv::Unset{});
    {
        ScopedEnv normalRun("VAVEZE_TEST", ScopedEnv::Unset{});
        const auto brokers = relayBrokers();
        for (const RelayBroker& broker : brokers) {
            EXPECT_FALSE(broker.host.empty());
            EXPECT_NE(broker.host, "127.0.0.1");
            EXPECT_EQ(broker.port, 1883);
        }
        EXPECT_NE(brokers[0].host, brokers[1].host);
    }
    {
        ScopedEnv testRun("VAVEZE_TEST", "menus");
        for (const RelayBroker& broker : relayBrokers()) {
            EXPECT_EQ(broker.host, "127.0.0.1");
            EXPECT_EQ(broker.port, 1883);
        }
    }
}

// Overrides are read at every use; each row that is missing or malformed keeps its default.
TEST(NetworkSettings, BrokerOverrides) {
    ScopedEnv testRun("VAVEZE_TEST", "menus");
    struct Case {
        const char* value;
        const char* host0;
        int port0;
        const char* host1;
        int port1;
    };
    // Rows are comma-separated host:port pairs, row 0 for broker 0 and row 1 for broker 1. A port
    // must be digits only, from 1 to 65535, and a host must be non-empty and without spaces. An
    // empty or bad row keeps that broker's default without affecting the other row.
    const Case cases[] = {
        {"broker.lan:1884,10.0.0.2:9000", "broker.lan", 1884, "10.0.0.2", 9000},
        {"localhost:2000", "localhost", 2000, "127.0.0.1", 1883},
        {",10.0.0.2:9000", "127.0.0.1", 1883, "10.0.0.2", 9000},
        {"nohost", "127.0.0.1", 1883, "127.0.0.1", 1883},
        {":1883,host:", "127.0.0.1", 1883, "127.0.0.1", 1883},
        {"host:0,host:65536", "127.0.0.1", 1883, "127.0.0.1", 1883},
        {"host:12a,host:-5", "127.0.0.1", 1883, "127.0.0.1", 1883},
        {"two words:1883,ok:65535", "127.0.0.1", 1883, "ok", 65535},
        {"", "127.0.0.1", 1883, "127.0.0.1", 1883},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ScopedEnv brokers("ZD_RELAY_BROKERS", c.value);
        EXPECT_EQ(relayBroker(0).host, c.host0);
        EXPECT_EQ(relayBroker(0).port, c.port0);
        EXPECT_EQ(relayBroker(1).host, c.host1);
        EXPECT_EQ(relayBroker(1).port, c.port1);
    }
    ScopedEnv brokers("ZD_RELAY_BROKERS", "a:1,b:2");
    // Indexes outside the list, above or below, read as broker 0.
    EXPECT_EQ(relayBroker(7).host, "a");
    EXPECT_EQ(relayBroker(-1).host, "a");
}

TEST(NetworkSettings, DiscoveryTargetAndLocalAddressOverrides) {
    {
        ScopedEnv unset("ZD_DISCOVERY_TARGET", ScopedEnv::Unset{});
        EXPECT_EQ(discoveryTarget(), sf::IpAddress::Broadcast);
    }
    struct Case {
        const char* value;
        sf::IpAddress expected;
    };
    // Only a plain dotted quad of four numbers from 0 to 255 is taken. Leading spaces, host names,
    // empty parts and wrong part counts all fall back to the broadcast address.
    const Case discovery[] = {
        {"192.168.1.255", sf::IpAddress(192, 168, 1, 255)},
        {"10.0.0.7", sf::IpAddress(10, 0, 0, 7)},
        {"256.1.1.1", sf::IpAddress::Broadcast},
        {"1.2.3", sf::IpAddress::Broadcast},
        {"1.2.3.4.5", sf::IpAddress::Broadcast},
        {"1..3.4", sf::IpAddress::Broadcast},
        {" 1.2.3.4", sf::IpAddress::Broadcast},
        {"localhost", sf::IpAddress::Broadcast},
        {"", sf::IpAddress::Broadcast},
    };
    for (const Case& c : discovery) {
        SCOPED_TRACE(c.value);
        ScopedEnv target("ZD_DISCOVERY_TARGET", c.value);
        EXPECT_EQ(discoveryTarget(), c.expected);
    }

    {
        ScopedEnv local("ZD_LOCAL_ADDRESS", "192.168.4.20");
        EXPECT_EQ(localNetworkAddress(), sf::IpAddress(192, 168, 4, 20));
    }
    // Without a usable override the system is asked (no packet is sent for that); the
    // answer is an address either way.
    ScopedEnv malformed("ZD_LOCAL_ADDRESS", "not an address");
    const sf::IpAddress fromSystem = localNetworkAddress();
    EXPECT_NE(fromSystem, sf::IpAddress::None);
    ScopedEnv unset("ZD_LOCAL_ADDRESS", ScopedEnv::Unset{});
    // An unset variable gives the same system answer as a malformed one.
    EXPECT_EQ(localNetworkAddress(), fromSystem);
}

}  // namespace
