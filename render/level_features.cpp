/*
 * Draws the level's interactive features around the camera: rails, launch pads, rings, unfound
 * relics, the trial stone, the wall of the first running ambush and extra parts on live enemies.
 * drawLevelObjects culls each item by its distance from the camera eye. It passes the survivors to
 * a FeaturePass, which holds the renderer, the mesh set and the animation clock for one frame.
 * Every animation in the pass is computed from that clock, so the pass keeps no state between
 * frames.
 */
#include <cmath>

#include "app/zirodarezaduza.h"
#include "level/paths.h"
#include "render/figure_colors.h"

// The level's interactive features: rails, pads, rings, relics, the trial stone, the wall of
// a running ambush and the gear of the enemy variants, each culled at its own distance.

namespace {

// Cull radii measured from the camera eye and tested inclusively by within; enemy gear is dropped
// at the shortest range.
constexpr float kRailDrawDistance = 140.0f;
constexpr float kPadDrawDistance = 120.0f;
constexpr float kRingDrawDistance = 140.0f;
constexpr float kRelicDrawDistance = 120.0f;
constexpr float kTrialDrawDistance = 160.0f;
constexpr float kEnemyGearDrawDistance = 80.0f;

// Below this length two points count as meeting, and directionOf returns the zero vector.
constexpr float kTinyLength = 1e-6f;
// Rail beads sit kBeadSpacing apart and slide kBeadSpeed units per clock second. Their start
// offset wraps every 0.25 s, so the stream looks endless.
constexpr float kBeadSpacing = 1.5f;
constexpr float kBeadSpeed = 6.0f;
constexpr float kWallInset = 0.6f;
constexpr int kWallBands = 6;

// State codes compared with enemy.state; kSniperSolidAim is the stateTimer value below which the
// laser may turn solid.
constexpr int kSniperAiming = 1;
constexpr float kSniperSolidAim = 0.3f;
constexpr int kChargerWindingUp = 1;
constexpr int kChargerStunned = 3;

constexpr PackedColor kRailColor = packColor(255, 215, 130);

bool within(const Vec3& point, const Vec3& eye, float distance) { return lengthVec3(point - eye) <= distance; }

// The unit direction from a to b, or zero when they (nearly) meet.
Vec3 directionOf(const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    const float length = lengthVec3(d);
    return length < kTinyLength ? Vec3{} : d * (1.0f / length);
}

// The trial hand sweeps the time left while an attempt runs and idles round with the clock
// otherwise; a trial without a time points straight up.
float trialHandAngle(const Level& level, float clock) {
    if (!level.trialRunning) return clock;
    // The negated test also catches zero, negative and NaN totals, which keeps the division below
    // from using them.
    if (!(level.trialTime > 0.0f)) return 0.0f;
    // The hand is drawn at (sin, cos), so 0 points up and the angle goes negative with the
    // fraction left. With 3/4 left it is -1.5π, pointing to +x; with half left it is -π, pointing
    // down.
    return -kTwoPi * level.trialTimeLeft / level.trialTime;
}

// Per-frame drawing context that holds references to the renderer and meshes, so it must not
// outlive them; every animation reads t.
struct FeaturePass {
    Renderer3D& renderer;
    const MeshSet& meshes;
    float t;  // the game's animation clock

    // Submits one mesh with a model matrix built from position, scale, yaw, pitch and roll,
    // passing lit straight to the renderer.
    void part(const Mesh& mesh, const Vec3& position, const Vec3& scale, PackedColor color, bool lit, float yaw = 0.0f,
              float pitch = 0.0f, float roll = 0.0f) const {
        renderer.submitMesh(mesh, modelMatrix(position, scale, yaw, pitch, roll), color, lit);
    }

    // Twin rails, each line drawn twice a little apart, with beads running along them.
    void rail(const Rail& rail) const {
        // Needs at least two points and a finite length, because the bead loop below runs until s
        // reaches rail.length.
        if (rail.points.size() < 2 || !std::isfinite(rail.length)) return;
        for (std::size_t k = 1; k < rail.points.size(); ++k) {
            const Vec3& from = rail.points[k - 1];
            const Vec3& to = rail.points[k];
            const Vec3 d = directionOf(from, to);
            const Vec3 side = normalizeVec3({-d.z, 0.0f, d.x}) * 0.18f;
            for (const float j : {-1.0f, 1.0f}) {
                for (const float lift : {-0.05f, 0.0f}) {
                    const Vec3 shift = side * j + Vec3{0.0f, lift, 0.0f};
                    renderer.addBlendedLine(from + shift, to + shift, kRailColor, kRailColor);
                }
            }
        }
        // Beads start at fmod(6t, 1.5). At t = 1.1 that is 0.6, giving beads at 0.6, 2.1, 3.6 and
        // onward up to the rail's length.
        for (float s = std::fmod(kBeadSpeed * t, kBeadSpacing); s < rail.length; s += kBeadSpacing)
            part(meshes.lowSphere, railPointAt(rail, s), {0.09f, 0.09f, 0.09f}, packColor(255, 240, 180), false);
    }

    // A pad with three arrowheads sliding forward over it and fading as they go.
    void pad(const LaunchLink& pad) const {
        const Vec3& p = pad.from;
        const float a = pad.yaw;
        const float sa = std::sin(a), ca = std::cos(a);
        part(meshes.disc, p + Vec3{0.0f, 0.04f, 0.0f}, {1.3f, 1.0f, 1.3f}, packColor(40, 120, 110), true, a);
        for (int i = 0; i < 3; ++i) {
            // Each arrow's phase g runs from 0 to 1 at 1.5 cycles per clock second, with the three
            // arrows a third apart. v maps g to -0.6..0.8 along the pad's yaw direction (sin,
            // cos).
            const float g = std::fmod(1.5f * t + float(i) / 3.0f, 1.0f);
            const float v = 1.4f * g - 0.6f;
            const Vec3 tip = p + Vec3{v * sa, 0.08f, v * ca};
            const Vec3 back = tip - Vec3{0.5f * sa, 0.0f, 0.5f * ca};
            // wing is perpendicular to that direction; the lines from tip to back plus and minus
            // wing form the chevron.
            const Vec3 wing{0.6f * ca, 0.0f, -0.6f * sa};
            // Alpha falls as the arrow advances: at g = 0.5, v is 0.1 and alpha is 127.
            const PackedColor color = packColor(120, 255, 220, clampedByte(truncatedInt((1.0f - g) * 255.0f)));
            renderer.addBlendedLine(tip, back + wing, color, color);
            renderer.addBlendedLine(tip, back - wing, color, color);
        }
    }

    // An upright ring facing its target, bright while it pulses.
    void ring(const LaunchLink& ring) const {
        const Vec3& p = ring.from;
        // Heights are dropped, so the ring turns only about the vertical. If the target shares the
        // ring's x and z, the direction is zero and atan2 gives yaw 0.
        const Vec3 toward = directionOf(Vec3{p.x, 0.0f, p.z}, Vec3{ring.to.x, 0.0f, ring.to.z});
        const float a = std::atan2(toward.x, toward.z);
        // A positive yaw field on the link picks the pale colour, and any other value picks
        // orange; the torus and the faint disc share yaw a and pitch kHalfPi.
        part(meshes.torus, p, {1.6f, 1.6f, 1.6f}, ring.yaw > 0.0f ? packColor(255, 255, 220) : packColor(255, 170, 60),
             false, a, kHalfPi);
        part(meshes.disc, p, {1.3f, 1.0f, 1.3f}, packColor(255, 200, 120, 60), false, a, kHalfPi);
    }

    // A bobbing gem in a tilted ring, with eight rays fading outward.
    void relic(const HiddenRelic& relic) const {
        const Vec3 q = relic.pos + Vec3{0.0f, 0.15f * std::sin(2.0f * t), 0.0f};
        part(meshes.octahedron, q, {0.5f, 0.8f, 0.5f}, packColor(255, 205, 70), false, 1.6f * t);
        part(meshes.thinRing, q, {0.9f, 1.0f, 0.9f}, packColor(255, 240, 170, 170), false, -2.0f * t, 0.4f);
        for (int i = 0; i < 8; ++i) {
            // Eight rays spaced kPi/4 apart rotate with t. Each ray's end rises and falls with
            // sin(1.3b), and the additive lines fade from alpha 200 at the gem to 0.
            const float b = float(i) * kPi / 4.0f + t;
            renderer.addAdditiveLine(q, q + Vec3{1.3f * std::cos(b), 0.65f * std::sin(1.3f * b), 1.3f * std::sin(b)},
                                     packColor(255, 230, 140, 200), packColor(255, 230, 140, 0));
        }
    }

    // The trial stone: a ring whose colour tells the trial's state, a hand sweeping the time
    // left, and its orbs (faint before an attempt, gone once beaten).
    void trial(const Level& level) const {
        const Vec3& centre = level.trialCentre;
        // Beaten takes precedence over running, and running over idle.
        const PackedColor stone = level.trialBeaten    ? packColor(140, 255, 180)
                                  : level.trialRunning ? packColor(255, 240, 160)
                                                       : packColor(255, 190, 90);
        part(meshes.cylinder, centre + Vec3{0.0f, 0.5f, 0.0f}, {1.1f, 1.0f, 1.1f}, packColor(90, 80, 70), true);
        const Vec3 dial = centre + Vec3{0.0f, 1.6f, 0.0f};
        part(meshes.torus, dial, {0.7f, 0.7f, 0.7f}, stone, false, t, kHalfPi);
        const float hand = trialHandAngle(level, t);
        renderer.addAdditiveLine(dial, dial + Vec3{0.55f * std::sin(hand), 0.55f * std::cos(hand), 0.0f}, kFigureWhite,
                                 kFigureWhite);
        // A beaten trial shows only the base, the dial and the hand.
        if (level.trialBeaten) return;
        for (std::size_t i = 0; i < level.trialOrbs.size(); ++i) {
            const Vec3 orb = level.trialOrbs[i] + Vec3{0.0f, 0.15f * std::sin(3.0f * t + float(i)), 0.0f};
            // Before an attempt every orb shows small and faint, whether taken or not.
            if (!level.trialRunning) {
                part(meshes.lowSphere, orb, {0.22f, 0.22f, 0.22f}, packColor(255, 230, 160, 70), false);
                continue;
            }
            // trialTaken may be shorter than trialOrbs, and orbs past its end count as not taken.
            if (i < level.trialTaken.size() && level.trialTaken[i]) continue;
            part(meshes.lowSphere, orb, {0.4f, 0.4f, 0.4f}, packColor(255, 245, 190), false);
            part(meshes.thinRing, orb, {0.7f, 1.0f, 0.7f}, packColor(255, 220, 120), false, 3.0f * t, 0.5f);
        }
    }

    // A red fence of six fading bands scrolling up the edge of the ambush platform.
    void ambushWall(const Platform& platform) const {
        std::vector<Vec3> outline;
        const Vec3& c = platform.pos;
        if (platform.round) {
            const float r = platform.radius - kWallInset;
            // 33 points, with k = 32 landing on the same spot as k = 0, close the circle.
            for (int k = 0; k <= 32; ++k) {
                const float angle = kTwoPi * float(k) / 32.0f;
                outline.push_back({c.x + r * std::cos(angle), c.y, c.z + r * std::sin(angle)});
            }
        } else {
            const float w = platform.radius - kWallInset, h = platform.halfDepth - kWallInset;
            const float cy = std::cos(platform.yaw), sy = std::sin(platform.yaw);
            // Corner offsets are rotated by the platform yaw, and the first corner is repeated to
            // close the loop.
            for (const auto& [lx, lz] : {std::pair{-w, -h}, {w, -h}, {w, h}, {-w, h}, {-w, -h}})
                outline.push_back({c.x + lx * cy + lz * sy, c.y, c.z - lx * sy + lz * cy});
        }
        for (int u = 0; u < kWallBands; ++u) {
            // All bands climb together by fmod(0.8t, 0.55). When that wraps, each band takes the
            // place of the one above it, so the fence scrolls without a jump.
            const float lift = std::fmod(0.8f * t, 0.55f) + 0.55f * float(u) + 0.3f;
            // Alpha falls by band: u = 0 gets 200 and u = 5 gets 200 × 2/7, about 57.
            const PackedColor color = packColor(255, 70, 70, clampedByte(truncatedInt(200.0f * (1.0f - float(u) / 7.0f))));
            for (std::size_t k = 1; k < outline.size(); ++k)
                renderer.addBlendedLine(outline[k - 1] + Vec3{0.0f, lift, 0.0f}, outline[k] + Vec3{0.0f, lift, 0.0f},
                                        color, color);
        }
    }

    // Draws the shared layers first: the elite glow and ring, and a white shell while hitFlash is
    // positive. Then it adds the kind's parts, and kinds without a case get only the shared
    // layers. s and c give the facing direction (s, c).
    void enemyGear(const EnemySpawn& enemy) const {
        const Vec3& p = enemy.pos;
        const float a = enemy.yaw, s = std::sin(a), c = std::cos(a), z = enemy.size;
        const Vec3 body = p + Vec3{0.0f, 0.55f, 0.0f};
        if (enemy.elite) {
            const float glow = 2.1f * z + 0.05f * std::sin(6.0f * t);
            part(meshes.sphere, body, {glow, glow, glow}, packColor(255, 200, 60, 50), false);
            part(meshes.thinRing, p + Vec3{0.0f, 0.06f, 0.0f}, {1.8f * z, 1.8f * z, 1.8f * z},
                 packColor(255, 210, 80, 200), false, 3.0f * t);
        }
        if (enemy.hitFlash > 0.0f) part(meshes.sphere, body, {1.9f * z, 1.9f * z, 1.9f * z}, packColor(255, 255, 255, 140), false);

        switch (enemy.kind) {
        case EnemyShield:
            part(meshes.disc, body + Vec3{0.75f * s, 0.0f, 0.75f * c}, {0.75f, 1.0f, 0.75f}, packColor(170, 175, 190), true,
                 a, kHalfPi);
            part(meshes.thinRing, body + Vec3{0.78f * s, 0.0f, 0.78f * c}, {0.75f, 1.0f, 0.75f}, packColor(120, 200, 255),
                 false, a, kHalfPi);
            break;
        case EnemySniper: sniperGear(enemy, s, c); break;
        case EnemyCharger: chargerGear(enemy, s, c, body); break;
        case EnemySplitter: {
            // A split child gets a smaller cyan ring, a parent a larger violet one.
            const bool child = enemy.splitChild != 0;
            const float size = child ? 0.5f : 0.75f;
            part(meshes.thinRing, body, {size, size, size}, child ? packColor(120, 255, 255) : packColor(200, 120, 255),
                 false, 4.0f * t, 0.3f);
            break;
        }
        case EnemyBomber:
            // The two side wings flap with opposite roll at 14 radians per clock second.
            for (const float i : {-1.0f, 1.0f})
                part(meshes.lowSphere, body + Vec3{0.6f * i * c, 0.2f, -0.6f * i * s}, {0.45f, 0.06f, 0.25f},
                     packColor(240, 240, 240), true, a, 0.0f, 0.5f * i * std::sin(14.0f * t));
            part(meshes.sphere, p + Vec3{0.0f, -0.1f, 0.0f}, {0.32f, 0.32f, 0.32f}, packColor(30, 30, 35), true);
            // The fuse light switches colour every 0.15 clock seconds.
            part(meshes.lowSphere, p + Vec3{0.0f, 0.15f, 0.0f}, {0.08f, 0.08f, 0.08f},
                 std::fmod(t, 0.3f) < 0.15f ? packColor(255, 120, 40) : packColor(255, 230, 120), false);
            break;
        default: break;
        }
    }

    // The barrel, and while aiming a laser to the aim point that flickers solid just before the shot.
    void sniperGear(const EnemySpawn& enemy, float s, float c) const {
        const Vec3& p = enemy.pos;
        part(meshes.cylinder, p + Vec3{0.4f * s, 1.1f, 0.4f * c}, {0.08f, 0.9f, 0.08f}, packColor(60, 60, 70), true,
             enemy.yaw, kHalfPi);
        // Only the aiming state draws the laser and the aim dot.
        if (enemy.state != kSniperAiming) return;
        // The laser is solid only when stateTimer is under kSniperSolidAim and the clock is in the
        // first half of each 0.1 s flicker; otherwise the beam fades from alpha 170 to 110.
        const bool solid = enemy.stateTimer < kSniperSolidAim && std::fmod(t, 0.1f) < 0.05f;
        renderer.addAdditiveLine(p + Vec3{0.5f * s, 1.1f, 0.5f * c}, enemy.aimPoint,
                                 packColor(255, 30, 30, solid ? 255 : 170), packColor(255, 30, 30, solid ? 255 : 110));
        part(meshes.lowSphere, enemy.aimPoint, {0.15f, 0.15f, 0.15f}, packColor(255, 40, 40), false);
    }

    // Horns, a red glow while winding up, and circling stars while stunned.
    void chargerGear(const EnemySpawn& enemy, float s, float c, const Vec3& body) const {
        const Vec3& p = enemy.pos;
        // The horns stand either side of the head, 0.25 forward along (s, c) and 0.32 across.
        for (const float i : {-1.0f, 1.0f})
            part(meshes.cone, p + Vec3{0.32f * i * c + 0.25f * s, 1.0f, -0.32f * i * s + 0.25f * c}, {0.13f, 0.5f, 0.13f},
                 packColor(240, 230, 210), true, enemy.yaw, 0.9f);
        if (enemy.state == kChargerWindingUp) {
            // The wind-up glow pulses in scale between 0.9 and 1.0.
            const float glow = 0.9f + 0.1f * std::sin(30.0f * t);
            part(meshes.sphere, body, {glow, glow, glow}, packColor(255, 60, 40, 90), false);
        } else if (enemy.state == kChargerStunned) {
            for (int i = 0; i < 3; ++i) {
                // Three stars spaced 2.1 radians apart orbit at radius 0.45 and 5 radians per
                // clock second.
                const float e = 5.0f * t + 2.1f * float(i);
                part(meshes.lowSphere, p + Vec3{0.45f * std::cos(e), 1.35f, 0.45f * std::sin(e)}, {0.1f, 0.1f, 0.1f},
                     packColor(255, 240, 90), false);
            }
        }
    }
};

// The first ambush in list order that runs and is not beaten, or none.
const AmbushSpot* runningAmbush(const Level& level) {
    for (const AmbushSpot& ambush : level.ambushes)
        if (ambush.active && !ambush.beaten) return &ambush;
    return nullptr;
}

}  // namespace

void ZiroDarezaduza::drawLevelObjects() {
    // A fresh pass each frame picks up the current animClock.
    const FeaturePass pass{renderer, meshSet, animClock};
    const Vec3 eye = renderer.cameraPos;

    for (const Rail& rail : level.rails)
        if (rail.points.size() >= 2 && within(rail.points[1], eye, kRailDrawDistance)) pass.rail(rail);
    for (const LaunchLink& pad : level.pads)
        if (within(pad.from, eye, kPadDrawDistance)) pass.pad(pad);
    for (const LaunchLink& ring : level.rings)
        if (within(ring.from, eye, kRingDrawDistance)) pass.ring(ring);
    for (const HiddenRelic& relic : level.relics)
        if (!relic.found && within(relic.pos, eye, kRelicDrawDistance)) pass.relic(relic);
    if (level.hasTrial && within(level.trialCentre, eye, kTrialDrawDistance)) pass.trial(level);

    const AmbushSpot* ambush = runningAmbush(level);
    // At most one wall is drawn, and a platform index outside the list draws none.
    if (ambush && ambush->platform >= 0 && ambush->platform < int(level.platforms.size()))
        pass.ambushWall(level.platforms[std::size_t(ambush->platform)]);

    for (const EnemySpawn& enemy : level.enemies)
        if (enemy.alive && within(enemy.pos, eye, kEnemyGearDrawDistance)) pass.enemyGear(enemy);
}
