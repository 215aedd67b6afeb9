#include <cmath>

#include "app/zirodarezaduza.h"

namespace {

constexpr float kFlySpeed = 0.7f;
constexpr float kFocusHeight = 1.4f;
constexpr int kSpiceCircling = 16;

bool anyAmbushUnderWay(const Level& level) {
    for (const AmbushSpot& spot : level.ambushes)
        if (spot.active && !spot.beaten) return true;
    return false;
}

}  // namespace

// A test run's input, in place of the devices: the running scenario's autopilot or steering
// hook writes the current player's input, then the scenario's requests are served.
void ZiroDarezaduza::feedTestInput(float dt) {
    stepClock += dt;
    auto playing = [this] { return gameState == GameState::Playing; };

    if (testName == "bot" && playing()) chapterAutopilot();
    if (testName == "mp" && playing() && inMatch) matchAutopilot();
    if (testName == "botbattle" && playing() && inMatch && !outOfMatch) matchAutopilot();
    if (testName == "spice" && playing()) {
        if (anyAmbushUnderWay(level)) {
            chapterAutopilot();
        } else if (spiceStep == kSpiceCircling) {
            input.moveX = spiceMove.x;
            input.moveForward = spiceMove.y;
        }
    }
    if (testName == "flow") testFlow();

    serveScriptedInput(dt);

    if (testName == "special" && gameState == GameState::SpecialStage) steerSpecialStage();
    if (testName == "silence" && playing() && testStep >= 1 && testStep <= 3 && !level.chases.empty())
        walkSilenceChase();
    if (testName == "duo" && playing()) {
        chapterAutopilot();
        followFirstPlayer();
    }
}

void ZiroDarezaduza::serveScriptedInput(float dt) {
    ScriptedInput& requests = scriptedInput;
    if (requests.formPress) {
        input.formPressed = true;
        requests.formPress = false;
    }
    if (requests.clickRequest) {
        input.pointer = requests.clickPos;
        input.clicked = true;
        requests.clickRequest = false;
    }
    if (requests.jumpHoldTime > 0.0f) {
        input.jumpHeld = true;
        requests.jumpHoldTime -= dt;
    }
    if (requests.pressRequest == PressJump) {
        input.jumpHeld = true;
        input.jumpPressed = true;
    } else if (requests.pressRequest == PressAttack) {
        input.attackPressed = true;
    }
    requests.pressRequest = PressNothing;
    if (requests.powerRequest == PowerBreath)
        input.breathPressed = true;
    else if (requests.powerRequest == PowerDomain)
        input.domainPressed = true;
    requests.powerRequest = PowerNothing;
    if (requests.flyForward && gameState == GameState::Playing) {
        input.jumpHeld = requests.flyRise;
        input.flightHeld = true;
        const float facing = currentPlayer->state.yaw;
        setMoveFromWorldDir({kFlySpeed * std::sin(facing), 0.0f, kFlySpeed * std::cos(facing)});
    }
}

// The move, as seen from the current camera, that walks along the world direction; its
// length is kept, so a shorter direction walks slower.
void ZiroDarezaduza::setMoveFromWorldDir(const Vec3& dir) {
    const float yaw = currentCamera.yaw;
    input.moveX = -dir.x * std::cos(yaw) + dir.z * std::sin(yaw);
    input.moveForward = dir.x * std::sin(yaw) + dir.z * std::cos(yaw);
}

// The camera part goes to the first player: the scenarios that place the hero play alone.
void ZiroDarezaduza::placeHeroFacing(const Vec3& point, const Vec3& lookAt) {
    PlayerState& state = currentPlayer->state;
    state.pos = point;
    state.vel = {};
    state.rail = -1;
    state.launchTimer = 0.0f;
    state.yaw = std::atan2(lookAt.x - point.x, lookAt.z - point.z);
    const Vec3 focus = point + Vec3{0.0f, kFocusHeight, 0.0f};
    currentCamera.yaw = state.yaw;
    currentCamera.focus = focus;
    players[0].camera.yaw = state.yaw;
    players[0].camera.focus = focus;
}
