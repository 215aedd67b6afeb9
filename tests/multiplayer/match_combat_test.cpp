/*
 * Tests the combat rules, first as plain functions and then through a headless game object.
 * findHitKind's table probes each attack kind just inside and just outside its reach, together
 * with the context flags for spin reach, rain that has already hit and cooldown.
 * horizontalDirection and the knock-back are checked against zero-length offsets. The MatchFixture
 * tests drive the game's match methods directly: target filtering and per-target cooldowns, rain's
 * once-per-expansion rule, hits taken, knock-out credit, the last life, Attack Race spark drops,
 * progress after the goal, respawn choice, race falls and pickup respawn times.
 */
#include <cmath>
#include <numbers>

#include "multiplayer/hit_rules.h"
#include "tests/multiplayer/match_fixture.h"

namespace {

struct HitCase {
    const char* name;
    PlayerState attacker;
    Vec3 target;
    HitTestContext context;
    HitKind expected;
};

// The state is default apart from vertical speed. Stomps need more than 1.0 downward: -1.01 stomps
// and -1.0 does not.
PlayerState falling(float vy) {
    PlayerState state;
    state.vel.y = vy;
    return state;
}

// The pointer-to-member lets one helper set whichever timer a case needs.
PlayerState timed(float PlayerState::*timer, float value) {
    PlayerState state;
    state.*timer = value;
    return state;
}

TEST(HitRules, KindsAtTheirReachEdges) {
    PlayerState dashing = timed(&PlayerState::dashTimer, 0.3f);
    dashing.dashHits = true;
    // The same timer without dashHits gives no dash hit, even at 1.0 away.
    PlayerState dashNoContact = timed(&PlayerState::dashTimer, 0.3f);
    PlayerState pounding;
    pounding.groundPound = true;
    // When a stomp and a spin both apply, the stomp is chosen.
    PlayerState stompAndSpin = falling(-1.01f);
    stompAndSpin.spinTimer = 0.2f;
    const PlayerState spinning = timed(&PlayerState::spinTimer, 0.2f);
    const PlayerState raining = timed(&PlayerState::domainTimer, 5.3f);  // full reach 15
    const PlayerState earlyRain = timed(&PlayerState::domainTimer, 5.65f);  // reach 7.5
    const HitTestContext none;
    const HitTestContext coolingDown{false, false, 0.2f};
    const HitTestContext listed{false, true, 0.0f};
    const HitTestContext wide{true, false, 0.0f};
    const HitCase cases[] = {
        {"stomp low edge", falling(-1.01f), {0.0f, -0.56f, 0.0f}, none, HitKind::Stomp},
        {"stomp high edge", falling(-1.01f), {0.0f, -2.29f, 0.0f}, none, HitKind::Stomp},
        {"stomp wide edge", falling(-1.01f), {1.14f, -1.0f, 0.0f}, none, HitKind::Stomp},
        {"stomp too high", falling(-1.01f), {0.0f, -2.3f, 0.0f}, none, HitKind::None},
        {"stomp too wide", falling(-1.01f), {0.0f, -1.0f, 1.15f}, none, HitKind::None},
        {"stomp too slow", falling(-1.0f), {0.0f, -1.0f, 0.0f}, none, HitKind::None},
        {"stomp before spin", stompAndSpin, {0.0f, -1.0f, 0.0f}, none, HitKind::Stomp},
        {"slam", pounding, {1.8f, -2.9f, 0.0f}, none, HitKind::Slam},
        {"slam below", pounding, {0.0f, 0.4f, 0.0f}, none, HitKind::None},
        {"spin", spinning, {1.89f, 1.3f, 0.0f}, none, HitKind::Spin},
        {"spin too far", spinning, {1.9f, 0.0f, 0.0f}, none, HitKind::None},
        {"spin with every relic", spinning, {2.7f, 0.0f, 0.0f}, wide, HitKind::Spin},
        {"dash", dashing, {1.2f, 0.0f, 0.8f}, none, HitKind::Dash},
        {"dash without contact", dashNoContact, {1.0f, 0.0f, 0.0f}, none, HitKind::None},
        {"whirlpool", timed(&PlayerState::whirlpoolTimer, 1.0f), {3.3f, 1.9f, 0.0f}, none, HitKind::Whirlpool},
        {"lightning", timed(&PlayerState::lightningTimer, 1.0f), {6.0f, 6.0f, 0.0f}, none, HitKind::Lightning},
        {"lightning too far", timed(&PlayerState::lightningTimer, 1.0f), {9.0f, 0.0f, 0.0f}, none, HitKind::None},
        {"breath ahead", timed(&PlayerState::breathTimer, 1.0f), {0.0f, 0.0f, 6.0f}, none, HitKind::Breath},
        {"breath cone edge", timed(&PlayerState::breathTimer, 1.0f), {3.0f, 0.0f, 5.0f}, none, HitKind::Breath},
        {"breath behind", timed(&PlayerState::breathTimer, 1.0f), {0.0f, 0.0f, -1.5f}, none, HitKind::None},
        {"breath aside", timed(&PlayerState::breathTimer, 1.0f), {4.0f, 0.0f, 2.0f}, none, HitKind::None},
        {"rain full reach", raining, {14.9f, 0.0f, 0.0f}, none, HitKind::Rain},
        {"rain ignores cooldown", raining, {3.0f, 0.0f, 0.0f}, coolingDown, HitKind::Rain},
        {"rain growing", earlyRain, {8.0f, 0.0f, 0.0f}, none, HitKind::None},
        {"rain once per expansion", raining, {3.0f, 0.0f, 0.0f}, listed, HitKind::None},
        {"cooldown blocks the rest", falling(-5.0f), {0.0f, -1.0f, 0.0f}, coolingDown, HitKind::None},
    };
    for (const HitCase& c : cases) EXPECT_EQ(findHitKind(c.attacker, c.target, c.context), c.expected) << c.name;
    // Stomp and Rain share 0.6 s. Lightning and Breath use 1.0 s.
    EXPECT_EQ(hitCooldown(HitKind::Stomp), 0.6f);
    EXPECT_EQ(hitCooldown(HitKind::Rain), 0.6f);
    EXPECT_EQ(hitCooldown(HitKind::Lightning), 1.0f);
    EXPECT_EQ(hitCooldown(HitKind::Breath), 1.0f);
}

// Two points 0.05 apart in x, with the height difference ignored, still give a unit vector along x
// with no NaN. Points 4 apart along -z give exactly -1 in z.
TEST(HitRules, DirectionNeverDividesByZero) {
    const Vec3 same = horizontalDirection({1.0f, 0.0f, 1.0f}, {1.05f, 3.0f, 1.0f}, std::numbers::pi_v<float> / 2.0f);
    EXPECT_NEAR(same.x, 1.0f, 1e-6f);
    EXPECT_NEAR(same.z, 0.0f, 1e-6f);
    const Vec3 apart = horizontalDirection({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -4.0f}, 0.0f);
    EXPECT_FLOAT_EQ(apart.z, -1.0f);
}

using MatchCombat = MatchFixture;

// All targets stand right below a falling hero, but only P5 is hit. The others carry status bit 4,
// 5 or 12, another match number, flags 0, or a state 1 s old. The stomp bounces the hero up at 12
// and gives P5 a 0.6 s cooldown. After 0.5 s P5 is not hit again, and 0.11 s more (0.61 in total)
// allows the second hit.
TEST_F(MatchCombat, OnlyFreshMembersOfThisMatchInPlayAreHit) {
    startFlatBattle();
    const int number = game.matchNumber;
    hero().vel.y = -3.0f;
    hero().pos = {0.0f, 1.0f, 0.0f};
    const Vec3 below{0.0f, 0.0f, 0.0f};
    game.lobby.members.push_back(remote(5, below, number));
    game.lobby.members.push_back(remote(6, below, number, 1 | (1 << 4)));
    game.lobby.members.push_back(remote(7, below, number, 1 | (1 << 5)));
    game.lobby.members.push_back(remote(8, below, number, 1 | (1 << 12)));
    game.lobby.members.push_back(remote(9, below, number + 1));
    game.lobby.members.push_back(remote(10, below, number, 0));
    mp::Member stale = remote(11, below, number);
    stale.stateAge = 1.0f;
    game.lobby.members.push_back(stale);

    game.checkMatchAttacks();
    EXPECT_EQ(game.hitsMade, 1);
    EXPECT_TRUE(logHas("  hit P5 (how 1)\n"));
    EXPECT_FLOAT_EQ(game.hitCooldowns[5], 0.6f);
    EXPECT_FLOAT_EQ(hero().vel.y, 12.0f);

    // Within the cooldown the same target is not hit again.
    hero().vel.y = -3.0f;
    game.updateMatchCountdown(0.5f);
    game.checkMatchAttacks();
    EXPECT_EQ(game.hitsMade, 1);
    game.updateMatchCountdown(0.11f);
    game.checkMatchAttacks();
    EXPECT_EQ(game.hitsMade, 2);
}

TEST_F(MatchCombat, RainHitsEachTargetOncePerExpansion) {
    startFlatBattle();
    game.lobby.members.push_back(remote(5, {4.0f, 0.0f, 0.0f}, game.matchNumber));
    game.lobby.members.push_back(remote(6, {-4.0f, 0.0f, 2.0f}, game.matchNumber));
    hero().domainTimer = 5.0f;
    for (int i = 0; i < 120; ++i) {
        game.updateMatchCountdown(kStep);
        game.checkMatchAttacks();
    }
    EXPECT_EQ(game.hitsMade, 2);
    hero().domainTimer = 0.0f;
    game.checkMatchAttacks();
    EXPECT_TRUE(game.rainHits.empty());
    hero().domainTimer = 5.0f;
    game.checkMatchAttacks();
    EXPECT_EQ(game.hitsMade, 4);
}

// With yaw π/2, both a zero direction and a 0.05 one give knock-back -9 in x, the reverse of the
// facing, so 0.05 counts as too short. A real direction (0, -3) is scaled to 9 along -z.
TEST_F(MatchCombat, KnockBackFallsBackOnTheReverseFacing) {
    startFlatBattle();
    hero().yaw = std::numbers::pi_v<float> / 2.0f;
    for (const float dir : {0.0f, 0.05f}) {
        hero().invulnerableTimer = 0.0f;
        hero().hearts = 3;
        game.takeMatchHit(hitFrom(5, 1, dir, 0.0f));
        EXPECT_NEAR(hero().vel.x, -9.0f, 1e-4f) << dir;
        EXPECT_NEAR(hero().vel.z, 0.0f, 1e-4f) << dir;
        EXPECT_TRUE(std::isfinite(hero().vel.x) && std::isfinite(hero().vel.z));
    }
    hero().invulnerableTimer = 0.0f;
    game.takeMatchHit(hitFrom(5, 1, 0.0f, -3.0f));
    EXPECT_NEAR(hero().vel.z, -9.0f, 1e-4f);
}

// Damage 0 still takes hearts from 3 to 2 and sets 1.4 s of invulnerability. The log shows kind 3,
// which hitFrom always sets. The second hit comes while invulnerable, so hitsTaken stays 1.
// Attacker 42 is not in the lobby, so the shield note names no one.
TEST_F(MatchCombat, DamageZeroStillCostsAHeartAndAShieldTakesTheHit) {
    startFlatBattle();
    game.lobby.members.push_back(remote(5, {}, game.matchNumber));
    game.takeMatchHit(hitFrom(5, 0, 1.0f, 0.0f));
    EXPECT_EQ(hero().hearts, 2);
    EXPECT_FLOAT_EQ(hero().invulnerableTimer, 1.4f);
    EXPECT_TRUE(logHas("  hit taken from P5 (how 3) hearts 3 shield 0\n"));
    // Invulnerable: dropped.
    game.takeMatchHit(hitFrom(5, 1, 1.0f, 0.0f));
    EXPECT_EQ(hero().hearts, 2);
    EXPECT_EQ(game.hitsTaken, 1);

    hero().invulnerableTimer = 0.0f;
    hero().shield = true;
    game.takeMatchHit(hitFrom(42, 1, 1.0f, 0.0f));
    EXPECT_EQ(hero().hearts, 2);
    EXPECT_FALSE(hero().shield);
    ASSERT_FALSE(game.matchNotes.empty());
    EXPECT_EQ(game.matchNotes.back().text, "Someone broke your shield!");
}

// A hit is dropped both while the countdown is above 0 and after the goal is reached.
TEST_F(MatchCombat, HitsDuringTheCountdownOrAfterTheGoalAreDropped) {
    startFlatBattle();
    game.matchCountdown = 1.0f;
    game.takeMatchHit(hitFrom(5, 1, 1.0f, 0.0f));
    game.matchCountdown = 0.0f;
    game.reachedGoal = true;
    game.takeMatchHit(hitFrom(5, 1, 1.0f, 0.0f));
    EXPECT_EQ(game.hitsTaken, 0);
    EXPECT_EQ(hero().hearts, 3);
}

// A fall 9 s after the last hit is logged as credited to 0, and one 7 s after it is credited to
// attacker 5. Either way lives go from 3 to 2. The deathTimer is raised to at least 2, which keeps
// the next update from counting the same knock-out again.
TEST_F(MatchCombat, KnockOutCreditDependsOnTheLastHitsAge) {
    struct Case {
        float sinceHit;
        int credited;
    };
    for (const Case c : {Case{9.0f, 0}, Case{7.0f, 5}}) {
        startFlatBattle();
        game.lobby.members.push_back(remote(5, {}, game.matchNumber));
        game.takeMatchHit(hitFrom(5, 1, 1.0f, 0.0f));
        game.matchClock += c.sinceHit;
        hero().hearts = 0;
        hero().deathTimer = 0.8f;  // a fall
        game.updateMatchPlayer(kStep);
        EXPECT_TRUE(logHas("  knocked out by " + std::to_string(c.credited) + ", lives left 2\n")) << c.sinceHit;
        EXPECT_EQ(game.matchLives, 2);
        EXPECT_GE(hero().deathTimer, 2.0f);
        // Counted once.
        game.updateMatchPlayer(kStep);
        EXPECT_EQ(game.matchLives, 2);
        ASSERT_FALSE(game.matchNotes.empty());
        EXPECT_EQ(game.matchNotes.back().text, "Knocked out! 2 lives left.");
    }
}

// Losing the last life sets outOfMatch, raises the deathTimer to 5 and sets status bit 12 on the
// player's own entry. Bit 12 is the same bit that kept P8 from being hit above.
TEST_F(MatchCombat, TheLastLifeLeavesThePlayerWatching) {
    startFlatBattle();
    game.matchLives = 1;
    hero().hearts = 0;
    hero().deathTimer = 2.2f;
    game.updateMatchPlayer(kStep);
    EXPECT_TRUE(game.outOfMatch);
    EXPECT_EQ(game.matchLives, 0);
    EXPECT_FLOAT_EQ(hero().deathTimer, 5.0f);
    EXPECT_EQ(game.matchNotes.back().text, "You're out! Watch how the battle ends.");
    EXPECT_NE(game.lobby.members[0].statusFlags & (1 << 12), 0);
}

// The hero drops min(held, 5) sparks: 3 drops 3, 0 drops none, and 9 drops 5 and keeps 4. They are
// spaced evenly on a ring of radius 2.2 at height 1, for example 72° apart for 5. The hit costs no
// heart and stuns for 1.1 s.
TEST_F(MatchCombat, AttackRaceHitsScatterSparks) {
    for (const int held : {3, 0, 9}) {
        startFlatBattle(MatchMode::AttackRace);
        game.sparks = held;
        game.level.sparks.clear();
        game.animClock = 0.0f;
        game.takeMatchHit(hitFrom(5, 1, 1.0f, 0.0f));
        const int dropped = std::min(held, 5);
        EXPECT_EQ(game.sparks, held - dropped);
        ASSERT_EQ(int(game.level.sparks.size()), dropped);
        EXPECT_EQ(hero().hearts, 3);
        EXPECT_FLOAT_EQ(hero().stunTimer, 1.1f);
        for (int i = 0; i < dropped; ++i) {
            const Vec3 at = game.level.sparks[std::size_t(i)].pos;
            const float angle = 2.0f * std::numbers::pi_v<float> * float(i) / float(dropped);
            EXPECT_NEAR(at.x, 2.2f * std::cos(angle), 1e-4f);
            EXPECT_NEAR(at.z, 2.2f * std::sin(angle), 1e-4f);
            EXPECT_NEAR(at.y, 1.0f, 1e-4f);
        }
    }
}

// Before the goal, progress is the distance along the course line, 10 at z = 10. Standing near the
// finish point at clock 20 reaches the goal, and progress becomes 100000 - 20 = 99980, so an
// earlier finish gives a larger value.
TEST_F(MatchCombat, AfterTheGoalProgressCountsDownFromAHundredThousand) {
    startFlatBattle(MatchMode::Race);
    game.stage.courseLine = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 50.0f}};
    game.stage.finish = {0.0f, 2.2f, 40.0f};
    hero().pos = {0.0f, 0.0f, 10.0f};
    game.updateMatchPlayer(kStep);
    EXPECT_NEAR(game.lobby.members[0].progress, 10.0f, 1e-4f);
    hero().pos = {1.0f, 0.0f, 39.0f};
    game.matchClock = 20.0f;
    game.stateSendTimer = 0.0f;
    game.updateMatchPlayer(kStep);
    EXPECT_TRUE(game.reachedGoal);
    EXPECT_TRUE(logHas("  FINISHED in 20.000000\n"));
    EXPECT_FLOAT_EQ(game.lobby.members[0].progress, 100000.0f - 20.0f);
}

// With no one else present the first spawn (x 0) is chosen. A member at x -9 whose state is 2.9 s
// old pushes the choice to x 10, and at 3.0 s old that member is ignored again.
TEST_F(MatchCombat, RespawnPicksTheSpawnFarthestFromOthers) {
    startFlatBattle();
    game.stage.spawns = {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {-10.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(game.pickRespawnPoint().x, 0.0f);
    mp::Member near = remote(5, {-9.0f, 0.0f, 0.0f}, game.matchNumber, 1 | (1 << 5));
    near.stateAge = 2.9f;
    game.lobby.members.push_back(near);
    EXPECT_FLOAT_EQ(game.pickRespawnPoint().x, 10.0f);
    game.lobby.members.back().stateAge = 3.0f;
    EXPECT_FLOAT_EQ(game.pickRespawnPoint().x, 0.0f);
}

// At z = 5 the course line is at height 1.8. y -2.4 is not a fall, and y -2.6 is one, setting the
// deathTimer to 0.8 and falls to 1 without costing a heart. In the Battle part, the first update
// picks up the shield orb the hero stands in. The heart marked taken stays taken for 718 more
// frames and is free after 2 more (720 frames, 12 s). 182 further frames bring the orb back.
TEST_F(MatchCombat, RaceFallsShieldOrbsAndHeartsComeBack) {
    startFlatBattle(MatchMode::Race);
    game.stage.courseLine = {{0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 50.0f}};
    game.stage.finish = {0.0f, 2.2f, 400.0f};
    hero().pos = {0.0f, -2.4f, 5.0f};
    game.updateMatchPlayer(kStep);
    EXPECT_EQ(hero().deathTimer, 0.0f);
    hero().pos.y = -2.6f;
    game.updateMatchPlayer(kStep);
    EXPECT_FLOAT_EQ(hero().deathTimer, 0.8f);
    EXPECT_EQ(game.falls, 1);
    EXPECT_EQ(hero().hearts, 3);

    startFlatBattle();
    game.stage.orbPoints = {{0.0f, 1.0f, 0.0f}};
    game.shieldTaken = {false};
    game.shieldTimers = {0.0f};
    game.level.hearts = {PickupSpot{{5.0f, 0.0f, 0.0f}, 1}};
    game.heartTimers = {0.0f};
    game.updateMatchPlayer(kStep);
    EXPECT_TRUE(hero().shield);
    EXPECT_TRUE(game.shieldTaken[0]);
    hero().shield = false;
    for (int i = 0; i < 60 * 12 - 2; ++i) game.updateMatchPlayer(kStep);
    EXPECT_EQ(game.level.hearts[0].taken, 1);
    game.updateMatchPlayer(kStep);
    game.updateMatchPlayer(kStep);
    EXPECT_EQ(game.level.hearts[0].taken, 0);
    EXPECT_FALSE(hero().shield);
    for (int i = 0; i < 60 * 3 + 2; ++i) game.updateMatchPlayer(kStep);
    // Free again after 15 s, and taken at once by the player standing in it.
    EXPECT_TRUE(hero().shield);
}

}  // namespace
