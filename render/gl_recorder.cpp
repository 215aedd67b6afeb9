#include "render/gl_recorder.h"

#include <SFML/OpenGL.hpp>

#include <cmath>
#include <cstring>

namespace {

// Maps a 0..1 channel to a byte, rounded to nearest. The negated test sends negatives and NaN to
// 0, and anything at or above 1 gives 255. For example, 0.5 becomes lround(127.5) = 128.
std::uint8_t toByte(float channel) {
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return std::uint8_t(std::lround(channel * 255.0f));
}

// Always reads exactly four floats, so the source array must hold at least four.
void copy4(float* out, const float* values) { std::memcpy(out, values, 4 * sizeof(float)); }

}  // namespace

// A draw matches only when it used this mesh's own position buffer and exactly its vertex count. A
// partial draw from the same buffer does not match.
bool RecordedDraw::isMesh(const Mesh& mesh) const {
    return positions == mesh.positions.data() && count == mesh.vertexCount();
}

// Only blended triangle draws count as translucent; blended draws of any other mode do not.
bool RecordedDraw::translucent() const { return blend && mode == GL_TRIANGLES; }

// Returns copies in the order the draws were made.
std::vector<RecordedDraw> GlRecorder::drawsOf(const Mesh& mesh) const {
    std::vector<RecordedDraw> found;
    for (const RecordedDraw& draw : draws) {
        if (draw.isMesh(mesh)) found.push_back(draw);
    }
    return found;
}

void GlRecorder::viewport(int x, int y, int width, int height) {
    ++callCount;
    viewportRect[0] = x;
    viewportRect[1] = y;
    viewportRect[2] = width;
    viewportRect[3] = height;
}

void GlRecorder::clear(unsigned mask) {
    ++callCount;
    // Only clears that include the depth bit are counted; a colour-only clear adds to callCount
    // alone.
    if (mask & GL_DEPTH_BUFFER_BIT) ++depthClears;
}

void GlRecorder::depthMask(bool write) { ++callCount; depthWrite = write; }
void GlRecorder::depthFunc(unsigned func) { ++callCount; depthFunction = func; }
void GlRecorder::cullFace(unsigned face) { ++callCount; culledFace = face; }
void GlRecorder::shadeModel(unsigned) { ++callCount; }
// Caps are held in a set, so enabling twice is undone by a single disable, as in GL.
void GlRecorder::enable(unsigned cap) { ++callCount; enabledCaps.insert(cap); }
void GlRecorder::disable(unsigned cap) { ++callCount; enabledCaps.erase(cap); }
void GlRecorder::enableClientState(unsigned array) { ++callCount; enabledArrays.insert(array); }
void GlRecorder::disableClientState(unsigned array) { ++callCount; enabledArrays.erase(array); }
void GlRecorder::matrixMode(unsigned mode) { ++callCount; matrixModeNow = mode; }

void GlRecorder::loadMatrix(const Mat4& matrix) {
    ++callCount;
    // Any mode other than GL_PROJECTION, including the initial 0, writes modelView.
    if (matrixModeNow == GL_PROJECTION) projection = matrix;
    else modelView = matrix;
}

void GlRecorder::lightfv(unsigned light, unsigned name, const float* values) {
    ++callCount;
    // Only light 0 is tracked; calls for other lights are counted and otherwise ignored.
    if (light != GL_LIGHT0) return;
    switch (name) {
    // GL transforms a light position by the modelview current at that moment, so that matrix is
    // kept alongside the position.
    case GL_POSITION: copy4(lightPosition, values); modelViewAtLight = modelView; break;
    case GL_DIFFUSE: copy4(lightDiffuse, values); break;
    case GL_AMBIENT: copy4(lightAmbient, values); break;
    case GL_SPECULAR: copy4(lightSpecular, values); break;
    default: break;
    }
}

void GlRecorder::lightModelfv(unsigned name, const float* values) {
    ++callCount;
    if (name == GL_LIGHT_MODEL_AMBIENT) copy4(sceneAmbient, values);
}

void GlRecorder::colorMaterial(unsigned, unsigned) { ++callCount; }

void GlRecorder::fogf(unsigned name, float value) {
    ++callCount;
    // fogf carries the mode enum as a float, so fogMode holds the enum value in float form.
    if (name == GL_FOG_MODE) fogMode = value;
    else if (name == GL_FOG_START) fogStart = value;
    else if (name == GL_FOG_END) fogEnd = value;
}

void GlRecorder::fogfv(unsigned name, const float* values) {
    ++callCount;
    if (name == GL_FOG_COLOR) copy4(fogColor, values);
}

void GlRecorder::color4f(float r, float g, float b, float a) {
    ++callCount;
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

void GlRecorder::blendFunc(unsigned source, unsigned destination) {
    ++callCount;
    blendSource = source;
    blendDestination = destination;
}

void GlRecorder::polygonOffset(float factor, float units) {
    ++callCount;
    offsetFactor = factor;
    offsetUnits = units;
}

void GlRecorder::vertexPointer(const float* xyz) { ++callCount; vertexData = xyz; }
void GlRecorder::normalPointer(const float* xyz) { ++callCount; normalData = xyz; }
void GlRecorder::colorPointer(const float* rgba) { ++callCount; colourData = rgba; }

void GlRecorder::drawArrays(unsigned mode, int count) {
    ++callCount;
    RecordedDraw draw;
    draw.mode = mode;
    draw.count = count;
    // The snapshot keeps pointers only, not the vertex data.
    draw.positions = isArrayEnabled(GL_VERTEX_ARRAY) ? vertexData : nullptr;
    draw.normals = isArrayEnabled(GL_NORMAL_ARRAY) ? normalData : nullptr;
    draw.colours = isArrayEnabled(GL_COLOR_ARRAY) ? colourData : nullptr;
    draw.modelView = modelView;
    draw.projection = projection;
    // The colour is quantised to bytes at draw time, so tests compare packed colours rather than
    // floats. The default white packs to 255 in every channel.
    draw.color = packColor(toByte(color[0]), toByte(color[1]), toByte(color[2]), toByte(color[3]));
    draw.lit = isEnabled(GL_LIGHTING);
    draw.blend = isEnabled(GL_BLEND);
    draw.blendDestination = blendDestination;
    draw.depthTest = isEnabled(GL_DEPTH_TEST);
    draw.depthWrite = depthWrite;
    draw.culled = isEnabled(GL_CULL_FACE);
    draw.polygonOffset = isEnabled(GL_POLYGON_OFFSET_FILL);
    draw.fog = isEnabled(GL_FOG);
    draws.push_back(draw);
}
