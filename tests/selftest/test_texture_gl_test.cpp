/*
 * Checks that the 1280x720 test render target is multisampled at 4x unless ZD_TEST_AA is "0",
 * skipping where the GL gives no multisampled target.
 */
#include <gtest/gtest.h>

#include <SFML/OpenGL.hpp>

#include "app/zirodarezaduza.h"
#include "tests/render/gl_test_display.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_data_folder.h"

#ifndef GL_SAMPLES
// The standard OpenGL enum for the sample count, for GL headers that do not define it.
#define GL_SAMPLES 0x80A9
#endif

namespace {

// Starts a game with the given ZD_TEST_AA in a temporary output folder and reads GL_SAMPLES with
// the test texture's context active; -1 means the game or its texture could not be set up or
// activated.
int samplesOfTestTexture(const char* antialias) {
    TempDataFolder folder;
    const ScopedEnv out("VAVEZE_OUT", folder.root());
    const ScopedEnv aa("ZD_TEST_AA", antialias);
    ZiroDarezaduza game("dump");
    if (!game.initGame() || !game.testTexture) return -1;
    EXPECT_EQ(game.testTexture->getSize(), sf::Vector2u(1280, 720));
    if (!game.testTexture->setActive(true)) return -1;
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples;
}

// ZD_TEST_AA=0 starts the test target at its fallback without antialiasing; anything else
// asks for 4x first.
TEST(TestTextureGl, AntialiasingUnlessSwitchedOff) {
    if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
    EXPECT_EQ(samplesOfTestTexture("0"), 0);
    // An empty value must still ask for antialiasing; only when the GL answers 0 is the test
    // skipped.
    const int asked = samplesOfTestTexture("");
    EXPECT_GE(asked, 0);
    if (asked == 0) GTEST_SKIP() << "this GL gives no multisampled target: the fallback is all there is";
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(samplesOfTestTexture("1"), 4) << "only 0 switches it off";
}

}  // namespace
