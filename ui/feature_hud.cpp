/*
 * Draws the optional HUD lines each frame from counters, timers and level state, each only while
 * its condition holds. Relics and combo sit in a right-aligned column ending at x 940. Trial,
 * ambush, hint and banners are centred on x 480, and the hint moves down while the relic banner
 * shows. Timed texts fade through fadeByte as their timers run out.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "ui/hud_colors.h"
#include "ui/hud_fades.h"
#include "ui/hud_layout.h"

// The HUD lines of a chapter's optional features: relics, combos, the trial, an ambush,
// the one-line hint and the relic banner.

namespace {

const sf::Color kComboGold(255, 230, 120);
const sf::Color kAlarmRed(255, 110, 110);
constexpr int kRelicTotal = 60;
constexpr float kComboTime = 2.5f;
constexpr float kComboBarLength = 120.0f;
constexpr float kTrialHurry = 5.0f;

std::string trialLine(const Level& level) {
    // Counts the orbs already taken and shows the time left through secondsShown.
    const long taken = std::count(level.trialTaken.begin(), level.trialTaken.end(), true);
    return "TRIAL   " + std::to_string(secondsShown(level.trialTimeLeft)) + "s   " + std::to_string(taken) + " / " +
           std::to_string(level.trialOrbs.size()) + " orbs";
}

// First ambush that is active and not beaten, or null when none is running.
const AmbushSpot* runningAmbush(const Level& level) {
    for (const AmbushSpot& spot : level.ambushes)
        if (spot.active && !spot.beaten) return &spot;
    return nullptr;
}

// The banner's lines, split at line ends; a final line end adds no empty line.
std::vector<std::string> bannerLines(const std::string& text) {
    std::vector<std::string> lines;
    // find returns npos when no line end is left, and min turns that into the string's end.
    // "a\nb\n" gives {"a", "b"}, while "\n\nx" gives {"", "", "x"}.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

void ZiroDarezaduza::drawFeatureHud() {
    // The relic counter is hidden in competitive matches.
    if (!inCompetitiveMatch())
        drawText("Relics " + std::to_string(relicCount()) + " / " + std::to_string(kRelicTotal), {940.0f, 42.0f}, 14,
                 sf::Color(255, 210, 90), 2, 2.0f, kHudTextOutline);

    if (comboCount >= 2 && comboTimer > 0.0f) {
        drawText(std::to_string(comboCount) + " in a row!", {940.0f, 62.0f}, 22, kComboGold, 2, 3.0f, kHudTextOutline);
        // The bar shrinks with the timer: 120 px at 2.5 s, 48 px at 1.0 s, and its full length
        // ends at x 940.
        drawRect({820.0f, 92.0f}, {comboTimer * kComboBarLength / kComboTime, 5.0f}, kComboGold, kHudNoOutline, 0.0f);
    }

    if (comboBannerTimer > 0.0f)
        drawText(comboBannerText, {480.0f, 128.0f}, 24, sf::Color(255, 220, 90, fadeByte(comboBannerTimer)), 1, 3.0f,
                 kHudTextOutline);

    if (level.hasTrial && level.trialRunning)
        drawText(trialLine(level), {480.0f, 152.0f}, 22,
                 level.trialTimeLeft < kTrialHurry ? kAlarmRed : sf::Color(255, 240, 170), 1, 3.0f, kHudTextOutline);

    if (const AmbushSpot* ambush = runningAmbush(level))
        drawText("AMBUSH   wave " + std::to_string(std::max(ambush->wavesSpawned, 1)) + " / " +
                     std::to_string(ambush->waves),
                 {480.0f, 152.0f}, 22, kAlarmRed, 1, 3.0f, kHudTextOutline);

    if (hintTimer > 0.0f)
        drawText(hintText, {480.0f, relicBannerTimer > 0.0f ? 300.0f : 236.0f}, 22,
                 sf::Color(255, 255, 255, fadeByte(2.0f * hintTimer)), 1, 3.0f, kHudTextOutline);

    if (relicBannerTimer > 0.0f) {
        const sf::Uint8 a = fadeByte(relicBannerTimer);
        float y = 176.0f;
        bool first = true;
        for (const std::string& line : bannerLines(relicBannerText)) {
            if (first)
                drawText(line, {480.0f, y}, 30, sf::Color(255, 210, 80, a), 1, 3.0f, kHudTextOutline);
            else
                drawText(line, {480.0f, y}, 17, sf::Color(255, 245, 220, a), 1, 3.0f, kHudTextOutline);
            // The first line is the large title and the rest are smaller, so the step after it is
            // 40 px and later steps are 24 px.
            y += first ? 40.0f : 24.0f;
            first = false;
        }
    }
}
