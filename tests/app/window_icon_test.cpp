/*
 * Checks the generated window icon: a 64 by 64 image with fully transparent corners, an opaque
 * near-white pixel at the centre and an opaque dark pixel just inside the top rim.
 */
#include <gtest/gtest.h>

#include "app/window_icon.h"

namespace {

TEST(WindowIcon, TransparentCornersAndAStarAtTheCentre) {
    const sf::Image icon = makeWindowIcon();
    ASSERT_EQ(icon.getSize(), sf::Vector2u(64, 64));
    for (const auto& [x, y] : {std::pair{0u, 0u}, {63u, 0u}, {0u, 63u}, {63u, 63u}})
        EXPECT_EQ(icon.getPixel(x, y), sf::Color(0, 0, 0, 0));
    const sf::Color centre = icon.getPixel(32, 32);
    EXPECT_EQ(centre.r, 255);
    EXPECT_GE(centre.g, 250);
    EXPECT_GE(centre.b, 240);
    EXPECT_EQ(centre.a, 255);
    // Just inside the rim: the dark disc, opaque.
    const sf::Color rim = icon.getPixel(32, 1);
    EXPECT_EQ(rim.a, 255);
    EXPECT_LT(rim.r, 40);
}

}  // namespace
