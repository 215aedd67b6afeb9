/*
 * Moves platforms once per frame and tests bodies against their footprints. updatePlatform records
 * the previous position and spin, then lets the platform's kind move it, and a decaying squash
 * then overrides the position, so pos - prevPos is the frame's displacement. Box footprints are
 * tested in the platform's own frame, turned by yaw. platformFramePoint and platformLocalPoint
 * convert between that frame and the world in each direction.
 */
#include "level/platform_motion.h"

#include <algorithm>
#include <cmath>

#include "level/portable_math.h"

namespace {

constexpr float kPushCentreEpsilon = 0.0001f;
constexpr float kCrumbleFallTime = 3.2f;
constexpr float kCrumbleFallSpeed = 12.0f;
constexpr float kCrumbleShake = 0.06f;
constexpr float kCrumbleShakeRate = 60.0f;
constexpr float kPhaseRate = 1.6f;
constexpr float kPhaseSolidAbove = -0.6f;
constexpr float kSquashDecay = 0.9f;
constexpr float kSquashDrop = 8.0f;
constexpr float kRevealedBelow = 0.15f;

// The crumble timer is set outside this code when shaking starts. Once it runs out, the platform
// falls at 12 per second for 3.2 s, 38.4 units in all, and then snaps back whole. Position is
// rebuilt from home every frame.
void moveCrumble(Platform& p, float t, float dt) {
    if (p.crumbleState == CrumbleShaking) {
        p.crumbleTimer -= dt;
        if (p.crumbleTimer <= 0.0f) {
            p.crumbleTimer = kCrumbleFallTime;
            p.crumbleState = CrumbleFalling;
        }
    } else if (p.crumbleState == CrumbleFalling) {
        p.crumbleFall += kCrumbleFallSpeed * dt;
        p.crumbleTimer -= dt;
        if (p.crumbleTimer <= 0.0f) {
            p.crumbleFall = 0.0f;
            p.crumbleState = CrumbleWhole;
        }
    }
    p.pos = {p.home.x, p.home.y - p.crumbleFall, p.home.z};
    if (p.crumbleState == CrumbleShaking) p.pos.x += kCrumbleShake * portableSin(kCrumbleShakeRate * t);
}

void moveByKind(Platform& p, float t, float dt) {
    switch (p.kind) {
    case PlatformMove: {
        const float s = portableSin(t * p.speed + p.phase);
        const float offset = s * p.amplitude;
        p.pos = p.home + p.axis * offset;
        break;
    }
    case PlatformOrbit: {
        const float a = t * p.speed + p.phase;
        const float dx = portableCos(a) * p.amplitude;
        const float dz = portableSin(a) * p.amplitude;
        p.pos = {p.home.x + dx, p.home.y, p.home.z + dz};
        break;
    }
    case PlatformPhase:
        // Phase platforms never move. They are solid while the sine stays above -0.6, which is
        // most of each cycle.
        p.solid = portableSin(kPhaseRate * t + p.phase) > kPhaseSolidAbove ? 1 : 0;
        break;
    case PlatformCrumble:
        moveCrumble(p, t, dt);
        break;
    case PlatformSpin:
        p.spin += dt * p.spinSpeed;
        break;
    default:
        break;
    }
}

}  // namespace

bool platformOverlaps(const Platform& p, const Vec3& point, float r) {
    const float dx = point.x - p.pos.x;
    const float dz = point.z - p.pos.z;
    if (p.round) return std::sqrt(dx * dx + dz * dz) < r + p.radius;
    const float c = portableCos(p.yaw);
    const float s = portableSin(p.yaw);
    // Rotates the offset into the platform frame: u runs across and is checked against radius, v
    // runs along and is checked against halfDepth, and each limit is widened by r.
    const float u = dx * c - dz * s;
    const float v = dx * s + dz * c;
    return std::fabs(u) < r + p.radius && std::fabs(v) < r + p.halfDepth;
}

bool pushOutOfPlatform(const Platform& p, Vec3& body, float r) {
    const float dx = body.x - p.pos.x;
    const float dz = body.z - p.pos.z;
    if (p.round) {
        const float d = std::sqrt(dx * dx + dz * dz);
        const float reach = r + p.radius;
        if (!(d < reach)) return false;
        float nx = 1.0f;
        float nz = 0.0f;
        // A body exactly at the centre has no direction, so it goes out along +x.
        if (d > kPushCentreEpsilon) {
            nx = dx / d;
            nz = dz / d;
        }
        body.x = p.pos.x + nx * reach;
        body.z = p.pos.z + nz * reach;
        return true;
    }
    const float c = portableCos(p.yaw);
    const float s = portableSin(p.yaw);
    float u = dx * c - dz * s;
    float v = dx * s + dz * c;
    const float pu = r + p.radius - std::fabs(u);
    const float pv = r + p.halfDepth - std::fabs(v);
    if (!(pu > 0.0f) || !(pv > 0.0f)) return false;
    // Pushes out along the shallower axis. Example: with yaw 0, radius 2, halfDepth 1, r 0.5 and a
    // body offset of (1, 0.8), pu = 1.5 and pv = 0.7, so v becomes 1.5 and the body ends 1.5 from
    // the centre in z.
    if (pu < pv) u += u < 0.0f ? -pu : pu;
    else v += v < 0.0f ? -pv : pv;
    // This is the inverse of the rotation above.
    body.x = p.pos.x + u * c + v * s;
    body.z = p.pos.z - u * s + v * c;
    return true;
}

void updatePlatform(Platform& p, float t, float dt) {
    p.prevPos = p.pos;
    p.prevSpin = p.spin;
    moveByKind(p, t, dt);
    if (p.squash > 0.0f && !p.ghost) {
        p.squash = std::max(p.squash - kSquashDecay * dt, 0.0f);
        // Squash decays by 0.9 per second and sinks the platform by 8 times its square, replacing
        // the kind's motion; a squash of 0.5 sinks it 2 units.
        p.pos = {p.home.x, p.home.y - kSquashDrop * p.squash * p.squash, p.home.z};
    }
}

Vec3 platformFramePoint(const Platform& p, const Vec3& local) {
    const float c = portableCos(p.yaw);
    const float s = portableSin(p.yaw);
    const float x = p.pos.x + local.x * c + local.z * s;
    const float z = p.pos.z + local.z * c - local.x * s;
    return {x, p.pos.y + local.y, z};
}

Vec3 platformLocalPoint(const Platform& p, const Vec3& world) {
    const float c = portableCos(p.yaw);
    const float s = portableSin(p.yaw);
    const float dx = world.x - p.pos.x;
    const float dz = world.z - p.pos.z;
    return {dx * c - dz * s, world.y - p.pos.y, dx * s + dz * c};
}

bool isCollisionPlatform(const Platform& p) {
    return p.solid && p.crumbleState != CrumbleFalling && !p.ghost && !p.swallowed && p.squash < kRevealedBelow;
}
