/*
 * Runs the local player's per-frame match rules. updateMatchCountdown ticks the start countdown,
 * or else the match clock, and blanks input while the countdown, a stun or being out lasts.
 * updateMatchPlayer then checks attacks, counts each Battle knock-out once, detects race falls and
 * the goal, brings back hearts and shield orbs, and sends State every 0.05 seconds. sendOwnState
 * writes that report into the player's own lobby entry and sends it to peers or to the host.
 * pickRespawnPoint picks the spawn farthest from recently heard players in the same match.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "level/paths.h"
#include "multiplayer/hit_rules.h"
#include "multiplayer/match_report.h"
#include "multiplayer/message_codec.h"
#include "selftest/log_format.h"

namespace {

constexpr float kCreditWindow = 8.0f;
constexpr float kKnockOutHold = 2.0f;
constexpr float kOutHold = 5.0f;
// Death time after a race fall; it is shorter than a Battle death.
constexpr float kRaceFall = 0.8f;
constexpr float kWaterDepthToFall = 0.8f;
constexpr float kBelowCourseToFall = 2.5f;
constexpr float kGoalReach = 3.4f;
constexpr float kGoalFloorDrop = 2.2f;
constexpr float kGoalHeightReach = 3.5f;
constexpr float kHeartComeback = 12.0f;
constexpr float kShieldOrbComeback = 15.0f;
constexpr float kShieldOrbReach = 1.3f;
constexpr float kStateInterval = 0.05f;
// Finishers report this minus their finish time, so an earlier finish reports a larger progress.
constexpr float kGoalProgress = 100000.0f;
constexpr float kRespawnerMemory = 3.0f;
// Score of a spawn with no one counted near it; it beats the starting best score of -1.
constexpr float kNoOneNear = 1e9f;
constexpr PackedColor kShieldBlue = packColor(120, 200, 255);
constexpr PackedColor kGoalGold = packColor(255, 240, 150);

bool raceMode(MatchMode mode) { return mode == MatchMode::Race || mode == MatchMode::AttackRace; }

// The rising and falling flood of the water world; no water anywhere else.
float waterSurface(const Level& level) {
    // In world 2 the surface swings between -4.5 and 0.1. Elsewhere it is -1000, so drowning needs
    // the player more than 1000.8 below zero.
    return level.world == 2 ? std::sin(0.45f * level.clock) * 2.3f - 2.2f : -1000.0f;
}

float lowestCoursePoint(const std::vector<Vec3>& line) {
    float low = 1e9f;
    for (const Vec3& point : line) low = std::min(low, point.y);
    return low;
}

// A frozen frame keeps only what the pause menu and the pointer need.
void freezeInput(InputState& input) {
    // A default InputState clears movement, jumps and abilities for the frozen frame.
    InputState kept;
    kept.pausePressed = input.pausePressed;
    kept.clicked = input.clicked;
    kept.pointer = input.pointer;
    input = kept;
}

}  // namespace

void ZiroDarezaduza::updateMatchCountdown(float dt) {
    bool frozen = false;
    if (matchCountdown > 0.0f) {
        // Compares whole seconds. From 3.5 (ceil 4), a dt of 0.6 leaves 2.9 (ceil 3), so a Tick
        // plays. Reaching 0 plays a Chime instead.
        const float before = std::ceil(matchCountdown);
        matchCountdown -= dt;
        if (matchCountdown <= 0.0f)
            playSound(SoundId::Chime, 1.3f);
        else if (std::ceil(matchCountdown) != before)
            playSound(SoundId::Tick, 1.0f);
        frozen = true;
    } else {
        // The match clock runs only after the countdown.
        matchClock += dt;
    }

    PlayerState& self = players[0].state;
    self.stunTimer = std::max(self.stunTimer - dt, 0.0f);
    // The stun wears off here, and while it lasts, input is frozen like during the countdown.
    if (self.stunTimer > 0.0f || outOfMatch) frozen = true;
    if (frozen) freezeInput(input);
    // Form changes are only allowed in Together.
    if (matchMode != MatchMode::Together) input.formPressed = false;
    // Cooldowns keep falling below zero; entries are never removed here.
    for (auto& entry : hitCooldowns) entry.second -= dt;
}

void ZiroDarezaduza::updateMatchPlayer(float dt) {
    checkMatchAttacks();

    PlayerState& self = players[0].state;
    const float dying = self.deathTimer;
    // knockOutCounted holds whether the player was dying last frame, so each death is handled only
    // on its first frame.
    if (matchMode == MatchMode::Battle && dying > 0.0f && !knockOutCounted && !outOfMatch) {
        if (self.hearts < 1) {
            // A hit at 40.0 and a death at 47.5 credit the attacker. A death at 48.1 credits the
            // player's own id, as a fall.
            const bool credited = lastAttacker >= 0 && matchClock - lastHitTime < kCreditWindow;
            const int creditedId = credited ? lastAttacker : lobby.ownId;
            lobby.reportKnockOut(creditedId);
            --matchLives;
            if (testMode)
                logLine("  knocked out by " + std::to_string(creditedId) + ", lives left " + std::to_string(matchLives));
            if (matchLives > 0) {
                pushMatchNote("Knocked out! " + std::to_string(matchLives) +
                              (matchLives == 1 ? " life left." : " lives left."));
            } else {
                outOfMatch = true;
                pushMatchNote("You're out! Watch how the battle ends.");
            }
            // The knock-out keeps the player down for at least 2 seconds.
            self.deathTimer = std::max(self.deathTimer, kKnockOutHold);
            lastAttacker = -1;
        }
        // A new respawn point is chosen on the first frame of every Battle death, even one that
        // did not empty the hearts.
        respawnPoint = pickRespawnPoint();
    }
    knockOutCounted = dying > 0.0f;
    // Once out, the death timer is pinned at 5 every frame, so the player never respawns.
    if (outOfMatch) self.deathTimer = kOutHold;

    if (raceMode(matchMode) && self.deathTimer <= 0.0f) {
        // Drowning needs the player in water and more than 0.8 below the flood's surface.
        const bool drowned = self.inWater && waterSurface(level) - self.pos.y > kWaterDepthToFall;
        if (drowned || self.pos.y < lowestCoursePoint(stage.courseLine) - kBelowCourseToFall) {
            self.deathTimer = kRaceFall;
            ++falls;
            playSound(SoundId::Splash, 0.8f);
        }
    }

    if (raceMode(matchMode) && !reachedGoal && self.deathTimer <= 0.0f && matchCountdown <= 0.0f) {
        const float flat = std::hypot(self.pos.x - stage.finish.x, self.pos.z - stage.finish.z);
        // Within 3.4 horizontally of the finish, and within 3.5 vertically of a floor 2.2 below
        // it.
        if (flat < kGoalReach && std::fabs(self.pos.y - (stage.finish.y - kGoalFloorDrop)) < kGoalHeightReach) {
            reachedGoal = true;
            // The finish is reported once, since reachedGoal blocks this block afterwards.
            lobby.reportFinish(matchClock);
            playSound(SoundId::Fanfare, 1.0f);
            spawnBurst(stage.finish, kGoalGold, 40, 9.0f, 0.2f, true);
            pushMatchNote("You reached the goal!");
            if (testMode) logLine("  FINISHED in " + logFixed(matchClock));
        }
    }

    if (matchMode == MatchMode::Battle) {
        const std::size_t count = std::min(heartTimers.size(), level.hearts.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (!level.hearts[i].taken) continue;
            float& clock = heartTimers[i];
            // A clock of 0 means idle. The first frame a heart is taken starts it at 12, and after
            // 12 seconds the heart returns and the clock is idle again.
            clock = (clock > 0.0f ? clock : kHeartComeback) - dt;
            if (clock <= 0.0f) level.hearts[i].taken = 0;
        }
    }

    // Only orbs present in all three lists are handled.
    const std::size_t orbs = std::min({stage.orbPoints.size(), shieldTaken.size(), shieldTimers.size()});
    for (std::size_t i = 0; i < orbs; ++i) {
        if (shieldTaken[i]) {
            shieldTimers[i] -= dt;
            if (shieldTimers[i] <= 0.0f) shieldTaken[i] = false;
            continue;
        }
        // An orb is not picked up while dead or already shielded.
        if (self.deathTimer > 0.0f || self.shield) continue;
        if (lengthVec3(chestOf(self) - stage.orbPoints[i]) >= kShieldOrbReach) continue;
        shieldTaken[i] = true;
        shieldTimers[i] = kShieldOrbComeback;
        self.shield = true;
        playSound(SoundId::Shield, 1.0f);
        spawnBurst(stage.orbPoints[i], kShieldBlue, 16, 5.0f, 0.14f, true);
    }

    stateSendTimer -= dt;
    if (stateSendTimer <= 0.0f) {
        // The timer resets to the interval rather than keeping the remainder.
        stateSendTimer = kStateInterval;
        sendOwnState();
    }
}

// The own entry of the lobby list takes the player's state at once; the State message
// carries it to the others.
void ZiroDarezaduza::sendOwnState() {
    const PlayerState& self = players[0].state;
    float progress = 0.0f;
    // Races report distance along the course, Together reports bosses beaten, and Battle reports
    // 0.
    if (raceMode(matchMode))
        progress = reachedGoal ? kGoalProgress - matchClock : pathDistanceOf(stage.courseLine, self.pos);
    else if (matchMode == MatchMode::Together)
        progress = float(bossesBeaten);

    const std::uint16_t flags =
        matchStatusFlags(self, heroInfo(players[0].hero).ability == AbilityKind::SpinDash, outOfMatch);
    const mp::PlayerReport report = makePlayerReport(self, lobby.matchNumber, flags, progress);
    for (mp::Member& member : lobby.members)
        if (member.id == lobby.ownId) takePlayerReport(member, self, report, lobby.matchNumber);

    // A host forwards its own state, tagged with its id, to welcomed peers only. A client sends
    // only when linked and joined.
    if (lobby.role == mp::Role::Host) {
        const sf::Packet packet = mp::makeMessagePacket(mp::ForwardedStateMessage{lobby.ownId, report});
        for (const auto& peer : lobby.peers)
            if (peer->isWelcomed()) peer->queue(packet);
    } else if (lobby.role == mp::Role::Client && lobby.hostLink && lobby.joined) {
        lobby.hostLink->queue(mp::makeMessagePacket(mp::StateMessage{report}));
    }
}

// The spawn point farthest from everyone else still playing this match; the first
// wins a tie.
Vec3 ZiroDarezaduza::pickRespawnPoint() const {
    // With no spawns, the level start is used.
    if (stage.spawns.empty()) return level.startPoint;
    Vec3 best = stage.spawns.front();
    float bestScore = -1.0f;
    for (const Vec3& spawn : stage.spawns) {
        float score = kNoOneNear;
        for (const mp::Member& member : lobby.members) {
            if (member.id == lobby.ownId || member.matchNumber != matchNumber) continue;
            // Skips self, members of another match, members not in the match, and members unheard
            // for 3 seconds or more.
            if (!(member.statusFlags & match_flags::InMatch) || !(member.stateAge < kRespawnerMemory)) continue;
            score = std::min(score, lengthVec3(spawn - member.shownPos));
        }
        // Strict comparison, so the first spawn wins a tie, and the first spawn always beats the
        // starting -1.
        if (score > bestScore) {
            bestScore = score;
            best = spawn;
        }
    }
    return best;
}
