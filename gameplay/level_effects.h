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

// A ground strike mark of the storm world or of a bomber enemy: it warns, then its bolt
// falls and stays for a moment, harmful only at first.
struct StormStrike {
    Vec3 pos;
    float warning = 0.0f;  // seconds until the bolt falls
    float flash = 0.0f;    // seconds the bolt stays after it fell
};
