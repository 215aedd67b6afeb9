/*
 * Draws figure pieces by placing meshes relative to a parent transform and submitting them to the
 * renderer. Shadows are unlit dark discs, and eyes are pairs of eyeball and pupil spheres.
 */
#include "render/model_painter.h"

#include "render/figure_colors.h"

// parent * local, so offset, scale and angles are measured in the parent's space.
void ModelPainter::drawPart(const Mat4& parent, const Mesh& mesh, const Vec3& offset, const Vec3& scale,
                            PackedColor color, float yaw, float pitch, float roll, bool lit) const {
    renderer->submitMesh(mesh, multiplyMatrix(parent, modelMatrix(offset, scale, yaw, pitch, roll)), color, lit);
}

void ModelPainter::drawShadow(const Vec3& point, float radius, float darkness) const {
    // Lifted 0.03 so it draws just above the surface; the y scale does nothing on a flat disc.
    const Mat4 place = modelMatrix({point.x, point.y + 0.03f, point.z}, {radius, 1.0f, radius}, 0.0f, 0.0f, 0.0f);
    renderer->submitMesh(meshes->disc, place, packColor(0, 0, 0, alphaOf(darkness)), false);
}

void ModelPainter::drawEyes(const Mat4& parent, const Vec3& centre, float spacing, float size, PackedColor eyeColor,
                            PackedColor pupilColor) const {
    // The two eyes mirror at plus and minus spacing, with each pupil pushed 0.45 size along +z to
    // sit in front of its eyeball.
    for (const float side : {-1.0f, 1.0f}) {
        const float x = centre.x + side * spacing;
        drawPart(parent, meshes->lowSphere, {x, centre.y, centre.z}, {size, 1.2f * size, 0.6f * size}, eyeColor,
                 0.0f, 0.0f, 0.0f, true);
        drawPart(parent, meshes->lowSphere, {x, centre.y, centre.z + 0.45f * size},
                 {0.5f * size, 0.6f * size, 0.3f * size}, pupilColor, 0.0f, 0.0f, 0.0f, true);
    }
}
