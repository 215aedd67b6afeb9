#pragma once

struct SpecialStage {
    float trackLength = 640.0f;
    float distance = 0.0f;
    int orbs = 0;
    bool won = false;
    float messageTimer = 0.0f;
};
