/*
 * Checks boss and guardian figures through a recording painter. Each draw call is kept with its
 * mesh, colour, lighting flag and model-view matrix, and the tests read positions, scales and axes
 * back from those matrices. BossFigure draws a whole fight at kFloor and filters the record by
 * mesh and colour. GuardianFigure builds a made-up table row and draws the generic body or one
 * part through makeBossLook. The results are checked against hand-derived numbers for part counts,
 * growth, flash, fade, shadow, the burrowed and stunned forms, per-row details and rows out of
 * range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/boss_table.h"
#include "gameplay/boss_fight.h"
#include "render/boss_look.h"
#include "render/figure_colors.h"
#include "tests/render/painter_recording.h"

// The boss and guardian figures as the GL would receive them: growth, hit flash, fade,
// shadow, the burrowed and stunned forms, and every row's parts.

namespace {

// This floor height is passed to drawBoss, and the burrower's ripple sits 0.05 above it.
constexpr float kFloor = -0.5f;

BossFight fightOf(int row, int state = BossMoving) {
    BossFight fight;
    fight.row = row;
    fight.state = state;
    // Every expected position includes this (3, 0, -2) offset, which is why the checks subtract 3
    // from x or add -2 to z.
    fight.pos = {3.0f, 0.0f, -2.0f};
    fight.timer = 1.0f;
    return fight;
}

class BossFigure : public PainterRecording {
protected:
    const std::vector<RecordedDraw>& drawn(const BossFight& fight) {
        // Clearing first makes the record hold only this fight's calls.
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        painter.drawBoss(fight, kFloor);
        return finish();
    }

    std::vector<RecordedDraw> withRgb(PackedColor rgb) const {
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& d : recorder.draws)
            if ((d.color & 0x00FFFFFFu) == (rgb & 0x00FFFFFFu)) found.push_back(d);
        return found;
    }

    std::vector<RecordedDraw> partsIn(const Mesh& mesh, PackedColor rgb) const {
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& d : recorder.drawsOf(mesh))
            if ((d.color & 0x00FFFFFFu) == (rgb & 0x00FFFFFFu)) found.push_back(d);
        return found;
    }

    std::vector<RecordedDraw> shadows() const {
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& d : recorder.drawsOf(meshes.disc))
            if (d.color == packColor(0, 0, 0, 102)) found.push_back(d);
        return found;
    }
};

// Parts counted by hand from the body tables: a call of the eyes is four parts (two eyes,
// two pupils).
constexpr int kStoryParts[20] = {
    3 + 2 * (1 + 3) + 4,      // 0 beetle: body, ridge, head; per side a mandible and three legs; eyes
    2 + 2 + 4 + 5,            // 1 golem: body, tail, two arms, eyes, five pebbles
    4 + 2 * 2 + 4,            // 2 heron: body, neck, head, beak; per side wing and leg; eyes
    2 + 4,                    // 3 reversed: prism, ring, eyes
    1 + 6 + 2 * (4 + 3),      // 4 crab: shell, six barnacles; per side claw, pincer, stalk, eye, three legs
    3 * 2 + 4 + 1,            // 5 leviathan: three humps with fins, eyes, mouth
    3 + 5 + 4,                // 6 kite: sail, two spars, five bows, eyes
    2 * (2 + 4),              // 7 colon: per dot the dot, its ring and its eyes
    3 + 2 * (2 + 2) + 1 + 4,  // 8 hound: body, head, snout; per side ear, gear, two legs; tail; eyes
    7 + 4,                    // 9 clockwork: case, hood, dial, two hands, rod, bob; eyes
    2 + 3 * 2 + 4 + 1,        // 10 jester: body, base, three hat points with bells, eyes, grin
    3 * (1 + 6) + 1 + 4,      // 11 fondant: three tiers of six pearls, crown, eyes
    5 * 2 + 2 + 4,            // 12 wyrmling: five segments with glows, horns, eyes
    4 + 4 + 4,                // 13 semicolon: two dots, glow, tail, four cracks, eyes
    1 + 2 * 4 + 1,            // 14 owl: body; per side wing, tuft, eye disc, iris; beak
    2 + 2 * 3 + 4,            // 15 titan: torso, head; per side arm, leg, spike; eyes
    1 + 4 + 2 + 4,            // 16 moth: body, four wings, antennae, eyes
    1 + 6 + 1 + 2 + 4,        // 17 editor: page, six lines, strike, pen and nib, eyes
    4,                        // 18 sentinel: core, two rings, eye slit
    4 + 1 + 2 + 4,            // 19 Ghor: robe, hem, head, hood, eyes, sleeves, two stones with glows
};

// Mirrors the guardian tests below: body, partA, partB and eyes are counted separately. For
// bodyShape 3, partA 4, partB 7 and eyes 2, this gives 2 + 8 + 1 + 4 = 15.
int guardianParts(const BossInfo& row) {
    // Shape 3 is the two-part cone body; every other shape, unknown ones included, is a single
    // part.
    const auto bodyParts = [](int shape) { return shape == 3 ? 2 : 1; };
    const auto extraParts = [](int kind) {
        switch (kind) {
        // Legs (kind 2) and the swaying balls (kind 6) are four parts each and spikes (kind 4) are
        // eight; kinds past the table fall back to the single gold crown.
        case 0: case 1: case 3: case 5: return 2;
        case 2: case 6: return 4;
        case 4: return 8;
        default: return 1;
        }
    };
    // One eye draws an eye and a pupil, two eyes draw two of each, and any other count draws three
    // glowing eyes.
    const int eyeParts = row.eyes == 1 ? 2 : row.eyes == 2 ? 4 : 3;
    return bodyParts(row.bodyShape) + extraParts(row.partA) + extraParts(row.partB) + eyeParts;
}

TEST_F(BossFigure, EveryRowDrawsTheParts) {
    // Rows 0 to 19 use the hand counts and the rest use the guardian formula; row 0 gives 15
    // parts, 16 with its shadow and 21 stunned.
    for (int row = 0; row < 100; ++row) {
        const int body = row < 20 ? kStoryParts[row] : guardianParts(bossTable()[std::size_t(row)]);
        EXPECT_EQ(int(drawn(fightOf(row)).size()), body + 1) << "row " << row << " plain, with its shadow";
        // Stunned adds five draws: four circling stars and one white puff.
        EXPECT_EQ(int(drawn(fightOf(row, BossVulnerable)).size()), body + 1 + 5) << "row " << row << " stunned";
    }
}

TEST_F(BossFigure, GrowsInOverTheIntroAndShrinksAwayInDefeat) {
    struct Case {
        const char* what;
        int state;
        float timer;
        float clock;
        float growth;  // 0: nothing drawn
    };
    // The intro cases fit growth = (2.2 - timer) / 1.6 capped at 1, with nothing drawn below 0.01:
    // 2.18 gives 0.0125, and 2.19 gives 0.00625, so it draws nothing. Defeat fits timer / 2.5 plus
    // a tremble of 0.025·sin(40·clock): clock π/80 adds 0.025, and 3π/80 takes it away.
    const Case cases[] = {
        {"intro start", BossIntro, 2.2f, 0.0f, 0.0f},
        {"intro still below 0.01", BossIntro, 2.19f, 0.0f, 0.0f},
        {"intro just showing", BossIntro, 2.18f, 0.0f, 0.0125f},
        {"intro halfway", BossIntro, 1.4f, 0.0f, 0.5f},
        {"intro grown", BossIntro, 0.6f, 0.0f, 1.0f},
        {"intro end", BossIntro, 0.1f, 0.0f, 1.0f},
        {"defeated halfway", BossDefeated, 1.25f, 0.0f, 0.5f},
        {"defeated trembling out", BossDefeated, 1.25f, kPi / 80.0f, 0.525f},
        {"defeated trembling in", BossDefeated, 1.25f, 3.0f * kPi / 80.0f, 0.475f},
        {"defeated over", BossDefeated, 0.0f, 0.0f, 0.0f},
        {"gone", BossGone, 1.0f, 0.0f, 0.0f},
        {"attacking", BossAttacking, 0.0f, 0.0f, 1.0f},
    };
    // Growth scales the table size, so row 0's body sphere should be growth · d across x.
    const float d = bossTable()[0].size;
    for (const Case& c : cases) {
        BossFight fight = fightOf(0, c.state);
        fight.timer = c.timer;
        painter.clock = c.clock;
        drawn(fight);
        if (c.growth == 0.0f) {
            EXPECT_TRUE(recorder.draws.empty()) << c.what;
            continue;
        }
        const std::vector<RecordedDraw> spheres = recorder.drawsOf(meshes.sphere);
        ASSERT_FALSE(spheres.empty()) << c.what;
        // The first sphere drawn is taken as the body.
        EXPECT_NEAR(scaleAlong(spheres[0], 0), c.growth * d, 1e-4f) << c.what << ": the body";
        ASSERT_EQ(shadows().size(), 1u) << c.what;
        // The shadow stays at 1.1·d whatever the growth.
        EXPECT_NEAR(scaleAlong(shadows()[0], 0), 1.1f * d, 1e-5f) << c.what << ": the shadow keeps its size";
    }
}

TEST_F(BossFigure, FlashesWhiteInAlternateTwentiethsAndSteadyColoursStay) {
    const BossInfo& row = bossTable()[0];
    BossFight fight = fightOf(0);
    // 0.51 · 20 = 10.2 lies in twentieth 10, which flashes; 0.55 · 20 = 11 starts twentieth 11,
    // which does not.
    fight.hitCooldown = 0.51f;
    drawn(fight);
    EXPECT_TRUE(sameColor(recorder.drawsOf(meshes.sphere)[0].color, 255, 255, 255)) << "flash at 0.51";
    // No part keeps the main colour during the flash, so every main-coloured part turned white.
    EXPECT_TRUE(withRgb(row.mainColor).empty());
    EXPECT_EQ(partsIn(meshes.lowSphere, packColor(0, 0, 0)).size(), 2u) << "the pupils stay black";

    fight.hitCooldown = 0.55f;
    drawn(fight);
    EXPECT_EQ(recorder.drawsOf(meshes.sphere)[0].color, row.mainColor) << "no flash at 0.55";
    fight.hitCooldown = 0.0f;
    drawn(fight);
    EXPECT_EQ(recorder.drawsOf(meshes.sphere)[0].color, row.mainColor) << "no flash once the cooldown is over";
}

TEST_F(BossFigure, HalfVisibleFadesEveryFlashingPartButSteadyOnesAndTheShadow) {
    struct Case {
        const char* what;
        int row;
        const Mesh& mesh;
        PackedColor rgb;
        std::vector<int> alphas;  // of every part in that mesh and colour, in rising order
    };
    const auto main = [](int row) { return bossTable()[std::size_t(row)].mainColor; };
    // Fading halves alpha and truncates it: 255 becomes 127, a glass 216 becomes 108, and the
    // sentinel's outer ring goes from 127 to 63. Steady parts keep 255, and the shadow keeps 102.
    const Case cases[] = {
        {"beetle body", 0, meshes.sphere, main(0), {127}},
        {"beetle pupils, steady", 0, meshes.lowSphere, packColor(0, 0, 0), {255, 255}},
        {"shadow, unfaded", 0, meshes.disc, packColor(0, 0, 0), {102}},
        {"heron glass body and head", 2, meshes.sphere, main(2), {108, 108}},
        {"heron glass wings", 2, meshes.lowSphere, main(2), {108, 108}},
        {"colon storm rings", 7, meshes.torus, packColor(150, 220, 255), {44, 44}},
        {"jester's bells faded, its eyes steady", 10, meshes.lowSphere, packColor(255, 255, 255), {127, 127, 127, 255, 255}},
        {"fondant's steady pupils", 11, meshes.lowSphere, packColor(20, 20, 40), {255, 255}},
        {"sentinel's rings, the outer one half clear", 18, meshes.torus, packColor(255, 255, 255), {63, 127}},
        {"Ghor's light glow, fade only", 19, meshes.sphere, packColor(255, 240, 160), {44}},
        {"Ghor's dark glow, fade only", 19, meshes.sphere, packColor(160, 60, 255), {51}},
    };
    for (const Case& c : cases) {
        BossFight fight = fightOf(c.row);
        fight.visibility = 0.5f;
        drawn(fight);
        std::vector<int> alphas;
        for (const RecordedDraw& d : partsIn(c.mesh, c.rgb)) alphas.push_back(colorAlpha(d.color));
        // Sorting makes the check independent of draw order.
        std::sort(alphas.begin(), alphas.end());
        EXPECT_EQ(alphas, c.alphas) << c.what;
    }
}

TEST_F(BossFigure, UntouchableBossesLoseTheirShadowButTheBurrowerShowsFinAndRipple) {
    BossFight plain = fightOf(0);
    plain.untouchable = 1;
    drawn(plain);
    EXPECT_TRUE(shadows().empty());
    // Untouchable drops only the shadow, so row 0 still draws its 15 parts.
    EXPECT_EQ(int(recorder.draws.size()), kStoryParts[0]) << "the body still shows";

    BossFight burrowed = fightOf(5);
    burrowed.untouchable = 1;
    burrowed.hover = -1.2f;
    burrowed.state = BossVulnerable;
    // Clock 2.25 sets both the fin's lean and the ripple's spread.
    painter.clock = 2.25f;
    drawn(burrowed);
    ASSERT_EQ(recorder.draws.size(), 3u) << "shadow, fin and ripple only: no body, no stars";
    ASSERT_EQ(shadows().size(), 1u);
    const std::vector<RecordedDraw> fin = recorder.drawsOf(meshes.cone);
    ASSERT_EQ(fin.size(), 1u);
    EXPECT_EQ(fin[0].color, bossTable()[5].accentColor);
    // The lean is 0.15·sin(3·clock), so at clock 2.25 it is 0.15·sin(6.75), about 0.068.
    const float wobble = 0.15f * std::sin(3.0f * 2.25f);
    // Fin height is hover + 1.7·cos(lean), so with hover -1.2 and no lean the fin stands at 0.5.
    EXPECT_NEAR(placedAt(fin[0]).y, -1.2f + 1.7f * std::cos(wobble), 1e-5f)
        << "the fin stands 0.5 above the floor position, leaning with the wobble";
    const std::vector<RecordedDraw> ripple = recorder.drawsOf(meshes.thinRing);
    ASSERT_EQ(ripple.size(), 1u);
    EXPECT_TRUE(nearVec(placedAt(ripple[0]), Vec3(3.0f, kFloor + 0.05f, -2.0f), 1e-5f));
    EXPECT_NEAR(scaleAlong(ripple[0], 0), 1.65f, 1e-4f) << "1.4 and a quarter second's spread";
    EXPECT_TRUE(sameColor(ripple[0].color, 255, 255, 255, 120));

    burrowed.untouchable = 0;
    drawn(burrowed);
    // With untouchable cleared, the same burrowed and stunned state draws row 5's whole body, its
    // shadow and the five stun draws.
    EXPECT_EQ(int(recorder.draws.size()), kStoryParts[5] + 1 + 5) << "surfaced: the whole body, stunned";
}

TEST_F(BossFigure, StunnedBossWobblesUnderStarsCirclingAboveItInTheWorld) {
    const int row = 9;
    const float d = bossTable()[row].size;
    BossFight fight = fightOf(row, BossVulnerable);
    // Hover lifts the whole figure, so the star and puff heights start from 0.7.
    fight.hover = 0.7f;
    fight.yaw = 0.9f;
    painter.clock = 0.5f;
    drawn(fight);

    const std::vector<RecordedDraw> stars = recorder.drawsOf(meshes.octahedron);
    ASSERT_EQ(stars.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        // Star k sits at angle k·π/2 + 1.5 on a circle of radius 0.7·d around the boss, at 2.4·d +
        // 0.3 above the hover; with clock 0.5 the starting angle is 1.5.
        const float a = float(k) * kHalfPi + 1.5f;
        EXPECT_TRUE(nearVec(placedAt(stars[std::size_t(k)]),
                            Vec3(3.0f + 0.7f * d * std::cos(a), 0.7f + 2.4f * d + 0.3f, -2.0f + 0.7f * d * std::sin(a))));
        EXPECT_TRUE(sameColor(stars[std::size_t(k)].color, 255, 240, 90));
        EXPECT_TRUE(nearVec(scaleOf(stars[std::size_t(k)]), Vec3(0.15f, 0.2f, 0.15f), 1e-5f)) << "full size, not under the root";
    }
    const std::vector<RecordedDraw> puffs = partsIn(meshes.sphere, packColor(255, 255, 255));
    ASSERT_EQ(puffs.size(), 1u);
    // The puff sits 0.3 below the stars' base height of 2.4·d above the hover.
    EXPECT_TRUE(nearVec(placedAt(puffs[0]), Vec3(3.0f, 0.7f + 2.4f * d - 0.3f, -2.0f), 1e-4f));
    EXPECT_TRUE(sameColor(puffs[0].color, 255, 255, 255, 170));

    // The case leans by the wobble: its up axis, turned back by the yaw, has a sideways part.
    const RecordedDraw box = recorder.drawsOf(meshes.cube)[0];
    // This is the same lean as the fin's, 0.15·sin(3·clock), taken at clock 0.5.
    const float roll = 0.15f * std::sin(1.5f);
    const float* m = box.modelView.m;
    // Entries 4 to 6 hold the up axis. Turning its x and z back by the yaw 0.9 leaves the sideways
    // part in the boss's own frame, which is divided by the scale along that axis to compare with
    // -sin(roll).
    const float upX = m[4] * std::cos(0.9f) - m[6] * std::sin(0.9f);
    EXPECT_NEAR(upX / scaleAlong(box, 1), -std::sin(roll), 1e-4f);

    fight.state = BossMoving;
    drawn(fight);
    EXPECT_TRUE(recorder.drawsOf(meshes.octahedron).empty());
    const RecordedDraw stillBox = recorder.drawsOf(meshes.cube)[0];
    const float* still = stillBox.modelView.m;
    // Without the stun, the same measure is zero.
    EXPECT_NEAR(still[4] * std::cos(0.9f) - still[6] * std::sin(0.9f), 0.0f, 1e-5f) << "no wobble";
}

TEST_F(BossFigure, ClockHandsTurnAboutTheDialCentre) {
    const float d = bossTable()[9].size;
    for (const float clock : {0.0f, 1.3f, 4.0f}) {
        painter.clock = clock;
        drawn(fightOf(9));
        const std::vector<RecordedDraw> hands = partsIn(meshes.cube, packColor(30, 20, 10));
        ASSERT_EQ(hands.size(), 2u);
        // Both hands sit at the dial centre, 2·d up and 0.42·d in front, with the second hand 0.01
        // further forward.
        EXPECT_TRUE(nearVec(placedAt(hands[0]), Vec3(3.0f, 2.0f * d, -2.0f + 0.42f * d + 0.05f), 1e-4f));
        EXPECT_TRUE(nearVec(placedAt(hands[1]), Vec3(3.0f, 2.0f * d, -2.0f + 0.42f * d + 0.06f), 1e-4f));
        // The long hand's angle is read from its up axis and wrapped by std::remainder into [-π,
        // π]; at clock 4, -6 wraps to about 0.283.
        EXPECT_NEAR(std::atan2(-hands[0].modelView.m[4], hands[0].modelView.m[5]), std::remainder(-1.5f * clock, kTwoPi),
                    1e-4f)
            << "the long hand's angle";
    }
}

TEST_F(BossFigure, TheReversedHangsUpsideDownInItsOwnTurningFrame) {
    const float d = bossTable()[3].size;
    drawn(fightOf(3));
    // The prism is the five-sided cylinder mesh in the row's main colour.
    const std::vector<RecordedDraw> prism = partsIn(meshes.shapeMesh(ShapeKind::Cylinder, 5), bossTable()[3].mainColor);
    ASSERT_EQ(prism.size(), 1u);
    EXPECT_TRUE(nearVec(placedAt(prism[0]), Vec3(3.0f, 1.3f * d, -2.0f), 1e-4f));
    EXPECT_LT(prism[0].modelView.m[5], 0.0f) << "its up axis points down";
    const std::vector<RecordedDraw> eyes = partsIn(meshes.lowSphere, packColor(255, 255, 255));
    ASSERT_EQ(eyes.size(), 2u) << "white pupils";
    EXPECT_LT(placedAt(eyes[0]).y, 1.3f * d) << "eyes hang below the frame's centre";
}

TEST_F(BossFigure, ARowOutsideTheTableDrawsItsNearestRow) {
    // Rows clamp to 0..99, and the cases include values far outside that range on both sides.
    for (const auto& [row, nearest] : {std::pair{-4, 0}, {100, 99}, {100000, 99}, {-2147483647, 0}}) {
        const std::size_t expected = drawn(fightOf(nearest)).size();
        // Copied because the next draw clears the recorder.
        const std::vector<RecordedDraw> nearestDraws = recorder.draws;
        ASSERT_EQ(drawn(fightOf(row)).size(), expected) << "row " << row;
        // Colours are compared draw by draw in order, so the same parts must come in the same
        // sequence.
        for (std::size_t i = 0; i < expected; ++i) EXPECT_EQ(recorder.draws[i].color, nearestDraws[i].color);
    }
}

// Guardians: the generic body of a made-up row, drawn at the origin with size 2.
class GuardianFigure : public BossFigure {
protected:
    GuardianFigure() {
        row.size = 2.0f;
        row.mainColor = packColor(90, 60, 140);
        row.accentColor = packColor(250, 150, 40);
        // Row 20 is the first past the twenty hand-counted story rows.
        fight.row = 20;
    }

    // The fight's hitCooldown and visibility reach the parts through this look, which is why tests
    // set them on fight.
    BossLook look(float clock = 0.0f) const { return makeBossLook(fight, row, 1.0f, clock); }

    const std::vector<RecordedDraw>& bodyOf(float clock = 0.0f) {
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        painter.drawMinibossBody(row, look(clock));
        return finish();
    }

    const std::vector<RecordedDraw>& partOf(int kind, float clock = 0.0f) {
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        painter.drawMinibossPart(kind, look(clock));
        return finish();
    }

    BossInfo row;
    BossFight fight;
};

TEST_F(GuardianFigure, EveryShapeHasItsBody) {
    // Kind 7 is past the table, so each part is one gold crown, and one eye adds an eye and a
    // pupil.
    row.partA = row.partB = 7;
    row.eyes = 1;
    struct Case {
        int shape;
        const Mesh& mesh;
        std::size_t parts;
    };
    // Shapes -1 and 11 fall back to the six-sided cylinder of shape 6.
    const Case cases[] = {
        {0, meshes.sphere, 1},     {1, meshes.cube, 1},
        {2, meshes.octahedron, 1}, {3, meshes.cone, 2},
        {4, meshes.gear, 1},       {5, meshes.shapeMesh(ShapeKind::Star, 5), 1},
        {6, meshes.shapeMesh(ShapeKind::Cylinder, 6), 1}, {-1, meshes.shapeMesh(ShapeKind::Cylinder, 6), 1},
        {11, meshes.shapeMesh(ShapeKind::Cylinder, 6), 1},
    };
    for (const Case& c : cases) {
        row.bodyShape = c.shape;
        bodyOf();
        ASSERT_EQ(recorder.draws.size(), c.parts + 2 + 2) << "shape " << c.shape << ": body, two crowns, eye and pupil";
        EXPECT_TRUE(recorder.draws[0].isMesh(c.mesh)) << "shape " << c.shape;
        EXPECT_EQ(recorder.draws[0].color, row.mainColor);
        // The body centre sits at 2.2 for every shape but the cone, which sits at 2.6.
        EXPECT_TRUE(nearVec(placedAt(recorder.draws[0]), Vec3(0, c.shape == 3 ? 2.6f : 2.2f, 0)));
    }
}

TEST_F(GuardianFigure, KindsPastTheTableWearTheSteadyGoldCrown) {
    fight.hitCooldown = 0.51f;
    fight.visibility = 0.5f;
    // Kinds 7, 8, 40 and -1 all draw the crown at 2.2 + 2.1 above the origin.
    for (const int kind : {7, 8, 40, -1}) {
        partOf(kind);
        ASSERT_EQ(recorder.draws.size(), 1u) << "kind " << kind;
        EXPECT_TRUE(recorder.draws[0].isMesh(meshes.gear));
        EXPECT_TRUE(sameColor(recorder.draws[0].color, 255, 215, 60)) << "kind " << kind << ": neither flashing nor fading";
        EXPECT_TRUE(nearVec(placedAt(recorder.draws[0]), Vec3(0, 2.2f + 2.1f, 0)));
    }
    partOf(3);
    // Arms are kind 3, and under the same look they flash to white and fade to alpha 127.
    for (const RecordedDraw& d : recorder.draws) EXPECT_TRUE(sameColor(d.color, 255, 255, 255, 127)) << "arms flash";
}

TEST_F(GuardianFigure, EqualKindsDrawTheSamePartTwiceInTheSamePlace) {
    row.bodyShape = 0;
    row.partA = row.partB = 3;
    row.eyes = 2;
    // Clock 0.4 is nonzero, so any time-dependent placement would show, yet both copies still
    // match.
    bodyOf(0.4f);
    const std::vector<RecordedDraw> arms = recorder.drawsOf(meshes.cube);
    ASSERT_EQ(arms.size(), 4u);
    // Draws 0 and 1 come from partA, and draws 2 and 3 from partB.
    EXPECT_EQ(arms[0].modelView, arms[2].modelView);
    EXPECT_EQ(arms[1].modelView, arms[3].modelView);
}

TEST_F(GuardianFigure, PartsArePlacedAsTheirKindSays) {
    const float d = row.size;
    partOf(2);
    ASSERT_EQ(recorder.draws.size(), 4u);
    // Legs are placed from the origin, not from the 2.2 body height.
    const Vec3 feet[4] = {{-0.6f * d, 0.3f * d, -0.5f * d}, {0.6f * d, 0.3f * d, -0.5f * d},
                          {-0.6f * d, 0.3f * d, 0.5f * d}, {0.6f * d, 0.3f * d, 0.5f * d}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(nearVec(placedAt(recorder.draws[std::size_t(i)]), feet[i])) << "leg " << i << ", from the origin";

    partOf(4);
    ASSERT_EQ(recorder.draws.size(), 8u);
    for (const RecordedDraw& spike : recorder.draws) {
        // Offset of the spike from the body centre at height 2.2.
        const Vec3 at = placedAt(spike) - Vec3(0, 2.2f, 0);
        const Vec3 tipAxis{spike.modelView.m[4], spike.modelView.m[5], spike.modelView.m[6]};
        // Each spike's up axis, once normalised, lines up with its offset from the centre.
        EXPECT_NEAR(dotVec3(normalizeVec3(tipAxis), normalizeVec3(at)), 1.0f, 1e-4f) << "spikes point outward";
    }

    const float clock = 0.7f;
    partOf(6, clock);
    ASSERT_EQ(recorder.draws.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        const RecordedDraw& ball = recorder.draws[std::size_t(i - 1)];
        // Ball i sways by 0.3·i·sin(4·clock - i); for i = 1 at clock 0.7 that is 0.3·sin(1.8),
        // about 0.29.
        EXPECT_NEAR(placedAt(ball).x, 0.3f * float(i) * std::sin(4.0f * clock - float(i)), 1e-5f) << "sway, not scaled by d";
        // Odd balls take the look's dark colour and even ones the main colour.
        EXPECT_EQ(ball.color, i % 2 == 1 ? look().dark : row.mainColor);
    }

    partOf(1);
    // 0.9 of 255 truncates to 229.
    for (const RecordedDraw& wing : recorder.draws) EXPECT_EQ(colorAlpha(wing.color), 229) << "wings at 0.9 alpha";
    partOf(5);
    ASSERT_EQ(recorder.draws.size(), 2u);
    // One ring is drawn at full alpha and one at 153, in either order.
    EXPECT_EQ(colorAlpha(recorder.draws[0].color) + colorAlpha(recorder.draws[1].color), 255 + 153) << "halo rings";
}

TEST_F(GuardianFigure, OneTwoOrThreeEyes) {
    row.bodyShape = 0;
    row.partA = row.partB = 7;
    const float d = row.size;
    row.eyes = 1;
    bodyOf();
    EXPECT_EQ(recorder.drawsOf(meshes.lowSphere).size(), 2u) << "one big eye and its pupil";
    row.eyes = 2;
    bodyOf();
    EXPECT_EQ(recorder.drawsOf(meshes.lowSphere).size(), 4u);
    for (const int eyes : {3, 0, 9}) {
        row.eyes = eyes;
        bodyOf();
        // Eye counts 3, 0 and 9 all fall to three glowing eyes.
        const std::vector<RecordedDraw> glowing = recorder.drawsOf(meshes.lowSphere);
        ASSERT_EQ(glowing.size(), 3u) << eyes << " eyes";
        for (const RecordedDraw& eye : glowing) {
            // Glowing eyes are drawn unlit, in the accent colour.
            EXPECT_FALSE(eye.lit);
            EXPECT_EQ(eye.color, row.accentColor);
        }
        // With d = 2 the middle eye sits 0.2 higher, and the outer two are level.
        EXPECT_NEAR(placedAt(glowing[1]).y - placedAt(glowing[0]).y, 0.1f * d, 1e-5f) << "the middle one sits higher";
        EXPECT_NEAR(placedAt(glowing[2]).y, placedAt(glowing[0]).y, 1e-5f);
    }
}

// Rows 10 to 19: which parts flash, which keep their colours.
TEST_F(BossFigure, LateStoryBossesKeepTheirSteadyColoursInTheFlash) {
    BossFight fight = fightOf(10);
    fight.hitCooldown = 0.51f;
    drawn(fight);
    // The bells are white, and two steady eye whites add to their count.
    EXPECT_EQ(partsIn(meshes.lowSphere, packColor(255, 255, 255)).size(), 3u + 2u) << "bells and steady eye whites";
    EXPECT_EQ(partsIn(meshes.lowSphere, packColor(20, 20, 40)).size(), 2u) << "jester's pupils";
    fight.row = 11;
    drawn(fight);
    EXPECT_EQ(partsIn(meshes.lowSphere, packColor(20, 20, 40)).size(), 2u) << "fondant's pupils";
    fight.row = 15;
    drawn(fight);
    // Both titan eye colours are gone, so those eyes turned white with the flash.
    EXPECT_TRUE(partsIn(meshes.lowSphere, packColor(120, 220, 255)).empty()) << "the titan's eyes flash";
    EXPECT_TRUE(partsIn(meshes.lowSphere, packColor(20, 60, 120)).empty());
    fight.row = 19;
    drawn(fight);
    // Ghor's two glows keep their colours through the flash.
    EXPECT_EQ(partsIn(meshes.sphere, packColor(255, 240, 160)).size(), 1u) << "Ghor's light glow";
    EXPECT_EQ(partsIn(meshes.sphere, packColor(160, 60, 255)).size(), 1u) << "Ghor's dark glow";

    fight.row = 16;
    fight.hitCooldown = 0.0f;
    drawn(fight);
    std::vector<int> alphas;
    // With no flash, the moth's accent-coloured low spheres are four wings at 216 and two eyes at
    // 255.
    for (const RecordedDraw& d : partsIn(meshes.lowSphere, bossTable()[16].accentColor)) alphas.push_back(colorAlpha(d.color));
    std::sort(alphas.begin(), alphas.end());
    EXPECT_EQ(alphas, (std::vector<int>{216, 216, 216, 216, 255, 255})) << "four glass wings, two eyes";
}

TEST_F(BossFigure, JesterHatAndWyrmlingHeadAreShapedAsDrawn) {
    const float d10 = bossTable()[10].size;
    drawn(fightOf(10));
    const std::vector<RecordedDraw> points = recorder.drawsOf(meshes.cone);
    // The first cone is the body and the next three are the hat points.
    ASSERT_EQ(points.size(), 4u) << "body and three hat points";
    EXPECT_TRUE(sameColor(points[1].color, 255, 230, 90));
    EXPECT_EQ(points[2].color, bossTable()[10].accentColor);
    EXPECT_TRUE(sameColor(points[3].color, 255, 230, 90));
    const std::vector<RecordedDraw> bells = partsIn(meshes.lowSphere, packColor(255, 255, 255));
    ASSERT_GE(bells.size(), 3u);
    // The bells step 0.2 upward, and the first sits 0.6·d10 left of the centre x of 3.
    EXPECT_NEAR(placedAt(bells[1]).y - placedAt(bells[0]).y, 0.2f, 1e-5f);
    EXPECT_NEAR(placedAt(bells[0]).x - 3.0f, -0.6f * d10, 1e-5f);

    const float d12 = bossTable()[12].size;
    const float clock = 0.3f;
    painter.clock = clock;
    drawn(fightOf(12));
    const std::vector<RecordedDraw> horns = recorder.drawsOf(meshes.cone);
    ASSERT_EQ(horns.size(), 2u);
    // The horns' x values sum to twice the centre of 3, so they are symmetric about it.
    EXPECT_NEAR(placedAt(horns[0]).x + placedAt(horns[1]).x - 6.0f, 0.0f, 1e-5f) << "horns stay centred";
    const std::vector<RecordedDraw> pupils = partsIn(meshes.lowSphere, packColor(0, 0, 0));
    ASSERT_EQ(pupils.size(), 2u);
    // The pupils' midpoint moves with the head by 0.5·sin(5·clock), about 0.499 at clock 0.3.
    EXPECT_NEAR(0.5f * (placedAt(pupils[0]).x + placedAt(pupils[1]).x) - 3.0f, 0.5f * std::sin(5.0f * clock), 1e-5f)
        << "eyes follow the head";
    // With the fight's y at 0, the pupils sit at 0.75·d12.
    EXPECT_NEAR(placedAt(pupils[0]).y, 0.75f * d12, 1e-5f);
}

}  // namespace
