#pragma once

#include <cstdint>

#include "gameplay/player.h"
#include "multiplayer/member.h"
#include "multiplayer/messages.h"

// The State of one player of a match (the local player or a host's bot) as it travels.
mp::PlayerReport makePlayerReport(const PlayerState& state, int lobbyMatchNumber, std::uint16_t flags,
                                  float progress);

// A member's own entry takes its State at once, as if it had just been received.
void takePlayerReport(mp::Member& member, const PlayerState& state, const mp::PlayerReport& report,
                      int lobbyMatchNumber);
