#pragma once

#include <string>

#include "gameplay/player.h"
#include "multiplayer/match_mode.h"

struct MatchNote {
    std::string text;
    float timeLeft = 4.5f;
};

struct NameTag {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
};

// A Battle bot the host simulates: a whole player record and its brain.
struct BattleBot {
    Player player;
    int memberId = -1;
    int level = 1;
};
