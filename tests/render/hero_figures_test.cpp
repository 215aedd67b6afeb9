/*
 * Checks the hero painter through recorded draws. The tests cover part counts per body kind,
 * squash and stretch clamping, alpha fading, the golden band and Form colours, foot stepping,
 * heading, spin and trail, the shadow, and out-of-table heroes. They also check heroTrimColor and
 * makeHeroPose, which builds a HeroPose from player state and input. Heroes are found by scanning
 * heroTable for the first row with the wanted shape or ability, so the tests follow the table
 * rather than fixed indices. Each sub-case clears the recorder and begins a scene before drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "content/hero_table.h"
#include "gameplay/player.h"
#include "tests/render/painter_recording.h"

namespace {


// Returns the index of the first row that wanted accepts. When no row matches, it records a
// failure and returns 0, so the test continues with hero 0.
int firstHero(const std::function<bool(const HeroInfo&)>& wanted) {
    const std::vector<HeroInfo>& table = heroTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (wanted(table[i])) return int(i);
    }
    ADD_FAILURE() << "no hero of the wanted kind";
    return 0;
}

bool plainPrism(const HeroInfo& h) {
    // A plain prism is a cylinder with fewer than 40 sides (40 or more makes a ball) and an
    // ability value above 3.
    return h.shapeKind == ShapeKind::Cylinder && h.sides < 40 && int(h.ability) > 3;
}

int prismHero() { return firstHero(plainPrism); }
int goldenHero() { return firstHero([](const HeroInfo& h) { return h.ability == AbilityKind::GoldenWings; }); }
int wingedHero() { return firstHero([](const HeroInfo& h) { return h.ability == AbilityKind::Wings; }); }
int ballHero() { return firstHero([](const HeroInfo& h) { return h.sides >= 40; }); }
int glideHero() { return firstHero([](const HeroInfo& h) { return h.ability == AbilityKind::Glide; }); }
int shapeHero(ShapeKind kind) {
    return firstHero([kind](const HeroInfo& h) { return h.shapeKind == kind && h.sides < 40; });
}

HeroPose poseOf(int hero) {
    HeroPose pose;
    pose.hero = hero;
    return pose;
}

class HeroFigure : public PainterRecording {
protected:
    // Returns the mesh the hero's body is drawn with, chosen by shape kind and side count. The cap
    // and the golden band share that mesh, so filtering by it yields the body, then the cap, then
    // the band.
    const Mesh& bodyMesh(int hero) {
        const HeroInfo& row = heroTable()[std::size_t(hero)];
        return meshes.shapeMesh(row.shapeKind, row.sides);
    }
};

TEST(HeroTrim, DarkensToFiftyFivePercentAndFades) {
    // Trim keeps 55 % of each channel, truncated: 200, 100 and 50 become 110, 55 and 27, and a
    // fade of 0.5 scales alpha 255 to 127.
    EXPECT_TRUE(sameColor(heroTrimColor(packColor(200, 100, 50), 1.0f), 110, 55, 27));
    EXPECT_TRUE(sameColor(heroTrimColor(packColor(200, 100, 50), 0.5f), 110, 55, 27, 127));
    // A see-through colour moves 45 % of the way toward opaque: 100 + 155 · 0.45 = 169.75.
    EXPECT_TRUE(sameColor(heroTrimColor(packColor(20, 40, 255, 100), 1.0f), 11, 22, 140, 169));
    // A fade above 1 still caps the alpha at 255.
    EXPECT_EQ(colorAlpha(heroTrimColor(packColor(200, 100, 50), 3.0f)), 255);
}

TEST_F(HeroFigure, SquashIsClampedAndShapesTheBody) {
    const int hero = prismHero();
    HeroPose pose = poseOf(hero);
    pose.squash = 1.0f;
    pose.position = {3, 1, -2};
    painter.drawHero(pose);
    const std::vector<RecordedDraw> body = finishedDrawsOf(bodyMesh(hero));
    ASSERT_EQ(body.size(), 2u) << "body and cap";
    // The squash of 1 is clamped, leaving the body 0.7 wide and 0.492 high, with its centre 0.33
    // above the pose's y of 1.
    EXPECT_TRUE(nearVec(scaleOf(body[0]), {0.7f, 0.492f, 0.7f}));
    EXPECT_TRUE(nearVec(placedAt(body[0]), {3, 1.33f, -2}));
    EXPECT_TRUE(nearVec(scaleOf(body[1]), {0.56f, 0.04f, 0.56f})) << "the cap";
    // The cap sits on top of the body: 1 + 0.33 + half the body height (0.246) + half the cap
    // thickness (0.02). Its width is 0.8 of the body's, 0.56.
    EXPECT_TRUE(nearVec(placedAt(body[1]), {3, 1.0f + 0.33f + 0.246f + 0.02f, -2}));
}

TEST_F(HeroFigure, StretchIsClampedAtMinusPointThree) {
    const int hero = prismHero();
    HeroPose pose = poseOf(hero);
    pose.squash = -2.0f;
    painter.drawHero(pose);
    const std::vector<RecordedDraw> body = finishedDrawsOf(bodyMesh(hero));
    ASSERT_FALSE(body.empty());
    // The squash of -2 is clamped to -0.3, giving 0.35 wide and 1.066 high, centred at y 0.715 for
    // a pose at the origin.
    EXPECT_TRUE(nearVec(scaleOf(body[0]), {0.35f, 1.066f, 0.35f}));
    EXPECT_NEAR(placedAt(body[0]).y, 0.715f, 1e-5f);
}

TEST_F(HeroFigure, AlphaFadesBodyWingsAndTrimButNotEyesShieldOrBubble) {
    const int hero = wingedHero();
    HeroPose pose = poseOf(hero);
    pose.alpha = 0.5f;
    painter.drawHero(pose);
    const std::vector<RecordedDraw>& half = finish();
    const std::vector<RecordedDraw> body = recorder.drawsOf(bodyMesh(hero));
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(colorAlpha(body[0].color), 127) << "body";
    EXPECT_EQ(colorAlpha(body[1].color), 127) << "cap";
    int translucent = 0;
    for (const RecordedDraw& draw : half) translucent += draw.translucent() ? 1 : 0;
    // At alpha 0.5 these six parts become translucent, with the body and cap at alpha 127.
    EXPECT_EQ(translucent, 6) << "body, cap, two wings, two feet";

    recorder.draws.clear();
    renderer.beginScene3D(0, 0, 640, 360, 1.0f);
    // At alpha 0 the fading parts vanish altogether. The eyes stay, and the shield and bubble
    // spheres stay and remain translucent.
    pose.alpha = 0.0f;
    pose.shield = true;
    pose.bubble = true;
    painter.drawHero(pose);
    const std::vector<RecordedDraw>& none = finish();
    ASSERT_EQ(none.size(), 6u) << "only the four eye parts, the shield and the bubble";
    EXPECT_EQ(recorder.drawsOf(meshes.lowSphere).size(), 4u);
    EXPECT_EQ(recorder.drawsOf(meshes.sphere).size(), 2u);
    for (const RecordedDraw& draw : recorder.drawsOf(meshes.sphere)) EXPECT_TRUE(draw.translucent());
}

TEST_F(HeroFigure, PartCountsOfEveryBodyKind) {
    struct Case {
        const char* what;
        int hero;
        int parts;
    };
    const Case cases[] = {
        {"prism: body, cap, four eye parts, two feet", prismHero(), 8},
        {"winged prism: and two wings", wingedHero(), 10},
        {"gem: body, tail fin, eyes, feet", shapeHero(ShapeKind::Gem), 8},
        {"star: body, spike, eyes, feet", shapeHero(ShapeKind::Star), 8},
        {"gear: body, hub, eyes, feet", shapeHero(ShapeKind::Gear), 8},
        {"ball: body, eyes, seven smile dots, feet", ballHero(), 14},
        {"golden: wings, body, cap, band, sparkle, eyes, feet", goldenHero(), 12},
    };
    for (const Case& c : cases) {
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        painter.drawHero(poseOf(c.hero));
        EXPECT_EQ(int(finish().size()), c.parts) << c.what;

        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        HeroPose everything = poseOf(c.hero);
        everything.shield = everything.flameTrail = everything.bubble = everything.gliding = true;
        everything.chargeSparks = true;
        const int goldenParts = c.hero == goldenHero() ? 2 : 0;  // the Form hides band and sparkle
        everything.form = true;
        painter.drawHero(everything);
        // With every effect the count grows by 12 (1 + 4 + 3 + 2 + 2), minus the golden hero's
        // band and sparkle: prism 8 becomes 20, golden 12 becomes 22.
        EXPECT_EQ(int(finish().size()), c.parts - goldenParts + 1 + 4 + 3 + 2 + 2) << c.what << ", with every effect";
    }
}

TEST_F(HeroFigure, GoldenBandRisesForOneSecondInEvery1Point8) {
    const int hero = goldenHero();
    // The band's phase is (clock * 0.6) mod 1.8. It shows while the phase is below 1, at y = yc +
    // (phase - 0.5) * 0.95 * h. The last case has 3.1 * 0.6 = 1.86, a phase of 0.06.
    const float h = 0.82f, yc = 0.55f;
    struct Case {
        float clock;
        bool shown;
        float y;
    };
    const Case cases[] = {
        {0.0f, true, yc - 0.475f * h},
        {0.5f / 0.6f, true, yc},
        {0.99f / 0.6f, true, yc + (0.99f - 0.5f) * 0.95f * h},
        {1.0f / 0.6f + 0.01f, false, 0.0f},
        {1.7f / 0.6f, false, 0.0f},
        {1.8f / 0.6f + 0.1f, true, yc + (0.06f - 0.5f) * 0.95f * h},
    };
    for (const Case& c : cases) {
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        HeroPose pose = poseOf(hero);
        pose.clock = c.clock;
        painter.drawHero(pose);
        const std::vector<RecordedDraw> parts = finishedDrawsOf(bodyMesh(hero));
        ASSERT_EQ(parts.size(), c.shown ? 3u : 2u) << "clock " << c.clock;
        if (!c.shown) continue;
        const RecordedDraw& band = parts[2];
        EXPECT_NEAR(placedAt(band).y, c.y, 1e-3f) << "clock " << c.clock;
        EXPECT_TRUE(nearVec(scaleOf(band), {0.515f, 0.06f, 0.515f}));
        // The band is drawn unlit at alpha 204.
        EXPECT_TRUE(sameColor(band.color, 255, 250, 215, 204));
        EXPECT_FALSE(band.lit);
    }
}

TEST_F(HeroFigure, FormHidesTheGoldAndGivesTheCapTheTrim) {
    const int hero = goldenHero();
    HeroPose pose = poseOf(hero);
    painter.drawHero(pose);
    std::vector<RecordedDraw> parts = finishedDrawsOf(bodyMesh(hero));
    ASSERT_GE(parts.size(), 2u);
    // Without Form the golden hero's cap is pale gold.
    EXPECT_TRUE(sameColor(parts[1].color, 255, 236, 150)) << "golden cap";

    recorder.draws.clear();
    renderer.beginScene3D(0, 0, 640, 360, 1.0f);
    pose.form = true;
    // The Form's body hue follows painter.clock, not pose.clock, so the painter's clock is set to
    // 0.
    painter.clock = 0.0f;
    painter.drawHero(pose);
    parts = finishedDrawsOf(bodyMesh(hero));
    ASSERT_EQ(parts.size(), 2u) << "body and cap, no band";
    // With Form the cap takes the trim of the hero's table colour instead of gold.
    EXPECT_EQ(parts[1].color, heroTrimColor(heroTable()[std::size_t(hero)].color, 1.0f));
    // At clock 0 the body's hue is f(0), f(2.1), f(4.2) with f(u) = int((sin u / 2 + 1/2) · 175 + 80).
    EXPECT_TRUE(sameColor(parts[0].color, 167, 243, 91));
    const std::vector<RecordedDraw> glow = recorder.drawsOf(meshes.sphere);
    ASSERT_EQ(glow.size(), 1u);
    // Form adds a single glow sphere.
    EXPECT_TRUE(sameColor(glow[0].color, 247, 95, 160, 76));
}

TEST_F(HeroFigure, FeetStepOnlyWithoutSquash) {
    const int hero = prismHero();
    // Only a squash of exactly zero steps the feet; 0.01 or -0.01 already stops them.
    for (const float squash : {0.0f, 0.01f, -0.01f}) {
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        HeroPose pose = poseOf(hero);
        pose.clock = 0.1f;
        pose.squash = squash;
        painter.drawHero(pose);
        const std::vector<RecordedDraw> spheres = finishedDrawsOf(meshes.lowSphere);
        ASSERT_EQ(spheres.size(), 6u) << "four eye parts, then the feet";
        // step = 0.12 * sin(clock * 14), which is 0.12 * sin 1.4 at clock 0.1. The left foot
        // (sphere 4) moves to -step on z and the right foot to +step, at x 0.22.
        const float step = squash == 0.0f ? 0.12f * std::sin(1.4f) : 0.0f;
        EXPECT_NEAR(placedAt(spheres[4]).z, -step, 1e-5f) << squash;
        EXPECT_NEAR(placedAt(spheres[5]).z, step, 1e-5f) << squash;
        EXPECT_NEAR(placedAt(spheres[5]).x, 0.22f, 1e-5f);
    }
}

TEST_F(HeroFigure, HeadingAndSpinTurnTheRootButNotTheTrail) {
    const int hero = prismHero();
    HeroPose pose = poseOf(hero);
    pose.yaw = kPi / 2;
    pose.spin = kPi / 2;
    pose.flameTrail = true;
    // Scale 2 doubles the body's offsets, which puts the eyes at 0.94, but leaves the trail
    // unscaled.
    pose.scale = 2.0f;
    painter.drawHero(pose);
    const std::vector<RecordedDraw> spheres = finishedDrawsOf(meshes.lowSphere);
    ASSERT_EQ(spheres.size(), 10u) << "eyes, feet, then the four queued flame balls";
    // Facing -z after a half turn: the eyes sit at z = -0.47 · 2.
    EXPECT_NEAR(placedAt(spheres[0]).z, -0.94f, 1e-4f);
    // The trail follows the heading alone (+x here), behind the hero, at full size.
    std::vector<float> behind;
    // Trail balls 6 to 9 run 0.45 apart from x -1.8 to -0.45, each 0.46 wide regardless of the
    // scale of 2.
    for (std::size_t i = 6; i < 10; ++i) behind.push_back(placedAt(spheres[i]).x);
    EXPECT_NEAR(behind[0], -1.8f, 1e-4f) << "farthest first";
    EXPECT_NEAR(behind[3], -0.45f, 1e-4f);
    EXPECT_NEAR(scaleAlong(spheres[9], 0), 0.46f, 1e-5f);
    EXPECT_TRUE(sameColor(spheres[9].color, 255, 175, 40, 160));
}

TEST_F(HeroFigure, BallRollsItsFaceWithTheSpin) {
    const int hero = ballHero();
    HeroPose pose = poseOf(hero);
    pose.spin = kPi / 6;  // the body pitches by three times the spin: a quarter turn
    painter.drawHero(pose);
    const std::vector<RecordedDraw> spheres = finishedDrawsOf(meshes.lowSphere);
    ASSERT_EQ(spheres.size(), 13u) << "four eye parts, seven smile dots, two feet";
    // After a quarter roll forward the eye that looked ahead looks down.
    const Vec3 eye = placedAt(spheres[0]);
    // After the quarter roll the front eye drops below 0.55 - 0.4.
    EXPECT_LT(eye.y, 0.55f - 0.4f);
}

// Each step sets one more field, and the spin values scale with the clock argument of 2. The spin
// timer gives 3 * pi. The Spin Dash hero's dash gives 60 (30 per clock unit). A stun gives that
// hero 36 on the ground or in the air. The ball gets 24 in the air.
TEST(HeroPoseFromPlayer, SpinRulesOverrideInOrder) {
    const int spinDasher = firstHero([](const HeroInfo& h) { return h.ability == AbilityKind::SpinDash; });
    const int ball = ballHero();
    InputState input;
    PlayerState state;
    state.onGround = true;
    EXPECT_EQ(makeHeroPose(state, spinDasher, input, 2.0f, 0.0f).spin, 0.0f);
    state.spinTimer = 0.1f;
    EXPECT_NEAR(makeHeroPose(state, spinDasher, input, 2.0f, 0.0f).spin, 3 * kPi, 1e-4f);
    state.dashTimer = 0.5f;
    EXPECT_FLOAT_EQ(makeHeroPose(state, spinDasher, input, 2.0f, 0.0f).spin, 60.0f);
    EXPECT_NEAR(makeHeroPose(state, ball, input, 2.0f, 0.0f).spin, 3 * kPi, 1e-4f) << "only Spin Dash dashes spin";
    state.stunTimer = 1.0f;
    EXPECT_FLOAT_EQ(makeHeroPose(state, spinDasher, input, 2.0f, 0.0f).spin, 36.0f);
    state.onGround = false;
    EXPECT_FLOAT_EQ(makeHeroPose(state, spinDasher, input, 2.0f, 0.0f).spin, 36.0f);
    EXPECT_FLOAT_EQ(makeHeroPose(state, ball, input, 2.0f, 0.0f).spin, 24.0f) << "the ball rolls in the air";
}

TEST(HeroPoseFromPlayer, CopiesStateAndFlags) {
    PlayerState state;
    state.pos = {1, 2, 3};
    state.yaw = 0.7f;
    state.squash = 0.2f;
    state.flapPulse = 0.5f;
    state.shield = true;
    state.flameDash = true;
    state.bubbleTimer = 0.01f;
    state.spinCharging = true;
    state.form = true;
    const HeroPose pose = makeHeroPose(state, 5, InputState{}, 4.0f, 0.0f);
    EXPECT_EQ(pose.hero, 5);
    EXPECT_EQ(pose.position, (Vec3{1, 2, 3}));
    EXPECT_EQ(pose.yaw, 0.7f);
    EXPECT_EQ(pose.squash, 0.2f);
    // wingTilt copies flapPulse, flameTrail copies flameDash, bubble follows any positive
    // bubbleTimer, and chargeSparks follows spinCharging.
    EXPECT_EQ(pose.wingTilt, 0.5f);
    EXPECT_EQ(pose.clock, 4.0f);
    EXPECT_EQ(pose.alpha, 1.0f);
    EXPECT_EQ(pose.scale, 1.0f);
    EXPECT_TRUE(pose.shield && pose.flameTrail && pose.bubble && pose.chargeSparks && pose.form);
    EXPECT_FALSE(pose.gliding);

    // A nonzero last argument pulses the scale: with 0.1 and 2.0 it becomes 1 + 0.02 * sin(1.0).
    const HeroPose slowed = makeHeroPose(state, 5, InputState{}, 0.1f, 2.0f);
    EXPECT_FLOAT_EQ(slowed.scale, 1.0f + 0.02f * std::sin(1.0f));
}

// Gliding needs the Glide ability, a downward velocity, not being on the ground, and jump or
// ability held.
TEST(HeroPoseFromPlayer, GlidesOnlyFallingWithAButtonHeld) {
    const int glider = glideHero();
    PlayerState falling;
    falling.vel = {0, -1, 0};
    InputState jump;
    jump.jumpHeld = true;
    InputState ability;
    ability.abilityHeld = true;
    EXPECT_TRUE(makeHeroPose(falling, glider, jump, 0, 0).gliding);
    EXPECT_TRUE(makeHeroPose(falling, glider, ability, 0, 0).gliding);
    EXPECT_FALSE(makeHeroPose(falling, glider, InputState{}, 0, 0).gliding);
    EXPECT_FALSE(makeHeroPose(falling, prismHero(), jump, 0, 0).gliding);
    PlayerState rising = falling;
    rising.vel.y = 0.0f;
    EXPECT_FALSE(makeHeroPose(rising, glider, jump, 0, 0).gliding);
    PlayerState standing = falling;
    standing.onGround = true;
    EXPECT_FALSE(makeHeroPose(standing, glider, jump, 0, 0).gliding);
}

TEST_F(HeroFigure, ShadowIsAnUnlitDarkDiscJustAboveThePoint) {
    painter.drawShadow({1, 2, 3}, 0.75f, 0.35f);
    // The disc lies 0.03 above the point, 0.75 wide on x and z, unlit, at alpha 0.35 * 255 = 89.
    const std::vector<RecordedDraw> discs = finishedDrawsOf(meshes.disc);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_TRUE(nearVec(placedAt(discs[0]), {1, 2.03f, 3}));
    EXPECT_TRUE(nearVec(scaleOf(discs[0]), {0.75f, 1, 0.75f}));
    EXPECT_TRUE(sameColor(discs[0].color, 0, 0, 0, 89));
    EXPECT_FALSE(discs[0].lit);
}

TEST_F(HeroFigure, OutOfTableHeroesDrawAsTheNearestRow) {
    // Indices below and past the table draw as the nearest row, so both calls produce draws.
    painter.drawHero(poseOf(-5));
    painter.drawHero(poseOf(1000));
    EXPECT_FALSE(finish().empty());
}

}  // namespace
