/*
 * Registers the game's actions with their default keys and sets the screen's footer note.
 * addAction gives each action the next index, so the call order fixes every action's number.
 */
#include "app/controls/controls.h"

namespace controls {

namespace {

namespace key {
// These codes are the ones key_names.cpp shows under the same names, for example 57 "Space", 38
// "Left Shift" and 71 "Left".
enum : int {
    A = 0, C = 2, D = 3, E = 4, F = 5, G = 6, J = 9, K = 10, P = 15, Q = 16, S = 18, T = 19, V = 21, W = 22, X = 23,
    LShift = 38, Space = 57, Left = 71, Right = 72, Up = 73, Down = 74,
};
}  // namespace key

}  // namespace

void addGameActions(Controls& controls) {
    // The first key goes to the Key column and any more to the Also columns; Ability fills all
    // three.
    controls.addAction("Forward", "Run away from the camera", {key::W, key::Up});
    controls.addAction("Back", "Run toward the camera", {key::S, key::Down});
    controls.addAction("Left", "Run left", {key::A, key::Left});
    controls.addAction("Right", "Run right", {key::D, key::Right});
    controls.addAction("Jump", "Jump, and your hero's air move", {key::Space});
    controls.addAction("Spin", "Spin attack (left click works too)", {key::J, key::X});
    controls.addAction("Ability", "Your hero's special ability", {key::K, key::LShift, key::C});
    controls.addAction("Transform", "Take your hero's Form", {key::F});
    controls.addAction("Turn left", "Turn the camera left", {key::Q});
    controls.addAction("Turn right", "Turn the camera right", {key::E});
    controls.addAction("Pause", "Pause the game (Esc always works too)", {key::P});
    controls.addAction("Golden Breath", "Viz only: breathe golden fire-light (pad: Back)", {key::G});
    controls.addAction("Golden Flight", "Viz only: hold to fly, Jump rises, Ability sinks (pad: hold L3)", {key::V});
    controls.addAction("Golden Rain", "Viz only: Domain Expansion when it's charged (pad: R3)", {key::T});
    // The note is drawn under the list when it is not empty.
    controls.footerNote = "These keys work in Multiplayer too. Gamepads and the touch buttons work everywhere.";
}

}  // namespace controls
