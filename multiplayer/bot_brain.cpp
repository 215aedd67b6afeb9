/*
 * Decides Battle bot input. thinkBot runs each frame per bot and usually replays bot.heldInput. It
 * calls thinkNow only when thinkTimer runs out or the held stick would carry the bot off the
 * ground. thinkNow picks a target with findBotTarget, draws for rhythm, wandering and engagement,
 * and steers with steerBot; it may start a gap-jump plan and sets attack, jump and ability
 * presses. While a plan runs, followGapJump overrides the stick each frame; otherwise an airborne
 * bot is steered by recoverInAir. Every draw goes through drawBotRandom, so the number and order
 * of draws are part of the behaviour.
 */
#include <cmath>
#include <numbers>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/bot_ground.h"
#include "multiplayer/bot_levels.h"
#include "multiplayer/bot_random.h"
#include "multiplayer/hit_rules.h"

namespace {

// Any real target is nearer than this, and it also resets progress tracking when a gap jump
// starts.
constexpr float kNoTarget = 1e9f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kHeldMoveDeadZone = 0.05f;
constexpr float kStepOffProbe = 1.3f;
constexpr float kProgressStep = 0.4f;
constexpr float kRhythmBase = 0.7f;
constexpr float kRhythmSpread = 0.6f;
constexpr float kWanderChance = 0.16f;
constexpr float kWanderTime = 1.3f;
constexpr int kFleeHearts = 1;
constexpr float kFleeReach = 3.0f;
constexpr float kShortestDirection = 0.1f;
// Steering scores below this mean no usable heading, and the bot heads for the centre.
constexpr float kNothingFound = -8.0f;
constexpr float kSpinReach = 1.7f;
constexpr float kJumpProbeNear = 2.0f;
constexpr float kJumpProbeFar = 3.5f;
constexpr float kJumpReach = 3.2f;
constexpr float kTargetAbove = 1.0f;
constexpr float kBreathReach = 5.0f;
constexpr float kDomainReach = 9.0f;
constexpr float kRainGaugeFull = 100.0f;
constexpr float kAbilityReach = 6.0f;
constexpr float kAbilityChance = 0.5f;
constexpr float kAbilityProbe = 5.0f;
constexpr float kPlanLimit = 3.0f;
constexpr float kBackUpTime = 0.35f;
constexpr float kBackUpProbe = 1.2f;
constexpr float kEdgeProbe = 0.45f;
constexpr float kSecondJumpFall = -1.0f;
constexpr float kFloorReach = 0.3f;
constexpr float kLandedAfter = 0.2f;
constexpr float kPlanThinkHold = 0.05f;
constexpr float kRingStep = 0.5f;
// Sixteen rings 0.5 apart reach out to 8 units, each tried in 16 headings 22.5 degrees apart.
constexpr int kRings = 16;
constexpr int kRingHeadings = 16;
constexpr float kRingFloorReach = 1.0f;

// The nearest thing to fight: the host's own player or a hittable member.
struct BotTarget {
    // While `found` is false, `distance` stays at kNoTarget.
    bool found = false;
    Vec3 pos;
    float distance = kNoTarget;
    bool dangerous = false;  // spinning or dashing
};

// Returns the zero vector for a (nearly) vertical v.
Vec3 flatUnit(const Vec3& v) {
    const float length = std::hypot(v.x, v.z);
    return length > 1e-6f ? Vec3{v.x / length, 0.0f, v.z / length} : Vec3{};
}

// Zero when the position is at the origin in xz.
Vec3 towardCentre(const Vec3& pos) { return flatUnit({-pos.x, 0.0f, -pos.z}); }

// A world direction as the stick of a player whose camera looks along yaw.
void setMove(InputState& input, const Vec3& d, float yaw, float factor) {
    const Vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const Vec3 right{-std::cos(yaw), 0.0f, std::sin(yaw)};
    input.moveX = (d.x * right.x + d.z * right.z) * factor;
    input.moveForward = (d.x * forward.x + d.z * forward.z) * factor;
}

Vec3 worldFromMove(const InputState& input, float yaw) {
    const Vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const Vec3 right{-std::cos(yaw), 0.0f, std::sin(yaw)};
    return forward * input.moveForward + right * input.moveX;
}

BotTarget findBotTarget(const ZiroDarezaduza& game, const BattleBot& bot) {
    const PlayerState& self = bot.player.state;
    BotTarget target;
    // The host's own player is tried first, and only while it is in the match, alive and not
    // invulnerable.
    const PlayerState& host = game.players[0].state;
    if (!game.outOfMatch && host.deathTimer <= 0.0f && host.invulnerableTimer <= 0.0f) {
        target.found = true;
        target.distance = lengthVec3(host.pos - self.pos);
        target.pos = host.pos;
        target.dangerous = host.spinTimer > 0.0f || host.dashTimer > 0.0f;
    }
    constexpr std::uint16_t kDangerous = match_flags::Spinning | match_flags::Dashing;
    for (const mp::Member& member : game.lobby.members) {
        // Other members replace the current choice only when strictly nearer, which also rejects a
        // NaN distance. The bot itself and members that are not hittable are skipped.
        if (member.id == bot.id || !isHittableMember(member, game.lobby.ownId, game.matchNumber)) continue;
        const float distance = lengthVec3(member.shownPos - self.pos);
        if (!(distance < target.distance)) continue;
        target.found = true;
        target.distance = distance;
        target.pos = member.shownPos;
        target.dangerous = (member.statusFlags & kDangerous) != 0;
    }
    return target;
}

// Viz breathes fire and opens his dome; the other heroes of Normal and Hard bots use
// their ability now and then when it would not carry them off the arena.
void useBotPowers(ZiroDarezaduza& game, BattleBot& bot, const Vec3& dir, float reach, InputState& out) {
    const PlayerState& s = bot.player.state;
    const BotLevelRow& row = botLevelRow(bot.level);
    if (heroInfo(game.currentHero).ability == AbilityKind::GoldenWings) {
        // Breath needs the target within 5, no breath cooldown and an expired ability timer. It
        // then waits row.breathWait.
        if (reach < kBreathReach && s.breathCooldown <= 0.0f && bot.abilityTimer <= 0.0f) {
            out.breathPressed = true;
            bot.abilityTimer = row.breathWait;
        }
        // The dome is pressed once the gauge is full and the target is within 9. This branch never
        // draws a random number.
        if (s.rainGauge >= kRainGaugeFull) out.domainPressed = reach < kDomainReach;
        return;
    }
    // Other heroes need a level row that uses abilities, a target within 6 and both timers
    // expired. Only then is a random number drawn.
    if (!row.usesAbility || !(reach < kAbilityReach) || s.abilityCooldown > 0.0f || bot.abilityTimer > 0.0f) return;
    const float u = game.drawBotRandom(BotDraw::AbilityUse);
    // Half the time, and only with ground 5 units ahead at the bot's current height.
    if (u < kAbilityChance && hasGroundAt(game.level, s.pos + dir * kAbilityProbe, s.pos.y)) {
        out.abilityPressed = true;
        out.abilityHeld = true;
        bot.abilityTimer = row.abilityWait;
    }
}

// One think: where to go, whether to fight, and what to press.
InputState thinkNow(ZiroDarezaduza& game, BattleBot& bot, const BotTarget& target) {
    const PlayerState& s = bot.player.state;
    const BotLevelRow& row = botLevelRow(bot.level);

    // It counts as progress only when the target is at least 0.4 nearer than the best so far.
    // Otherwise stuckTime grows by the interval plus the leftover thinkTimer, which is usually
    // zero or below.
    if (target.found && target.distance < bot.closestDistance - kProgressStep) {
        bot.closestDistance = target.distance;
        bot.stuckTime = 0.0f;
    } else {
        bot.stuckTime += row.thinkInterval + bot.thinkTimer;
    }

    // Drawn on every think. The next think comes after 0.7..1.3 times the row's interval.
    const float rhythm = game.drawBotRandom(BotDraw::ThinkRhythm);
    bot.wanderTimer -= row.thinkInterval;
    bot.thinkTimer = (kRhythmBase + kRhythmSpread * rhythm) * row.thinkInterval;

    // The `&&` skips the WanderStart draw unless the row wanders and the last wander has ended. A
    // wander then starts with 16% chance and lasts 1.3 s along a random heading.
    if (row.wanders && bot.wanderTimer <= 0.0f && game.drawBotRandom(BotDraw::WanderStart) < kWanderChance) {
        bot.wanderTimer = kWanderTime;
        const float heading = kTwoPi * game.drawBotRandom(BotDraw::WanderHeading);
        bot.wanderDir = {std::sin(heading), 0.0f, std::cos(heading)};
    }

    // Wandering suppresses chasing. The Engage draw happens only while chasing.
    const bool chasing = target.found && bot.wanderTimer <= 0.0f;
    const bool engaged = chasing && game.drawBotRandom(BotDraw::Engage) < row.engageChance;

    Vec3 dir = chasing ? flatUnit(target.pos - s.pos) : bot.wanderDir;
    // A bot on one heart or less flees a spinning or dashing target within 3 units, if its row
    // flees.
    if (row.flees && target.found && s.hearts <= kFleeHearts && target.dangerous && target.distance < kFleeReach)
        dir = dir * -1.0f;
    // A zero direction, such as a target straight above, falls back to the arena centre.
    if (std::hypot(dir.x, dir.z) < kShortestDirection) dir = towardCentre(s.pos);

    // On the ground steerBot may change the direction; a score below -8 sends the bot to the
    // centre. A gap jump starts only when no plan is running, and it resets progress tracking.
    if (s.onGround) {
        const BotSteering steering = steerBot(game.level, s.pos, dir, row.plansGapJumps, bot.stuckTime);
        const Vec3 choice = steering.score < kNothingFound ? towardCentre(s.pos) : steering.dir;
        if (steering.gapJump && bot.gapJump == GapJumpNone) {
            bot.gapJump = GapJumpBackUp;
            bot.gapJumpClock = 0.0f;
            bot.gapJumpDir = choice;
            bot.gapLanding = steering.landing;
            bot.closestDistance = kNoTarget;
            bot.stuckTime = 0.0f;
        }
        // A negative score also becomes the wander direction, so replays and later wanders keep
        // avoiding the bad heading.
        if (steering.score < 0.0f) bot.wanderDir = choice;
        dir = choice;
    }

    InputState out;
    // The row's move factor applies on the ground; the stick is full in the air.
    setMove(out, dir, game.currentCamera.yaw, s.onGround ? row.groundMoveFactor : 1.0f);
    // Keeps jump held while the bot is still rising.
    out.jumpHeld = !s.onGround && s.vel.y > 0.0f;

    if (engaged) {
        // Horizontal distance only. Height is checked separately for the jump.
        const float reach = std::hypot(target.pos.x - s.pos.x, target.pos.z - s.pos.z);
        out.attackPressed = reach < kSpinReach && s.spinCooldown <= 0.0f;
        // A jump needs ground at both 2 and 3.5 units ahead at the bot's height, and a target
        // within 3.2 or more than 1 above.
        const bool runway = hasGroundAt(game.level, s.pos + dir * kJumpProbeNear, s.pos.y) &&
                            hasGroundAt(game.level, s.pos + dir * kJumpProbeFar, s.pos.y);
        if (runway && s.onGround && (reach < kJumpReach || target.pos.y > s.pos.y + kTargetAbove)) {
            out.jumpPressed = true;
            out.jumpHeld = true;
        }
        useBotPowers(game, bot, dir, reach, out);
    }

    // Replays keep only the stick and the two held buttons. Presses fire on the think frame alone.
    bot.heldInput = InputState{};
    bot.heldInput.moveX = out.moveX;
    bot.heldInput.moveForward = out.moveForward;
    bot.heldInput.jumpHeld = out.jumpHeld;
    bot.heldInput.abilityHeld = out.abilityHeld;
    return out;
}

// Back up, run at the edge, jump, jump again over the gap if it is falling short, and
// stop once landed; three seconds at most.
void followGapJump(const Level& level, BattleBot& bot, float yaw, float dt, InputState& out) {
    const PlayerState& s = bot.player.state;
    bot.gapJumpClock += dt;
    // Keeps thinkTimer at 0.05 s or more, so the next frame thinks only if dt reaches that. The
    // step-off check that clears the timer is skipped during a plan.
    bot.thinkTimer = std::max(bot.thinkTimer, kPlanThinkHold);
    // The plan is dropped on death or after 3 s.
    if (s.deathTimer > 0.0f || bot.gapJumpClock > kPlanLimit) {
        bot.gapJump = GapJumpNone;
        return;
    }
    switch (bot.gapJump) {
    case GapJumpBackUp:
        // Backs away from the gap for 0.35 s, or until there is no ground 1.2 units behind.
        setMove(out, bot.gapJumpDir * -1.0f, yaw, 1.0f);
        if (bot.gapJumpClock > kBackUpTime || !hasGroundAt(level, s.pos - bot.gapJumpDir * kBackUpProbe, s.pos.y))
            bot.gapJump = GapJumpRunUp;
        break;
    case GapJumpRunUp:
        // Already airborne counts as jumped. Otherwise the bot jumps when the ground 0.45 units
        // ahead runs out.
        setMove(out, bot.gapJumpDir, yaw, 1.0f);
        if (!s.onGround) {
            bot.gapJump = GapJumpJumped;
        } else if (!hasGroundAt(level, s.pos + bot.gapJumpDir * kEdgeProbe, s.pos.y)) {
            out.jumpPressed = true;
            out.jumpHeld = true;
            bot.gapJump = GapJumpJumped;
        }
        break;
    // Covers Jumped and SecondJump: the bot steers toward the landing point. The second jump comes
    // once, only when falling faster than 1 with no floor within 0.3. The plan ends on landing,
    // once more than 0.2 s have passed on the plan clock.
    default:
        setMove(out, flatUnit(bot.gapLanding - s.pos), yaw, 1.0f);
        if (bot.gapJump == GapJumpJumped && s.vel.y < kSecondJumpFall && !hasFloorBelow(level, s.pos, kFloorReach)) {
            out.jumpPressed = true;
            out.jumpHeld = true;
            bot.gapJump = GapJumpSecondJump;
        }
        if (s.onGround && bot.gapJumpClock > kLandedAfter) bot.gapJump = GapJumpNone;
        break;
    }
}

// In the air with nothing below: head for the nearest ground on rings around the bot,
// or for the arena centre.
void recoverInAir(const Level& level, const PlayerState& s, float yaw, InputState& out) {
    // With floor within 0.3 below, the input is left as it is.
    if (hasFloorBelow(level, s.pos, kFloorReach)) return;
    // Inner rings are tried first, so the nearest ground wins. Within a ring, headings are tried
    // from +z around.
    for (int ring = 1; ring <= kRings; ++ring) {
        const float radius = kRingStep * float(ring);
        for (int i = 0; i < kRingHeadings; ++i) {
            const float a = kTwoPi * float(i) / float(kRingHeadings);
            const Vec3 heading{std::sin(a), 0.0f, std::cos(a)};
            if (hasFloorBelow(level, s.pos + heading * radius, kRingFloorReach)) {
                setMove(out, heading, yaw, 1.0f);
                return;
            }
        }
    }
    // With no ground within 8 units, the bot heads for the arena centre.
    setMove(out, towardCentre(s.pos), yaw, 1.0f);
}

}  // namespace

float ZiroDarezaduza::drawBotRandom(BotDraw purpose) {
    // The purpose is logged only while a draw log is attached; the draw itself happens either way.
    if (botDrawLog) botDrawLog->draws.push_back(purpose);
    return nextBotDraw(botRng);
}

void ZiroDarezaduza::thinkBot(BattleBot& bot, float dt) {
    const PlayerState& s = bot.player.state;
    const float yaw = currentCamera.yaw;
    // Both timers fall every frame, whether or not a think happens.
    bot.abilityTimer -= dt;
    bot.thinkTimer -= dt;

    const BotTarget target = findBotTarget(*this, bot);

    const InputState& held = bot.heldInput;
    // Looks 1.3 units ahead along the held stick while grounded with no plan. Missing ground there
    // forces a think this frame.
    if (bot.gapJump == GapJumpNone && s.onGround && std::fabs(held.moveX) + std::fabs(held.moveForward) > kHeldMoveDeadZone) {
        const Vec3 ahead = s.pos + flatUnit(worldFromMove(held, yaw)) * kStepOffProbe;
        if (!hasGroundAt(level, ahead, s.pos.y)) bot.thinkTimer = 0.0f;
    }

    // Between thinks, the held input is replayed with no presses.
    InputState out = bot.thinkTimer <= 0.0f ? thinkNow(*this, bot, target) : bot.heldInput;
    // Recomputed every frame, so a replayed jumpHeld lasts only while the bot rises.
    out.jumpHeld = out.jumpPressed || (!s.onGround && s.vel.y > 0.0f);

    // The plan overrides the stick. If it ends this frame, recoverInAir may still run below.
    if (bot.gapJump != GapJumpNone) followGapJump(level, bot, yaw, dt, out);
    if (bot.gapJump == GapJumpNone && !s.onGround) recoverInAir(level, s, yaw, out);
    input = out;
}
