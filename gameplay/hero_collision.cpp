/*
 * Moves the current player one frame against the level's collision platforms. Horizontal motion is
 * resolved first by pushing the body out of platform sides. Then a rising hero's head stops under
 * platform bottoms, while a falling or standing hero's feet land on the highest reachable top. The
 * resulting onGround and platform values drive the landing step in updateHero.
 */
#include <algorithm>

#include "app/zirodarezaduza.h"
#include "level/platform_motion.h"

namespace {

constexpr float kBodyRadius = 0.4f;
constexpr float kSideSkin = 0.05f;
constexpr float kClimbableStep = 0.6f;
constexpr float kHeadRadius = -0.1f;
constexpr float kFeetRadius = 0.16f;
constexpr float kGroundStep = 0.62f;
constexpr float kAirStep = 0.25f;

// A platform's pos.y is its top, and it reaches down twice halfHeight below that.
float bottomOf(const Platform& platform) { return platform.pos.y - 2.0f * platform.halfHeight; }

}  // namespace

// Sides first in x/z, then the head against platform bottoms or the feet onto the highest top.
void ZiroDarezaduza::movePlayer(float dt) {
    PlayerState& s = currentPlayer->state;
    const std::vector<Platform>& platforms = level.platforms;
    Vec3 next{s.pos.x + s.vel.x * dt, s.pos.y, s.pos.z + s.vel.z * dt};
    const bool stood = s.onGround;

    for (std::size_t i = 0; i < platforms.size(); ++i) {
        const Platform& platform = platforms[i];
        if (!isCollisionPlatform(platform)) continue;
        const float top = platform.pos.y;
        // Only platforms whose top is more than 0.05 above the feet and whose bottom is below the
        // head push the body sideways.
        if (!(top > s.pos.y + kSideSkin) || !(bottomOf(platform) < s.pos.y + kHeroHeight)) continue;
        // A grounded, non-rising hero is not pushed back by ledges up to 0.6 high; the vertical
        // pass then steps them up onto it.
        if (stood && top - s.pos.y <= kClimbableStep && s.vel.y <= 0.0f) continue;
        if (pushOutOfPlatform(platform, next, kBodyRadius) && !botIsCurrent()) lastWallPlatform = int(i);
    }

    s.onGround = false;
    float newY = s.pos.y + s.vel.y * dt;

    if (s.vel.y > 0.0f) {
        for (const Platform& platform : platforms) {
            if (!isCollisionPlatform(platform)) continue;
            const float bottom = bottomOf(platform);
            if (!platformOverlaps(platform, {next.x, newY, next.z}, kHeadRadius)) continue;
            // The head stops only if it started at or below the bottom (plus 0.05) and would cross
            // it this frame. Hitting a ceiling also ends a bubble float.
            if (s.pos.y + kHeroHeight <= bottom + 0.05f && bottom < newY + kHeroHeight) {
                s.vel.y = 0.0f;
                newY = bottom - kHeroHeight;
                s.bubbleTimer = 0.0f;
            }
        }
        s.platform = -1;
    } else {
        const float step = stood ? kGroundStep : kAirStep;
        int best = -1;
        float bestTop = 0.0f;
        for (std::size_t i = 0; i < platforms.size(); ++i) {
            const Platform& platform = platforms[i];
            if (!isCollisionPlatform(platform)) continue;
            if (!platformOverlaps(platform, {next.x, newY, next.z}, kFeetRadius)) continue;
            const float top = platform.pos.y;
            // A platform that rose this frame widens the step window by its rise, so a lifting
            // platform is not missed. Example: stood with a rise of 0.3, the feet may be up to
            // 0.92 below the top.
            const float rise = std::max(top - platform.prevPos.y, 0.0f);
            if (top - (rise + step) <= s.pos.y && newY <= top + 0.001f && (best < 0 || top > bestTop)) {
                best = int(i);
                bestTop = top;
            }
        }
        if (best >= 0) {
            s.vel.y = 0.0f;
            s.onGround = true;
            s.platform = best;
            s.lastPlatform = best;
            newY = bestTop;
        } else {
            s.platform = -1;
        }
    }

    s.pos = {next.x, newY, next.z};
}
