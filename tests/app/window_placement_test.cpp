/*
 * Checks two window placement helpers against tables of cases: one centres a window on a desktop
 * and never places it above or left of the desktop, the other shrinks the client to the largest
 * size of the wanted shape whose frame fits a work area, then centres that frame in the area.
 */
#include <gtest/gtest.h>

#include "app/window_placement.h"

namespace {

struct PlacementCase {
    const char* name;
    sf::Vector2u desktop;
    sf::Vector2u window;
    sf::Vector2i expected;
};

// Worked rows: 1366 - 1280 = 86 halves to 43 and 769 - 720 = 49 rounds down to 24; a 0xFFFFFFFF
// desktop with an empty window halves to 0x7FFFFFFF, the largest int.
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

struct WorkAreaCase {
    const char* name;
    sf::IntRect workArea;
    FrameInsets frame;
    sf::Vector2u wantedClient;
    sf::Vector2u client;
    sf::Vector2i outerPosition;
};

TEST(WindowPlacement, TheWholeFrameFitsTheWorkAreaWithTheLargestClientOfTheGamesShape) {
    // Windows 10 at 100 %: invisible 7-pixel resize borders, a 1-pixel edge and a 23-pixel caption.
    const FrameInsets windows10{8, 31, 8, 8};
    const sf::Vector2u game{1280, 720};
    // Expected clients are whole steps of 16 by 9: 1366 x 728 leaves 1350 x 689 inside the frame,
    // 689 / 9 = 76 steps, so 1216 x 684, whose 1232 x 723 frame centres at ((1366 - 1232) / 2,
    // (728 - 723) / 2) = (67, 2). A work area too small for any client still gets one step at its
    // corner, and a wanted size with a zero side is kept as it is.
    const WorkAreaCase cases[] = {
        {"1920x1080 less a 40-pixel taskbar: fits", {0, 0, 1920, 1040}, windows10, game, {1280, 720}, {312, 140}},
        {"1366x768, taskbar at the bottom", {0, 0, 1366, 728}, windows10, game, {1216, 684}, {67, 2}},
        {"1366x768, taskbar on top", {0, 40, 1366, 728}, windows10, game, {1216, 684}, {67, 42}},
        {"1366x768, taskbar on the left: fits", {62, 0, 1304, 768}, windows10, game, {1280, 720}, {66, 4}},
        {"1024x600 less its taskbar", {0, 0, 1024, 560}, windows10, game, {912, 513}, {48, 4}},
        {"exactly room for the frame", {0, 0, 1296, 759}, windows10, game, {1280, 720}, {0, 0}},
        {"one pixel short", {0, 0, 1296, 758}, windows10, game, {1264, 711}, {8, 4}},
        {"a monitor left of the main one", {-1920, 0, 1920, 1040}, windows10, game, {1280, 720}, {-1608, 140}},
        {"a work area smaller than the frame", {0, 0, 10, 10}, windows10, game, {16, 9}, {0, 0}},
        {"no frame", {0, 0, 1280, 720}, {}, game, {1280, 720}, {0, 0}},
        {"a size without a shape stays", {0, 0, 800, 600}, windows10, {0, 900}, {0, 900}, {392, 0}},
    };
    for (const WorkAreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement placement = fitInWorkArea(c.workArea, c.frame, c.wantedClient);
        EXPECT_EQ(placement.clientSize, c.client);
        EXPECT_EQ(placement.outerPosition, c.outerPosition);
        // The outer size is the client plus both insets on each axis.
        const sf::Vector2u outer(placement.clientSize.x + unsigned(c.frame.left + c.frame.right),
                                 placement.clientSize.y + unsigned(c.frame.top + c.frame.bottom));
        // The bounds check runs only when that frame fits; the too-small and zero-width rows give
        // frames larger than their work areas and are skipped.
        if (outer.x <= unsigned(c.workArea.width) && outer.y <= unsigned(c.workArea.height)) {
            EXPECT_GE(placement.outerPosition.x, c.workArea.left);
            EXPECT_GE(placement.outerPosition.y, c.workArea.top);
            EXPECT_LE(placement.outerPosition.x + int(outer.x), c.workArea.left + c.workArea.width);
            EXPECT_LE(placement.outerPosition.y + int(outer.y), c.workArea.top + c.workArea.height);
        }
    }
}

}  // namespace
