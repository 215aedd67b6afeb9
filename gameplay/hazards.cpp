/*
 * Applies the level's geysers and storm bolts to the current player. A geyser erupts in the last
 * 0.9 s of each period and hurts a player in the column above its base, unless the hero has the
 * flame dash. In the storm world, outside arena fights, a strike is queued at the grounded
 * player's spot every 3.2 s. It warns for 1.2 s, then flashes for 0.3 s, and is erased once both
 * times run out.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"

namespace {

constexpr float kEruptionTime = 0.9f;
constexpr float kGeyserReach = 1.2f;
constexpr float kGeyserHeight = 3.5f;
constexpr float kGeyserBelow = 0.2f;
constexpr float kGeyserPuffEvery = 0.1f;

constexpr int kStormWorld = 3;
constexpr float kStormEvery = 3.2f;
constexpr float kStormWarning = 1.2f;

constexpr float kBoltTime = 0.3f;
constexpr float kBoltHarmfulAbove = 0.22f;
constexpr float kBoltFlash = 0.08f;
constexpr float kBoltReach = 1.4f;
constexpr float kBoltHeight = 1.5f;

bool erupting(const Geyser& geyser) {
    if (!(geyser.period > 0.0f)) return false;
    // Example: a period of 4 erupts while the timer modulo 4 is above 3.1. A period of zero or
    // less never erupts.
    return std::fmod(geyser.timer, geyser.period) > geyser.period - kEruptionTime;
}

}  // namespace

// The level's hazards against the current player. t is the scaled frame time in player
// 1's pass and 0 in player 2's, so the timers age once per frame while both are tested.
void ZiroDarezaduza::updateHazards(float t) {
    PlayerState& s = currentPlayer->state;
    const bool fireproof = heroInfo(currentHero).ability == AbilityKind::FlameDash;

    for (std::size_t i = 0; i < level.geysers.size(); ++i) {
        Geyser& geyser = level.geysers[i];
        geyser.timer += t;
        const Platform* on = platformAtIndex(level, geyser.platform);
        const Vec3 base = (on ? on->pos : Vec3{}) + geyser.offset;
        if (!erupting(geyser)) continue;
        const float above = s.pos.y - base.y;
        if (lengthXZ(s.pos - base) < kGeyserReach && above < kGeyserHeight && above >= -kGeyserBelow && !fireproof)
            hurtPlayer(base);
        // True on the frame the timer crosses a multiple of 0.1. With t = 0 in player 2's pass it
        // is never true, so the puffs are not doubled.
        if (std::fmod(geyser.timer, kGeyserPuffEvery) < t)
            spawnBurst(base + Vec3{0.0f, 0.3f, 0.0f}, packColor(255, 150, 40), 2, 7.0f, 0.18f, false);
    }

    if (level.world == kStormWorld && !arenaFightOn) {
        stormTimer -= t;
        // Requiring t > 0 keeps player 2's pass from queuing a second strike in the same frame.
        if (t > 0.0f && stormTimer <= 0.0f && s.onGround) {
            stormStrikes.push_back(StormStrike{s.pos, kStormWarning, 0.0f});
            stormTimer = kStormEvery;
        }
    }

    for (StormStrike& strike : stormStrikes) {
        if (strike.warning > 0.0f) {
            strike.warning -= t;
            if (strike.warning <= 0.0f) {
                strike.flash = kBoltTime;
                flashTimer = std::max(flashTimer, kBoltFlash);
                playSound(SoundId::Zap, 0.8f);
            }
        } else {
            strike.flash -= t;
        }
        // A bolt's flash lasts 0.3 s but only harms while above 0.22, which is its first 0.08 s.
        if (strike.warning <= 0.0f && strike.flash > kBoltHarmfulAbove && lengthXZ(s.pos - strike.pos) < kBoltReach &&
            std::fabs(s.pos.y - strike.pos.y) < kBoltHeight)
            hurtPlayer(strike.pos);
    }
    std::erase_if(stormStrikes, [](const StormStrike& strike) { return strike.warning <= 0.0f && strike.flash <= 0.0f; });
}
