/*
 * Draws the settings title, its buttons and a hint on changing the volume.
 */
#include "app/zirodarezaduza.h"

void ZiroDarezaduza::drawSettings() {
    drawScreenTitle("Settings", "");

    layoutMenuButtons();
    drawButtons();

    drawText("Left / Right change the volume", {480.0f, 420.0f}, 15, sf::Color(220, 220, 240), 1, 2.0f,
             sf::Color(0, 0, 0, 200));
}
