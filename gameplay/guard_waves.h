#pragma once

// Progress of the guard waves that open a boss arena.
struct GuardWaves {
    int wavesDone = 0;
    int pendingBossRow = -1;
    float waveTimer = 0.0f;
    bool guardsDone = false;
};
