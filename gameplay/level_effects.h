#pragma once

#include "render/math3d.h"

// A short-lived spark of an effect burst; drawn fading and shrinking by life / maxLife.
struct Particle {
    Vec3 pos;
    Vec3 vel;
    float life = 0.0f;
    float maxLife = 0.0f;
    float size = 0.0f;
    PackedColor color = 0;
    bool gravity = false;
};

// An enemy's or a boss's shot; it hits a hero within size + 0.4 of the chest.
struct EnemyShot {
    Vec3 pos;
    Vec3 vel;
    float life = 0.0f;
    float size = 0.0f;
    PackedColor color = 0;
    bool homing = false;
    int style = 0;  // 0 a ball, 1 a dart along its travel
};

// A ground strike mark of the storm world or of a bomber enemy.
struct StormStrike {
    Vec3 pos;
    float warningTime = 0.0f;
    float flashTime = 0.0f;
};
