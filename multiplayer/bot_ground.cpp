/*
 * Gives a Battle bot its view of the ground by probing the level's collision platforms at single
 * points. hasGroundAt asks for a standable top near a height. findGapLanding walks to the edge of
 * that ground, then searches for a platform across the gap that is close enough to land on.
 * steerBot tries sixteen headings around the wish, keeps the walkable one that fits best and falls
 * back to a gap jump. Every probe loops over all platforms, so the cost grows with the level's
 * platform count.
 */
#include "multiplayer/bot_ground.h"

#include <cmath>
#include <numbers>

#include "level/platform_motion.h"

namespace {

constexpr float kGroundBelow = 3.0f;
constexpr float kGroundAbove = 0.7f;
constexpr float kEdgeStep = 0.25f;
constexpr float kEdgeLimit = 3.0f;
constexpr float kFirstLandingStep = 0.75f;
constexpr int kLandingSteps = 17;  // 0.75 .. 4.75
constexpr float kLandingDepth = 1.0f;
constexpr float kLandingAbove = 1.2f;
constexpr float kHigherLanding = 0.4f;
constexpr float kHigherReach = 3.0f;
constexpr float kLevelReach = 4.75f;
constexpr int kHeadings = 16;
constexpr float kSteerProbe = 1.4f;
// The starting best score; a heading replaces it only by scoring higher.
constexpr float kNoChoice = -9.0f;
constexpr float kGapWorthIt = 0.4f;
constexpr float kStuckLimit = 1.5f;
constexpr float kGapPenalty = 0.05f;
constexpr float kStuckBonus = 1.0f;

// Dot product over x and z only, ignoring height.
float dotFlat(const Vec3& a, const Vec3& b) { return a.x * b.x + a.z * b.z; }

}  // namespace

bool hasGroundAt(const Level& level, const Vec3& point, float height) {
    for (const Platform& platform : level.platforms) {
        if (!isCollisionPlatform(platform) || !platformOverlaps(platform, point, 0.0f)) continue;
        const float top = platform.pos.y;
        // For a height of 5, tops in (2, 5.7] count; a top at exactly 2 does not.
        if (top > height - kGroundBelow && top <= height + kGroundAbove) return true;
    }
    return false;
}

bool hasFloorBelow(const Level& level, const Vec3& point, float reach) {
    for (const Platform& platform : level.platforms)
        if (isCollisionPlatform(platform) && platformOverlaps(platform, point, 0.0f) && platform.pos.y <= point.y + reach)
            return true;
    return false;
}

bool findGapLanding(const Level& level, const Vec3& origin, const Vec3& d, Vec3& landing) {
    float edge = 0.0f;
    // Steps forward 0.25 at a time while there is ground. If there is ground until 1.0 and none at
    // 1.25, edge stays 1.0. With no ground at 0.25, edge is 0. The edge is capped at 3.
    for (;;) {
        const float f = edge + kEdgeStep;
        if (!hasGroundAt(level, origin + d * f, origin.y)) break;
        edge = f;
        if (f >= kEdgeLimit) break;
    }
    // Tries distances past the edge from 0.75 to 4.75.
    for (int step = 0; step < kLandingSteps; ++step) {
        const float s = kFirstLandingStep + kEdgeStep * float(step);
        const Vec3 point = origin + d * (edge + s);
        for (const Platform& platform : level.platforms) {
            if (!isCollisionPlatform(platform)) continue;
            // Both the point and a point one unit further must lie on the same platform, so a
            // landing never sits on a thin rim.
            if (!platformOverlaps(platform, point, 0.0f) || !platformOverlaps(platform, point + d * kLandingDepth, 0.0f))
                continue;
            const float top = platform.pos.y;
            // Only tops in (origin.y - 3, origin.y + 1.2) can be landed on.
            if (!(top > origin.y - kGroundBelow && top < origin.y + kLandingAbove)) continue;
            // A top more than 0.4 above the origin must be within 3 past the edge; a top 0.6
            // higher at 3.25 is rejected. Lower tops may be up to 4.75 away, which is the whole
            // search.
            if (s <= (top > origin.y + kHigherLanding ? kHigherReach : kLevelReach)) {
                // The landing is the deeper of the two checked points.
                landing = point + d * kLandingDepth;
                return true;
            }
        }
    }
    return false;
}

BotSteering steerBot(const Level& level, const Vec3& position, const Vec3& desired, bool plansGapJumps,
                     float stuckTime) {
    // atan2(x, z) matches the sin/cos order below, so i = 0 is exactly the wish's direction and
    // each step turns 22.5 degrees.
    const float heading = std::atan2(desired.x, desired.z);
    const bool stuck = stuckTime > kStuckLimit;
    BotSteering best;
    best.score = kNoChoice;
    for (int i = 0; i < kHeadings; ++i) {
        const float a = heading + 2.0f * std::numbers::pi_v<float> * float(i) / float(kHeadings);
        const Vec3 candidate{std::sin(a), 0.0f, std::cos(a)};
        const float fit = dotFlat(candidate, desired);
        // A walkable heading is scored by its fit alone and never considered for a gap jump.
        if (hasGroundAt(level, position + candidate * kSteerProbe, position.y)) {
            if (fit > best.score) {
                best.dir = candidate;
                best.score = fit;
                best.gapJump = false;
            }
            continue;
        }
        // A gap jump is weighed only when the level allows it and the heading is close to the wish
        // (fit above 0.4) or the bot has been stuck for over 1.5 s.
        if (!plansGapJumps || !(fit > kGapWorthIt || stuck)) continue;
        Vec3 landing;
        if (!findGapLanding(level, position, candidate, landing)) continue;
        // The penalty makes walking win a tie. For a unit wish, fit 0.5 scores 0.45, or 1.45 when
        // stuck, which beats any walkable heading.
        const float score = fit - kGapPenalty + (stuck ? kStuckBonus : 0.0f);
        if (score > best.score) {
            best.dir = candidate;
            best.score = score;
            best.gapJump = true;
            best.landing = landing;
        }
    }
    return best;
}
