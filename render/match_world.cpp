/*
 * Draws other lobby members during a match as translucent ghost heroes, plus the race goal,
 * unclaimed shield orbs and marks for each member's status flags. drawMatchWorld filters the
 * members and draws each one's shadow, hero and marks through a MatchPass. For members near the
 * camera, it projects a point above the head through projection × view and fills nameTags in
 * screen pixels. nameTags is cleared and refilled on each call made during a match.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/hit_rules.h"
#include "render/figure_colors.h"
#include "render/shadow_floor.h"
#include "ui/packed_color.h"

namespace {

constexpr float kForgottenAfter = 3.0f;  // seconds without a State before a member is hidden
// Tags show within kTagDistance of the eye, placed kTagHeight above the member. A tag needs clip w
// of at least kTagNearest, which drops points behind or very near the camera.
constexpr float kTagDistance = 70.0f;
constexpr float kTagNearest = 0.1f;
constexpr float kTagHeight = 2.0f;
constexpr float kGhostAlpha = 0.55f;
// Invulnerable ghosts vanish for the first half of each kBlinkPeriod.
constexpr float kBlinkPeriod = 0.16f;
constexpr int kBreathPuffs = 8;

bool has(std::uint16_t flags, std::uint16_t bit) { return (flags & bit) != 0; }

// A point of world space through projection x view, as (x, y, z, w).
struct ClipPoint {
    float x, y, z, w;
};

ClipPoint toClip(const Mat4& m, const Vec3& p) {
    // m is read column-major, so row r of column c is m.m[4c + r], and the point's w is taken as
    // 1.
    const auto row = [&](int r) { return m.m[r] * p.x + m.m[4 + r] * p.y + m.m[8 + r] * p.z + m.m[12 + r]; };
    return {row(0), row(1), row(2), row(3)};
}

struct MatchPass {
    Renderer3D& renderer;
    const MeshSet& meshes;
    float t;

    void part(const Mesh& mesh, const Vec3& at, const Vec3& scale, float yaw, float pitch, PackedColor color) const {
        renderer.submitMesh(mesh, modelMatrix(at, scale, yaw, pitch, 0.0f), color, false);
    }

    void raceGoal(const Vec3& p) const {
        // The second film disc is turned by kPi and flipped in pitch, so the two discs face
        // opposite ways.
        part(meshes.torus, p, {3.0f, 3.0f, 3.0f}, 0.6f * t, kHalfPi, cyclingColor(1.4f * t, 255));
        const PackedColor film = packColor(255, 255, 220, 70);
        part(meshes.disc, p, {2.6f, 1.0f, 2.6f}, 0.6f * t, kHalfPi, film);
        part(meshes.disc, p, {2.6f, 1.0f, 2.6f}, 0.6f * t + kPi, -kHalfPi, film);
    }

    void shieldOrb(const Vec3& p, int i) const {
        const Vec3 at{p.x, p.y + 0.15f * std::sin(2.0f * t + float(i)), p.z};
        part(meshes.sphere, at, {0.42f, 0.42f, 0.42f}, 0.0f, 0.0f, packColor(120, 200, 255, 170));
        part(meshes.thinRing, at, {0.7f, 1.0f, 0.7f}, 2.0f * t, 0.6f, packColor(200, 235, 255));
    }

    void statusMarks(const mp::Member& m) const {
        const std::uint16_t flags = m.statusFlags;
        const Vec3& p = m.shownPos;
        if (has(flags, match_flags::Spinning))
            part(meshes.thinRing, p + Vec3{0.0f, 0.55f, 0.0f}, {1.7f, 1.0f, 1.7f}, 20.0f * t, 0.0f,
                 packColor(255, 255, 255, 90));
        if (has(flags, match_flags::Whirlpool))
            for (int j = 0; j < 3; ++j) {
                const float size = float(j) + 1.5f;
                part(meshes.thinRing, p + Vec3{0.0f, 0.2f + 0.4f * float(j), 0.0f}, {size, size, size},
                     -float(j + 6) * t, 0.0f, packColor(60, 230, 210, 120));
            }
        if (has(flags, match_flags::Lightning))
            part(meshes.ring, p + Vec3{0.0f, 0.1f, 0.0f}, {6.0f, 1.0f, 6.0f}, 0.0f, 0.0f, packColor(255, 250, 120, 150));
        if (has(flags, match_flags::Breath)) {
            const float f = m.facing;
            for (int j = 0; j < kBreathPuffs; ++j) {
                // Puffs j = 0..7 give b from 0 to 1. Size grows from 0.22 to 1.42 and distance
                // along the facing from 0.8 to 6.65, while alpha drops from 200 to 60.
                const float b = float(j) / 7.0f;
                const float c = 1.2f * b + 0.22f;
                const float d = 5.85f * b + 0.8f;
                part(meshes.lowSphere, {p.x + d * std::sin(f), p.y + 0.65f, p.z + d * std::cos(f)},
                     {c, 0.75f * c, c}, 0.0f, 0.0f,
                     packColor(255, 190, 60, clampedByte(truncatedInt((1.0f - 0.7f * b) * 200.0f))));
            }
        }
        if (has(flags, match_flags::Domain)) {
            part(meshes.sphere, p, {15.0f, 8.25f, 15.0f}, 0.0f, 0.0f, packColor(255, 205, 60, 35));
            part(meshes.thinRing, p + Vec3{0.0f, 0.15f, 0.0f}, {15.0f, 1.0f, 15.0f}, 0.5f * t, 0.0f,
                 packColor(255, 225, 110, 200));
        }
        if (has(flags, match_flags::Flying))
            part(meshes.lowSphere, p + Vec3{0.0f, 0.3f, 0.0f}, {0.6f, 0.2f, 0.6f}, 0.0f, 0.0f,
                 packColor(255, 215, 80, 150));
    }
};

HeroPose ghostPose(const mp::Member& m, int hero, float t) {
    const std::uint16_t flags = m.statusFlags;
    HeroPose pose;
    pose.hero = hero;
    pose.position = m.shownPos;
    pose.yaw = m.facing;
    // Stunned takes precedence over spinning.
    pose.spin = has(flags, match_flags::Stunned) ? 18.0f * t : has(flags, match_flags::Spinning) ? 30.0f * t : 0.0f;
    // Offsetting the clock by id keeps the ghosts from animating in step.
    pose.clock = float(m.id) + t;
    pose.alpha = kGhostAlpha;
    pose.shield = has(flags, match_flags::Shield);
    pose.flameTrail = has(flags, match_flags::FlameDash);
    pose.bubble = has(flags, match_flags::Bubble);
    return pose;
}

}  // namespace

void ZiroDarezaduza::drawMatchWorld(int left, int top, int width, int height) {
    if (!inMatch) return;
    nameTags.clear();
    const float t = animClock;
    const MatchPass pass{renderer, meshSet, t};

    if (matchMode == MatchMode::Race || matchMode == MatchMode::AttackRace) pass.raceGoal(stage.finish);

    // Only indices present in both lists are used.
    const std::size_t shields = std::min(stage.orbPoints.size(), shieldTaken.size());
    for (std::size_t i = 0; i < shields; ++i)
        if (!shieldTaken[i]) pass.shieldOrb(stage.orbPoints[i], int(i));

    const Mat4 toScreen = multiplyMatrix(renderer.projection, renderer.view);
    for (const mp::Member& m : lobby.members) {
        const std::uint16_t flags = m.statusFlags;
        // Skips self, members of other matches, members not in the match, dying or out members,
        // and anyone whose last State is kForgottenAfter old or older; the negated test also hides
        // a NaN age.
        if (m.id == lobby.ownId || m.matchNumber != matchNumber || !has(flags, match_flags::InMatch) ||
            has(flags, match_flags::Dying) || has(flags, match_flags::Out) || !(m.stateAge < kForgottenAfter))
            continue;
        const Vec3& p = m.shownPos;
        const int hero = clampedHeroIndex(m.hero);

        float floor = 0.0f;
        if (shadowFloor(level, p, floor))
            pass.part(meshSet.disc, {p.x, floor + 0.03f, p.z}, {0.45f, 1.0f, 0.45f}, 0.0f, 0.0f, packColor(0, 0, 0, 51));

        // Blinking hides only the hero, while the shadow and status marks still draw.
        const bool blinkedOut = has(flags, match_flags::Invulnerable) && std::fmod(t, kBlinkPeriod) < 0.5f * kBlinkPeriod;
        if (!blinkedOut) painter.drawHero(ghostPose(m, hero, t));
        pass.statusMarks(m);

        if (!(lengthVec3(p - cameraEye) < kTagDistance)) continue;
        const ClipPoint c = toClip(toScreen, p + Vec3{0.0f, kTagHeight, 0.0f});
        if (!(c.w >= kTagNearest)) continue;
        NameTag tag;
        tag.name = m.name;
        // x/w and y/w in -1..1 map into the viewport, with y flipped. A point at clip centre lands
        // at left + width/2, top + height/2.
        tag.x = (c.x / c.w * 0.5f + 0.5f) * float(width) + float(left);
        tag.y = (0.5f - c.y / c.w * 0.5f) * float(height) + float(top);
        tag.color = toSfColor(heroInfo(hero).color);
        tag.hearts = m.hearts;
        nameTags.push_back(std::move(tag));
    }
}
