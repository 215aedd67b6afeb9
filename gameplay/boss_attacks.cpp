/*
 * Runs whichever of the ten attacks the fight has selected, one frame at a time, and keeps the
 * floor hazards those attacks leave. runBossAttack dispatches on fight.attack. Each attack reads
 * fight.clock and fight.shotTimer, which the caller advances before the call, uses fight.step as
 * its own progress counter, and returns true once it has finished. Attacks push shots into the
 * frame's shared shot list or rings, beams, drops and blasts into the fight's own lists, and they
 * announce sounds through fight.events. ageBossHazards advances and prunes those lists each frame,
 * and hazardHitsPlayer tests a point against the live ones.
 */
#include <algorithm>
#include <cmath>

#include "gameplay/boss_update.h"
#include "gameplay/play_math.h"
#include "level/random.h"

// The ten boss attacks, the hazards they leave on the arena floor and how those age.

namespace {

// fire() gives every shot this life and size; kShotHeight is the height above the arena floor at
// which ring and teleport shots start.
constexpr float kShotLife = 4.0f;
constexpr float kShotSize = 0.38f;
constexpr float kShotHeight = 0.9f;

// The first ring waits until the clock passes 0.5 s, and bursts come 0.55 s apart. A boss larger
// than 1.8 fires two bursts, and the attack ends 0.6 s after the last burst slot.
constexpr float kVolleyStart = 0.5f;
constexpr float kVolleyGap = 0.55f;
constexpr float kVolleyTail = 0.6f;
constexpr float kTwoBurstSize = 1.8f;

// Up to three volleys fire from 0.4 s onward, 0.45 s apart, each fanning three shots 0.22 rad
// apart. The attack ends at 1.8 s.
constexpr float kAimStart = 0.4f;
constexpr float kAimGap = 0.45f;
constexpr float kAimEnd = 1.8f;
constexpr float kAimSpread = 0.22f;
constexpr int kAimRowWithBalls = 12;

// The boss rises until 0.7 s, steers toward the target until 0.9 s, then falls; once it has
// slammed, the attack ends after 1.6 s.
constexpr float kLeapRise = 0.7f;
constexpr float kLeapFall = 0.9f;
constexpr float kLeapEnd = 1.6f;
constexpr float kLeapHeight = 5.5f;

// The boss faces the target for 0.7 s, runs until 1.9 s at the latest, then rests 0.5 s.
constexpr float kChargeWindUp = 0.7f;
constexpr float kChargeLongest = 1.9f;
constexpr float kChargeRest = 0.5f;

// Seven drops come 0.28 s apart and land scattered within a 5-unit square around the target. Each
// falls for 1.1 s and lingers 0.35 s, and the attack ends at 2.6 s.
constexpr int kDropCount = 7;
constexpr float kDropGap = 0.28f;
constexpr float kDropFall = 1.1f;
constexpr float kDropLife = 0.35f;
constexpr float kDropSpread = 5.0f;
constexpr float kDropRainEnd = 2.6f;
constexpr int kLightningRow = 6;

// The orbs fire once, after 0.4 s, and the attack ends at 1.2 s.
constexpr float kOrbStart = 0.4f;
constexpr float kOrbEnd = 1.2f;

// A beam is harmless for 0.9 s and then sweeps for 3.4 s.
constexpr float kBeamWarning = 0.9f;
constexpr float kBeamLife = 3.4f;

// The cap counts every live chaser in the enemy list, not just this fight's minions.
constexpr int kMostMinions = 5;
constexpr float kSummonEnd = 1.1f;

// Visibility changes by 3 per second, so a full fade takes about a third of a second. The teleport
// lands more than 5 units from the target.
constexpr float kFadeRate = 3.0f;
constexpr float kTeleportAway = 5.0f;

// Blasts arm for 1.1 s (scattered ones up to 0.5 s longer), go off for 0.6 s, and scattered ones
// aim to be more than 2.5 from the target.
constexpr float kBlastRadius = 1.8f;
constexpr float kBlastArming = 1.1f;
constexpr float kBlastLife = 0.6f;
constexpr float kBlastSpacing = 2.5f;
constexpr float kBlastFieldEnd = 2.2f;

// A random fraction between 0 and 1 from the fight's generator.
float draw(std::mt19937& rng) { return randomFloat(rng, 0.0f, 1.0f); }

// A unit vector on the floor for heading a: a = 0 points along +z and pi/2 along +x.
Vec3 heading(float a) { return {std::sin(a), 0.0f, std::cos(a)}; }

// The row's accent colour moved a fifth of the way to white, alpha included.
PackedColor shotColorOf(const BossInfo& info) {
    // Moves each channel a fifth of the way to 255. For example, 55 becomes 55 + 200 × 0.2 = 95,
    // and 255 stays 255.
    auto lighten = [](std::uint8_t c) { return std::uint8_t(float(c) + float(255 - c) * 0.2f); };
    const PackedColor a = info.accentColor;
    return packColor(lighten(colorRed(a)), lighten(colorGreen(a)), lighten(colorBlue(a)), lighten(colorAlpha(a)));
}

// The direction is normalised, so speed alone sets how fast the shot travels; every shot gets the
// same life, size and row colour.
void fire(BossFrame& frame, const Vec3& from, const Vec3& direction, float speed) {
    EnemyShot shot;
    shot.pos = from;
    shot.vel = normalizeVec3(direction) * speed;
    shot.life = kShotLife;
    shot.size = kShotSize;
    shot.color = shotColorOf(frame.info);
    frame.shots.push_back(shot);
}

// Height of the top of the boss's body: floor position plus size plus current hover.
float launchHeight(const BossFrame& frame) {
    return frame.fight.pos.y + frame.info.size + frame.fight.hover;
}

void ringBurst(BossFrame& frame) {
    BossFight& fight = frame.fight;
    // The shot count grows with fury: phase 1.0 gives 12 shots and phase 1.6 gives 12 + floor(3.2)
    // = 15.
    const int n = 12 + int(std::floor(2.0f * fight.phase));
    const float turn = draw(frame.rng) * 0.3f;
    // Each burst already fired turns the pattern by half a gap (pi/n), plus a random twist of up
    // to 0.3 rad, so successive rings don't line up.
    const float base = float(fight.step) * kPi / float(n) + turn;
    for (int i = 0; i < n; ++i) {
        const float a = kTwoPi * float(i) / float(n) + base;
        const Vec3 along = heading(a);
        // Shots start on the boss's outline at its size from the centre, but at a fixed height
        // above the arena floor rather than at the boss's height.
        Vec3 from = fight.pos + along * frame.info.size;
        from.y = frame.centre.y + kShotHeight;
        fire(frame, from, along, 6.5f + fight.phase);
    }
}

void aimedVolley(BossFrame& frame) {
    BossFight& fight = frame.fight;
    const float g = headingToward(fight.pos, frame.targetPos);
    const float h = launchHeight(frame);
    // Vertical climb per unit of horizontal distance, aimed 0.6 above the target; the distance is
    // floored at 1. For example, launching at 4 toward a target at 0 that is 8 away gives (0.6 −
    // 4) / 8 = −0.425.
    const float slope = (frame.targetPos.y + 0.6f - h) / std::max(frame.d, 1.0f);
    // Marks where this volley's three shots begin in the list, so only they get restyled below.
    const std::size_t first = frame.shots.size();
    for (const float a : {g - kAimSpread, g, g + kAimSpread})
        fire(frame, {fight.pos.x, h, fight.pos.z}, {std::sin(a), slope, std::cos(a)}, 10.0f + fight.phase);
    // Shots of every row other than kAimRowWithBalls get style 1.
    if (fight.row != kAimRowWithBalls)
        for (std::size_t i = first; i < frame.shots.size(); ++i) frame.shots[i].style = 1;
}

// The ring starts at the boss's outline on the arena floor and widens at 8.5 + phase per second
// for 1.9 s; at phase 1 it spreads about 18 units.
void slamRing(BossFrame& frame) {
    BossRing ring;
    ring.centre = {frame.fight.pos.x, frame.centre.y, frame.fight.pos.z};
    ring.radius = frame.info.size;
    ring.growth = 8.5f + frame.fight.phase;
    ring.life = 1.9f;
    frame.fight.rings.push_back(ring);
}

void summonMinion(BossFrame& frame, int i) {
    BossFight& fight = frame.fight;
    // Minions 0, 1 and 2 stand at yaw − 1.2, yaw and yaw + 1.2 rad, 1.5 beyond the boss's outline,
    // pulled inside the limit radius.
    const float a = fight.yaw + float(i - 1) * 1.2f;
    const Vec3 at = clampIntoArena(frame, fight.pos + heading(a) * (frame.info.size + 1.5f));
    EnemySpawn minion;
    minion.kind = EnemyChaser;
    minion.pos = at;
    minion.home = at;
    minion.phase = draw(frame.rng);
    minion.platform = frame.level.finalArena.platform;
    minion.alive = 1;
    minion.size = 0.5f;
    minion.hp = 1;
    minion.tag = -1;
    frame.enemies.push_back(minion);
}

bool ringVolley(BossFrame& frame) {
    BossFight& fight = frame.fight;
    const int bursts = frame.info.size > kTwoBurstSize ? 2 : 1;
    // shotTimer starts at 0, so the first burst fires on the first frame past 0.5 s; later bursts
    // wait the 0.55 s gap.
    if (fight.shotTimer <= 0.0f && fight.clock > kVolleyStart && fight.step < bursts) {
        ringBurst(frame);
        fight.events.push_back(BossEventShot);
        fight.step += 1;
        fight.shotTimer = kVolleyGap;
    }
    // The attack ends at bursts × 0.55 + 0.6: 1.15 s for one burst and 1.7 s for two.
    return fight.clock > float(bursts) * kVolleyGap + kVolleyTail;
}

bool aimedVolleys(BossFrame& frame) {
    BossFight& fight = frame.fight;
    // Only the two orbiting movement kinds keep moving while aiming; every other boss stands still
    // and turns to track the target.
    if (frame.info.moveKind == MoveOrbitHover || frame.info.moveKind == MoveWideOrbit) applyBossMovement(frame);
    fight.yaw = headingToward(fight.pos, frame.targetPos);
    // The three volleys come at about 0.4, 0.85 and 1.3 s, all before the 1.8 s end.
    if (fight.shotTimer <= 0.0f && fight.clock > kAimStart && fight.step < 3) {
        aimedVolley(frame);
        fight.events.push_back(BossEventShot);
        fight.step += 1;
        fight.shotTimer = kAimGap;
    }
    return fight.clock > kAimEnd;
}

bool leapSlam(BossFrame& frame) {
    BossFight& fight = frame.fight;
    // The landing point is locked to where the target stands when the leap starts. Step 1 means
    // airborne and step 2 means landed.
    if (fight.step == 0) {
        fight.target = frame.targetPos;
        fight.step = 1;
        fight.events.push_back(BossEventRoar);
    }
    // While rising, hover climbs toward 5.5 and the boss races at 2.5× speed toward the locked
    // point.
    if (fight.clock < kLeapRise) {
        fight.hover = approachAt(fight.hover, kLeapHeight, 12.0f, frame.dt);
        moveBossToward(frame, fight.target, 2.5f * frame.speed);
    } else if (fight.clock < kLeapFall) {
        moveBossToward(frame, frame.targetPos, 1.5f * frame.speed);
    } else if (fight.step == 1) {
        fight.hover = approachAt(fight.hover, 0.0f, 30.0f, frame.dt);
        if (fight.hover <= 0.0f) {
            slamRing(frame);
            fight.step = 2;
            fight.events.push_back(BossEventSlam);
        }
    }
    return fight.step == 2 && fight.clock > kLeapEnd;
}

bool charge(BossFrame& frame) {
    BossFight& fight = frame.fight;
    if (fight.step == 0) {
        fight.yaw = headingToward(fight.pos, frame.targetPos);
        // After the 0.7 s wind-up, the run direction is locked on the floor plane. It is zero when
        // the boss stands on the target, in which case the boss stays put until the time limit.
        if (fight.clock > kChargeWindUp) {
            const Vec3 offset{frame.targetPos.x - fight.pos.x, 0.0f, frame.targetPos.z - fight.pos.z};
            fight.chargeDir = lengthXZ(offset) > 1e-6f ? normalizeVec3(offset) : Vec3{};
            fight.step = 1;
            fight.events.push_back(BossEventCharge);
        }
    } else if (fight.step == 1) {
        // The run speed is 15 + 2 × phase, for example 17 per second at phase 1.
        const Vec3 next = fight.pos + fight.chargeDir * ((15.0f + 2.0f * fight.phase) * frame.dt);
        // The run stops before a move that would cross the limit radius, or once the clock passes
        // 1.9 s; on the stopping frame the position is not advanced.
        if (lengthXZ(next - frame.centre) > frame.limit || fight.clock > kChargeLongest) {
            fight.step = 2;
            // shotTimer is reused as the 0.5 s rest counter, which the caller decrements.
            fight.shotTimer = kChargeRest;
            fight.events.push_back(BossEventSlam);
        } else {
            fight.pos = next;
        }
        if (frame.info.moveKind == MoveOrbitHover) fight.hover = approachAt(fight.hover, 0.6f, 10.0f, frame.dt);
    }
    return fight.step == 2 && fight.shotTimer <= 0.0f;
}

bool dropRain(BossFrame& frame) {
    BossFight& fight = frame.fight;
    if (frame.info.moveKind == MoveOrbitHover) applyBossMovement(frame);
    if (fight.shotTimer <= 0.0f && fight.step < kDropCount) {
        // Each offset is uniform within ±2.5 on each axis; the first drop lands exactly on the
        // target.
        const float z = draw(frame.rng) * kDropSpread - 0.5f * kDropSpread;
        const float x = draw(frame.rng) * kDropSpread - 0.5f * kDropSpread;
        const Vec3 aim = fight.step == 0 ? frame.targetPos : frame.targetPos + Vec3{x, 0.0f, z};
        BossDrop drop;
        drop.pos = clampIntoArena(frame, aim);
        drop.fall = kDropFall;
        drop.life = kDropLife;
        fight.drops.push_back(drop);
        fight.step += 1;
        fight.shotTimer = kDropGap;
        // Only kLightningRow raises a zap sound per drop.
        if (fight.row == kLightningRow) fight.events.push_back(BossEventZap);
    }
    // The seventh drop falls at about 6 × 0.28 ≈ 1.7 s, well before the 2.6 s end.
    return fight.clock > kDropRainEnd;
}

bool homingOrbs(BossFrame& frame) {
    BossFight& fight = frame.fight;
    if (fight.step == 0 && fight.clock > kOrbStart) {
        // Two orbs, plus one for a boss larger than 2, plus one once phase passes 1.3, for at most
        // four, spread evenly round the boss.
        const int k = 2 + (frame.info.size > 2.0f ? 1 : 0) + (fight.phase > 1.3f ? 1 : 0);
        const float h = launchHeight(frame);
        for (int i = 0; i < k; ++i) {
            const float a = kTwoPi * float(i) / float(k);
            Vec3 from = fight.pos + heading(a) * 1.2f;
            from.y = h;
            fire(frame, from, {std::sin(a), 0.4f, std::cos(a)}, 4.5f);
            // back() is the orb fire() has just pushed; its defaults are overridden here.
            EnemyShot& orb = frame.shots.back();
            orb.life = 4.5f;
            orb.size = 0.45f;
            orb.homing = true;
        }
        fight.events.push_back(BossEventShot);
        fight.step = 1;
    }
    return fight.clock > kOrbEnd;
}

bool sweepBeams(BossFrame& frame) {
    BossFight& fight = frame.fight;
    if (fight.step == 0) {
        const int row = fight.row;
        // Rows 7, 9 and 19 get a second beam pointing the opposite way.
        const int k = row == 7 || row == 9 || row == 19 ? 2 : 1;
        const float sign = draw(frame.rng) < 0.5f ? 1.0f : -1.0f;
        const float g = headingToward(fight.pos, frame.targetPos);
        for (int j = 0; j < k; ++j) {
            BossBeam beam;
            beam.origin = fight.pos;
            // Beams start at right angles to the line toward the target and sweep in a random
            // direction; the second sits pi further round.
            beam.angle = g + kHalfPi + float(j) * kPi;
            beam.turnSpeed = sign * (1.5f + 0.15f * fight.phase);
            beam.length = frame.radius;
            beam.warning = kBeamWarning;
            beam.life = kBeamLife;
            fight.beams.push_back(beam);
        }
        fight.step = 1;
        fight.events.push_back(BossEventZap);
    }
    // The attack ends only once ageBossHazards has dropped every beam in the list, about 0.9 + 3.4
    // = 4.3 s after they appear.
    return fight.beams.empty();
}

bool summonMinions(BossFrame& frame) {
    BossFight& fight = frame.fight;
    if (fight.step == 0) {
        int alive = 0;
        for (const EnemySpawn& enemy : frame.enemies) alive += enemy.alive && enemy.kind == EnemyChaser ? 1 : 0;
        // Summons up to three while keeping live chasers at most 5. With 3 alive, only 2 are
        // summoned; with 5 alive, none are, though the event still fires.
        for (int i = 0; i < 3 && i + alive < kMostMinions; ++i) summonMinion(frame, i);
        fight.events.push_back(BossEventSummon);
        fight.step = 1;
    }
    return fight.clock > kSummonEnd;
}

bool teleport(BossFrame& frame) {
    BossFight& fight = frame.fight;
    if (fight.step == 0) {
        // Steps: 0 fades out, 1 fades back in, 2 fires, 3 is done. max pins visibility at exactly
        // 0, so the check below is met.
        fight.visibility = std::max(fight.visibility - kFadeRate * frame.dt, 0.0f);
        if (fight.visibility <= 0.0f) {
            fight.pos = randomArenaPoint(frame, kTeleportAway);
            fight.step = 1;
            fight.events.push_back(BossEventVanish);
        }
    } else if (fight.step == 1) {
        fight.visibility = std::min(fight.visibility + kFadeRate * frame.dt, 1.0f);
        if (fight.visibility >= 1.0f) fight.step = 2;
    } else if (fight.step == 2) {
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * kTwoPi / 8.0f;
            // Eight shots at 45° steps, starting 1 unit out from the boss at shot height.
            Vec3 from = fight.pos + heading(a);
            from.y = frame.centre.y + kShotHeight;
            fire(frame, from, heading(a), 7.0f);
        }
        fight.events.push_back(BossEventShot);
        fight.step = 3;
    }
    // The boss can't be touched while less than half visible.
    fight.untouchable = fight.visibility < 0.5f ? 1 : 0;
    return fight.step == 3;
}

bool blastField(BossFrame& frame) {
    BossFight& fight = frame.fight;
    if (fight.step == 0) {
        BossBlast first;
        // The first blast sits on the target itself.
        first.pos = clampIntoArena(frame, frame.targetPos);
        first.radius = kBlastRadius;
        first.arming = kBlastArming;
        first.life = kBlastLife;
        fight.blasts.push_back(first);
        // Extra blasts number 4 + floor(1.5 × phase): 5 at phase 1 and 7 at phase 2.
        const int more = 4 + int(std::floor(1.5f * fight.phase));
        for (int i = 0; i < more; ++i) {
            BossBlast blast;
            blast.pos = randomArenaPoint(frame, kBlastSpacing);
            blast.radius = kBlastRadius;
            // Scattered blasts go off up to 0.5 s later than the first, so they are staggered.
            blast.arming = kBlastArming + draw(frame.rng) * 0.5f;
            blast.life = kBlastLife;
            fight.blasts.push_back(blast);
        }
        fight.step = 1;
        fight.events.push_back(BossEventRoar);
    }
    return fight.clock > kBlastFieldEnd;
}

template <typename Hazard, typename Age>
void ageList(std::vector<Hazard>& list, Age age) {
    for (Hazard& hazard : list) age(hazard);
    // After ageing, removes every entry whose life has reached zero or below.
    std::erase_if(list, [](const Hazard& hazard) { return hazard.life <= 0.0f; });
}

}  // namespace

void ageBossHazards(BossFight& fight, float dt) {
    ageList(fight.rings, [dt](BossRing& ring) {
        ring.radius += ring.growth * dt;
        ring.life -= dt;
    });
    // During the warning a beam neither turns nor loses life, so its full life starts only when
    // the warning ends. Every beam follows the boss's current position.
    ageList(fight.beams, [dt, &fight](BossBeam& beam) {
        if (beam.warning > 0.0f) {
            beam.warning -= dt;
        } else {
            beam.angle += beam.turnSpeed * dt;
            beam.life -= dt;
        }
        beam.origin = fight.pos;
    });
    // A drop's life runs only after it lands; blasts likewise count life only once armed.
    ageList(fight.drops, [dt](BossDrop& drop) {
        if (drop.fall > 0.0f)
            drop.fall -= dt;
        else
            drop.life -= dt;
    });
    ageList(fight.blasts, [dt](BossBlast& blast) {
        if (blast.arming > 0.0f)
            blast.arming -= dt;
        else
            blast.life -= dt;
    });
}

bool runBossAttack(BossFrame& frame) {
    switch (frame.fight.attack) {
    case AttackRingVolley: return ringVolley(frame);
    case AttackAimedVolley: return aimedVolleys(frame);
    case AttackLeapSlam: return leapSlam(frame);
    case AttackCharge: return charge(frame);
    case AttackDropRain: return dropRain(frame);
    case AttackHomingOrbs: return homingOrbs(frame);
    case AttackSweepBeams: return sweepBeams(frame);
    case AttackSummonMinions: return summonMinions(frame);
    case AttackTeleport: return teleport(frame);
    case AttackBlastField: return blastField(frame);
    // Any value outside the ten attacks finishes at once, sending the boss back to moving.
    default: return true;
    }
}

bool hazardHitsPlayer(const BossFight& fight, const Vec3& point, float floorY) {
    // h is the point's height above the floor. Each hazard kind has its own height ceiling, so
    // jumping clears rings.
    const float h = point.y - floorY;
    for (const BossRing& ring : fight.rings)
        if (h < 0.7f && std::fabs(ring.radius - lengthXZ(point - ring.centre)) < 0.55f) return true;
    for (const BossBeam& beam : fight.beams) {
        if (beam.warning > 0.0f || h > 1.1f) continue;
        const Vec3 along = heading(beam.angle);
        const Vec3 offset = point - beam.origin;
        // t is the point's distance along the beam's heading; it must lie between 0 and the beam
        // length, and the point must be within 0.55 sideways of the beam line.
        const float t = offset.x * along.x + offset.z * along.z;
        if (t < 0.0f || t > beam.length) continue;
        if (lengthXZ(offset - along * t) < 0.55f) return true;
    }
    for (const BossDrop& drop : fight.drops)
        if (drop.fall <= 0.0f && h < 2.5f && lengthXZ(point - drop.pos) < 1.5f) return true;
    for (const BossBlast& blast : fight.blasts)
        if (blast.arming <= 0.0f && h < 3.0f && lengthXZ(point - blast.pos) < blast.radius) return true;
    return false;
}
