#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"

namespace {

constexpr float kLookFrom = 0.5f;
constexpr float kLookTo = 14.0f;
constexpr float kMineLaneReach = 1.3f;
constexpr float kMineSeenWithin = 8.0f;
constexpr float kMineJumpWithin = 3.5f;
constexpr float kLaneWidth = 2.4f;
constexpr float kHighOrb = 1.2f;
constexpr float kOrbJumpWithin = 4.0f;
constexpr float kSteerGain = 1.5f;
constexpr int kOrb = 0;
constexpr int kMine = 1;

}  // namespace

// The first item ahead decides: a mine in the lane is dodged into the next lane inward (or
// out of the middle), an orb is steered at and jumped for when it floats high.
LaneSteer steerLane(const SpecialStage& stage) {
    const float s = stage.distance;
    const float h = stage.side;
    float target = h;
    bool jump = false;
    for (const SpecialItem& item : stage.items) {
        if (item.taken || item.distance < s + kLookFrom || item.distance > s + kLookTo) continue;
        if (item.kind == kMine) {
            if (!(std::fabs(item.side - h) < kMineLaneReach && item.distance < s + kMineSeenWithin)) continue;
            target = h <= 0.0f ? h + kLaneWidth : h - kLaneWidth;
            jump = item.distance < s + kMineJumpWithin;
            break;
        }
        if (item.kind == kOrb) {
            target = item.side;
            jump = item.height > kHighOrb && item.distance < s + kOrbJumpWithin;
            break;
        }
    }
    return {std::clamp(kSteerGain * (target - h), -1.0f, 1.0f), jump};
}

void ZiroDarezaduza::steerSpecialStage() {
    const LaneSteer steer = steerLane(specialStage);
    input.moveForward = 0.0f;
    input.moveX = steer.moveX;
    if (steer.jump && specialStage.height <= 0.0f) input.jumpPressed = true;
}
