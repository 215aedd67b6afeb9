#pragma once

#include <cstdint>
#include <string>

namespace mp {

// What the lobby tells the game; the game takes the whole list once a frame.
struct LobbyEvent {
    enum class Kind : int { Joined = 0, MatchStart = 1, MatchOver = 2, Closed = 3, Notice = 4, HitTaken = 5, BotHit = 6 };

    Kind kind = Kind::Joined;
    std::string text;  // Closed: the error; Notice: the line
    // MatchStart:
    int mode = 0;
    int mapIndex = 0;
    int region = 0;
    int matchNumber = 0;
    std::uint32_t seed = 0;
    // HitTaken and BotHit:
    int attackerId = -1;
    int hitKind = 0;
    int damage = 1;
    float dirX = 0.0f;
    float dirZ = 0.0f;
    int targetId = -1;  // BotHit: the bot
};

}  // namespace mp
