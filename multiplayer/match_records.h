#pragma once

#include <map>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>

#include "app/input_state.h"
#include "gameplay/player.h"
#include "multiplayer/match_mode.h"
#include "render/math3d.h"

struct MatchNote {
    std::string text;
    float timeLeft = 4.5f;
};

// Another participant's name over its head: the point in target pixels, its hero's colour
// and its hearts.
struct NameTag {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    sf::Color color;
    int hearts = 0;
};

// Stages of a bot's planned jump over a gap.
enum BotGapJump : int {
    GapJumpNone = 0,
    GapJumpBackUp = 1,
    GapJumpRunUp = 2,
    GapJumpJumped = 3,
    GapJumpSecondJump = 4,
};

// A Battle bot the host simulates: a whole hero run by the hero controller, its match
// bookkeeping and the brain that fills its input. Held by value; found by member id.
struct BattleBot {
    int id = -1;     // lobby member id
    int level = 1;   // BotLevel, 0..2
    int lives = 3;
    int lastAttacker = -1;
    Player player;
    bool out = false;              // no lives left
    bool knockOutCounted = false;  // the death timer ran in the previous frame
    float thinkTimer = 0.0f;
    float sendTimer = 0.0f;
    float abilityTimer = 0.0f;
    float wanderTimer = 0.0f;
    float lastHitTime = -99.0f;
    Vec3 wanderDir;  // wander or detour direction
    std::map<int, float> hitCooldowns;
    std::vector<int> rainHits;
    InputState heldInput;  // the brain's move, jump held and ability held between thinks
    int gapJump = GapJumpNone;
    float closestDistance = 1e9f;  // closest to a target since progress was last made
    float stuckTime = 0.0f;        // time without getting 0.4 closer to a target
    float gapJumpClock = 0.0f;
    Vec3 gapJumpDir;
    Vec3 gapLanding;
};
