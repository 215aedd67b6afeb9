/*
 * Decides whether one player's current action hits another, and what follows a hit. findHitKind
 * checks the actions in a fixed order and returns the first that reaches the target.
 * testMatchTarget supplies the per-target cooldown and rain list and records each Rain hit.
 * reboundFromHit handles the attacker's side; knockBackDirection and cutMotionForHit handle the
 * victim's. isHittableMember and matchStatusFlags read and write the status bits that members
 * share.
 */
#include "multiplayer/hit_rules.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDomainLength = 6.0f;
constexpr float kDomainGrowTime = 0.7f;
constexpr float kDomainReach = 15.0f;
constexpr float kShortestDirection = 0.1f;
constexpr float kTargetStaleAfter = 1.0f;
// holdsEveryRelic needs all of the low 60 bits of the mask set; the higher bits are ignored.
constexpr std::uint64_t kRelicBits = (std::uint64_t(1) << 60) - 1;
constexpr float kStompBounce = 12.0f;
constexpr float kRainGaugeFull = 100.0f;
constexpr float kRainGaugePerHit = 20.0f;

float horizontalDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The cone starts 0.45 ahead of the chest and is tested against the target's chest.
bool insideBreathCone(const PlayerState& attacker, const Vec3& targetPos) {
    const Vec3 facing{std::sin(attacker.yaw), 0.0f, std::cos(attacker.yaw)};
    const Vec3 origin = chestOf(attacker) + facing * 0.45f;
    const Vec3 offset = targetPos + Vec3{0.0f, kChestHeight, 0.0f} - origin;
    const float along = offset.x * facing.x + offset.z * facing.z;
    if (!(along > -0.6f && along < 6.5f)) return false;
    const Vec3 fromAxis = offset - facing * along;
    // The allowed distance from the axis grows 0.45 per unit along it: at 4 ahead, the target must
    // be within 3.1.
    return lengthVec3(fromAxis) < 0.45f * along + 1.3f;
}

}  // namespace

HitKind findHitKind(const PlayerState& attacker, const Vec3& targetPos, const HitTestContext& context) {
    const float flat = horizontalDistance(attacker.pos, targetPos);
    const float dy = attacker.pos.y - targetPos.y;
    const float d = attacker.domainTimer;
    // Rain is checked before the cooldown, so the cooldown never blocks it. Its reach grows as d
    // falls from 6: at d = 5.65 it is 15 × 0.5 = 7.5, and it reaches the full 15 after 0.7.
    if (d > 0.0f && !context.rainListed &&
        flat < kDomainReach * std::min((kDomainLength - d) / kDomainGrowTime, 1.0f))
        return HitKind::Rain;
    // A cooldown blocks every other kind.
    if (context.cooldown > 0.0f) return HitKind::None;
    // A stomp needs the attacker to be falling and between 0.55 and 2.3 above the target.
    if (attacker.vel.y < -1.0f && dy > 0.55f && dy < 2.3f && flat < 1.15f) return HitKind::Stomp;
    if ((attacker.bounceSlam || attacker.groundPound) && flat < 1.9f && dy > -0.4f && dy < 3.0f) return HitKind::Slam;
    if (attacker.spinTimer > 0.0f && flat < (context.wideSpin ? 2.8f : 1.9f) && std::fabs(dy) < 1.4f)
        return HitKind::Spin;
    // Dash and lightning measure full 3D distance; the other kinds split flat distance and height.
    if (attacker.dashTimer > 0.0f && attacker.dashHits && lengthVec3(attacker.pos - targetPos) < 1.5f)
        return HitKind::Dash;
    if (attacker.whirlpoolTimer > 0.0f && flat < 3.4f && std::fabs(dy) < 2.0f) return HitKind::Whirlpool;
    if (attacker.lightningTimer > 0.0f && lengthVec3(attacker.pos - targetPos) < 9.0f) return HitKind::Lightning;
    if (attacker.breathTimer > 0.0f && insideBreathCone(attacker, targetPos)) return HitKind::Breath;
    return HitKind::None;
}

// Lightning and breath wait 1; every other kind waits 0.6.
float hitCooldown(HitKind kind) { return kind == HitKind::Lightning || kind == HitKind::Breath ? 1.0f : 0.6f; }

bool holdsEveryRelic(std::int64_t relicMask) { return (std::uint64_t(relicMask) & kRelicBits) == kRelicBits; }

HitKind testMatchTarget(const PlayerState& attacker, int targetId, const Vec3& targetPos, bool wideSpin,
                        const std::map<int, float>& cooldowns, std::vector<int>& rainHits) {
    HitTestContext context;
    context.wideSpin = wideSpin;
    context.rainListed = std::find(rainHits.begin(), rainHits.end(), targetId) != rainHits.end();
    const auto cooldown = cooldowns.find(targetId);
    context.cooldown = cooldown == cooldowns.end() ? 0.0f : cooldown->second;
    const HitKind kind = findHitKind(attacker, targetPos, context);
    // Only a Rain hit is listed, so each target is rained on once until the caller clears the
    // list.
    if (kind == HitKind::Rain) rainHits.push_back(targetId);
    return kind;
}

void reboundFromHit(PlayerState& attacker, HitKind kind, bool vizHero) {
    if (kind == HitKind::Stomp) {
        // A stomp bounces the attacker up and gives back its air spin.
        attacker.vel.y = kStompBounce;
        attacker.jumpCutDone = true;
        attacker.airSpinUsed = false;
    }
    // Each hit adds 20 to a Viz gauge outside a domain, so five hits fill it to 100.
    if (vizHero && !(attacker.domainTimer > 0.0f))
        attacker.rainGauge = std::min(attacker.rainGauge + kRainGaugePerHit, kRainGaugeFull);
}

Vec3 knockBackDirection(float dirX, float dirZ, float yaw) {
    const float length = std::hypot(dirX, dirZ);
    // A direction shorter than 0.1, or one that is not finite, falls back to pushing opposite the
    // victim's facing.
    if (!(length >= kShortestDirection) || !std::isfinite(length)) return {-std::sin(yaw), 0.0f, -std::cos(yaw)};
    return {dirX / length, 0.0f, dirZ / length};
}

void cutMotionForHit(PlayerState& state) {
    state.dashTimer = 0.0f;
    state.bubbleTimer = 0.0f;
    state.surgeTimer = 0.0f;
    state.spinCharging = false;
    state.bounceSlam = false;
    state.groundPound = false;
    state.flying = false;
    state.rail = -1;
    state.launchTimer = 0.0f;
    state.onGround = false;
    state.platform = -1;
}

bool isHittableMember(const mp::Member& member, int ownId, int matchNumber) {
    constexpr std::uint16_t kUnhittable = match_flags::Invulnerable | match_flags::Dying | match_flags::Out;
    // A member whose state is 1 s old or older is not hit.
    return member.id != ownId && member.matchNumber == matchNumber && (member.statusFlags & match_flags::InMatch) &&
           member.stateAge < kTargetStaleAfter && !(member.statusFlags & kUnhittable);
}

Vec3 horizontalDirection(const Vec3& from, const Vec3& to, float fallbackYaw) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float length = std::hypot(dx, dz);
    // Unlike the knock-back fallback, this one points along the facing, not against it.
    if (!(length >= kShortestDirection)) return {std::sin(fallbackYaw), 0.0f, std::cos(fallbackYaw)};
    return {dx / length, 0.0f, dz / length};
}

std::uint16_t matchStatusFlags(const PlayerState& state, bool spinDashHero, bool out) {
    using namespace match_flags;
    std::uint16_t flags = InMatch;
    // A dash also counts as spinning for heroes flagged spinDashHero.
    if (state.spinTimer > 0.0f || (state.dashTimer > 0.0f && spinDashHero)) flags |= Spinning;
    if (state.dashTimer > 0.0f) flags |= Dashing;
    if (state.shield) flags |= Shield;
    if (state.invulnerableTimer > 0.0f) flags |= Invulnerable;
    if (state.deathTimer > 0.0f) flags |= Dying;
    if (state.flameDash) flags |= FlameDash;
    if (state.bubbleTimer > 0.0f) flags |= Bubble;
    if (state.flying) flags |= Flying;
    if (state.domainTimer > 0.0f) flags |= Domain;
    if (state.breathTimer > 0.0f) flags |= Breath;
    if (state.stunTimer > 0.0f) flags |= Stunned;
    if (out) flags |= Out;
    if (state.whirlpoolTimer > 0.0f) flags |= Whirlpool;
    if (state.lightningTimer > 0.0f) flags |= Lightning;
    return flags;
}
