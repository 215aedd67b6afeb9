/*
 * Implements GlBackend on the real OpenGL 1.1 fixed-function API. Each override passes its
 * arguments unchanged to the matching gl call on whatever context is current, and keeps no state
 * of its own. openGlBackend gives every caller the same instance, so all renderer calls land in
 * one context's state.
 */
#include "render/gl_backend.h"

#include <SFML/OpenGL.hpp>

namespace {

class OpenGlBackend final : public GlBackend {
public:
    void viewport(int x, int y, int width, int height) override { glViewport(x, y, width, height); }
    void clear(unsigned mask) override { glClear(mask); }
    // GL takes a GLboolean here, so the bool is mapped to GL_TRUE or GL_FALSE explicitly.
    void depthMask(bool write) override { glDepthMask(write ? GL_TRUE : GL_FALSE); }
    void depthFunc(unsigned func) override { glDepthFunc(func); }
    void cullFace(unsigned face) override { glCullFace(face); }
    void shadeModel(unsigned mode) override { glShadeModel(mode); }
    void enable(unsigned cap) override { glEnable(cap); }
    void disable(unsigned cap) override { glDisable(cap); }
    void enableClientState(unsigned array) override { glEnableClientState(array); }
    void disableClientState(unsigned array) override { glDisableClientState(array); }
    void matrixMode(unsigned mode) override { glMatrixMode(mode); }
    void loadMatrix(const Mat4& matrix) override { glLoadMatrixf(matrix.m); }
    void lightfv(unsigned light, unsigned name, const float* values) override { glLightfv(light, name, values); }
    void lightModelfv(unsigned name, const float* values) override { glLightModelfv(name, values); }
    void colorMaterial(unsigned face, unsigned mode) override { glColorMaterial(face, mode); }
    void fogf(unsigned name, float value) override { glFogf(name, value); }
    void fogfv(unsigned name, const float* values) override { glFogfv(name, values); }
    void color4f(float r, float g, float b, float a) override { glColor4f(r, g, b, a); }
    void blendFunc(unsigned source, unsigned destination) override { glBlendFunc(source, destination); }
    void polygonOffset(float factor, float units) override { glPolygonOffset(factor, units); }
    // The layout is fixed with a stride of zero: three tightly packed floats per vertex for
    // positions and normals, and four for colours. Callers must hand over arrays in exactly that
    // layout.
    void vertexPointer(const float* xyz) override { glVertexPointer(3, GL_FLOAT, 0, xyz); }
    void normalPointer(const float* xyz) override { glNormalPointer(GL_FLOAT, 0, xyz); }
    void colorPointer(const float* rgba) override { glColorPointer(4, GL_FLOAT, 0, rgba); }
    // Drawing always starts at vertex 0, so the bound arrays must begin with the draw's first
    // vertex. count is in vertices, not primitives.
    void drawArrays(unsigned mode, int count) override { glDrawArrays(mode, 0, count); }
};

}  // namespace

GlBackend& openGlBackend() {
    // A function-local static is built once, on the first call, and lives until the program exits.
    static OpenGlBackend backend;
    return backend;
}
