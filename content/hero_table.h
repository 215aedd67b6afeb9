#pragma once

#include <string>
#include <vector>

#include "render/math3d.h"
#include "render/mesh.h"

enum class People : int {
    Dulk = 0,
    Olth = 1,
    Qwel = 2,
    Fask = 3,
    Tusp = 4,
};

// Numbered like the heroes: hero row r has ability r.
enum class AbilityKind : int {
    SpinDash = 0,
    Glide = 1,
    Wings = 2,
    GoldenWings = 3,
    Bounce = 4,
    HomingAttack = 5,
    FlameDash = 6,
    GadgetSpring = 7,
    Blink = 8,
    BubbleFloat = 9,
    TideSurge = 10,
    Whirlpool = 11,
    Lightning = 12,
    GustJump = 13,
    ThunderDash = 14,
    TimeSlow = 15,
    Rewind = 16,
    WindUpShield = 17,
};

struct HeroInfo {
    std::string name;
    People people = People::Dulk;
    ShapeKind shapeKind = ShapeKind::Cylinder;
    int sides = 3;             // 40 marks the one hero drawn as a rolling ball
    PackedColor color = 0;
    float runSpeed = 0.0f;
    float jumpSpeed = 0.0f;
    AbilityKind ability = AbilityKind::SpinDash;
    std::string abilityName;
    std::string abilityHelp;
    int joinsAfterChapter = -1;  // -1: playable from the start
};

const std::vector<HeroInfo>& heroTable();
int heroCount();
// A hero index from outside (a peer, a file), brought into 0..heroCount() - 1.
int clampedHeroIndex(int hero);
// The row of a hero index from outside the table's range, clamped to 0..17.
const HeroInfo& heroInfo(int hero);
