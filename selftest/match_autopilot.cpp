/*
 * Drives the local player's input during a match test. matchAutopilot returns during the
 * countdown, after the player is out of the match or while it is dead. It hands Together and the
 * race modes to chapterAutopilot, and in any other mode calls fightBattleRound with the nearest
 * hittable rival, or none. fightBattleRound steers toward that rival or the origin, jumps to a
 * landing when the footing ahead is missing, and attacks or hops by distance. useBattlePowers then
 * presses the hero's powers; pilotCooldown, counted down in fightBattleRound and set in
 * useBattlePowers, spaces those presses.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "level/platform_motion.h"
#include "multiplayer/hit_rules.h"
#include "selftest/autopilot_geometry.h"

namespace {

constexpr float kPilotFrame = 0.016666668f;  // the fixed test step, whatever the call's dt
constexpr float kFootingAhead = 1.4f;
constexpr float kFootingBelow = 3.0f;
constexpr float kFootingAbove = 0.7f;
constexpr float kLandingAbove = 1.8f;
// Distances ahead tested for a place to jump to when the footing just ahead is missing.
constexpr float kLandingReaches[] = {2.5f, 3.5f, 4.5f, 5.5f, 6.5f};
// Beyond this horizontal distance from the origin, an airborne hero is pulled back toward it.
constexpr float kCentreLeash = 6.0f;
constexpr float kSpinReach = 1.7f;
constexpr float kHopReach = 3.2f;
constexpr float kRaceSpinReach = 2.0f;
constexpr float kBreathReach = 5.0f;
constexpr float kBreathPause = 1.5f;
constexpr float kAbilityReach = 6.0f;
constexpr float kAbilityPause = 2.0f;
constexpr float kFullGauge = 100.0f;

struct Rival {
    const mp::Member* member = nullptr;
    // Starts far beyond any arena distance, so the first hittable member replaces it.
    float distance = 1e9f;
};

Rival nearestRival(const mp::Lobby& lobby, int matchNumber, const Vec3& from) {
    Rival nearest;
    for (const mp::Member& member : lobby.members) {
        // Members that isHittableMember rejects for this own id and match number are never chosen.
        if (!isHittableMember(member, lobby.ownId, matchNumber)) continue;
        const float d = lengthVec3(member.shownPos - from);
        if (d < nearest.distance) {
            nearest.member = &member;
            nearest.distance = d;
        }
    }
    return nearest;
}

// A safe platform under the point whose top lies in (y - below, y + above]; the upper bound
// is open when aboveOpen is set.
bool landingUnder(const Level& level, const Vec3& point, float below, float above, bool aboveOpen) {
    for (const Platform& platform : level.platforms) {
        if (!isCollisionPlatform(platform) || !platformOverlaps(platform, point, 0.0f)) continue;
        const float dy = platform.pos.y - point.y;
        // With below 3, a top 3.0 lower than the point is rejected and one 2.9 lower passes.
        if (dy <= -below) continue;
        // With above 1.8, a top exactly 1.8 higher fails when aboveOpen is set and passes when it
        // is not.
        if (aboveOpen ? dy < above : dy <= above) return true;
    }
    return false;
}

}  // namespace

// Plays the local member of a match: the chapter autopilot in the cooperative and race modes,
// a chase of the nearest rival with its footing kept in Battle.
void ZiroDarezaduza::matchAutopilot() {
    const PlayerState& state = currentPlayer->state;
    if (matchCountdown > 0.0f || outOfMatch || state.deathTimer > 0.0f) return;
    if (matchMode == MatchMode::Together) {
        chapterAutopilot();
        return;
    }
    const Rival rival = nearestRival(lobby, matchNumber, state.pos);

    if (matchMode == MatchMode::Race || matchMode == MatchMode::AttackRace) {
        // Once the goal is reached, the move input is set from an empty direction.
        if (reachedGoal) {
            setMoveFromWorldDir({});
            return;
        }
        chapterAutopilot();
        if (matchMode == MatchMode::AttackRace && rival.member && rival.distance < kRaceSpinReach &&
            state.spinCooldown <= 0.0f)
            input.attackPressed = true;
        return;
    }
    fightBattleRound(rival.member ? &rival.member->shownPos : nullptr);
}

void ZiroDarezaduza::fightBattleRound(const Vec3* rivalPos) {
    const PlayerState& state = currentPlayer->state;
    // Counts down by the fixed frame on each call, whatever the real frame time.
    pilotCooldown -= kPilotFrame;
    const Vec3 centre{};
    // With no rival, the hero heads for the origin.
    Vec3 dir = flatUnit(flatOffset(state.pos, rivalPos ? *rivalPos : centre));

    // With no platforms at all, the footing is never firm.
    const bool firm = !level.platforms.empty() &&
                      landingUnder(level, state.pos + dir * kFootingAhead, kFootingBelow, kFootingAbove, false);
    // Only a grounded hero without footing ahead looks for a landing at the five reaches: if any
    // has one it jumps, otherwise it turns toward the origin.
    if (!firm && state.onGround) {
        bool landing = false;
        for (const float reach : kLandingReaches)
            landing = landing || landingUnder(level, state.pos + dir * reach, kFootingBelow, kLandingAbove, true);
        if (landing) {
            input.jumpHeld = true;
            input.jumpPressed = true;
        } else {
            dir = flatUnit(flatOffset(state.pos, centre));
        }
    }
    // While airborne and far out, a unit pull toward the origin is added to the heading.
    if (!state.onGround && lengthXZ(state.pos) > kCentreLeash)
        dir = flatUnit(dir + flatUnit(Vec3{-state.pos.x, 0.0f, -state.pos.z}));
    setMoveFromWorldDir(dir);

    if (!rivalPos) return;
    const float u = lengthXZ(flatOffset(state.pos, *rivalPos));
    if (u < kSpinReach && state.spinCooldown <= 0.0f) {
        input.attackPressed = true;
    } else if (u < kHopReach && state.onGround && int(matchClock * 2.0f) % 3 == 0) {
        input.jumpHeld = true;
        input.jumpPressed = true;
    }
    // Jump stays held while the hero rises, whether or not it was pressed this frame.
    if (!state.onGround && state.vel.y > 0.0f) input.jumpHeld = true;
    useBattlePowers(u);
}

void ZiroDarezaduza::useBattlePowers(float rivalDistance) {
    const PlayerState& state = currentPlayer->state;
    const AbilityKind ability = heroInfo(currentHero).ability;
    // A GoldenWings hero uses breath, and its domain once rainGauge reaches 100, and never presses
    // the ability button.
    if (ability == AbilityKind::GoldenWings) {
        if (rivalDistance < kBreathReach && state.breathCooldown <= 0.0f && pilotCooldown <= 0.0f) {
            input.breathPressed = true;
            pilotCooldown = kBreathPause;
        }
        if (state.rainGauge >= kFullGauge) input.domainPressed = true;
        return;
    }
    // Only Whirlpool and Lightning heroes press the ability. The 2 s pause then holds off further
    // presses for 120 pilot frames.
    if (rivalDistance < kAbilityReach && state.abilityCooldown <= 0.0f && pilotCooldown <= 0.0f &&
        (ability == AbilityKind::Whirlpool || ability == AbilityKind::Lightning)) {
        input.abilityPressed = true;
        pilotCooldown = kAbilityPause;
    }
}
