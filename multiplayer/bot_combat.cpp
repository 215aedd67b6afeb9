/*
 * Runs the host's side of combat for its Battle bots. hitBot applies a hit the lobby routed to one
 * bot, and botAttacks finds whom the current bot strikes and sends those hits back through the
 * same routing. A hit first breaks a bot's shield, then costs hearts, and at zero hearts starts a
 * knock-out timer. Each stage grants invulnerability that blocks the next hits. botAttacks also
 * keeps the per-target cooldowns and the rain list that testMatchTarget reads on later frames.
 */
#include <algorithm>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/hit_rules.h"

namespace {

constexpr Vec3 kChest{0.0f, kChestHeight, 0.0f};
constexpr Vec3 kHitMark{0.0f, 0.7f, 0.0f};
constexpr PackedColor kShieldBlue = packColor(120, 200, 255);
constexpr PackedColor kWhite = packColor(255, 255, 255);
// Breaking a shield grants a shorter invulnerability than losing hearts does.
constexpr float kShieldBreakInvulnerable = 1.0f;
constexpr float kHurtInvulnerable = 1.4f;
constexpr float kKnockSpeed = 9.0f;
constexpr float kKnockOutTime = 2.2f;

// Someone a bot can strike this frame.
struct BotVictim {
    int id = -1;
    Vec3 pos;
};

}  // namespace

// A hit the host routed to one of its bots; bots make no sounds.
void ZiroDarezaduza::hitBot(const mp::LobbyEvent& hit) {
    const auto found = std::find_if(bots.begin(), bots.end(), [&](const BattleBot& b) { return b.id == hit.targetId; });
    // Ignored when the target is no bot of this host, the bot is already out, no match runs, or
    // the match countdown has not ended.
    if (found == bots.end() || found->out || !inMatch || matchCountdown > 0.0f) return;
    BattleBot& bot = *found;
    PlayerState& s = bot.player.state;
    // A knocked-out or invulnerable bot ignores the hit entirely, so its last attacker and hit
    // time stay unchanged.
    if (s.deathTimer > 0.0f || s.invulnerableTimer > 0.0f) return;

    // Uses the routed direction when it is long enough; otherwise the bot is pushed backward from
    // its own facing.
    const Vec3 direction = knockBackDirection(hit.dirX, hit.dirZ, s.yaw);
    // Recorded before the shield check, so a hit the shield absorbs still counts as the last
    // attack.
    bot.lastAttacker = hit.attackerId;
    bot.lastHitTime = matchClock;
    if (testMode)
        logLine("  bot " + std::to_string(bot.id) + " hit by " + std::to_string(hit.attackerId) + " (how " +
                std::to_string(hit.hitKind) + ") hearts " + std::to_string(s.hearts));

    // The shield takes the whole hit: no hearts are lost and there is no knock back, only a short
    // invulnerability.
    if (s.shield) {
        s.shield = false;
        s.invulnerableTimer = kShieldBreakInvulnerable;
        spawnBurst(s.pos + kChest, kShieldBlue, 16, 5.0f, 0.14f, true);
        return;
    }

    cutMotionForHit(s);
    // Damage below 1 still costs a heart. A routed damage of 0 removes 1.
    s.hearts -= std::max(hit.damage, 1);
    s.invulnerableTimer = kHurtInvulnerable;
    // The knock back goes as fast upward as sideways.
    s.vel = {direction.x * kKnockSpeed, kKnockSpeed, direction.z * kKnockSpeed};
    spawnBurst(s.pos + kChest, heroInfo(bot.player.hero).color, 14, 5.0f, 0.14f, true);
    if (s.hearts <= 0) {
        // Clamped so the hearts never read negative: 1 heart hit for 2 ends at 0, not -1.
        s.hearts = 0;
        s.deathTimer = kKnockOutTime;
        spawnBurst(s.pos + kChest, kWhite, 30, 9.0f, 0.2f, true);
    }
}

// The current bot's attacks on the host's own player first, then on every other member
// it can hit. Its hits travel through the host's routing like anyone's, without a sound.
void ZiroDarezaduza::botAttacks(BattleBot& bot) {
    PlayerState& s = bot.player.state;
    if (s.deathTimer > 0.0f || matchCountdown > 0.0f) return;
    // Outside its domain the rain list is emptied, so the next domain can rain on each target once
    // again.
    if (!(s.domainTimer > 0.0f)) bot.rainHits.clear();

    std::vector<BotVictim> victims;
    const PlayerState& host = players[0].state;
    // The host's own player is a target only while it takes part in the match and is neither dying
    // nor invulnerable. It goes under lobby.ownId.
    if (!outOfMatch && host.deathTimer <= 0.0f && host.invulnerableTimer <= 0.0f) victims.push_back({lobby.ownId, host.pos});
    // Other members pass isHittableMember, and the bot never targets itself.
    for (const mp::Member& member : lobby.members)
        if (member.id != bot.id && isHittableMember(member, lobby.ownId, matchNumber))
            victims.push_back({member.id, member.shownPos});

    // Holding every relic widens the reach of spin hits.
    const bool wideSpin = holdsEveryRelic(activeRelicMask());
    const bool vizHero = heroInfo(bot.player.hero).ability == AbilityKind::GoldenWings;
    for (const BotVictim& victim : victims) {
        // A Rain result also adds the victim to bot.rainHits, so that victim is rained on only
        // once per domain.
        const HitKind kind = testMatchTarget(s, victim.id, victim.pos, wideSpin, bot.hitCooldowns, bot.rainHits);
        if (kind == HitKind::None) continue;
        const Vec3 direction = horizontalDirection(s.pos, victim.pos, s.yaw);
        // Bot hits always carry 1 damage.
        lobby.routeHit(bot.id, victim.id, int(kind), 1, direction.x, direction.z);
        bot.hitCooldowns[victim.id] = hitCooldown(kind);
        if (testMode)
            logLine("  bot " + std::to_string(bot.id) + " hit " + std::to_string(victim.id) + " (how " +
                    std::to_string(int(kind)) + ")");
        // Runs once per victim hit, so hitting two victims in one frame repeats the stomp bounce
        // and fills the gauge twice.
        reboundFromHit(s, kind, vizHero);
        spawnBurst(victim.pos + kHitMark, kWhite, 12, 5.0f, 0.14f, true);
    }
}
