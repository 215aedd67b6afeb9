/*
 * Checks rail grabs, rail riding and leaving, aimed launches, jump pads and rings. Most tests
 * reset the fixture's hero and call updateRail, launchPlayer or touchPadsAndRelics directly, so
 * each case is one isolated step. The pad test runs whole frames instead. Sounds and particles
 * recorded by the fixture serve as extra evidence of what fired. railStep clears all input except
 * jump and returns whether the hero is still riding after one kStep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/hero_table.h"
#include "level/paths.h"
#include "tests/gameplay/enemy_fixture.h"

namespace {

class RailsAndLaunches : public EnemyFixture {
protected:
    void layRail(const std::vector<Vec3>& points) {
        Rail rail;
        rail.points = points;
        // Lengths are built before the rail joins the level, so the game only ever sees a complete
        // rail.
        buildRailLengths(rail);
        game.level.rails.push_back(rail);
    }

    // The hero in the air at a point with a velocity, its timers clear.
    void airborne(const Vec3& pos, const Vec3& vel, float yaw = 0.0f) {
        PlayerState& s = hero();
        s = PlayerState{};
        s.pos = pos;
        s.vel = vel;
        s.yaw = yaw;
        // A grab is refused on the ground, so every case starts airborne.
        s.onGround = false;
    }

    bool railStep(bool jump = false) {
        game.input = InputState{};
        game.input.jumpPressed = jump;
        return game.updateRail(hero(), kStep);
    }

    LaunchLink link(const Vec3& from, const Vec3& to) {
        LaunchLink l;
        l.from = from;
        l.to = to;
        return l;
    }
};

TEST_F(RailsAndLaunches, AHeroFallingOntoARailGrabsItAndOneRisingPassesThrough) {
    layRail({{0.0f, 3.0f, 0.0f}, {20.0f, 3.0f, 0.0f}});
    struct Case {
        const char* what;
        Vec3 pos;
        Vec3 vel;
        bool grabs;
    };
    // Pinned edges of the grab window for a rail at y = 3 spanning x 0 to 20: 0.4 below grabs but
    // 0.6 does not, 0.85 aside grabs but 0.95 does not, rising at 2.9 grabs but 3 does not, and
    // 1.2 past the end misses.
    const Case cases[] = {
        {"falling just above", {5.0f, 3.2f, 0.0f}, {0.0f, -2.0f, 0.0f}, true},
        {"falling 0.4 below", {5.0f, 2.6f, 0.0f}, {0.0f, -2.0f, 0.0f}, true},
        {"0.6 below", {5.0f, 2.4f, 0.0f}, {0.0f, -2.0f, 0.0f}, false},
        {"0.95 aside", {5.0f, 3.0f, 0.95f}, {0.0f, -2.0f, 0.0f}, false},
        {"0.85 aside", {5.0f, 3.0f, 0.85f}, {0.0f, -2.0f, 0.0f}, true},
        {"rising at 3", {5.0f, 3.2f, 0.0f}, {0.0f, 3.0f, 0.0f}, false},
        {"rising at 2.9", {5.0f, 3.2f, 0.0f}, {0.0f, 2.9f, 0.0f}, true},
        {"past the end", {21.2f, 3.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        airborne(c.pos, c.vel);
        // Cleared so played only sees this case's swish.
        sounds.clear();
        const bool riding = railStep();
        EXPECT_EQ(played(SoundId::Swish, 1.6f), c.grabs) << c.what;
        EXPECT_EQ(riding, c.grabs) << c.what;
        EXPECT_EQ(hero().rail, c.grabs ? 0 : -1) << c.what;
    }

    airborne({5.0f, 3.2f, 0.0f}, {0.0f, -2.0f, 0.0f});
    hero().onGround = true;
    EXPECT_FALSE(railStep()) << "standing";
    // A member pointer loop sets each lock on its own, showing that either timer alone blocks the
    // grab.
    for (float PlayerState::*lock : {&PlayerState::railCooldown, &PlayerState::launchTimer}) {
        airborne({5.0f, 3.2f, 0.0f}, {0.0f, -2.0f, 0.0f});
        hero().*lock = 0.1f;
        EXPECT_FALSE(railStep()) << "locked";
    }
}

TEST_F(RailsAndLaunches, TheGrabSetsDirectionAndSpeedFromTheHerosMotion) {
    layRail({{0.0f, 3.0f, 0.0f}, {40.0f, 3.0f, 0.0f}});
    struct Case {
        const char* what;
        Vec3 vel;
        float yaw;
        float direction;
        float speed;
    };
    // Direction follows the sign of the x velocity, and with none it follows yaw: -pi/2 gives -1
    // and +pi/2 gives +1. Speed is the x speed held within 17 and 28, so 5 gives 17, 22 stays 22
    // and 35 gives 28.
    const Case cases[] = {
        {"along", {5.0f, -1.0f, 0.0f}, 0.0f, 1.0f, 17.0f},
        {"against", {-5.0f, -1.0f, 0.0f}, 0.0f, -1.0f, 17.0f},
        {"still, facing back", {0.0f, -1.0f, 0.0f}, -kHalfPi, -1.0f, 17.0f},
        {"still, facing along", {0.0f, -1.0f, 0.0f}, kHalfPi, 1.0f, 17.0f},
        {"fast", {22.0f, -1.0f, 0.0f}, 0.0f, 1.0f, 22.0f},
        {"too fast", {35.0f, -1.0f, 0.0f}, 0.0f, 1.0f, 28.0f},
    };
    for (const Case& c : cases) {
        airborne({20.0f, 3.2f, 0.3f}, c.vel, c.yaw);
        ASSERT_TRUE(railStep()) << c.what;
        EXPECT_EQ(hero().railDirection, c.direction) << c.what;
        EXPECT_FLOAT_EQ(hero().railSpeed, c.speed) << c.what;
        // The grab frame snaps the hero onto the rail line at z 0, 0.15 above it, and already
        // moves it one step; for example, the fast case ends at x = 20 + 22 * kStep.
        EXPECT_TRUE(nearVec(hero().pos, {20.0f + c.direction * c.speed * kStep, 3.15f, 0.0f})) << c.what;
        EXPECT_TRUE(nearVec(hero().vel, {c.direction * c.speed, 0.0f, 0.0f})) << c.what;
        EXPECT_NEAR(hero().yaw, c.direction * kHalfPi, 1e-5f) << c.what;
    }
}

TEST_F(RailsAndLaunches, TheRideSpeedAnswersToTheSlopeWithinFifteenAndTwentyEight) {
    layRail({{0.0f, 3.0f, 0.0f}, {60.0f, 3.0f, 0.0f}});
    layRail({{0.0f, 40.0f, 20.0f}, {80.0f, 0.0f, 20.0f}});
    layRail({{0.0f, 0.0f, 40.0f}, {80.0f, 40.0f, 40.0f}});
    struct Case {
        const char* what;
        Vec3 start;
        float speed;
    };
    // Starts sit 0.1 above each rail at x = 5. The descent drops 40 over 80, so its height there
    // is 37.5; the climb's is 2.5. After 120 frames the clamp holds the descent at 28 and the
    // climb at 15.
    const Case cases[] = {
        {"flat keeps the grab speed", {5.0f, 3.1f, 0.0f}, 17.0f},
        {"a long descent", {5.0f, 37.6f, 20.0f}, 28.0f},
        {"a long climb", {5.0f, 2.6f, 40.0f}, 15.0f},
    };
    for (const Case& c : cases) {
        airborne(c.start, {1.0f, -1.0f, 0.0f});
        for (int i = 0; i < 120; ++i) ASSERT_TRUE(railStep()) << c.what << ", frame " << i;
        EXPECT_FLOAT_EQ(hero().railSpeed, c.speed) << c.what;
        EXPECT_FALSE(hero().onGround);
    }
}

TEST_F(RailsAndLaunches, LeavingARailByAJumpOrPastItsEnd) {
    layRail({{0.0f, 0.0f, 0.0f}, {80.0f, 40.0f, 0.0f}});
    const float jumpSpeed = heroInfo(0).jumpSpeed;
    airborne({10.0f, 5.1f, 0.0f}, {1.0f, -1.0f, 0.0f});
    hero().airSpinUsed = true;
    hero().flaps = 2;
    ASSERT_TRUE(railStep());
    EXPECT_FALSE(hero().airSpinUsed) << "the rail gives the air moves back";
    EXPECT_EQ(hero().flaps, 0);
    const float speed = hero().railSpeed;
    EXPECT_TRUE(railStep(true)) << "the jump frame ends the controller's frame";
    EXPECT_TRUE(played(SoundId::Jump, 1.0f));
    // Sine of the climb: 40 over the rail's length of about 89.4, so about 0.447. One climbing
    // frame takes slope * 18 * kStep off the speed before the clamp applies.
    const float slope = 40.0f / std::sqrt(80.0f * 80.0f + 40.0f * 40.0f);
    const float after = std::clamp(speed - slope * 18.0f * kStep, 15.0f, 28.0f);
    EXPECT_EQ(hero().rail, -1);
    EXPECT_NEAR(hero().vel.y, after * slope + jumpSpeed, 1e-3f) << "the climb adds to the jump";
    EXPECT_FLOAT_EQ(hero().railCooldown, 0.35f);
    EXPECT_FLOAT_EQ(hero().launchTimer, 0.45f);
    EXPECT_TRUE(hero().jumpCutDone);
    // The 0.35 s railCooldown set by the jump is what refuses this grab.
    EXPECT_FALSE(railStep()) << "no grab again at once";

    game.level.rails.clear();
    layRail({{0.0f, 10.0f, 0.0f}, {10.0f, 5.0f, 0.0f}});
    airborne({8.0f, 6.1f, 0.0f}, {3.0f, -1.0f, 0.0f});
    int frames = 0;
    while (railStep() && frames < 60) ++frames;
    EXPECT_LT(frames, 10);
    EXPECT_EQ(hero().rail, -1);
    // The rail ends at (10, 5), so the hero is set 0.15 above it at y 5.15.
    EXPECT_TRUE(nearVec(hero().pos, {10.0f, 5.15f, 0.0f})) << "set down at the end point";
    EXPECT_FLOAT_EQ(hero().vel.y, 5.0f) << "a descent ends in a throw of 5";
    EXPECT_GT(hero().vel.x, 15.0f);
    EXPECT_FLOAT_EQ(hero().railCooldown, 0.35f);
}

TEST_F(RailsAndLaunches, ALaunchReachesItsTargetInLOverSpeedSecondsAtLeastPointFiveFive) {
    struct Case {
        const char* what;
        Vec3 target;
        float time;
        Vec3 vel;
    };
    // Flight time is the horizontal distance over speed 19, never less than 0.55: 10 gives 0.526,
    // raised to 0.55; 19 gives 1; 38 gives 2. Horizontal velocity covers the distance in that
    // time. Vertical velocity is rise / time + 16 * time, a gravity of 32, so 0.55 s gives 8.8 and
    // the 4-up case gives 2 + 32.
    const Case cases[] = {
        {"10 away", {10.0f, 0.0f, 0.0f}, 0.55f, {10.0f / 0.55f, 8.8f, 0.0f}},
        {"19 away", {0.0f, 0.0f, 19.0f}, 1.0f, {0.0f, 16.0f, 19.0f}},
        {"38 away and 4 up", {38.0f, 4.0f, 0.0f}, 2.0f, {19.0f, 2.0f + 32.0f, 0.0f}},
        {"straight above", {0.0f, 5.0f, 0.0f}, 0.55f, {0.0f, 5.0f / 0.55f + 8.8f, 0.0f}},
    };
    for (const Case& c : cases) {
        PlayerState& s = hero();
        // Every flag a launch must clear is set first, so each expectation below proves a reset.
        s = PlayerState{};
        s.onGround = true;
        s.platform = 0;
        s.rail = 2;
        s.dashTimer = 0.3f;
        s.groundPound = true;
        s.bounceSlam = true;
        s.airSpinUsed = true;
        s.gusts = 1;
        s.coyoteTimer = 0.12f;
        s.jumpBuffer = 0.1f;
        game.launchPlayer(s, c.target, 19.0f);
        EXPECT_FLOAT_EQ(s.launchTimer, c.time) << c.what;
        EXPECT_TRUE(nearVec(s.vel, c.vel, 1e-3f)) << c.what;
        EXPECT_FALSE(s.onGround);
        EXPECT_EQ(s.platform, -1);
        EXPECT_EQ(s.rail, -1);
        EXPECT_EQ(s.dashTimer, 0.0f);
        EXPECT_FALSE(s.groundPound || s.bounceSlam || s.airSpinUsed);
        EXPECT_EQ(s.gusts, 0);
        EXPECT_TRUE(s.jumpCutDone);
        EXPECT_EQ(s.coyoteTimer, 0.0f) << c.what << ": a launch forgets the ledge";
        EXPECT_EQ(s.jumpBuffer, 0.0f) << c.what << ": and a jump pressed before it";
    }
}

TEST_F(RailsAndLaunches, AJumpPadThrowsTheHeroToItsTargetAndAJumpPressedThereKeepsTheArc) {
    game.level.pads = {link({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f})};
    frame();
    EXPECT_FLOAT_EQ(hero().launchTimer, 0.55f);
    EXPECT_NEAR(hero().vel.y, 8.8f, 1e-4f);
    EXPECT_FLOAT_EQ(hero().railCooldown, 0.5f);
    ASSERT_EQ(game.particles.size(), 14u);
    EXPECT_EQ(game.particles[0].color, packColor(120, 255, 220));

    frame(jumpPress());
    // Exactly one frame of gravity 32 came off the launch speed, so the jump press did not start a
    // jump of its own.
    EXPECT_NEAR(hero().vel.y, 8.8f - 32.0f * kStep, 1e-3f) << "the jump does not replace the arc";
    int frames = 2;
    while (!hero().onGround && frames < 60) {
        frame(held(&InputState::jumpHeld));
        ++frames;
    }
    // The count starts at 2 for the pad frame and the jump frame, so it covers the whole flight.
    EXPECT_NEAR(frames, 34, 2) << "0.55 s in the air";
    EXPECT_NEAR(hero().pos.x, 10.0f, 0.35f);
    EXPECT_NEAR(hero().pos.z, 0.0f, 1e-3f);
}

TEST_F(RailsAndLaunches, PadsAndRingsFireOneAtATimeAndLockEachOtherForHalfASecond) {
    // Two pads and a ring all reach the hero at the origin, so the first call shows which one wins
    // and that only one fires.
    game.level.pads = {link({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}), link({0.5f, 0.0f, 0.0f}, {-10.0f, 0.0f, 0.0f})};
    game.level.rings = {link({0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 12.0f})};
    placeHero({0.0f, 0.0f, 0.0f});
    game.touchPadsAndRelics();
    EXPECT_GT(hero().vel.x, 0.0f) << "the first pad in the list";
    EXPECT_EQ(sounds.played, (std::vector<PlayedSound>{{SoundId::Spring, 1.3f}}));
    EXPECT_EQ(game.level.rings[0].yaw, 0.0f) << "a pad and a ring never fire together";

    placeHero({0.0f, 0.0f, 0.0f});
    // Clearing launchTimer still leaves the 0.5 railCooldown from the first pad, which on its own
    // keeps both pads quiet.
    hero().launchTimer = 0.0f;
    game.touchPadsAndRelics();
    EXPECT_EQ(hero().vel, Vec3{}) << "locked for 0.5 s";
    hero().railCooldown = 0.0f;
    hero().rail = 0;
    game.touchPadsAndRelics();
    EXPECT_EQ(hero().vel, Vec3{}) << "not while on a rail";
    hero().rail = -1;
    hero().launchTimer = 0.2f;
    game.touchPadsAndRelics();
    EXPECT_EQ(hero().vel, Vec3{}) << "not during a launch";

    game.level.pads.clear();
    placeHero({0.0f, 0.0f, 0.0f});
    hero().launchTimer = 0.0f;
    game.touchPadsAndRelics();
    EXPECT_FLOAT_EQ(game.level.rings[0].yaw, 0.6f) << "the ring pulses";
    EXPECT_TRUE(played(SoundId::Spring, 1.6f));
    // The target lies 12 away, and 12 / 17 is above the 0.55 floor, so the ring's time is exactly
    // distance over its speed.
    EXPECT_FLOAT_EQ(hero().launchTimer, 12.0f / 17.0f) << "a ring throws at 17";
    EXPECT_FLOAT_EQ(hero().railCooldown, 0.5f);
}

TEST_F(RailsAndLaunches, APadFiresOnlyWithinPointSevenOfItsHeight) {
    struct Case {
        Vec3 hero;
        bool fires;
    };
    // Edges of the trigger: 0.6 above fires, while 0.8 above or below does not; 1.2 aside fires,
    // while 1.4 does not.
    const Case cases[] = {{{0.0f, 0.6f, 0.0f}, true},  {{0.0f, 0.8f, 0.0f}, false}, {{0.0f, -0.8f, 0.0f}, false},
                          {{1.2f, 0.0f, 0.0f}, true}, {{1.4f, 0.0f, 0.0f}, false}};
    for (const Case& c : cases) {
        // The pad list and the hero are reset for each case, so an earlier launch's timers cannot
        // block the next.
        game.level.pads = {link({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f})};
        hero() = PlayerState{};
        placeHero(c.hero);
        game.touchPadsAndRelics();
        EXPECT_EQ(hero().launchTimer > 0.0f, c.fires) << c.hero.x << ", " << c.hero.y;
    }
}

}  // namespace
