/*
 * Tests the compass strip in two layers. placeCompassMarker turns the viewer's position and yaw,
 * plus a target, into an optional marker. The marker holds an x on a strip centred at 480 with
 * half width 196, a label that gains an arrow when pinned to an edge, whole metres measured in the
 * ground plane, and a dimmed colour when off the strip. stackCompassRows gives each marker the row
 * its label fits in. CompassDrawTest then draws the HUD through HudFixture and checks which
 * targets appear: guardians until all four arenas' warps are open, then the boss, and the
 * Crossroads once the hero is away from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/world_table.h"
#include "tests/ui/hud_fixture.h"
#include "ui/compass_layout.h"
#include "ui/packed_color.h"

// The compass strip: marker placement and stacking, and the strip drawn on chapter 1's level.

namespace {

// Marker colour handed in; off-strip markers keep its RGB with alpha cut to 165.
const sf::Color kGold(255, 200, 80);

TEST(CompassLayout, MarkerPlacementByDirectionAndDistance) {
    struct Case {
        Vec3 target;
        float yaw;
        bool placed;
        float x;
        std::string label;
        std::string distance;
        bool offStrip;
    };
    // x is 480 − 196·angle/1.75, where angle is the target's heading atan2(x, z) minus yaw, so
    // positive angles go left: heading π/2 lands near 304.1. Past 1.75 rad either way the marker
    // pins to 284 with "< " or to 676 with " >". Distances truncate (12.9 gives 12m, the diagonal
    // 14.14 gives 14m), and below 4 m nothing is placed.
    const Case cases[] = {
        {{0.0f, 5.0f, 10.0f}, 0.0f, true, 480.0f, "Guardian 1", "10m", false},  // straight ahead; height ignored
        {{0.0f, 0.0f, 3.9f}, 0.0f, false, 0.0f, "", "", false},                 // too close
        {{0.0f, 0.0f, 4.0f}, 0.0f, true, 480.0f, "Guardian 1", "4m", false},
        {{12.9f, 0.0f, 0.0f}, 0.0f, true, 480.0f - 196.0f * (kHalfPi / 1.75f), "Guardian 1", "12m", false},
        {{0.0f, 0.0f, -10.0f}, 0.0f, true, 284.0f, "< Guardian 1", "10m", true},  // behind, turned left
        {{-10.0f, 0.0f, -10.0f}, 0.0f, true, 676.0f, "Guardian 1 >", "14m", true},
        {{-10.0f, 0.0f, 0.0f}, 1.0f, true, 676.0f, "Guardian 1 >", "10m", true},
        {{0.0f, 0.0f, -10.0f}, kHalfPi, true, 480.0f - 196.0f * (kHalfPi / 1.75f), "Guardian 1", "10m", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target.x << ", " << c.target.z << " yaw " << c.yaw);
        const std::optional<CompassMarker> marker =
            placeCompassMarker({0.0f, 0.0f, 0.0f}, c.yaw, c.target, "Guardian 1", kGold);
        ASSERT_EQ(marker.has_value(), c.placed);
        if (!marker) continue;
        EXPECT_NEAR(marker->x, c.x, 1e-3f);
        EXPECT_EQ(marker->label, c.label);
        EXPECT_EQ(marker->distance, c.distance);
        EXPECT_EQ(marker->offStrip, c.offStrip);
        EXPECT_EQ(marker->color, c.offStrip ? sf::Color(255, 200, 80, 165) : kGold);
    }
}

TEST(CompassLayout, AngleWrapsAroundBehindTheCamera) {
    // The target lies at heading -3.0 and the camera looks along 3.0: 0.28 rad apart, not 6.
    const Vec3 target{std::sin(-3.0f) * 20.0f, 0.0f, std::cos(-3.0f) * 20.0f};
    const std::optional<CompassMarker> marker = placeCompassMarker({}, 3.0f, target, "BOSS", kGold);
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->offStrip);
    // The wrapped gap is 2π − 6 ≈ 0.283, which puts the marker at about 448.3.
    EXPECT_NEAR(marker->x, 480.0f - 196.0f * (kTwoPi - 6.0f) / 1.75f, 0.01f);

    // At a yaw of 1e9 a float keeps little of the angle, so only the strip's bounds are checked.
    const std::optional<CompassMarker> far = placeCompassMarker({}, 1.0e9f, target, "BOSS", kGold);
    ASSERT_TRUE(far) << "a wound-up camera yaw still places the marker";
    EXPECT_GE(far->x, 284.0f);
    EXPECT_LE(far->x, 676.0f);
}

TEST(CompassLayout, OverlappingLabelsStackInRows) {
    // Builds a marker with only the fields stacking reads: x and label.
    auto marker = [](float x, const char* label) {
        CompassMarker m;
        m.x = x;
        m.label = label;
        return m;
    };
    struct Case {
        std::vector<CompassMarker> markers;
        std::vector<int> rows;
    };
    // Each label goes in the lowest row where it clears the labels already placed there, with an 8
    // px gap. A third label that overlaps both earlier rows opens row 2, and no markers give no
    // rows.
    const Case cases[] = {
        {{marker(400.0f, "Guardian 1"), marker(400.0f, "Guardian 2")}, {0, 1}},
        {{marker(300.0f, "Guardian 1"), marker(600.0f, "Guardian 2")}, {0, 0}},
        // "Guardian 1" ends at 300 + 45 + 8; "BOSS" (half 18) at 371 just clears it, at 370 it does not.
        {{marker(300.0f, "Guardian 1"), marker(300.0f, "Guardian 2"), marker(371.0f, "BOSS")}, {0, 1, 0}},
        {{marker(300.0f, "Guardian 1"), marker(300.0f, "Guardian 2"), marker(370.0f, "BOSS")}, {0, 1, 2}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(stackCompassRows(c.markers), c.rows);
}

// Draws the HUD through HudFixture and reads the compass parts from its log.
class CompassDrawTest : public HudFixture {
protected:
    // Turns player 0's camera to look straight at a point.
    void lookAt(const Vec3& target) {
        const Vec3 from = hero().pos;
        // Uses the same heading convention as marker placement, atan2 of x over z, so the target
        // lands at angle 0 and x 480.
        game.players[0].camera.yaw = std::atan2(target.x - from.x, target.z - from.z);
    }
    sf::Color accent() const { return toSfColor(worldTable()[0].accentColor); }
    // The markers' labels: centred texts of size 15 in the strip's rows.
    std::vector<DrawnItem> labels() const {
        // Rows sit 30 apart from y 10; the y limit and the 10 + 30k test keep other centred
        // size-15 texts out.
        std::vector<DrawnItem> found;
        for (const DrawnItem& item : log.items)
            if (item.kind == DrawnItem::Kind::Text && item.characterSize == 15 && item.align == 1 &&
                item.position.y < 160.0f && std::fmod(item.position.y - 10.0f, 30.0f) == 0.0f)
                found.push_back(item);
        return found;
    }
};

// The strip is 420 wide from x 270, so 480 is its middle, where a 2 px tick is drawn at 479.
TEST_F(CompassDrawTest, StripAndTheFourGuardiansFromTheCrossroads) {
    const Vec3 arena = game.level.arenas[0].centre;
    lookAt(arena);
    draw();
    expectRect({270.0f, 8.0f}, {420.0f, 24.0f}, sf::Color(15, 12, 35, 150), sf::Color(255, 255, 255, 70), 1.0f);
    expectRect({479.0f, 8.0f}, {2.0f, 24.0f}, sf::Color(255, 255, 255, 120));

    const std::vector<DrawnItem> drawn = labels();
    EXPECT_EQ(drawn.size(), 4u) << "four guardians, no boss, no Crossroads at the Crossroads";
    const DrawnItem* ahead = draw_log_expect::textAt(log, "Guardian 1", {480.0f, 10.0f});
    ASSERT_NE(ahead, nullptr) << "the guardian looked at sits in the strip's middle";
    EXPECT_EQ(ahead->fill, accent());
    EXPECT_EQ(ahead->align, 1);
    const float distance = lengthXZ(arena - hero().pos);
    // The distance text under a marker truncates the ground-plane length to whole metres.
    const std::string metres = std::to_string(int(distance)) + "m";
    draw_log_expect::text(log, metres, {480.0f, 28.0f}, 12, sf::Color(230, 230, 245, 200), 1, 1.5f,
                          sf::Color(0, 0, 0, 160));
    for (const DrawnItem& label : drawn) {
        EXPECT_EQ(std::fmod(label.position.y - 10.0f, 30.0f), 0.0f) << label.text << " sits in a row";
        // Pinned labels carry an arrow prefix or suffix and are drawn at alpha 165.
        const bool pinned = label.text.rfind("< ", 0) == 0 || label.text.find(" >") != std::string::npos;
        EXPECT_EQ(label.fill.a, pinned ? 165 : 255) << label.text;
    }
    EXPECT_FALSE(shows("BOSS"));
    EXPECT_FALSE(shows("Crossroads"));
}

TEST_F(CompassDrawTest, BossOnceEveryGuardianIsBeatenAndTheCrossroadsWhenAway) {
    // Opening the first four arenas' warps swaps the guardian markers for the boss marker at arena
    // 4.
    for (int a = 0; a < 4; ++a) game.level.arenas[std::size_t(a)].warpOpen = 1;
    game.atCrossroads = false;
    hero().pos = game.level.startPoint;
    lookAt(game.level.arenas[4].centre);
    draw();
    const DrawnItem* boss = draw_log_expect::textAt(log, "BOSS", {480.0f, 10.0f});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->fill, sf::Color(255, 110, 110));
    EXPECT_TRUE(textsStartingWith("Guardian").empty());
    EXPECT_TRUE(textsStartingWith("< Guardian").empty());

    // Standing at the start point itself: the Crossroads is too close for a marker.
    hero().pos = game.level.startPoint;
    draw();
    EXPECT_EQ(labels().size(), 1u);
    // Thirty units back from the start point on z, and facing +z, puts the Crossroads straight
    // ahead at 30 m.
    hero().pos = game.level.startPoint + Vec3{0.0f, 0.0f, -30.0f};
    game.players[0].camera.yaw = 0.0f;
    draw();
    const DrawnItem* crossroads = draw_log_expect::textAt(log, "Crossroads", {480.0f, 10.0f});
    ASSERT_NE(crossroads, nullptr);
    EXPECT_EQ(crossroads->fill, sf::Color(200, 230, 255));
    EXPECT_TRUE(shows("30m"));

    // Opening arena 4's warp as well removes the boss marker.
    game.level.arenas[4].warpOpen = 1;
    draw();
    EXPECT_FALSE(shows("BOSS"));
}

TEST_F(CompassDrawTest, NoCompassInAnArenaFightOrWithFewerThanFiveArenas) {
    game.arenaFightOn = true;
    draw();
    EXPECT_TRUE(draw_log_expect::rectsAt(log, {270.0f, 8.0f}).empty());
    EXPECT_TRUE(labels().empty());

    game.arenaFightOn = false;
    // With fewer than five arenas the strip is hidden, though the hub line is still drawn.
    game.level.arenas.resize(4);
    draw();
    EXPECT_TRUE(draw_log_expect::rectsAt(log, {270.0f, 8.0f}).empty());
    EXPECT_EQ(textsStartingWith("The Crossroads   Guardians").size(), 1u) << "the hub line stays";
}

}  // namespace
