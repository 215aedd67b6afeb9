/*
 * Tests Renderer3D, both on its own and through a recording GL backend. The pure-math tests cover
 * perspectiveMatrix entries and its flat-viewport fallback, the legacy context settings, and how
 * the camera orbits its focus. The recorded tests follow the scene-pass order: beginScene3D sets
 * GL state and empties the translucent queue, then submitMesh and the line adders gather work,
 * then endScene3D flushes and restores state. submitMesh draws opaque meshes at once and queues
 * translucent ones in drawList. endScene3D draws that queue farthest first, then the blended
 * lines, then the additive lines, and leaves every list empty.
 */
#include <gtest/gtest.h>

#include <SFML/OpenGL.hpp>

#include <cmath>
#include <numbers>

#include "render/context_settings.h"
#include "render/gl_recorder.h"
#include "render/math3d.h"
#include "render/mesh.h"
#include "render/renderer3d.h"

namespace {

// Homogeneous clip-space coordinates. Dividing z by w gives the depth in normalised device
// coordinates.
struct Clip { float x, y, z, w; };

// Multiplies a point with w = 1 by a column-major matrix, so m[12], m[13] and m[14] act as the
// translation.
Clip project(const Mat4& m, const Vec3& p) {
    return {m.m[0] * p.x + m.m[4] * p.y + m.m[8] * p.z + m.m[12],
            m.m[1] * p.x + m.m[5] * p.y + m.m[9] * p.z + m.m[13],
            m.m[2] * p.x + m.m[6] * p.y + m.m[10] * p.z + m.m[14],
            m.m[3] * p.x + m.m[7] * p.y + m.m[11] * p.z + m.m[15]};
}

// Translation only, so a draw's model-view m[14] moves with the z given here.
Mat4 placedAt(const Vec3& position) { return modelMatrix(position, {1, 1, 1}, 0, 0, 0); }

class Renderer3DRecorded : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.gl = &recorder;
        renderer.setLookAt({0, 2, 10}, {0, 0, 0});
    }

    GlRecorder recorder;
    Renderer3D renderer;
    MeshSet meshes;
};

// A 90° field of view gives f = 1/tan(π/4) = 1, and aspect 200/100 gives m[0] = f/2 = 0.5. With
// near 0.2 and far 260, m[10] = (260.2)/(-259.8) = -1.0015397 and m[14] = 2 * 260 * 0.2/(-259.8) =
// -0.40030795.
TEST(Renderer3DProjection, EntriesForNearPointTwoAndFarTwoSixty) {
    const Mat4 p = perspectiveMatrix(std::numbers::pi_v<float> / 2, 200, 100);
    Mat4 expected;
    for (float& v : expected.m) v = 0.0f;
    expected.m[0] = 0.5f;
    expected.m[5] = 1.0f;
    expected.m[10] = -1.0015397f;
    expected.m[11] = -1.0f;
    expected.m[14] = -0.40030795f;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(p.m[i], expected.m[i], 1e-6f) << "index " << i;

    // Points on the near and far planes must land at NDC depth -1 and +1. The far plane gets a
    // looser tolerance because float precision drops at large depth.
    const Clip nearPoint = project(p, {0, 0, -0.2f});
    const Clip farPoint = project(p, {0, 0, -260.0f});
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
}

// A zero or negative height is treated as an aspect equal to the width, as if the height were 1.
// For fov 1, m[0] is then f/640, where f = 1/tan(0.5). At 640×480 it is f * 480/640, and a zero
// width must still give a finite value.
TEST(Renderer3DProjection, FlatViewportsUseWidthAsAspect) {
    const float fov = 1.0f;
    const float f = 1.0f / std::tan(0.5f);
    for (int height : {0, 1, -4}) EXPECT_FLOAT_EQ(perspectiveMatrix(fov, 640, height).m[0], f / 640.0f) << height;
    EXPECT_FLOAT_EQ(perspectiveMatrix(fov, 640, 480).m[0], f * 480.0f / 640.0f);
    EXPECT_TRUE(std::isfinite(perspectiveMatrix(fov, 0, 480).m[0]));
}

TEST_F(Renderer3DRecorded, BeginSetsUpThePass) {
    renderer.fogColor = packColor(51, 102, 255, 7);
    renderer.fogStart = 35;
    renderer.fogEnd = 140;
    renderer.ambient = 0.5f;
    // A 320×200 viewport offset 10 in x, with a field of view of 1.2. The projection checked below
    // is built from exactly these values.
    renderer.beginScene3D(10, 0, 320, 200, 1.2f);

    EXPECT_EQ(recorder.viewportRect[0], 10);
    EXPECT_EQ(recorder.viewportRect[2], 320);
    EXPECT_EQ(recorder.viewportRect[3], 200);
    EXPECT_EQ(recorder.depthClears, 1);
    EXPECT_TRUE(recorder.depthWrite);
    for (unsigned cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_NORMALIZE, GL_LIGHTING, GL_LIGHT0, GL_COLOR_MATERIAL, GL_FOG}) {
        EXPECT_TRUE(recorder.isEnabled(cap)) << cap;
    }
    for (unsigned cap : {GL_BLEND, GL_TEXTURE_2D, GL_ALPHA_TEST}) EXPECT_FALSE(recorder.isEnabled(cap)) << cap;
    EXPECT_TRUE(recorder.isArrayEnabled(GL_VERTEX_ARRAY));
    EXPECT_TRUE(recorder.isArrayEnabled(GL_NORMAL_ARRAY));
    EXPECT_EQ(recorder.depthFunction, unsigned(GL_LEQUAL));
    EXPECT_EQ(recorder.culledFace, unsigned(GL_BACK));

    EXPECT_EQ(recorder.projection, perspectiveMatrix(1.2f, 320, 200));
    EXPECT_EQ(renderer.projection, recorder.projection);
    EXPECT_EQ(recorder.modelView, renderer.view);
    EXPECT_EQ(recorder.modelViewAtLight, renderer.view) << "light direction is given in world space";
    EXPECT_FLOAT_EQ(recorder.lightPosition[3], 0.0f);
    // Position w is 0, which makes the light directional, so its xyz is lightDir itself.
    EXPECT_FLOAT_EQ(recorder.lightPosition[1], renderer.lightDir.y);
    EXPECT_FLOAT_EQ(recorder.lightDiffuse[2], 0.68f);
    EXPECT_FLOAT_EQ(recorder.lightAmbient[0], 0.0f);
    EXPECT_FLOAT_EQ(recorder.sceneAmbient[0], 0.5f);
    // The scene ambient's red channel equals ambient, while its blue channel is higher.
    EXPECT_FLOAT_EQ(recorder.sceneAmbient[2], 0.54f);

    EXPECT_FLOAT_EQ(recorder.fogMode, float(GL_LINEAR));
    // The fog colour is converted from bytes: 51/255 = 0.2 and 255/255 = 1.0. The fog colour's own
    // alpha of 7 is not passed on.
    EXPECT_FLOAT_EQ(recorder.fogColor[0], 0.2f);
    EXPECT_FLOAT_EQ(recorder.fogColor[2], 1.0f);
    EXPECT_FLOAT_EQ(recorder.fogColor[3], 1.0f) << "fog alpha is not used";
    EXPECT_FLOAT_EQ(recorder.fogStart, 35.0f);
    EXPECT_FLOAT_EQ(recorder.fogEnd, 140.0f);
}

TEST_F(Renderer3DRecorded, DefaultsLightAndFog) {
    const Renderer3D fresh;
    EXPECT_EQ(fresh.fogColor, packColor(150, 200, 255, 255));
    EXPECT_NEAR(lengthVec3(fresh.lightDir), 1.0f, 1e-6f);
    // lightDir has unit length and its y is 1/√1.25 ≈ 0.894.
    EXPECT_NEAR(fresh.lightDir.y, 1.0f / std::sqrt(1.25f), 1e-6f);
    // Without an assigned backend, drawing goes to the real OpenGL backend.
    EXPECT_EQ(fresh.gl, &openGlBackend());
}

TEST_F(Renderer3DRecorded, SubmitRoutesByAlpha) {
    renderer.beginScene3D(0, 0, 100, 100, 1.0f);
    const Mat4 model = modelMatrix({1, 0, -3}, {2, 1, 1}, 0.4f, 0, 0);
    struct Case { std::uint8_t alpha; bool atOnce; bool queued; };
    // Alpha 0 is dropped, 255 is drawn at once, and every value from 1 to 254 is queued for the
    // translucent pass.
    for (const Case c : {Case{0, false, false}, Case{255, true, false}, Case{1, false, true}, Case{254, false, true}}) {
        SCOPED_TRACE(int(c.alpha));
        recorder.draws.clear();
        renderer.drawList.clear();
        renderer.submitMesh(meshes.cube, model, packColor(10, 20, 30, c.alpha), true);
        EXPECT_EQ(recorder.draws.size(), c.atOnce ? 1u : 0u);
        EXPECT_EQ(renderer.drawList.size(), c.queued ? 1u : 0u);
    }
}

TEST_F(Renderer3DRecorded, OpaqueDrawCarriesFullMatrixColourAndLight) {
    renderer.beginScene3D(0, 0, 100, 100, 1.0f);
    const Mat4 model = modelMatrix({1, 0, -3}, {2, 1, 1}, 0.4f, 0, 0);
    renderer.submitMesh(meshes.sphere, model, packColor(10, 20, 30), true);
    renderer.submitMesh(meshes.disc, model, packColor(200, 0, 7), false);
    ASSERT_EQ(recorder.draws.size(), 2u);

    const RecordedDraw& lit = recorder.draws[0];
    EXPECT_TRUE(lit.isMesh(meshes.sphere));
    EXPECT_EQ(lit.mode, unsigned(GL_TRIANGLES));
    EXPECT_EQ(lit.count, meshes.sphere.vertexCount());
    // Opaque meshes are drawn as triangles from the mesh's own normals, with a single colour and
    // no colour array.
    EXPECT_EQ(lit.normals, meshes.sphere.normals.data());
    EXPECT_EQ(lit.colours, nullptr);
    // The model-view sent to GL is view × model, so world placement shows up in the recorded
    // matrix.
    EXPECT_EQ(lit.modelView, multiplyMatrix(renderer.view, model));
    EXPECT_EQ(lit.color, packColor(10, 20, 30));
    EXPECT_TRUE(lit.lit);
    EXPECT_FALSE(lit.translucent());
    EXPECT_TRUE(lit.depthWrite && lit.depthTest && lit.culled && lit.fog);

    const RecordedDraw& flat = recorder.draws[1];
    EXPECT_TRUE(flat.isMesh(meshes.disc));
    EXPECT_FALSE(flat.lit);
    EXPECT_EQ(flat.color, packColor(200, 0, 7));
}

TEST_F(Renderer3DRecorded, TranslucentQueueDrawsFarthestFirstThenEmpties) {
    renderer.cameraPos = {0, 0, 0};
    renderer.beginScene3D(0, 0, 100, 100, 1.0f);
    const float distances[] = {5, 9, 0.5f, 30, 9.5f};
    // Meshes farther than 6 are lit, so the lit flag can show that each queued item keeps its own
    // settings after sorting.
    for (float d : distances) renderer.submitMesh(meshes.cube, placedAt({0, 0, -d}), packColor(1, 2, 3, 128), d > 6);
    ASSERT_EQ(renderer.drawList.size(), 5u);
    // Until the pass ends the queue stays in submission order: the first entry is the one at
    // distance 5.
    EXPECT_FLOAT_EQ(renderer.drawList[0].distance, 5.0f);
    EXPECT_TRUE(recorder.draws.empty());

    renderer.endScene3D();
    EXPECT_TRUE(renderer.drawList.empty());
    // Sorted farthest first, so nearer translucent meshes blend over farther ones.
    const float expectedOrder[] = {30, 9.5f, 9, 5, 0.5f};
    ASSERT_EQ(recorder.draws.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const RecordedDraw& draw = recorder.draws[i];
        EXPECT_FLOAT_EQ(draw.modelView.m[14], multiplyMatrix(renderer.view, placedAt({0, 0, -expectedOrder[i]})).m[14]);
        EXPECT_TRUE(draw.translucent());
        EXPECT_EQ(draw.blendDestination, unsigned(GL_ONE_MINUS_SRC_ALPHA));
        EXPECT_FALSE(draw.depthWrite);
        EXPECT_TRUE(draw.depthTest);
        // Translucent draws use standard alpha blending, no depth writes, and a polygon offset
        // that pulls them slightly toward the camera. Once the queue has been drawn the offset is
        // turned off again and depth writes come back on.
        EXPECT_TRUE(draw.polygonOffset);
        EXPECT_EQ(draw.lit, expectedOrder[i] > 6);
        EXPECT_EQ(colorAlpha(draw.color), 128);
    }
    EXPECT_FLOAT_EQ(recorder.offsetFactor, -1.0f);
    EXPECT_FLOAT_EQ(recorder.offsetUnits, -2.0f);
    EXPECT_FALSE(recorder.isEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_TRUE(recorder.depthWrite);

    // Submitted after endScene3D, so it stays queued until beginScene3D discards it.
    renderer.submitMesh(meshes.cube, placedAt({0, 0, -2}), packColor(1, 2, 3, 100), false);
    renderer.beginScene3D(0, 0, 100, 100, 1.0f);
    EXPECT_TRUE(renderer.drawList.empty()) << "a new pass starts with an empty queue";
}

TEST_F(Renderer3DRecorded, DistanceIsMeasuredFromTheCamera) {
    renderer.cameraPos = {10, 0, 0};
    // The distance is measured from cameraPos, with no pass needed: (10, 3, 4) minus (10, 0, 0) is
    // a 3–4–5 triangle, so the distance is 5.
    renderer.submitMesh(meshes.cube, placedAt({10, 3, 4}), packColor(0, 0, 0, 9), false);
    ASSERT_EQ(renderer.drawList.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.drawList[0].distance, 5.0f);
    EXPECT_EQ(renderer.drawList[0].mesh, &meshes.cube);
}

TEST_F(Renderer3DRecorded, BrokenMatricesDoNotUpsetTheSort) {
    renderer.beginScene3D(0, 0, 100, 100, 1.0f);
    const float nan = std::nanf("");
    for (int i = 0; i < 64; ++i) {
        // Every third position is NaN, 22 of the 64, which makes those sort distances NaN. Every
        // entry must still be drawn exactly once.
        const Vec3 where = i % 3 == 0 ? Vec3{nan, 0, 0} : Vec3{0, 0, -float(i)};
        renderer.submitMesh(meshes.cube, placedAt(where), packColor(1, 2, 3, 100), false);
    }
    renderer.endScene3D();
    EXPECT_EQ(recorder.draws.size(), 64u);
    EXPECT_TRUE(renderer.drawList.empty());
}

TEST_F(Renderer3DRecorded, EndHandsTheStateBackEvenWhenNothingWasDrawn) {
    renderer.beginScene3D(0, 0, 100, 100, 1.0f);
    renderer.endScene3D();
    for (unsigned cap : {GL_FOG, GL_LIGHTING, GL_COLOR_MATERIAL, GL_DEPTH_TEST, GL_CULL_FACE, GL_NORMALIZE,
                         GL_POLYGON_OFFSET_FILL}) {
        EXPECT_FALSE(recorder.isEnabled(cap)) << cap;
    }
    EXPECT_FALSE(recorder.isArrayEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(recorder.isArrayEnabled(GL_COLOR_ARRAY));
    EXPECT_TRUE(recorder.depthWrite);
    // The current colour is reset to opaque white so drawing done after the pass is not tinted.
    for (float channel : recorder.color) EXPECT_EQ(channel, 1.0f);
    EXPECT_TRUE(recorder.draws.empty());
}

TEST_F(Renderer3DRecorded, LinesAreBatchedBlendedThenAdditive) {
    renderer.beginScene3D(0, 0, 100, 100, 1.0f);
    // Each line adds two endpoints: 3 floats of position and 4 floats of RGBA colour per endpoint.
    // Its red channel 51 becomes 0.2, and alpha 0 is kept as 0.
    renderer.addAdditiveLine({0, 0, 0}, {1, 2, 3}, packColor(255, 0, 51, 0), packColor(0, 255, 0, 255));
    renderer.addBlendedLine({4, 5, 6}, {7, 8, 9}, packColor(255, 255, 255, 128), packColor(0, 0, 0, 128));
    renderer.addBlendedLine({1, 1, 1}, {2, 2, 2}, packColor(1, 1, 1, 1), packColor(1, 1, 1, 1));
    ASSERT_EQ(renderer.additiveLines.positions.size(), 6u);
    ASSERT_EQ(renderer.additiveLines.colours.size(), 8u);
    EXPECT_FLOAT_EQ(renderer.additiveLines.colours[2], 0.2f);
    EXPECT_FLOAT_EQ(renderer.additiveLines.colours[3], 0.0f);
    EXPECT_FLOAT_EQ(renderer.additiveLines.positions[5], 3.0f);

    renderer.submitMesh(meshes.cube, placedAt({0, 0, 0}), packColor(9, 9, 9, 9), false);
    renderer.endScene3D();
    // The translucent mesh is drawn first, then the blended line batch, then the additive batch.
    ASSERT_EQ(recorder.draws.size(), 3u);
    EXPECT_TRUE(recorder.draws[0].translucent());

    const RecordedDraw& blended = recorder.draws[1];
    const RecordedDraw& additive = recorder.draws[2];
    for (const RecordedDraw* lines : {&blended, &additive}) {
        EXPECT_EQ(lines->mode, unsigned(GL_LINES));
        // Line endpoints are in world space, so only the view matrix is applied.
        EXPECT_EQ(lines->modelView, renderer.view);
        EXPECT_FALSE(lines->lit);
        EXPECT_TRUE(lines->blend);
        EXPECT_FALSE(lines->depthWrite);
        EXPECT_TRUE(lines->depthTest) << "lines hide behind opaque geometry";
        EXPECT_TRUE(lines->fog);
        EXPECT_EQ(lines->normals, nullptr);
        EXPECT_NE(lines->colours, nullptr);
    }
    // Two blended lines give 4 endpoints in one GL_LINES draw.
    EXPECT_EQ(blended.count, 4);
    EXPECT_EQ(blended.blendDestination, unsigned(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(additive.count, 2);
    EXPECT_EQ(additive.blendDestination, unsigned(GL_ONE)) << "alpha-0 lines are drawn too";
    // The additive draw switches the blend destination to GL_ONE, and the end of the pass sets it
    // back to GL_ONE_MINUS_SRC_ALPHA.
    EXPECT_EQ(recorder.blendDestination, unsigned(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_TRUE(renderer.additiveLines.positions.empty() && renderer.additiveLines.colours.empty());
    EXPECT_TRUE(renderer.blendedLines.positions.empty() && renderer.blendedLines.colours.empty());
}

TEST_F(Renderer3DRecorded, EmptyLineListChangesNothing) {
    LineList empty;
    const int calls = recorder.callCount;
    // An empty list returns before issuing any GL call.
    renderer.flushLineList(empty, true);
    EXPECT_EQ(recorder.callCount, calls);
}

// beginScene3D empties drawList but not the line lists, so a line added before the pass is still
// drawn when it ends.
TEST_F(Renderer3DRecorded, LinesAddedOutsideAPassWaitForTheNextEnd) {
    renderer.addAdditiveLine({0, 0, 0}, {1, 0, 0}, packColor(255, 255, 255), packColor(255, 255, 255));
    renderer.beginScene3D(0, 0, 100, 100, 1.0f);
    EXPECT_EQ(renderer.additiveLines.endPointCount(), 2);
    renderer.endScene3D();
    ASSERT_EQ(recorder.draws.size(), 1u);
    EXPECT_EQ(recorder.draws[0].mode, unsigned(GL_LINES));
}

TEST(Renderer3DContext, AsksForALegacyContextWithDepth) {
    const sf::ContextSettings settings = makeContextSettings(4);
    EXPECT_EQ(settings.depthBits, 24u);
    EXPECT_EQ(settings.antialiasingLevel, 4u);
    // The renderer uses fixed-function calls such as lighting and fog, which need a compatibility
    // context, hence a major version below 3 and no Core flag.
    EXPECT_LT(settings.majorVersion, 3u);
    EXPECT_EQ(settings.attributeFlags & sf::ContextSettings::Core, 0u);
    EXPECT_EQ(makeContextSettings(0).antialiasingLevel, 0u);
}

TEST(Renderer3DCamera, CameraViewOrbitsTheFocus) {
    Renderer3D renderer;
    const Vec3 focus{1, 2, 3};
    // With yaw 0, distance 10 and pitch 0, the eye sits 10 behind the focus along z, at z = 3 - 10
    // = -7.
    const Vec3 eye = renderer.setCameraView(focus, 0.0f, 10.0f, 0.0f);
    EXPECT_NEAR(eye.x, 1.0f, 1e-6f);
    EXPECT_NEAR(eye.y, 2.0f, 1e-6f);
    EXPECT_NEAR(eye.z, -7.0f, 1e-6f);
    EXPECT_EQ(renderer.cameraPos, eye);
    // The camera aims 0.3 below the focus, not at it.
    EXPECT_EQ(renderer.view, lookAtMatrix(eye, focus + Vec3{0, -0.3f, 0}, {0, 1, 0}));

    const float quarter = std::numbers::pi_v<float> / 2;
    // With yaw π/2 and pitch π/6 the eye rises 4 sin(π/6) = 2, to y = 4. Its horizontal reach is 4
    // cos(π/6) ≈ 3.46, which goes entirely to -x, leaving z at 3.
    const Vec3 raised = renderer.setCameraView(focus, quarter, 4.0f, std::numbers::pi_v<float> / 6);
    EXPECT_NEAR(raised.x, 1.0f - 4.0f * std::cos(std::numbers::pi_v<float> / 6), 1e-5f);
    EXPECT_NEAR(raised.y, 4.0f, 1e-5f);
    EXPECT_NEAR(raised.z, 3.0f, 1e-5f);
}

}  // namespace
