/*
 * Exercises the hero's movement rules by stepping a fixture game one frame at a time with scripted
 * input, then checking hero, level and game fields. HeroController extends PlayFixture: SetUp
 * starts each test on a flat level, and helpers add square platforms, drop a freshly reset hero
 * into the air and count frames until it stands. Tests edit level, game and hero fields directly
 * between frame calls, so the order of setup and stepping matters. Case loops reset what they
 * touch at the top of each pass so one case cannot leak into the next. Expected vertical speeds
 * subtract 32 * kStep for the frame the event happens in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/hero_table.h"
#include "tests/gameplay/play_fixture.h"

namespace {

class HeroController : public PlayFixture {
protected:
    void SetUp() override { useFlatLevel(); }

    // Makes a square platform with the same half-width both ways and returns addPlatform's index,
    // which tests compare against hero and game platform fields.
    int addBox(const Vec3& top, float halfWidth, int kind = PlatformSolid) {
        return addPlatform(game.level, top, halfWidth, halfWidth, 0.0f, false, kind);
    }

    void placeInAir(const Vec3& pos, const Vec3& vel = {}) {
        // Resetting to a default PlayerState first drops onGround, platform and timers left by
        // earlier frames, so the hero really starts airborne.
        hero() = PlayerState{};
        hero().pos = pos;
        hero().vel = vel;
    }

    // Frames until the hero stands again, at most the given number; -1 when it never does.
    int framesToLand(int most, const InputState& input = {}) {
        // Counting from 1 makes the result the number of frame calls made, e.g. standing after the
        // 13th call returns 13.
        for (int i = 1; i <= most; ++i) {
            frame(input);
            if (hero().onGround) return i;
        }
        return -1;
    }
};

// The press frame counts its own 1/60 s and the jump fires in the frame after the landing one.
TEST_F(HeroController, AJumpPressedJustBeforeLandingFiresOnLanding) {
    placeInAir({0.0f, 3.0f, 0.0f});
    // Every case below drops from this same height, so each lands on this same frame number.
    const int landing = framesToLand(120);
    // Keeps the press frame, landing - framesEarly, at 7 or later for the largest case of 6.
    ASSERT_GT(landing, 12);

    struct Case {
        int framesEarly;
        bool jumps;
    };
    // With landing at 20, framesEarly 5 presses on frame 15, lands on frame 20 and is checked
    // after frame 21; that still jumps, while 6 does not.
    for (const Case c : {Case{3, true}, Case{5, true}, Case{6, false}}) {
        placeInAir({0.0f, 3.0f, 0.0f});
        // Jump stays held on every other frame, so only the single press can start a jump and no
        // release happens in between.
        for (int i = 1; i < landing; ++i) frame(i == landing - c.framesEarly ? jumpPress() : held(&InputState::jumpHeld));
        frame(held(&InputState::jumpHeld));
        ASSERT_TRUE(hero().onGround);
        frame(held(&InputState::jumpHeld));
        EXPECT_EQ(hero().vel.y > 0.0f, c.jumps) << c.framesEarly << " frames early";
    }
}

TEST_F(HeroController, AJumpJustAfterWalkingOffAnEdgeIsAGroundJump) {
    // A 2-wide ground platform lets the hero, starting at x 1.5, run off its edge within a few
    // frames.
    game.level.platforms[0].radius = 2.0f;
    game.level.platforms[0].halfDepth = 2.0f;
    const float jumpSpeed = heroTable()[0].jumpSpeed;
    struct Case {
        int framesLate;
        bool groundJump;
    };
    for (const Case c : {Case{3, true}, Case{7, true}, Case{9, false}}) {
        hero() = PlayerState{};
        hero().masteryLevel = 20;  // a late press becomes the extra air jump instead
        hero().onGround = true;
        hero().platform = 0;
        hero().pos = {1.5f, 0.0f, 0.0f};
        game.players[0].camera.yaw = 1.5707964f;  // the stick's forward is +x
        InputState run;
        run.moveForward = 1.0f;
        int airborne = 0;
        // The 200 cap turns a hero that never leaves the ground into a failed assert instead of an
        // endless loop.
        while (hero().onGround && airborne < 200) {
            frame(run);
            ++airborne;
        }
        ASSERT_FALSE(hero().onGround);
        // The press comes on the framesLate-th frame counted from the one that left the ground,
        // e.g. framesLate 7 runs six more frames, then presses.
        for (int i = 1; i < c.framesLate; ++i) frame(run);
        InputState press = jumpPress();
        press.moveForward = 1.0f;
        frame(press);
        if (c.groundJump) {
            // A ground jump gives the full jumpSpeed, then that frame's gravity.
            EXPECT_FLOAT_EQ(hero().vel.y, jumpSpeed - 32.0f * kStep) << c.framesLate;
            EXPECT_FALSE(hero().extraJumpUsed);
        } else {
            // The extra air jump gives 0.85 of jumpSpeed and marks itself used.
            EXPECT_FLOAT_EQ(hero().vel.y, 0.85f * jumpSpeed - 32.0f * kStep) << c.framesLate;
            EXPECT_TRUE(hero().extraJumpUsed);
        }
    }
}

TEST_F(HeroController, ReleasingJumpCutsTheRiseToFiveOnce) {
    frame(jumpPress());
    // Releasing on the frame after the press caps the rise at 5 before that frame's gravity.
    frame();
    EXPECT_FLOAT_EQ(hero().vel.y, 5.0f - 32.0f * kStep);
    EXPECT_TRUE(hero().jumpCutDone);
    // Pressing and releasing again must not cut a second time, so after two more frames of gravity
    // the speed is below 5 minus two steps of it.
    frame(held(&InputState::jumpHeld));
    frame();
    EXPECT_LT(hero().vel.y, 5.0f - 32.0f * kStep * 2.0f);
}

TEST_F(HeroController, StoppingOnIceTakesLonger) {
    struct Case {
        int kind;
        int frames;
    };
    // Counts frames from a speed of 8 until it is under 1e-4: 8 on solid ground, 48 on ice.
    for (const Case c : {Case{PlatformSolid, 8}, Case{PlatformIce, 48}}) {
        game.level.platforms[0].kind = c.kind;
        hero() = PlayerState{};
        // One frame first so the hero settles on the platform before the speed is given.
        frame();
        hero().vel = {8.0f, 0.0f, 0.0f};
        int stopped = 0;
        while (hero().vel.x > 1e-4f && stopped < 200) {
            frame();
            ++stopped;
        }
        EXPECT_EQ(stopped, c.frames) << "kind " << c.kind;
    }
}

// From the air a top more than 0.05 above the feet pushes the hero aside before the feet test.
TEST_F(HeroController, StepsUpFromTheGroundButHardlyFromTheAir) {
    struct Case {
        float rise;
        bool fromAir;
        bool climbs;
    };
    // From the ground a rise of 0.6 is climbed and 0.7 is not; from the air only 0.04 is, below
    // the 0.05 in the comment above.
    const Case cases[] = {
        {0.6f, false, true}, {0.7f, false, false}, {0.04f, true, true}, {0.2f, true, false}};
    for (const Case& c : cases) {
        useFlatLevel();
        // From the air the box top sits at 2 and the hero starts rise below it; from the ground
        // the top is rise above the floor.
        const float top = c.fromAir ? 2.0f : c.rise;
        const int step = addBox({3.0f, top, 0.0f}, 1.0f);
        // Cleared so the check below sees only this case's wall contact.
        game.lastWallPlatform = -1;
        game.players[0].camera.yaw = 1.5707964f;  // the stick's forward is +x
        // The box spans x 2 to 4, so the hero starts 0.2 short of its side.
        if (c.fromAir) placeInAir({1.8f, top - c.rise, 0.0f});
        hero().vel = {8.0f, 0.0f, 0.0f};
        InputState run;
        run.moveForward = 1.0f;
        frames(20, run);
        // Climbing shows in lastPlatform, being blocked in lastWallPlatform; each case expects
        // exactly one.
        EXPECT_EQ(hero().lastPlatform == step, c.climbs) << c.rise << (c.fromAir ? " from the air" : " from the ground");
        EXPECT_EQ(game.lastWallPlatform == step, !c.climbs) << c.rise;
    }
}

TEST_F(HeroController, ARisingHeroStopsUnderAPlatformAndItsBubbleEnds) {
    addBox({0.0f, 3.7f, 0.0f}, 2.0f);  // bottom at 2.5
    frame(jumpPress());
    float top = 0.0f;
    for (int i = 0; i < 30; ++i) {
        frame(held(&InputState::jumpHeld));
        top = std::max(top, hero().pos.y);
    }
    // The highest feet position ends exactly 1.1 below the box's bottom at 2.5.
    EXPECT_FLOAT_EQ(top, 2.5f - 1.1f);

    framesToLand(120);
    // Puts the hero back in the air under the box with a bubble and a small rise; the bubble must
    // end and the hero must stay near that 1.4 ceiling.
    hero().bubbleTimer = 3.0f;
    hero().onGround = false;
    hero().platform = -1;
    hero().vel.y = 2.0f;
    for (int i = 0; i < 120 && hero().bubbleTimer > 0.0f; ++i) frame();
    EXPECT_EQ(hero().bubbleTimer, 0.0f);
    EXPECT_LT(hero().pos.y, 1.4001f);
}

TEST_F(HeroController, LavaBouncesAndTheThirdTouchCosts) {
    struct Case {
        int hero;
        int heartsAfter;
    };
    // Hero 0 ends with 1 heart, hero 6 with 2.
    for (const Case c : {Case{0, 1}, Case{6, 2}}) {
        useFlatLevel();
        game.level.world = 6;
        game.falls = 0;
        // The floor is lowered to -12 so the hero falls into world 6's lava instead of landing.
        game.level.platforms[0].pos.y = game.level.platforms[0].prevPos.y = -12.0f;
        game.players[0].hero = c.hero;
        game.makePlayerCurrent(0);
        placeInAir({0.0f, 0.0f, 0.0f});
        int touches = 0;
        int heartsAfterTwo = -1;
        // Stops once the death timer starts, the effect of the third touch.
        for (int i = 0; i < 600 && hero().deathTimer <= 0.0f; ++i) {
            const int before = hero().lavaTouches;
            frame();
            // The third touch resets lavaTouches to 0, so it is counted by the death timer
            // starting instead.
            if (hero().lavaTouches > before || hero().deathTimer > 0.0f) ++touches;
            if (touches == 2 && heartsAfterTwo < 0) heartsAfterTwo = hero().hearts;
        }
        EXPECT_EQ(touches, 3) << heroTable()[std::size_t(c.hero)].name;
        EXPECT_EQ(heartsAfterTwo, c.hero == 6 ? 3 : 2) << "Flame Dash takes no hit from the first two";
        EXPECT_FLOAT_EQ(hero().deathTimer, 0.8f);
        EXPECT_EQ(hero().hearts, c.heartsAfter);
        EXPECT_EQ(game.falls, 1);
        EXPECT_EQ(hero().lavaTouches, 0);
    }
}

TEST_F(HeroController, ASecondAirAttackPoundsFromMasteryTen) {
    for (const int level : {9, 10}) {
        useFlatLevel();
        // Kinds past the table stand still, so only the pound's reach decides.
        EnemySpawn near;
        near.kind = kEnemyKindCount;
        near.pos = {2.0f, 0.0f, 0.0f};
        EnemySpawn far = near;
        far.pos = {3.5f, 0.0f, 0.0f};
        game.level.enemies = {near, far};
        hero().masteryLevel = level;
        // Jump, rise three frames, then spin once in the air.
        frame(jumpPress());
        frames(3, held(&InputState::jumpHeld));
        InputState attack = held(&InputState::jumpHeld);
        attack.attackPressed = true;
        frame(attack);
        EXPECT_TRUE(hero().airSpinUsed);
        // The 31 frames let the spin's cooldown pass while the hero is still airborne.
        frames(31, held(&InputState::jumpHeld));
        ASSERT_FALSE(hero().onGround);
        const float rise = hero().vel.y;
        frame(attack);
        if (level < 10) {
            EXPECT_FALSE(hero().groundPound);
            EXPECT_FLOAT_EQ(hero().spinTimer, 0.4f) << "another spin once the cooldown passed";
            EXPECT_FLOAT_EQ(hero().vel.y, rise - 32.0f * kStep) << "without the upward boost";
            continue;
        }
        EXPECT_TRUE(hero().groundPound);
        // The pound stops horizontal motion.
        EXPECT_EQ(hero().vel.x, 0.0f);
        framesToLand(60);
        EXPECT_FALSE(hero().groundPound);
        EXPECT_FLOAT_EQ(hero().squash, 0.4f);
        // The near enemy at x 2 is within the pound's reach of 3, the far one at 3.5 is not.
        EXPECT_FALSE(game.level.enemies[0].alive) << "within 3";
        EXPECT_TRUE(game.level.enemies[1].alive) << "beyond 3";
        EXPECT_EQ(game.enemiesDefeated, 1);
    }
}

TEST_F(HeroController, TheMasteryExtraJumpIsForHeroesWithoutAnAirMove) {
    struct Case {
        int hero;
        bool extra;
    };
    // Heroes 0 and 5 get the extra jump, 1 and 13 do not.
    for (const Case c : {Case{0, true}, Case{5, true}, Case{1, false}, Case{13, false}}) {
        useFlatLevel();
        game.players[0].hero = c.hero;
        game.makePlayerCurrent(0);
        hero().masteryLevel = 20;
        frame(jumpPress());
        frames(20, held(&InputState::jumpHeld));
        frame(jumpPress());
        EXPECT_EQ(hero().extraJumpUsed, c.extra) << heroTable()[std::size_t(c.hero)].name;
        if (c.extra) {
            EXPECT_FLOAT_EQ(hero().vel.y, 0.85f * heroTable()[std::size_t(c.hero)].jumpSpeed - 32.0f * kStep);
        }
        frame(jumpPress());
        framesToLand(200);
        EXPECT_FALSE(hero().extraJumpUsed) << "landing gives it back";
    }
}

TEST_F(HeroController, ABouncePlatformThrowsTheHeroAndForgetsTheJump) {
    struct Case {
        bool hold;
        float speed;
    };
    // A bounce throws at 13, or 18 while jump is held.
    for (const Case c : {Case{false, 13.0f}, Case{true, 18.0f}}) {
        useFlatLevel();
        game.level.platforms[0].kind = PlatformBounce;
        placeInAir({0.0f, 1.0f, 0.0f});
        const InputState input = c.hold ? held(&InputState::jumpHeld) : InputState{};
        // Steps until the vertical speed turns positive, the bounce frame, at most 60 frames.
        for (int i = 0; i < 60 && hero().vel.y <= 0.0f; ++i) frame(input);
        EXPECT_FLOAT_EQ(hero().vel.y, c.speed);
        EXPECT_FALSE(hero().onGround);
        EXPECT_EQ(hero().platform, -1);
        EXPECT_TRUE(hero().jumpCutDone);
        EXPECT_EQ(hero().coyoteTimer, 0.0f);
        EXPECT_EQ(hero().jumpBuffer, 0.0f);
    }
}

TEST_F(HeroController, LandingOnACrumblePlatformSetsItShaking) {
    const int crumble = addBox({0.0f, 2.0f, 0.0f}, 1.5f, PlatformCrumble);
    placeInAir({0.0f, 3.0f, 0.0f});
    framesToLand(60);
    EXPECT_EQ(hero().platform, crumble);
    EXPECT_EQ(game.level.platforms[std::size_t(crumble)].crumbleState, CrumbleShaking);
}

TEST_F(HeroController, ASpinPlatformTurnsTheHeroWithIt) {
    // A 4-wide spinning platform centered at z 10; the hero lands 2 from its center along x.
    const int spinner = addPlatform(game.level, {0.0f, 2.0f, 10.0f}, 4.0f, 4.0f, 0.0f, true, PlatformSpin);
    game.level.platforms[std::size_t(spinner)].spinSpeed = 1.0f;
    placeInAir({2.0f, 2.2f, 10.0f});
    framesToLand(20);
    const float yaw = hero().yaw;
    const float spin = game.level.platforms[std::size_t(spinner)].spin;
    frames(60);
    const float turned = game.level.platforms[std::size_t(spinner)].spin - spin;
    // 60 frames at a spinSpeed of 1 turn the platform by 1.
    EXPECT_NEAR(turned, 1.0f, 1e-3f);
    EXPECT_NEAR(hero().yaw - yaw, turned, 1e-4f);
    // The hero is carried around the center: x = 2 cos(turned), z - 10 = -2 sin(turned).
    EXPECT_NEAR(hero().pos.x, 2.0f * std::cos(turned), 1e-3f);
    EXPECT_NEAR(hero().pos.z - 10.0f, -2.0f * std::sin(turned), 1e-3f);
}

TEST_F(HeroController, SwimmingInTheSeaWorld) {
    game.level.world = 2;
    // The floor is lowered to -9 so the hero at -4 is in the sea world's water, not standing.
    game.level.platforms[0].pos.y = game.level.platforms[0].prevPos.y = -9.0f;
    placeInAir({0.0f, -4.0f, 0.0f});
    frame();
    EXPECT_TRUE(hero().inWater);
    EXPECT_GE(game.particles.size(), 10u) << "a splash on entering";
    frame(jumpPress());
    EXPECT_FLOAT_EQ(hero().vel.y, 7.0f - 9.0f * kStep) << "a swim stroke, then the water's pull";
    frames(120);
    EXPECT_GE(hero().vel.y, -4.0f) << "sinks no faster than 4";
}

TEST_F(HeroController, MultiversalFormNeedsTenShardsAndFiftySparks) {
    struct Case {
        std::uint32_t shards;
        int sparks;
        bool enters;
    };
    // 0x1FF sets nine low bits and 0x3FF ten; ten shards with 49 sparks still fail, 50 enter.
    for (const Case c : {Case{0x1FFu, 60, false}, Case{0x3FFu, 49, false}, Case{0x3FFu, 50, true}}) {
        useFlatLevel();
        game.unsavedShards = c.shards;
        game.sparks = c.sparks;
        frame(held(&InputState::formPressed));
        EXPECT_EQ(hero().form, c.enters) << c.sparks;
    }
    // Staying in form for 60 frames spends one spark, leaving 49 of the 50.
    frames(60);
    EXPECT_EQ(game.sparks, 49) << "one spark a second";
    // With one spark, 61 frames use it up and end the form.
    game.sparks = 1;
    frames(61);
    EXPECT_FALSE(hero().form);
    EXPECT_EQ(game.sparks, 0);
}

TEST_F(HeroController, TheRewindTrailKeepsTheLatestThirtyStandingPoints) {
    frames(600);
    ASSERT_EQ(hero().rewindTrail.size(), 30u);
    PlayerState copy;
    // Five stale entries make sure assignment replaces the whole trail rather than keeping old
    // points.
    copy.rewindTrail.assign(5, Vec3{9.0f, 9.0f, 9.0f});
    copy = hero();
    EXPECT_EQ(copy.rewindTrail, hero().rewindTrail);
}

TEST_F(HeroController, DebugFlightIgnoresTheKillHeightOnlyInANoSaveDebugGame) {
    // A kill height of 5 lies above the standing hero, so any normal frame counts a fall.
    game.level.killHeight = 5.0f;
    game.cheatFly = true;
    game.settings.debugMode = true;
    frames(3, held(&InputState::abilityHeld));
    EXPECT_EQ(game.falls, 0);
    EXPECT_EQ(hero().vel.y, 0.0f) << "no input holds the height";

    // Slot 0 makes this a saving game, where flight no longer ignores the kill height.
    game.currentSlot = 0;
    frame();
    EXPECT_EQ(game.falls, 1);
}

}  // namespace
