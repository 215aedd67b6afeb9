#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "gameplay/player.h"
#include "multiplayer/member.h"

// How a player hit another; travels in one byte. 8 is never produced.
enum class HitKind : std::uint8_t {
    None = 0,
    Stomp = 1,
    Slam = 2,
    Spin = 3,
    Dash = 4,
    Whirlpool = 5,
    Lightning = 6,
    Breath = 7,
    Rain = 9,
};

// What an attacker brings to the hit tests besides its own state.
struct HitTestContext {
    bool wideSpin = false;     // every relic of the run is held
    bool rainListed = false;   // the target was already hit by this Domain Expansion
    float cooldown = 0.0f;     // the attacker's cooldown on this target
};

// The first kind of hit the attacker lands on a target standing at targetPos; Rain is
// tested first and ignores the cooldown, every other kind waits for it.
HitKind findHitKind(const PlayerState& attacker, const Vec3& targetPos, const HitTestContext& context);

// Seconds before the same attacker can hit the same target again.
float hitCooldown(HitKind kind);

// The spin reaches wider once all 60 relics of the run are held.
bool holdsEveryRelic(std::int64_t relicMask);

// The hit tests of one attacker against one target with the attacker's own cooldowns and
// rain list; a Rain hit puts the target on the list.
HitKind testMatchTarget(const PlayerState& attacker, int targetId, const Vec3& targetPos, bool wideSpin,
                        const std::map<int, float>& cooldowns, std::vector<int>& rainHits);

// What landing a hit does to the attacker: a Stomp bounces it high, and Viz's hits fill
// his Golden Rain gauge while no Domain Expansion runs.
void reboundFromHit(PlayerState& attacker, HitKind kind, bool vizHero);

// The knock-back of a hit: the attacker's direction, or straight back from the facing
// when the direction carries none.
Vec3 knockBackDirection(float dirX, float dirZ, float yaw);

// A hit takes the player out of every move it was in and off the ground.
void cutMotionForHit(PlayerState& state);

// A lobby member an attack can land on: another member, in this match, in play, heard
// from within the last second, and neither invulnerable, knocked out nor out.
bool isHittableMember(const mp::Member& member, int ownId, int matchNumber);

// The unit vector from one point to another in x and z, or the fallback facing
// (sin yaw, cos yaw) when the two stand closer than 0.1 apart.
Vec3 horizontalDirection(const Vec3& from, const Vec3& to, float fallbackYaw);

// Status bits of a State message.
namespace match_flags {
inline constexpr std::uint16_t InMatch = 1u << 0;
inline constexpr std::uint16_t Spinning = 1u << 1;
inline constexpr std::uint16_t Dashing = 1u << 2;
inline constexpr std::uint16_t Shield = 1u << 3;
inline constexpr std::uint16_t Invulnerable = 1u << 4;
inline constexpr std::uint16_t Dying = 1u << 5;
inline constexpr std::uint16_t FlameDash = 1u << 6;
inline constexpr std::uint16_t Bubble = 1u << 7;
inline constexpr std::uint16_t Flying = 1u << 8;
inline constexpr std::uint16_t Domain = 1u << 9;
inline constexpr std::uint16_t Breath = 1u << 10;
inline constexpr std::uint16_t Stunned = 1u << 11;
inline constexpr std::uint16_t Out = 1u << 12;
inline constexpr std::uint16_t Whirlpool = 1u << 13;
inline constexpr std::uint16_t Lightning = 1u << 14;
}  // namespace match_flags

// The status bits of a player; spinDashHero when the hero's ability is Spin Dash.
std::uint16_t matchStatusFlags(const PlayerState& state, bool spinDashHero, bool out);
