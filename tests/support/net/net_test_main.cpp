// Main of the socket tests. They run only through scripts/netns_run.sh, which isolates
// them and points every address at 127.0.0.1; run alone they would use this machine's
// own network settings, so the binary refuses (listing its tests still works).

#include <cstdlib>
#include <cstring>
#include <iostream>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* isolation = std::getenv("ZD_NETNS");
    if (!::testing::GTEST_FLAG(list_tests) && isolation == nullptr) {
        std::cerr << "net_tests runs through scripts/netns_run.sh, e.g.\n"
                     "  scripts/netns_run.sh --broker -- "
                  << argv[0] << " --gtest_filter=...\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
