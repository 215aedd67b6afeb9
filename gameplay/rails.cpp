/*
 * Lets an airborne hero grab the nearest rail, ride it and leave it. updateRail counts down the
 * launch and rail cool-downs, then looks for a grab, then advances the ride. A ride ends through
 * leaveRail, by a jump or by running past an end. leaveRail sets both cool-downs, and those block
 * the next grab, so a hero just thrown off cannot snap straight back on. The return value tells
 * the caller whether the rail consumed the frame.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "gameplay/play_math.h"
#include "level/paths.h"

namespace {

constexpr float kGrabReach = 0.9f;
constexpr float kGrabBelow = 0.5f;
constexpr float kGrabRiseLimit = 3.0f;
constexpr float kLeastGrabSpeed = 17.0f;
constexpr float kSlowestRide = 15.0f;
constexpr float kFastestRide = 28.0f;
constexpr float kSlopePull = 18.0f;
constexpr float kRideHeight = 0.15f;
constexpr float kRailCooldown = 0.35f;
constexpr float kLeaveSteerLock = 0.45f;
constexpr float kEndThrowLift = 5.0f;
constexpr float kSparkEvery = 0.04f;

// The point of a rail nearest to p, found segment by segment: the first nearest wins.
struct RailContact {
    float distance = 0.0f;
    float along = 0.0f;  // arc length there
};

// Each segment is projected with u clamped to 0..1, and a zero-length segment uses its start
// point. For example, lengths 0 and 4 with u = 0.25 give along = 1. A rail with fewer than two
// paired points yields no contact.
bool nearestOnRail(const Rail& rail, const Vec3& p, RailContact& best) {
    const std::size_t count = std::min(rail.points.size(), rail.lengths.size());
    bool found = false;
    for (std::size_t k = 0; k + 1 < count; ++k) {
        const Vec3& a = rail.points[k];
        const Vec3 segment = rail.points[k + 1] - a;
        const float squared = dotVec3(segment, segment);
        const float u = squared > 0.0f ? std::clamp(dotVec3(p - a, segment) / squared, 0.0f, 1.0f) : 0.0f;
        const float distance = lengthVec3(p - (a + segment * u));
        if (!found || distance < best.distance) {
            best.distance = distance;
            best.along = rail.lengths[k] + u * (rail.lengths[k + 1] - rail.lengths[k]);
            found = true;
        }
    }
    return found;
}

void leaveRail(PlayerState& s, const Vec3& velocity) {
    s.rail = -1;
    s.railCooldown = kRailCooldown;
    s.vel = velocity;
    // launchTimer outlasts railCooldown (0.45 against 0.35), and a grab needs both at zero.
    s.launchTimer = kLeaveSteerLock;
    s.jumpCutDone = true;
    s.onGround = false;
    s.platform = -1;
}

}  // namespace

// Grabs a rail the hero falls onto, rides it with a speed that answers to the slope, and
// lets go at a jump (true: the controller stops this frame) or past an end (false: the
// hero flies on under the controller in the same frame).
bool ZiroDarezaduza::updateRail(PlayerState& s, float dt) {
    countDown(s.launchTimer, dt);
    countDown(s.railCooldown, dt);

    // A grab needs the hero airborne, not rising at 3 or faster, and both timers clear. The loop
    // takes the first rail in level order that passes, not the nearest of all.
    if (s.rail < 0 && !s.onGround && s.vel.y < kGrabRiseLimit && s.railCooldown <= 0.0f && s.launchTimer <= 0.0f) {
        for (std::size_t r = 0; r < level.rails.size(); ++r) {
            const Rail& rail = level.rails[r];
            RailContact contact;
            if (!nearestOnRail(rail, s.pos, contact)) continue;
            Vec3 tangent;
            const Vec3 q = railPointAt(rail, contact.along, &tangent);
            // The contact must be within 0.9, and the rail point no higher than 0.5 above the
            // hero's feet.
            if (contact.distance >= kGrabReach || q.y - kGrabBelow >= s.pos.y) continue;
            s.railDistance = contact.along;
            s.rail = int(r);
            // The ride direction follows the velocity plus a half-unit push along the facing, so a
            // hero nearly still picks the way it faces.
            const float heading = (s.vel.x + 0.5f * std::sin(s.yaw)) * tangent.x +
                                  (s.vel.z + 0.5f * std::cos(s.yaw)) * tangent.z;
            s.railDirection = heading < 0.0f ? -1.0f : 1.0f;
            // The hero's floor speed is kept, with a floor of 17.
            s.railSpeed = std::max(lengthXZ(s.vel), kLeastGrabSpeed);
            playSound(SoundId::Swish, 1.6f);
            break;
        }
    }

    if (s.rail < 0) return false;
    if (s.rail >= int(level.rails.size())) {
        s.rail = -1;
        return false;
    }

    const Rail& rail = level.rails[std::size_t(s.rail)];
    Vec3 u;
    railPointAt(rail, s.railDistance, &u);
    const float sign = s.railDirection;
    const float slope = u.y * sign;
    // Going uphill (slope > 0) slows the ride and downhill speeds it up, kept within 15..28. For
    // example, speed 20, slope 0.5 and dt 0.1 give 20 - 0.9 = 19.1.
    s.railSpeed = std::clamp(s.railSpeed - slope * kSlopePull * dt, kSlowestRide, kFastestRide);
    s.railDistance += s.railSpeed * sign * dt;
    const float speed = s.railSpeed;
    const Vec3 along{u.x * sign * speed, 0.0f, u.z * sign * speed};

    if (s.railDistance > 0.0f && s.railDistance < rail.length) {
        if (input.jumpPressed) {
            // A jump keeps the floor velocity along the rail and adds any upward share of the ride
            // plus the hero's jump speed.
            leaveRail(s, along + Vec3{0.0f, std::max(speed * slope, 0.0f) + heroInfo(currentHero).jumpSpeed, 0.0f});
            playSound(SoundId::Jump, 1.0f);
            return true;
        }
        s.pos = railPointAt(rail, s.railDistance) + Vec3{0.0f, kRideHeight, 0.0f};
        s.vel = u * (sign * speed);
        s.yaw = headingOf(u.x * sign, u.z * sign);
        s.onGround = false;
        s.platform = -1;
        // Riding restores the air spin, air ability, flaps and gusts, as landing would.
        s.airSpinUsed = false;
        s.airAbilityUsed = false;
        s.flaps = 0;
        s.gusts = 0;
        // The test is true for the one frame per 0.04 s window in which the animation clock wraps,
        // giving roughly a spark pair every 0.04 s.
        if (std::fmod(animClock, kSparkEvery) < dt)
            spawnBurst(s.pos, packColor(255, 230, 150), 2, 4.0f, 0.08f, true);
        return true;
    }

    s.pos = railPointAt(rail, s.railDistance) + Vec3{0.0f, kRideHeight, 0.0f};
    // Past an end, the hero is thrown on with the floor velocity, any upward share of the ride and
    // a fixed lift of 5.
    leaveRail(s, along + Vec3{0.0f, std::max(slope * speed, 0.0f) + kEndThrowLift, 0.0f});
    return false;
}
