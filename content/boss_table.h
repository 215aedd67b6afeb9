#pragma once

#include <string>
#include <vector>

#include "render/math3d.h"

// Row c (0-19) is the boss of chapter c; row 20 + 4c + r guards region r (0-3) of chapter c.
struct BossInfo {
    std::string name;
    std::string title;
    int hits = 3;
    float size = 1.0f;
    float speed = 0.0f;
    PackedColor mainColor = 0;
    PackedColor accentColor = 0;
    int moveKind = 0;
    std::vector<int> attacks;
    int bodyShape = -1;  // -1 on the story rows, whose figures are chosen by row
    int partA = 0;
    int partB = 0;
    int eyes = 2;
};

constexpr int storyBossCount = 20;
constexpr int guardianCount = 80;

const std::vector<BossInfo>& bossTable();
