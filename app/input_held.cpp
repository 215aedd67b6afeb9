/*
 * Reads the held state of keys, pads and mouse once a frame's events are drained. applyHeldDevices
 * gathers player one's bound keys and player two's fixed keys into held flags and a move vector.
 * It lets each player's pad stick replace that move and its buttons add flags. It then writes the
 * move, limited to length 1, into input and player2Input, and turns player one's camera by mouse
 * look.
 */
#include <algorithm>
#include <cmath>

#include <SFML/Window/Mouse.hpp>

#include "app/input_rules.h"
#include "app/zirodarezaduza.h"

namespace {

constexpr float kStickDeadZone = 0.2f;
constexpr float kCameraStickDeadZone = 0.25f;
constexpr float kMouseLookYaw = 0.006f;
constexpr float kMouseLookPitch = 0.004f;
constexpr float kCameraHoldTime = 2.0f;

using Key = sf::Keyboard::Key;

bool actionHeld(const ZiroDarezaduza& game, const DeviceSample& devices, int action) {
    const std::vector<controls::Action>& actions = game.controls.actions;
    if (action < 0 || action >= int(actions.size())) return false;
    for (const int key : actions[action].keys) {
        // -1 marks an empty key slot; keys reserved for player two are skipped in two-player mode,
        // as in boundActionKey.
        if (key == -1 || (game.twoPlayerMode && reservedForPlayerTwo(key))) continue;
        if (devices.held(key)) return true;
    }
    return false;
}

// A pad's stick replaces the keys' move once it leaves the dead zone; its buttons add to the held flags.
void readPad(const PadSample& pad, InputState& target, sf::Vector2f& move) {
    if (!pad.connected) return;
    // Axes are scaled from -100..100 to -1..1 and y is negated so a push up moves forward: x 30, y
    // -50 gives move (0.3, 0.5). Past the dead zone on either axis, the stick replaces the keys'
    // move.
    const float x = pad.x / 100.0f, y = pad.y / 100.0f;
    if (std::abs(x) > kStickDeadZone || std::abs(y) > kStickDeadZone) move = {x, -y};
    const float turn = pad.u / 100.0f;
    if (std::abs(turn) > kCameraStickDeadZone) target.cameraTurn += turn;
    if (pad.button(0)) target.jumpHeld = true;
    if (pad.button(1) || pad.button(3)) target.abilityHeld = true;
    if (pad.button(8)) target.flightHeld = true;
}

void setMove(InputState& target, sf::Vector2f move) {
    // A zero move leaves moveX and moveForward at their frame-start values; a diagonal of two
    // keys, length 1.414, becomes (0.707, 0.707), while a short stick push is kept as is.
    if (std::abs(move.x) + std::abs(move.y) <= 0.0f) return;
    const float length = std::sqrt(move.x * move.x + move.y * move.y);
    if (length > 1.0f) move /= length;
    target.moveX = move.x;
    target.moveForward = move.y;
}

sf::Vector2f keyboardMove(bool forward, bool back, bool left, bool right) {
    sf::Vector2f move;
    // Opposite keys cancel: back after forward gives 0, as does right after left.
    if (forward) move.y = 1.0f;
    if (back) move.y -= 1.0f;
    if (left) move.x = -1.0f;
    if (right) move.x += 1.0f;
    return move;
}

sf::Vector2f playerOneKeys(ZiroDarezaduza& game, const DeviceSample& devices) {
    auto held = [&](int action) { return actionHeld(game, devices, action); };
    InputState& input = game.input;
    if (held(controls::Jump)) input.jumpHeld = true;
    if (held(controls::Ability)) input.abilityHeld = true;
    if (held(controls::GoldenFlight)) input.flightHeld = true;
    if (held(controls::TurnLeft)) input.cameraTurn -= 1.0f;
    if (held(controls::TurnRight)) input.cameraTurn += 1.0f;
    return keyboardMove(held(controls::Forward), held(controls::Back), held(controls::Left), held(controls::Right));
}

sf::Vector2f playerTwoKeys(ZiroDarezaduza& game, const DeviceSample& devices) {
    // Player two's keys are fixed, not bound, and count only in two-player mode.
    if (!game.twoPlayerMode) return {};
    InputState& second = game.player2Input;
    if (devices.held(Key::RControl) || devices.held(Key::Numpad0)) second.jumpHeld = true;
    if (devices.held(Key::Enter) || devices.held(Key::Numpad2)) second.abilityHeld = true;
    if (devices.held(Key::Delete) || devices.held(Key::Numpad4)) second.cameraTurn -= 1.0f;
    if (devices.held(Key::PageDown) || devices.held(Key::Numpad6)) second.cameraTurn += 1.0f;
    return keyboardMove(devices.held(Key::Up), devices.held(Key::Down), devices.held(Key::Left),
                        devices.held(Key::Right));
}

void turnByMouseLook(ZiroDarezaduza& game, const DeviceSample& devices) {
    if (!game.mouseLook) return;
    // Leaving Playing ends mouse look and shows the cursor again.
    if (game.gameState != GameState::Playing) {
        game.mouseLook = false;
        showCursor(game.mainWindow, true);
        return;
    }
    // The cursor's offset from the anchor turns the camera: 10 pixels right turns yaw by -0.06,
    // and pitch stays within -0.35 to 0.8. The cursor is then put back on the anchor so each frame
    // reads a fresh offset.
    const sf::Vector2i d = devices.mouse - game.mouseLookAnchor;
    PlayerCamera& camera = game.players[0].camera;
    camera.yaw -= float(d.x) * kMouseLookYaw;
    camera.pitch = std::clamp(camera.pitch + float(d.y) * kMouseLookPitch, -0.35f, 0.8f);
    if (d == sf::Vector2i()) return;
    if (game.mainWindow) sf::Mouse::setPosition(game.mouseLookAnchor, *game.mainWindow);
    game.cameraHoldTimer = kCameraHoldTime;
}

}  // namespace

void ZiroDarezaduza::applyHeldDevices(const DeviceSample& devices) {
    // Without focus, no held input is read this frame.
    if (!devices.focused) return;
    sf::Vector2f move = playerOneKeys(*this, devices);
    sf::Vector2f secondMove = playerTwoKeys(*this, devices);

    const bool secondPad = devices.pads[1].connected;
    const int firstPad = padOfPlayer(0, twoPlayerMode, secondPad);
    if (firstPad >= 0) readPad(devices.pads[firstPad], input, move);
    pollSecondPad(padOfPlayer(1, twoPlayerMode, secondPad), devices, player2Input, secondMove);

    setMove(input, move);
    setMove(player2Input, secondMove);
    turnByMouseLook(*this, devices);
}

void ZiroDarezaduza::pollSecondPad(int padIndex, const DeviceSample& devices, InputState& target,
                                   sf::Vector2f& stick) {
    if (padIndex < 0 || padIndex >= kLocalPads) return;
    readPad(devices.pads[padIndex], target, stick);
}
