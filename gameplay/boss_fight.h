#pragma once

#include "render/math3d.h"

enum BossState : int {
    BossIntro = 0,
    BossMoving = 1,
    BossAttacking = 2,
    BossVulnerable = 3,
    BossDefeated = 4,
    BossGone = 5,
};

// The running guardian or boss fight; at most one, held as an optional value.
struct BossFight {
    int row = 0;
    Vec3 pos;
    float hover = 0.0f;
    float yaw = 0.0f;
    int hp = 0;
    int state = 0;
    int phase = 0;
    float timer = 0.0f;
    float hitCooldown = 0.0f;
};
