/*
 * Tests the match autopilot, which fills the input record for the local lobby member. The fixture
 * builds a new level, runs a Battle match with no countdown, and puts member 0 in the lobby as the
 * local player. Each test lays out platforms and rival members, then calls pilot: it clears
 * game.input, runs matchAutopilot once and returns what was set. The tests cover when the pilot
 * stays idle, which rivals it targets, when it jumps, how it paces breath, domain and ability
 * presses through pilotCooldown, and when it stops after the AttackRace goal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/hero_table.h"
#include "multiplayer/hit_rules.h"
#include "selftest/autopilot_geometry.h"
#include "tests/selftest/autopilot_fixture.h"

namespace {

// Every member built by the fixture carries this match number; a rival with a different number is
// ignored.
constexpr int kMatch = 4;
constexpr int kVizHero = 3;

// The local member in a running Battle match on a hand-made level, the camera looking along +z,
// so a move toward +x reads as moveX < 0 and a move toward +z as moveForward > 0.
class MatchAutopilotTest : public AutopilotFixture {
protected:
    MatchAutopilotTest() {
        game.testName = "botbattle";
        newLevel();
        game.inMatch = true;
        game.matchMode = MatchMode::Battle;
        game.matchNumber = kMatch;
        game.matchCountdown = 0.0f;
        game.currentCamera.yaw = 0.0f;
        game.lobby.ownId = 0;
        game.lobby.members.push_back(member(0, {}));
    }

    static mp::Member member(int id, const Vec3& pos) {
        mp::Member m;
        m.id = id;
        m.matchNumber = kMatch;
        m.statusFlags = match_flags::InMatch;
        m.stateAge = 0.0f;
        m.shownPos = pos;
        return m;
    }

    // A wide floor around the origin with the hero standing at a point on it.
    void floorAndHeroAt(const Vec3& at) {
        // A round platform at the origin with size 20, and the hero placed on it.
        standOn(roundPlatform({}, 20.0f), at);
    }

    // One call of the autopilot on a cleared input record.
    InputState pilot() {
        // Clearing first means any pressed input came from this one call.
        game.input = InputState{};
        game.matchAutopilot();
        return game.input;
    }

    static bool cleared(const InputState& in) {
        return in.moveX == 0.0f && in.moveForward == 0.0f && !in.jumpHeld && !in.jumpPressed &&
               !in.attackPressed && !in.abilityPressed && !in.breathPressed && !in.domainPressed;
    }
};

TEST_F(MatchAutopilotTest, LeavesTheInputClearedWhileItMayNotPlay) {
    floorAndHeroAt({});
    game.lobby.members.push_back(member(1, {1.0f, 0.0f, 0.0f}));
    // The setup is first shown to produce input, so each cleared result below comes from the
    // condition that case sets.
    ASSERT_FALSE(cleared(pilot())) << "a rival in reach is chased and spun";

    game.matchCountdown = 0.5f;
    EXPECT_TRUE(cleared(pilot())) << "countdown";
    game.matchCountdown = 0.0f;

    hero().deathTimer = 1.0f;
    EXPECT_TRUE(cleared(pilot())) << "knocked out";
    hero().deathTimer = 0.0f;

    game.outOfMatch = true;
    EXPECT_TRUE(cleared(pilot())) << "out of the match";
}

TEST_F(MatchAutopilotTest, IgnoresRivalsThatCannotBeHit) {
    struct Case {
        const char* what;
        float stateAge;
        std::uint16_t flags;
        int matchNumber;
        bool chased;
    };
    // A stateAge below 1 s counts as fresh. Invulnerable, Dying or Out flags, a missing InMatch
    // flag or an older match number each rule the rival out.
    const Case cases[] = {
        {"fresh", 0.99f, match_flags::InMatch, kMatch, true},
        {"a second stale", 1.0f, match_flags::InMatch, kMatch, false},
        {"invulnerable", 0.0f, match_flags::InMatch | match_flags::Invulnerable, kMatch, false},
        {"knocked out", 0.0f, match_flags::InMatch | match_flags::Dying, kMatch, false},
        {"out", 0.0f, match_flags::InMatch | match_flags::Out, kMatch, false},
        {"not in the match", 0.0f, 0, kMatch, false},
        {"an older match", 0.0f, match_flags::InMatch, kMatch - 1, false},
    };
    // Hero at z = -5 on the floor; the rival stands 1 to its +x side, the centre lies along +z.
    floorAndHeroAt({0.0f, 0.0f, -5.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shrinks the lobby back to the local member between cases.
        game.lobby.members.resize(1);
        mp::Member rival = member(1, {1.0f, 0.0f, -5.0f});
        rival.stateAge = c.stateAge;
        rival.statusFlags = c.flags;
        rival.matchNumber = c.matchNumber;
        game.lobby.members.push_back(rival);
        const InputState in = pilot();
        EXPECT_EQ(in.attackPressed, c.chased);
        if (c.chased) {
            EXPECT_LT(in.moveX, -0.99f) << "toward the rival on +x";
        } else {
            EXPECT_GT(in.moveForward, 0.99f) << "toward the centre on +z";
        }
    }
}

TEST_F(MatchAutopilotTest, ChasesTheNearestRivalInThreeDimensions) {
    floorAndHeroAt({0.0f, 0.0f, -10.0f});
    game.lobby.members.push_back(member(1, {4.0f, 0.0f, -10.0f}));   // 4 away on +x
    // The second rival is 3 away on the ground plane but sqrt(9 + 25), about 5.8, in 3D, so the
    // rival 4 away on +x is chased.
    game.lobby.members.push_back(member(2, {-3.0f, 5.0f, -10.0f}));  // nearer flat, farther in 3D
    EXPECT_LT(pilot().moveX, -0.99f);
}

TEST_F(MatchAutopilotTest, JumpsAGapItCanLandAcrossOrTurnsToTheCentre) {
    // The hero stands at the +x edge of a small platform far from the centre; the rival is
    // further along +x beyond a 4-unit gap.
    const int start = roundPlatform({-20.0f, 0.0f, -10.0f}, 2.0f);
    standOn(start, {1.6f, 0.0f, 0.0f});
    game.lobby.members.push_back(member(1, {0.0f, 0.0f, -10.0f}));
    game.matchClock = 0.5f;  // an odd half-second slot: no hop from the slot rule

    const int across = roundPlatform({-12.4f, 0.0f, -10.0f}, 2.0f);  // near edge 4 from the start's
    InputState in = pilot();
    EXPECT_TRUE(in.jumpPressed && in.jumpHeld);
    EXPECT_LT(in.moveX, -0.99f) << "jumps toward the rival";

    // Without the solid platform across the gap there is nowhere to land, so the pilot heads for
    // the centre instead.
    game.level.platforms[std::size_t(across)].solid = false;
    in = pilot();
    EXPECT_FALSE(in.jumpPressed || in.jumpHeld);
    // The hero stands at x = -18.4, z = -10, so the centre lies along (18.4, 10); x is negated by
    // the camera's mapping.
    const Vec3 toCentre = flatUnit({20.0f - 1.6f, 0.0f, 10.0f});
    EXPECT_NEAR(in.moveX, -toCentre.x, 1e-4f);
    EXPECT_NEAR(in.moveForward, toCentre.z, 1e-4f);
}

TEST_F(MatchAutopilotTest, FirmFootingAheadNeedsNoJump) {
    floorAndHeroAt({0.0f, 0.0f, -10.0f});
    // The rival is 6 straight ahead along +z on the same floor.
    game.lobby.members.push_back(member(1, {0.0f, 0.0f, -4.0f}));
    game.matchClock = 0.5f;
    const InputState in = pilot();
    EXPECT_FALSE(in.jumpPressed);
    EXPECT_GT(in.moveForward, 0.99f);
}

TEST_F(MatchAutopilotTest, VizBreathesAtMostOnceInASecondAndAHalf) {
    game.currentHero = kVizHero;
    floorAndHeroAt({});
    game.lobby.members.push_back(member(1, {4.0f, 0.0f, 0.0f}));
    std::vector<int> breaths;
    for (int frame = 0; frame < 200; ++frame)
        if (pilot().breathPressed) breaths.push_back(frame);
    ASSERT_EQ(breaths.size(), 3u);
    EXPECT_EQ(breaths[0], 0);
    // This is one frame more than 1.5 * 60.
    EXPECT_EQ(breaths[1] - breaths[0], 91) << "1.5 s counted down by whole test frames";
    EXPECT_EQ(breaths[2] - breaths[1], 91);
    // After the last breath the cooldown restarts at 1.5 and loses one frame's time on each later
    // call, up to frame 199.
    EXPECT_FLOAT_EQ(game.pilotCooldown, 1.5f - 0.016666668f * float(199 - breaths[2]));

    // The hero's own breath cooldown blocks the press even though the pilot's cooldown is zero.
    hero().breathCooldown = 0.2f;
    game.pilotCooldown = 0.0f;
    EXPECT_FALSE(pilot().breathPressed) << "the breath itself is cooling down";
}

TEST_F(MatchAutopilotTest, AFullRainGaugeOpensTheDomainAtAnyRange) {
    game.currentHero = kVizHero;
    floorAndHeroAt({});
    game.lobby.members.push_back(member(1, {0.0f, 0.0f, 19.0f}));
    // The domain needs a gauge of at least 100; 99.9 is not enough. The rival 19 away is beyond
    // breath reach.
    hero().rainGauge = 99.9f;
    EXPECT_FALSE(pilot().domainPressed);
    hero().rainGauge = 100.0f;
    const InputState in = pilot();
    EXPECT_TRUE(in.domainPressed);
    EXPECT_FALSE(in.breathPressed) << "out of breath reach";
}

TEST_F(MatchAutopilotTest, OnlyWhirlpoolAndLightningHeroesUseTheirAbility) {
    floorAndHeroAt({});
    game.lobby.members.push_back(member(1, {5.0f, 0.0f, 0.0f}));
    for (int hero = 0; hero < heroCount(); ++hero) {
        SCOPED_TRACE(hero);
        game.currentHero = hero;
        // Reset for each hero, so a cooldown set by an earlier hero's ability does not block the
        // next.
        game.pilotCooldown = 0.0f;
        const AbilityKind ability = heroInfo(hero).ability;
        const bool uses = ability == AbilityKind::Whirlpool || ability == AbilityKind::Lightning;
        const InputState in = pilot();
        EXPECT_EQ(in.abilityPressed, uses);
        if (uses) {
            EXPECT_FLOAT_EQ(game.pilotCooldown, 2.0f);
        }
    }
}

TEST_F(MatchAutopilotTest, StandsStillAfterTheAttackRaceGoal) {
    game.matchMode = MatchMode::AttackRace;
    floorAndHeroAt({});
    // The route is just platform 0, the floor.
    game.level.route = {0};
    game.lobby.members.push_back(member(1, {1.0f, 0.0f, 0.0f}));
    game.reachedGoal = true;
    EXPECT_TRUE(cleared(pilot()));

    game.reachedGoal = false;
    // A zero spin cooldown leaves nothing holding the attack back.
    hero().spinCooldown = 0.0f;
    EXPECT_TRUE(pilot().attackPressed) << "a rival within 2 is spun on the way";
}

}  // namespace
