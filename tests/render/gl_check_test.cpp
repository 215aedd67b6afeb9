/*
 * Checks that parseGlVersion reads a major and minor only from the start of a version string, and,
 * with a display, that the display and OpenGL probes both report no problem as an empty string.
 */
#include <gtest/gtest.h>

#include "platform/display_check.h"
#include "render/gl_check.h"
#include "tests/render/gl_test_display.h"

namespace {

struct VersionCase {
    const char* text;
    bool read;
    int major;
    int minor;
};

// A version is read only when digits, a dot and digits begin the text, and any vendor text after
// them is ignored. Leading words, a missing major or a missing minor give no value. A major too
// long for an int reads as 1000, and nullptr gives no value.
TEST(GlVersion, ReadsMajorAndMinorFromTheStartOnly) {
    const VersionCase cases[] = {
        {"2.1 Mesa 22.3.6", true, 2, 1},
        {"4.6.0 NVIDIA 535.54", true, 4, 6},
        {"1.1.0", true, 1, 1},
        {"1.0", true, 1, 0},
        {"10.12", true, 10, 12},
        {"", false, 0, 0},
        {"OpenGL ES 3.2 Mesa", false, 0, 0},
        {"3", false, 0, 0},
        {"3.", false, 0, 0},
        {".5", false, 0, 0},
        {"99999999999999999999.1", true, 1000, 1},
    };
    for (const VersionCase& c : cases) {
        const auto version = parseGlVersion(c.text);
        ASSERT_EQ(version.has_value(), c.read) << '"' << c.text << '"';
        if (!version) continue;
        EXPECT_EQ(version->major, c.major) << '"' << c.text << '"';
        EXPECT_EQ(version->minor, c.minor) << '"' << c.text << '"';
    }
    EXPECT_FALSE(parseGlVersion(nullptr));
}

// The headless X server of the test run has GLX and Mesa's software driver: nothing to report.
TEST(GlCheckGl, AWorkingDisplayHasNoProblem) {
    if (!glTestDisplayReady()) GTEST_SKIP() << "no display: run under xvfb-run";
    EXPECT_EQ(findDisplayProblem(), "");
    EXPECT_EQ(findOpenGlProblem(), "");
}

}  // namespace
