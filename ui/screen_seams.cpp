#include "app/zirodarezaduza.h"

// A screen whose own drawer has not been built shows its name and its buttons.
void ZiroDarezaduza::drawGenericScreen() {
    drawText(std::string(gameStateName(gameState)), {480.0f, 120.0f}, 48, sf::Color::White, 1, 3.0f,
             sf::Color(0, 0, 0, 200));
    layoutMenuButtons();
    drawButtons();
}
