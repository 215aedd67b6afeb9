#pragma once

#include <vector>

#include "render/gl_backend.h"
#include "render/math3d.h"
#include "render/mesh.h"

// A translucent mesh waiting for the end of the pass. The mesh belongs to its owner
// (the mesh set, a figure) and must outlive the pass.
struct DrawItem {
    const Mesh* mesh = nullptr;
    Mat4 model;
    PackedColor color = 0;
    bool lit = false;
    float distance = 0.0f;
};

// Line segments in world space: two end points per segment, x, y, z and r, g, b, a (0..1) each.
struct LineList {
    std::vector<float> positions;
    std::vector<float> colours;

    int endPointCount() const;
};

// Perspective for a near plane at 0.2 and a far plane at 260.
Mat4 perspectiveMatrix(float fieldOfView, int width, int height);

// Draws into whatever GL target is active: the caller makes its render target active before
// beginScene3D and resets SFML's GL states after endScene3D.
struct Renderer3D {
    Mat4 projection;
    Mat4 view;
    Vec3 cameraPos;
    PackedColor fogColor = packColor(150, 200, 255, 255);
    float fogStart = 30.0f;
    float fogEnd = 90.0f;
    Vec3 lightDir = normalizeVec3({-0.4f, 1.0f, 0.3f});
    float ambient = 0.45f;
    std::vector<DrawItem> drawList;
    LineList additiveLines;
    LineList blendedLines;
    GlBackend* gl = &openGlBackend();  // a GlRecorder in tests

    void beginScene3D(int left, int top, int width, int height, float fieldOfView);
    void submitMesh(const Mesh& mesh, const Mat4& model, PackedColor color, bool lit);
    void drawMesh(const Mesh& mesh, const Mat4& model, PackedColor color, bool lit);
    void addAdditiveLine(const Vec3& from, const Vec3& to, PackedColor colorFrom, PackedColor colorTo);
    void addBlendedLine(const Vec3& from, const Vec3& to, PackedColor colorFrom, PackedColor colorTo);
    void endScene3D();
    void flushLineList(LineList& list, bool additive);

    void setLookAt(const Vec3& eye, const Vec3& target);
    // Orbit camera around a focus; returns the eye, which the game also keeps as its camera eye.
    Vec3 setCameraView(const Vec3& focus, float yaw, float distance, float pitch);
};
