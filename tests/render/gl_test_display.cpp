/*
 * Keeps one sf::Context open from the first successful glTestDisplayReady call until a global test
 * environment's TearDown releases it after the last test.
 */
#include "tests/render/gl_test_display.h"

#include <gtest/gtest.h>

#include <SFML/Window/Context.hpp>

#include <cstdlib>
#include <memory>

namespace {

// The context is held in a function-local static, so it exists on first use whatever the
// initialisation order across files.
std::unique_ptr<sf::Context>& keptContext() {
    static std::unique_ptr<sf::Context> context;
    return context;
}

class KeptContextRelease : public ::testing::Environment {
public:
    void TearDown() override { keptContext().reset(); }
};

const ::testing::Environment* const kRelease = ::testing::AddGlobalTestEnvironment(new KeptContextRelease);

}  // namespace

bool glTestDisplayReady() {
    const char* display = std::getenv("DISPLAY");
    // An unset or empty DISPLAY returns false without opening a context.
    if (display == nullptr || *display == '\0') return false;
    if (!keptContext()) keptContext() = std::make_unique<sf::Context>();
    return true;
}
