#pragma once

#include <SFML/System/Vector2.hpp>

#include "gameplay/special_stage.h"

enum ScriptedPress : int {
    PressNothing = 0,
    PressJump = 1,  // press and hold jump
    PressAttack = 2,
};

enum ScriptedPower : int {
    PowerNothing = 0,
    PowerBreath = 1,
    PowerDomain = 2,
};

// Requests a scenario step leaves for the next frame's input. One-shots are used up by the
// next feedTestInput whatever the screen; the jump hold runs down; flying stays until cleared.
struct ScriptedInput {
    bool formPress = false;
    bool clickRequest = false;
    sf::Vector2f clickPos;  // 960x540 interface space
    float jumpHoldTime = 0.0f;
    int pressRequest = PressNothing;
    int powerRequest = PowerNothing;
    bool flyForward = false;
    bool flyRise = false;
};

// The special stage's steering for one frame: toward the next orb, away from a mine in the lane.
struct LaneSteer {
    float moveX = 0.0f;
    bool jump = false;
};
LaneSteer steerLane(const SpecialStage& stage);
