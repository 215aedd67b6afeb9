/*
 * Declares the recording backend and the per-draw snapshot it produces. GlRecorder keeps the state
 * it tracks in public fields that tests read directly. Some defaults match GL's own: depth writes
 * on, white current colour, and a light position of (0,0,1,0). drawArrays appends a RecordedDraw
 * built from those fields, and drawsOf finds a mesh's draws by the identity of its position
 * buffer. Snapshots hold pointers, not copies, so vertex data must outlive any test that reads
 * through them.
 */
#pragma once

#include <set>
#include <vector>

#include "render/gl_backend.h"
#include "render/math3d.h"
#include "render/mesh.h"

// One glDrawArrays as the pipeline would have seen it.
struct RecordedDraw {
    // The primitive enum passed to drawArrays.
    unsigned mode = 0;
    int count = 0;
    // Null unless the vertex array was enabled at draw time.
    const float* positions = nullptr;
    const float* normals = nullptr;  // null unless the normal array was on
    const float* colours = nullptr;  // null unless the colour array was on
    Mat4 modelView;
    Mat4 projection;
    // The current colour packed to bytes when the draw was made.
    PackedColor color = 0;
    bool lit = false;
    bool blend = false;
    // Only the destination factor is captured; blendSource lives on the recorder alone.
    unsigned blendDestination = 0;
    bool depthTest = false;
    // Starts true to match GL's default depth mask.
    bool depthWrite = true;
    bool culled = false;
    bool polygonOffset = false;
    bool fog = false;

    bool isMesh(const Mesh& mesh) const;
    bool translucent() const;
};

// Stands in for the GL: follows the state the renderer sets and keeps every draw, so that
// tests see what would reach the screen without a display.
class GlRecorder final : public GlBackend {
public:
    std::vector<RecordedDraw> draws;
    std::set<unsigned> enabledCaps;
    std::set<unsigned> enabledArrays;
    // Counts every backend call, including those with no other recorded effect.
    int callCount = 0;
    int viewportRect[4] = {0, 0, 0, 0};
    // Counts only clears whose mask includes the depth bit.
    int depthClears = 0;
    bool depthWrite = true;
    unsigned depthFunction = 0;
    unsigned culledFace = 0;
    // Starts at 0, which loadMatrix treats as the modelview.
    unsigned matrixModeNow = 0;
    Mat4 modelView;
    Mat4 projection;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    unsigned blendSource = 0;
    unsigned blendDestination = 0;
    float offsetFactor = 0.0f;
    float offsetUnits = 0.0f;
    // Matches GL's default position for light 0, a direction along +z.
    float lightPosition[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    float lightDiffuse[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float lightAmbient[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float lightSpecular[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float sceneAmbient[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float fogMode = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    float fogColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The modelview current at the last GL_POSITION set on light 0.
    Mat4 modelViewAtLight;

    bool isEnabled(unsigned cap) const { return enabledCaps.count(cap) != 0; }
    bool isArrayEnabled(unsigned array) const { return enabledArrays.count(array) != 0; }
    std::vector<RecordedDraw> drawsOf(const Mesh& mesh) const;

    void viewport(int x, int y, int width, int height) override;
    void clear(unsigned mask) override;
    void depthMask(bool write) override;
    void depthFunc(unsigned func) override;
    void cullFace(unsigned face) override;
    void shadeModel(unsigned mode) override;
    void enable(unsigned cap) override;
    void disable(unsigned cap) override;
    void enableClientState(unsigned array) override;
    void disableClientState(unsigned array) override;
    void matrixMode(unsigned mode) override;
    void loadMatrix(const Mat4& matrix) override;
    void lightfv(unsigned light, unsigned name, const float* values) override;
    void lightModelfv(unsigned name, const float* values) override;
    void colorMaterial(unsigned face, unsigned mode) override;
    void fogf(unsigned name, float value) override;
    void fogfv(unsigned name, const float* values) override;
    void color4f(float r, float g, float b, float a) override;
    void blendFunc(unsigned source, unsigned destination) override;
    void polygonOffset(float factor, float units) override;
    void vertexPointer(const float* xyz) override;
    void normalPointer(const float* xyz) override;
    void colorPointer(const float* rgba) override;
    void drawArrays(unsigned mode, int count) override;

private:
    // The last pointers passed in, kept even while their array is disabled; drawArrays applies the
    // enable check.
    const float* vertexData = nullptr;
    const float* normalData = nullptr;
    const float* colourData = nullptr;
};
