/*
 * Checks the pure helpers the HUD draws from by calling each one directly and comparing its result
 * with exact numbers, so no window or draw log is involved. Most tests walk a table of cases, and
 * many cases sit on edges such as NaN, negative, huge or out-of-range input. Those cases pin down
 * that the helpers clamp to a defined value instead of converting an undefined one. The chase
 * vignette tests check the closeness and gap numbers and the triangle strip built from a
 * closeness, both for one player and for either half of a split screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/chase_vignette.h"
#include "ui/hud_fades.h"
#include "ui/hud_layout.h"

// The HUD's places, fractions, fades and the chase vignette's geometry, apart from drawing.

namespace {

// A lone player 0 takes the full 960 width. With two players each panel is 480 wide and player 1
// starts at 480, but its hearts, mastery and power positions are not player 0's plus 480 (820
// against 22), so the second panel has its own arrangement.
TEST(HudLayout, PlayerPanelPlacesOfOneAndTwoPlayers) {
    struct Case {
        int player;
        bool two;
        float ox, w, hearts, mastery, power;
    };
    const Case cases[] = {
        {0, false, 0.0f, 960.0f, 22.0f, 28.0f, 16.0f},
        {0, true, 0.0f, 480.0f, 22.0f, 28.0f, 16.0f},
        {1, true, 480.0f, 480.0f, 820.0f, 710.0f, 724.0f},
    };
    for (const Case& c : cases) {
        const PlayerPanelLayout layout = playerPanelLayout(c.player, c.two);
        EXPECT_EQ(layout.originX, c.ox);
        EXPECT_EQ(layout.width, c.w);
        EXPECT_EQ(layout.heartsX, c.hearts);
        EXPECT_EQ(layout.masteryX, c.mastery);
        EXPECT_EQ(layout.powerPanelX, c.power);
    }
}

TEST(HudLayout, EveryAbilitysFullCooldown) {
    // Indexed by the AbilityKind value, so this table must follow the enum's numbering from 0 to
    // 17.
    const float full[18] = {1, 1, 1, 1, 1, 1, 0.9f, 1.2f, 0.8f, 1, 1.4f, 2.2f, 2.5f, 1, 0.45f, 9, 3, 6};
    for (int ability = 0; ability < 18; ++ability)
        EXPECT_EQ(abilityFullCooldown(AbilityKind(ability)), full[ability]) << ability;
    // A value past the known kinds falls back to a cooldown of 1 instead of reading out of range.
    EXPECT_EQ(abilityFullCooldown(AbilityKind(40)), 1.0f);
    // Halfway through the cooldown the readiness reads 0.5, and a negative time left clamps to
    // fully ready rather than going above 1.
    EXPECT_EQ(abilityReadiness(AbilityKind::TimeSlow, 4.5f), 0.5f);
    EXPECT_EQ(abilityReadiness(AbilityKind::TimeSlow, -1.0f), 1.0f);
}

TEST(HudLayout, MasteryBarFromTheExperienceLeftInsideTheLevel) {
    struct Case {
        int level, experience;
        float fraction;
    };
    const Case cases[] = {
        {1, 0, 0.0f},   {1, 30, 0.5f}, {2, 60, 0.0f},
        {2, 100, 0.5f}, {3, 70, 0.1f},  // the experience reaches level 2 with 10 over; the shown level costs 100
        {30, 0, 1.0f},  {31, 5, 1.0f},
    };
    // Uses EXPECT_FLOAT_EQ because the fraction is a division and may be off by a rounding step,
    // while the layout values above are compared exactly.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(masteryBarFraction(c.level, c.experience), c.fraction) << c.level << " " << c.experience;
    // The label switches to MAX at the same level, 30, from which the bar above stays full.
    EXPECT_EQ(masteryLabel(29), "Mastery Lv 29");
    EXPECT_EQ(masteryLabel(30), "Mastery MAX");
}

TEST(HudLayout, FadesTruncate) {
    // Truncation, not rounding: 0.75 x 255 = 191.25 gives 191 and 0.999 x 255 = 254.745 gives 254.
    // Input outside 0..1 clamps, and NaN gives 0.
    EXPECT_EQ(fadeByte(0.75f), 191);
    EXPECT_EQ(fadeByte(0.999f), 254);
    EXPECT_EQ(fadeByte(1.5f), 255);
    EXPECT_EQ(fadeByte(-2.0f), 0);
    EXPECT_EQ(fadeByte(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(scaleAlpha(sf::Color(255, 220, 90, 200), 0.5f), sf::Color(255, 220, 90, 100));
    // A colour built without alpha has 255, so halving gives 127.5, which truncates to 127.
    EXPECT_EQ(scaleAlpha(sf::Color(255, 220, 90), 0.5f), sf::Color(255, 220, 90, 127));
    // The packed value is read with its lowest byte as red (0x40), then green (0x80), then blue
    // (0xFF), with the top byte as alpha: 0xC8 is 200, halved to 100.
    EXPECT_EQ(fadedTableColor(0xC8FF8040u, 0.5f), sf::Color(0x40, 0x80, 0xFF, 100));
}

// A timer that is not a number gives a defined picture, never an undefined conversion.
TEST(HudLayout, TimersThatAreNotNumbersStayInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(fallFadeAlpha(nan), 0);
    EXPECT_EQ(domainTintAlpha(nan), 0);
    // With a NaN timer the domain title keeps its base character size of 24.
    EXPECT_EQ(domainTitles(nan).domainSize, 24u);
    EXPECT_EQ(formCycleColor(nan), sf::Color(0, 0, 0));
    EXPECT_EQ(chaseVignetteStrip(nan, 0, false)[1].color, sf::Color(0, 0, 0, 0));
    // 255 is the most a byte alpha can take, so a timer of 60 cannot overflow it.
    EXPECT_EQ(domainTintAlpha(60.0f), 255) << "a timer past its start clamps";
}

TEST(HudLayout, CountdownsRoundUpAndStayInRange) {
    struct Case {
        float seconds;
        int shown;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Partial seconds round up, so 7.2 shows 8 and 4.2 shows 5, while a whole 5.0 stays 5. Zero,
    // negative and NaN show 0, and 1e30 is capped at 1000000 before the int conversion.
    for (const Case& c : {Case{7.2f, 8}, Case{5.0f, 5}, Case{4.2f, 5}, Case{0.0f, 0}, Case{-0.5f, 0}, Case{nan, 0},
                          Case{1e30f, 1000000}, Case{-1e30f, 0}})
        EXPECT_EQ(secondsShown(c.seconds), c.shown) << c.seconds;
    EXPECT_EQ(oneDecimal(60.0f), "60.0");
    // The sign is kept even when the shown digits round to zero: -3.04 gives "-3.0".
    EXPECT_EQ(oneDecimal(-3.04f), "-3.0");
    EXPECT_EQ(oneDecimal(12.34f), "12.3");
}

TEST(HudLayout, BossSegmentsShareThreeHundredAndSixtyUnits) {
    // With 8 segments each step is 360 / 8 = 45 and each width is 45 - 4 = 41, starting at 302.
    // With 9 segments the step is 40, so index 8 lands at 302 + 8 x 40 = 622 with width 36.
    EXPECT_EQ(bossSegment(0, 8).x, 302.0f);
    EXPECT_EQ(bossSegment(1, 8).x, 347.0f);
    EXPECT_EQ(bossSegment(1, 8).width, 41.0f);
    EXPECT_EQ(bossSegment(8, 9).x, 622.0f);
    EXPECT_EQ(bossSegment(8, 9).width, 36.0f);
}

TEST(ChaseVignette, ClosenessAndGap) {
    struct Case {
        float ahead;  // path distance of the player minus the silence's
        float closeness, gap;
    };
    // The gap fraction is ahead / 20 clamped to 0..1: 2 gives 0.1, 9 gives 0.45 and 40 clamps to
    // 1. Closeness caps at 0.97 for a player who is behind or close, falls to 0.5 at 9 ahead and
    // reaches 0 by 16 ahead.
    for (const Case& c : {Case{-3.0f, 0.97f, 0.0f}, Case{2.0f, 0.97f, 0.1f}, Case{9.0f, 0.5f, 0.45f},
                          Case{16.0f, 0.0f, 0.8f}, Case{40.0f, 0.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(chaseCloseness(100.0f + c.ahead, 100.0f), c.closeness) << c.ahead;
        EXPECT_FLOAT_EQ(chaseGapFraction(100.0f + c.ahead, 100.0f), c.gap) << c.ahead;
    }
}

TEST(ChaseVignette, RingGeometryOfOneAndTwoPlayers) {
    const sf::VertexArray one = chaseVignetteStrip(0.5f, 0, false);
    // 98 vertices are 49 inner/outer pairs. Even indices are inner, odd ones are outer, and pair
    // 48 repeats pair 0 so the strip closes. A pair steps pi / 24 around, so pair 6 (index 13) is
    // at pi / 4 and pair 12 (index 24/25) is at pi / 2.
    ASSERT_EQ(one.getVertexCount(), 98u);
    EXPECT_EQ(one.getPrimitiveType(), sf::TriangleStrip);
    auto near = [](sf::Vector2f a, sf::Vector2f b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    };
    // The ring is centred at (480, 270) on a single-player screen.
    EXPECT_TRUE(near(one[0].position, {480.0f + 322.0f, 270.0f}));   // inner, angle 0: (1 - 0.425) x 560
    EXPECT_TRUE(near(one[1].position, {480.0f + 690.0f, 270.0f}));   // outer reaches 690 across
    EXPECT_TRUE(near(one[25].position, {480.0f, 270.0f + 480.0f}));  // outer, angle pi/2: 480 down
    // Straight down, the inner edge is 189.75 from the centre: 0.575 x 330, which is the same hole
    // fraction as 322 against 560 across.
    EXPECT_TRUE(near(one[24].position, {480.0f, 270.0f + 189.75f}));
    EXPECT_TRUE(near(one[13].position, {960.0f, 750.0f}));  // angle pi/4 meets the lower edge first
    EXPECT_TRUE(near(one[96].position, one[0].position)) << "the ring closes";
    // At closeness 0.5 the inner edge alpha is 44 and the outer edge alpha is 165, so the
    // darkening grows outward.
    EXPECT_EQ(one[0].color, sf::Color(0, 0, 0, 44));
    EXPECT_EQ(one[1].color, sf::Color(0, 0, 0, 165));

    const sf::VertexArray closest = chaseVignetteStrip(0.97f, 0, false);
    EXPECT_NEAR(closest[0].position.x - 480.0f, 0.1755f * 560.0f, 0.01f) << "the hole shrinks to 17.55 %";
    EXPECT_EQ(closest[1].color, sf::Color(0, 0, 0, 255));

    const sf::VertexArray second = chaseVignetteStrip(0.5f, 1, true);
    // On a split screen the second player's ring is centred at 720, a quarter of the way in from
    // the right. Its hole uses 260 across, and its outer edge reaches 250 across.
    EXPECT_TRUE(near(second[0].position, {720.0f + 0.575f * 260.0f, 270.0f}));
    EXPECT_TRUE(near(second[1].position, {720.0f + 250.0f, 270.0f}));
    // Pair 24 (index 48) points at angle pi, so the first player's inner edge lies to the left of
    // its centre at 240.
    EXPECT_TRUE(near(chaseVignetteStrip(0.5f, 0, true)[48].position, {240.0f - 0.575f * 260.0f, 270.0f}));
}

}  // namespace
