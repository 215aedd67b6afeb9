/*
 * Drives a fight through its states each frame: intro, moving, attacking, vulnerable, defeated and
 * gone. updateBossFight wraps the fight, its row, the level and the shared shot, enemy and random
 * sources in a BossFrame. stepBossFight then fills in the frame's distance and speed, ages the
 * hazards, and runs the current state. Moving applies the row's movement until its timer ends,
 * then startNextAttackOrWindow picks the next attack or opens the vulnerable window; attacking
 * runs runBossAttack until it finishes and then rests in moving.
 */
#include "gameplay/boss_update.h"

#include <algorithm>
#include <cmath>

#include "gameplay/play_math.h"
#include "level/random.h"

namespace {

constexpr float kFirstMove = 1.0f;
constexpr float kMoveAfterWindow = 0.8f;
constexpr float kRestAfterAttack = 1.3f;
constexpr float kLongestWindow = 4.0f;
constexpr float kShortestWindow = 2.6f;
constexpr float kWindowShrink = 1.2f;
constexpr float kFadeInRate = 4.0f;
constexpr float kSinkRate = 6.0f;
constexpr float kDefeatedSinkRate = 3.0f;
constexpr float kLimitMargin = 1.5f;
constexpr float kNearEnough = 0.05f;
constexpr int kFewestAttacks = 2;
constexpr int kMostAttacks = 4;
constexpr int kArenaPointTries = 12;
constexpr float kInnerPointRadius = 2.0f;
constexpr float kHopTime = 0.9f;
constexpr float kHopHeight = 2.2f;
constexpr float kHopSpread = 6.0f;

float distanceXZ(const Vec3& a, const Vec3& b) { return lengthXZ(a - b); }

}  // namespace

// The limit is the arena radius minus 1.5, never negative, so a tiny arena pins every clamped
// point to the centre.
BossFrame::BossFrame(BossFight& fight_, const BossInfo& info_, const Level& level_, std::vector<EnemyShot>& shots_,
                     std::vector<EnemySpawn>& enemies_, std::mt19937& rng_)
    : fight(fight_), info(info_), level(level_), shots(shots_), enemies(enemies_), rng(rng_),
      centre(level_.finalArena.centre), radius(level_.finalArena.radius),
      limit(std::max(level_.finalArena.radius - kLimitMargin, 0.0f)) {}

void startNextAttackOrWindow(BossFrame& frame) {
    BossFight& fight = frame.fight;
    const std::vector<int>& attacks = frame.info.attacks;
    const int n = int(attacks.size());
    // Attacks per cycle are the list length clamped to 2–4: a one-attack list runs twice, and a
    // six-attack list runs four. cursor carries over, so the next cycle resumes where this one
    // stopped.
    const int m = std::clamp(n, kFewestAttacks, kMostAttacks);
    // An empty attack list goes straight to the vulnerable window.
    if (n > 0 && fight.attacksDone < m) {
        fight.state = BossAttacking;
        fight.attack = attacks[std::size_t(fight.cursor % n)];
        fight.cursor += 1;
        fight.clock = 0.0f;
        fight.shotTimer = 0.0f;
        fight.step = 0;
        // A burrowing boss surfaces with a slam as each attack starts; its movement sets
        // untouchable again while moving.
        if (frame.info.moveKind == MoveBurrow) {
            fight.untouchable = 0;
            fight.events.push_back(BossEventSlam);
        }
        return;
    }
    fight.state = BossVulnerable;
    // The window lasts 4 s at phase 1 and shrinks by 1.2 s per point of fury down to 2.6 s. Phase
    // 1.5 gives 3.4 s, and phase 2.2 gives 2.56, so 2.6 s.
    fight.timer = std::max(kLongestWindow - kWindowShrink * (fight.phase - 1.0f), kShortestWindow);
    fight.beams.clear();
}

namespace {

void updateMoving(BossFrame& frame) {
    BossFight& fight = frame.fight;
    applyBossMovement(frame);
    fight.yaw = headingToward(fight.pos, frame.targetPos);
    // Visibility climbs back at 4 per second, for example after a teleport.
    fight.visibility = std::min(fight.visibility + kFadeInRate * frame.dt, 1.0f);
    fight.timer -= frame.dt;
    if (fight.timer <= 0.0f) startNextAttackOrWindow(frame);
}

void updateAttacking(BossFrame& frame) {
    BossFight& fight = frame.fight;
    // Advancing clock and shotTimer before the attack runs means the attack sees this frame's
    // time.
    fight.clock += frame.dt;
    fight.shotTimer -= frame.dt;
    if (!runBossAttack(frame)) return;
    fight.attacksDone += 1;
    fight.state = BossMoving;
    fight.untouchable = 0;
    // The rest shortens with fury: 1.3 s at phase 1 and about 0.87 s at phase 1.5. The 1e-3 floor
    // keeps the divisor positive.
    fight.timer = kRestAfterAttack / std::max(fight.phase, 1e-3f);
}

}  // namespace

Vec3 clampIntoArena(const BossFrame& frame, const Vec3& point) {
    const float dx = point.x - frame.centre.x;
    const float dz = point.z - frame.centre.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // A point inside the limit, or exactly on the centre, keeps its x and z; y always becomes the
    // floor height.
    if (length <= frame.limit || length <= 0.0f) return {point.x, frame.centre.y, point.z};
    // For example, with limit 10 and offset (12, 16), the length is 20, so k = 0.5 and the clamped
    // offset is (6, 8).
    const float k = frame.limit / length;
    return {frame.centre.x + dx * k, frame.centre.y, frame.centre.z + dz * k};
}

void moveBossToward(BossFrame& frame, const Vec3& point, float speed) {
    BossFight& fight = frame.fight;
    const float dx = point.x - fight.pos.x;
    const float dz = point.z - fight.pos.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // No step is taken within 0.05 of the point. Otherwise the step is at most speed × dt and
    // never overshoots.
    if (length > kNearEnough) {
        const float along = std::min(speed * frame.dt, length) / length;
        fight.pos.x += dx * along;
        fight.pos.z += dz * along;
    }
    // The clamp runs even without a step, which also resets y to the floor.
    fight.pos = clampIntoArena(frame, fight.pos);
}

Vec3 randomArenaPoint(BossFrame& frame, float minDistance) {
    for (int i = 0; i < kArenaPointTries; ++i) {
        const float a = randomFloat(frame.rng, 0.0f, 1.0f) * kTwoPi;
        // The radius is uniform between 2 and the limit, so points bunch toward the centre more
        // than an area-uniform pick would.
        const float r = kInnerPointRadius + randomFloat(frame.rng, 0.0f, 1.0f) * (frame.limit - kInnerPointRadius);
        const Vec3 point{frame.centre.x + std::cos(a) * r, frame.centre.y, frame.centre.z + std::sin(a) * r};
        if (distanceXZ(point, frame.targetPos) > minDistance) return point;
    }
    return frame.centre;
}

void applyBossMovement(BossFrame& frame) {
    BossFight& fight = frame.fight;
    const float s = frame.speed;
    const float dt = frame.dt;
    const Vec3& c = frame.centre;
    switch (frame.info.moveKind) {
    case MoveChase:
        // A chasing boss stops closing in within 3.5 of the target.
        if (frame.d > 3.5f) moveBossToward(frame, frame.targetPos, s);
        fight.hover = approachAt(fight.hover, 0.0f, 8.0f, dt);
        break;
    case MoveOrbitHover:
        // Angular speed s/7 on a radius-7 circle moves the orbit point at speed s; the boss
        // follows at 1.5 × s to keep up, and its hover wobbles three times per orbit.
        fight.orbitAngle += s / 7.0f * dt;
        moveBossToward(frame, c + Vec3{std::cos(fight.orbitAngle) * 7.0f, 0.0f, std::sin(fight.orbitAngle) * 7.0f},
                       1.5f * s);
        fight.hover = approachAt(fight.hover, 3.2f + 0.5f * std::sin(3.0f * fight.orbitAngle), 4.0f, dt);
        break;
    case MoveCentre:
        moveBossToward(frame, c, s);
        fight.hover = approachAt(fight.hover, 0.0f, 8.0f, dt);
        break;
    case MoveWideOrbit:
        // The orbit point moves at 0.95 × s on the radius-9.5 circle; this kind leaves hover
        // unchanged.
        fight.orbitAngle += s / 10.0f * dt;
        moveBossToward(frame, c + Vec3{std::cos(fight.orbitAngle) * 9.5f, 0.0f, std::sin(fight.orbitAngle) * 9.5f},
                       1.6f * s);
        break;
    case MoveMirror:
        // Heads for the target reflected through the centre: with the centre at 0 and the target
        // at (3, 0, 4), the boss heads for (−3, 0, −4).
        moveBossToward(frame, c * 2.0f - frame.targetPos, 1.6f * s);
        break;
    case MoveBurrow:
        // A burrowing boss can't be touched while moving, and stops closing in within 2.
        fight.untouchable = 1;
        if (frame.d > 2.0f) moveBossToward(frame, frame.targetPos, s);
        break;
    case MoveHop:
        fight.hopClock += dt;
        // Every 0.9 s a new landing point is picked within ±3 of the target. fight.target is
        // shared with the leap slam.
        if (fight.hopClock > kHopTime) {
            fight.hopClock = 0.0f;
            const float z = randomFloat(frame.rng, 0.0f, 1.0f) * kHopSpread - 0.5f * kHopSpread;
            const float x = randomFloat(frame.rng, 0.0f, 1.0f) * kHopSpread - 0.5f * kHopSpread;
            fight.target = clampIntoArena(frame, frame.targetPos + Vec3{x, 0.0f, z});
        }
        moveBossToward(frame, fight.target, 1.4f * s);
        // Hover follows a sine arc that peaks at 2.2 halfway through each hop.
        fight.hover = kHopHeight * std::sin(kPi * fight.hopClock / kHopTime);
        break;
    case MoveSlowHover:
        // A slow hoverer closes in only beyond 6, at 0.6 × speed.
        if (frame.d > 6.0f) moveBossToward(frame, frame.targetPos, 0.6f * s);
        fight.hover = approachAt(fight.hover, 0.8f, 3.0f, dt);
        break;
    default: break;
    }
}

void stepBossFight(BossFrame& frame) {
    BossFight& fight = frame.fight;
    const float dt = frame.dt;
    frame.d = distanceXZ(fight.pos, frame.targetPos);
    // Speed rises with fury: 1.0× the row speed at phase 1 and 1.2× at phase 2.
    frame.speed = frame.info.speed * (0.8f + 0.2f * fight.phase);

    countDown(fight.hitCooldown, dt);
    // Hazards age in every state, before the state runs, so attacks see lists already aged this
    // frame.
    ageBossHazards(fight, dt);

    switch (fight.state) {
    case BossDefeated:
        fight.timer -= dt;
        fight.hover = std::max(fight.hover - kDefeatedSinkRate * dt, 0.0f);
        // After the 2.5 s defeat the fight is marked gone.
        if (fight.timer <= 0.0f) fight.state = BossGone;
        break;
    case BossIntro:
        fight.timer -= dt;
        fight.yaw = headingToward(fight.pos, frame.targetPos);
        // After the 2.2 s intro the boss roars and moves for 1 s before its first attack.
        if (fight.timer <= 0.0f) {
            fight.timer = kFirstMove;
            fight.state = BossMoving;
            fight.events.push_back(BossEventRoar);
        }
        break;
    case BossVulnerable:
        fight.timer -= dt;
        // While open, the boss stays touchable, fades fully in and sinks to the floor; at the end
        // it roars and starts a new attack cycle.
        fight.untouchable = 0;
        fight.visibility = std::min(fight.visibility + kFadeInRate * dt, 1.0f);
        fight.hover = std::max(fight.hover - kSinkRate * dt, 0.0f);
        if (fight.timer <= 0.0f) {
            fight.timer = kMoveAfterWindow;
            fight.attacksDone = 0;
            fight.state = BossMoving;
            fight.events.push_back(BossEventRoar);
        }
        break;
    case BossMoving: updateMoving(frame); break;
    case BossAttacking: updateAttacking(frame); break;
    default: break;
    }
}

void updateBossFight(BossFight& fight, float dt, const Vec3& targetPos, const Level& level,
                     std::vector<EnemyShot>& shots, std::vector<EnemySpawn>& enemies, std::mt19937& rng) {
    // A new frame is built for each call; targetPos and dt must be set before stepBossFight, which
    // fills in d and speed.
    BossFrame frame(fight, bossRow(fight), level, shots, enemies, rng);
    frame.targetPos = targetPos;
    frame.dt = dt;
    stepBossFight(frame);
}
