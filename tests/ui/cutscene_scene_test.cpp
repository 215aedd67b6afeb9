/*
 * Checks the cutscene's 3D pass without a display. The renderer's GL calls go to a GlRecorder,
 * which keeps each draw with its mode, mesh, colour and model-view, plus projection, viewport, fog
 * and ambient light. drawEye draws the eye alone under an identity view, and drawScene runs the
 * whole pass at a chosen clock; both copy the renderer's additive lines before endScene3D. The
 * tests also check the gateway lens mesh's shape and winding, and cutsceneHeroPose as a function
 * of hero index and time.
 */
#include <gtest/gtest.h>

#include <SFML/OpenGL.hpp>

#include <cmath>
#include <vector>

#include "app/zirodarezaduza.h"
#include "render/gl_recorder.h"
#include "tests/render/painter_recording.h"
#include "tests/support/temp_data_folder.h"
#include "ui/cutscene.h"

// The cutscene's eye and 3D pass as the GL would receive them, without a display.

namespace {

class CutsceneScene : public ::testing::Test {
protected:
    // Every GL call the renderer makes is captured by recorder.
    CutsceneScene() { game.renderer.gl = &recorder; }

    // The eye alone, seen through an identity view so that every model-view is the model.
    void drawEye(float scale, float glow, float opening, float fade) {
        recorder.draws.clear();
        // With an identity view each recorded model-view is the model itself, so the helpers
        // reading placement and scale get the model's own values.
        game.renderer.view = Mat4{};
        game.renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        game.drawCutsceneEye(kCutsceneEyeCentre, scale, glow, opening, fade);
        lines = game.renderer.additiveLines;
        game.renderer.endScene3D();
    }

    // The whole 3D pass at the clock t; the additive lines are kept as they were submitted.
    void drawScene(float t) {
        recorder.draws.clear();
        game.cutsceneClock = t;
        game.drawCutscene3D(1280, 720);
        lines = game.renderer.additiveLines;
        game.renderer.endScene3D();
    }

    std::vector<RecordedDraw> triangleDraws() const {
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& d : recorder.draws)
            if (d.mode == GL_TRIANGLES) found.push_back(d);
        return found;
    }

    // Two end points per line.
    int lineCount() const { return lines.endPointCount() / 2; }
    std::uint8_t lineAlpha(int endPoint) const {
        // Colours hold four floats per end point; the alpha, element 3, is scaled to 0–255 and
        // rounded.
        return std::uint8_t(std::lround(lines.colours[std::size_t(4 * endPoint + 3)] * 255.0f));
    }

    // Where a draw's model sits in the world, undoing the view (a rigid motion).
    Vec3 worldPlace(const RecordedDraw& draw) const {
        // Column-major storage puts the translation in elements 12 to 14. Removing the view's
        // translation and then applying the transpose of its rotation undoes a rigid view.
        const float* v = game.renderer.view.m;
        const Vec3 p =
            Vec3{draw.modelView.m[12], draw.modelView.m[13], draw.modelView.m[14]} - Vec3{v[12], v[13], v[14]};
        return {v[0] * p.x + v[1] * p.y + v[2] * p.z, v[4] * p.x + v[5] * p.y + v[6] * p.z,
                v[8] * p.x + v[9] * p.y + v[10] * p.z};
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    GlRecorder recorder;
    LineList lines;
};

TEST(GatewayMesh, AlmondSeenFromBothSides) {
    // 576 vertices make 192 triangles, four per slice. Points stay within |y| ≤ 1 − x² at z 0, an
    // almond between two parabolas.
    const Mesh mesh = buildGatewayMesh();
    ASSERT_EQ(mesh.vertexCount(), 576);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    for (int v = 0; v < mesh.vertexCount(); ++v) {
        const float x = mesh.positions[std::size_t(3 * v)], y = mesh.positions[std::size_t(3 * v + 1)];
        EXPECT_LE(std::abs(x), 1.0f);
        EXPECT_LE(std::abs(y), 1.0f - x * x + 1e-6f);
        EXPECT_EQ(mesh.positions[std::size_t(3 * v + 2)], 0.0f);
    }
    // Each slice: two triangles toward -z, then two toward +z, each wound to match its normal.
    for (int triangle = 0; triangle < mesh.vertexCount() / 3; ++triangle) {
        // The z of the cross product of the first two edges gives the winding. It must share the
        // sign of the first vertex's normal z, and near-degenerate triangles are skipped.
        const float* p = &mesh.positions[std::size_t(9 * triangle)];
        const float normalZ = mesh.normals[std::size_t(9 * triangle + 2)];
        EXPECT_EQ(normalZ, triangle % 4 < 2 ? -1.0f : 1.0f) << triangle;
        const float windingZ = (p[3] - p[0]) * (p[7] - p[1]) - (p[4] - p[1]) * (p[6] - p[0]);
        if (std::abs(windingZ) > 1e-7f) {
            EXPECT_GT(windingZ * normalZ, 0.0f) << triangle;
        }
    }
}

TEST_F(CutsceneScene, LensIsBuiltOnceAndSharedByItsLayers) {
    // The lens mesh is built on first use by the eye drawing. The unchanged data pointer after the
    // second draw shows it is not rebuilt, and cutsceneMeshes hands back that same object.
    EXPECT_FALSE(game.gatewayMeshBuilt);
    drawEye(1.0f, 0.5f, 0.0f, 1.0f);
    ASSERT_TRUE(game.gatewayMeshBuilt);
    const float* data = game.gatewayMesh.positions.data();
    EXPECT_EQ(recorder.drawsOf(game.gatewayMesh).size(), 3u) << "halo, shadow and white";
    drawEye(1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(game.gatewayMesh.positions.data(), data) << "not built again";
    EXPECT_EQ(&game.cutsceneMeshes(), &game.gatewayMesh);
    EXPECT_EQ(recorder.drawsOf(game.gatewayMesh).size(), 3u);
}

TEST_F(CutsceneScene, FadedOutEyeShowsNothing) {
    // Fade 0 removes every triangle draw, while the lines are still submitted at alpha 0.
    drawEye(1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(triangleDraws().empty());
    ASSERT_GT(lineCount(), 0);
    for (int end = 0; end < lines.endPointCount(); ++end) EXPECT_EQ(lineAlpha(end), 0) << end;
}

TEST_F(CutsceneScene, VortexOnlyOnceTheEyeOpens) {
    struct Case {
        float opening;
        std::size_t rings;
        int lines;  // 24 iris streaks, 96 lid lines and 7 lashes, and the spiral's 40
    };
    // The vortex appears once the opening passes 0.01, adding six thin rings and 40 spiral lines
    // on top of the 127 eye lines.
    for (const Case& c : {Case{0.0f, 0, 127}, Case{0.01f, 0, 127}, Case{0.011f, 6, 167}, Case{1.0f, 6, 167}}) {
        drawEye(1.0f, 0.5f, c.opening, 1.0f);
        EXPECT_EQ(recorder.drawsOf(game.meshSet.thinRing).size(), c.rings) << c.opening;
        EXPECT_EQ(lineCount(), c.lines) << c.opening;
    }
}

TEST_F(CutsceneScene, EyeClosedAndOpen) {
    // Scale B multiplies every size below; the white is the lens draw centred at z 60.
    const float B = 2.0f;
    struct Case {
        float opening;
        float halfHeight;  // M
        float iris;        // W
        float pupil;       // Z at glow 0.5
        PackedColor white;
    };
    // Half height grows from 6.4 by 1.5 · smoothstep(opening): 0.6 gives 0.648 and about 12.62,
    // and full opening gives 16. At 0.6 the white's colour lies between the closed and open ones,
    // so only its alpha, 153, is checked.
    const Case cases[] = {
        {0.0f, 6.4f, 3.9f, 1.95f, packColor(232, 236, 252, 255)},
        {0.6f, 6.4f * (1.0f + 1.5f * 0.648f), 7.5f, 4.35f, 0},  // the white thins while it opens
        {1.0f, 16.0f, 9.9f, 5.95f, packColor(120, 190, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening);
        drawEye(B, 0.5f, c.opening, 1.0f);
        const std::vector<RecordedDraw> lens = recorder.drawsOf(game.gatewayMesh);
        ASSERT_EQ(lens.size(), 3u);
        const RecordedDraw* white = nullptr;
        for (const RecordedDraw& d : lens)
            if (std::abs(placedAt(d).z - 60.0f) < 1e-4f) white = &d;
        ASSERT_NE(white, nullptr);
        EXPECT_TRUE(nearVec(scaleOf(*white), {17.0f * B, c.halfHeight * B, B}, 1e-3f));
        if (c.white != 0)
            EXPECT_EQ(white->color, c.white);
        else
            EXPECT_EQ(colorAlpha(white->color), 153);

        const std::vector<RecordedDraw> discs = recorder.drawsOf(game.meshSet.disc);
        // The first disc is the iris and the second the pupil, drawn 0.35·B nearer on z than the
        // lens centre.
        ASSERT_EQ(discs.size(), 2u);
        EXPECT_NEAR(scaleOf(discs[0]).x, c.iris * B, 1e-3f);
        EXPECT_EQ(discs[0].color, packColor(40, 130, 255, 255));
        EXPECT_NEAR(scaleOf(discs[1]).x, c.pupil * B, 1e-3f);
        EXPECT_TRUE(nearVec(placedAt(discs[1]), {0.0f, 0.0f, 60.0f - 0.35f * B}));
    }
}

TEST_F(CutsceneScene, CameraFogAndLightOfThePass) {
    // The pass takes its eye and target from cutsceneCamera and builds the view with +y up. It
    // uses a perspective of 1.0 over the full 1280 by 720 viewport.
    drawScene(10.0f);
    const CutsceneView view = cutsceneCamera(10.0f);
    EXPECT_EQ(game.cameraEye, view.eye);
    EXPECT_EQ(game.renderer.cameraPos, view.eye);
    EXPECT_EQ(game.renderer.view, lookAtMatrix(view.eye, view.target, {0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(recorder.projection, perspectiveMatrix(1.0f, 1280, 720));
    EXPECT_EQ(recorder.viewportRect[2], 1280);
    EXPECT_EQ(recorder.viewportRect[3], 720);
    EXPECT_EQ(recorder.fogStart, 150.0f);
    EXPECT_EQ(recorder.fogEnd, 255.0f);
    EXPECT_FLOAT_EQ(recorder.fogColor[2], 20.0f / 255.0f);
    EXPECT_FLOAT_EQ(recorder.sceneAmbient[0], 0.6f);
}

TEST_F(CutsceneScene, StreaksSlowDownAndKeepNearTheCamera) {
    drawScene(10.0f);
    const float eyeZ = game.cameraEye.z;
    int streaks = 0;
    for (int line = 0; line < lineCount(); ++line) {
        // Streak heads are the first end points drawn with alpha 230.
        if (lineAlpha(2 * line) != 230) continue;  // the streaks' heads
        ++streaks;
        const float* p = &lines.positions[std::size_t(6 * line)];
        // Length 15.4·e^(−t/6) shrinks with the clock: at 10 s it is about 2.91.
        EXPECT_NEAR(p[2] - p[5], 15.4f * std::exp(-10.0f / 6.0f), 1e-4f) << "about 2.9 long";
        // Streaks lie from eyeZ − 10 up to eyeZ + 230, and outside an ellipse of radius 9 whose y
        // axis is squeezed to 0.7.
        EXPECT_GE(p[2], eyeZ - 10.0f);
        EXPECT_LT(p[2], eyeZ + 230.0f);
        EXPECT_GE(std::hypot(p[0], p[1] / 0.7f), 9.0f - 1e-3f);
    }
    EXPECT_EQ(streaks, 170);
}

TEST_F(CutsceneScene, EyeUntilTheCutThenRings) {
    // Just before the cut the eye's three lens draws remain, along with the open vortex's six
    // rings.
    drawScene(20.4f);
    EXPECT_EQ(recorder.drawsOf(game.gatewayMesh).size(), 3u);
    EXPECT_TRUE(recorder.drawsOf(game.meshSet.thinRing).size() == 6u) << "the open vortex, no rings yet";

    // From 20.5 s the eye is gone and four warm rings sit at z 74 in the world, found by undoing
    // the view.
    drawScene(20.5f);
    EXPECT_TRUE(recorder.drawsOf(game.gatewayMesh).empty()) << "the eye is gone at the cut";
    const std::vector<RecordedDraw> rings = recorder.drawsOf(game.meshSet.thinRing);
    ASSERT_EQ(rings.size(), 4u);
    for (const RecordedDraw& ring : rings) {
        EXPECT_TRUE(nearVec(worldPlace(ring), {0.0f, 0.0f, 74.0f}, 1e-3f));
        EXPECT_EQ(ring.color, packColor(255, 210, 160, 200));
    }

    // Alpha is 200 · (1 − smoothstep(0.5)), which is 100 at this point of the fade.
    drawScene(22.5f);
    for (const RecordedDraw& ring : recorder.drawsOf(game.meshSet.thinRing))
        EXPECT_EQ(colorAlpha(ring.color), int(200.0f * (1.0f - 0.5f * 0.5f * (3.0f - 2.0f * 0.5f))));

    // By 24 s the rings have shrunk away and none is drawn.
    drawScene(24.0f);
    EXPECT_TRUE(recorder.drawsOf(game.meshSet.thinRing).empty()) << "shrunk away";
}

TEST(CutsceneHeroes, FormationIntoAndOutOfTheEye) {
    // clock drives the bobbing; each hero adds its own index to it.
    const float clock = 3.0f;
    // In formation: ten units ahead of the camera, rows 1.8 apart.
    const HeroPose flying = cutsceneHeroPose(4, 10.0f, clock);
    // Hero 4 sits 1.2 to the side and 1.8 behind cutsceneZBase(10), bobbing by 0.4 · sin(2 · clock
    // + 4); its own clock is 3 + 4.
    EXPECT_TRUE(nearVec(flying.position, {1.2f, std::sin(2.0f * clock + 4.0f) * 0.4f, cutsceneZBase(10.0f) - 1.8f}));
    EXPECT_EQ(flying.yaw, 0.0f);
    EXPECT_EQ(flying.spin, 0.0f);
    EXPECT_EQ(flying.scale, 1.0f);
    EXPECT_TRUE(flying.gliding);
    EXPECT_FALSE(flying.shield || flying.flameTrail || flying.bubble || flying.chargeSparks || flying.form);
    EXPECT_EQ(flying.clock, clock + 4.0f);

    // Spiralling in: the last hero starts 0.32 s before the first.
    const HeroPose first = cutsceneHeroPose(0, 18.9f, clock), last = cutsceneHeroPose(8, 18.9f, clock);
    // Spin is 10 per second of cutscene time, so 189 at 18.9 s.
    EXPECT_LT(last.scale, first.scale);
    EXPECT_EQ(first.spin, 10.0f * 18.9f);

    // At the cut every hero comes out of the far side's centre, small and spinning.
    for (int i = 0; i < 9; ++i) {
        // Spin 205 is 10 · 20.5, the same for every hero.
        const HeroPose out = cutsceneHeroPose(i, 20.5f, clock);
        EXPECT_TRUE(nearVec(out.position, {0.0f, 0.0f, 72.0f})) << i;
        EXPECT_NEAR(out.scale, 0.2f, 1e-6f);
        EXPECT_NEAR(out.yaw, 10.0f + kPi, 1e-5f);
        EXPECT_EQ(out.spin, 205.0f);
    }
    EXPECT_EQ(cutsceneHeroPose(0, 21.0f, clock).spin, 0.0f) << "no spin from 21 s";
    // By 25 s hero 7 stands 3.6 back from z 56, and its height is 1.2 times its bob plus 1.6.
    const HeroPose landed = cutsceneHeroPose(7, 25.0f, clock);
    EXPECT_TRUE(nearVec(landed.position, {0.0f, 1.2f * (std::sin(2.0f * clock + 7.0f) * 0.4f + 1.6f), 56.0f - 3.6f}));
    EXPECT_FLOAT_EQ(landed.scale, 1.0f);
}

}  // namespace
