#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/gl_recorder.h"
#include "render/math3d.h"
#include "render/mesh.h"
#include "render/model_painter.h"
#include "render/renderer3d.h"
#include "tests/support/vec_expect.h"

// A painter whose renderer draws into a recorder, with an identity view: every recorded
// model-view matrix is the part's model matrix in world space.
class PainterRecording : public ::testing::Test {
protected:
    void SetUp() override {
        renderer.gl = &recorder;
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
    }

    // Ends the pass, so that translucent parts are drawn too, and returns every draw in order.
    const std::vector<RecordedDraw>& finish() {
        renderer.endScene3D();
        return recorder.draws;
    }

    std::vector<RecordedDraw> finishedDrawsOf(const Mesh& mesh) {
        finish();
        return recorder.drawsOf(mesh);
    }

    GlRecorder recorder;
    Renderer3D renderer;
    MeshSet meshes;
    ModelPainter painter{renderer, meshes};
};

// A draw's model placement in the world: the view is a rigid motion, so its inverse
// takes the model-view translation back into world space.
inline Vec3 worldPlace(const RecordedDraw& draw, const Mat4& view) {
    const float* v = view.m;
    const Vec3 p = Vec3{draw.modelView.m[12], draw.modelView.m[13], draw.modelView.m[14]} - Vec3{v[12], v[13], v[14]};
    return {v[0] * p.x + v[1] * p.y + v[2] * p.z, v[4] * p.x + v[5] * p.y + v[6] * p.z,
            v[8] * p.x + v[9] * p.y + v[10] * p.z};
}

inline Vec3 placedAt(const RecordedDraw& draw) {
    return {draw.modelView.m[12], draw.modelView.m[13], draw.modelView.m[14]};
}

// The length of the model matrix's column: the part's scale along that local axis.
inline float scaleAlong(const RecordedDraw& draw, int axis) {
    const float* m = draw.modelView.m;
    return std::sqrt(m[4 * axis] * m[4 * axis] + m[4 * axis + 1] * m[4 * axis + 1] + m[4 * axis + 2] * m[4 * axis + 2]);
}

inline Vec3 scaleOf(const RecordedDraw& draw) { return {scaleAlong(draw, 0), scaleAlong(draw, 1), scaleAlong(draw, 2)}; }

inline ::testing::AssertionResult sameColor(PackedColor seen, int r, int g, int b, int a = 255) {
    if (colorRed(seen) == r && colorGreen(seen) == g && colorBlue(seen) == b && colorAlpha(seen) == a) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "colour (" << int(colorRed(seen)) << ", " << int(colorGreen(seen)) << ", "
                                         << int(colorBlue(seen)) << ", " << int(colorAlpha(seen)) << ") where (" << r
                                         << ", " << g << ", " << b << ", " << a << ") was expected";
}
