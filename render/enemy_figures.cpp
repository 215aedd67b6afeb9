/*
 * Draws one enemy from its record. lookOf first works out the frame's figure state: a defeated
 * enemy grows while its fade falls, flyers bob, and colours come from the world row, with chasers
 * kept dark with a red accent. drawEnemy then takes one of three paths: lungers as a hero figure
 * under a dark shell, turrets as a fixed turret body, and all other kinds as the world's creature
 * plus a part for their kind, eyes on top.
 */
#include <cmath>

#include "content/world_table.h"
#include "render/figure_colors.h"
#include "render/model_painter.h"

namespace {

constexpr float kDeathTime = 0.4f;
constexpr float kDeathGrowth = 3.0f;
constexpr int kLastOwnStyle = 8;
constexpr int kDarkStyle = 9;
constexpr int kLungerHero = 5;

// How a figure is drawn this frame: its growth and fade while dying, its bob and colours.
struct EnemyLook {
    float growth = 1.0f;
    float fade = 1.0f;
    float bob = 0.0f;
    PackedColor body = 0;
    PackedColor accent = 0;
    PackedColor trim = 0;
};

EnemyLook lookOf(const EnemySpawn& enemy, int world, float clock) {
    EnemyLook look;
    if (!enemy.alive) {
        // deathTimer maps linearly onto size and fade: at 0.4 growth is 1 and fade 1, at 0.2
        // growth 1.6 and fade 0.5, at 0 growth 2.2 and fade 0.
        look.growth = 1.0f + kDeathGrowth * (kDeathTime - enemy.deathTimer);
        look.fade = enemy.deathTimer / kDeathTime;
    }
    // The phase keeps flyers from bobbing in step; the bob lifts the whole root frame by up to
    // 0.2.
    if (enemy.kind == EnemyFlyer) look.bob = 0.2f * std::sin(3.0f * clock + enemy.phase);
    const WorldInfo& row = worldInfo(world);
    look.trim = row.trimColor;
    if (enemy.kind == EnemyChaser) {
        look.body = packColor(40, 40, 50);
        look.accent = packColor(255, 90, 90);
    } else {
        // 35 percent of the way from the world's trim colour to its accent.
        look.body = lerpColor(row.trimColor, row.accentColor, 0.35f);
        look.accent = row.accentColor;
    }
    return look;
}

}  // namespace

// One enemy of the level: the world's creature with its kind's parts, growing and fading
// for 0.4 s once defeated. Drawing reads the record and changes nothing.
void ModelPainter::drawEnemy(const EnemySpawn& enemy, int world) const {
    // A defeated enemy whose timer has run out draws nothing at all.
    if (!enemy.alive && enemy.deathTimer <= 0.0f) return;
    const EnemyLook look = lookOf(enemy, world, clock);
    const MeshSet& m = *meshes;
    const float c = clock;
    const float s = look.growth;
    auto faded = [&look](PackedColor color) { return fadeColor(color, look.fade); };

    if (enemy.kind == EnemyLunger) {
        if (enemy.alive) drawShadow(enemy.pos, 0.6f, 0.35f);
        HeroPose pose;
        pose.hero = kLungerHero;
        pose.position = enemy.pos;
        pose.yaw = enemy.yaw;
        // A negative dash timer spins the figure at 20 radians per clock unit.
        pose.spin = enemy.dashTimer < 0.0f ? 20.0f * c : 0.0f;
        pose.clock = c;
        pose.alpha = 0.92f * look.fade;
        // While the dash timer lies between 0 and 0.6 the shield flickers, on for the first half
        // of each 0.16 cycle of the clock.
        pose.shield = enemy.dashTimer > 0.0f && enemy.dashTimer < 0.6f && std::fmod(c, 0.16f) < 0.08f;
        drawHero(pose);
        // A translucent unlit dark sphere drawn over the figure at 0.45 of the fade.
        renderer->submitMesh(m.sphere, modelMatrix(enemy.pos + Vec3{0.0f, 0.55f, 0.0f}, {0.62f, 0.62f, 0.62f}, 0, 0, 0),
                             fadeColor(packColor(60, 0, 20), 0.45f * look.fade), false);
        return;
    }

    // Flyers hover and cast no shadow, and no shadow is drawn once the enemy is defeated.
    if (enemy.alive && enemy.kind != EnemyFlyer) drawShadow(enemy.pos, 0.6f, 0.35f);
    const Mat4 root = modelMatrix({enemy.pos.x, enemy.pos.y + look.bob, enemy.pos.z}, {s, s, s}, enemy.yaw, 0, 0);
    auto part = [&](const Mesh& mesh, PackedColor color, const Vec3& offset, const Vec3& scale, float yaw, float pitch,
                    float roll, bool lit) { drawPart(root, mesh, offset, scale, faded(color), yaw, pitch, roll, lit); };

    if (enemy.kind == EnemyTurret) {
        part(m.cylinder, look.trim, {0, 0.35f, 0}, {0.5f, 0.7f, 0.5f}, 0, 0, 0, true);
        part(m.sphere, look.body, {0, 1.0f, 0}, {0.45f, 0.45f, 0.45f}, 0, 0, 0, true);
        // The half-pi pitch lays the barrel forward along the facing, at z 0.45 in front of the
        // head.
        part(m.cylinder, look.accent, {0, 1.0f, 0.45f}, {0.14f, 0.5f, 0.14f}, 0, kHalfPi, 0, true);
        drawEyes(root, {0, 1.2f, 0.33f}, 0.15f, 0.09f, kFigureWhite, packColor(200, 20, 20));
        return;
    }

    // Worlds 0..8 have their own creature; any other world, negative ones too, falls to the
    // default dark body.
    const int style = world >= 0 && world <= kLastOwnStyle ? world : kDarkStyle;
    switch (style) {
    case 0:
        part(m.sphere, packColor(55, 60, 80), {0, 0.5f, 0}, {0.55f, 0.38f, 0.65f}, 0, 0, 0, true);
        part(m.cube, look.accent, {0, 0.8f, 0}, {0.04f, 0.06f, 1.0f}, 0, 0, 0, true);
        break;
    case 1:
        part(m.octahedron, packColor(200, 225, 255), {0, 0.5f, 0}, {0.5f, 0.6f, 0.5f}, c, 0, 0, true);
        break;
    case 2:
        part(m.sphere, look.body, {0, 0.5f, 0}, {0.6f, 0.35f, 0.5f}, 0, 0, 0, true);
        for (const float i : {-1.0f, 1.0f})
            part(m.lowSphere, look.accent, {0.6f * i, 0.6f, 0.3f}, {0.22f, 0.18f, 0.25f}, 0, 0, 0, true);
        break;
    case 3:
        for (int i = 0; i < 4; ++i) {
            const float k = float(i);
            part(m.lowSphere, packColor(110, 110, 130),
                 {0.3f * std::cos(1.6f * k), 0.5f + 0.1f * std::sin(2.3f * k), 0.25f * std::sin(1.6f * k)},
                 {0.38f, 0.32f, 0.38f}, 0, 0, 0, true);
        }
        break;
    case 4:
        part(m.gear, look.body, {0, 0.5f, 0}, {0.55f, 0.35f, 0.55f}, 2.0f * c, 0, 0, true);
        break;
    case 5:
        part(m.cone, packColor(120, 230, 160), {0, 0.45f, 0}, {0.55f, 0.75f, 0.55f}, 0, 0, 0, true);
        part(m.sphere, packColor(120, 230, 160), {0, 0.25f, 0}, {0.56f, 0.2f, 0.56f}, 0, 0, 0, true);
        break;
    case 6:
        part(m.cube, packColor(45, 35, 35), {0, 0.5f, 0}, {0.8f, 0.7f, 0.8f}, 0.5f * c, 0, 0, true);
        part(m.cube, look.accent, {0, 0.5f, 0}, {0.82f, 0.08f, 0.82f}, 0.5f * c, 0, 0, false);
        break;
    case 7:
        part(m.sphere, packColor(250, 252, 255), {0, 0.5f, 0}, {0.55f, 0.55f, 0.55f}, 0, 0, 0, true);
        part(m.cone, packColor(255, 140, 40), {0, 0.5f, 0.55f}, {0.08f, 0.25f, 0.08f}, 0, kHalfPi, 0, true);
        break;
    case 8:
        for (const float i : {-1.0f, 1.0f}) {
            part(m.cube, packColor(140, 40, 40), {0.3f * i, 0.5f, 0}, {0.6f, 0.08f, 0.8f}, 0, 0,
                 i * (0.5f * std::sin(10.0f * c + enemy.phase) + 0.3f), true);
        }
        part(m.cube, packColor(245, 235, 210), {0, 0.55f, 0}, {0.5f, 0.1f, 0.75f}, 0, 0, 0, true);
        break;
    default:
        part(m.sphere, packColor(10, 10, 15), {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0, 0, 0, true);
        part(m.torus, packColor(255, 255, 255), {0, 0.5f, 0}, {0.7f, 0.7f, 0.7f}, 2.0f * c, 0.5f, 0, false);
        break;
    }

    if (enemy.kind == EnemyChaser) part(m.sphere, look.body, {0, 0.5f, 0}, {0.45f, 0.45f, 0.45f}, 0, 0, 0, true);
    if (enemy.kind == EnemyFlyer) {
        for (const float i : {-1.0f, 1.0f}) {
            // Wings call drawPart directly so they stay white at 0.8 of the fade, flapping up to
            // 0.5 radian of roll either way.
            drawPart(root, m.lowSphere, {0.6f * i, 0.7f, 0}, {0.45f, 0.06f, 0.25f},
                     fadeColor(kFigureWhite, 0.8f * look.fade), 0, 0, i * 0.5f * std::sin(14.0f * c), true);
        }
    }
    if (enemy.kind == EnemyHopper) part(m.cone, look.accent, {0, 1.0f, 0}, {0.15f, 0.3f, 0.15f}, 0, 0, 0, true);

    // Eyes go last, in front at z 0.45; chasers get red pupils, all others dark ones.
    drawEyes(root, {0, 0.65f, 0.45f}, 0.16f, 0.1f, kFigureWhite,
             enemy.kind == EnemyChaser ? packColor(255, 40, 40) : packColor(20, 20, 40));
}
