#pragma once

#include "app/input_state.h"
#include "render/math3d.h"

struct PlayerCamera {
    float yaw = 0.0f;
    float puzzleBlend = 0.0f;
    float pitch = 0.0f;
    Vec3 focus;
};

struct PlayerState {
    Vec3 pos;
    Vec3 vel;
    float yaw = 0.0f;
    bool onGround = false;
    int hearts = 3;
    bool shield = false;
    float spinTimer = 0.0f;
    float flapPulse = 0.0f;
    float dashTimer = 0.0f;
    bool spinCharging = false;
    bool flameDash = false;
    float bubbleTimer = 0.0f;
    float squash = 0.0f;
    bool form = false;
    int maxHearts = 3;
    float stunTimer = 0.0f;
};

// One local player (or a Battle bot): its state, this frame's input, its hero and camera.
struct Player {
    PlayerState state;
    InputState input;
    int hero = 0;
    PlayerCamera camera;
};
