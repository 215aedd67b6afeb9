/*
 * Checks the guard that decides whether the multiplayer self-test's traffic can stay on this
 * machine. onlyLoopbackInterfaces recognises a private namespace from an interface list.
 * lobbyTrafficStaysOnMachine weighs that list together with the broker, discovery and local
 * address variables read from the environment. inviteLeavesMachine judges where a join code would
 * lead. Two fixed lists model an ordinary machine and a namespace holding only the loopback.
 */
#include <gtest/gtest.h>

#include <SFML/Network/IpAddress.hpp>

#include "multiplayer/invite_code.h"
#include "selftest/mp_network_guard.h"
#include "tests/support/scoped_env.h"

namespace {

// An ordinary machine, where the addresses themselves must be checked.
const std::vector<std::string> kMachineInterfaces = {"lo", "eth0"};
// A namespace with the loopback alone, where no address can reach another machine.
const std::vector<std::string> kPrivateNamespace = {"lo"};

TEST(MpNetworkGuard, APrivateNamespaceHasTheLoopbackAlone) {
    EXPECT_TRUE(onlyLoopbackInterfaces({"lo"}));
    EXPECT_FALSE(onlyLoopbackInterfaces({"lo", "eth0"}));
    EXPECT_FALSE(onlyLoopbackInterfaces({"wlan0"}));
    // An empty list gives false, so a failed interface read never lets the test run.
    EXPECT_FALSE(onlyLoopbackInterfaces({})) << "a list that cannot be read proves nothing";
}

TEST(MpNetworkGuard, OutsideANamespaceEveryAddressMustBeLoopback) {
    struct Case {
        const char* testMode;
        const char* brokers;
        const char* discovery;
        const char* local;
        bool staysOnMachine;
    };
    const Case cases[] = {
        {"mp", "127.0.0.1:1883,127.0.0.1:1883", "127.0.0.1", "127.0.0.1", true},
        {"mp", "127.0.0.1:18830,127.0.0.2:18830", "127.0.0.1", "127.0.0.1", true},
        {"mp", "", "127.0.0.1", "127.0.0.1", true},  // test mode's own broker rows are loopback
        {"", "", "127.0.0.1", "127.0.0.1", false},   // outside test mode they are the public brokers
        {"mp", "127.0.0.1:1883,test.mosquitto.org:1883", "127.0.0.1", "127.0.0.1", false},
        {"mp", "localhost:1883,127.0.0.1:1883", "127.0.0.1", "127.0.0.1", false},  // a name is not an address
        {"mp", "127.0.0.1:1883,127.0.0.1:1883", "", "127.0.0.1", false},  // the broadcast address
        {"mp", "127.0.0.1:1883,127.0.0.1:1883", "192.168.1.255", "127.0.0.1", false},
        {"mp", "127.0.0.1:1883,127.0.0.1:1883", "127.0.0.1", "192.168.1.5", false},
    };
    for (const Case& c : cases) {
        const ScopedEnv test("VAVEZE_TEST", c.testMode);
        const ScopedEnv brokers("ZD_RELAY_BROKERS", c.brokers);
        const ScopedEnv discovery("ZD_DISCOVERY_TARGET", c.discovery);
        const ScopedEnv local("ZD_LOCAL_ADDRESS", c.local);
        const std::string what = std::string(c.brokers) + " / " + c.discovery + " / " + c.local;
        EXPECT_EQ(lobbyTrafficStaysOnMachine(kMachineInterfaces), c.staysOnMachine) << what;
        // With the loopback alone, every case passes whatever the addresses are.
        EXPECT_TRUE(lobbyTrafficStaysOnMachine(kPrivateNamespace)) << what;
    }
}

TEST(MpNetworkGuard, ALocalCodeMayOnlyLeadToThisMachine) {
    // Codes are built from an address, a port-like number and a relay flag. A loopback code never
    // leaves. A LAN code leaves only where other interfaces exist. A relay code is judged by the
    // brokers instead. An unparsable code counts as staying, because joining stops at it.
    const std::string loopback = mp::makeInviteCode(sf::IpAddress(127, 0, 0, 1).toInteger(), 0, false);
    const std::string neighbour = mp::makeInviteCode(sf::IpAddress(192, 168, 1, 5).toInteger(), 1, false);
    const std::string relayRoom = mp::makeInviteCode(0x12345678u, 0, true);
    EXPECT_FALSE(inviteLeavesMachine(loopback, kMachineInterfaces));
    EXPECT_TRUE(inviteLeavesMachine(neighbour, kMachineInterfaces));
    EXPECT_FALSE(inviteLeavesMachine(neighbour, kPrivateNamespace));
    EXPECT_FALSE(inviteLeavesMachine(relayRoom, kMachineInterfaces)) << "relay codes go to the checked brokers";
    EXPECT_FALSE(inviteLeavesMachine("NOT A CODE", kMachineInterfaces)) << "joining stops at a bad code";
}

}  // namespace
