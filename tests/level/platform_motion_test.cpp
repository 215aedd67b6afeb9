/*
 * Checks the footprint geometry and per-step motion of platforms built with makePlatform. The
 * footprint tests cover overlap with a body of radius r, pushing a body out of a disc or a yawed
 * box, and turning room-local points into world points. The motion tests call
 * updatePlatform(platform, clock, step) on each kind and check the results. Crumble, squash and
 * phase state are often set by hand before an update so that a single step lands on the case under
 * test. The last test pins down which of these states leave a platform out of collision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "level/level.h"
#include "level/platform_motion.h"

namespace {


// The centre is off the origin at {5, 1, -2}, so every expected value below is an offset from that
// centre and not a bare radius.
Platform disc(float radius) { return makePlatform({5, 1, -2}, radius, 0, 0, true, PlatformSolid); }
// The box sits at the origin, so local and world coordinates coincide until a yaw is applied.
Platform box(float halfWidth, float halfDepth, float yaw) {
    return makePlatform({0, 0, 0}, halfWidth, halfDepth, yaw, false, PlatformSolid);
}

TEST(PlatformFootprint, OverlapTable) {
    struct Case {
        const char* what;
        Platform platform;
        Vec3 point;
        float r;
        bool overlaps;
    };
    // Touching counts as clear: radius 3 plus r 0.5 is exactly 3.5, which does not overlap. The
    // box footprint is grown by r as a rectangle: the corner case lies about 1.27 from the corner
    // (2, 4) with r = 1 and still overlaps. With a quarter turn the half depth 4 runs along x and
    // the half width 2 along z.
    const Case cases[] = {
        {"disc: exactly radius + r away", disc(3), {5 + 3.5f, 0, -2}, 0.5f, false},
        {"disc: a hair closer", disc(3), {5 + 3.4999f, 0, -2}, 0.5f, true},
        {"disc: height is ignored", disc(3), {5, 500, -2}, 0, true},
        {"box yawed pi/2: 3.9 along +x", box(2, 4, kPi / 2), {3.9f, 0, 0}, 0, true},
        {"box yawed pi/2: 4 along +x", box(2, 4, kPi / 2), {4, 0, 0}, 0, false},
        {"box yawed pi/2: 1.9 along +z", box(2, 4, kPi / 2), {0, 0, 1.9f}, 0, true},
        {"box yawed pi/2: 2.5 along +z", box(2, 4, kPi / 2), {0, 0, 2.5f}, 0, false},
        {"box: square corner grown by r", box(2, 4, 0), {2.9f, 0, 4.9f}, 1, true},
        {"box: edge across is strict", box(2, 4, 0), {3, 0, 0}, 1, false},
        {"box: edge along is strict", box(2, 4, 0), {0, 0, 5}, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(platformOverlaps(c.platform, c.point, c.r), c.overlaps) << c.what;
}

// A body at the exact centre has no direction to leave by, so this case fixes it to +x; height is
// never changed.
TEST(PlatformFootprint, PushOutOfDisc) {
    const Platform p = disc(3);
    Vec3 centre = {5, 7, -2};
    EXPECT_TRUE(pushOutOfPlatform(p, centre, 0.5f));
    EXPECT_FLOAT_EQ(centre.x, 5 + 3.5f);
    EXPECT_FLOAT_EQ(centre.z, -2);
    EXPECT_EQ(centre.y, 7);

    // This body is 2 along +z from the centre, so it moves out along +z to -2 + 3.5 = 1.5.
    Vec3 inside = {5, 0, 0};
    EXPECT_TRUE(pushOutOfPlatform(p, inside, 0.5f));
    EXPECT_FLOAT_EQ(inside.x, 5);
    EXPECT_FLOAT_EQ(inside.z, -2 + 3.5f);

    // A body exactly radius + r away is already clear: the call reports false and leaves the point
    // untouched.
    Vec3 outside = {5 + 3.5f, 0, -2};
    EXPECT_FALSE(pushOutOfPlatform(p, outside, 0.5f));
    EXPECT_EQ(outside, Vec3(5 + 3.5f, 0, -2));
}

// The body leaves along the axis of smaller overlap, and a tie goes along the length (z). For
// {1.5, 0, 2.5} the overlap across is 2.5 - 1.5 = 1.0 and along is 3.5 - 2.5 = 1.0, so the body
// goes out along z to 3.5. At the centre the overlaps are 2.5 across and 3.5 along, so it goes out
// along x.
TEST(PlatformFootprint, PushOutOfBox) {
    struct Case {
        const char* what;
        Vec3 body;
        Vec3 expected;
    };
    // Half width 2 across x, half length 3 along z, body radius 0.5.
    const Case cases[] = {
        {"shallow across: out along x", {2.0f, 0, 0}, {2.5f, 0, 0}},
        {"shallow across, negative side", {-2.2f, 0, 1}, {-2.5f, 0, 1}},
        {"shallow along: out along z", {0.5f, 0, -3.2f}, {0.5f, 0, -3.5f}},
        {"equal across and along: along wins", {1.5f, 0, 2.5f}, {1.5f, 0, 3.5f}},
        {"at the centre: the shallower way, positive", {0, 0, 0}, {2.5f, 0, 0}},
    };
    const Platform p = box(2, 3, 0);
    for (const Case& c : cases) {
        Vec3 body = c.body;
        EXPECT_TRUE(pushOutOfPlatform(p, body, 0.5f)) << c.what;
        EXPECT_NEAR(body.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(body.z, c.expected.z, 1e-5f) << c.what;
    }
    // A square box puts the centre at a tie, 2.5 on both axes, and the tie rule sends the body
    // along +z.
    Vec3 squareCentre = {0, 0, 0};
    EXPECT_TRUE(pushOutOfPlatform(box(2, 2, 0), squareCentre, 0.5f));
    EXPECT_EQ(squareCentre, Vec3(0, 0, 2.5f));

    // Resting on the edge at 2 + 0.5 counts as clear, so there is nothing to push.
    Vec3 clear = {2.5f, 0, 0};
    EXPECT_FALSE(pushOutOfPlatform(p, clear, 0.5f));

    // Turned a quarter: the length runs along world x.
    Vec3 turned = {3.2f, 0, 0.5f};
    // The length 3 now runs along x: the overlap is 3.5 - 3.2 = 0.3 along x against 2.0 across z,
    // so the body goes out along x.
    EXPECT_TRUE(pushOutOfPlatform(box(2, 3, kPi / 2), turned, 0.5f));
    EXPECT_NEAR(turned.x, 3.5f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.5f, 1e-5f);
}

TEST(PlatformFootprint, FramePointsFollowTheYaw) {
    Platform room = makePlatform({10, 3, -4}, 4.5f, 4.5f, 0, false, PlatformSolid);
    // With no yaw, the conversion just adds the local point to the position.
    EXPECT_EQ(platformFramePoint(room, {2, 0.5f, -1}), Vec3(12, 3.5f, -5));
    // After a quarter turn the numbers show local +x mapping to world -z (z goes from -4 to -6)
    // and local +z mapping to world +x (x goes from 10 to 13).
    room.yaw = kPi / 2;
    const Vec3 across = platformFramePoint(room, {2, 0, 0});
    EXPECT_NEAR(across.x, 10, 1e-5f);
    EXPECT_FLOAT_EQ(across.z, -6);
    const Vec3 along = platformFramePoint(room, {0, 0, 3});
    EXPECT_FLOAT_EQ(along.x, 13);
    EXPECT_NEAR(along.z, -4, 1e-5f);
    // Along the length is inside the footprint, as the box test sees it.
    EXPECT_TRUE(platformOverlaps(room, platformFramePoint(room, {0, 0, 4.4f}), 0));
    // 4.6 lies past the half size 4.5, so the converted point falls outside the footprint the box
    // test uses.
    EXPECT_FALSE(platformOverlaps(room, platformFramePoint(room, {0, 0, 4.6f}), 0));
}

TEST(PlatformMotion, MoveOrbitPhaseSpin) {
    Platform move = makePlatform({1, 4, 2}, 2, 2, 0, false, PlatformMove);
    move.axis = {0, 1, 0};
    move.amplitude = 2;
    // At clock pi/2 the offset along the axis is the full amplitude, giving y = 4 + 2 = 6. prevPos
    // keeps the position from before the update.
    updatePlatform(move, kPi / 2, 0.016f);
    EXPECT_FLOAT_EQ(move.pos.y, 6);
    EXPECT_FLOAT_EQ(move.pos.x, 1);
    EXPECT_EQ(move.prevPos, Vec3(1, 4, 2));

    Platform orbit = makePlatform({0, 3, 0}, 2, 2, 0, true, PlatformOrbit);
    orbit.amplitude = 5;
    orbit.speed = 2;
    orbit.phase = kPi / 2;
    // At clock 0 the phase pi/2 alone puts the platform at radius 5 on +z. x stays near 0 and the
    // height stays at home.
    updatePlatform(orbit, 0, 0.016f);
    EXPECT_NEAR(orbit.pos.x, 0, 1e-5f);
    EXPECT_FLOAT_EQ(orbit.pos.z, 5);
    EXPECT_FLOAT_EQ(orbit.pos.y, 3);

    Platform phase = makePlatform({0, 0, 0}, 2, 2, 0, true, PlatformPhase);
    updatePlatform(phase, 0, 0.016f);
    EXPECT_EQ(phase.solid, 1);
    // At clock 3pi/2/1.6 the platform is not solid and still sits at home; at clock 0 it is solid.
    updatePlatform(phase, 3 * kPi / 2 / 1.6f, 0.016f);  // sin = -1
    EXPECT_EQ(phase.solid, 0);
    EXPECT_EQ(phase.pos, phase.home);

    Platform spin = makePlatform({0, 0, 0}, 2, 2, 0, false, PlatformSpin);
    spin.spin = 1;
    spin.spinSpeed = -2;
    // The expected 0.5 is 1 + (-2 × 0.25): spin grows with the step, not with the clock. prevSpin
    // keeps the old value.
    updatePlatform(spin, 5, 0.25f);
    EXPECT_FLOAT_EQ(spin.spin, 0.5f);
    EXPECT_FLOAT_EQ(spin.prevSpin, 1);
    EXPECT_EQ(spin.pos, spin.home);

    // These kinds keep their position even with an amplitude set.
    for (int kind : {PlatformSolid, PlatformBounce, PlatformIce, PlatformArena}) {
        Platform still = makePlatform({1, 2, 3}, 2, 2, 0, false, kind);
        still.amplitude = 4;
        updatePlatform(still, 1.3f, 0.1f);
        EXPECT_EQ(still.pos, Vec3(1, 2, 3)) << platformKindName(kind);
    }
}

TEST(PlatformMotion, CrumbleShakesFallsAndReturns) {
    Platform p = makePlatform({0, 10, 0}, 2, 2, 0, true, PlatformCrumble);
    // A whole crumble platform neither shakes nor moves.
    updatePlatform(p, 1, 0.1f);
    EXPECT_EQ(p.crumbleState, CrumbleWhole);
    EXPECT_EQ(p.pos, p.home);

    p.crumbleState = CrumbleShaking;
    p.crumbleTimer = 0.5f;
    // While shaking, only x moves: at clock 1 the offset is 0.06 × sin(60) and y stays at 10.
    updatePlatform(p, 1, 0.1f);
    EXPECT_EQ(p.crumbleState, CrumbleShaking);
    EXPECT_FLOAT_EQ(p.pos.x, 0.06f * std::sin(60.0f));
    EXPECT_FLOAT_EQ(p.pos.y, 10);

    p.crumbleTimer = 0.05f;
    // A timer of 0.05 runs out within a 0.1 step. The state turns to falling, the timer restarts
    // at 3.2 and the position stays home in that step.
    updatePlatform(p, 1.1f, 0.1f);
    EXPECT_EQ(p.crumbleState, CrumbleFalling);
    EXPECT_FLOAT_EQ(p.crumbleTimer, 3.2f);
    EXPECT_EQ(p.pos, p.home);  // no shake in the frame it lets go

    // One falling step gives a fall of 1.2, so y is 10 - 1.2 = 8.8, and the timer counts down to
    // 3.2 - 0.1 = 3.1.
    updatePlatform(p, 1.2f, 0.1f);
    EXPECT_NEAR(p.crumbleFall, 1.2f, 1e-5f);
    EXPECT_NEAR(p.pos.y, 8.8f, 1e-5f);
    EXPECT_FLOAT_EQ(p.crumbleTimer, 3.1f);

    p.crumbleTimer = 0.05f;
    // When the timer runs out again the platform is whole, with its fall cleared and its position
    // back home.
    updatePlatform(p, 1.3f, 0.1f);
    EXPECT_EQ(p.crumbleState, CrumbleWhole);
    EXPECT_EQ(p.crumbleFall, 0.0f);
    EXPECT_EQ(p.pos, p.home);
}

TEST(PlatformMotion, SquashDecaysExceptOnGhostSteps) {
    Platform bounce = makePlatform({0, 5, 0}, 2, 2, 0, true, PlatformBounce);
    bounce.squash = 0.5f;
    // In 0.1 s the squash drops from 0.5 to 0.41, and the platform sits 1.3448 below home.
    updatePlatform(bounce, 0, 0.1f);
    EXPECT_FLOAT_EQ(bounce.squash, 0.41f);
    EXPECT_NEAR(bounce.pos.y, 5 - 1.3448f, 1e-5f);

    bounce.squash = 0.05f;
    // A squash of 0.05 cannot take a full step down, so it stops at 0 and the platform returns
    // home.
    updatePlatform(bounce, 0, 0.1f);
    EXPECT_EQ(bounce.squash, 0.0f);
    EXPECT_EQ(bounce.pos, bounce.home);

    Platform ghost = makePlatform({0, 5, 0}, 2, 2, 0, true, PlatformSolid);
    ghost.ghost = 1;
    ghost.squash = 1;
    // A ghost platform keeps its squash of 1 and stays home, so hidden steps stay hidden until
    // something clears them.
    updatePlatform(ghost, 0, 0.1f);
    EXPECT_EQ(ghost.squash, 1.0f);
    EXPECT_EQ(ghost.pos, ghost.home);
}

// A platform collides only if it is solid, not falling, not a ghost, not swallowed and not
// squashed past the cutoff. The cutoff lies between 0.149 (collides) and 0.15 (does not). A
// shaking crumble platform still collides.
TEST(PlatformMotion, CollisionPlatformRule) {
    const Platform whole = makePlatform({0, 0, 0}, 2, 2, 0, true, PlatformCrumble);
    EXPECT_TRUE(isCollisionPlatform(whole));
    Platform p = whole;
    p.solid = 0;
    EXPECT_FALSE(isCollisionPlatform(p));
    p = whole;
    p.crumbleState = CrumbleFalling;
    EXPECT_FALSE(isCollisionPlatform(p));
    p.crumbleState = CrumbleShaking;
    EXPECT_TRUE(isCollisionPlatform(p));
    p = whole;
    p.ghost = 1;
    EXPECT_FALSE(isCollisionPlatform(p));
    p = whole;
    p.swallowed = 1;
    EXPECT_FALSE(isCollisionPlatform(p));
    p = whole;
    p.squash = 0.15f;
    EXPECT_FALSE(isCollisionPlatform(p));
    p.squash = 0.149f;
    EXPECT_TRUE(isCollisionPlatform(p));
}

}  // namespace
