/*
 * Renders the title screen for one frame from shared game state: title, tagline, menu buttons and
 * footer, plus a debug tag, the code entry box and a fading code message when their flags or
 * timers allow.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"

namespace {

const sf::Color kTextOutline(0, 0, 0, 200);

}  // namespace

void ZiroDarezaduza::drawTitle() {
    // The title bobs 4 pixels either way at 1.5 radians per second of animClock, so its y stays
    // between 56 and 64.
    drawText("ZiroDarezaduza", {480.0f, 60.0f + 4.0f * std::sin(1.5f * animClock)}, 72, sf::Color::White, 1, 5.0f,
             sf::Color(40, 20, 90));
    drawText("20 chapters  -  10 worlds  -  18 heroes from 5 peoples", {480.0f, 150.0f}, 18,
             sf::Color(230, 230, 255), 1, 2.0f, kTextOutline);

    layoutMenuButtons();
    drawButtons();

    drawText("A VrixUniverse story", {480.0f, 510.0f}, 14, sf::Color(255, 255, 255, 180), 1, 2.0f, kTextOutline);
    if (settings.debugMode)
        drawText("DEBUG", {948.0f, 12.0f}, 13, sf::Color(255, 210, 90, 200), 2, 2.0f, kTextOutline);

    if (codeBoxOpen) {
        drawPanel({660.0f, 50.0f}, {284.0f, 92.0f}, sf::Color(8, 6, 20, 235));
        drawText("Enter code", {676.0f, 58.0f}, 16, sf::Color(200, 200, 230), 0, 2.0f, kTextOutline);
        // The cursor toggles every half second: animClock 0.7 gives floor 1, which is odd, so the
        // underscore shows.
        const bool cursorShown = int(std::floor(2.0f * animClock)) % 2 != 0;
        // A test run's screenshots never show the code it typed: the run's code is a secret of its own.
        const std::string shown = testMode ? std::string(codeText.size(), '*') : codeText;
        drawText(shown + (cursorShown ? "_" : " "), {676.0f, 84.0f}, 26, sf::Color::White, 0, 2.0f, kTextOutline);
        drawText("Enter to try, Esc to close", {676.0f, 120.0f}, 12, sf::Color(170, 170, 200), 0, 0.0f,
                 kTextOutline);
    }

    if (codeMessageTimer > 0.0f) {
        // The message fades over its final second: a timer of 2 gives full 255 alpha, and 0.5
        // gives 127.
        const auto alpha = sf::Uint8(std::min(codeMessageTimer, 1.0f) * 255.0f);
        drawText(codeMessage, {480.0f, 182.0f}, 18, sf::Color(255, 230, 150, alpha), 1, 2.0f, kTextOutline);
    }
}
