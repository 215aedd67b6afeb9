#pragma once

#include <SFML/System/Vector2.hpp>

// One local player's input of this frame; cleared to zero at the start of every
// frame and filled by the input poll, the self-test driver or a Battle bot.
struct InputState {
    float moveX = 0.0f;
    float moveForward = 0.0f;
    bool jumpHeld = false;
    bool jumpPressed = false;
    bool attackPressed = false;
    bool abilityHeld = false;
    bool abilityPressed = false;
    float cameraTurn = 0.0f;
    bool pausePressed = false;
    bool menuUp = false;
    bool menuDown = false;
    bool menuLeft = false;
    bool menuRight = false;
    bool menuConfirm = false;
    bool menuBack = false;
    bool clicked = false;
    bool formPressed = false;
    bool breathPressed = false;
    bool flightHeld = false;
    bool domainPressed = false;
    sf::Vector2f pointer;
    bool pointerMoved = false;

    bool operator==(const InputState&) const = default;
};
