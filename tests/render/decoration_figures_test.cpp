/*
 * Tests of ModelPainter::drawDecoration made through a recording painter: each test builds a
 * Decoration, draws it for one world index, and checks the recorded draws' count, mesh, placement,
 * scale, colour, lighting and translucency. decoration() makes a near decoration, and island()
 * makes the same decoration with distant set, which gives the far-island look. drawn() clears the
 * recorder and opens a fresh 640×360 scene before each draw, so what it returns holds only that
 * one decoration's parts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/world_table.h"
#include "level/level.h"
#include "tests/render/painter_recording.h"

namespace {

Decoration decoration(int style, const Vec3& at = {0, 0, 0}, float scale = 1.0f) {
    Decoration d;
    d.pos = at;
    d.style = style;
    d.scale = scale;
    return d;
}

Decoration island(int style, const Vec3& at, float scale) {
    Decoration d = decoration(style, at, scale);
    d.distant = 1;
    return d;
}

class DecorationFigure : public PainterRecording {
protected:
    // The recorder is cleared before the scene opens, so draws left over from an earlier call in
    // the same test never count toward this one.
    const std::vector<RecordedDraw>& drawn(const Decoration& d, int world) {
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        painter.drawDecoration(d, world);
        return finish();
    }

    // Draws are compared pairwise and in order, by vertex positions, colour and model-view matrix
    // only; the lit flag and other fields may differ without failing, and a count mismatch fails
    // at once.
    static bool sameDraws(const std::vector<RecordedDraw>& a, const std::vector<RecordedDraw>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].positions != b[i].positions || a[i].color != b[i].color || !(a[i].modelView == b[i].modelView)) {
                return false;
            }
        }
        return true;
    }
};

// The swallowed flag hides both kinds: a near decoration in world 0 and a distant island in world
// 9.
TEST_F(DecorationFigure, SwallowedDecorationsAreNeverDrawn) {
    Decoration near = decoration(0);
    near.swallowed = 1;
    EXPECT_TRUE(drawn(near, 0).empty());
    Decoration far = island(0, {0, 0, 0}, 1);
    far.swallowed = 1;
    EXPECT_TRUE(drawn(far, 9).empty());
}

TEST_F(DecorationFigure, PartCountsOfChosenLooks) {
    struct Case {
        int world;
        int style;
        int parts;
    };
    // Each case is {world, style, expected part count} for a near decoration at the origin.
    const Case cases[] = {{0, 0, 2}, {0, 2, 1}, {2, 0, 3}, {2, 2, 3}, {3, 0, 2}, {5, 1, 3},
                          {6, 1, 2}, {7, 0, 3}, {7, 2, 2}, {8, 0, 4}, {8, 1, 2}, {9, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(int(drawn(decoration(c.style), c.world).size()), c.parts) << "world " << c.world << " style " << c.style;
    }
}

// In world 4, styles 7 and -3 come out identical to style 2; any world outside the table (10 or
// -1) gives world 9's single cube, whatever the style.
TEST_F(DecorationFigure, UnknownStylesAndWorldsFallBack) {
    const std::vector<RecordedDraw> two = drawn(decoration(2, {1, 2, 3}), 4);
    EXPECT_TRUE(sameDraws(drawn(decoration(7, {1, 2, 3}), 4), two)) << "style 7 looks like style 2";
    EXPECT_TRUE(sameDraws(drawn(decoration(-3, {1, 2, 3}), 4), two));

    const std::vector<RecordedDraw> blank = drawn(decoration(0, {1, 2, 3}), 9);
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_TRUE(sameDraws(drawn(decoration(1, {1, 2, 3}), 10), blank)) << "past the last world: the blank world's cube";
    EXPECT_TRUE(sameDraws(drawn(decoration(2, {1, 2, 3}), -1), blank));
}

TEST_F(DecorationFigure, BlankWorldCubesBobAndTumble) {
    Decoration cube = decoration(0, {4, 1, 0}, 2.0f);
    painter.clock = 0.0f;
    std::vector<RecordedDraw> parts = drawn(cube, 9);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].isMesh(meshes.cube));
    // With s = 2 at clock 0, the cube rests at pos.y + 0.6·s = 1 + 1.2, and its scale is 0.35·s =
    // 0.7 on every axis.
    EXPECT_TRUE(nearVec(placedAt(parts[0]), {4, 1 + 1.2f, 0}));
    EXPECT_TRUE(nearVec(scaleOf(parts[0]), {0.7f, 0.7f, 0.7f}));
    painter.clock = 1.5707964f;
    parts = drawn(cube, 9);
    EXPECT_TRUE(nearVec(placedAt(parts[0]), {4, 1 + 1.6f, 0})) << "up by 0.2 · s at a quarter turn";
    // A nonzero m[9] shows the cube's axes have rotated away from the identity.
    EXPECT_GT(std::abs(parts[0].modelView.m[9]), 0.1f) << "tumbled";
}

// With s = 2 at y = 2, the trunk is centred at 2 + 0.6·2 = 3.2 and sized (0.15, 1.2, 0.15)·2, and
// the green crown sits at 2 + 1.6·2 = 5.2; the quarter-turn yaw leaves both centres in place
// because they lie on the vertical axis.
TEST_F(DecorationFigure, NearPartsSitUnderTheDecorationsRoot) {
    Decoration tree = decoration(0, {10, 2, -4}, 2.0f);
    tree.yaw = 1.5707964f;
    const std::vector<RecordedDraw>& parts = drawn(tree, 0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(nearVec(placedAt(parts[0]), {10, 3.2f, -4}));
    EXPECT_TRUE(nearVec(scaleOf(parts[0]), {0.3f, 2.4f, 0.3f}));
    EXPECT_TRUE(nearVec(placedAt(parts[1]), {10, 5.2f, -4}));
    EXPECT_TRUE(sameColor(parts[1].color, 60, 170, 70));

    // A lightning rod's tip glows (unlit); the kelp sways with the clock.
    const std::vector<RecordedDraw>& rod = drawn(decoration(0), 3);
    // Two parts in world 3: the rod first, lit, then the tip.
    ASSERT_EQ(rod.size(), 2u);
    EXPECT_TRUE(rod[0].lit);
    EXPECT_FALSE(rod[1].lit);
}

// World 1 style 0 and world 7 style 1 draw every part translucent; world 7 style 0 draws none that
// way.
TEST_F(DecorationFigure, SeeThroughCrystalsAndIceAreQueued) {
    for (const RecordedDraw& part : drawn(decoration(0), 1)) EXPECT_TRUE(part.translucent());
    for (const RecordedDraw& part : drawn(decoration(1), 7)) EXPECT_TRUE(part.translucent());
    for (const RecordedDraw& part : drawn(decoration(0), 7)) EXPECT_FALSE(part.translucent());
}

TEST_F(DecorationFigure, FarIslandsRiseFromThePillarFloor) {
    painter.pillarFloor = -20.0f;
    const Decoration spire = island(0, {30, 5, 40}, 2.0f);
    // h = 5 + 20 + 8 = 33; centre at -20 + 16.5.
    std::vector<RecordedDraw> parts = drawn(spire, 0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[0].isMesh(meshes.cone));
    // The cone is centred halfway up h, at -20 + 16.5 = -3.5, and is 2.6·s = 5.2 wide.
    EXPECT_TRUE(nearVec(placedAt(parts[0]), {30, -3.5f, 40}));
    EXPECT_TRUE(nearVec(scaleOf(parts[0]), {5.2f, 33, 5.2f}));
    EXPECT_NEAR(placedAt(parts[1]).y, -20 + 0.88f * 33, 1e-4f) << "the tip";
    EXPECT_EQ(parts[1].color, worldTable()[0].groundColor);

    const std::vector<RecordedDraw> mesa = drawn(island(1, {30, 5, 40}, 2.0f), 0);
    ASSERT_EQ(mesa.size(), 2u);
    EXPECT_TRUE(mesa[0].isMesh(meshes.cylinder));
    // The mesa top lies at pos.y + 4·s = 5 + 8 = 13.
    EXPECT_NEAR(placedAt(mesa[1]).y, 13.0f, 1e-4f) << "the top sits at the monument's height";
    EXPECT_TRUE(sameDraws(drawn(island(2, {30, 5, 40}, 2.0f), 0), mesa)) << "styles 1 and 2 look the same";

    parts = drawn(island(1, {30, 5, 40}, 2.0f), 9);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(sameColor(parts[0].color, 225, 225, 235)) << "a pale pillar";
    parts = drawn(island(1, {30, 5, 40}, 2.0f), 8);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(sameColor(parts[0].color, 120, 40, 35)) << "a standing book";
    // The book is 3·s wide, h tall and 0.8·s thick.
    EXPECT_TRUE(nearVec(scaleOf(parts[0]), {6, 33, 1.6f}));

    // Here h = -40 + 20 + 4·1 = -16, which is not positive, so nothing is drawn.
    EXPECT_TRUE(drawn(island(0, {0, -40, 0}, 1.0f), 0).empty()) << "wholly below the floor";
}

}  // namespace
