/*
 * Applies a landed hit: the fight loses hit points and gains fury, the hit is shown and heard, and
 * the current player bounces off the boss. Afterwards the boss either goes back to moving with its
 * attack count reset, or at zero hit points is defeated, with its hazards and every enemy shot
 * cleared.
 */
#include <algorithm>

#include "app/zirodarezaduza.h"

namespace {

constexpr float kHitCooldown = 0.9f;
constexpr float kFuryPerHit = 0.15f;
constexpr float kLastBossFuryPerHit = 0.2f;
constexpr int kLastBossRow = 19;
constexpr float kBounceAway = 9.0f;
constexpr float kBounceUp = 11.0f;
constexpr float kBounceInvulnerable = 0.6f;
constexpr float kHitFlash = 0.15f;
constexpr float kBackToMoving = 1.2f;
constexpr float kDefeatedTime = 2.5f;

}  // namespace

// One hit on the boss by the current player or one of its powers; lands only while the
// boss sits open and its last hit has worn off. The hero bounces off it.
bool ZiroDarezaduza::hitBoss() {
    if (!bossFight || bossFight->state != BossVulnerable || bossFight->hitCooldown > 0.0f) return false;
    BossFight& fight = *bossFight;
    PlayerState& s = currentPlayer->state;

    fight.hitCooldown = kHitCooldown;
    // A player with form set deals 2 damage, otherwise 1; hp never drops below 0.
    fight.hp = std::max(fight.hp - (s.form ? 2 : 1), 0);
    // Row 19 gains 0.2 fury per hit and other rows 0.15; ring size, speed, rest and window length
    // all read this phase.
    fight.phase += fight.row == kLastBossRow ? kLastBossFuryPerHit : kFuryPerHit;

    playSound(SoundId::Hit, 1.0f);
    spawnBurst(bossBodyCentre(fight), bossRow(fight).accentColor, 24, 8.0f, 0.2f, true);
    flashTimer = kHitFlash;

    const Vec3 away{s.pos.x - fight.pos.x, 0.0f, s.pos.z - fight.pos.z};
    const float along = lengthXZ(away);
    // The bounce is 9 straight away from the boss plus 11 up; a player exactly on the boss's
    // position is sent along +z.
    s.vel = along > 0.0f ? Vec3{kBounceAway * away.x / along, kBounceUp, kBounceAway * away.z / along}
                         : Vec3{0.0f, kBounceUp, kBounceAway};
    // Cancels dash and ground pound and puts the player in the air for the bounce.
    s.dashTimer = 0.0f;
    s.groundPound = false;
    s.onGround = false;
    s.jumpCutDone = true;
    // A longer invulnerability that is already running is kept.
    s.invulnerableTimer = std::max(s.invulnerableTimer, kBounceInvulnerable);

    if (fight.hp > 0) {
        fight.state = BossMoving;
        fight.timer = kBackToMoving;
        // Resetting attacksDone makes the boss run a full attack cycle before its next vulnerable
        // window.
        fight.attacksDone = 0;
        return true;
    }
    fight.state = BossDefeated;
    fight.timer = kDefeatedTime;
    fight.rings.clear();
    fight.beams.clear();
    fight.drops.clear();
    fight.blasts.clear();
    enemyShots.clear();
    playSound(SoundId::Boom, 1.0f);
    return true;
}
