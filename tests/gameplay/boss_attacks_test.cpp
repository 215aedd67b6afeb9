/*
 * Tests each boss attack by putting the fixture's fight straight into one attack and stepping it
 * until the boss stops attacking. It then checks the shots, hazards, spawned enemies and events
 * the attack left behind. Where an attack draws random numbers, a copy of the fixture's generator
 * is taken before the first step. The copy replays the same draws in the same order, so the test
 * can recompute the expected angles and positions. The last test builds hazard records by hand and
 * asks hazardHitsPlayer whether a player standing at a given spot is hurt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/play_math.h"
#include "level/random.h"
#include "tests/gameplay/boss_fight_fixture.h"

namespace {

using BossAttacks = BossFightFixture;

// Takes one draw between 0 and 1. Calling it on a copy of the generator, in the attack's own
// order, reproduces the value the attack used.
float drawn(std::mt19937& rng) { return randomFloat(rng, 0.0f, 1.0f); }

// Heading is measured from +z toward +x because atan2 takes x first. A velocity along +x gives
// pi/2, which is why the aimed volley at a target on +x expects kHalfPi.
float headingOfShot(const EnemyShot& shot) { return std::atan2(shot.vel.x, shot.vel.z); }

// atan2 only returns values in [-pi, pi], while the expected angles in these tests run past 2pi.
// Wrapping the difference lets two headings a whole turn apart compare equal.
bool sameHeading(float a, float b) { return std::fabs(wrapAngle(a - b)) < 1e-4f; }

// Moves each channel, alpha included, 20% of the way toward 255 and truncates the result. For
// example, a channel of 100 gives 100 + 155 x 0.2 = 131.
PackedColor lightenedAccent(int row) {
    const PackedColor a = bossTable()[std::size_t(row)].accentColor;
    auto l = [](int c) { return std::uint8_t(float(c) + float(255 - c) * 0.2f); };
    return packColor(l(colorRed(a)), l(colorGreen(a)), l(colorBlue(a)), l(colorAlpha(a)));
}

// Two bursts only for a boss bigger than 1.8, the second half a shot spacing further
// round plus its own random turn; 12 + 2 x phase shots a burst.
TEST_F(BossAttacks, RingVolleyBurstsBySizeAndShotsByFury) {
    // Row 17 at size exactly 1.8 still gets one burst, because the size must be strictly bigger.
    // At phase 1.6, 12 + 3.2 = 15.2 is truncated to 15 shots.
    const struct {
        int row;  // size 1.7, 1.8 and 2.2
        float phase;
        int bursts;
        int perBurst;
    } cases[] = {{20, 1.0f, 1, 14}, {17, 1.0f, 1, 14}, {1, 1.0f, 2, 14}, {1, 2.0f, 2, 16}, {20, 1.6f, 1, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        shots.clear();
        startAttack(c.row, AttackRingVolley, c.phase);
        // Copied after startAttack but before any step, so this generator sees the attack's draws
        // from the start: one draw per burst.
        std::mt19937 expected = rng;
        const float length = runAttack();
        // One burst lasts about 1.15 s and two about 1.7 s. The 0.02 tolerance covers rounding to
        // whole 1/60 s frames.
        EXPECT_NEAR(length, float(c.bursts) * 0.55f + 0.6f, 0.02f);
        ASSERT_EQ(int(shots.size()), c.bursts * c.perBurst);
        EXPECT_EQ(eventsOf(BossEventShot), c.bursts);
        const float size = bossTable()[std::size_t(c.row)].size;
        for (int b = 0; b < c.bursts; ++b) {
            // b x pi / perBurst is half the spacing 2pi / perBurst. With 14 shots the spacing is
            // about 0.449, so the second burst starts about 0.224 further round, plus its draw
            // scaled by 0.3.
            const float base = float(b) * kPi / float(c.perBurst) + drawn(expected) * 0.3f;
            for (int i = 0; i < c.perBurst; ++i) {
                const EnemyShot& shot = shots[std::size_t(b * c.perBurst + i)];
                const float a = kTwoPi * float(i) / float(c.perBurst) + base;
                ASSERT_TRUE(sameHeading(headingOfShot(shot), a)) << "burst " << b << ", shot " << i;
                // Shot speed grows with fury: 7.5 at phase 1 and 8.5 at phase 2.
                EXPECT_NEAR(lengthVec3(shot.vel), 6.5f + c.phase, 1e-4f);
                EXPECT_EQ(shot.vel.y, 0.0f);
                // The boss stands at the arena centre, the origin, so the horizontal distance from
                // the origin is the distance from the boss.
                EXPECT_NEAR(lengthXZ(shot.pos), size, 1e-4f) << "from the body's edge";
                EXPECT_FLOAT_EQ(shot.pos.y, 0.9f);
                EXPECT_EQ(shot.style, 0);
                EXPECT_FALSE(shot.homing);
                EXPECT_FLOAT_EQ(shot.size, 0.38f);
                EXPECT_LE(shot.life, 4.0f);
                EXPECT_EQ(shot.color, lightenedAccent(c.row));
            }
        }
    }
}

// A boss at the origin aims at a target 6 away along +x. It fires three volleys of three, so there
// are 9 shots and one shot event per volley.
TEST_F(BossAttacks, AimedVolleysAreDartsAtTheTargetExceptForRowTwelve) {
    startAttack(20, AttackAimedVolley);
    fight.pos = {0.0f, 0.0f, 0.0f};
    target = {6.0f, 0.0f, 0.0f};
    EXPECT_NEAR(runAttack(), 1.8f, 0.02f);
    ASSERT_EQ(shots.size(), 9u);
    EXPECT_EQ(eventsOf(BossEventShot), 3);
    // Each dart leaves at height 1.7 and should come down to 0.6 over the 6 horizontal units to
    // the target. That gives a vertical-to-horizontal speed ratio of -1.1 / 6, about -0.183.
    const float slope = (0.6f - 1.7f) / 6.0f;
    for (int i = 0; i < 3; ++i) {
        // Only the first volley is checked. Its headings are pi/2 - 0.22, pi/2 and pi/2 + 0.22
        // around the straight heading to +x.
        const float a = kHalfPi + float(i - 1) * 0.22f;
        const EnemyShot& shot = shots[std::size_t(i)];
        EXPECT_TRUE(sameHeading(headingOfShot(shot), a));
        EXPECT_NEAR(lengthVec3(shot.vel), 11.0f, 1e-4f);
        EXPECT_NEAR(shot.vel.y / lengthXZ(shot.vel), slope, 1e-4f);
        EXPECT_EQ(shot.pos, Vec3(0.0f, 1.7f, 0.0f));
        EXPECT_EQ(shot.style, 1);
    }

    shots.clear();
    startAttack(12, AttackAimedVolley);
    target = fight.pos;  // aimed at its own feet: a zero distance gives no broken numbers
    runAttack();
    ASSERT_EQ(shots.size(), 9u);
    for (const EnemyShot& shot : shots) {
        EXPECT_EQ(shot.style, 0) << "row twelve throws balls";
        // With no horizontal distance to aim along, the test only requires finite components and a
        // speed of 11, whatever direction results.
        EXPECT_TRUE(std::isfinite(shot.vel.x) && std::isfinite(shot.vel.y) && std::isfinite(shot.vel.z));
        EXPECT_NEAR(lengthVec3(shot.vel), 11.0f, 1e-4f);
    }
}

// The leap is tracked until step 2. The boss must peak at a hover of 5.5, come down to 0 and leave
// one ring on the floor under its landing point.
TEST_F(BossAttacks, LeapSlamLandsWithAShockRing) {
    startAttack(0, AttackLeapSlam);
    target = {5.0f, 0.0f, 0.0f};
    float highest = 0.0f;
    runUntil(
        [this, &highest] {
            // Sampled every frame before the step check, so the recorded value is the highest
            // hover seen during the leap.
            highest = std::max(highest, fight.hover);
            return fight.step == 2;
        },
        3.0f);
    EXPECT_NEAR(highest, 5.5f, 1e-4f);
    EXPECT_EQ(fight.hover, 0.0f);
    ASSERT_EQ(fight.rings.size(), 1u);
    const BossRing& ring = fight.rings[0];
    EXPECT_EQ(ring.centre, Vec3(fight.pos.x, 0.0f, fight.pos.z));
    EXPECT_FLOAT_EQ(ring.radius, 1.4f);
    EXPECT_FLOAT_EQ(ring.growth, 9.5f);
    EXPECT_FLOAT_EQ(ring.life, 1.9f);
    // The target stands at x = 5, so a landing past 3 shows the boss travelled toward it.
    EXPECT_GT(fight.pos.x, 3.0f) << "it leapt toward the target";
    EXPECT_EQ(eventsOf(BossEventRoar), 1);
    EXPECT_EQ(eventsOf(BossEventSlam), 1);
    // The seconds on fight.clock at landing plus the frames left until the attack ends must add up
    // to about 1.6.
    EXPECT_NEAR(fight.clock + runAttack(), 1.6f, 0.02f);
}

// A charge that would cross the limit radius stops before that step.
TEST_F(BossAttacks, ChargeStopsAtTheLimitRadius) {
    // Starting at x = 11 and aiming at a target at 16, which lies beyond the limit of 13.5 (15 -
    // 1.5), the charge runs along +x.
    startAttack(0, AttackCharge);
    fight.pos = {11.0f, 0.0f, 0.0f};
    target = {16.0f, 0.0f, 0.0f};
    runUntil([this] { return fight.step == 2; }, 3.0f);
    EXPECT_EQ(fight.chargeDir, Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_LE(fight.pos.x, kLimit);
    // The boss must stop less than 17 x kStep, about 0.28, short of 13.5.
    EXPECT_GT(fight.pos.x, kLimit - 17.0f * kStep);
    EXPECT_LT(fight.clock, 1.9f);
    EXPECT_EQ(eventsOf(BossEventCharge), 1);
    EXPECT_EQ(eventsOf(BossEventSlam), 1);
    EXPECT_NEAR(runAttack(), 0.5f, 0.02f) << "a rest after the stop";

    // startAttack rebuilds the fight, so the boss is back at the centre. A target placed on the
    // boss leaves a zero-length direction, and the boss must not move.
    startAttack(0, AttackCharge);
    target = fight.pos;
    runAttack();
    EXPECT_EQ(fight.chargeDir, Vec3()) << "a target on the spot gives no direction";
    EXPECT_EQ(fight.pos, level.finalArena.centre);
}

// Seven drops; the first falls where the player stands (within the arena), although its
// draws are still made; the others land up to 2.5 away.
TEST_F(BossAttacks, DropRainFirstDropOnThePlayer) {
    // The first case has the player 1.5 up, and the drop still lands at height 0. In the second
    // case the player stands 20 out on +x, so the drop is pulled in to 13.5 on the same axis.
    const struct {
        Vec3 player;
        Vec3 firstDrop;
    } cases[] = {{{4.0f, 1.5f, 3.0f}, {4.0f, 0.0f, 3.0f}}, {{20.0f, 0.0f, 0.0f}, {kLimit, 0.0f, 0.0f}}};
    for (const auto& c : cases) {
        startAttack(11, AttackDropRain);
        target = c.player;
        std::mt19937 expected = rng;
        // One frame is enough for the first drop to appear.
        step();
        ASSERT_EQ(fight.drops.size(), 1u);
        EXPECT_TRUE(std::fabs(fight.drops[0].pos.x - c.firstDrop.x) < 1e-4f &&
                    std::fabs(fight.drops[0].pos.z - c.firstDrop.z) < 1e-4f);
        EXPECT_EQ(fight.drops[0].pos.y, 0.0f);
        EXPECT_FLOAT_EQ(fight.drops[0].fall, 1.1f);
        EXPECT_FLOAT_EQ(fight.drops[0].life, 0.35f);

        // Skipping the first drop's two draws lines the copy up with the second drop. That drop
        // draws z before x, each mapped from [0, 1] to [-2.5, 2.5] round the player.
        drawn(expected);
        drawn(expected);
        const float z = drawn(expected) * 5.0f - 2.5f;
        const float x = drawn(expected) * 5.0f - 2.5f;
        runUntil([this] { return fight.drops.size() == 2; }, 1.0f);
        const Vec3 second = fight.drops[1].pos;
        Vec3 wanted = c.player + Vec3{x, 0.0f, z};
        // A spot beyond the limit is scaled back along its line from the origin to radius 13.5,
        // just as the first drop of the second case is.
        if (lengthXZ(wanted) > kLimit) wanted = wanted * (kLimit / lengthXZ(wanted));
        EXPECT_NEAR(second.x, wanted.x, 1e-4f);
        EXPECT_NEAR(second.z, wanted.z, 1e-4f);

        // The whole rain lasts about 2.6 s and leaves the step counter at 7, one per drop.
        EXPECT_NEAR(fight.clock + runAttack(), 2.6f, 0.02f);
        EXPECT_EQ(fight.step, 7);
        // Row 11's drops raise no zap events. Only row 6's do, one per drop.
        EXPECT_EQ(eventsOf(BossEventZap), 0);
    }
    startAttack(6, AttackDropRain);
    runAttack();
    EXPECT_EQ(eventsOf(BossEventZap), 7) << "the Thunder Kite's drops are lightning";
}

TEST_F(BossAttacks, HomingOrbsByBodySizeAndFury) {
    const struct {
        int row;
        float phase;
        int orbs;
    } cases[] = {{0, 1.0f, 2}, {0, 1.31f, 3}, {1, 1.0f, 3}, {1, 1.45f, 4}, {15, 1.3f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        shots.clear();
        startAttack(c.row, AttackHomingOrbs, c.phase);
        EXPECT_NEAR(runAttack(), 1.2f, 0.02f);
        ASSERT_EQ(int(shots.size()), c.orbs);
        // All orbs come out together with a single shot event.
        EXPECT_EQ(eventsOf(BossEventShot), 1);
        const float h = bossTable()[std::size_t(c.row)].size;
        for (int i = 0; i < c.orbs; ++i) {
            const EnemyShot& orb = shots[std::size_t(i)];
            EXPECT_TRUE(orb.homing);
            EXPECT_FLOAT_EQ(orb.size, 0.45f);
            EXPECT_FLOAT_EQ(orb.life, 4.5f);
            EXPECT_NEAR(lengthVec3(orb.vel), 4.5f, 1e-4f);
            // The orbs are evenly spaced starting at heading 0 (+z). Three orbs, for example, go
            // out at 0, 2pi/3 and 4pi/3.
            EXPECT_TRUE(sameHeading(headingOfShot(orb), kTwoPi * float(i) / float(c.orbs)));
            // Orbs start at a height equal to the boss's body size.
            EXPECT_FLOAT_EQ(orb.pos.y, h);
        }
    }
}

// Beams warn for 0.9 s and sweep for 3.4 s; the attack lasts until the last one is gone.
TEST_F(BossAttacks, SweepBeamsLastUntilTheyAreGone) {
    const struct {
        int row;
        int beams;
    } cases[] = {{0, 1}, {7, 2}, {9, 2}, {19, 2}, {14, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        startAttack(c.row, AttackSweepBeams);
        target = {0.0f, 0.0f, 5.0f};
        std::mt19937 expected = rng;
        // The attack's first draw picks the turn direction: below 0.5 turns positive, otherwise
        // negative. Every beam shares that direction.
        const float sign = drawn(expected) < 0.5f ? 1.0f : -1.0f;
        step();
        ASSERT_EQ(int(fight.beams.size()), c.beams);
        for (int j = 0; j < c.beams; ++j) {
            const BossBeam& beam = fight.beams[std::size_t(j)];
            // The second beam points opposite the first, at 3pi/2.
            EXPECT_TRUE(sameHeading(beam.angle, kHalfPi + float(j) * kPi));
            EXPECT_FLOAT_EQ(beam.turnSpeed, sign * 1.65f);
            EXPECT_FLOAT_EQ(beam.length, kRadius);
            EXPECT_FLOAT_EQ(beam.warning, 0.9f);
            EXPECT_FLOAT_EQ(beam.life, 3.4f);
        }
        EXPECT_EQ(eventsOf(BossEventZap), 1);
        // The step() above already used one frame, so kStep is added back. The tolerance allows
        // four frames.
        EXPECT_NEAR(kStep + runAttack(), 4.3f, 4.0f * kStep) << "0.9 s of warning and 3.4 s of sweep, to the frame";
        EXPECT_TRUE(fight.beams.empty());
    }
}

// At most five live chasers: minions top the count up, never past it.
TEST_F(BossAttacks, SummonMinionsNeverBringMoreThanFiveChasers) {
    // Lungers and dead chasers do not count toward the cap. In the last case, 3 live chasers leave
    // room for 2. No single summon adds more than 3, and a count already above five removes none.
    const struct {
        int chasers;
        int otherKinds;
        int deadChasers;
        int added;
    } cases[] = {{0, 0, 0, 3}, {2, 0, 0, 3}, {3, 0, 0, 2}, {4, 4, 0, 1}, {5, 0, 0, 0}, {7, 0, 0, 0}, {3, 2, 6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chasers);
        enemies.clear();
        auto add = [this](int kind, bool alive, int count) {
            for (int i = 0; i < count; ++i) {
                EnemySpawn enemy;
                enemy.kind = kind;
                enemy.alive = alive ? 1 : 0;
                enemies.push_back(enemy);
            }
        };
        add(EnemyChaser, true, c.chasers);
        add(EnemyLunger, true, c.otherKinds);
        add(EnemyChaser, false, c.deadChasers);
        const std::size_t before = enemies.size();
        startAttack(9, AttackSummonMinions);
        // With yaw 0, the minions stand 3.9 from the origin at headings -1.2, 0 and 1.2 from +z,
        // in that order. A smaller summon takes the first of these headings.
        fight.yaw = 0.0f;
        EXPECT_NEAR(runAttack(), 1.1f, 0.02f);
        ASSERT_EQ(int(enemies.size() - before), c.added);
        EXPECT_EQ(eventsOf(BossEventSummon), 1);
        for (int i = 0; i < c.added; ++i) {
            const EnemySpawn& minion = enemies[before + std::size_t(i)];
            const float a = float(i - 1) * 1.2f;
            EXPECT_NEAR(minion.pos.x, std::sin(a) * (2.4f + 1.5f), 1e-4f);
            EXPECT_NEAR(minion.pos.z, std::cos(a) * (2.4f + 1.5f), 1e-4f);
            EXPECT_EQ(minion.home, minion.pos);
            EXPECT_EQ(minion.kind, EnemyChaser);
            EXPECT_EQ(minion.platform, level.finalArena.platform);
            EXPECT_FLOAT_EQ(minion.size, 0.5f);
            EXPECT_EQ(minion.hp, 1);
            EXPECT_EQ(minion.tag, -1);
            EXPECT_EQ(minion.waveGuard, 0);
            EXPECT_EQ(minion.elite, 0);
            EXPECT_TRUE(minion.alive);
            // Each minion gets its own phase in [0, 1).
            EXPECT_TRUE(minion.phase >= 0.0f && minion.phase < 1.0f);
        }
    }
}

// The boss at (1, 0, 0) vanishes when step 1 begins. It must then be invisible, untouchable and
// more than 5 away from the target at (1, 0, 1).
TEST_F(BossAttacks, TeleportVanishesMovesAwayAndFiresARing) {
    startAttack(3, AttackTeleport);
    fight.pos = {1.0f, 0.0f, 0.0f};
    target = {1.0f, 0.0f, 1.0f};
    runUntil([this] { return fight.step == 1; }, 1.0f);
    EXPECT_EQ(fight.visibility, 0.0f);
    EXPECT_TRUE(fight.untouchable);
    EXPECT_GT(lengthXZ(fight.pos - target), 5.0f);
    EXPECT_EQ(eventsOf(BossEventVanish), 1);
    const Vec3 landed = fight.pos;
    const float rest = runAttack();
    // When the attack ends, the clock reads about two thirds of a second plus a frame. The rest
    // after landing takes more than 0.3 s, and the boss can be hit again.
    EXPECT_NEAR(fight.clock, 2.0f / 3.0f + kStep, 0.04f);
    EXPECT_GT(rest, 0.3f);
    EXPECT_FALSE(fight.untouchable);
    ASSERT_EQ(shots.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const EnemyShot& shot = shots[std::size_t(i)];
        EXPECT_TRUE(sameHeading(headingOfShot(shot), float(i) * kTwoPi / 8.0f));
        EXPECT_NEAR(lengthVec3(shot.vel), 7.0f, 1e-4f);
        // The ring of 8 shots at speed 7 starts 1 unit out from where the boss landed, not from
        // where it vanished.
        EXPECT_NEAR(lengthXZ(shot.pos - landed), 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(shot.pos.y, 0.9f);
    }
}

TEST_F(BossAttacks, BlastFieldOneOnThePlayerAndMoreWithFury) {
    const struct {
        float phase;
        int blasts;
    } cases[] = {{1.0f, 6}, {1.3f, 6}, {1.4f, 7}, {2.0f, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        startAttack(13, AttackBlastField, c.phase);
        // A target at x = 30 lies outside the arena, so the first blast must sit at the limit on
        // +x, 13.5 from the centre.
        target = {30.0f, 0.0f, 0.0f};
        step();
        ASSERT_EQ(int(fight.blasts.size()), c.blasts);
        EXPECT_TRUE(std::fabs(fight.blasts[0].pos.x - kLimit) < 1e-4f && fight.blasts[0].pos.z == 0.0f)
            << "the first is on the player, within the arena";
        EXPECT_FLOAT_EQ(fight.blasts[0].arming, 1.1f);
        for (const BossBlast& blast : fight.blasts) {
            EXPECT_FLOAT_EQ(blast.radius, 1.8f);
            EXPECT_FLOAT_EQ(blast.life, 0.6f);
            // Later blasts arm at staggered times between 1.1 and 1.6. The first one always has
            // the shortest time, 1.1.
            EXPECT_TRUE(blast.arming >= 1.1f && blast.arming <= 1.6f);
            EXPECT_LE(lengthXZ(blast.pos), kLimit + 1e-4f);
        }
        EXPECT_EQ(eventsOf(BossEventRoar), 1);
        // One frame is added back for the step() above. The whole field lasts about 2.2 s.
        EXPECT_NEAR(kStep + runAttack(), 2.2f, 0.02f);
    }
}

// Ring fields are centre, radius, growth and life. Beam fields are origin, angle, turn speed,
// length, warning and life. Drop fields are pos, fall and life. Blast fields are pos, radius,
// arming and life. The ring cases place the hurt threshold for the feet between 0.69 and 0.7 high
// at the ring's edge. A beam only hurts once its warning is 0, ahead of its origin, short of its
// length and below 1.2. Drops and blasts hurt only after they land or arm.
TEST(BossHazards, OnlyLiveHazardsAtThePlayersHeightHurt) {
    const struct {
        const char* what;
        BossRing ring;
        BossBeam beam;
        BossDrop drop;
        BossBlast blast;
        Vec3 player;
        bool hurts;
    } cases[] = {
        {"on a ring's edge", {{}, 5.0f, 8.0f, 1.0f}, {}, {}, {}, {5.3f, 0.0f, 0.0f}, true},
        {"inside a ring", {{}, 5.0f, 8.0f, 1.0f}, {}, {}, {}, {4.3f, 0.0f, 0.0f}, false},
        {"jumping a ring", {{}, 5.0f, 8.0f, 1.0f}, {}, {}, {}, {5.0f, 0.7f, 0.0f}, false},
        {"low over a ring", {{}, 5.0f, 8.0f, 1.0f}, {}, {}, {}, {5.0f, 0.69f, 0.0f}, true},
        {"in a warning beam", {}, {{}, 0.0f, 1.0f, 15.0f, 0.2f, 3.0f}, {}, {}, {0.0f, 0.0f, 6.0f}, false},
        {"in a live beam", {}, {{}, 0.0f, 1.0f, 15.0f, 0.0f, 3.0f}, {}, {}, {0.3f, 0.0f, 6.0f}, true},
        {"behind a live beam", {}, {{}, 0.0f, 1.0f, 15.0f, 0.0f, 3.0f}, {}, {}, {0.0f, 0.0f, -1.0f}, false},
        {"past a live beam's end", {}, {{}, 0.0f, 1.0f, 15.0f, 0.0f, 3.0f}, {}, {}, {0.0f, 0.0f, 15.5f}, false},
        {"over a live beam", {}, {{}, 0.0f, 1.0f, 15.0f, 0.0f, 3.0f}, {}, {}, {0.0f, 1.2f, 6.0f}, false},
        {"under a falling drop", {}, {}, {{2.0f, 0.0f, 0.0f}, 0.5f, 0.35f}, {}, {2.0f, 0.0f, 0.0f}, false},
        {"under a landed drop", {}, {}, {{2.0f, 0.0f, 0.0f}, 0.0f, 0.35f}, {}, {3.4f, 2.4f, 0.0f}, true},
        {"above a landed drop", {}, {}, {{2.0f, 0.0f, 0.0f}, 0.0f, 0.35f}, {}, {2.0f, 2.5f, 0.0f}, false},
        {"on an arming blast", {}, {}, {}, {{-3.0f, 0.0f, 0.0f}, 1.8f, 0.4f, 0.6f}, {-3.0f, 0.0f, 0.0f}, false},
        {"in a blast", {}, {}, {}, {{-3.0f, 0.0f, 0.0f}, 1.8f, 0.0f, 0.6f}, {-1.3f, 2.9f, 0.0f}, true},
        {"beside a blast", {}, {}, {}, {{-3.0f, 0.0f, 0.0f}, 1.8f, 0.0f, 0.6f}, {-1.1f, 0.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        BossFight fight;
        // Only hazards with a life above 0 are added, so each case's default-built {} entries stay
        // out of the fight.
        if (c.ring.life > 0.0f) fight.rings.push_back(c.ring);
        if (c.beam.life > 0.0f) fight.beams.push_back(c.beam);
        if (c.drop.life > 0.0f) fight.drops.push_back(c.drop);
        if (c.blast.life > 0.0f) fight.blasts.push_back(c.blast);
        // Each player point is raised 2 from the feet, and 2.0 is passed as the third argument.
        EXPECT_EQ(hazardHitsPlayer(fight, c.player + Vec3{0.0f, 2.0f, 0.0f}, 2.0f), c.hurts) << c.what;
    }
    // A fight with no hazards hurts nobody, even at the origin with 0 as the third argument.
    EXPECT_FALSE(hazardHitsPlayer(BossFight{}, {}, 0.0f));
}

}  // namespace
