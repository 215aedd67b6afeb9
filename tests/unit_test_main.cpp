#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/posix_env.h"

// Every network address the game can reach points at this machine before any test runs,
// so no test ever talks to a public broker or to the local network. Sound goes to OpenAL's
// silent device unless the caller chose a driver, so a test never needs speakers.
int main(int argc, char** argv) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("ZD_RELAY_BROKERS", "127.0.0.1:1883,127.0.0.1:1883", 1);
    setenv("ZD_DISCOVERY_TARGET", "127.0.0.1", 1);
    setenv("ZD_LOCAL_ADDRESS", "127.0.0.1", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
