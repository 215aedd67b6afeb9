/*
 * Draws the special stage from a camera tied to the track, submitting every shape as a mesh to the
 * renderer before drawing the hero figure. Eye and target are sampled from the track at fixed
 * distances behind and ahead of the stage distance. The eye is also stored as cameraEye, and the
 * view is set before beginScene3D is called. Slabs and rails are laid every two units over a
 * window around the hero. Items, the remaining gates and the shadow then follow, and the hero is
 * last.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "render/figure_colors.h"

namespace {

constexpr float kEyeBehind = 7.0f;
constexpr float kEyeHeight = 3.2f;
constexpr float kTargetAhead = 8.0f;
constexpr float kTargetHeight = 0.4f;
constexpr float kFieldOfView = 1.15f;

constexpr float kSlabBehind = 10.0f;
constexpr float kSlabStep = 2.0f;
constexpr float kTrackAhead = 140.0f;
constexpr float kTrackOverrun = 30.0f;
constexpr Vec3 kSlabScale{7.4f, 0.3f, 2.05f};
constexpr float kRailOffset = 3.85f;
constexpr float kRailLift = 0.3f;
constexpr Vec3 kRailScale{0.18f, 0.25f, 2.05f};
constexpr PackedColor kSlabDark = packColor(20, 20, 40);
constexpr PackedColor kSlabDusk = packColor(30, 30, 50);

constexpr float kItemsBehind = 6.0f;
constexpr float kItemsAhead = 120.0f;
constexpr PackedColor kOrbColor = packColor(255, 220, 60);
constexpr PackedColor kMineColor = packColor(15, 10, 20);
constexpr PackedColor kSpikeColor = packColor(220, 40, 60);
constexpr int kSpikeCount = 6;
constexpr float kSpikeTurn = 1.05f;
constexpr float kSpikeReach = 0.5f;

constexpr float kGateLift = 2.0f;
constexpr float kGateScale = 5.0f;

constexpr PackedColor kShadowColor = packColor(0, 0, 0, 89);
constexpr float kShadowLift = 0.08f;
constexpr float kAirborneSquash = -0.1f;
constexpr float kBlinkAlpha = 0.4f;
constexpr float kBlinkRate = 15.0f;

// Heading from the tangent's horizontal part: atan2(x, z) is 0 along +z and a quarter turn along
// +x.
float headingOf(const Vec3& tangent) { return std::atan2(tangent.x, tangent.z); }

}  // namespace

// The run seen from behind the hero: the track's slabs and rails near it, orbs and mines,
// the gates still ahead and the runner with its shadow. Reads the stage; changes nothing.
void ZiroDarezaduza::drawSpecialStage(unsigned width, unsigned height) {
    const SpecialStage& stage = specialStage;
    const float s = stage.distance;

    // The eye sits 7 back and 3.2 up and takes only half of the hero's side offset, while the
    // target takes 0.6 of it, so sideways moves turn the view only partly.
    const Vec3 eye = specialTrackPoint(s - kEyeBehind, stage.side * 0.5f, kEyeHeight);
    const Vec3 target = specialTrackPoint(s + kTargetAhead, stage.side * 0.6f, kTargetHeight);
    renderer.setLookAt(eye, target);
    cameraEye = eye;
    renderer.beginScene3D(0, 0, int(width), int(height), kFieldOfView);

    const PackedColor accent = worldInfo(stage.world).accentColor;
    // The window ends 140 ahead of the hero or 30 past the stage length, whichever comes first.
    const float trackEnd = std::min(s + kTrackAhead, stage.length + kTrackOverrun);
    // The start is snapped to an even distance so slabs keep their place on the track as the hero
    // moves. For example, s 13.7 gives floor(6.85) = 6, so t runs 2, 4, 6 and so on up to
    // trackEnd.
    for (float t = kSlabStep * std::floor(s * 0.5f) - kSlabBehind; t < trackEnd; t += kSlabStep) {
        // Each two-unit slab is sampled at its middle, one unit past t.
        const float d = t + 1.0f;
        const SpecialTrackFrame frame = specialTrackFrame(d);
        const Vec3 centre = specialTrackCentre(d);
        const float yaw = headingOf(frame.tangent);
        // Pitch comes from the tangent's vertical part. The clamp keeps asin's argument within ±1.
        const float pitch = -std::asin(std::clamp(frame.tangent.y, -1.0f, 1.0f));
        // Because t is always even, t/2 is a whole number, and its parity alternates the slab
        // colour; a given slab keeps its colour as it scrolls.
        const bool odd = (truncatedInt(t * 0.5f) & 1) != 0;
        const PackedColor slab =
            odd ? lerpColor(accent, kSlabDark, 0.55f) : lerpColor(cyclingColor(t * 0.04f, 255), kSlabDusk, 0.35f);
        renderer.submitMesh(meshSet.cube, modelMatrix(centre, kSlabScale, yaw, pitch, 0.0f), slab, true);

        // Rail colour depends on both distance and the clock, so its hue bands move along the
        // rails.
        const PackedColor rail = cyclingColor((t * 0.05f + animClock) * 2.0f, 255);
        for (const float sign : {-1.0f, 1.0f}) {
            const Vec3 at = centre + frame.right * (sign * kRailOffset) + frame.up * kRailLift;
            renderer.submitMesh(meshSet.cube, modelMatrix(at, kRailScale, yaw, pitch, 0.0f), rail, false);
        }
    }

    for (const SpecialItem& item : stage.items) {
        // Taken items and items outside the window from 6 behind to 120 ahead are skipped.
        if (item.taken || item.distance < s - kItemsBehind || item.distance > s + kItemsAhead) continue;
        const Vec3 p = specialTrackPoint(item.distance, item.side, item.height);
        // Orbs spin with the clock. Every item that is not an orb is drawn as a mine with spikes.
        if (item.kind == kSpecialOrb) {
            renderer.submitMesh(meshSet.octahedron, modelMatrix(p, {0.3f, 0.42f, 0.3f}, animClock * 3.0f, 0.0f, 0.0f),
                                kOrbColor, false);
            continue;
        }
        renderer.submitMesh(meshSet.sphere, modelMatrix(p, {0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.0f), kMineColor, true);
        // Spikes sit at angles 0, 1.05 and so on up to 5.25 rad, at radius 0.5 around the mine in
        // the horizontal plane.
        for (int k = 0; k < kSpikeCount; ++k) {
            const float a = kSpikeTurn * float(k);
            const Vec3 at{p.x + kSpikeReach * std::cos(a), p.y, p.z + kSpikeReach * std::sin(a)};
            renderer.submitMesh(meshSet.cone, modelMatrix(at, {0.12f, 0.4f, 0.12f}, kHalfPi - a, kHalfPi, 0.0f),
                                kSpikeColor, true);
        }
    }

    // Gates before gatesPassed are not drawn, and a negative count counts as zero. Only gates
    // beyond the 140 look-ahead are skipped, so passed-but-uncounted gates behind the hero still
    // draw.
    for (int k = std::max(stage.gatesPassed, 0); k < kSpecialGateCount; ++k) {
        const float g = stage.gatePositions[std::size_t(k)];
        if (g > s + kTrackAhead) continue;
        const SpecialTrackFrame frame = specialTrackFrame(g);
        // The gate is raised two units along the track's up vector and turned to the track
        // heading.
        const Vec3 at = specialTrackCentre(g) + frame.up * kGateLift;
        renderer.submitMesh(meshSet.torus,
                            modelMatrix(at, {kGateScale, kGateScale, kGateScale}, headingOf(frame.tangent), kHalfPi, 0.0f),
                            cyclingColor((float(k) + animClock) * 2.0f, 255), false);
    }

    HeroPose pose;
    pose.hero = currentHero;
    pose.position = specialTrackPoint(s, stage.side, stage.height);
    pose.yaw = headingOf(specialTrackFrame(s).tangent);
    // Any height above the track squashes the figure by -0.1.
    pose.squash = stage.height > 0.0f ? kAirborneSquash : 0.0f;
    pose.clock = animClock;
    // While the mine slowdown runs, alpha drops to 0.4 on even fifteenths of its timer. For
    // example, a timer of 0.5 gives truncatedInt(7.5) = 7, which is odd, so the hero shows at full
    // alpha.
    const bool blinking = stage.mineSlowTimer > 0.0f && truncatedInt(stage.mineSlowTimer * kBlinkRate) % 2 == 0;
    pose.alpha = blinking ? kBlinkAlpha : 1.0f;

    // The shadow keeps the hero's side but sits at track height 0, lifted 0.08, so it stays on the
    // track while the hero jumps.
    const Vec3 shadow = specialTrackPoint(s, stage.side, 0.0f) + Vec3{0.0f, kShadowLift, 0.0f};
    renderer.submitMesh(meshSet.disc, modelMatrix(shadow, {0.5f, 1.0f, 0.5f}, 0.0f, 0.0f, 0.0f), kShadowColor, false);
    painter.drawHero(pose);
}
