/*
 * Checks that interface names come from a Linux-style interface table and that the live list holds
 * the loopback. parseInterfaceTable keeps the text before each colon, trimmed, and drops the two
 * heading lines.
 */
#include <gtest/gtest.h>

#include "platform/network_interfaces.h"

namespace {

TEST(NetworkInterfaces, NamesComeFromTheInterfaceTableWithoutItsHeadings) {
    const std::string table =
        "Inter-|   Receive                                                |  Transmit\n"
        " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets\n"
        "    lo: 1882150210  414341    0    0    0     0          0         0 1882150210  414341\n"
        "  eth0:       0       0    0    0    0     0          0         0        0       0\n"
        "veth-a1:12 3 0 0 0 0 0 0 12 3\n";
    EXPECT_EQ(parseInterfaceTable(table), (std::vector<std::string>{"lo", "eth0", "veth-a1"}));
    EXPECT_TRUE(parseInterfaceTable("").empty());
    // Lines with no colon or an empty name yield nothing.
    EXPECT_TRUE(parseInterfaceTable("garbage without colons\n  : 1 2 3\n").empty());
}

TEST(NetworkInterfaces, ThisProcessSeesItsLoopback) {
#ifndef _WIN32
    const std::vector<std::string> names = networkInterfaceNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "lo"), names.end());
#endif
}

}  // namespace
