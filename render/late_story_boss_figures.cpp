/*
 * Builds each late-chapter story boss out of scaled, rotated meshes, with one free function per
 * boss. Every body reads its size d and clock t from the BossLook. It places parts at multiples of
 * d, so the whole figure scales together, and it animates them with sines of t.
 * ModelPainter::drawLateStoryBoss picks the body from a fixed table by boss row. It then hands
 * that body a BossParts that bundles the painter, its meshes and the look.
 */
#include <algorithm>
#include <cmath>

#include "render/boss_look.h"
#include "render/figure_colors.h"
#include "render/model_painter.h"

// The story bosses of the later chapters, boss rows 10 to 19.

namespace {

// Row of the first entry in the bodies table; drawLateStoryBoss subtracts it from the row to get
// the table index.
constexpr int kFirstLateRow = 10;
// Constant pupil colours handed straight to eyes, unlike the hat, crown and horn colours, which go
// through the look's flashColor.
constexpr PackedColor kSteadyBlack = packColor(0, 0, 0);
constexpr PackedColor kSteadyInk = packColor(20, 20, 40);

// Row 10, "Gumdrop Jester": gold outer hat points, the middle one in the accent colour.
void gumdropJester(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // The body is a tall cone over a flattened sphere, and every offset is a multiple of d, so the
    // figure keeps its shape at any size.
    p.part(m.cone, {0, 0.75f * d, 0}, {0.85f * d, 1.3f * d, 0.85f * d}, k.main, true);
    p.part(m.sphere, {0, 0.35f * d, 0}, {0.86f * d, 0.35f * d, 0.86f * d}, k.main, true);
    const PackedColor gold = k.flashColor(packColor(255, 230, 90));
    // i runs -1, 0, 1 for the left, middle and right points. The roll of -0.6*i leans the outer
    // cones away from the middle, and the tip balls sit 0.6*i*d out and 0.2 lower at the sides.
    // With d = 1, the side balls land at x = ±0.6, y = 1.65 and the middle one at x = 0, y = 1.85.
    for (const float i : {-1.0f, 0.0f, 1.0f}) {
        p.part(m.cone, {0.35f * i * d, 1.6f * d, 0}, {0.18f, 0.6f * d, 0.18f}, i == 0.0f ? k.accent : gold, true,
               {.roll = -0.6f * i});
        p.part(m.lowSphere, {0.6f * i * d, 1.85f * d - 0.2f * std::fabs(i), 0}, {0.13f, 0.13f, 0.13f}, k.white, true);
    }
    p.eyes({0, 0.85f * d, 0.6f * d}, 0.22f * d, 0.12f * d, kFigureWhite, kSteadyInk);
    // The mouth bar rocks up to 0.2 radians either way, repeating every π/2 of clock.
    p.part(m.cube, {0, 0.55f * d, 0.72f * d}, {0.4f * d, 0.06f, 0.05f}, k.dark, true, {.roll = 0.2f * std::sin(4.0f * t)});
}

// Row 11, "Queen Fondant": a cake of three tiers set with pearls at whole-radian angles.
void queenFondant(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // Tier i has radius (1 - 0.25i)d and centre height (0.35 + 0.65i)d. With d = 1 the tiers are
    // 1, 0.75 and 0.5 wide at heights 0.35, 1.0 and 1.65, and only the middle tier takes the
    // accent colour.
    for (int i = 0; i < 3; ++i) {
        const float fi = float(i);
        const float radius = (1.0f - 0.25f * fi) * d;
        p.part(m.cylinder, {0, (0.35f + 0.65f * fi) * d, 0}, {radius, 0.6f * d, radius}, i == 1 ? k.accent : k.main,
               true);
        // Six pearls sit on the tier's rim one radian apart, starting i radians round. They span
        // five radians, and each tier's row is turned one radian from the one below. They hang
        // 0.25d under the tier centre and bob with a phase per pearl.
        for (int j = 0; j < 6; ++j) {
            const float fj = float(j);
            p.part(m.lowSphere,
                   {radius * std::cos(fi + fj), (0.1f + 0.65f * fi) * d + 0.05f * std::sin(fj + 2.0f * t),
                    radius * std::sin(fi + fj)},
                   {0.12f, 0.2f, 0.12f}, k.white, true);
        }
    }
    p.part(m.gear, {0, 2.3f * d, 0}, {0.45f * d, 0.35f * d, 0.45f * d}, k.flashColor(packColor(255, 215, 0)), true);
    p.eyes({0, 1.65f * d, 0.5f * d}, 0.18f * d, 0.1f * d, kFigureWhite, kSteadyInk);
}

// Row 12, "Cinder Wyrmling": five segments drawn tail first; the eyes sway with the head.
void cinderWyrmling(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // Segment 0 is the head, and each later segment is 0.07d smaller and 0.7d further back. With d
    // = 1, sizes run from 0.55 down to 0.27 and the tail sits at z = -2.8.
    for (int i = 4; i >= 0; --i) {
        const float fi = float(i);
        const float s = (0.55f - 0.07f * fi) * d;
        // The side sway lags 0.8 radians per segment, so the wave travels from head to tail.
        const float x = 0.5f * std::sin(5.0f * t - 0.8f * fi);
        const float z = -0.7f * fi * d;
        // The outer sphere bobs with its own phase while the accent core inside it keeps the
        // unbobbed height; even segments take the main colour, odd ones the dark one.
        p.part(m.sphere, {x, s + 0.3f + 0.2f * std::sin(3.0f * t - fi), z}, {s, s, s}, i % 2 == 0 ? k.main : k.dark,
               true);
        p.part(m.lowSphere, {x, s + 0.3f, z}, {0.6f * s, 0.6f * s, 1.05f * s}, k.accent, false);
    }
    const PackedColor horn = k.flashColor(packColor(250, 230, 200));
    for (const float s : {-1.0f, 1.0f})
        p.part(m.cone, {0.25f * s * d, 1.05f * d, -0.1f}, {0.12f, 0.5f, 0.12f}, horn, true,
               {.pitch = -0.5f, .roll = 0.3f * s});
    // 0.5 sin(5t) is segment 0's x offset with fi = 0, which is what keeps the eyes on the head;
    // changing one means changing the other.
    p.eyes({0.5f * std::sin(5.0f * t), 0.75f * d, 0.48f * d}, 0.2f * d, 0.09f * d, k.accent, kSteadyBlack);
}

// Row 13, "Magma Semicolon": a bobbing upper dot over a cracked, glowing lower one.
void magmaSemicolon(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // One bob value moves the upper dot and its spinning accent core together.
    const float bob = 0.3f * std::sin(2.0f * t);
    p.part(m.sphere, {0, 2.6f * d + bob, 0}, {0.55f * d, 0.55f * d, 0.55f * d}, k.main, true);
    p.part(m.lowSphere, {0, 2.6f * d + bob, 0}, {0.4f * d, 0.58f * d, 0.4f * d}, k.accent, false, {.yaw = t});
    p.part(m.sphere, {0, 0.9f * d, 0}, {0.7f * d, 0.7f * d, 0.7f * d}, k.main, true);
    // Rolled by kPi + 0.4, this cone hangs under the lower dot as the semicolon's tail.
    p.part(m.cone, {0.15f * d, 0.1f * d, 0}, {0.4f * d, 0.8f * d, 0.4f * d}, k.main, true, {.roll = kPi + 0.4f});
    // Four crack bars at angles 0, 1.6, 3.2 and 4.8 radians lie on a circle of radius 0.5d around
    // the lower dot's centre, on a plane 0.45d in front, each rolled by its own angle.
    for (int i = 0; i < 4; ++i) {
        const float a = 1.6f * float(i);
        p.part(m.cube, {0.5f * d * std::cos(a), 0.9f * d + 0.5f * d * std::sin(a), 0.45f * d}, {0.08f, 0.4f * d, 0.05f},
               k.accent, false, {.roll = a});
    }
    p.eyes({0, 1.05f * d, 0.62f * d}, 0.22f * d, 0.11f * d, k.accent, kSteadyBlack);
}

// Row 14, "Frost Owl": its eyes are discs with an iris each.
void frostOwl(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    const PackedColor iris = k.flashColor(packColor(30, 90, 200));
    p.part(m.sphere, {0, d, 0}, {0.85f * d, d, 0.8f * d}, k.main, true);
    // s = -1 and 1 build the two sides. The wing roll carries s, so the wings mirror each other as
    // they flap.
    for (const float s : {-1.0f, 1.0f}) {
        p.part(m.lowSphere, {0.95f * s * d, d, -0.1f}, {0.6f * d, 0.12f, 0.5f * d}, k.accent, true,
               {.roll = 0.6f * s * std::sin(7.0f * t)});
        p.part(m.cone, {0.45f * s * d, 1.95f * d, 0}, {0.15f, 0.45f, 0.15f}, k.main, true, {.roll = -0.3f * s});
        // Each eye is a cylinder squashed to 0.05 in height and pitched kHalfPi. The iris sits
        // 0.03d further forward than the white disc, so it lies in front of it.
        p.part(m.cylinder, {0.32f * s * d, 1.3f * d, 0.7f * d}, {0.3f * d, 0.05f, 0.3f * d}, k.white, true,
               {.pitch = kHalfPi});
        p.part(m.cylinder, {0.32f * s * d, 1.3f * d, 0.73f * d}, {0.14f * d, 0.05f, 0.14f * d}, iris, true,
               {.pitch = kHalfPi});
    }
    p.part(m.cone, {0, 1.05f * d, 0.85f * d}, {0.12f, 0.3f, 0.12f}, k.flashColor(packColor(255, 190, 60)), true,
           {.pitch = kHalfPi + 0.6f});
}

// Row 15, "Glacier Titan": its eyes flash with the rest of its body.
void glacierTitan(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    p.part(m.cube, {0, 1.2f * d, 0}, {1.4f * d, 1.3f * d, 0.9f * d}, k.main, true);
    p.part(m.cube, {0, 2.15f * d, 0.1f * d}, {0.7f * d, 0.6f * d, 0.6f * d}, k.main, true);
    // The arm pitch carries s, so the two arms swing in opposite directions, with a period of
    // 2π/1.5 of clock.
    for (const float s : {-1.0f, 1.0f}) {
        p.part(m.cube, {s * d, 0.95f * d, 0}, {0.5f * d, 1.4f * d, 0.55f * d}, k.dark, true,
               {.pitch = 0.25f * s * std::sin(1.5f * t)});
        p.part(m.cube, {0.4f * s * d, 0.3f * d, 0}, {0.5f * d, 0.7f * d, 0.6f * d}, k.dark, true);
        p.part(m.cone, {0.75f * s * d, 2.0f * d, 0}, {0.3f, 0.7f * d, 0.3f}, k.accent, true, {.roll = -0.5f * s});
    }
    // Both eye colours go through flashColor, unlike the constant pupil colours that several of
    // the other bosses pass to eyes.
    p.eyes({0, 2.2f * d, 0.42f * d}, 0.18f * d, 0.08f * d, k.flashColor(packColor(120, 220, 255)),
           k.flashColor(packColor(20, 60, 120)));
}

// Row 16, "Ink Moth": two pairs of glass wings in the accent colour.
void inkMoth(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // Both wing pairs share one colour, which k.glass makes from the accent colour.
    const PackedColor glass = k.glass(k.accentColor);
    p.part(m.cylinder, {0, d, 0}, {0.25f * d, 1.1f * d, 0.25f * d}, k.main, true, {.pitch = 0.4f});
    for (const float s : {-1.0f, 1.0f}) {
        // j = 0 is the upper, wider pair at 1.2d; j = 1 sits 0.5d lower, 0.2d shallower and yawed
        // by 0.4*s. The roll s*(0.2 + 0.5 sin 9t) swings each wing between -0.3 and 0.7 radians,
        // mirrored per side.
        for (int j = 0; j < 2; ++j) {
            const float fj = float(j);
            p.part(m.lowSphere, {0.9f * s * d, (1.2f - 0.5f * fj) * d, -0.1f}, {0.85f * d, 0.06f, (0.6f - 0.2f * fj) * d},
                   glass, true, {.yaw = 0.4f * s * fj, .roll = s * (0.2f + 0.5f * std::sin(9.0f * t))});
        }
    }
    for (const float s : {-1.0f, 1.0f})
        p.part(m.cylinder, {0.15f * s, 1.8f * d, 0.3f * d}, {0.03f, 0.6f * d, 0.03f}, k.dark, true,
               {.pitch = 0.5f, .roll = 0.3f * s});
    p.eyes({0, 1.5f * d, 0.3f * d}, 0.15f * d, 0.1f * d, k.accent, kFigureWhite);
}

// Row 17, "The Editor": a swaying page of text with a red strike and a pen circling it.
void theEditor(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // One sway angle tilts the page, the text lines and the strike together, so the text stays on
    // the page.
    const float sway = 0.08f * std::sin(t);
    p.part(m.cube, {0, 1.4f * d, 0}, {1.5f * d, 2.0f * d, 0.12f}, k.main, true, {.roll = sway});
    const PackedColor text = k.flashColor(packColor(100, 100, 110));
    // Six lines step down by 0.25d, from 2.0d to 0.75d, at small z offsets in front of the page.
    for (int i = 0; i < 6; ++i)
        p.part(m.cube, {0, (2.0f - 0.25f * float(i)) * d, 0.07f}, {1.1f * d, 0.05f, 0.02f}, text, false,
               {.roll = sway});
    p.part(m.cube, {-0.3f * d, 1.5f * d, 0.09f}, {1.2f * d, 0.08f, 0.02f}, k.accent, false, {.roll = sway + 0.3f});
    // The pen circles on an ellipse 1.3d wide and 0.6d deep, centred 0.4 in front of the page, and
    // bobs at twice the orbit rate.
    const Vec3 pen{1.3f * d * std::cos(1.5f * t), 1.5f * d + 0.4f * std::sin(3.0f * t), 0.4f + 0.6f * d * std::sin(1.5f * t)};
    p.part(m.cylinder, pen, {0.15f, 1.2f * d, 0.15f}, k.accent, true, {.roll = 0.6f});
    // The nib's offset and its roll of kPi + 0.6 follow the pen's own roll of 0.6, placing it
    // along the tilted barrel below the barrel's centre.
    p.part(m.cone, pen + Vec3{0.34f * d, -0.48f * d, 0}, {0.15f, 0.35f, 0.15f}, k.flashColor(packColor(40, 40, 40)), true,
           {.roll = kPi + 0.6f});
    p.eyes({0, 2.05f * d, 0.1f}, 0.3f * d, 0.13f * d, k.white, k.accent);
}

// Row 18, "Period Sentinel": a dark core in two white rings, the outer one half clear.
void periodSentinel(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    p.part(m.sphere, {0, 1.2f * d, 0}, {d, d, d}, k.main, true);
    // The inner ring turns at t and the outer at -0.7t, so the two turn against each other at
    // different speeds around the core's centre.
    p.part(m.torus, {0, 1.2f * d, 0}, {1.4f * d, 1.4f * d, 1.4f * d}, k.white, false, {.yaw = t, .pitch = 0.4f});
    p.part(m.torus, {0, 1.2f * d, 0}, {1.7f * d, 1.7f * d, 1.7f * d}, k.fadeOnly(kFigureWhite, 0.5f), false,
           {.yaw = -0.7f * t, .pitch = -0.6f, .roll = 0.3f});
    p.part(m.lowSphere, {0, 1.3f * d, 0.9f * d}, {0.3f * d, 0.15f * d, 0.1f}, k.white, false);
}

// Row 19, "Ghor": a floating hooded figure circled by a light and a dark stone.
void ghor(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // b lifts every part, the orbiting stones included, so the figure and its stones float as one.
    const float b = 0.15f * std::sin(1.5f * t);
    p.part(m.cone, {0, d + b, 0}, {0.9f * d, 2.2f * d, 0.9f * d}, k.main, true);
    p.part(m.torus, {0, 0.1f * d + b, 0}, {0.85f * d, 0.6f * d, 0.85f * d}, k.accent, false, {.yaw = 0.5f * t});
    p.part(m.sphere, {0, 2.15f * d + b, 0}, {0.48f * d, 0.48f * d, 0.48f * d}, k.dark, true);
    p.part(m.cone, {0, 2.45f * d + b, -0.1f * d}, {0.55f * d, 0.75f * d, 0.55f * d}, k.main, true, {.pitch = -0.25f});
    p.part(m.lowSphere, {0, 2.2f * d + b, 0.4f * d}, {0.22f * d, 0.1f * d, 0.08f}, k.accent, false);
    for (const float s : {-1.0f, 1.0f})
        p.part(m.cone, {0.75f * s * d, 1.5f * d + b, 0.2f * d}, {0.25f * d, d, 0.25f * d}, k.main, true,
               {.pitch = 0.9f, .roll = 0.6f * s});
    const Vec3 light{1.5f * d * std::cos(1.6f * t), 1.9f * d + 0.3f * std::sin(2.0f * t) + b, 1.5f * d * std::sin(1.6f * t)};
    // Each stone is an octahedron spinning by yaw inside a larger sphere whose colour goes through
    // fadeOnly.
    p.part(m.octahedron, light, {0.35f, 0.55f, 0.35f}, k.flashColor(packColor(255, 245, 190)), false, {.yaw = 3.0f * t});
    p.part(m.sphere, light, {0.7f, 0.7f, 0.7f}, k.fadeOnly(packColor(255, 240, 160), 0.35f), false);
    // The light stone orbits at radius 1.5d with angle 1.6t. kPi - 1.6t mirrors the dark stone's x
    // against the light's while z stays the same. The two circle opposite ways and cross x = 0
    // together whenever 1.6t is an odd multiple of kHalfPi.
    const Vec3 dark{1.5f * d * std::cos(kPi - 1.6f * t), 1.5f * d + 0.3f * std::sin(2.0f * t + 1.0f) + b,
                    1.5f * d * std::sin(kPi - 1.6f * t)};
    p.part(m.octahedron, dark, {0.35f, 0.55f, 0.35f}, k.flashColor(packColor(25, 10, 40)), true, {.yaw = -3.0f * t});
    p.part(m.sphere, dark, {0.7f, 0.7f, 0.7f}, k.fadeOnly(packColor(160, 60, 255), 0.4f), false);
}

}  // namespace

// Shifts the row by kFirstLateRow and clamps it to the table, so out-of-range rows draw the
// nearest end. Row 3 gives -7, clamped to 0 (gumdropJester), and row 25 gives 15, clamped to 9
// (ghor). The table order must follow rows 10 to 19.
void ModelPainter::drawLateStoryBoss(int row, const BossLook& look) const {
    using Body = void (*)(const BossParts&);
    static constexpr Body bodies[] = {gumdropJester, queenFondant, cinderWyrmling, magmaSemicolon, frostOwl,
                                      glacierTitan,  inkMoth,      theEditor,      periodSentinel, ghor};
    bodies[std::clamp(row - kFirstLateRow, 0, int(std::size(bodies)) - 1)](BossParts{*this, *meshes, look});
}
