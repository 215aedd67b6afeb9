/*
 * Checks the draws ModelPainter records for platforms. It covers which platforms are hidden, the
 * slab and body of each, the support column and its bands under still platforms, braces toward a
 * climbing tower, figures for special roles, colours chosen by kind and world, and distance
 * culling of scenery. box() and disc() build a 4 × 3 box or a radius-2 disc, 1.2 tall, at a given
 * point, and drawn() clears the recorder and draws one platform in a fresh scene. The painter's
 * pillarFloor sets how far a column reaches down, and its clock drives ghost fades and bounce
 * pulses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/world_table.h"
#include "level/level.h"
#include "render/figure_colors.h"
#include "tests/render/painter_recording.h"

namespace {


Platform box(std::int32_t kind, const Vec3& at = {0, 0, 0}) {
    Platform p = makePlatform(at, 2.0f, 1.5f, 0.0f, false, kind);
    // A half height of 0.6 makes the figure 1.2 tall: a 0.3 slab on top with a 0.9 body beneath
    // it.
    p.halfHeight = 0.6f;
    return p;
}

Platform disc(std::int32_t kind, const Vec3& at = {0, 0, 0}) {
    Platform p = makePlatform(at, 2.0f, 2.0f, 0.0f, true, kind);
    p.halfHeight = 0.6f;
    return p;
}

class PlatformFigure : public PainterRecording {
protected:
    const std::vector<RecordedDraw>& drawn(const Platform& p, int world = 0) {
        // Clearing and restarting the scene leaves only this platform's draws, and finish() ends
        // the pass so that see-through parts are included.
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        painter.drawPlatform(p, world);
        return finish();
    }
};

TEST_F(PlatformFigure, FallenSwallowedAndGhostPlatforms) {
    Platform falling = box(PlatformCrumble);
    falling.crumbleState = CrumbleFalling;
    falling.crumbleFall = 30.0f;
    // The limit is 30: a crumbling platform is still drawn after falling 30 units, and nothing is
    // drawn once it falls past that.
    EXPECT_FALSE(drawn(falling).empty()) << "30 units down it still shows";
    falling.crumbleFall = 30.01f;
    EXPECT_TRUE(drawn(falling).empty());

    Platform swallowed = box(PlatformSolid);
    swallowed.swallowed = 1;
    swallowed.ghost = 1;
    swallowed.role = RoleCrate;
    EXPECT_TRUE(drawn(swallowed).empty());

    Platform ghost = disc(PlatformSolid, {5, 3, 1});
    ghost.home = {4, 2, 0};
    ghost.ghost = 1;
    ghost.role = RoleClimbStep;
    ghost.climbCentre = {20, 0, 0};
    painter.pillarFloor = -100.0f;
    // The ring's alpha is 50 ± 30·sin(3·clock): π/6 lands on the crest, 80, and π/2 on the trough,
    // 20.
    for (const auto& [clock, alpha] : {std::pair{0.0f, 50}, std::pair{kPi / 6, 80}, std::pair{kPi / 2, 20}}) {
        painter.clock = clock;
        const std::vector<RecordedDraw>& parts = drawn(ghost);
        ASSERT_EQ(parts.size(), 1u) << "only the ring: no body, pillar or brace";
        EXPECT_TRUE(parts[0].isMesh(meshes.thinRing));
        EXPECT_TRUE(nearVec(placedAt(parts[0]), {4, 2.05f, 0})) << "at its home";
        EXPECT_TRUE(nearVec(scaleOf(parts[0]), {2, 1, 2}));
        EXPECT_TRUE(sameColor(parts[0].color, 255, 255, 255, alpha)) << "clock " << clock;
        EXPECT_FALSE(parts[0].lit);
    }
}

TEST_F(PlatformFigure, SlabAndBodyOfABox) {
    Platform p = box(PlatformMove, {1, 4, -3});
    p.yaw = 0.5f;
    const std::vector<RecordedDraw>& parts = drawn(p);
    ASSERT_EQ(parts.size(), 2u) << "a moving platform has no pillar";
    // The platform's y is its top. The 0.3 slab is centred 0.15 below it (3.85), and the 0.9 body
    // is centred 0.3 + 0.45 below it.
    EXPECT_TRUE(nearVec(placedAt(parts[0]), {1, 3.85f, -3}));
    EXPECT_TRUE(nearVec(scaleOf(parts[0]), {4, 0.3f, 3}));
    EXPECT_TRUE(nearVec(placedAt(parts[1]), {1, 4 - 0.3f - 0.45f, -3}));
    // The body is inset to 97 % of the slab's width and depth: 4 × 0.97 = 3.88 and 3 × 0.97 =
    // 2.91.
    EXPECT_TRUE(nearVec(scaleOf(parts[1]), {3.88f, 0.9f, 2.91f}));
    // m[8] is the x component of the local z column, so a yaw of 0.5 gives sin(0.5) × 2.91 for the
    // body's depth.
    EXPECT_NEAR(parts[1].modelView.m[8], std::sin(0.5f) * 2.91f, 1e-4f) << "turned by its yaw";
    const WorldInfo& world = worldTable()[0];
    EXPECT_EQ(parts[0].color, world.groundColor);
    EXPECT_EQ(parts[1].color, world.trimColor);
}

TEST_F(PlatformFigure, PhasePlatformsAreSeeThroughAndBraceless) {
    Platform p = box(PlatformPhase);
    p.role = RoleClimbStep;
    p.home = {0, 0, 0};
    p.climbCentre = {6, 0, 0};
    p.solid = 0;
    const std::vector<RecordedDraw>& faint = drawn(p);
    ASSERT_EQ(faint.size(), 2u) << "no brace on a phase step";
    // A phase platform that is not solid drops to alpha 45, and a solid one is drawn at 230.
    for (const RecordedDraw& part : faint) EXPECT_EQ(colorAlpha(part.color), 45);
    p.solid = 1;
    for (const RecordedDraw& part : drawn(p)) EXPECT_EQ(colorAlpha(part.color), 230);
}

TEST_F(PlatformFigure, SurfaceColoursByKindAndWorld) {
    // Phase: both halfway to a pale blue; crumble: ground 35 % toward brown.
    const PackedColor ground = worldTable()[2].groundColor;
    const PackedColor trim = worldTable()[2].trimColor;
    std::vector<RecordedDraw> parts = drawn(box(PlatformPhase), 2);
    ASSERT_EQ(parts.size(), 2u);
    if (scaleAlong(parts[0], 1) > 0.5f) std::swap(parts[0], parts[1]);  // see-through parts are drawn far first
    // The slab's ground colour and the body's trim colour each move halfway to their own pale blue
    // and take alpha 230.
    EXPECT_EQ(parts[0].color, withAlpha(lerpColor(ground, packColor(200, 240, 255), 0.5f), 230));
    EXPECT_EQ(parts[1].color, withAlpha(lerpColor(trim, packColor(160, 200, 255), 0.5f), 230));
    parts = drawn(box(PlatformIce), 2);
    EXPECT_TRUE(sameColor(parts[0].color, 200, 235, 255));
    EXPECT_TRUE(sameColor(parts[1].color, 140, 190, 235));

    EXPECT_TRUE(sameColor(drawn(box(PlatformBounce), 5)[0].color, 120, 230, 255)) << "light blue in world 5";
    EXPECT_TRUE(sameColor(drawn(box(PlatformBounce), 4)[0].color, 255, 120, 200)) << "pink elsewhere";

    // Each moving platform of world 8 is a book: side (60 + (int(7x) & 63), 30, 40 + (int(5z) & 63)).
    Platform book = box(PlatformOrbit);
    // From the formula above, home (1, −1) gives 60 + 7 = 67 and 40 + (−5 & 63) = 40 + 59 = 99.
    // Home (10, 13) gives 60 + (70 & 63) = 66 and 40 + (65 & 63) = 41.
    book.home = {1.0f, 0.0f, -1.0f};
    EXPECT_TRUE(sameColor(drawn(book, 8)[1].color, 67, 30, 99));
    book.home = {10.0f, 0.0f, 13.0f};
    EXPECT_TRUE(sameColor(drawn(book, 8)[1].color, 66, 30, 41));
    // Outside world 8 an orbiting platform keeps the world's plain trim colour.
    EXPECT_EQ(drawn(book, 7)[1].color, worldTable()[7].trimColor);
}

TEST_F(PlatformFigure, PillarsOnlyUnderStillPlatformsWithNoRole) {
    painter.pillarFloor = -50.0f;
    struct Case {
        std::int32_t kind;
        int parts;
    };
    // Slab, body, and for a still platform a column with bands: H = 48.82 gives bands at 4, 11, ..., 46.
    const Case cases[] = {{PlatformSolid, 2 + 1 + 7}, {PlatformMove, 2},     {PlatformOrbit, 2},
                          {PlatformPhase, 2},         {PlatformCrumble, 2},  {PlatformBounce, 2 + 1 + 7 + 1},
                          {PlatformIce, 2 + 1 + 7},   {PlatformSpin, 2},     {PlatformArena, 2 + 1 + 7}};
    // The column's top is 1.2 − 0.02 below the platform's y, as the next test uses, and against a
    // floor of −50 that gives the H above. The bounce kind adds one more part, its ring.
    for (const Case& c : cases) EXPECT_EQ(int(drawn(box(c.kind)).size()), c.parts) << "kind " << c.kind;
    Platform step = box(PlatformSolid);
    step.role = RoleClimbStep;
    // A climb centre at the step's own home still makes it a climb step, and a climb step gets no
    // column.
    step.climbCentre = step.home;
    EXPECT_EQ(drawn(step).size(), 2u) << "a climb step stands on no pillar";
}

TEST_F(PlatformFigure, PillarBandsEverySevenFromFourBelowTheTop) {
    struct Case {
        float height;
        int bands;
    };
    // Bands sit 4, 11, 18, … below the top for as long as they fit: 4.01 holds one, 11.5 and 12.0
    // hold two, and 18.5 holds three. A height of zero or less draws nothing, not even the column.
    const Case cases[] = {{-1.0f, -1}, {0.0f, -1}, {3.99f, 0}, {4.01f, 1}, {11.5f, 2}, {12.0f, 2}, {18.5f, 3}};
    for (const Case& c : cases) {
        Platform p = disc(PlatformSolid, {2, 10, 1});
        const float top = 10.0f - 1.2f + 0.02f;
        painter.pillarFloor = top - c.height;
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        painter.drawPlatformPillar(p, packColor(100, 200, 50));
        const std::vector<RecordedDraw>& parts = finish();
        ASSERT_EQ(int(parts.size()), c.bands + 1) << "height " << c.height;
        if (c.bands < 0) continue;
        EXPECT_TRUE(nearVec(placedAt(parts[0]), {2, top - c.height / 2, 1}, 1e-3f));
        // The column is 1.92 wide under the radius-2 disc and spans the whole height, so its
        // centre is halfway down.
        EXPECT_TRUE(nearVec(scaleOf(parts[0]), {1.92f, c.height, 1.92f}, 1e-3f));
        EXPECT_TRUE(sameColor(parts[0].color, 72, 144, 36)) << "the column 28 % toward black";
        for (int b = 0; b < c.bands; ++b) {
            EXPECT_NEAR(placedAt(parts[std::size_t(b) + 1]).y, top - 4.0f - 7.0f * float(b), 1e-3f);
            EXPECT_TRUE(sameColor(parts[std::size_t(b) + 1].color, 88, 176, 44)) << "bands 12 % toward black";
        }
    }
}

TEST_F(PlatformFigure, GearsForSpinningDiscsAndWorldFourOrbits) {
    Platform spinning = disc(PlatformSpin);
    spinning.spin = 0.8f;
    std::vector<RecordedDraw> parts = drawn(spinning);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[0].isMesh(meshes.gear));
    // The spin of 0.8 turns the gear the same way yaw turns a body: sin(0.8) times the disc's
    // radius of 2.
    EXPECT_NEAR(parts[0].modelView.m[8], std::sin(0.8f) * 2.0f, 1e-4f) << "turned by the spin";
    EXPECT_TRUE(parts[1].isMesh(meshes.cylinder)) << "the axle";
    // The axle is 1.22 tall, just over the platform's 1.2.
    EXPECT_TRUE(nearVec(scaleOf(parts[1]), {0.5f, 1.22f, 0.5f}));

    Platform slab = box(PlatformSpin);
    slab.yaw = 0.3f;
    parts = drawn(slab);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[0].isMesh(meshes.cube)) << "a boxed spin platform is an ordinary slab";

    // Only in world 4 does an orbiting disc become a gear, and a box shape stays a cube slab even
    // there.
    EXPECT_TRUE(drawn(disc(PlatformOrbit), 4)[0].isMesh(meshes.gear));
    EXPECT_TRUE(drawn(disc(PlatformOrbit), 3)[0].isMesh(meshes.cylinder));
    EXPECT_TRUE(drawn(box(PlatformOrbit), 4)[0].isMesh(meshes.cube));
}

TEST_F(PlatformFigure, BounceRingPulsesInTheAccent) {
    Platform pad = box(PlatformBounce, {0, 2, 0});
    // A depth of 1 makes 1 the box's shorter half, and a floor above the pad means no column is
    // drawn.
    pad.halfDepth = 1.0f;
    pad.home = {0, 2, 0};
    painter.pillarFloor = 100.0f;
    painter.clock = 0.0f;
    drawn(pad, 5);
    std::vector<RecordedDraw> rings = recorder.drawsOf(meshes.torus);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_TRUE(nearVec(placedAt(rings[0]), {0, 2.05f, 0}));
    EXPECT_TRUE(nearVec(scaleOf(rings[0]), {0.6f, 0.5f, 0.6f})) << "the shorter half of a box";
    EXPECT_EQ(rings[0].color, worldTable()[5].accentColor);
    painter.clock = kPi / 10;
    drawn(pad, 5);
    rings = recorder.drawsOf(meshes.torus);
    // At clock π/10 the ring has grown by 5 %: 0.6 × (1 + 0.05·sin(5·π/10)) = 0.63.
    EXPECT_NEAR(scaleAlong(rings[0], 0), 0.63f, 1e-5f);
}

TEST_F(PlatformFigure, ArenaDiscHasAnAccentRing) {
    painter.pillarFloor = 100.0f;
    const std::vector<RecordedDraw>& parts = drawn(disc(PlatformArena), 6);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(parts[2].isMesh(meshes.thinRing));
    EXPECT_FALSE(parts[2].lit);
    EXPECT_EQ(parts[2].color, worldTable()[6].accentColor);
    // On an arena disc the body's trim is taken 25 % toward black, and the third part is the unlit
    // accent ring.
    EXPECT_EQ(parts[1].color, lerpColor(worldTable()[6].trimColor, packColor(0, 0, 0), 0.25f));
}

TEST_F(PlatformFigure, ClimbStepBracesTowardTheTower) {
    Platform step = box(PlatformSolid, {0, 5, 0});
    step.role = RoleClimbStep;
    step.home = {0, 5, 0};
    step.climbCentre = {0.3f, 0, 0.3f};
    EXPECT_EQ(drawn(step).size(), 2u) << "within 0.5 of the centre: no brace";

    step.climbCentre = {4, 0, 0};
    const std::vector<RecordedDraw>& parts = drawn(step);
    ASSERT_EQ(parts.size(), 4u);
    const RecordedDraw& beam = parts[2];
    // The beam runs from the step to the tower's centre, so it is 4 long along +x and centred at x
    // 2, 0.66 below the top. The strut stands three quarters of the way along, at x 3, under the
    // body (1.2 + 0.6 below the top).
    EXPECT_TRUE(nearVec(placedAt(beam), {2, 5 - 0.66f, 0}));
    EXPECT_TRUE(nearVec(scaleOf(beam), {1.4f, 0.72f, 4}));
    EXPECT_NEAR(beam.modelView.m[8], 4.0f, 1e-4f) << "its length points at the tower (+x)";
    const RecordedDraw& strut = parts[3];
    EXPECT_TRUE(nearVec(placedAt(strut), {3, 5 - 1.2f - 0.6f, 0}));
    EXPECT_EQ(beam.color, lerpColor(worldTable()[0].trimColor, packColor(0, 0, 0), 0.3f));
}

TEST_F(PlatformFigure, RoleFigures) {
    Platform crate = box(PlatformSolid, {0, 2, 0});
    crate.role = RoleCrate;
    painter.pillarFloor = -100.0f;
    std::vector<RecordedDraw> parts = drawn(crate);
    ASSERT_EQ(parts.size(), 4u) << "box, two bands, strap; no pillar";
    // The crate's box is centred half of its 1.2 height below the top (2 − 0.6 = 1.4), with its
    // bands 0.48 above and below that centre.
    EXPECT_TRUE(nearVec(placedAt(parts[0]), {0, 1.4f, 0}));
    EXPECT_TRUE(nearVec(placedAt(parts[1]), {0, 1.4f - 0.48f, 0}));
    EXPECT_TRUE(nearVec(placedAt(parts[2]), {0, 1.4f + 0.48f, 0}));
    EXPECT_TRUE(sameColor(parts[0].color, 170, 115, 60));

    Platform block = box(PlatformSolid);
    block.role = RoleCrateBlock;
    block.home = {1.5f, 0, 0};
    parts = drawn(block);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].isMesh(meshes.lowSphere));
    // As with yaw, m[8] is sin(angle) times the depth scale, here 1.725, with the angle taken from
    // the home x of 1.5.
    EXPECT_NEAR(parts[0].modelView.m[8], std::sin(1.5f) * 1.725f, 1e-4f) << "turned by its home x";

    Platform column = disc(PlatformSolid, {0, 10, 0});
    column.role = RoleClimbColumn;
    column.halfHeight = 5.0f;
    parts = drawn(column, 1);
    ASSERT_EQ(parts.size(), 5u) << "column, rings 2, 5 and 8 below the top, spire";
    EXPECT_TRUE(parts[4].isMesh(meshes.cone));
    // parts[3] is the ring 8 below the column's top at 10, so it sits at y 2.
    EXPECT_NEAR(placedAt(parts[3]).y, 2.0f, 1e-5f);

    Platform pillar = disc(PlatformSolid);
    pillar.role = RoleSwitchPillar;
    parts = drawn(pillar, 3);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].color, worldTable()[3].groundColor) << "the top plate";
}

TEST_F(PlatformFigure, SceneryIsCulledByDistanceFromTheEye) {
    Level level;
    level.world = 0;
    // With the eye at x 10, one platform is 150 away along x and the other 150.5 away along z; the
    // tree is 120 above the eye and the hidden decoration 120.5 away along −x. So platforms are
    // cut between 150 and 150.5, and decorations between 120 and 120.5.
    const Vec3 eye{10, 0, 0};
    Platform nearOne = box(PlatformMove, {10 + 150.0f, 0, 0});
    Platform farOne = box(PlatformMove, {10, 0, 150.5f});
    level.platforms = {nearOne, farOne};
    Decoration tree;
    tree.pos = {10, 120.0f, 0};
    Decoration hidden;
    hidden.pos = {10 - 120.5f, 0, 0};
    Decoration island;
    island.pos = {1000, 0, 1000};
    island.distant = 1;
    level.decorations = {tree, hidden, island};
    renderer.cameraPos = eye;
    painter.drawLevelScenery(level, eye);
    finish();
    EXPECT_EQ(recorder.drawsOf(meshes.cube).size(), 2u) << "only the platform at 150";
    EXPECT_EQ(recorder.drawsOf(meshes.sphere).size(), 1u) << "only the tree at 120";
    EXPECT_EQ(recorder.drawsOf(meshes.cone).size(), 2u) << "the far island, always";
}

}  // namespace
