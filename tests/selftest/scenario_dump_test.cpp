/*
 * Checks the text routeDumpLine writes for a single route position. The first position shows its
 * platform's kind, shape, position, half sizes, yaw and amplitude. Every later one adds exactly
 * one gap part with the height difference from the previous route platform. A route entry with no
 * platform, or a position past the route, gives an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/chapter_builder.h"
#include "selftest/scenario_dump.h"

namespace {

TEST(ScenarioDump, LineFormatOfARoutePlatform) {
    Level level;
    initLevel(level);
    addPlatform(level, {0.0f, 0.0f, 0.0f}, 34.0f, 34.0f, 0.0f, true, PlatformSolid);
    const std::int32_t box = addPlatform(level, {40.0f, 1.5f, 0.0f}, 2.0f, 3.25f, 0.5f, false, PlatformMove);
    level.platforms[std::size_t(box)].amplitude = 1.75f;
    // Its z of 1e6 prints as 1e+06. Only the first 44 characters, up to "yaw ", are compared.
    addPlatform(level, {0.0f, -2.0f, 1e6f}, 2.0f, 2.0f, -1.0f, true, PlatformArena);
    // Route entry 99 names no platform.
    level.route = {0, 1, 2, 99};

    EXPECT_EQ(routeDumpLine(level, 0), "  0 solid round pos 0,0,0 half 34x34 yaw 0 amp 0");
    // dy 1.5 is this box's height 1.5 minus platform 0's height 0.
    EXPECT_EQ(routeDumpLine(level, 1), "  1 move box pos 40,1.5,0 half 2x3.25 yaw 0.5 amp 1.75  gap 2.75 dy 1.5");
    EXPECT_EQ(routeDumpLine(level, 2).substr(0, 44), "  2 arena round pos 0,-2,1e+06 half 2x2 yaw ");
    EXPECT_EQ(routeDumpLine(level, 3), "") << "a route entry without a platform";
    EXPECT_EQ(routeDumpLine(level, 4), "") << "past the route";
}

TEST(ScenarioDump, EveryLaterLineOfAChapterHasExactlyOneGapPart) {
    const Level level = buildChapterLevel(7);
    ASSERT_GT(level.route.size(), 10u);
    for (std::size_t j = 0; j < level.route.size(); j++) {
        const std::string line = routeDumpLine(level, j);
        const std::size_t first = line.find("  gap ");
        if (j == 0) {
            EXPECT_EQ(first, std::string::npos);
        } else {
            ASSERT_NE(first, std::string::npos) << line;
            EXPECT_EQ(line.find("  gap ", first + 1), std::string::npos) << line;
            EXPECT_NE(line.find(" dy ", first), std::string::npos) << line;
        }
        // rfind at position 0 returning 0 means the line begins with two spaces, the route index
        // and a space.
        EXPECT_EQ(line.rfind("  " + std::to_string(j) + " ", 0), 0u) << line;
    }
}

}  // namespace
