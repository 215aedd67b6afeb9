/*
 * Each function maps game values to a screen coordinate, a 0..1 fraction, a colour or a label. The
 * bar geometry and gauge scale are held in the constants below, so none of these functions needs a
 * render target or the game object.
 */
#include "ui/hud_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/mastery.h"

namespace {

constexpr float kDomainLength = 6.0f;
constexpr float kRainGaugeFull = 100.0f;
constexpr float kBossBarLeft = 302.0f;
constexpr float kBossBarWidth = 360.0f;
constexpr float kBossSegmentGap = 4.0f;
constexpr float kLongestCountdown = 1.0e6f;

}  // namespace

PlayerPanelLayout playerPanelLayout(int playerIndex, bool twoPlayers) {
    PlayerPanelLayout layout;
    // A single player keeps the full-width defaults. With two players both halves are 480 wide,
    // and only player 1 moves its edges: heartsX = 960 - 140 = 820.
    if (!twoPlayers) return layout;
    layout.width = 480.0f;
    if (playerIndex != 1) return layout;
    layout.originX = 480.0f;
    const float right = layout.originX + layout.width;
    layout.heartsX = right - 140.0f;
    layout.masteryX = right - 250.0f;
    layout.powerPanelX = right - 236.0f;
    return layout;
}

float masteryBarFraction(int masteryLevel, int experience) {
    if (masteryLevel >= kMasteryMaxLevel) return 1.0f;
    // The progress inside the level comes from experience alone, while the cost comes from the
    // given level.
    return float(masteryProgress(experience).intoLevel) / float(masteryLevelCost(masteryLevel));
}

std::string masteryLabel(int masteryLevel) {
    return masteryLevel >= kMasteryMaxLevel ? "Mastery MAX" : "Mastery Lv " + std::to_string(masteryLevel);
}

float abilityFullCooldown(AbilityKind ability) {
    switch (ability) {
    case AbilityKind::FlameDash: return 0.9f;
    case AbilityKind::GadgetSpring: return 1.2f;
    case AbilityKind::Blink: return 0.8f;
    case AbilityKind::TideSurge: return 1.4f;
    case AbilityKind::Whirlpool: return 2.2f;
    case AbilityKind::Lightning: return 2.5f;
    case AbilityKind::ThunderDash: return 0.45f;
    case AbilityKind::TimeSlow: return 9.0f;
    case AbilityKind::Rewind: return 3.0f;
    case AbilityKind::WindUpShield: return 6.0f;
    // Unlisted abilities use 1 s, and every listed value is above zero, so the division in
    // abilityReadiness never divides by zero.
    default: return 1.0f;
    }
}

float abilityReadiness(AbilityKind ability, float cooldownLeft) {
    // Whirlpool with 0.6 s left gives 1 - 0.6 / 2.2, about 0.73.
    return 1.0f - std::clamp(cooldownLeft / abilityFullCooldown(ability), 0.0f, 1.0f);
}

bool goldenRainReady(float rainGauge, float domainTimer) { return rainGauge >= kRainGaugeFull && domainTimer <= 0.0f; }

float goldenRainFraction(float rainGauge, float domainTimer) {
    // While the domain runs, the bar shows its remaining time out of 6 s instead of the rain
    // gauge.
    return domainTimer > 0.0f ? domainTimer / kDomainLength : rainGauge / kRainGaugeFull;
}

sf::Color goldenRainColor(bool ready, float animClock) {
    if (!ready) return {255, 215, 80};
    // When ready, the colour alternates between two shades every 0.15 s.
    return std::fmod(animClock, 0.3f) < 0.15f ? sf::Color(255, 250, 200) : sf::Color(255, 210, 60);
}

int secondsShown(float secondsLeft) {
    // NaN and values at or below -1e6 give 0. Large values are capped before ceil so the int
    // conversion stays in range; 2.1 shows as 3.
    if (!(secondsLeft > -kLongestCountdown)) return 0;
    return int(std::ceil(std::min(secondsLeft, kLongestCountdown)));
}

BossSegment bossSegment(int index, int hits) {
    // Fewer than 1 hit counts as 1. With 4 hits each step is 90 px, so segment 1 starts at 392 and
    // is 86 wide.
    const float step = kBossBarWidth / float(std::max(hits, 1));
    return {kBossBarLeft + float(index) * step, step - kBossSegmentGap};
}

std::string oneDecimal(float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return text;
}
