/*
 * Draws the flat layer that lies over the 3D cutscene: timed colour washes, letterbox bars,
 * subtitles and a skip hint. Every element is worked out from cutsceneClock alone, so any frame
 * can be drawn at any time without stored state. cutsceneSubtitles supplies timed lines, with an
 * empty speaker marking narration, and fillScreen is the shared wash helper.
 */
#include <algorithm>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "ui/cutscene.h"
#include "ui/packed_color.h"

using ease::clamp01;
using ease::smoothstep;

namespace {

const sf::Color kNoOutline(0, 0, 0, 0);
const sf::Color kNarrator(235, 235, 255);
constexpr float kSubtitleFade = 0.4f;

// Clamps k to 0..1 and scales it to an alpha byte, truncating; for example, 0.5 gives 127.
sf::Uint8 fadeByte(float k) { return sf::Uint8(int(clamp01(k) * 255.0f)); }

}  // namespace

const std::array<SubtitleLine, kSubtitleCount>& cutsceneSubtitles() {
    // Built on the first call, so heroTable must be usable by then. Times are seconds on
    // cutsceneClock, and no two ranges overlap, so at most one line shows at the shared subtitle
    // spot.
    static const std::array<SubtitleLine, kSubtitleCount> lines = {{
        {0.8f, 5.6f, "", "After Xirv, the heroes flew out to see how far their universe went."},
        {5.8f, 9.8f, "", "Past the very last star, something was floating in the dark."},
        {10.0f, 13.2f, "", "An eye. Every universe has exactly one."},
        {13.4f, 15.6f, heroTable()[0].name, "Let's get a closer look."},
        {15.8f, 17.6f, heroTable()[1].name, "Wait. Is it... looking at us?"},
        {17.8f, 20.4f, "", "The eye opened like a gateway..."},
        {21.8f, 25.4f, "", "...and pulled them all into another universe."},
    }};
    return lines;
}

void ZiroDarezaduza::fillScreen(sf::Color color, float strength) {
    // The negated test also skips negative and NaN strengths, and it drops washes too faint to
    // see.
    if (!(strength > 0.01f)) return;
    color.a = fadeByte(strength);
    // Reaches 10 px past each edge of the 960 by 540 layout.
    drawRect({-10.0f, -10.0f}, {980.0f, 560.0f}, color, kNoOutline, 0.0f);
}

void ZiroDarezaduza::drawCutsceneOverlay() {
    const float t = cutsceneClock;

    // The eye notices them, then opens; the film fades in and out.
    fillScreen(sf::Color(200, 235, 255),
               0.55f * (smoothstep(clamp01((t - 15.6f) / 0.4f)) - smoothstep(clamp01(t - 16.0f))));
    // Rises from 19.6 s to 20.4 s, holds at full white until 20.6 s, then falls until 21.8 s.
    fillScreen(sf::Color::White,
               smoothstep(clamp01((t - 19.6f) / 0.8f)) - smoothstep(clamp01((t - 20.6f) / 1.2f)));
    // Fades in from black over the first 1.2 s; the next wash fades out from 24.8 s to 26.0 s.
    fillScreen(sf::Color::Black, 1.0f - smoothstep(clamp01(t / 1.2f)));
    fillScreen(sf::Color::Black, smoothstep(clamp01((t - 24.8f) / 1.2f)));

    // Letterbox bars are drawn after the washes, so they stay black even under the white flash.
    drawRect({-10.0f, -10.0f}, {980.0f, 58.0f}, sf::Color::Black, kNoOutline, 0.0f);
    drawRect({-10.0f, 492.0f}, {980.0f, 58.0f}, sf::Color::Black, kNoOutline, 0.0f);

    for (const SubtitleLine& row : cutsceneSubtitles()) {
        if (t < row.start || t > row.end) continue;
        const float fadeIn = smoothstep(clamp01((t - row.start) / kSubtitleFade));
        const float fadeOut = smoothstep(clamp01((t - (row.end - kSubtitleFade)) / kSubtitleFade));
        const float k = std::min(1.0f - fadeOut, fadeIn);
        const bool narrator = row.speaker.empty();
        sf::Color fill = narrator ? kNarrator : toSfColor(speakerColor(row.speaker));
        fill.a = fadeByte(k);
        const std::string text = narrator ? row.line : row.speaker + ": " + row.line;
        // The outline's alpha follows k up to 220, so the outline fades together with the text.
        drawText(text, {480.0f, 442.0f}, 22, fill, 1, 2.0f, sf::Color(0, 0, 0, sf::Uint8(int(clamp01(k) * 220.0f))));
    }

    // Right-aligned inside the top bar.
    drawText("Esc skips", {944.0f, 16.0f}, 14, sf::Color(255, 255, 255, 150), 2, 0.0f, sf::Color(0, 0, 0, 200));
}
