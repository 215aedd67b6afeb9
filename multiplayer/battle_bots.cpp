/*
 * Runs Battle-mode bots on the host. spawnBots turns each bot member of the lobby into a BattleBot
 * with its own Player, and updateBots steps every bot each frame through updateBot. updateBot
 * makes the bot's player current, lets the brain fill `input`, then runs the hero update, pickups
 * and attacks and counts knock-outs. It then calls storeCurrentPlayer and publishes the bot's
 * state through sendBotState. updateBots finishes with makePlayerCurrent(0), so the local player
 * is current again after the loop.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/hit_rules.h"
#include "multiplayer/match_report.h"
#include "multiplayer/message_codec.h"

namespace {

// Spreads first thinks by 0.2 s per lobby index, so bots added together do not think on the same
// frame.
constexpr float kThinkStagger = 0.2f;
constexpr float kShortestFacing = 0.1f;
constexpr float kFocusHeight = 1.4f;
constexpr int kMatchHearts = 3;
constexpr float kRespawnInvulnerable = 1.5f;
constexpr float kPickupReach = 1.3f;
constexpr float kShieldOrbComeback = 15.0f;
constexpr float kCreditWindow = 8.0f;
constexpr float kKnockOutHold = 2.0f;
constexpr float kOutHold = 5.0f;
constexpr float kStateInterval = 0.05f;

// A bot at or below one heart short of full takes the hearts it touches; one that holds
// no shield takes a free shield orb. Neither makes a sound or a burst.
void takeBotPickups(ZiroDarezaduza& game, PlayerState& s) {
    // A bot with a running death timer takes nothing.
    if (s.deathTimer > 0.0f) return;
    for (PickupSpot& heart : game.level.hearts) {
        // Stops as soon as the bot is at full hearts, so one pass can take several hearts only
        // while room remains.
        if (s.hearts >= s.maxHearts) break;
        if (heart.taken || !(lengthVec3(chestOf(s) - heart.pos) < kPickupReach)) continue;
        heart.taken = 1;
        s.hearts += 1;
    }
    // Only indices present in all three lists are checked, so every access below stays in range.
    const std::size_t orbs =
        std::min({game.stage.orbPoints.size(), game.shieldTaken.size(), game.shieldTimers.size()});
    // The loop ends once a shield is set, so at most one orb is taken per call.
    for (std::size_t i = 0; i < orbs && !s.shield; ++i) {
        if (game.shieldTaken[i] || !(lengthVec3(chestOf(s) - game.stage.orbPoints[i]) < kPickupReach)) continue;
        game.shieldTaken[i] = true;
        game.shieldTimers[i] = kShieldOrbComeback;
        s.shield = true;
    }
}

}  // namespace

void ZiroDarezaduza::spawnBots() {
    bots.clear();
    // Bots are cleared first, so a client, a non-Battle match or a stage with no spawns ends with
    // no bots at all.
    if (lobby.role != mp::Role::Host || matchMode != MatchMode::Battle || stage.spawns.empty()) return;
    for (std::size_t i = 0; i < lobby.members.size(); ++i) {
        const mp::Member& member = lobby.members[i];
        if (!member.bot) continue;
        BattleBot bot;
        bot.id = member.id;
        // The level is clamped to 0..2, the range botLevelRow is given.
        bot.level = std::clamp(member.botLevel, 0, 2);
        bot.thinkTimer = kThinkStagger * float(i);

        Player& player = bot.player;
        player.hero = clampedHeroIndex(member.hero);
        applyMastery(player, player.hero);
        player.state.hearts = kMatchHearts;
        player.state.maxHearts = kMatchHearts;
        player.state.shield = false;

        // Spawns are reused in turn by lobby index. With 6 spawns, the member at index 6 gets
        // spawn 0.
        const Vec3 spawn = stage.spawns[i % stage.spawns.size()];
        // Faces the arena centre: atan2(-x, -z) with yaw 0 along +z. A spawn within 0.1 of the
        // centre has no clear direction and faces yaw 0.
        const float facing = std::hypot(spawn.x, spawn.z) < kShortestFacing ? 0.0f : std::atan2(-spawn.x, -spawn.z);
        player.state.pos = spawn;
        player.state.yaw = facing;
        player.camera.yaw = facing;
        player.camera.focus = spawn + Vec3{0.0f, kFocusHeight, 0.0f};
        bot.wanderDir = {std::sin(facing), 0.0f, std::cos(facing)};
        bots.push_back(std::move(bot));
    }
}

void ZiroDarezaduza::updateBots(float dt) {
    if (!inMatch || lobby.role != mp::Role::Host || matchMode != MatchMode::Battle) return;
    for (BattleBot& bot : bots) updateBot(bot, dt);
    makePlayerCurrent(0);
}

// One frame of one bot as the host plays it: brain, hero, pickups, attacks, knock-out,
// then its lobby entry and State.
void ZiroDarezaduza::updateBot(BattleBot& bot, float dt) {
    // Hit cooldowns tick down every frame, even for a bot that is out.
    for (auto& entry : bot.hitCooldowns) entry.second -= dt;
    PlayerState& s = bot.player.state;

    // A bot that is out is not simulated. Its death timer is pinned at 5 s, and its state is still
    // published below.
    if (bot.out) {
        s.deathTimer = kOutHold;
    } else {
        makeBotCurrent(bot.player);
        // During the countdown the bot presses nothing, so it does not move early.
        if (matchCountdown > 0.0f)
            input = InputState{};
        else
            thinkBot(bot, dt);
        // Cleared before the hero update, so the flag reflects only this frame.
        s.spun = false;

        // A dead bot counts down. At zero it moves to a respawn point with no velocity and is
        // invulnerable for 1.5 s. Its hearts are refilled only if they ran out.
        if (s.deathTimer > 0.0f) {
            s.deathTimer -= dt;
            if (s.deathTimer <= 0.0f) {
                s.pos = pickRespawnPoint();
                s.vel = {};
                if (s.hearts <= 0) {
                    s.hearts = kMatchHearts;
                    s.maxHearts = kMatchHearts;
                }
                s.invulnerableTimer = kRespawnInvulnerable;
                s.deathTimer = 0.0f;
                s.onGround = false;
                s.platform = -1;
            }
        } else {
            updateHero(dt);
        }

        takeBotPickups(*this, s);
        botAttacks(bot);

        // Counted once per death, because knockOutCounted stays true while the death timer runs.
        // The last attacker gets the credit if their hit landed under 8 s earlier, otherwise the
        // bot itself does. Example: hit at 40 s and down at 47 s credits the attacker; down at 49
        // s credits the bot.
        if (s.deathTimer > 0.0f && !bot.knockOutCounted && s.hearts < 1) {
            const bool credited = bot.lastAttacker >= 0 && matchClock - bot.lastHitTime < kCreditWindow;
            const int creditedId = credited ? bot.lastAttacker : bot.id;
            lobby.onKnockOut(bot.id, creditedId);
            bot.lives -= 1;
            bot.lastAttacker = -1;
            if (testMode)
                logLine("  bot " + std::to_string(bot.id) + " knocked out by " + std::to_string(creditedId) +
                        ", lives left " + std::to_string(bot.lives));
            if (bot.lives <= 0) bot.out = true;
            // Keeps a knocked-out bot down for at least 2 s.
            s.deathTimer = std::max(s.deathTimer, kKnockOutHold);
        }
        bot.knockOutCounted = s.deathTimer > 0.0f;

        storeCurrentPlayer();
        // Pinned again after storeCurrentPlayer, so an out bot's state carries 5 s whatever that
        // store wrote.
        if (bot.out) s.deathTimer = kOutHold;
    }

    // Stunned is always cleared from bot flags.
    const std::uint16_t flags =
        matchStatusFlags(s, heroInfo(bot.player.hero).ability == AbilityKind::SpinDash, bot.out) &
        std::uint16_t(~match_flags::Stunned);
    // The State goes out at most every 0.05 s. The timer resets to the interval rather than adding
    // to it, so leftover time is dropped.
    bot.sendTimer -= dt;
    const bool sendState = bot.sendTimer <= 0.0f;
    if (sendState) bot.sendTimer = kStateInterval;
    sendBotState(bot, flags, sendState);
}

// The bot's own lobby entry takes its state at once; every few frames the State goes out.
void ZiroDarezaduza::sendBotState(const BattleBot& bot, std::uint16_t flags, bool sendState) {
    // Publishes nothing if the member is missing, is not a bot, or this side is not the host.
    const auto member = std::find_if(lobby.members.begin(), lobby.members.end(),
                                     [&](const mp::Member& m) { return m.id == bot.id; });
    if (member == lobby.members.end() || !member->bot || lobby.role != mp::Role::Host) return;
    const mp::PlayerReport report = makePlayerReport(bot.player.state, lobby.matchNumber, flags, 0.0f);
    // The lobby entry takes the report on every call; only the packet waits for sendState.
    takePlayerReport(*member, bot.player.state, report, lobby.matchNumber);
    if (!sendState) return;
    const sf::Packet packet = mp::makeMessagePacket(mp::ForwardedStateMessage{bot.id, report});
    // Only welcomed peers get the packet.
    for (const auto& peer : lobby.peers)
        if (peer->isWelcomed()) peer->queue(packet);
}
