#include "app/zirodarezaduza.h"

// Every screen shows its name and its buttons until its own drawer exists.
void ZiroDarezaduza::drawScreen() {
    const sf::Color outline(0, 0, 0, 200);
    drawText(std::string(gameStateName(gameState)), {480.0f, 120.0f}, 48, sf::Color::White, 1, 3.0f, outline);
    for (std::size_t i = 0; i < menuButtons.size(); ++i) {
        const MenuButton& button = menuButtons[i];
        const bool selected = int(i) == menuSelection;
        drawRect({button.x, button.y}, {button.w, button.h}, selected ? sf::Color(70, 90, 170) : sf::Color(30, 36, 70),
                 sf::Color(150, 170, 255), 2.0f);
        drawText(button.label, {button.x + button.w * 0.5f, button.y + button.h * 0.5f - 11.0f}, 22,
                 button.enabled ? sf::Color::White : sf::Color(120, 120, 130), 1, 0.0f, outline);
    }
}

void ZiroDarezaduza::updateCutscene(float) {}
