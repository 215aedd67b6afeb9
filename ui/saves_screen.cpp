/*
 * Draws the save picker's title and buttons, and while erase mode is on, a red hint that tells
 * whether a save has been chosen yet.
 */
#include "app/zirodarezaduza.h"

void ZiroDarezaduza::drawSaves() {
    drawScreenTitle("Choose a save", "Your chapters, Lost Pages and heroes are kept in a save");

    layoutMenuButtons();
    drawButtons();

    if (eraseMode) {
        // A negative eraseCandidate means no save has been picked yet; once one is picked, the
        // hint asks for a second click on that same save.
        const char* hint = eraseCandidate < 0 ? "Pick the save to erase" : "Click that save again to erase it for good";
        drawText(hint, {480.0f, 100.0f}, 17, sf::Color(255, 140, 140), 1, 2.0f, sf::Color(0, 0, 0, 200));
    }
}
