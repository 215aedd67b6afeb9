#pragma once

#include "render/math3d.h"

struct Particle {
    Vec3 pos;
    Vec3 vel;
    PackedColor color = 0;
    float size = 0.0f;
    float life = 0.0f;
    bool gravity = false;
};

struct EnemyShot {
    Vec3 pos;
    Vec3 vel;
    float size = 0.0f;
    float life = 0.0f;
    PackedColor color = 0;
    bool homing = false;
    int style = 0;
};

// A ground strike mark of the storm world or of a bomber enemy.
struct StormStrike {
    Vec3 pos;
    float warningTime = 0.0f;
    float flashTime = 0.0f;
};
