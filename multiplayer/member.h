#pragma once

#include <cstdint>
#include <string>

#include "render/math3d.h"

namespace mp {

// One player of a lobby, a person or a host-simulated bot. Held by value and copied
// whole; it points at nothing.
struct Member {
    int id = 0;  // 0 the host, 1..250 everyone else
    std::string name;
    int hero = 0;
    int place = 0;  // in the last or running match; 0 not placed
    float finishTime = 0.0f;
    int knockOuts = 0;
    int timesKnockedOut = 0;
    int lives = 3;
    std::uint16_t statusFlags = 0;  // of the last State message
    int matchNumber = -1;           // of the last State message
    int hearts = 3;
    float progress = 0.0f;
    float facing = 0.0f;
    Vec3 shownPos;     // smoothed, where the member is drawn
    Vec3 receivedPos;  // of the last State message
    float stateAge = 99.0f;  // seconds since the last State message
    bool bot = false;
    int botLevel = 1;  // BotLevel, 0..2
};

}  // namespace mp
