/*
 * Turns a player's state into a HeroPose and draws that pose. makeHeroPose reads the hero's table
 * row and the player, input and slow timers to choose the spin angle, effect flags and scale.
 * drawHero draws effect shells in world space and body parts relative to a root matrix: placed at
 * the position, scaled, and turned by yaw plus spin. A row with 40 or more sides draws as a
 * rolling ball with a face; other rows use their shape mesh plus trims picked by shape kind.
 * heroTrimColor supplies the darker, more opaque trim for feet and caps.
 */
#include <algorithm>
#include <cmath>

#include "content/hero_table.h"
#include "gameplay/player.h"
#include "render/figure_colors.h"
#include "render/model_painter.h"

namespace {

// Equals 4π, two full turns.
constexpr float kTwoTurns = 12.566371f;  // two turns over one spin attack
constexpr float kSpinAttackTime = 0.4f;
constexpr int kBallSides = 40;

const HeroInfo& heroRow(int hero) {
    const std::vector<HeroInfo>& table = heroTable();
    // An out-of-range hero index uses the nearest end row.
    return table[std::size_t(std::clamp(hero, 0, int(table.size()) - 1))];
}

}  // namespace

// Each channel keeps 55%, so red 200 gives 110. Alpha moves 45% of the way toward 255 and is then
// scaled by the clamped fade: an alpha of 100 becomes 169, and 84 at a fade of 0.5.
PackedColor heroTrimColor(PackedColor color, float alpha) {
    auto shade = [](std::uint8_t v) { return clampedByte(truncatedInt(float(v) - 0.45f * float(v))); };
    const float a = float(colorAlpha(color));
    const int opaque = truncatedInt((255.0f - a) * 0.45f + a);
    const float fade = std::clamp(alpha, 0.0f, 1.0f);
    return packColor(shade(colorRed(color)), shade(colorGreen(color)), shade(colorBlue(color)),
                     clampedByte(truncatedInt(float(opaque) * fade)));
}

HeroPose makeHeroPose(const PlayerState& state, int hero, const InputState& input, float animClock, float slowTimer) {
    const HeroInfo& row = heroRow(hero);
    HeroPose pose;
    pose.hero = hero;
    pose.position = state.pos;
    pose.yaw = state.yaw;
    pose.squash = state.squash;
    pose.wingTilt = state.flapPulse;
    pose.clock = animClock;

    // spinTimer at 0.4 gives a spin of 0, at 0.2 gives 2π, and near 0 approaches 4π.
    if (state.spinTimer > 0.0f) pose.spin = (kSpinAttackTime - state.spinTimer) / kSpinAttackTime * kTwoTurns;
    // Later lines overwrite earlier ones, so an airborne ball outranks a stun, which outranks a
    // spin dash, which outranks a spin attack.
    if (state.dashTimer > 0.0f && row.ability == AbilityKind::SpinDash) pose.spin = 30.0f * animClock;
    if (state.stunTimer > 0.0f) pose.spin = 18.0f * animClock;
    if (!state.onGround && row.sides >= kBallSides) pose.spin = 12.0f * animClock;

    pose.shield = state.shield;
    pose.flameTrail = state.flameDash;
    pose.bubble = state.bubbleTimer > 0.0f;
    pose.chargeSparks = state.spinCharging;
    pose.form = state.form;
    // Gliding needs the Glide ability, being airborne, jump or ability held, and a downward
    // velocity.
    pose.gliding = row.ability == AbilityKind::Glide && !state.onGround && (input.jumpHeld || input.abilityHeld) &&
                   state.vel.y < 0.0f;
    // While slowTimer runs, the scale pulses by ±2%.
    if (slowTimer > 0.0f) pose.scale = 1.0f + 0.02f * std::sin(10.0f * animClock);
    return pose;
}

void ModelPainter::drawHero(const HeroPose& pose) const {
    const HeroInfo& row = heroRow(pose.hero);
    const MeshSet& m = *meshes;
    // The squash is clamped to -0.3..0.4. Positive values widen and lower the body: q = 0.4 gives
    // w = 0.7, h = 0.492 and yc = 0.33.
    const float q = std::clamp(pose.squash, -0.3f, 0.4f);
    const float w = 0.5f * (1.0f + q);
    const float h = 0.82f * (1.0f - q);
    const float yc = 0.55f * (1.0f - q);
    const float k = std::clamp(pose.alpha, 0.0f, 1.0f);
    // The painter's clock t drives the colour cycles and bubble; the pose clock c drives wings,
    // gears, the golden band and the feet.
    const float t = clock;
    const float c = pose.clock;
    const float s = pose.scale;
    const Vec3& p = pose.position;
    const bool ball = row.sides >= kBallSides;
    const bool golden = row.ability == AbilityKind::GoldenWings && !pose.form;
    const std::uint8_t fadedAlpha = alphaOf(k);
    const std::uint8_t panelAlpha = alphaOf(0.8f * pose.alpha);
    const Mat4 identity;
    // Parts drawn with root turn with yaw and spin, while parts drawn with identity take world
    // positions and ignore the spin.
    const Mat4 root = modelMatrix(p, {s, s, s}, pose.yaw + pose.spin, 0.0f, 0.0f);

    PackedColor body = pose.form ? cyclingColor(6.0f * t, 255) : row.color;
    // The body's own alpha is scaled by the pose alpha.
    body = withAlpha(body, clampedByte(truncatedInt(float(colorAlpha(body)) * k)));
    const PackedColor trim = heroTrimColor(row.color, k);

    if (pose.form) {
        // The form aura takes a cycling colour at alpha 76.
        drawPart(identity, m.sphere, p + Vec3{0.0f, 0.55f, 0.0f}, {0.95f * s, 0.95f * s, 0.95f * s},
                 packColor(cyclingChannel(6.0f * t + 2.0f), cyclingChannel(6.0f * t + 4.1f), cyclingChannel(6.0f * t + 6.2f), 76),
                 0.0f, 0.0f, 0.0f, false);
    }
    if (pose.flameTrail) {
        for (int i = 1; i <= 4; ++i) {
            // Four puffs trail behind the facing direction: distance 0.45 to 1.8, size 0.46 to
            // 0.19, green 175 to 70, alpha 160 to 40.
            const float back = 0.45f * float(i);
            const float size = 0.55f - 0.09f * float(i);
            drawPart(identity, m.lowSphere, p + Vec3{-back * std::sin(pose.yaw), 0.55f, -back * std::cos(pose.yaw)},
                     {size, size, size}, packColor(255, std::uint8_t(210 - 35 * i), 40, std::uint8_t(200 - 40 * i)),
                     0.0f, 0.0f, 0.0f, false);
        }
    }
    if (pose.chargeSparks) {
        for (int i = 0; i < 3; ++i) {
            const float a = 20.0f * t + 2.1f * float(i);
            drawPart(identity, m.lowSphere, p + Vec3{0.6f * std::cos(a), 0.3f, 0.6f * std::sin(a)},
                     {0.08f, 0.08f, 0.08f}, packColor(255, 255, 255, 180), 0.0f, 0.0f, 0.0f, false);
        }
    }
    if (row.ability == AbilityKind::Wings || row.ability == AbilityKind::GoldenWings) {
        const PackedColor wing = row.ability == AbilityKind::GoldenWings ? packColor(255, 215, 0, fadedAlpha)
                                                                         : packColor(245, 250, 255, fadedAlpha);
        for (const float i : {-1.0f, 1.0f}) {
            // The sign i mirrors the roll for each wing, and a larger wingTilt rolls both further.
            const float roll = i * (0.4f - 0.2f * std::sin(8.0f * c) - 0.9f * pose.wingTilt);
            drawPart(root, m.lowSphere, {0.62f * i, 0.75f, -0.2f}, {0.55f, 0.1f, 0.3f}, wing, 0.0f, 0.0f, roll, true);
        }
    }
    if (pose.gliding) {
        for (const float i : {-1.0f, 1.0f}) {
            drawPart(root, m.cube, {0.55f * i, 0.9f, -0.1f}, {0.6f, 0.04f, 0.35f}, packColor(255, 255, 255, panelAlpha),
                     0.0f, 0.0f, 0.15f * i, true);
        }
    }

    if (ball) {
        // The ball grows with squash: q = 0.4 gives 0.5824.
        const float size = (1.0f + 0.3f * q) * 0.52f;
        drawPart(root, m.sphere, {0.0f, yc, 0.0f}, {size, size, size}, body, 0.0f, 3.0f * pose.spin, 0.0f, true);
    } else {
        const Mesh& shape = meshes->shapeMesh(row.shapeKind, row.sides);
        // Gear bodies turn at 0.8 rad per clock unit; the cap and the band reuse the same yaw so
        // they stay aligned.
        const float bodyYaw = row.shapeKind == ShapeKind::Gear ? 0.8f * c : 0.0f;
        drawPart(root, shape, {0.0f, yc, 0.0f}, {w, h, w}, body, bodyYaw, 0.0f, 0.0f, true);
        if (row.shapeKind == ShapeKind::Cylinder) {
            const PackedColor cap = golden ? packColor(255, 236, 150, fadedAlpha) : trim;
            drawPart(root, shape, {0.0f, yc + 0.5f * h + 0.02f, 0.0f}, {0.8f * w, 0.04f, 0.8f * w}, cap, bodyYaw, 0.0f,
                     0.0f, true);
        }
        if (golden) {
            // The band rises from yc - 0.475h to yc + 0.475h during the first 1.0 of each 1.8 of
            // 0.6c, then stays hidden for the rest of the cycle.
            const float g = std::fmod(0.6f * c, 1.8f);
            if (g < 1.0f) {
                drawPart(root, shape, {0.0f, yc + (g - 0.5f) * 0.95f * h, 0.0f}, {1.03f * w, 0.06f, 1.03f * w},
                         packColor(255, 250, 215, panelAlpha), bodyYaw, 0.0f, 0.0f, false);
            }
            const float sparkle = 0.04f + 0.06f * (0.5f + 0.5f * std::sin(4.0f * c));
            drawPart(root, m.lowSphere, {0.22f, yc + 0.45f * h, 0.3f}, {sparkle, sparkle, sparkle},
                     packColor(255, 255, 230, fadedAlpha), 0.0f, 0.0f, 0.0f, false);
        }
        if (row.shapeKind == ShapeKind::Gear) {
            drawPart(root, m.cylinder, {0.0f, yc, 0.0f}, {0.2f, h + 0.06f, 0.2f}, trim, 0.0f, 0.0f, 0.0f, true);
        }
        if (row.shapeKind == ShapeKind::Star) {
            drawPart(root, m.cone, {0.0f, yc + 0.5f * h + 0.18f, 0.0f}, {0.08f, 0.35f, 0.08f},
                     packColor(255, 250, 160, fadedAlpha), 0.0f, 0.0f, 0.0f, true);
        }
        if (row.shapeKind == ShapeKind::Gem) {
            drawPart(root, m.cone, {0.0f, yc + 0.3f, -0.42f}, {0.18f, 0.35f, 0.06f}, trim, 0.0f, -0.7f, 0.0f, true);
        }
    }

    if (ball) {
        const PackedColor brown = packColor(60, 40, 10);
        // Adds the ball's pitch of three times the spin, so the face and mouth roll with the
        // sphere.
        const Mat4 rolling = multiplyMatrix(root, modelMatrix({0.0f, yc, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f,
                                                              3.0f * pose.spin, 0.0f));
        drawEyes(rolling, {0.0f, 0.12f, 0.46f}, 0.16f, 0.08f, brown, brown);
        for (int i = 0; i < 7; ++i) {
            // Seven dots from angle 0.62831855 through a further 1.8849558 rad in six steps, set
            // below the eyes.
            const float a = 0.62831855f + float(i) * 1.8849558f / 6.0f;
            drawPart(rolling, m.lowSphere, {0.25f * std::cos(a), -0.05f - 0.18f * std::sin(a), 0.47f},
                     {0.035f, 0.035f, 0.035f}, brown, 0.0f, 0.0f, 0.0f, true);
        }
    } else {
        float dy = 0.1f, dz = 0.47f;
        if (row.shapeKind == ShapeKind::Star) dz = 0.5f;
        if (row.shapeKind == ShapeKind::Gem) {
            dy = 0.04f;
            dz = 0.41f;
        }
        // The eyes move forward with squash through the factor (1 + q).
        drawEyes(root, {0.0f, yc + dy, dz * (1.0f + q)}, 0.15f, 0.11f, packColor(255, 255, 255), packColor(20, 20, 40));
    }

    // Feet step only while the squash is exactly zero; any squash holds them in place.
    const float step = pose.squash == 0.0f ? 0.12f * std::sin(14.0f * c) : 0.0f;
    for (const float i : {-1.0f, 1.0f}) {
        drawPart(root, m.lowSphere, {0.22f * i, 0.09f, i * step}, {0.14f, 0.09f, 0.2f}, trim, 0.0f, 0.0f, 0.0f, true);
    }

    if (pose.shield) {
        drawPart(identity, m.sphere, p + Vec3{0.0f, 0.55f, 0.0f}, {0.85f * s, 0.85f * s, 0.85f * s},
                 packColor(120, 200, 255, 90), 0.0f, 0.0f, 0.0f, false);
    }
    if (pose.bubble) {
        // The bubble's size pulses by ±4%.
        const float size = s * (1.0f + 0.04f * std::sin(6.0f * t));
        drawPart(identity, m.sphere, p + Vec3{0.0f, 0.6f, 0.0f}, {size, size, size}, packColor(180, 230, 255, 80),
                 0.0f, 0.0f, 0.0f, true);
    }
}
