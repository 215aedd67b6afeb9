#pragma once

#include "app/zirodarezaduza.h"

// Both local players' input for one frame: the first sways side to side and jumps now
// and then, the second walks to and fro.
inline void setWanderingInput(ZiroDarezaduza& game, int frame) {
    InputState first;
    first.moveX = frame % 120 < 60 ? 0.5f : -0.5f;
    first.jumpPressed = frame % 50 == 0;
    first.jumpHeld = frame % 50 < 20;
    InputState second;
    second.moveForward = frame % 90 < 45 ? 0.4f : -0.4f;
    game.input = first;
    game.player2Input = second;
}
