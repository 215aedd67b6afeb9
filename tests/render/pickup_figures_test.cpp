/*
 * Checks the draw calls ModelPainter records for pickups, enemy shots and boss hazards: which
 * meshes are used, how many parts, their colour and lighting, and the placement, scale and axes
 * read back from each model-view matrix. Each test sets the painter's clock, draws through
 * drawn(), which clears the recorder and runs a fresh scene so that only that figure's draws
 * remain, and then filters the draws by mesh. Expected numbers are worked out from the
 * clock-driven bobbing, turning and pulsing. Boss hazard colours come from the boss table row of
 * the fight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "content/boss_table.h"
#include "gameplay/boss_fight.h"
#include "gameplay/level_effects.h"
#include "tests/render/painter_recording.h"

namespace {

// Column `axis` of a draw's model matrix: where the part's local axis points, scaled.
Vec3 axisOf(const RecordedDraw& draw, int axis) {
    // Unlike scaleAlong this keeps the direction, so a test can tell which way a part's axis
    // points, for instance a cone turned upside down.
    const float* m = draw.modelView.m;
    return {m[4 * axis], m[4 * axis + 1], m[4 * axis + 2]};
}

// Maps sin(p) from [−1, 1] onto [80, 255]: at p = 0 it gives int(0.5 × 175 + 80) = 167.
std::uint8_t cycling(float p) { return std::uint8_t(int((0.5f * std::sin(p) + 0.5f) * 175.0f + 80.0f)); }

class PickupFigures : public PainterRecording {
protected:
    const std::vector<RecordedDraw>& drawn(const std::function<void()>& draw) {
        // Clearing and restarting the scene keeps earlier draws from the same test out of the
        // result, and finish() ends the pass so that translucent parts are included.
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        draw();
        return finish();
    }

    // Reads from the most recent drawn() result and keeps draw order, so an index picks the n-th
    // part of that mesh.
    std::vector<RecordedDraw> partsOf(const Mesh& mesh) const { return recorder.drawsOf(mesh); }
};

TEST_F(PickupFigures, TheHeartBobsAndTurnsWithItsPointDown) {
    const Vec3 p{2.0f, 1.0f, -3.0f};
    painter.clock = 0.0f;
    drawn([&] { painter.drawHeartPickup(p); });
    const std::vector<RecordedDraw> lobes = partsOf(meshes.lowSphere);
    const std::vector<RecordedDraw> point = partsOf(meshes.cone);
    ASSERT_EQ(lobes.size(), 2u);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(recorder.draws.size(), 3u);
    for (const RecordedDraw& part : recorder.draws) {
        EXPECT_TRUE(sameColor(part.color, 255, 60, 90));
        EXPECT_TRUE(part.lit);
    }
    // At clock 0 both the bob and the turn are zero, so the lobes sit exactly 0.13 either side of
    // the point and 0.08 above it.
    EXPECT_TRUE(nearVec(placedAt(lobes[0]), p + Vec3{-0.13f, 0.08f, 0.0f}));
    EXPECT_TRUE(nearVec(placedAt(lobes[1]), p + Vec3{0.13f, 0.08f, 0.0f}));
    EXPECT_TRUE(nearVec(scaleOf(lobes[0]), {0.2f, 0.2f, 0.15f}));
    EXPECT_TRUE(nearVec(placedAt(point[0]), p + Vec3{0.0f, -0.12f, 0.0f}));
    EXPECT_TRUE(nearVec(axisOf(point[0], 1), {0.0f, -0.35f, 0.0f})) << "apex down";

    painter.clock = 0.5f;
    drawn([&] { painter.drawHeartPickup(p); });
    // At clock 0.5 the expected turn of 1 rad and bob of 0.12·sin(1.5) match turning at 2 rad/s
    // and bobbing at 3 rad/s; the right lobe's x offset turns about y into (0.13·cos 1, 0,
    // −0.13·sin 1).
    const float turn = 1.0f;
    const Vec3 root = p + Vec3{0.0f, 0.12f * std::sin(1.5f), 0.0f};
    EXPECT_TRUE(nearVec(placedAt(partsOf(meshes.lowSphere)[1]),
                        root + Vec3{0.13f * std::cos(turn), 0.08f, -0.13f * std::sin(turn)}));
}

// The ink sits on the sheet's front face only; the glow ring stays put while the page bobs.
TEST_F(PickupFigures, TheLostPageWithItsInkAndAGlowRingThatStaysPut) {
    const Vec3 p{0.0f, 3.0f, 5.0f};
    painter.clock = 0.0f;
    drawn([&] { painter.drawLostPage(p); });
    const std::vector<RecordedDraw> cubes = partsOf(meshes.cube);
    ASSERT_EQ(cubes.size(), 5u);
    const RecordedDraw& sheet = cubes[0];
    EXPECT_TRUE(sameColor(sheet.color, 250, 240, 210));
    EXPECT_TRUE(sheet.lit);
    EXPECT_TRUE(nearVec(scaleOf(sheet), {0.55f, 0.75f, 0.04f}));
    // The sheet's depth scale is 0.04, so its front face lies 0.02 in front of its centre; each
    // ink line's placement minus 0.005 must reach that face.
    const float front = p.z + 0.02f;
    for (int i = 1; i <= 4; ++i) {
        const RecordedDraw& ink = cubes[std::size_t(i)];
        EXPECT_TRUE(sameColor(ink.color, 90, 70, 50));
        EXPECT_FALSE(ink.lit);
        // The ink lines step down by 0.13 from 0.2 above the centre, at +0.2, +0.07, −0.06 and
        // −0.19.
        EXPECT_NEAR(placedAt(ink).y, p.y + 0.2f - 0.13f * float(i - 1), 1e-5f);
        EXPECT_GT(placedAt(ink).z - 0.005f, front - 1e-6f) << "in front of the sheet";
    }
    const std::vector<RecordedDraw> ring = partsOf(meshes.thinRing);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_TRUE(sameColor(ring[0].color, 255, 240, 180, 120));
    EXPECT_FALSE(ring[0].lit);
    EXPECT_TRUE(nearVec(placedAt(ring[0]), p + Vec3{0.0f, -0.9f, 0.0f}));

    painter.clock = 0.7f;
    drawn([&] { painter.drawLostPage(p); });
    // At clock 0.7 the sheet has risen by 0.15·sin(1.4), while the ring is still 0.9 under p.
    EXPECT_NEAR(placedAt(partsOf(meshes.cube)[0]).y, p.y + 0.15f * std::sin(1.4f), 1e-5f);
    EXPECT_TRUE(nearVec(placedAt(partsOf(meshes.thinRing)[0]), p + Vec3{0.0f, -0.9f, 0.0f}));
    EXPECT_TRUE(nearVec(scaleOf(partsOf(meshes.thinRing)[0]), {0.8f, 1.0f, 0.8f}));
}

TEST_F(PickupFigures, ThePortalThrobsWithThreeHuesAndAMembraneSeenFromBothSides) {
    const Vec3 p{1.0f, 0.5f, 2.0f};
    const float c = 0.3f;
    painter.clock = c;
    drawn([&] { painter.drawPortal(p, 2.0f); });
    // The expected scale factor is the size argument of 2 times a pulse of ±4 % at 4 rad/s. The
    // torus radii are 1.5, 1.2 and 0.9 times that factor.
    const float k = 2.0f * (1.0f + 0.04f * std::sin(4.0f * c));
    const std::vector<RecordedDraw> tori = partsOf(meshes.torus);
    ASSERT_EQ(tori.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const RecordedDraw& torus = tori[std::size_t(i)];
        // Each torus's hue phase is 2·(i + clock), with green and blue trailing red by 2.1 and
        // 4.2, so neighbouring tori show different colours.
        const float phase = 2.0f * (float(i) + c);
        EXPECT_TRUE(sameColor(torus.color, cycling(phase), cycling(phase + 2.1f), cycling(phase + 4.2f)));
        EXPECT_FALSE(torus.lit);
        EXPECT_TRUE(nearVec(placedAt(torus), p + Vec3{0.0f, 1.8f, 0.0f}));
        EXPECT_NEAR(scaleAlong(torus, 0), (1.5f - 0.3f * float(i)) * k, 1e-4f);
    }
    const std::vector<RecordedDraw> discs = partsOf(meshes.disc);
    ASSERT_EQ(discs.size(), 2u);
    for (const RecordedDraw& disc : discs) {
        EXPECT_TRUE(sameColor(disc.color, 255, 255, 255, 120));
        EXPECT_TRUE(nearVec(scaleOf(disc), {1.3f * k, k, 1.3f * k}));
    }
    const Vec3 faceA = axisOf(discs[0], 1), faceB = axisOf(discs[1], 1);
    // Two discs with opposite local y axes, each of length k, give a dot product of −k².
    EXPECT_NEAR(dotVec3(faceA, faceB), -k * k, 1e-3f) << "the two discs face opposite ways";

    // A size of 0 still records all five parts, each with zero scale.
    drawn([&] { painter.drawPortal(p, 0.0f); });
    ASSERT_EQ(recorder.draws.size(), 5u) << "a closed portal is still submitted";
    for (const RecordedDraw& part : recorder.draws) EXPECT_TRUE(nearVec(scaleOf(part), {0.0f, 0.0f, 0.0f}));
}

TEST_F(PickupFigures, TheGlowOrbIsTwoCrystalsInAFaintHalo) {
    const Vec3 p{0.0f, 1.6f, 0.0f};
    const float c = 0.4f;
    painter.clock = c;
    // With size 0.9 the upright crystal is 0.45 wide (half the size) and 0.81 tall (0.9 × 0.9);
    // the second crystal has the same proportions but lies on its side.
    drawn([&] { painter.drawGlowOrb(p, 0.9f, packColor(120, 200, 90, 200)); });
    const std::vector<RecordedDraw> crystals = partsOf(meshes.octahedron);
    ASSERT_EQ(crystals.size(), 2u);
    for (const RecordedDraw& crystal : crystals) {
        EXPECT_TRUE(sameColor(crystal.color, 120, 200, 90, 200));
        EXPECT_FALSE(crystal.lit);
        EXPECT_TRUE(nearVec(placedAt(crystal), p));
    }
    EXPECT_TRUE(nearVec(scaleOf(crystals[0]), {0.45f, 0.81f, 0.45f}));
    EXPECT_NEAR(axisOf(crystals[0], 0).z, -0.45f * std::sin(c), 1e-5f) << "turning at 1 rad/s";
    EXPECT_TRUE(nearVec(scaleOf(crystals[1]), {0.81f, 0.45f, 0.45f}));
    EXPECT_TRUE(nearVec(axisOf(crystals[1], 0), {0.0f, 0.81f, 0.0f})) << "lying on its side";
    const std::vector<RecordedDraw> halo = partsOf(meshes.sphere);
    ASSERT_EQ(halo.size(), 1u);
    EXPECT_TRUE(sameColor(halo[0].color, 120, 200, 90, 50));
    // The halo's base size of 1.08 is 1.2 × 0.9; it pulses by ±8 % at 3 rad/s and is drawn at
    // alpha 50.
    EXPECT_NEAR(scaleAlong(halo[0], 1), 1.08f * (1.0f + 0.08f * std::sin(3.0f * c)), 1e-5f);
}

TEST_F(PickupFigures, ShotsAreBallsOrDartsAndHomingOnesGlow) {
    const float c = 0.1f;
    painter.clock = c;
    const PackedColor color = packColor(255, 200, 100, 250);
    auto shot = [&](int style, bool homing, const Vec3& vel) {
        EnemyShot s;
        s.pos = {1.0f, 2.0f, 3.0f};
        s.vel = vel;
        s.size = 0.4f;
        s.color = color;
        s.style = style;
        s.homing = homing;
        return s;
    };
    // Only the body of a homing ball throbs. At clock 0.1 the factor is 1 + 0.15·sin(1.2) ≈ 1.14.
    const float throb = 1.0f + 0.15f * std::sin(12.0f * c);
    const struct {
        const char* what;
        EnemyShot shot;
        int balls;
        float ballSize;
        int darts;
        bool halo;
    } cases[] = {
        {"a ball", shot(0, false, {1.0f, 0.0f, 0.0f}), 1, 0.4f, 0, false},
        {"a homing ball", shot(0, true, {1.0f, 0.0f, 0.0f}), 2, 0.4f * throb, 0, true},
        {"a dart", shot(1, false, {3.0f, 0.0f, 4.0f}), 0, 0.0f, 1, false},
        {"a homing dart", shot(1, true, {3.0f, 0.0f, 4.0f}), 1, 0.0f, 1, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        drawn([&] { painter.drawEnemyShot(k.shot); });
        const std::vector<RecordedDraw> balls = partsOf(meshes.lowSphere);
        ASSERT_EQ(int(balls.size()), k.balls);
        ASSERT_EQ(int(partsOf(meshes.octahedron).size()), k.darts);
        for (const RecordedDraw& part : recorder.draws) EXPECT_FALSE(part.lit);
        std::vector<RecordedDraw> halos, bodies;
        // The halo is told apart from the body by its alpha of 75; the body keeps the shot's own
        // colour at alpha 250.
        for (const RecordedDraw& ball : balls) (colorAlpha(ball.color) == 75 ? halos : bodies).push_back(ball);
        EXPECT_EQ(halos.size(), k.halo ? 1u : 0u);
        if (k.halo) {
            EXPECT_NEAR(scaleAlong(halos[0], 0), 1.7f * 0.4f, 1e-5f) << "a halo does not throb";
        }
        if (!bodies.empty()) {
            EXPECT_EQ(bodies[0].color, color);
            EXPECT_NEAR(scaleAlong(bodies[0], 0), k.ballSize, 1e-5f);
        }
        if (k.darts) {
            const RecordedDraw dart = partsOf(meshes.octahedron)[0];
            // A velocity of (3, 0, 4) normalises to (0.6, 0, 0.8), and the dart's long axis has
            // length 0.42 along that direction.
            EXPECT_TRUE(nearVec(axisOf(dart, 1), Vec3{0.6f, 0.0f, 0.8f} * 0.42f)) << "lying along its travel";
            EXPECT_NEAR(scaleAlong(dart, 0), 0.18f, 1e-5f);
            EXPECT_NEAR(scaleAlong(dart, 2), 0.18f, 1e-5f);
            EXPECT_TRUE(nearVec(placedAt(dart), k.shot.pos));
        }
    }

    const struct {
        Vec3 vel;
        Vec3 along;
    } darts[] = {{{3.0f, -5.0f, 4.0f}, {0.6f, 0.0f, 0.8f}}, {{0.0f, 7.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
                 {{0.0f, -2.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    // Only the horizontal part of the velocity sets the direction: (3, −5, 4) still gives (0.6, 0,
    // 0.8), and a purely vertical velocity, up or down, falls back to +z.
    for (const auto& d : darts) {
        drawn([&] { painter.drawEnemyShot(shot(1, false, d.vel)); });
        EXPECT_TRUE(nearVec(axisOf(partsOf(meshes.octahedron)[0], 1), d.along * 0.42f))
            << "its vertical speed never tilts it";
    }
}

class BossHazardFigures : public PickupFigures {
protected:
    // Starts a fight with no hazards; the row decides whose accent and main colours the hazards
    // take.
    BossFight fightOf(int row) {
        BossFight fight;
        fight.row = row;
        return fight;
    }
};

// Rings fade over their last second and never pass 0.9 of the accent's alpha.
TEST_F(BossHazardFigures, RingsFadeAsTheirLifeRunsOut) {
    const PackedColor accent = bossTable()[20].accentColor;
    // For an opaque accent the cap is 0.9 × 255 = 229.5, which is stored as 229. Below one second
    // of life the alpha is scaled by the life left: 0.5 s gives 114, and 0.01 s gives 2.
    const struct {
        float life;
        int alpha;
    } cases[] = {{1.9f, 229}, {1.0f, 229}, {0.5f, 114}, {0.01f, 2}};
    for (const auto& c : cases) {
        BossFight fight = fightOf(20);
        fight.rings.push_back({{1.0f, 0.5f, 2.0f}, 3.0f, 9.0f, c.life});
        drawn([&] { painter.drawBossHazards(fight, 0.5f); });
        const std::vector<RecordedDraw> ring = partsOf(meshes.ring);
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_TRUE(sameColor(ring[0].color, colorRed(accent), colorGreen(accent), colorBlue(accent), c.alpha));
        // The ring is raised 0.08 above its own y of 0.5.
        EXPECT_TRUE(nearVec(placedAt(ring[0]), {1.0f, 0.58f, 2.0f}));
        EXPECT_TRUE(nearVec(scaleOf(ring[0]), {3.5f, 1.0f, 3.5f}));
        EXPECT_FALSE(ring[0].lit);
    }
}

// A beam shows its thin red strip on the floor while it warns, then the thick light bar.
TEST_F(BossHazardFigures, BeamsWarnThenSweepAtTheFloorHeightGiven) {
    const PackedColor accent = bossTable()[0].accentColor;  // 150, 255, 200, 255
    BossFight fight = fightOf(0);
    // The bar spans 10 units along the beam's angle starting from x = 2, so its centre is at x =
    // 7. Its height comes from the floor argument of 1.0: +0.05 while warning and +0.6 once live.
    // The beam's own y of 9 is not used.
    fight.beams.push_back({{2.0f, 9.0f, 0.0f}, kHalfPi, 1.5f, 10.0f, 0.4f, 3.4f});
    drawn([&] { painter.drawBossHazards(fight, 1.0f); });
    std::vector<RecordedDraw> bar = partsOf(meshes.cube);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_TRUE(sameColor(bar[0].color, 255, 60, 60, 140));
    EXPECT_TRUE(nearVec(placedAt(bar[0]), {7.0f, 1.05f, 0.0f}));
    EXPECT_TRUE(nearVec(scaleOf(bar[0]), {0.15f, 0.04f, 10.0f}));
    EXPECT_TRUE(nearVec(axisOf(bar[0], 2), {10.0f, 0.0f, 0.0f}));

    fight.beams[0].warning = 0.0f;
    drawn([&] { painter.drawBossHazards(fight, 1.0f); });
    bar = partsOf(meshes.cube);
    ASSERT_EQ(bar.size(), 1u);
    // The live bar's colour is the accent moved 40 % toward white. For the accent 150, 255, 200
    // that gives 192, 255, 222, at alpha 216.
    auto light = [](int v) { return int((255.0f - float(v)) * 0.4f + float(v)); };
    EXPECT_TRUE(sameColor(bar[0].color, light(colorRed(accent)), light(colorGreen(accent)), light(colorBlue(accent)),
                          216));
    EXPECT_TRUE(nearVec(placedAt(bar[0]), {7.0f, 1.6f, 0.0f}));
    EXPECT_TRUE(nearVec(scaleOf(bar[0]), {0.35f, 0.35f, 10.0f}));
    EXPECT_FALSE(bar[0].lit);
}

// A drop comes down from 14 units over a target circle that grows and darkens, then stands
// as a column of light; the Thunder Kite's drops are pale yellow and unlit.
TEST_F(BossHazardFigures, DropsFallOntoTheirTargetCircles) {
    // Falls of 1.1 and 5.0 give the same height and circle, so the fall counts only up to 1.1.
    // Half of that, 0.55, gives half of the 14-unit drop above the 0.6 base (7.6), a circle of 1.2
    // and alpha 170. A fall of zero gives the column, a circle of 1.5 and alpha 220.
    const struct {
        int row;
        float fall;
        bool ball;
        float height;
        float circle;
        int circleAlpha;
    } cases[] = {{20, 1.1f, true, 14.6f, 0.9f, 120}, {20, 5.0f, true, 14.6f, 0.9f, 120},
                 {20, 0.55f, true, 7.6f, 1.2f, 170}, {20, 0.0f, false, 0.0f, 1.5f, 220},
                 {6, 0.55f, true, 7.6f, 1.2f, 170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fall);
        const BossInfo& row = bossTable()[std::size_t(c.row)];
        BossFight fight = fightOf(c.row);
        fight.drops.push_back({{3.0f, 2.0f, -1.0f}, c.fall, 0.35f});
        drawn([&] { painter.drawBossHazards(fight, 2.0f); });
        const std::vector<RecordedDraw> circle = partsOf(meshes.disc);
        ASSERT_EQ(circle.size(), 1u);
        EXPECT_TRUE(sameColor(circle[0].color, 255, 40, 40, c.circleAlpha));
        EXPECT_NEAR(scaleAlong(circle[0], 0), c.circle, 1e-4f);
        // The target circle lies 0.06 above the drop's y of 2.
        EXPECT_TRUE(nearVec(placedAt(circle[0]), {3.0f, 2.06f, -1.0f}));
        const std::vector<RecordedDraw> ball = partsOf(meshes.lowSphere);
        const std::vector<RecordedDraw> column = partsOf(meshes.cylinder);
        ASSERT_EQ(ball.size(), c.ball ? 1u : 0u);
        ASSERT_EQ(column.size(), c.ball ? 0u : 1u);
        if (!c.ball) {
            const PackedColor a = row.accentColor;
            EXPECT_TRUE(sameColor(column[0].color, colorRed(a), colorGreen(a), colorBlue(a), 178));
            // The column stands on the drop's y of 2; it is 8 tall, so its centre is 4 higher, at
            // y 6.
            EXPECT_TRUE(nearVec(placedAt(column[0]), {3.0f, 6.0f, -1.0f}));
            EXPECT_TRUE(nearVec(scaleOf(column[0]), {0.4f, 8.0f, 0.4f}));
            continue;
        }
        // The ball's centre is the drop's y plus the height of the case.
        EXPECT_NEAR(placedAt(ball[0]).y, 2.0f + 0.6f + (c.height - 0.6f), 1e-4f);
        if (c.row == 6) {
            EXPECT_TRUE(sameColor(ball[0].color, 255, 250, 150));
            EXPECT_FALSE(ball[0].lit);
        } else {
            // Rows other than 6 draw a lit ball 30 % of the way from the boss's main colour to its
            // accent.
            EXPECT_EQ(ball[0].color, lerpColor(row.mainColor, row.accentColor, 0.3f));
            EXPECT_TRUE(ball[0].lit);
        }
    }
}

TEST_F(BossHazardFigures, BlastsFlickerWhileArmingThenStandAsPillars) {
    const PackedColor a = bossTable()[13].accentColor;
    BossFight fight = fightOf(13);
    fight.blasts.push_back({{-4.0f, 0.0f, 4.0f}, 1.8f, 0.5f, 0.6f});
    // At these clocks 20·clock is 0, π/2 and 3π/2, so a flicker of sin(20·clock) lands on zero,
    // crest and trough, giving 127, 127 + 38 and 127 − 38.
    const struct {
        float clock;
        int alpha;
    } flicker[] = {{0.0f, 127}, {kPi / 40.0f, 165}, {3.0f * kPi / 40.0f, 89}};
    for (const auto& f : flicker) {
        painter.clock = f.clock;
        drawn([&] { painter.drawBossHazards(fight, 0.0f); });
        const std::vector<RecordedDraw> disc = partsOf(meshes.disc);
        ASSERT_EQ(disc.size(), 1u);
        EXPECT_TRUE(sameColor(disc[0].color, colorRed(a), colorGreen(a), colorBlue(a), f.alpha));
        EXPECT_TRUE(nearVec(scaleOf(disc[0]), {1.8f, 1.0f, 1.8f}));
        EXPECT_TRUE(partsOf(meshes.cylinder).empty());
    }
    // Once armed, the disc gives way to a pillar 3 tall standing on the blast's y of 0, so it is
    // centred at 1.5, with alpha 191.
    fight.blasts[0].arming = 0.0f;
    drawn([&] { painter.drawBossHazards(fight, 0.0f); });
    const std::vector<RecordedDraw> pillar = partsOf(meshes.cylinder);
    ASSERT_EQ(pillar.size(), 1u);
    EXPECT_TRUE(sameColor(pillar[0].color, colorRed(a), colorGreen(a), colorBlue(a), 191));
    EXPECT_TRUE(nearVec(placedAt(pillar[0]), {-4.0f, 1.5f, 4.0f}));
    EXPECT_TRUE(nearVec(scaleOf(pillar[0]), {1.8f, 3.0f, 1.8f}));
    EXPECT_TRUE(partsOf(meshes.disc).empty());
}

// Every list in one fight, and a row from outside the boss table read as its nearest row.
TEST_F(BossHazardFigures, EveryHazardOfAFightAndRowsOutsideTheTable) {
    // Row −7 reads as row 0, while 100 and 5000 both read as row 99, the last row.
    for (const int row : {-7, 100, 5000}) {
        BossFight fight = fightOf(row);
        fight.rings.push_back({{}, 2.0f, 8.0f, 1.0f});
        fight.beams.push_back({{}, 0.0f, 1.0f, 12.0f, 0.0f, 1.0f});
        fight.drops.push_back({{}, 0.5f, 0.35f});
        fight.blasts.push_back({{}, 1.8f, 0.0f, 0.6f});
        drawn([&] { painter.drawBossHazards(fight, 0.0f); });
        // Five draws: the ring, the live beam bar, the drop's circle and its ball (a fall of 0.5
        // still shows a ball), and the armed blast's pillar.
        EXPECT_EQ(recorder.draws.size(), 5u);
        const PackedColor accent = bossTable()[row < 0 ? 0 : 99].accentColor;
        const std::vector<RecordedDraw> ring = partsOf(meshes.ring);
        ASSERT_EQ(ring.size(), 1u);
        // The ring's alpha depends on its life, so only the low three bytes of the colour are
        // compared.
        EXPECT_EQ(ring[0].color & 0x00FFFFFFu, accent & 0x00FFFFFFu);
    }
    // A default fight has no hazards and records no draws at all.
    drawn([&] { painter.drawBossHazards(BossFight{}, 0.0f); });
    EXPECT_TRUE(recorder.draws.empty());
}

}  // namespace
