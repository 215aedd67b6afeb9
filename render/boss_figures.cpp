/*
 * Draws the figure of a boss fight. drawBoss works out the growth from the fight's state and skips
 * a figure too small to see. It clamps the row and builds a BossLook: colours passed through the
 * hit flash and visibility, and a root matrix at the fight's position scaled by growth. It then
 * picks a burrowed fin, one of ten early story bodies from a table, a late story body or a
 * miniboss body. Each body function places parts relative to that root through BossParts, sized by
 * the row's size d and animated by the look's clock.
 */
#include <algorithm>
#include <cmath>

#include "content/boss_table.h"
#include "gameplay/boss_fight.h"
#include "render/boss_look.h"
#include "render/figure_colors.h"
#include "render/model_painter.h"

namespace {

constexpr float kGrowStart = 0.6f;   // the intro timer at which the figure reaches full size
// The intro timer span over which growth rises from 0 to 1. For example, a timer of 2.2 gives
// growth 0, 1.4 gives 0.5, and 0.6 or below gives full size.
constexpr float kGrowTime = 1.6f;
// The defeat timer at which growth is full. A timer of 1.25 gives about half size, and 0 or below
// gives nothing.
constexpr float kDefeatTime = 2.5f;
constexpr float kHiddenGrowth = 0.01f;
// The only row whose untouchable phase is drawn as a fin under the floor.
constexpr int kBurrowingRow = 5;
// Rows 0 to 9 are drawn from the table in drawEarlyStoryBoss, rows 10 to 19 by drawLateStoryBoss,
// and any later row by drawMinibossBody.
constexpr int kLastEarlyStoryRow = 9;
constexpr int kLastStoryRow = 19;

// A pupil colour that skips flashColor, so pupils stay black through a hit flash.
constexpr PackedColor kSteadyBlack = packColor(0, 0, 0);

// Row 0, "Hush Beetle".
void hushBeetle(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    p.part(m.sphere, {0, 0.55f * d, 0}, {d, 0.6f * d, 1.2f * d}, k.main, true);
    p.part(m.cube, {0, 1.1f * d, 0}, {0.08f, 0.1f, 2.0f * d}, k.accent, true);
    p.part(m.sphere, {0, 0.6f * d, 1.1f * d}, {0.5f * d, 0.42f * d, 0.45f * d}, k.dark, true);
    // s mirrors each part onto the left and right sides.
    for (const float s : {-1.0f, 1.0f}) {
        p.part(m.cone, {0.25f * s * d, 0.45f * d, 1.55f * d}, {0.12f, 0.5f * d, 0.12f}, k.accent, true,
               {.yaw = 0.4f * s, .pitch = kHalfPi});
        // Three legs per side rock in roll. Each leg's phase is offset by leg, so at t = 0 the
        // middle leg rolls 0.5·s and the others differ.
        for (const float leg : {-1.0f, 0.0f, 1.0f}) {
            p.part(m.cube, {s * d, 0.25f * d, 0.6f * leg * d}, {0.7f * d, 0.1f, 0.1f}, k.dark, true,
                   {.roll = s * (0.5f + 0.2f * std::sin(12.0f * t + leg))});
        }
    }
    p.eyes({0, 0.75f * d, 1.45f * d}, 0.2f * d, 0.1f * d, k.accent, kSteadyBlack);
}

// Row 1, "Comma Golem".
void commaGolem(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    p.part(m.sphere, {0, 1.1f * d, 0}, {d, d, d}, k.main, true);
    // A pitch just past kPi turns the cone over, and the extra roll tilts it aside.
    p.part(m.cone, {0.2f * d, 0.15f * d, -0.2f * d}, {0.55f * d, 0.9f * d, 0.55f * d}, k.main, true,
           {.pitch = kPi + 0.3f, .roll = 0.3f});
    for (const float s : {-1.0f, 1.0f}) {
        p.part(m.cube, {1.15f * s * d, 0.9f * d, 0}, {0.4f * d, 1.2f * d, 0.4f * d}, k.dark, true,
               {.pitch = 0.3f * s * std::sin(2.0f * t), .roll = 0.2f * s});
    }
    p.eyes({0, 1.35f * d, 0.9f * d}, 0.3f * d, 0.13f * d, k.accent, packColor(80, 50, 10));
    // Five dark beads sit at angles 1.3·i radians on a circle of radius 0.7d. Their heights vary
    // with sin(2i) and do not move with the clock.
    for (int i = 0; i < 5; ++i) {
        const float fi = float(i);
        p.part(m.lowSphere,
               {0.7f * std::cos(1.3f * fi) * d, (1.5f + 0.3f * std::sin(2.0f * fi)) * d, 0.7f * std::sin(1.3f * fi) * d},
               {0.18f, 0.18f, 0.18f}, k.dark, true);
    }
}

// Row 2, "Glass Heron": a body of glass that always lets the world show through.
void glassHeron(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // glass keeps an alpha of 0.85·visibility, so the body stays see-through even at full
    // visibility. When flashing it turns white with the same alpha.
    const PackedColor glass = k.glass(k.mainColor);
    p.part(m.sphere, {0, 0.9f * d, 0}, {0.55f * d, 0.5f * d, 0.8f * d}, glass, true);
    p.part(m.cylinder, {0, 1.5f * d, 0.45f * d}, {0.12f, d, 0.12f}, glass, true, {.pitch = 0.35f});
    p.part(m.sphere, {0, 2.0f * d, 0.65f * d}, {0.3f, 0.28f, 0.35f}, glass, true);
    // Some offsets and sizes here, such as 0.6 for the beak and the eye spacing of 0.12, are
    // absolute and do not grow with d.
    p.part(m.cone, {0, 2.0f * d, 0.65f * d + 0.6f}, {0.1f, 0.8f, 0.1f}, k.accent, true, {.pitch = kHalfPi});
    for (const float s : {-1.0f, 1.0f}) {
        p.part(m.lowSphere, {0.9f * s * d, d, -0.1f}, {0.9f * d, 0.08f, 0.45f * d}, glass, true,
               {.roll = 0.5f * s * std::sin(6.0f * t)});
        p.part(m.cylinder, {0.2f * s, 0.3f * d, 0}, {0.05f, 0.7f * d, 0.05f}, k.accent, true);
    }
    p.eyes({0, 2.05f * d, 0.65f * d + 0.2f}, 0.12f, 0.07f, k.accent, kSteadyBlack);
}

// Row 3, "The Reversed": hung upside down in a frame of its own that turns backwards.
void theReversed(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // A second BossParts whose frame is the root times a matrix raised 1.3d, yawing at -0.7·t and
    // pitched by kPi. Every part drawn through inner is upside down and turns with it, and the
    // ring's own yaw of 2t adds on top.
    const BossParts inner{p.painter, m, k,
                          multiplyMatrix(k.root, modelMatrix({0, 1.3f * d, 0}, {1, 1, 1}, -0.7f * t, kPi, 0.0f))};
    // A cylinder built with 5 sides, giving a five-sided prism.
    const Mesh& prism = m.shapeMesh(ShapeKind::Cylinder, 5);
    inner.part(prism, {0, 0, 0}, {0.7f * d, 1.2f * d, 0.7f * d}, k.main, true);
    inner.part(m.torus, {0, 0, 0}, {0.85f * d, 0.85f * d, 0.85f * d}, k.accent, false, {.yaw = 2.0f * t});
    inner.eyes({0, 0.15f * d, 0.6f * d}, 0.22f * d, 0.14f * d, k.accent, kFigureWhite);
}

// Row 4, "Barnacle Crab": its eyes sit on stalks.
void barnacleCrab(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    p.part(m.sphere, {0, 0.6f * d, 0}, {1.2f * d, 0.6f * d, 0.95f * d}, k.main, true);
    // Six spikes sit 1.05 radians apart on an ellipse of 0.6d by 0.45d.
    for (int i = 0; i < 6; ++i) {
        const float fi = float(i);
        p.part(m.cone, {0.6f * std::cos(1.05f * fi) * d, 1.1f * d, 0.45f * std::sin(1.05f * fi) * d},
               {0.18f, 0.4f, 0.18f}, k.accent, true);
    }
    for (const float s : {-1.0f, 1.0f}) {
        p.part(m.sphere, {1.3f * s * d, 0.7f * d, 0.9f * d}, {0.45f * d, 0.35f * d, 0.5f * d}, k.main, true);
        // Each claw's pitch dips from kHalfPi by up to 0.5 following |sin 4t|, so it snaps twice
        // per sine cycle.
        p.part(m.cone, {1.3f * s * d, 0.85f * d, 1.45f * d}, {0.2f, 0.6f, 0.2f}, k.accent, true,
               {.pitch = kHalfPi - 0.5f * std::fabs(std::sin(4.0f * t))});
        // An eye stalk whose top carries a white ball 0.35d higher. k.white follows visibility but
        // never the hit flash.
        p.part(m.cylinder, {0.3f * s * d, 1.2f * d, 0.7f * d}, {0.06f, 0.6f * d, 0.06f}, k.dark, true);
        p.part(m.lowSphere, {0.3f * s * d, 1.55f * d, 0.7f * d}, {0.16f, 0.16f, 0.16f}, k.white, true);
        for (const float leg : {-1.0f, 0.0f, 1.0f})
            p.part(m.cube, {1.1f * s * d, 0.2f * d, 0.4f * leg * d}, {0.6f * d, 0.1f, 0.1f}, k.dark, true,
                   {.roll = 0.6f * s});
    }
}

// Row 5, "Leviathan Ellipsis": three humps trailing behind, each with a fin that does not bob.
void leviathanEllipsis(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    for (int i = 0; i < 3; ++i) {
        const float fi = float(i);
        // Hump radii shrink by 0.18d each, giving 0.8d, 0.62d and 0.44d, and each hump sits 1.4d
        // further back. The sphere bobs with sin(3t + i) while the fin's height of 2·hump stays
        // fixed.
        const float hump = (0.8f - 0.18f * fi) * d;
        p.part(m.sphere, {0, hump + 0.3f * std::sin(3.0f * t + fi), -1.4f * fi * d}, {hump, hump, hump}, k.main, true);
        p.part(m.cone, {0, 2.0f * hump, -1.4f * fi * d}, {0.3f, 0.7f, 0.12f}, k.accent, true);
    }
    p.eyes({0, 0.95f * d, 0.7f * d}, 0.3f * d, 0.13f * d, k.accent, kSteadyBlack);
    p.part(m.cube, {0, 0.5f * d, 0.75f * d}, {0.8f * d, 0.08f, 0.08f}, k.dark, true);
}

// Row 6, "Thunder Kite": a swaying sail with its spars and a tail of bows.
void thunderKite(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // One sway value is shared by the sail and both spars, so they roll as one piece.
    const float sway = 0.2f * std::sin(2.0f * t);
    p.part(m.octahedron, {0, 1.2f * d, 0}, {1.1f * d, 1.4f * d, 0.12f}, k.main, true, {.roll = sway});
    p.part(m.cube, {0, 1.2f * d, 0.08f}, {0.08f, 2.6f * d, 0.04f}, k.accent, false, {.roll = sway});
    p.part(m.cube, {0, 1.2f * d, 0.08f}, {2.0f * d, 0.08f, 0.04f}, k.accent, false, {.roll = sway});
    // Five bows step 0.45 downward from 0.1d. Each swings sideways with sin(3t + i) and spins at t
    // + 0.5i.
    for (int i = 0; i < 5; ++i) {
        const float fi = float(i);
        p.part(m.cube, {0.3f * std::sin(3.0f * t + fi), 0.1f * d - 0.45f * fi, -0.2f}, {0.25f, 0.18f, 0.05f}, k.accent,
               true, {.roll = t + 0.5f * fi});
    }
    p.eyes({0, 1.35f * d, 0.12f}, 0.25f * d, 0.12f * d, packColor(255, 250, 160), kSteadyBlack);
}

// Row 7, "Tempest Colon": two dots, each in a half-clear storm ring.
void tempestColon(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // The ring's share is 0.7·visibility clamped to 0 to 1, so the rings stay partly clear even
    // when the boss is fully visible.
    const float ringShare = std::clamp(0.7f * k.visibility, 0.0f, 1.0f);
    const PackedColor ring = fadeColor(k.accent, ringShare);
    for (int i = 0; i < 2; ++i) {
        const float fi = float(i);
        // The dots stand at 0.9d and 2.9d, and their rings yaw at 2 and 3 radians a second.
        const float h = (0.9f + 2.0f * fi) * d;
        p.part(m.sphere, {0, h, 0}, {0.75f * d, 0.75f * d, 0.75f * d}, k.main, true);
        p.part(m.torus, {0, h, 0}, {d, d, d}, ring, false, {.yaw = (fi + 2.0f) * t, .pitch = 0.3f});
        p.eyes({0, h + 0.1f, 0.65f * d}, 0.25f * d, 0.1f * d, k.accent, kFigureWhite);
    }
}

// Row 8, "Cog Hound": trotting, its side gears turning.
void cogHound(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    p.part(m.cube, {0, 0.8f * d, 0}, {0.9f * d, 0.7f * d, 1.6f * d}, k.main, true);
    p.part(m.cube, {0, 1.3f * d, 0.95f * d}, {0.7f * d, 0.6f * d, 0.7f * d}, k.main, true);
    p.part(m.cube, {0, 1.15f * d, 1.4f * d}, {0.4f * d, 0.3f * d, 0.4f * d}, k.dark, true);
    for (const float s : {-1.0f, 1.0f}) {
        p.part(m.cone, {0.25f * s * d, 1.8f * d, 0.85f * d}, {0.15f, 0.45f, 0.15f}, k.dark, true);
        // A roll of kHalfPi stands each gear upright on its side. The 4·s·t term turns the two
        // gears in opposite directions.
        p.part(m.gear, {0.5f * s * d, 0.85f * d, 0}, {0.45f * d, 0.12f, 0.45f * d}, k.accent, true,
               {.roll = kHalfPi + 4.0f * s * t});
        for (const float leg : {-1.0f, 1.0f}) {
            // The phase s·leg is +1 for one diagonal pair of legs and -1 for the other, so
            // diagonal legs swing together in a trot.
            p.part(m.cube, {0.3f * s * d, 0.25f * d, 0.55f * leg * d}, {0.2f, 0.6f * d, 0.2f}, k.dark, true,
                   {.pitch = 0.4f * std::sin(14.0f * t + s * leg)});
        }
    }
    // The tail wags by ±0.3 around a pitch of -0.7.
    p.part(m.cylinder, {0, 1.1f * d, -0.95f * d}, {0.08f, 0.6f * d, 0.08f}, k.dark, true,
           {.pitch = 0.3f * std::sin(10.0f * t) - 0.7f});
    p.eyes({0, 1.4f * d, 1.31f * d}, 0.18f * d, 0.08f * d, k.accent, kSteadyBlack);
}

// Row 9, "Grandfather Clockwork": its hands turn about their own middle, on the dial's centre.
void grandfatherClockwork(const BossParts& p) {
    MeshSet& m = p.mesh;
    const BossLook& k = p.look;
    const float d = k.size, t = k.clock;
    // The pendulum's angle swings between -0.5 and 0.5.
    const float swing = 0.5f * std::sin(2.5f * t);
    const PackedColor hands = k.flashColor(packColor(30, 20, 10));
    p.part(m.cube, {0, 1.3f * d, 0}, {1.1f * d, 2.6f * d, 0.8f * d}, k.main, true);
    p.part(m.cube, {0, 2.7f * d, 0}, {1.3f * d, 0.25f * d, 0.95f * d}, k.dark, true);
    p.part(m.cylinder, {0, 2.0f * d, 0.42f * d}, {0.45f * d, 0.05f, 0.45f * d}, k.flashColor(packColor(250, 240, 210)),
           true, {.pitch = kHalfPi});
    // The hands sit 0.05 and 0.06 in front of the dial, so they do not share depth with it or with
    // each other. The long hand turns at -1.5 radians a second and the short one at -0.2.
    p.part(m.cube, {0, 2.0f * d, 0.42f * d + 0.05f}, {0.06f, 0.38f * d, 0.03f}, hands, true, {.roll = -1.5f * t});
    p.part(m.cube, {0, 2.0f * d, 0.42f * d + 0.06f}, {0.08f, 0.26f * d, 0.03f}, hands, true, {.roll = -0.2f * t});
    // The rod's centre shifts sideways by 0.4d·sin(swing) to match its roll. The bob below shifts
    // twice as far, so it follows the rod's lower end.
    p.part(m.cube, {0.4f * d * std::sin(swing), 0.95f * d, 0.42f * d}, {0.05f, 0.8f * d, 0.03f}, k.accent, true,
           {.roll = swing});
    p.part(m.cylinder, {0.8f * d * std::sin(swing), 0.55f * d, 0.42f * d}, {0.22f, 0.05f, 0.22f}, k.accent, true,
           {.pitch = kHalfPi});
    p.eyes({0, 2.45f * d, 0.42f * d}, 0.25f * d, 0.08f * d, k.accent, kSteadyBlack);
}

}  // namespace

// Fades by visibility first. When flashing, it swaps the colour for white but keeps the faded
// alpha, so a half-visible boss flashes half-visible.
PackedColor BossLook::flashColor(PackedColor color) const {
    const PackedColor faded = fadeColor(color, visibility);
    return flash ? withAlpha(kFigureWhite, colorAlpha(faded)) : faded;
}

// With visibility 1 the alpha is alphaOf(0.85); with visibility 0.5 it is alphaOf(0.425).
PackedColor BossLook::glass(PackedColor tint) const {
    return withAlpha(flash ? kFigureWhite : tint, alphaOf(0.85f * visibility));
}

// Ignores the hit flash and scales alpha by share·visibility.
PackedColor BossLook::fadeOnly(PackedColor color, float share) const {
    return withAlpha(color, alphaOf(share * visibility));
}

float bossGrowth(const BossFight& fight, float clock) {
    // For example, a timer of 1.4 gives 1 − 0.8/1.6 = 0.5.
    if (fight.state == BossIntro) return std::clamp(1.0f - (fight.timer - kGrowStart) / kGrowTime, 0.0f, 1.0f);
    // The figure shrinks with the timer and trembles by ±5% at 40 radians a second. A negative
    // timer gives 0.
    if (fight.state == BossDefeated)
        return (1.0f + 0.05f * std::sin(40.0f * clock)) * std::max(fight.timer / kDefeatTime, 0.0f);
    return 1.0f;
}

// Flashes on while the truncated cooldown·20 is even, so the boss blinks every 0.05 seconds. For
// example, a cooldown of 0.12 gives 2, which is on, and 0.07 gives 1, which is off. A cooldown of
// zero or below never flashes.
bool bossFlashOn(const BossFight& fight) {
    return fight.hitCooldown > 0.0f && truncatedInt(fight.hitCooldown * 20.0f) % 2 == 0;
}

BossLook makeBossLook(const BossFight& fight, const BossInfo& row, float growth, float clock) {
    BossLook look;
    look.size = row.size;
    look.clock = clock;
    look.flash = bossFlashOn(fight);
    // Clamping keeps every alpha derived from visibility within 0 to 1.
    look.visibility = std::clamp(fight.visibility, 0.0f, 1.0f);
    look.mainColor = row.mainColor;
    look.accentColor = row.accentColor;
    look.main = look.flashColor(row.mainColor);
    look.accent = look.flashColor(row.accentColor);
    // The dark colour is the main colour moved halfway toward black, then flashed and faded like
    // the others.
    look.dark = look.flashColor(lerpColor(row.mainColor, kFigureBlack, 0.5f));
    look.white = withAlpha(kFigureWhite, alphaOf(look.visibility));
    // Only a vulnerable boss rocks, by up to ±0.15 of roll.
    const float roll = fight.state == BossVulnerable ? 0.15f * std::sin(3.0f * clock) : 0.0f;
    look.root = modelMatrix({fight.pos.x, fight.pos.y + fight.hover, fight.pos.z}, {growth, growth, growth}, fight.yaw,
                            0.0f, roll);
    return look;
}

// Parts are placed relative to frame. A BossParts built with another frame, as theReversed does,
// moves all its parts together.
void BossParts::part(const Mesh& shape, const Vec3& offset, const Vec3& scale, PackedColor color, bool lit,
                     PartTurn turn) const {
    painter.drawPart(frame, shape, offset, scale, color, turn.yaw, turn.pitch, turn.roll, lit);
}

void BossParts::eyes(const Vec3& centre, float spacing, float size, PackedColor eyeColor,
                     PackedColor pupilColor) const {
    painter.drawEyes(frame, centre, spacing, size, eyeColor, pupilColor);
}

// The boss or guardian of a fight, standing on the floor height given: grown in, flashing
// when hit, faded by its visibility, wobbling and circled by stars while stunned.
void ModelPainter::drawBoss(const BossFight& fight, float floorHeight) const {
    if (fight.state == BossGone) return;
    const float growth = bossGrowth(fight, clock);
    // The negated test also skips a growth that is NaN.
    if (!(growth > kHiddenGrowth)) return;
    // Clamping keeps the lookup within the combined story and guardian rows.
    const int row = std::clamp(fight.row, 0, storyBossCount + guardianCount - 1);
    const BossInfo& info = bossRow(row);
    const BossLook look = makeBossLook(fight, info, growth, clock);
    // Only the burrowing row, and only while it is untouchable, shows as a fin.
    const bool burrowed = row == kBurrowingRow && fight.untouchable != 0;

    // An untouchable boss casts no shadow unless it is burrowed.
    if (!fight.untouchable || burrowed) drawShadow({fight.pos.x, floorHeight, fight.pos.z}, 1.1f * info.size, 0.4f);
    if (burrowed) {
        drawBurrowedBoss(fight, look, floorHeight);
        return;
    }

    if (row <= kLastEarlyStoryRow)
        drawEarlyStoryBoss(row, look);
    else if (row <= kLastStoryRow)
        drawLateStoryBoss(row, look);
    else
        drawMinibossBody(info, look);

    // Stars are drawn after the body in every branch except the burrowed one, which returns early.
    if (fight.state == BossVulnerable) drawStunnedStars(fight, info.size);
}

// Under the floor only a fin shows, with a ripple ring widening around it every second.
void ModelPainter::drawBurrowedBoss(const BossFight& fight, const BossLook& look, float floorHeight) const {
    // Subtracting hover cancels the root's hover lift at full growth, so the fin stays put while
    // the boss hovers.
    drawPart(look.root, meshes->cone, {0.0f, 0.5f - fight.hover, 0.0f}, {0.6f, 1.4f, 0.15f}, look.accent, 0.0f, 0.0f,
             0.0f, true);
    // The ripple widens from 1.4 to 2.4 over each second, then restarts. It is placed in world
    // space, outside the root, so growth and yaw do not affect it.
    const float spread = 1.4f + std::fmod(clock, 1.0f);
    renderer->submitMesh(meshes->thinRing,
                         modelMatrix({fight.pos.x, floorHeight + 0.05f, fight.pos.z}, {spread, 1.0f, spread}, 0.0f,
                                     0.0f, 0.0f),
                         packColor(255, 255, 255, 120), false);
}

// Four stars and a puff circling above the stunned boss, in the world at full size.
void ModelPainter::drawStunnedStars(const BossFight& fight, float size) const {
    // The stars sit 2.4·size above the hovered position in world units, unaffected by growth.
    const float top = fight.pos.y + fight.hover + 2.4f * size;
    for (int i = 0; i < 4; ++i) {
        // The four stars sit a quarter turn apart and circle at 3 radians a second, at radius
        // 0.7·size.
        const float angle = float(i) * kHalfPi + 3.0f * clock;
        renderer->submitMesh(meshes->octahedron,
                             modelMatrix({fight.pos.x + 0.7f * size * std::cos(angle), top + 0.3f,
                                          fight.pos.z + 0.7f * size * std::sin(angle)},
                                         {0.15f, 0.2f, 0.15f}, 4.0f * clock, 0.0f, 0.0f),
                             packColor(255, 240, 90), false);
    }
    // The puff pulses between 0.42 and 0.58.
    const float puff = 0.5f + 0.08f * std::sin(10.0f * clock);
    renderer->submitMesh(meshes->sphere, modelMatrix({fight.pos.x, top - 0.3f, fight.pos.z}, {puff, puff, puff}, 0.0f,
                                                     0.0f, 0.0f),
                         packColor(255, 255, 255, 170), false);
}

void ModelPainter::drawEarlyStoryBoss(int row, const BossLook& look) const {
    using Body = void (*)(const BossParts&);
    // The order of this table must match rows 0 to 9. The index is clamped, so any row past 9
    // draws Grandfather Clockwork.
    static constexpr Body bodies[] = {hushBeetle,   commaGolem,        glassHeron,  theReversed, barnacleCrab,
                                      leviathanEllipsis, thunderKite, tempestColon, cogHound,    grandfatherClockwork};
    bodies[std::clamp(row, 0, int(std::size(bodies)) - 1)](BossParts{*this, *meshes, look});
}
