#pragma once

#include "multiplayer/member.h"
#include "multiplayer/messages.h"

namespace mp {

// A member's drawn position snaps to a new report rather than gliding when it is
// older than this (seconds), from another match, or this far away (summed per axis).
inline constexpr float reportSnapAge = 1.0f;
inline constexpr float reportSnapDistance = 12.0f;

// Takes a State report into the member, host and client alike.
void applyPlayerReport(Member& member, const PlayerReport& report);

}  // namespace mp
