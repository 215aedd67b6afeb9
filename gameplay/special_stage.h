#pragma once

#include <vector>

// One orb (kind 0) or mine (kind 1) of the special stage's track.
struct SpecialItem {
    float distance = 0.0f;
    float side = 0.0f;
    float height = 0.0f;
    int kind = 0;
    bool taken = false;
};

struct SpecialStage {
    float trackLength = 640.0f;
    float distance = 0.0f;
    float side = 0.0f;
    float height = 0.0f;
    int orbs = 0;
    bool won = false;
    float messageTimer = 0.0f;
    std::vector<SpecialItem> items;
};
