#include <gtest/gtest.h>

#include "app/window_placement.h"

namespace {

struct PlacementCase {
    const char* name;
    sf::Vector2u desktop;
    sf::Vector2u window;
    sf::Vector2i expected;
};

TEST(WindowPlacement, CentresOnTheDesktopAndNeverAboveOrLeftOfIt) {
    const PlacementCase cases[] = {
        {"equal to the desktop", {1280, 720}, {1280, 720}, {0, 0}},
        {"full HD desktop", {1920, 1080}, {1280, 720}, {320, 180}},
        {"odd differences round down", {1366, 769}, {1280, 720}, {43, 24}},
        {"one pixel larger each way", {1281, 721}, {1280, 720}, {0, 0}},
        {"odd window on an even desktop", {1920, 1080}, {1279, 719}, {320, 180}},
        {"desktop smaller both ways", {1024, 600}, {1280, 720}, {0, 0}},
        {"desktop wider but shorter", {1600, 600}, {1280, 720}, {160, 0}},
        {"desktop narrower but taller", {1024, 1280}, {1280, 720}, {0, 280}},
        {"no desktop size known", {0, 0}, {1280, 720}, {0, 0}},
        {"largest sizes", {0xFFFFFFFFu, 0xFFFFFFFFu}, {0, 0}, {0x7FFFFFFF, 0x7FFFFFFF}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(centredWindowPosition(c.desktop, c.window), c.expected);
    }
}

}  // namespace
