#include <gtest/gtest.h>

#include "platform/network_interfaces.h"
#include "platform/platform.h"
#include "selftest/mp_network_guard.h"

namespace {

// What lets "mp" run inside scripts/netns_run.sh even without the address overrides.
TEST(PrivateNamespace, HoldsTheLoopbackAlone) {
    if (getEnv("ZD_NETNS") != "1") GTEST_SKIP() << "this machine makes no private namespace";
    const std::vector<std::string> interfaces = networkInterfaceNames();
    EXPECT_EQ(interfaces, std::vector<std::string>{"lo"});
    EXPECT_TRUE(lobbyTrafficStaysOnMachine(interfaces));
}

}  // namespace
