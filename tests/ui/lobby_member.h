#pragma once

#include <string>

#include "multiplayer/member.h"

// A lobby member as the lobby list holds it, a person or a bot of some level.
inline mp::Member lobbyMember(int id, const std::string& name, int hero, bool bot = false, int level = 1) {
    mp::Member member;
    member.id = id;
    member.name = name;
    member.hero = hero;
    member.bot = bot;
    member.botLevel = level;
    return member;
}
