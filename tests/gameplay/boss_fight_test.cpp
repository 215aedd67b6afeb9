#include <gtest/gtest.h>

#include <optional>
#include <type_traits>
#include <utility>

#include "gameplay/boss_fight.h"

namespace {

static_assert(!std::is_copy_constructible_v<BossFight> && !std::is_copy_assignable_v<BossFight>,
              "a fight is moved, never copied");
static_assert(std::is_nothrow_move_constructible_v<BossFight> && std::is_nothrow_move_assignable_v<BossFight>);

Level arenaLevel(const Vec3& centre, float radius) {
    Level level;
    level.finalArena.centre = centre;
    level.finalArena.radius = radius;
    level.finalArena.platform = 3;
    return level;
}

TEST(BossFightRecord, AFreshFightStandsInTheArenaAndShowsItself) {
    const Level level = arenaLevel({4.0f, 2.5f, -7.0f}, 15.0f);
    for (const int row : {0, 19, 20, 52, 99}) {
        SCOPED_TRACE(row);
        const BossFight fight = initBossFight(row, level);
        EXPECT_EQ(fight.row, row);
        EXPECT_EQ(fight.pos, level.finalArena.centre);
        EXPECT_EQ(fight.hp, bossTable()[std::size_t(row)].hits);
        EXPECT_EQ(fight.maxHp, fight.hp);
        EXPECT_EQ(fight.state, BossIntro);
        EXPECT_FLOAT_EQ(fight.timer, 2.2f);
        EXPECT_FLOAT_EQ(fight.phase, 1.0f);
        EXPECT_FLOAT_EQ(fight.visibility, 1.0f);
        EXPECT_EQ(fight.hover, 0.0f);
        EXPECT_EQ(fight.yaw, 0.0f);
        EXPECT_EQ(fight.hitCooldown, 0.0f);
        EXPECT_EQ(fight.cursor, 0);
        EXPECT_EQ(fight.attacksDone, 0);
        EXPECT_EQ(fight.untouchable, 0);
        EXPECT_EQ(fight.target, Vec3());
        EXPECT_TRUE(fight.rings.empty() && fight.beams.empty() && fight.drops.empty() && fight.blasts.empty());
        EXPECT_TRUE(fight.events.empty());
    }
    EXPECT_EQ(initBossFight(19, level).hp, 9) << "Ghor takes nine hits";
}

// A row from outside the table reads its nearest row and never past the table's ends.
TEST(BossFightRecord, RowsOutsideTheTableAreClamped) {
    const struct {
        int row;
        int read;
    } cases[] = {{-1, 0}, {-100000, 0}, {0, 0}, {37, 37}, {99, 99}, {100, 99}, {2147483647, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        BossFight fight;
        fight.row = c.row;
        EXPECT_EQ(&bossRow(fight), &bossTable()[std::size_t(c.read)]);
        EXPECT_EQ(&bossRow(c.row), &bossTable()[std::size_t(c.read)]);
    }
    const BossFight far = initBossFight(250, arenaLevel({}, 15.0f));
    EXPECT_EQ(far.hp, bossTable()[99].hits);
}

TEST(BossFightRecord, TheBodyCentreSitsSizePlusHoverAboveTheFloorPoint) {
    BossFight fight = initBossFight(1, arenaLevel({1.0f, 2.0f, 3.0f}, 15.0f));
    fight.hover = 0.5f;
    const Vec3 centre = bossBodyCentre(fight);
    EXPECT_FLOAT_EQ(centre.x, 1.0f);
    EXPECT_FLOAT_EQ(centre.y, 2.0f + 2.2f + 0.5f);
    EXPECT_FLOAT_EQ(centre.z, 3.0f);
}

TEST(BossFightRecord, AMoveCarriesTheHazardsAlong) {
    BossFight fight = initBossFight(5, arenaLevel({}, 15.0f));
    fight.rings.push_back({{1.0f, 0.0f, 2.0f}, 1.0f, 9.0f, 1.9f});
    fight.beams.push_back({});
    fight.events.push_back(BossEventShot);
    const BossRing* ring = fight.rings.data();

    std::optional<BossFight> held;
    held = std::move(fight);
    ASSERT_EQ(held->rings.size(), 1u);
    EXPECT_EQ(held->rings.data(), ring) << "moved, not copied";
    EXPECT_EQ(held->beams.size(), 1u);
    EXPECT_EQ(held->events.size(), 1u);

    held = initBossFight(20, arenaLevel({}, 15.0f));
    EXPECT_TRUE(held->rings.empty()) << "a move into a held fight replaces its lists";
    EXPECT_EQ(held->row, 20);
}

}  // namespace
