/*
 * Tests the boss fight record and its cycle. The first group covers what initBossFight sets up,
 * how row numbers are clamped into the boss table, and that a fight is moved rather than copied.
 * Then the fixture steps whole fights through intro, moves, attacks and rests into the vulnerable
 * window and back, checking attack order and how fury shortens the waits. Later tests call the
 * movement pieces one by one through frameOf. They check each movement kind, the limit radius kept
 * by moveBossToward and randomArenaPoint, hazards ageing in every state, and a defeated boss
 * sinking away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

#include "gameplay/boss_fight.h"
#include "level/random.h"
#include "tests/gameplay/boss_fight_fixture.h"

namespace {

static_assert(!std::is_copy_constructible_v<BossFight> && !std::is_copy_assignable_v<BossFight>,
              "a fight is moved, never copied");
// Moves must also be noexcept, because std::vector only moves elements rather than copying them
// when it grows if the move cannot throw.
static_assert(std::is_nothrow_move_constructible_v<BossFight> && std::is_nothrow_move_assignable_v<BossFight>);

// Uses platform 3, unlike the fixture's 0, so a test can tell the arena's values apart from
// defaults.
Level arenaLevel(const Vec3& centre, float radius) {
    Level level;
    level.finalArena.centre = centre;
    level.finalArena.radius = radius;
    level.finalArena.platform = 3;
    return level;
}

TEST(BossFightRecord, AFreshFightStandsInTheArenaAndShowsItself) {
    const Level level = arenaLevel({4.0f, 2.5f, -7.0f}, 15.0f);
    // Rows 0 and 99 are the table's two ends. Every field a fresh fight sets is checked for each
    // row.
    for (const int row : {0, 19, 20, 52, 99}) {
        SCOPED_TRACE(row);
        const BossFight fight = initBossFight(row, level);
        EXPECT_EQ(fight.row, row);
        EXPECT_EQ(fight.pos, level.finalArena.centre);
        EXPECT_EQ(fight.hp, bossTable()[std::size_t(row)].hits);
        EXPECT_EQ(fight.maxHp, fight.hp);
        EXPECT_EQ(fight.state, BossIntro);
        // The intro timer of 2.2 matches the intro length that the cycle test measures by
        // stepping.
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
    // Negative rows read row 0 and rows past 99 read row 99. INT_MAX also lands on 99. The
    // addresses are compared, so both bossRow overloads must return a reference into the table
    // itself.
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
    // initBossFight clamps too: row 250 gets row 99's hit count.
    const BossFight far = initBossFight(250, arenaLevel({}, 15.0f));
    EXPECT_EQ(far.hp, bossTable()[99].hits);
}

// Row 1 has size 2.2. With the floor point at height 2 and a hover of 0.5, the centre sits at 2 +
// 2.2 + 0.5 = 4.7, directly above the floor point.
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
    // The buffer address taken before the move must be the one the moved-to fight holds, which
    // proves the vector was moved rather than copied.
    const BossRing* ring = fight.rings.data();

    std::optional<BossFight> held;
    held = std::move(fight);
    ASSERT_EQ(held->rings.size(), 1u);
    EXPECT_EQ(held->rings.data(), ring) << "moved, not copied";
    EXPECT_EQ(held->beams.size(), 1u);
    EXPECT_EQ(held->events.size(), 1u);

    // Assigning a new fight into an optional that already holds one goes through move assignment.
    held = initBossFight(20, arenaLevel({}, 15.0f));
    EXPECT_TRUE(held->rings.empty()) << "a move into a held fight replaces its lists";
    EXPECT_EQ(held->row, 20);
}

using BossCycle = BossFightFixture;

// Row 20 (two attacks, neither moves it much): intro 2.2 s, move 1 s, a ring volley, a
// 1.3 s rest, an aimed volley and another rest, then the boss sits open for 4 s.
TEST_F(BossCycle, RowTwentyTurnsVulnerableAfterItsTwoAttacks) {
    // Measured in frames: first the time until the boss first moves, then the time until it turns
    // vulnerable. The window itself is then timed separately.
    start(20);
    const float intro = runUntil([this] { return fight.state == BossMoving; }, 3.0f);
    EXPECT_NEAR(intro, 2.2f, 0.04f);
    EXPECT_EQ(eventsOf(BossEventRoar), 1);
    const float untilOpen = intro + runUntil([this] { return fight.state == BossVulnerable; }, 10.0f);
    EXPECT_NEAR(untilOpen, 8.85f, 0.1f);
    EXPECT_EQ(fight.cursor, 2);
    EXPECT_EQ(fight.attacksDone, 2);
    EXPECT_FLOAT_EQ(fight.timer, 4.0f);
    const float window = runUntil([this] { return fight.state != BossVulnerable; }, 5.0f);
    EXPECT_NEAR(window, 4.0f, 0.03f);
    EXPECT_EQ(fight.state, BossMoving);
    EXPECT_EQ(fight.attacksDone, 0);
    // Leaving the window resets the attack count and starts a 0.8 s move.
    EXPECT_FLOAT_EQ(fight.timer, 0.8f);
    EXPECT_EQ(eventsOf(BossEventRoar), 2) << "roars out of the intro and out of the window";
}

// A short list still runs two attacks before the window, a long one four; the next cycle
// goes on down the list from where the last one stopped.
TEST_F(BossCycle, AttackListsOfOneAndOfSevenEntries) {
    // A copy of row 20 with its attack list replaced is passed through info, so the fixture steps
    // it with stepBossFight.
    BossInfo single = bossTable()[20];
    single.attacks = {AttackSummonMinions};
    info = &single;
    start(20);
    std::vector<int> started;
    int lastCursor = 0;
    runUntil(
        [&] {
            // A change of cursor marks a new attack beginning, and fight.attack holds the attack
            // just chosen.
            if (fight.cursor != lastCursor) started.push_back(fight.attack);
            lastCursor = fight.cursor;
            return fight.state == BossVulnerable;
        },
        20.0f);
    EXPECT_EQ(started, (std::vector<int>{AttackSummonMinions, AttackSummonMinions}));

    info = nullptr;
    start(19);
    started.clear();
    lastCursor = 0;
    auto recordUntilOpen = [&] {
        runUntil(
            [&] {
                if (fight.cursor != lastCursor) started.push_back(fight.attack);
                lastCursor = fight.cursor;
                return fight.state == BossVulnerable;
            },
            60.0f);
    };
    recordUntilOpen();
    // Row 19's first window comes after four attacks, with cursor at 4.
    EXPECT_EQ(started, (std::vector<int>{0, 6, 5, 4}));
    EXPECT_EQ(fight.cursor, 4);
    runUntil([this] { return fight.state != BossVulnerable; }, 5.0f);
    started.clear();
    recordUntilOpen();
    // The second cycle picks up at the fifth entry. Its fourth attack is the list's first again,
    // so cursor keeps counting to 8 while the entry read wraps round the seven.
    EXPECT_EQ(started, (std::vector<int>{8, 9, 3, 0}));
    EXPECT_EQ(fight.cursor, 8);
}

TEST_F(BossCycle, FuryShortensTheWindowAndTheRests) {
    const struct {
        float phase;
        float window;
        float rest;
    } cases[] = {{1.0f, 4.0f, 1.3f}, {1.5f, 3.4f, 1.3f / 1.5f}, {2.0f, 2.8f, 0.65f}, {2.5f, 2.6f, 0.52f},
                 {4.0f, 2.6f, 0.325f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        startAttack(0, AttackCharge, c.phase);
        runAttack();
        EXPECT_EQ(fight.state, BossMoving);
        EXPECT_NEAR(fight.timer, c.rest, 1e-5f);

        start(0);
        fight.phase = c.phase;
        fight.state = BossMoving;
        fight.attacksDone = 2;
        // With two attacks done and only half a frame left on the move, the next step must open
        // the window. The beam shows that opening the window clears beams.
        fight.timer = kStep / 2.0f;
        fight.beams.push_back({{}, 0.0f, 1.0f, 13.0f, 0.0f, 3.0f});
        step();
        EXPECT_EQ(fight.state, BossVulnerable);
        EXPECT_NEAR(fight.timer, c.window, 1e-5f);
        EXPECT_TRUE(fight.beams.empty()) << "the window ends every beam";
    }
}

// Every movement kind, with a row that uses it, through whole cycles of moves and attacks
// while the target runs round the rim: the boss stays within R - 1.5 of the centre.
TEST_F(BossCycle, NoMovementKindLeavesTheLimitRadius) {
    // Row for each movement kind 0 to 7. The assert keeps this list in step with the table.
    const int rowOfKind[] = {0, 2, 7, 4, 3, 5, 10, 17};
    for (int kind = 0; kind < 8; ++kind) {
        const int row = rowOfKind[kind];
        ASSERT_EQ(bossTable()[std::size_t(row)].moveKind, kind);
        SCOPED_TRACE(row);
        start(row);
        shots.clear();
        enemies.clear();
        float farthest = 0.0f;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            // The target runs round the rim at 0.9 radians per second for 40 s.
            const float a = 0.9f * float(frame) * kStep;
            target = {std::cos(a) * kRadius, 0.0f, std::sin(a) * kRadius};
            // Vulnerable windows are cut to 0.5 s so more moves and attacks fit in the 40 s.
            if (fight.state == BossVulnerable) fight.timer = std::min(fight.timer, 0.5f);
            step();
            const float out = lengthXZ(fight.pos);
            farthest = std::max(farthest, out);
            ASSERT_LE(out, kLimit + 1e-3f) << "frame " << frame;
            ASSERT_EQ(fight.pos.y, 0.0f);
            ASSERT_TRUE(std::isfinite(fight.hover) && std::isfinite(fight.yaw));
        }
        // The centre-holding kind is exempt from having to roam past 5.
        if (kind != MoveCentre) {
            EXPECT_GT(farthest, 5.0f) << "the boss moved about";
        }
    }
}

TEST_F(BossCycle, MovementKindsFollowTheirOwnRules) {
    start(0);  // Chase
    fight.pos = {0.0f, 0.0f, 0.0f};
    fight.hover = 1.0f;
    target = {3.0f, 0.0f, 0.0f};
    BossFrame near = frameOf();
    applyBossMovement(near);
    // The target is 3 away, inside 3.5, so the boss stays put while its hover drops 8 per second.
    EXPECT_EQ(fight.pos, Vec3()) << "a chaser waits within 3.5";
    EXPECT_FLOAT_EQ(fight.hover, 1.0f - 8.0f * kStep);
    target = {10.0f, 0.0f, 0.0f};
    BossFrame far = frameOf();
    applyBossMovement(far);
    // The target is 10 away, so the boss covers one frame at frame.speed, which frameOf sets to
    // the row's speed x (0.8 + 0.2 x phase).
    EXPECT_FLOAT_EQ(fight.pos.x, far.speed * kStep);

    start(4);  // WideOrbit toward its circle of 9.5
    fight.pos = {9.5f, 0.0f, 0.0f};
    BossFrame orbit = frameOf();
    applyBossMovement(orbit);
    // The orbit angle advances speed / 10 per second.
    EXPECT_FLOAT_EQ(fight.orbitAngle, orbit.speed / 10.0f * kStep);

    start(3);  // Mirror: toward the target's image through the centre
    target = {5.0f, 0.0f, 2.0f};
    // dt of 1 lets the boss reach the mirror point (-5, 0, -2) in one call.
    BossFrame mirror = frameOf(1.0f);
    applyBossMovement(mirror);
    EXPECT_NEAR(fight.pos.x, -5.0f, 1e-4f);
    EXPECT_NEAR(fight.pos.z, -2.0f, 1e-4f);

    start(5);  // Burrow: hidden while it moves
    BossFrame burrow = frameOf();
    applyBossMovement(burrow);
    EXPECT_EQ(fight.untouchable, 1);

    start(10);  // Hop: a new spot every 0.9 s, drawn z first, and an arc of 2.2
    // 0.89 plus the 0.02 frame passes 0.9, so this call picks a new spot around the target. z is
    // drawn before x, each mapped from [0, 1] to [-3, 3], and the hop clock and hover restart at
    // 0.
    fight.hopClock = 0.89f;
    target = {1.0f, 0.0f, 1.0f};
    std::mt19937 expected = rng;
    const float z = randomFloat(expected, 0.0f, 1.0f) * 6.0f - 3.0f;
    const float x = randomFloat(expected, 0.0f, 1.0f) * 6.0f - 3.0f;
    BossFrame hop = frameOf(0.02f);
    applyBossMovement(hop);
    EXPECT_EQ(fight.hopClock, 0.0f);
    EXPECT_TRUE(std::fabs(fight.target.x - (1.0f + x)) < 1e-5f && std::fabs(fight.target.z - (1.0f + z)) < 1e-5f);
    EXPECT_EQ(fight.hover, 0.0f);
}

TEST_F(BossCycle, MovingTowardAPointNeverCrossesTheLimitAndNeverBreaksOnZeroLength) {
    start(0);
    fight.pos = {13.0f, 0.0f, 0.0f};
    BossFrame frame = frameOf(1.0f);
    // Only x and z of the point are used. The move is held at 13.5 from the centre even though 100
    // units are allowed.
    moveBossToward(frame, {40.0f, 5.0f, 0.0f}, 100.0f);
    EXPECT_NEAR(fight.pos.x, kLimit, 1e-4f);
    EXPECT_EQ(fight.pos.y, 0.0f) << "the point's height is ignored";

    fight.pos = {2.0f, 0.0f, 2.0f};
    moveBossToward(frame, {2.0f, 0.0f, 2.0f}, 5.0f);
    EXPECT_EQ(fight.pos, Vec3(2.0f, 0.0f, 2.0f));
    moveBossToward(frame, {2.04f, 0.0f, 2.0f}, 5.0f);
    EXPECT_EQ(fight.pos, Vec3(2.0f, 0.0f, 2.0f)) << "within 0.05 it stays";
    // With dt of 1, a third argument of 1 moves the boss exactly 1, from x = 2 to x = 3.
    moveBossToward(frame, {5.0f, 0.0f, 2.0f}, 1.0f);
    EXPECT_FLOAT_EQ(fight.pos.x, 3.0f);
}

TEST_F(BossCycle, ARandomArenaPointFarFromTheTargetOrTheCentreAfterTwelveTries) {
    start(0);
    target = {0.0f, 0.0f, 0.0f};
    BossFrame frame = frameOf();
    const std::mt19937 before = rng;
    // No spot in the arena is 100 from a target at the centre. After twelve failed tries the
    // centre itself is returned.
    EXPECT_EQ(randomArenaPoint(frame, 100.0f), level.finalArena.centre);
    std::mt19937 spent = before;
    spent.discard(24);
    EXPECT_EQ(rng, spent) << "two draws for each of the twelve tries";

    // With a reachable minimum of 5, every point lies more than 5 from the target, no farther than
    // 13.5 from the centre, and at least 2 from it.
    for (int i = 0; i < 50; ++i) {
        const Vec3 point = randomArenaPoint(frame, 5.0f);
        EXPECT_GT(lengthXZ(point - target), 5.0f);
        EXPECT_LE(lengthXZ(point), kLimit + 1e-4f);
        EXPECT_GE(lengthXZ(point), 2.0f - 1e-4f);
    }
}

// The hazards age whatever the boss is doing; a beam's origin follows the boss.
TEST_F(BossCycle, HazardsAgeInEveryState) {
    for (const int state : {BossIntro, BossMoving, BossVulnerable, BossDefeated, BossGone}) {
        SCOPED_TRACE(state);
        start(1);
        fight.state = state;
        // A timer of 10 keeps every state from changing during the 0.12 s stepped.
        fight.timer = 10.0f;
        fight.pos = {1.0f, 0.0f, 2.0f};
        fight.rings.push_back({{}, 2.0f, 8.0f, 0.1f});
        fight.beams.push_back({{}, 0.0f, 2.0f, 13.0f, 0.05f, 1.0f});
        fight.drops.push_back({{}, 0.0f, 0.35f});
        fight.blasts.push_back({{}, 1.8f, 0.5f, 0.6f});
        for (int i = 0; i < 6; ++i) step(0.02f);
        EXPECT_TRUE(fight.rings.empty()) << "a ring of 0.1 s is gone after 0.12 s";
        ASSERT_EQ(fight.beams.size(), 1u);
        // The warning of 0.05 runs out within the first three 0.02 s frames. The beam then turns
        // at 2 per second for the remaining three frames: 2 x 0.06 = 0.12.
        EXPECT_NEAR(fight.beams[0].angle, 2.0f * 0.02f * 3.0f, 1e-5f) << "it turns once its warning is over";
        // The origin check is skipped in the moving state, where the boss itself moves during the
        // frames.
        if (state != BossMoving) {
            EXPECT_EQ(fight.beams[0].origin, Vec3(1.0f, 0.0f, 2.0f));
        }
        ASSERT_EQ(fight.drops.size(), 1u);
        EXPECT_NEAR(fight.drops[0].life, 0.35f - 0.12f, 1e-5f);
        ASSERT_EQ(fight.blasts.size(), 1u);
        EXPECT_NEAR(fight.blasts[0].arming, 0.5f - 0.12f, 1e-5f);
    }
}

TEST_F(BossCycle, ADefeatedBossSinksAndIsGoneAfterItsTimer) {
    start(3);
    fight.state = BossDefeated;
    fight.timer = 2.5f;
    fight.hover = 1.0f;
    // A defeated boss counts its 2.5 s timer down, sinks its hover to 0, and then turns gone.
    const float sinking = runUntil([this] { return fight.state == BossGone; }, 3.0f);
    EXPECT_NEAR(sinking, 2.5f, 0.03f);
    EXPECT_EQ(fight.hover, 0.0f);
    const Vec3 where = fight.pos;
    // A gone boss stays gone and does not move.
    step();
    EXPECT_EQ(fight.state, BossGone);
    EXPECT_EQ(fight.pos, where);
}

}  // namespace
