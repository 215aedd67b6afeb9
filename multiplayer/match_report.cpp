/*
 * Builds the wire report of a player's state, and copies such a report into a member's lobby
 * entry.
 */
#include "multiplayer/match_report.h"

#include <algorithm>

mp::PlayerReport makePlayerReport(const PlayerState& state, int lobbyMatchNumber, std::uint16_t flags,
                                  float progress) {
    mp::PlayerReport report;
    // Only the low byte travels, so 300 would read as 44; match numbers run 0..249.
    report.matchNumber = lobbyMatchNumber & 0xff;
    report.x = state.pos.x;
    report.y = state.pos.y;
    report.z = state.pos.z;
    report.facing = state.yaw;
    report.statusFlags = flags;
    // Hearts are clamped into one byte's range, 0..255.
    report.hearts = std::clamp(state.hearts, 0, 255);
    report.progress = progress;
    return report;
}

void takePlayerReport(mp::Member& member, const PlayerState& state, const mp::PlayerReport& report,
                      int lobbyMatchNumber) {
    // Both received and shown positions are set, so the smoothing in updateMultiplayer has no lag
    // for this entry.
    member.receivedPos = state.pos;
    member.shownPos = state.pos;
    member.facing = state.yaw;
    member.statusFlags = report.statusFlags;
    member.hearts = state.hearts;
    member.progress = report.progress;
    member.matchNumber = lobbyMatchNumber;
    member.stateAge = 0.0f;
}
