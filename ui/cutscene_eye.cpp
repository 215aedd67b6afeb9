/*
 * Builds the almond-shaped lens mesh for the cutscene's eye and draws the whole eye from it and
 * from shared disc, ring, thin ring and sphere meshes. The lens is built once and cached on the
 * game object. drawCutsceneEye stacks meshes at small z offsets around the centre, with smaller z
 * nearer the camera that approaches from −z, and adds additive lines for the spokes, the spiral,
 * the lids and the lashes. Its scale B multiplies every size and offset, while glow, opening and
 * fade shape sizes and alphas.
 */
#include <cmath>

#include "app/zirodarezaduza.h"
#include "ui/cutscene.h"

using ease::clamp01;
using ease::lerp;
using ease::smoothstep;

namespace {

constexpr int kLensSlices = 48;
constexpr float kFacing = -kHalfPi;  // turns a flat disc or ring of the xz plane to face the camera

// Positions and normals are flat float lists, three per vertex; every vertex lies in the plane z =
// 0.
void appendVertex(Mesh& mesh, float x, float y, float normalZ) {
    mesh.positions.insert(mesh.positions.end(), {x, y, 0.0f});
    mesh.normals.insert(mesh.normals.end(), {0.0f, 0.0f, normalZ});
}

// The low byte of the truncated value (an alpha or a channel); 0 for a value that is not a number.
std::uint8_t byteOf(float value) {
    if (!std::isfinite(value)) return 0;
    const float bounded = std::fmax(std::fmin(value, 1.0e9f), -1.0e9f);
    // Truncates toward zero, e.g. 127.5 gives 127; the bound keeps the cast to long long in range.
    return std::uint8_t(static_cast<long long>(bounded) & 0xFF);
}


// Keeps red, green and blue and replaces the alpha.
PackedColor withAlpha(PackedColor color, std::uint8_t alpha) {
    return packColor(colorRed(color), colorGreen(color), colorBlue(color), alpha);
}

}  // namespace

Mesh buildGatewayMesh() {
    Mesh mesh;
    // Each slice adds 12 vertices of three floats: 48 × 36 = 1728 floats in each list.
    mesh.positions.reserve(std::size_t(kLensSlices) * 12 * 3);
    mesh.normals.reserve(std::size_t(kLensSlices) * 12 * 3);
    for (int k = 0; k < kLensSlices; ++k) {
        // Slices split x from −1 to 1 in 48 steps; the first runs from x −1 at height 0 to about x
        // −0.958 at height 0.082.
        const float x0 = 2.0f * float(k) / float(kLensSlices) - 1.0f;
        const float x1 = 2.0f * float(k + 1) / float(kLensSlices) - 1.0f;
        const float y0 = 1.0f - x0 * x0;
        const float y1 = 1.0f - x1 * x1;
        // Toward the approaching camera (-z), then the far side (+z).
        appendVertex(mesh, x0, -y0, -1.0f);
        appendVertex(mesh, x0, y0, -1.0f);
        appendVertex(mesh, x1, y1, -1.0f);
        appendVertex(mesh, x0, -y0, -1.0f);
        appendVertex(mesh, x1, y1, -1.0f);
        appendVertex(mesh, x1, -y1, -1.0f);
        // The back pair repeats the front triangles with their last two vertices swapped,
        // reversing the winding so the far side shows too.
        appendVertex(mesh, x0, -y0, 1.0f);
        appendVertex(mesh, x1, y1, 1.0f);
        appendVertex(mesh, x0, y0, 1.0f);
        appendVertex(mesh, x0, -y0, 1.0f);
        appendVertex(mesh, x1, -y1, 1.0f);
        appendVertex(mesh, x1, y1, 1.0f);
    }
    return mesh;
}

const Mesh& ZiroDarezaduza::cutsceneMeshes() {
    // Built on first use and kept in gatewayMesh; later calls return the same mesh.
    if (!gatewayMeshBuilt) {
        gatewayMesh = buildGatewayMesh();
        gatewayMeshBuilt = true;
    }
    return gatewayMesh;
}

void ZiroDarezaduza::drawCutsceneEye(const Vec3& centre, float scale, float glow, float opening, float fade) {
    const Mesh& lens = cutsceneMeshes();
    const float B = scale, G = glow, O = opening, F = fade;
    // M is the almond's half height: 6.4 when closed and 16 when fully open.
    const float M = 6.4f * (1.0f + 1.5f * smoothstep(clamp01(O)));
    // W is the iris radius and Z the pupil radius; both grow with opening and Z also with glow,
    // e.g. 3.9 and 1.5 when glow and opening are 0.
    const float W = 6.0f * O + 3.9f;
    const float Z = 0.9f * G + 1.5f + 4.0f * O;
    const std::uint8_t A = byteOf(255.0f * F);
    const PackedColor deepBlue = packColor(40, 130, 255);
    const PackedColor paleBlue = packColor(150, 225, 255);

    const auto place = [&](const Vec3& offset, const Vec3& size, float pitch, float roll) {
        return modelMatrix(centre + offset, size, 0.0f, pitch, roll);
    };
    const auto at = [&](float x, float y, float z) { return centre + Vec3{x, y, z}; };

    // The almond: its halo, its shadow and its white.
    renderer.submitMesh(lens, place({0.0f, 0.0f, 0.6f * B}, {20.74f * B, 1.6f * M * B, B}, 0.0f, 0.0f),
                        withAlpha(deepBlue, byteOf((60.0f * G + 35.0f) * F)), false);
    renderer.submitMesh(lens, place({0.0f, 0.0f, 0.3f * B}, {18.19f * B, 1.22f * M * B, B}, 0.0f, 0.0f),
                        packColor(32, 22, 58, A), false);
    // The white turns blue as opening goes from 0 to 0.5.
    const PackedColor white =
        lerpColor(packColor(232, 236, 252), packColor(120, 190, 255), smoothstep(clamp01(2.0f * O)));
    // The white stays at full fade while closed, dips once opening passes 0.3 and returns as it
    // opens, e.g. opening 0.6 gives max(0.6, 0.5) × fade.
    const float whiteFade = std::fmax(O * F, (1.0f - smoothstep(clamp01((O - 0.3f) / 0.6f))) * F);
    renderer.submitMesh(lens, place({0.0f, 0.0f, 0.0f}, {17.0f * B, M * B, B}, 0.0f, 0.0f),
                        withAlpha(white, byteOf(255.0f * whiteFade)), false);

    // The iris and its rim.
    renderer.submitMesh(meshSet.disc, place({0.0f, 0.0f, -0.2f * B}, {W * B, B, W * B}, kFacing, 0.0f),
                        withAlpha(deepBlue, A), false);
    renderer.submitMesh(meshSet.ring, place({0.0f, 0.0f, -0.25f * B}, {W * B, B, W * B}, kFacing, 0.0f),
                        withAlpha(paleBlue, A), false);

    // Twenty-four spokes run from just outside the pupil to just inside the iris edge, turn slowly
    // with animClock and fade to transparent at their outer ends.
    for (int j = 0; j < 24; ++j) {
        const float a = kTwoPi * float(j) / 24.0f + 0.1f * animClock;
        const float c = std::cos(a), s = std::sin(a);
        renderer.addAdditiveLine(at(c * 1.05f * Z * B, s * 1.05f * Z * B, -0.3f * B),
                                 at(c * 0.92f * W * B, s * 0.92f * W * B, -0.3f * B),
                                 withAlpha(paleBlue, byteOf(120.0f * F)), withAlpha(deepBlue, 0));
    }

    // The pupil, nearly white at full glow, and its glow.
    const float k = clamp01(0.8f * G);
    renderer.submitMesh(meshSet.disc, place({0.0f, 0.0f, -0.35f * B}, {Z * B, B, Z * B}, kFacing, 0.0f),
                        packColor(byteOf(lerp(30.0f, 235.0f, k)), byteOf(lerp(140.0f, 250.0f, k)), 255, A),
                        false);
    for (int j = 1; j <= 3; ++j) {
        // Each halo j is larger and its alpha is divided by j, so outer halos are fainter; at glow
        // 0 the first spans 1.5 × Z.
        const float s = ((1.6f * G + 0.5f) * float(j) + 1.0f) * Z * B;
        renderer.submitMesh(meshSet.sphere, place({0.0f, 0.0f, -(0.45f + 0.1f * float(j)) * B}, {s, s, 0.2f * B}, 0.0f, 0.0f),
                            withAlpha(paleBlue, byteOf((70.0f * G + 40.0f) * F / float(j))), false);
    }

    // The vortex that opens in the pupil.
    if (O > 0.01f) {
        // Six thin rings widen from 0.3 W to 1.0 W and alternate their direction of spin, turning
        // faster for larger r; the odd rings are white.
        for (int r = 0; r < 6; ++r) {
            const bool odd = r % 2 == 1;
            const float S = (0.14f * float(r) + 0.3f) * W * B;
            const float roll = float(r + 2) * animClock * (odd ? -1.0f : 1.0f);
            const PackedColor color =
                odd ? packColor(255, 255, 255, byteOf(160.0f * O)) : withAlpha(paleBlue, byteOf(200.0f * O));
            renderer.submitMesh(meshSet.thinRing, place({0.0f, 0.0f, (-0.8f - 0.05f * float(r)) * B}, {S, B, S}, kFacing, roll),
                                color, false);
        }
        const std::uint8_t spiralAlpha = byteOf(200.0f * O);
        // Forty segments spiral from radius W in to the centre, each turning half a radian, and
        // the whole spiral rotates with animClock.
        for (int s = 0; s < 40; ++s) {
            const float a = 0.5f * float(s) - 4.0f * animClock;
            const float r0 = (1.0f - float(s) / 40.0f) * W;
            const float r1 = (1.0f - float(s + 1) / 40.0f) * W;
            renderer.addAdditiveLine(at(std::cos(a) * r0 * B, std::sin(a) * r0 * B, -B),
                                     at(std::cos(a + 0.5f) * r1 * B, std::sin(a + 0.5f) * r1 * B, -B),
                                     packColor(220, 240, 255, spiralAlpha), packColor(120, 180, 255, spiralAlpha));
        }
    }

    // The lids' outline and the lashes of the upper lid.
    const PackedColor lid = withAlpha(paleBlue, byteOf(220.0f * F));
    for (const float sign : {1.0f, -1.0f}) {
        // Each lid traces y = ±(1 − x²) M over x from −1 to 1 in 48 segments, scaled by 17 in x to
        // match the white's outline.
        for (int l = 0; l < 48; ++l) {
            const float x0 = 2.0f * float(l) / 48.0f - 1.0f;
            const float x1 = x0 + 1.0f / 24.0f;
            renderer.addAdditiveLine(at(17.0f * x0 * B, (1.0f - x0 * x0) * sign * M * B, -0.5f * B),
                                     at(17.0f * x1 * B, (1.0f - x1 * x1) * sign * M * B, -0.5f * B), lid, lid);
        }
    }
    for (int l = 1; l <= 7; ++l) {
        // Seven lashes from x −0.6375 to 0.6375 start on a curve 18% above the lid and point
        // outward and up, fading to transparent.
        const float x = 0.2125f * float(l) - 0.85f;
        const float y = (1.0f - x * x) * 1.18f * M;
        renderer.addAdditiveLine(at(17.0f * x * B, y * B, -0.5f * B),
                                 at(18.6f * x * B, (1.0f - std::fabs(x) + 1.6f + y) * B, -0.5f * B),
                                 packColor(80, 60, 130, A), packColor(80, 60, 130, 0));
    }
}
