#pragma once

#include "render/math3d.h"

// Every OpenGL call of the 3D renderer goes through this table, one entry per call it makes
// (client-side arrays, GL 1.1). The game uses openGlBackend(); tests put a recorder in its place.
// Enumerants are the GL values (GLenum).
class GlBackend {
public:
    virtual ~GlBackend() = default;

    virtual void viewport(int x, int y, int width, int height) = 0;
    virtual void clear(unsigned mask) = 0;
    virtual void depthMask(bool write) = 0;
    virtual void depthFunc(unsigned func) = 0;
    virtual void cullFace(unsigned face) = 0;
    virtual void shadeModel(unsigned mode) = 0;
    virtual void enable(unsigned cap) = 0;
    virtual void disable(unsigned cap) = 0;
    virtual void enableClientState(unsigned array) = 0;
    virtual void disableClientState(unsigned array) = 0;
    virtual void matrixMode(unsigned mode) = 0;
    virtual void loadMatrix(const Mat4& matrix) = 0;
    virtual void lightfv(unsigned light, unsigned name, const float* values) = 0;
    virtual void lightModelfv(unsigned name, const float* values) = 0;
    virtual void colorMaterial(unsigned face, unsigned mode) = 0;
    virtual void fogf(unsigned name, float value) = 0;
    virtual void fogfv(unsigned name, const float* values) = 0;
    virtual void color4f(float r, float g, float b, float a) = 0;
    virtual void blendFunc(unsigned source, unsigned destination) = 0;
    virtual void polygonOffset(float factor, float units) = 0;
    virtual void vertexPointer(const float* xyz) = 0;
    virtual void normalPointer(const float* xyz) = 0;
    virtual void colorPointer(const float* rgba) = 0;
    virtual void drawArrays(unsigned mode, int count) = 0;
};

GlBackend& openGlBackend();

// A backend that draws nothing and counts the triangle batches that reach it: the
// renderer's own cost without a GPU, for benchmarks and counts.
class NullGlBackend final : public GlBackend {
public:
    int triangleDraws = 0;

    void viewport(int, int, int, int) override {}
    void clear(unsigned) override {}
    void depthMask(bool) override {}
    void depthFunc(unsigned) override {}
    void cullFace(unsigned) override {}
    void shadeModel(unsigned) override {}
    void enable(unsigned) override {}
    void disable(unsigned) override {}
    void enableClientState(unsigned) override {}
    void disableClientState(unsigned) override {}
    void matrixMode(unsigned) override {}
    void loadMatrix(const Mat4&) override {}
    void lightfv(unsigned, unsigned, const float*) override {}
    void lightModelfv(unsigned, const float*) override {}
    void colorMaterial(unsigned, unsigned) override {}
    void fogf(unsigned, float) override {}
    void fogfv(unsigned, const float*) override {}
    void color4f(float, float, float, float) override {}
    void blendFunc(unsigned, unsigned) override {}
    void polygonOffset(float, float) override {}
    void vertexPointer(const float*) override {}
    void normalPointer(const float*) override {}
    void colorPointer(const float*) override {}
    void drawArrays(unsigned mode, int) override {
        if (mode == kTriangles) ++triangleDraws;
    }

private:
    static constexpr unsigned kTriangles = 0x0004;  // GL_TRIANGLES
};
