/*
 * Implements the HUD's fade curves. Each public function turns a timer or factor into an alpha
 * byte, a colour or title sizes. Values pass through unit or toByte before narrowing, so
 * out-of-range and NaN inputs end at 0 or 255 instead of wrapping.
 */
#include "ui/hud_fades.h"

#include <algorithm>
#include <cmath>

namespace {

// The length of the Domain Expansion timer, which counts down, so the time since the start is 6
// minus the timer.
constexpr float kDomainLength = 6.0f;
constexpr float kDomainTitleEnd = 2.6f;
constexpr float kDomainTitleFade = 2.1f;

// Clamped into 0..1; a factor that is not a number counts as 0.
float unit(float factor) { return factor > 0.0f ? std::min(factor, 1.0f) : 0.0f; }

// A byte from a value meant to lie in 0..255, truncated; out of range or not a number is clamped.
sf::Uint8 toByte(float value) { return sf::Uint8(value > 0.0f ? std::min(value, 255.0f) : 0.0f); }

// Swings between 80 and 255 with the sine: phase 0 gives 80 + 87.5, truncated to 167.
sf::Uint8 cycleChannel(float phase) { return toByte(80.0f + 175.0f * (0.5f + 0.5f * std::sin(phase))); }

}  // namespace

sf::Uint8 fadeByte(float factor) { return sf::Uint8(unit(factor) * 255.0f); }

sf::Color scaleAlpha(sf::Color color, float factor) {
    color.a = sf::Uint8(float(color.a) * unit(factor));
    return color;
}

sf::Color fadedTableColor(PackedColor color, float factor) {
    const PackedColor faded = fadeColor(color, factor);
    return {colorRed(faded), colorGreen(faded), colorBlue(faded), colorAlpha(faded)};
}

sf::Uint8 fallFadeAlpha(float deathTimer) {
    // Above 0.6 s the screen darkens as the timer falls from 1.1: at 0.85, (1.1 - 0.85) x 2 = 0.5.
    // At or below 0.6 s it clears linearly toward 0.
    const float h = deathTimer > 0.6f ? (1.1f - deathTimer) * 2.0f : deathTimer / 0.6f;
    return fadeByte(h);
}

sf::Uint8 domainTintAlpha(float domainTimer) {
    const float sinceStart = kDomainLength - domainTimer;
    // The flash starts at 205 and falls to 35 by half a second in. Near the end it is scaled by
    // timer / 0.6: a timer of 0.3 gives 35 x 0.5, truncated to 17.
    const float flash = std::max(1.0f - 2.0f * sinceStart, 0.0f) * 170.0f + 35.0f;
    return toByte(flash * std::min(domainTimer / 0.6f, 1.0f));
}

DomainTitles domainTitles(float domainTimer) {
    DomainTitles titles;
    const float sinceStart = kDomainLength - domainTimer;
    if (domainTimer <= 0.0f || sinceStart >= kDomainTitleEnd) return titles;
    titles.shown = true;
    titles.alpha = fadeByte(sinceStart > kDomainTitleFade ? (kDomainTitleEnd - sinceStart) * 2.0f : 1.0f);
    const float grow = unit(4.0f * sinceStart);
    titles.domainSize = unsigned(24.0f + 10.0f * grow);
    titles.rainSize = unsigned(38.0f + 22.0f * grow);
    return titles;
}

sf::Color formCycleColor(float animClock) {
    const float c = 6.0f * animClock;
    return {cycleChannel(c), cycleChannel(c + 2.1f), cycleChannel(c + 4.2f), 255};
}
