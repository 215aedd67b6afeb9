/*
 * Handles both sides of a hit in Battle and Attack Race. checkMatchAttacks tests the local
 * player's attacks against the other lobby members and sends each hit: a host routes it through
 * the lobby, and a joined client queues a Hit message on its host link. takeMatchHit applies a hit
 * that arrived as a lobby event. Per-target cooldowns in hitCooldowns and the rainHits list are
 * passed to testMatchTarget on every check. A shield absorbs one whole hit. Otherwise Battle costs
 * hearts, and Attack Race stuns the player and scatters up to five sparks as pickups.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/hit_rules.h"
#include "multiplayer/message_codec.h"

namespace {

// Offset from a player's feet to the point where shield, hurt and knock-out bursts are spawned.
constexpr Vec3 kChest{0.0f, kChestHeight, 0.0f};
constexpr PackedColor kShieldBlue = packColor(120, 200, 255);
constexpr PackedColor kSparkGold = packColor(255, 230, 120);
constexpr PackedColor kWhite = packColor(255, 255, 255);
// Cap on sparks lost to one Attack Race hit, so a player carrying many keeps the rest.
constexpr int kMostDroppedSparks = 5;
constexpr float kDroppedSparkRadius = 2.2f;

// The same two modes that checkMatchAttacks tests for.
bool combatMode(MatchMode mode) { return mode == MatchMode::Battle || mode == MatchMode::AttackRace; }

// Returns the first member with the id. An attacker no longer in the list is shown as "Someone".
std::string memberName(const mp::Lobby& lobby, int id) {
    for (const mp::Member& member : lobby.members)
        if (member.id == id) return member.name;
    return "Someone";
}

}  // namespace

void ZiroDarezaduza::checkMatchAttacks() {
    if (matchMode != MatchMode::Battle && matchMode != MatchMode::AttackRace) return;
    PlayerState& self = players[0].state;
    // No attacks during the start countdown, once out of the match, while dying or while stunned.
    if (matchCountdown > 0.0f || outOfMatch || self.deathTimer > 0.0f || self.stunTimer > 0.0f) return;
    // Targets already struck are remembered only while domainTimer runs. Otherwise the list is
    // emptied, so the next run starts fresh.
    if (!(self.domainTimer > 0.0f)) rainHits.clear();

    // Holding every active relic widens the spin. The flag is handed to testMatchTarget.
    const bool wideSpin = holdsEveryRelic(activeRelicMask());
    for (const mp::Member& target : lobby.members) {
        if (!isHittableMember(target, lobby.ownId, matchNumber)) continue;
        const HitKind kind = testMatchTarget(self, target.id, target.shownPos, wideSpin, hitCooldowns, rainHits);
        if (kind == HitKind::None) continue;

        // Horizontal direction from attacker to target. The receiver turns it into knock-back
        // through knockBackDirection.
        const Vec3 direction = horizontalDirection(self.pos, target.shownPos, self.yaw);
        // A client that is not joined, or has no host link, sends nothing but still applies the
        // cooldown, rebound and effects locally.
        if (lobby.role == mp::Role::Host) {
            lobby.routeHit(lobby.ownId, target.id, int(kind), 1, direction.x, direction.z);
        } else if (lobby.hostLink && lobby.joined) {
            lobby.hostLink->queue(
                mp::makeMessagePacket(mp::HitMessage{target.id, mp::HitReport{int(kind), 1, direction.x, direction.z}}));
        }
        // Cooldown per target id. updateMatchCountdown decrements it each frame.
        hitCooldowns[target.id] = hitCooldown(kind);
        ++hitsMade;
        if (testMode) logLine("  hit " + target.name + " (how " + std::to_string(int(kind)) + ")");

        // The attacker bounces off the target. GoldenWings heroes are flagged to reboundFromHit.
        reboundFromHit(self, kind, heroInfo(currentHero).ability == AbilityKind::GoldenWings);
        if (kind == HitKind::Stomp) playSound(SoundId::Boost, 1.2f);
        playSound(SoundId::Swish, 1.4f);
        spawnBurst(target.shownPos + Vec3{0.0f, 0.7f, 0.0f}, kWhite, 12, 5.0f, 0.14f, true);
    }
}

void ZiroDarezaduza::takeMatchHit(const mp::LobbyEvent& hit) {
    PlayerState& self = players[0].state;
    if (!inMatch || !combatMode(matchMode)) return;
    if (gameState != GameState::Playing && gameState != GameState::Paused) return;
    // Each outcome below sets invulnerableTimer, so this line drops repeat hits for that long.
    if (matchCountdown > 0.0f || self.deathTimer > 0.0f || self.invulnerableTimer > 0.0f) return;
    if (outOfMatch || reachedGoal) return;

    const Vec3 direction = knockBackDirection(hit.dirX, hit.dirZ, self.yaw);
    ++hitsTaken;
    // Remembered for knock-out credit in updateMatchPlayer, which credits this attacker only
    // within 8 seconds of matchClock.
    lastAttacker = hit.attackerId;
    lastHitTime = matchClock;
    const std::string name = memberName(lobby, hit.attackerId);
    if (testMode)
        logLine("  hit taken from " + name + " (how " + std::to_string(hit.hitKind) + ") hearts " +
                std::to_string(self.hearts) + " shield " + (self.shield ? "1" : "0"));

    // A shield takes the whole hit: no hearts lost, no stun, no knock-back, and one second of
    // invulnerability.
    if (self.shield) {
        self.shield = false;
        self.invulnerableTimer = 1.0f;
        playSound(SoundId::Shield, 0.7f);
        spawnBurst(self.pos + kChest, kShieldBlue, 16, 5.0f, 0.14f, true);
        pushMatchNote(name + " broke your shield!");
        return;
    }

    cutMotionForHit(self);

    if (matchMode == MatchMode::Battle) {
        // At least one heart is lost, so a damage of 0 with 3 hearts still leaves 2.
        self.hearts -= std::max(hit.damage, 1);
        self.invulnerableTimer = 1.4f;
        // Battle knock-back is 9 units per second horizontally and 9 upward.
        self.vel = {direction.x * 9.0f, 9.0f, direction.z * 9.0f};
        playSound(SoundId::Hurt, 1.0f);
        spawnBurst(self.pos + kChest, heroInfo(players[0].hero).color, 14, 5.0f, 0.14f, true);
        // Hearts are clamped at 0 and a 2.2 second death starts. updateMatchPlayer sees the
        // positive deathTimer and reports the knock-out.
        if (self.hearts <= 0) {
            self.hearts = 0;
            self.deathTimer = 2.2f;
            playSound(SoundId::Boom, 1.2f);
            spawnBurst(self.pos + kChest, kWhite, 30, 9.0f, 0.2f, true);
        }
        return;
    }

    // Attack Race path. While stunTimer runs, updateMatchCountdown freezes input, and the longer
    // invulnerability outlasts the stun.
    self.stunTimer = 1.1f;
    self.invulnerableTimer = 2.2f;
    self.vel = {direction.x * 6.0f, 7.0f, direction.z * 6.0f};
    // With 3 sparks, all 3 drop at 0, 120 and 240 degrees, turned by animClock. With 0 sparks the
    // loop is skipped, so dividing by dropped never happens.
    const int dropped = std::min(sparks, kMostDroppedSparks);
    sparks -= dropped;
    for (int i = 0; i < dropped; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * float(i) / float(dropped) + animClock;
        // Each dropped spark sits on a ring of radius 2.2, one unit above the player.
        const Vec3 at = self.pos + Vec3{std::cos(angle) * kDroppedSparkRadius, 1.0f, std::sin(angle) * kDroppedSparkRadius};
        // Dropped sparks become level pickups that anyone on the course can collect.
        level.sparks.push_back(PickupSpot{at, 0});
    }
    playSound(SoundId::Hurt, 1.0f);
    spawnBurst(self.pos + kChest, kSparkGold, 18, 6.0f, 0.14f, true);
    pushMatchNote(name + " sent you spinning!");
}
