/*
 * Builds a region guardian from one boss table row: a body chosen by bodyShape, two extra parts
 * from partA and partB, and eyes from the eye count. Parts are placed around bodyCentre scaled by
 * look.size, animated from look.clock, and drawn through BossParts, which bundles the painter, the
 * mesh set and the look. Any other body shape becomes a six-sided cylinder. Any other part kind
 * becomes the gold crown, and any eye count other than 1 or 2 draws three eyes.
 */
#include <cmath>

#include "content/boss_table.h"
#include "render/boss_look.h"
#include "render/figure_colors.h"
#include "render/model_painter.h"

// The region guardians have no figures of their own: each is built from its row's body
// shape, two extra parts and an eye count.

namespace {

// Fixed colours that do not change with the look.
constexpr PackedColor kSteadyPupil = packColor(20, 10, 30);
constexpr PackedColor kSteadyGold = packColor(255, 215, 60);

// The body centre, from which most parts are placed.
Vec3 bodyCentre(float size) { return {0.0f, 1.1f * size, 0.0f}; }

void drawBody(const BossParts& p, int shape) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    const Vec3 c = bodyCentre(d);
    // Shapes 1, 2, 4 and 5 animate their yaw: a 0.1 rad sway, or a steady turn at 0.8, 1 or 0.6
    // rad per clock unit.
    switch (shape) {
    case 0: p.part(m.sphere, c, {d, 0.9f * d, d}, k.main, true); break;
    case 1: p.part(m.cube, c, {1.6f * d, 1.5f * d, 1.4f * d}, k.main, true, {.yaw = 0.1f * std::sin(t)}); break;
    case 2: p.part(m.octahedron, c, {0.9f * d, 1.2f * d, 0.9f * d}, k.main, true, {.yaw = 0.8f * t}); break;
    case 3:
        // Shape 3 is a tall cone above a flattened sphere skirt.
        p.part(m.cone, c + Vec3{0, 0.2f * d, 0}, {d, 1.8f * d, d}, k.main, true);
        p.part(m.sphere, c - Vec3{0, 0.6f * d, 0}, {d, 0.35f * d, d}, k.main, true);
        break;
    case 4: p.part(m.gear, c, {d, 0.8f * d, d}, k.main, true, {.yaw = t}); break;
    case 5: p.part(m.shapeMesh(ShapeKind::Star, 5), c, {d, 1.1f * d, d}, k.main, true, {.yaw = 0.6f * t}); break;
    default: p.part(m.shapeMesh(ShapeKind::Cylinder, 6), c, {0.9f * d, 1.5f * d, 0.9f * d}, k.main, true); break;
    }
}

void drawGuardianEyes(const BossParts& p, int eyes) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size;
    // Eyes sit 0.85 size in front of the centre and 0.2 size above it.
    const Vec3 e = bodyCentre(d) + Vec3{0.0f, 0.2f * d, 0.85f * d};
    if (eyes == 1) {
        // A single large eye, whose pupil is pushed 0.1 forward so it shows in front.
        p.part(m.lowSphere, e, {0.32f * d, 0.32f * d, 0.15f}, k.white, true);
        p.part(m.lowSphere, e + Vec3{0, 0, 0.1f}, {0.15f * d, 0.15f * d, 0.08f}, kSteadyPupil, true);
    } else if (eyes == 2) {
        p.eyes(e, 0.3f * d, 0.14f * d, k.white, kSteadyPupil);
    } else {
        // Three accent eyes in a row, with the outer two lowered by 0.1 size.
        for (const float i : {-1.0f, 0.0f, 1.0f})
            p.part(m.lowSphere, e + Vec3{0.38f * i * d, -0.1f * std::fabs(i) * d, 0}, {0.14f * d, 0.16f * d, 0.1f},
                   k.accent, false);
    }
}

}  // namespace

void ModelPainter::drawMinibossBody(const BossInfo& row, const BossLook& look) const {
    // All parts share one look, so size and clock stay consistent across the body, extras and
    // eyes.
    const BossParts parts{*this, *meshes, look};
    drawBody(parts, row.bodyShape);
    drawMinibossPart(row.partA, look);
    drawMinibossPart(row.partB, look);
    drawGuardianEyes(parts, row.eyes);
}

// One extra part; a kind past the table wears the gold crown.
void ModelPainter::drawMinibossPart(int kind, const BossLook& look) const {
    const BossParts p{*this, *meshes, look};
    MeshSet& m = *meshes;
    const BossLook& k = look;
    const float d = k.size, t = k.clock;
    const Vec3 c = bodyCentre(d);
    switch (kind) {
    case 0:
        // Two horns, each rolled 0.35 rad outward.
        for (const float s : {-1.0f, 1.0f})
            p.part(m.cone, c + Vec3{0.5f * s * d, 0.95f * d, 0}, {0.2f, 0.7f * d, 0.2f}, k.accent, true,
                   {.roll = -0.35f * s});
        break;
    case 1:
        // Two flat wings flapping in opposite directions, up to 0.5 rad of roll.
        for (const float s : {-1.0f, 1.0f})
            p.part(m.lowSphere, c + Vec3{1.2f * s * d, 0.3f * d, -0.2f}, {d, 0.08f, 0.5f * d}, fadeColor(k.accent, 0.9f),
                   true, {.roll = 0.5f * s * std::sin(6.0f * t)});
        break;
    case 2:
        for (int i = 0; i < 4; ++i) {
            // Legs stand at the four corners (±0.6 size, ±0.5 size), placed from the origin rather
            // than the centre. The 1.6 phase step keeps each leg out of step with the others.
            const Vec3 foot{(i % 2 == 0 ? -0.6f : 0.6f) * d, 0.3f * d, (i < 2 ? -0.5f : 0.5f) * d};
            p.part(m.cube, foot, {0.25f, 0.7f * d, 0.25f}, k.dark, true,
                   {.pitch = 0.35f * std::sin(10.0f * t + 1.6f * float(i))});
        }
        break;
    case 3:
        for (const float s : {-1.0f, 1.0f})
            p.part(m.cube, c + Vec3{1.15f * s * d, -0.1f * d, 0}, {0.35f * d, 1.1f * d, 0.35f * d}, k.dark, true,
                   {.pitch = 0.5f * s * std::sin(3.0f * t), .roll = 0.2f * s});
        break;
    case 4:
        for (int i = 0; i < 8; ++i) {
            // Eight spikes, one every π/4, on a ring of radius 0.95 size at centre height.
            const float a = float(i) * kPi / 4.0f;
            p.part(m.cone, c + Vec3{0.95f * d * std::cos(a), 0, 0.95f * d * std::sin(a)}, {0.18f, 0.6f * d, 0.18f},
                   k.accent, true, {.yaw = kHalfPi - a, .pitch = kHalfPi});
        }
        break;
    case 5:
        // Two rings spinning in opposite directions, the outer one faded to 0.6.
        p.part(m.torus, c, {1.4f * d, 1.4f * d, 1.4f * d}, k.accent, false, {.yaw = 1.5f * t, .pitch = 0.5f});
        p.part(m.torus, c, {1.7f * d, 1.7f * d, 1.7f * d}, fadeColor(k.accent, 0.6f), false,
               {.yaw = -t, .pitch = -0.4f, .roll = 0.3f});
        break;
    case 6:
        for (int i = 1; i <= 4; ++i) {
            const float fi = float(i);
            // A four-ball tail: sizes 0.38, 0.31, 0.24 and 0.17 times size, set back 1.05 to 2.4
            // times size. Each swings sideways with a phase lag that grows per ball, and the
            // colours alternate dark and main.
            const float ball = (0.45f - 0.07f * fi) * d;
            p.part(m.lowSphere, c + Vec3{0.3f * fi * std::sin(4.0f * t - fi), -0.3f * d, -(0.6f + 0.45f * fi) * d},
                   {ball, ball, ball}, i % 2 == 1 ? k.dark : k.main, true);
        }
        break;
    default:
        // The crown sits 1.05 size above the centre.
        p.part(m.gear, c + Vec3{0, 1.05f * d, 0}, {0.5f * d, 0.35f * d, 0.5f * d}, kSteadyGold, true);
        break;
    }
}
