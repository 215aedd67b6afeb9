/*
 * Draws 3D scenes through fixed-function OpenGL calls on gl. A frame sets the camera with
 * setLookAt or setCameraView, calls beginScene3D to set the viewport, projection, lighting and
 * fog, then submits meshes and lines, and finishes with endScene3D. Opaque meshes are drawn the
 * moment they are submitted. Translucent ones wait in drawList until endScene3D sorts them
 * farthest first, and lines wait in two lists that are drawn after them.
 */
#include "render/renderer3d.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cmath>

namespace {

float channel(std::uint8_t value) { return float(value) / 255.0f; }

// Each line adds six position floats and eight colour floats, with each colour channel scaled to
// 0-1.
void appendLine(LineList& list, const Vec3& from, const Vec3& to, PackedColor colorFrom, PackedColor colorTo) {
    list.positions.insert(list.positions.end(), {from.x, from.y, from.z, to.x, to.y, to.z});
    for (const PackedColor c : {colorFrom, colorTo}) {
        list.colours.insert(list.colours.end(),
                            {channel(colorRed(c)), channel(colorGreen(c)), channel(colorBlue(c)), channel(colorAlpha(c))});
    }
}

}  // namespace

int LineList::endPointCount() const {
    // Uses whichever array holds fewer whole end points, so mismatched arrays draw only the end
    // points both can supply.
    return int(std::min(positions.size() / 3, colours.size() / 4));
}

Mat4 perspectiveMatrix(float fieldOfView, int width, int height) {
    const float f = 1.0f / std::tan(fieldOfView / 2.0f);
    // Sizes are floored at 1 so that a zero-height viewport does not divide by zero.
    const float aspect = float(std::max(width, 1)) / float(std::max(height, 1));
    Mat4 p;
    p.m[0] = f / aspect;
    p.m[5] = f;
    // The depth terms are fixed and do not depend on the arguments; m[11] = -1 with m[15] = 0
    // makes w the negated eye-space z.
    p.m[10] = -1.0015397f;
    p.m[11] = -1.0f;
    p.m[14] = -0.40030795f;
    p.m[15] = 0.0f;
    return p;
}

void Renderer3D::beginScene3D(int left, int top, int width, int height, float fieldOfView) {
    gl->viewport(left, top, width, height);
    // Depth writes must be on for the clear to reach the depth buffer; only depth is cleared, so
    // colour already drawn stays.
    gl->depthMask(true);
    gl->clear(GL_DEPTH_BUFFER_BIT);

    gl->enable(GL_DEPTH_TEST);
    gl->depthFunc(GL_LEQUAL);
    gl->enable(GL_CULL_FACE);
    gl->cullFace(GL_BACK);
    gl->disable(GL_TEXTURE_2D);
    gl->disable(GL_BLEND);
    gl->disable(GL_ALPHA_TEST);
    gl->enable(GL_NORMALIZE);
    gl->shadeModel(GL_SMOOTH);
    gl->disableClientState(GL_COLOR_ARRAY);
    gl->disableClientState(GL_TEXTURE_COORD_ARRAY);
    gl->enableClientState(GL_VERTEX_ARRAY);
    gl->enableClientState(GL_NORMAL_ARRAY);

    projection = perspectiveMatrix(fieldOfView, width, height);
    gl->matrixMode(GL_PROJECTION);
    gl->loadMatrix(projection);
    gl->matrixMode(GL_MODELVIEW);
    // The view is loaded before the light is set, because GL transforms the light position by the
    // current modelview.
    gl->loadMatrix(view);

    gl->enable(GL_LIGHTING);
    gl->enable(GL_LIGHT0);
    // A w of 0 makes light 0 directional.
    const float lightPosition[4] = {lightDir.x, lightDir.y, lightDir.z, 0.0f};
    const float diffuse[4] = {0.75f, 0.73f, 0.68f, 1.0f};
    const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The ambient light is tinted slightly blue.
    const float sceneAmbient[4] = {ambient, ambient, 1.08f * ambient, 1.0f};
    gl->lightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    gl->lightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    gl->lightfv(GL_LIGHT0, GL_AMBIENT, none);
    gl->lightfv(GL_LIGHT0, GL_SPECULAR, none);
    gl->lightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
    gl->colorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    gl->enable(GL_COLOR_MATERIAL);

    const float fog[4] = {channel(colorRed(fogColor)), channel(colorGreen(fogColor)), channel(colorBlue(fogColor)), 1.0f};
    gl->enable(GL_FOG);
    gl->fogf(GL_FOG_MODE, float(GL_LINEAR));
    gl->fogfv(GL_FOG_COLOR, fog);
    gl->fogf(GL_FOG_START, fogStart);
    gl->fogf(GL_FOG_END, fogEnd);

    drawList.clear();
}

void Renderer3D::submitMesh(const Mesh& mesh, const Mat4& model, PackedColor color, bool lit) {
    const std::uint8_t alpha = colorAlpha(color);
    if (alpha == 0) return;
    if (alpha == 255) {
        drawMesh(mesh, model, color, lit);
        return;
    }
    // Partly transparent meshes are queued with their origin's distance from the camera; alpha 0
    // is skipped and alpha 255 is drawn at once.
    const Vec3 offset = Vec3{model.m[12], model.m[13], model.m[14]} - cameraPos;
    float distance = lengthVec3(offset);
    if (std::isnan(distance)) distance = 0.0f;  // keeps the farthest-first sort well ordered
    drawList.push_back({&mesh, model, color, lit, distance});
}

void Renderer3D::drawMesh(const Mesh& mesh, const Mat4& model, PackedColor color, bool lit) {
    gl->loadMatrix(multiplyMatrix(view, model));
    if (lit) gl->enable(GL_LIGHTING);
    else gl->disable(GL_LIGHTING);
    gl->color4f(channel(colorRed(color)), channel(colorGreen(color)), channel(colorBlue(color)), channel(colorAlpha(color)));
    gl->vertexPointer(mesh.positions.data());
    gl->normalPointer(mesh.normals.data());
    // Three floats per vertex, and the shorter of the two arrays sets the count.
    gl->drawArrays(GL_TRIANGLES, int(std::min(mesh.positions.size(), mesh.normals.size()) / 3));
}

void Renderer3D::addAdditiveLine(const Vec3& from, const Vec3& to, PackedColor colorFrom, PackedColor colorTo) {
    appendLine(additiveLines, from, to, colorFrom, colorTo);
}

void Renderer3D::addBlendedLine(const Vec3& from, const Vec3& to, PackedColor colorFrom, PackedColor colorTo) {
    appendLine(blendedLines, from, to, colorFrom, colorTo);
}

void Renderer3D::endScene3D() {
    // Far-first order lets nearer translucent meshes blend over farther ones. Depth writes stay
    // off so they don't hide each other, and the polygon offset pulls them toward the camera past
    // coplanar opaque faces.
    std::sort(drawList.begin(), drawList.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    gl->enable(GL_BLEND);
    gl->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->depthMask(false);
    gl->enable(GL_POLYGON_OFFSET_FILL);
    gl->polygonOffset(-1.0f, -2.0f);
    for (const DrawItem& item : drawList) drawMesh(*item.mesh, item.model, item.color, item.lit);
    gl->disable(GL_POLYGON_OFFSET_FILL);
    gl->depthMask(true);
    drawList.clear();

    // Blended lines are drawn before additive ones.
    flushLineList(blendedLines, false);
    flushLineList(additiveLines, true);

    gl->disable(GL_FOG);
    gl->disable(GL_LIGHTING);
    gl->disable(GL_COLOR_MATERIAL);
    gl->disable(GL_DEPTH_TEST);
    gl->disable(GL_CULL_FACE);
    gl->disable(GL_NORMALIZE);
    gl->disableClientState(GL_NORMAL_ARRAY);
    gl->color4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void Renderer3D::flushLineList(LineList& list, bool additive) {
    const int count = list.endPointCount();
    // An empty or unmatched list is still cleared.
    if (count == 0) {
        list.positions.clear();
        list.colours.clear();
        return;
    }
    gl->loadMatrix(view);
    gl->disable(GL_LIGHTING);
    gl->disableClientState(GL_NORMAL_ARRAY);
    gl->enableClientState(GL_COLOR_ARRAY);
    gl->enable(GL_BLEND);
    gl->blendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    gl->depthMask(false);

    gl->vertexPointer(list.positions.data());
    gl->colorPointer(list.colours.data());
    gl->drawArrays(GL_LINES, count);

    gl->disableClientState(GL_COLOR_ARRAY);
    gl->enableClientState(GL_NORMAL_ARRAY);
    gl->depthMask(true);
    // Restores normal blending and the normal array for whatever is drawn afterwards.
    gl->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    list.positions.clear();
    list.colours.clear();
}

void Renderer3D::setLookAt(const Vec3& eye, const Vec3& target) {
    view = lookAtMatrix(eye, target, {0.0f, 1.0f, 0.0f});
    cameraPos = eye;
}

Vec3 Renderer3D::setCameraView(const Vec3& focus, float yaw, float distance, float pitch) {
    const float cosPitch = std::cos(pitch);
    // The eye sits distance behind the focus, against yaw, and is raised by pitch; yaw 0, pitch 0
    // and distance 10 put it 10 along -z, looking at a point 0.3 below the focus.
    const Vec3 eye = focus + Vec3{-std::sin(yaw) * cosPitch * distance, std::sin(pitch) * distance,
                                  -std::cos(yaw) * cosPitch * distance};
    setLookAt(eye, focus + Vec3{0.0f, -0.3f, 0.0f});
    return eye;
}
