/*
 * Drives chapter 0 through the fixture's fixed 1/60 s step and checks standing, jump heights,
 * falling off the hub and respawning, riding a moving platform, and two-player starts. SetUp
 * starts region 0 of chapter 0 for every test. jumpPeak restarts the level with a chosen hero, so
 * one test can measure several heroes. clearHeading finds a direction to walk off the hub without
 * meeting another platform. The expected numbers are worked out from the step length, gravity and
 * the timers that the tests read back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/hero_table.h"
#include "level/platform_motion.h"
#include "tests/gameplay/play_fixture.h"

namespace {

// Jump heights are predicted with this downward acceleration, so the peak checks hold only while
// the gameplay step uses the same value.
constexpr float kGravity = 32.0f;

class HeroOnChapterZero : public PlayFixture {
protected:
    // Tests that need another hero or two-player mode change those settings and call startLevel
    // again.
    void SetUp() override { game.startLevel(0, 0); }

    // A heading from the hub's middle along which nothing but the hub lies under the hero.
    float clearHeading() const {
        const Level& level = game.level;
        // The search starts at the hub's own rim so the hub never blocks a heading, and samples
        // every 0.5 unit out to 40 beyond it.
        const float rim = level.platforms[std::size_t(level.hubPlatform)].radius;
        // Tries 32 headings, each 0.19634954 rad past the last. The first heading whose sampled
        // points all keep 1.5 away from every other platform is returned.
        for (int k = 0; k < 32; ++k) {
            const float a = 0.19634954f * float(k);
            bool clear = true;
            for (float r = rim; r < rim + 40.0f && clear; r += 0.5f) {
                // Sine goes to x and cosine to z, the same pairing as the atan2(dx, dz) facing in
                // the region-restart test. The fall test feeds this angle straight into camera
                // yaw.
                const Vec3 point{std::sin(a) * r, 0.0f, std::cos(a) * r};
                // The hub itself is skipped by index, so only other platforms can block a heading.
                for (std::size_t i = 0; i < level.platforms.size() && clear; ++i)
                    if (int(i) != level.hubPlatform && platformOverlaps(level.platforms[i], point, 1.5f)) clear = false;
            }
            if (clear) return a;
        }
        // If every heading is blocked, the test is marked failed but carries on with heading 0.
        ADD_FAILURE() << "no open heading off the hub";
        return 0.0f;
    }

    // Returns how far the feet rise above the standing height in one jump. Jump is held for
    // framesHeld frames, counting the press frame as the first, so framesHeld 1 holds only the
    // press.
    float jumpPeak(int heroIndex, int framesHeld) {
        game.currentHero = heroIndex;
        // Restarting puts the newly chosen hero on the hub at the start point.
        game.startLevel(0, 0);
        // Five frames let the hero settle before the ground height is read.
        frames(5);
        const float ground = hero().pos.y;
        float peak = ground;
        frame(jumpPress());
        // Up to 119 frames after the press. The loop stops on the first frame back on the ground,
        // so peak covers the whole arc.
        for (int i = 1; i < 120; ++i) {
            frame(i < framesHeld ? held(&InputState::jumpHeld) : InputState{});
            peak = std::max(peak, hero().pos.y);
            if (hero().onGround) break;
        }
        EXPECT_TRUE(hero().onGround) << "lands again on the hub";
        return peak - ground;
    }
};

TEST_F(HeroOnChapterZero, StandingTwoSecondsStaysOnTheHub) {
    const Vec3 start = game.level.startPoint;
    // 120 frames of 1/60 s make the 2.0 s that chapterClock must show.
    frames(120);
    EXPECT_TRUE(hero().onGround);
    EXPECT_EQ(hero().platform, game.level.hubPlatform);
    EXPECT_EQ(hero().lastPlatform, game.level.hubPlatform);
    // Standing height is the hub's pos.y exactly, not merely close to it.
    EXPECT_FLOAT_EQ(hero().pos.y, game.level.platforms[std::size_t(game.level.hubPlatform)].pos.y);
    EXPECT_NEAR(hero().pos.x, start.x, 1e-4f);
    EXPECT_NEAR(hero().pos.z, start.z, 1e-4f);
    EXPECT_EQ(hero().hearts, 3);
    EXPECT_EQ(game.falls, 0);
    EXPECT_EQ(hero().rewindTrail.size(), 17u) << "a sample once the timer exceeds 0.1 s: every seventh frame";
    EXPECT_NEAR(game.chapterClock, 2.0f, 1e-3f);
}

// Semi-implicit steps at 1/60 s lose about half a frame of rise: v^2 / 2g - v dt / 2.
TEST_F(HeroOnChapterZero, AHeldJumpPeaksAtTheHeightItsSpeedAndGravityGive) {
    // Four heroes taken by table index. jumpPeak restarts the level for each one.
    for (const int heroIndex : {0, 3, 13, 7}) {
        const float v = heroTable()[std::size_t(heroIndex)].jumpSpeed;
        // Worked example for v = 12.5: 156.25 / 64 = 2.441, minus 12.5 × (1/60) × 0.5 = 0.104,
        // gives 2.337.
        const float expected = v * v / (2.0f * kGravity) - v * kStep * 0.5f;
        // Holding for 200 frames outlasts any rise, so the release cut never comes into it.
        EXPECT_NEAR(jumpPeak(heroIndex, 200), expected, 0.02f) << heroTable()[std::size_t(heroIndex)].name;
    }
}

TEST_F(HeroOnChapterZero, AShortTapJumpsLower) {
    const float full = jumpPeak(0, 200);
    const float tap = jumpPeak(0, 1);
    // Only the press frame is held. It rises (12.5 - 32/60) / 60 ≈ 0.199, then the speed is cut to
    // 5, which adds 25 / 64 ≈ 0.391, about 0.59 in all.
    const float firstFrame = (12.5f - kGravity * kStep) * kStep;
    EXPECT_NEAR(tap, firstFrame + 25.0f / (2.0f * kGravity), 0.1f) << "cut to 5 per second on release";
    // With the 12.5 the tap check assumes, the full jump is about 2.34, so 0.3 of it is about
    // 0.70, above the tap's 0.59.
    EXPECT_LT(tap, 0.3f * full);
    // Twelve held frames release mid-rise, so the peak must fall between the tap and the full
    // jump.
    const float half = jumpPeak(0, 12);
    EXPECT_GT(half, tap);
    EXPECT_LT(half, full);
}

TEST_F(HeroOnChapterZero, WalkingOffTheRimCountsAFallAndRespawnsAtTheStart) {
    const float heading = clearHeading();
    // Both the shared camera and player 0's own camera get the heading, so forward input runs
    // along it.
    game.currentCamera.yaw = heading;
    game.players[0].camera.yaw = heading;
    InputState run;
    run.moveForward = 1.0f;

    int fallFrame = -1;
    // Up to 15 s of running. fallFrame keeps the first frame in which falls counts up, which also
    // ends the loop.
    for (int i = 0; i < 900 && fallFrame < 0; ++i) {
        frame(run);
        if (game.falls > 0) fallFrame = i;
    }
    ASSERT_GE(fallFrame, 0) << "never fell";
    EXPECT_EQ(game.falls, 1);
    EXPECT_EQ(hero().hearts, 2);
    EXPECT_FLOAT_EQ(hero().deathTimer, 0.8f);
    // A fall is counted only once the hero is below killHeight.
    EXPECT_LT(hero().pos.y, game.level.killHeight);

    // Position at the fall. It must not change while deathTimer runs, even under forward input.
    const Vec3 frozen = hero().pos;
    int dyingFrames = 0;
    // Capped at 100 frames so a timer that never runs out cannot hang the test.
    while (hero().deathTimer > 0.0f && dyingFrames < 100) {
        frame(run);
        ++dyingFrames;
        // The frame on which the timer runs out is skipped, because respawn has already moved the
        // hero.
        if (hero().deathTimer > 0.0f) {
            EXPECT_EQ(hero().pos, frozen) << "a dying hero ignores its input";
        }
    }
    // 0.8 s is 48 frames. The one-frame tolerance covers whether the frame that crosses zero is
    // counted.
    EXPECT_NEAR(float(dyingFrames) * kStep, 0.8f, kStep * 1.01f);
    // Respawn puts the hero 0.3 above the respawn point with zero speed, so the next 30 frames
    // drop it back onto the hub.
    EXPECT_EQ(hero().pos, game.respawnPoint + Vec3(0.0f, 0.3f, 0.0f));
    EXPECT_EQ(game.respawnPoint, game.level.startPoint);
    EXPECT_EQ(hero().vel, Vec3());
    EXPECT_FLOAT_EQ(hero().invulnerableTimer, 1.5f);
    EXPECT_EQ(hero().hearts, 2) << "a fall with hearts left keeps the count";
    EXPECT_EQ(game.currentCamera.focus, hero().pos + Vec3(0.0f, 1.4f, 0.0f));

    frames(30);
    EXPECT_TRUE(hero().onGround);
    EXPECT_EQ(hero().platform, game.level.hubPlatform);
    EXPECT_EQ(game.falls, 1);
}

TEST_F(HeroOnChapterZero, AMovingPlatformCarriesTheHero) {
    int mover = -1;
    // Takes the first moving platform that isCollisionPlatform also accepts, so the hero can land
    // on it.
    for (std::size_t i = 0; i < game.level.platforms.size() && mover < 0; ++i)
        if (game.level.platforms[i].kind == PlatformMove && isCollisionPlatform(game.level.platforms[i])) mover = int(i);
    ASSERT_GE(mover, 0) << "chapter 0 has a moving platform";
    // A reference, so platform.pos is read live as the mover updates it each frame.
    const Platform& platform = game.level.platforms[std::size_t(mover)];
    // The drop starts 0.5 up and off centre, so the carried x/z offset is not zero.
    hero().pos = platform.pos + Vec3{0.3f, 0.5f, -0.2f};
    hero().onGround = false;
    frames(20);
    ASSERT_TRUE(hero().onGround);
    ASSERT_EQ(hero().platform, mover);

    // The x and z offset must hold every frame while the platform moves, and the feet must stay on
    // its top.
    const Vec3 offset = hero().pos - platform.pos;
    const Vec3 from = platform.pos;
    float travelled = 0.0f;
    for (int i = 0; i < 150; ++i) {
        frame();
        // travelled keeps the greatest distance from the start, so a platform that swings back
        // still counts as having moved.
        travelled = std::max(travelled, lengthVec3(platform.pos - from));
        ASSERT_TRUE(hero().onGround) << "frame " << i;
        ASSERT_EQ(hero().platform, mover);
        const Vec3 now = hero().pos - platform.pos;
        ASSERT_NEAR(now.x, offset.x, 1e-3f) << "frame " << i;
        ASSERT_NEAR(now.z, offset.z, 1e-3f) << "frame " << i;
        ASSERT_NEAR(hero().pos.y, platform.pos.y, 1e-4f);
    }
    EXPECT_GT(travelled, 1.0f) << "the platform really moved";
}

TEST_F(HeroOnChapterZero, TwoLocalPlayersStandThreeUnitsApartAtTheStart) {
    game.twoPlayerMode = true;
    game.currentHero = 2;
    game.player2Hero = 5;
    game.startLevel(0, 0);
    const PlayerState& one = hero(0);
    const PlayerState& two = hero(1);
    // The two players straddle the start point, 1.5 to either side along x, and share one yaw.
    EXPECT_EQ(one.pos, game.level.startPoint + Vec3(-1.5f, 0.0f, 0.0f));
    EXPECT_EQ(two.pos, game.level.startPoint + Vec3(1.5f, 0.0f, 0.0f));
    EXPECT_EQ(one.yaw, two.yaw);
    EXPECT_EQ(game.players[0].hero, 2);
    EXPECT_EQ(game.players[1].hero, 5);
    EXPECT_EQ(game.players[1].camera.focus, two.pos + Vec3(0.0f, 1.4f, 0.0f));

    frames(120);
    EXPECT_TRUE(hero(0).onGround);
    EXPECT_TRUE(hero(1).onGround);
    // After 2 s of standing they are still exactly 3 apart, so neither slid.
    EXPECT_FLOAT_EQ(lengthVec3(hero(1).pos - hero(0).pos), 3.0f);
    // After the two-player step, currentPlayer points at player 0 again.
    EXPECT_EQ(game.currentPlayer, &game.players[0]);
}

TEST_F(HeroOnChapterZero, RestartingARegionInTwoPlayerModeFacesTheGate) {
    game.twoPlayerMode = true;
    // Region argument 2 puts the respawn on the route platform where region 1 begins, as the
    // checks below expect.
    game.startLevel(0, 2);
    const Level& level = game.level;
    const Vec3 gatePlatform = level.platforms[std::size_t(level.route[std::size_t(level.regionStarts[1])])].pos;
    const Vec3 entrance = level.platforms[std::size_t(level.gates[1].platform)].pos;
    // Yaw from that platform toward gate 1's platform, with x as the sine side and z as the cosine
    // side.
    const float facing = std::atan2(entrance.x - gatePlatform.x, entrance.z - gatePlatform.z);
    EXPECT_EQ(game.respawnPoint, gatePlatform + Vec3(0.0f, 0.05f, 0.0f));
    EXPECT_EQ(game.currentRegion, 1);
    EXPECT_FLOAT_EQ(game.regionBannerTimer, 4.0f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(hero(i).yaw, facing);
        EXPECT_FLOAT_EQ(game.players[std::size_t(i)].camera.yaw, facing);
    }
    EXPECT_FLOAT_EQ(hero(1).pos.x - hero(0).pos.x, 3.0f);
}

}  // namespace
