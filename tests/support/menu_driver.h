#pragma once

#include "app/zirodarezaduza.h"

// Drives the game's menus one updated frame at a time, as the input poll would.
namespace menu_driver {

constexpr float kFrame = 1.0f / 60.0f;

inline InputState press(bool InputState::*key) {
    InputState input;
    input.*key = true;
    return input;
}

inline InputState clickAt(float x, float y) {
    InputState input;
    input.clicked = true;
    input.pointer = {x, y};
    return input;
}

inline InputState hoverAt(float x, float y) {
    InputState input;
    input.pointerMoved = true;
    input.pointer = {x, y};
    return input;
}

// Centre of the button with this id on the current screen.
inline sf::Vector2f buttonCentre(ZiroDarezaduza& game, int id) {
    game.layoutMenuButtons();
    for (const MenuButton& button : game.menuButtons)
        if (button.id == id) return {button.x + button.w * 0.5f, button.y + button.h * 0.5f};
    return {-100.0f, -100.0f};
}

inline void frame(ZiroDarezaduza& game, const InputState& input, float dt = kFrame) {
    game.input = input;
    game.updateFrame(dt);
}

inline void wait(ZiroDarezaduza& game, float seconds) { frame(game, InputState{}, seconds); }

inline void clickButton(ZiroDarezaduza& game, int id) {
    const sf::Vector2f centre = buttonCentre(game, id);
    frame(game, clickAt(centre.x, centre.y));
}

// Waits out the confirm guard, then confirms the highlighted button.
inline void confirm(ZiroDarezaduza& game) {
    wait(game, 0.2f);
    frame(game, press(&InputState::menuConfirm));
}

}  // namespace menu_driver
