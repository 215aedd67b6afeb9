/*
 * Each figure is posed by modelMatrix, animated only by the painter's clock, and sent through
 * drawPart or renderer->submitMesh. Any colour whose alpha is below 255 joins the renderer's
 * translucent queue, so glows, halos and hazard markers set their alpha through scaledAlpha or
 * fixed values. Boss hazards take their colours from the boss row's accent.
 */
#include <algorithm>
#include <cmath>

#include "gameplay/boss_fight.h"
#include "gameplay/level_effects.h"
#include "render/figure_colors.h"
#include "render/model_painter.h"

// The heart pickup, the Lost Page, portals, the glowing orb, enemy and boss shots and the
// hazards a boss leaves on the arena floor; all rebuilt every frame from their records.

namespace {

constexpr PackedColor kHeartColor = packColor(255, 60, 90);
constexpr PackedColor kPageColor = packColor(250, 240, 210);
constexpr PackedColor kInkColor = packColor(90, 70, 50);
constexpr PackedColor kPageGlow = packColor(255, 240, 180, 120);
constexpr PackedColor kPortalMembrane = packColor(255, 255, 255, 120);
constexpr PackedColor kBeamWarning = packColor(255, 60, 60, 140);
constexpr PackedColor kLightningDrop = packColor(255, 250, 150);
constexpr int kLightningRow = 6;
// A drop's fall is divided by this and clamped, so a fall of 1.1 or more puts the falling sphere
// at its full height of kDropHeight plus 0.6.
constexpr float kDropFall = 1.1f;
constexpr float kDropHeight = 14.0f;

const Vec3 kUnit{1.0f, 1.0f, 1.0f};

// Truncates alpha times factor and clamps the result to a byte; 200 at 0.85 gives 170.
std::uint8_t scaledAlpha(std::uint8_t alpha, float factor) {
    return clampedByte(truncatedInt(float(alpha) * factor));
}

// A channel moved 40 % of the way toward 255.
int lightened(std::uint8_t v) { return truncatedInt((255.0f - float(v)) * 0.4f + float(v)); }

// Each channel, alpha included, moves 40 % toward 255, then the alpha is cut to 85 %. Accent (100,
// 200, 50, 200) gives (162, 222, 132, 188).
PackedColor liveBeamColor(PackedColor accent) {
    const std::uint8_t a = colorAlpha(accent);
    return packColor(clampedByte(lightened(colorRed(accent))), clampedByte(lightened(colorGreen(accent))),
                     clampedByte(lightened(colorBlue(accent))), scaledAlpha(clampedByte(lightened(a)), 0.85f));
}

}  // namespace

void ModelPainter::drawHeartPickup(const Vec3& point) const {
    const float c = clock;
    // The heart bobs by 0.12 and turns two radians per unit of clock; the cone, pitched by kPi,
    // points down under the two lobes.
    const Mat4 root = modelMatrix({point.x, point.y + 0.12f * std::sin(3.0f * c), point.z}, kUnit, 2.0f * c, 0, 0);
    const MeshSet& m = *meshes;
    drawPart(root, m.lowSphere, {-0.13f, 0.08f, 0.0f}, {0.2f, 0.2f, 0.15f}, kHeartColor, 0, 0, 0, true);
    drawPart(root, m.lowSphere, {0.13f, 0.08f, 0.0f}, {0.2f, 0.2f, 0.15f}, kHeartColor, 0, 0, 0, true);
    drawPart(root, m.cone, {0.0f, -0.12f, 0.0f}, {0.3f, 0.35f, 0.15f}, kHeartColor, 0, kPi, 0, true);
}

void ModelPainter::drawLostPage(const Vec3& point) const {
    const float c = clock;
    const Mat4 root = modelMatrix({point.x, point.y + 0.15f * std::sin(2.0f * c), point.z}, kUnit, 1.5f * c, 0, 0);
    const MeshSet& m = *meshes;
    // Card and ink share the 0.15 roll, so the four lines stay on the card's face; they sit 0.03
    // in front at heights 0.2 down to -0.19 and are unlit.
    drawPart(root, m.cube, {0.0f, 0.0f, 0.0f}, {0.55f, 0.75f, 0.04f}, kPageColor, 0, 0, 0.15f, true);
    for (int i = 0; i < 4; ++i)
        drawPart(root, m.cube, {0.0f, 0.2f - 0.13f * float(i), 0.03f}, {0.38f, 0.03f, 0.01f}, kInkColor, 0, 0, 0.15f,
                 false);
    // Placed from point, not root, so the glow stays 0.9 below the page without bobbing or
    // turning.
    renderer->submitMesh(m.thinRing, modelMatrix({point.x, point.y - 0.9f, point.z}, {0.8f, 1.0f, 0.8f}, 0, 0, 0),
                         kPageGlow, false);
}

void ModelPainter::drawPortal(const Vec3& point, float size) const {
    const float c = clock;
    const float k = size * (1.0f + 0.04f * std::sin(4.0f * c));
    const Vec3 centre{point.x, point.y + 1.8f, point.z};
    const MeshSet& m = *meshes;
    for (int i = 0; i < 3; ++i) {
        // Rings of 1.5k, 1.2k and 0.9k, stood upright by the kHalfPi pitch, spin at one, two and
        // three times the clock, each with its own colour phase.
        const float s = (1.5f - 0.3f * float(i)) * k;
        renderer->submitMesh(m.torus, modelMatrix(centre, {s, s, s}, float(i + 1) * c, kHalfPi, 0),
                             cyclingColor(2.0f * (float(i) + c), 255), false);
    }
    // The disc has one face: the second one is turned round so the membrane shows from both sides.
    const Vec3 membrane{1.3f * k, k, 1.3f * k};
    renderer->submitMesh(m.disc, modelMatrix(centre, membrane, c, kHalfPi, 0), kPortalMembrane, false);
    renderer->submitMesh(m.disc, modelMatrix(centre, membrane, c + kPi, kHalfPi, 0), kPortalMembrane, false);
}

void ModelPainter::drawGlowOrb(const Vec3& point, float size, PackedColor color) const {
    const float c = clock;
    const MeshSet& m = *meshes;
    renderer->submitMesh(m.octahedron, modelMatrix(point, {0.5f * size, 0.9f * size, 0.5f * size}, c, 0, 0), color,
                         false);
    renderer->submitMesh(m.octahedron, modelMatrix(point, {0.9f * size, 0.5f * size, 0.5f * size}, 0, 0, kHalfPi),
                         color, false);
    // The halo pulses 8 % around 1.2 times size and keeps a quarter of the colour's alpha.
    const float halo = 1.2f * size * (1.0f + 0.08f * std::sin(3.0f * c));
    renderer->submitMesh(m.sphere, modelMatrix(point, {halo, halo, halo}, 0, 0, 0),
                         withAlpha(color, scaledAlpha(colorAlpha(color), 0.25f)), false);
}

void ModelPainter::drawEnemyShot(const EnemyShot& shot) const {
    const MeshSet& m = *meshes;
    // Style 1 is a dart: stretch lengthens the octahedron along y, the kHalfPi pitch lays that
    // axis flat, and the atan2 yaw points it along the horizontal velocity; its size ignores
    // shot.size. Other styles are spheres that pulse 15 % when homing.
    if (shot.style == 1) {
        Mat4 stretch;
        stretch.m[0] = 0.18f;
        stretch.m[5] = 0.42f;
        stretch.m[10] = 0.18f;
        const Mat4 dart = modelMatrix(shot.pos, kUnit, std::atan2(shot.vel.x, shot.vel.z), kHalfPi, 0);
        renderer->submitMesh(m.octahedron, multiplyMatrix(dart, stretch), shot.color, false);
    } else {
        const float s = shot.size * (shot.homing ? 1.0f + 0.15f * std::sin(12.0f * clock) : 1.0f);
        renderer->submitMesh(m.lowSphere, modelMatrix(shot.pos, {s, s, s}, 0, 0, 0), shot.color, false);
    }
    // Homing shots of either style add a halo 1.7 times their size at 30 % of their alpha.
    if (shot.homing) {
        const float s = 1.7f * shot.size;
        renderer->submitMesh(m.lowSphere, modelMatrix(shot.pos, {s, s, s}, 0, 0, 0),
                             withAlpha(shot.color, scaledAlpha(colorAlpha(shot.color), 0.3f)), false);
    }
}

void ModelPainter::drawBossHazards(const BossFight& fight, float floorHeight) const {
    const BossInfo& row = bossRow(fight);
    const PackedColor accent = row.accentColor;
    const std::uint8_t accentAlpha = colorAlpha(accent);
    const MeshSet& m = *meshes;
    auto world = [this](const Mesh& mesh, const Vec3& at, const Vec3& scale, float yaw, PackedColor color, bool lit) {
        renderer->submitMesh(mesh, modelMatrix(at, scale, yaw, 0, 0), color, lit);
    };

    for (const BossRing& ring : fight.rings) {
        // Drawn 0.5 wider than the ring's radius and fading with its life; an accent alpha of 200
        // at life 0.5 gives 90.
        const float r = ring.radius + 0.5f;
        const float life = std::clamp(ring.life, 0.0f, 1.0f);
        world(m.ring, ring.centre + Vec3{0.0f, 0.08f, 0.0f}, {r, 1.0f, r}, 0,
              withAlpha(accent, clampedByte(truncatedInt(float(accentAlpha) * life * 0.9f))), false);
    }

    for (const BossBeam& beam : fight.beams) {
        const float l = beam.length;
        const float t = beam.angle;
        // The bar is centred half its length out along the angle, with the same sin-for-x,
        // cos-for-z rule that yaw uses, so yaw t lines the bar up with the beam.
        const Vec3 mid{beam.origin.x + 0.5f * l * std::sin(t), 0.0f, beam.origin.z + 0.5f * l * std::cos(t)};
        if (beam.warning > 0.0f)
            world(m.cube, {mid.x, floorHeight + 0.05f, mid.z}, {0.15f, 0.04f, l}, t, kBeamWarning, false);
        else
            world(m.cube, {mid.x, floorHeight + 0.6f, mid.z}, {0.35f, 0.35f, l}, t, liveBeamColor(accent), false);
    }

    const bool lightning = fight.row == kLightningRow;
    const PackedColor dropColor = lightning ? kLightningDrop : lerpColor(row.mainColor, accent, 0.3f);
    for (const BossDrop& drop : fight.drops) {
        // The floor marker shrinks and fades as u grows, and the sphere stands 0.6 + 14u above the
        // point; at fall 0.55, u is 0.5, the marker is 1.2 wide with alpha 170 and the sphere sits
        // 7.6 up. A fall of zero or less shows an accent column instead.
        const float u = std::clamp(drop.fall / kDropFall, 0.0f, 1.0f);
        const float w = 1.0f - 0.4f * u;
        const Vec3& p = drop.pos;
        world(m.disc, p + Vec3{0.0f, 0.06f, 0.0f}, {1.5f * w, w, 1.5f * w}, 0,
              packColor(255, 40, 40, clampedByte(truncatedInt((1.0f - u) * 100.0f + 120.0f))), false);
        if (drop.fall > 0.0f)
            world(m.lowSphere, p + Vec3{0.0f, 0.6f + kDropHeight * u, 0.0f}, {0.7f, 0.7f, 0.7f}, 3.0f * clock,
                  dropColor, !lightning);
        else
            world(m.cylinder, p + Vec3{0.0f, 4.0f, 0.0f}, {0.4f, 8.0f, 0.4f}, 0,
                  withAlpha(accent, scaledAlpha(accentAlpha, 0.7f)), false);
    }

    for (const BossBlast& blast : fight.blasts) {
        const float r = blast.radius;
        // An arming blast's disc flickers between 35 % and 65 % of the accent's alpha; after that
        // it becomes a column 3 tall.
        if (blast.arming > 0.0f) {
            const float flicker = std::clamp(0.5f + 0.15f * std::sin(20.0f * clock), 0.0f, 1.0f);
            world(m.disc, blast.pos + Vec3{0.0f, 0.06f, 0.0f}, {r, 1.0f, r}, 0,
                  withAlpha(accent, scaledAlpha(accentAlpha, flicker)), false);
        } else {
            world(m.cylinder, blast.pos + Vec3{0.0f, 1.5f, 0.0f}, {r, 3.0f, r}, 0,
                  withAlpha(accent, scaledAlpha(accentAlpha, 0.75f)), false);
        }
    }
}
