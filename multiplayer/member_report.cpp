/*
 * Stores one State report in a member, first deciding whether the drawn position jumps to it or
 * keeps gliding.
 */
#include "multiplayer/member_report.h"

#include <cmath>

namespace mp {

void applyPlayerReport(Member& member, const PlayerReport& report) {
    const Vec3 position(report.x, report.y, report.z);
    const Vec3 moved = position - member.receivedPos;
    // Distance is summed per axis: a move of (5, 0, -8) counts 13, past reportSnapDistance 12, so
    // it snaps.
    const float distance = std::fabs(moved.x) + std::fabs(moved.y) + std::fabs(moved.z);
    if (member.stateAge > reportSnapAge || member.matchNumber != report.matchNumber || distance > reportSnapDistance)
        member.shownPos = position;
    member.receivedPos = position;
    member.facing = report.facing;
    member.statusFlags = report.statusFlags;
    member.hearts = report.hearts;
    member.progress = report.progress;
    member.matchNumber = report.matchNumber;
    member.stateAge = 0.0f;
}

}  // namespace mp
