#include <optional>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/environment.h"

// Every network address the game can reach points at this machine before any test runs,
// so no test ever talks to a public broker or to the local network. Sound goes to OpenAL's
// silent device unless the caller chose a driver, so a test never needs speakers.
int main(int argc, char** argv) {
    if (!findEnv("ALSOFT_DRIVERS")) setEnvironmentValue("ALSOFT_DRIVERS", "null");
    setEnvironmentValue("ZD_RELAY_BROKERS", "127.0.0.1:1883,127.0.0.1:1883");
    setEnvironmentValue("ZD_DISCOVERY_TARGET", "127.0.0.1");
    setEnvironmentValue("ZD_LOCAL_ADDRESS", "127.0.0.1");
    if (const std::optional<int> childExit = runRequestedChildMain(argc, argv)) return *childExit;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
