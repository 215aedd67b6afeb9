#pragma once

#include <string>
#include <vector>

#include "multiplayer/match_mode.h"
#include "multiplayer/member.h"

namespace mp {

// Match numbers run 0..249 and then start again.
inline constexpr int matchNumberCount = 250;
inline constexpr int battleLives = 3;
inline constexpr float battleTimeLimit = 180.0f;
inline constexpr float raceTimeLimit = 300.0f;
// A race ends this long after its first finish.
inline constexpr float raceTimeAfterFirstFinish = 30.0f;

// Gives every member its place, from 1, by the mode's rule; members equal under the
// rule keep their list order, and the list itself keeps its order.
// Battle: more lives, then more knock-outs, then fewer times knocked out.
// Races and Together: finishers by place, then the others by progress.
void rankMembers(std::vector<Member>& members, MatchMode mode);

// "1st", "2nd", "3rd", "4th", ... "11th", "21th": the game's own plain rule.
std::string placeText(int place);

}  // namespace mp
