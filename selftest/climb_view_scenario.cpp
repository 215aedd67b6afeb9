/*
 * Places the hero on the fifth climb step of the chapter read from VAVEZE_FROM and saves two
 * screenshots from there. Step 0 loads the level, collects the climb steps, stands the hero on
 * step index 4 and aims the camera. Step 1 waits over 1.5 s on the step clock, saves the first
 * shot and turns the camera 1.6 rad. Step 2 waits over 0.5 s, saves the second shot and stops the
 * run.
 */
#include <cmath>
#include <vector>

#include "app/zirodarezaduza.h"
#include "selftest/test_env.h"

namespace {

constexpr int kFewestClimbSteps = 6;
constexpr int kShownStep = 4;
constexpr float kStandLift = 0.1f;
constexpr float kFocusHeight = 1.4f;
constexpr float kYawPastTower = 0.9f;
constexpr float kSecondViewTurn = 1.6f;

// Indices into level.platforms of every platform whose role is RoleClimbStep, in ascending order;
// empty when there are none.
std::vector<int> climbSteps(const Level& level) {
    std::vector<int> steps;
    for (int i = 0; i < int(level.platforms.size()); ++i)
        if (level.platforms[std::size_t(i)].role == RoleClimbStep) steps.push_back(i);
    return steps;
}

}  // namespace

// Two views of a climb region's tower from its fifth step (chapter from VAVEZE_FROM).
void ZiroDarezaduza::testClimbView() {
    switch (testStep) {
    case 0: {
        currentSlot = -1;
        startLevel(testEnvInt("VAVEZE_FROM"), 0);
        noDamage = true;
        const std::vector<int> steps = climbSteps(level);
        // With fewer than six steps the run ends here with a log line, before steps[4] is read.
        if (int(steps.size()) < kFewestClimbSteps) {
            logLine("no climb here");
            running = false;
            harnessFrameDone = true;
            break;
        }
        const Platform& step = level.platforms[std::size_t(steps[kShownStep])];
        PlayerState& state = currentPlayer->state;
        state.pos = step.pos + Vec3{0.0f, kStandLift, 0.0f};
        state.vel = Vec3{};
        // atan2(dx, dz) is the yaw whose (sin, cos) direction points from the hero to the climb
        // centre; the extra 0.9 rad turns the view past the tower.
        currentCamera.yaw =
            std::atan2(step.climbCentre.x - state.pos.x, step.climbCentre.z - state.pos.z) + kYawPastTower;
        currentCamera.focus = state.pos + Vec3{0.0f, kFocusHeight, 0.0f};
        startStep(1);
        break;
    }
    case 1:
        if (!(stepClock > 1.5f)) break;
        saveScreenshot("climbview_a");
        currentCamera.yaw += kSecondViewTurn;
        startStep(2);
        break;
    case 2:
        if (!(stepClock > 0.5f)) break;
        saveScreenshot("climbview_b");
        running = false;
        break;
    default: break;
    }
}
