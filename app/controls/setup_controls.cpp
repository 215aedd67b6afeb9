#include "app/data_folder.h"
#include "app/zirodarezaduza.h"

namespace {

enum Key : int {
    A = 0, C = 2, D = 3, E = 4, F = 5, G = 6, J = 9, K = 10, P = 15, Q = 16, S = 18, T = 19, V = 21, W = 22, X = 23,
    LShift = 38, Space = 57, Left = 71, Right = 72, Up = 73, Down = 74,
};

}  // namespace

void ZiroDarezaduza::setupControls() {
    controls.filePath = dataDirectory() + "controls.txt";
    controls.addAction("Forward", "Run away from the camera", {W, Up});
    controls.addAction("Back", "Run toward the camera", {S, Down});
    controls.addAction("Left", "Run left", {A, Left});
    controls.addAction("Right", "Run right", {D, Right});
    controls.addAction("Jump", "Jump, and your hero's air move", {Space});
    controls.addAction("Spin", "Spin attack (left click works too)", {J, X});
    controls.addAction("Ability", "Your hero's special ability", {K, LShift, C});
    controls.addAction("Transform", "Take your hero's Form", {F});
    controls.addAction("Turn left", "Turn the camera left", {Q});
    controls.addAction("Turn right", "Turn the camera right", {E});
    controls.addAction("Pause", "Pause the game (Esc always works too)", {P});
    controls.addAction("Golden Breath", "Viz only: breathe golden fire-light (pad: Back)", {G});
    controls.addAction("Golden Flight", "Viz only: hold to fly, Jump rises, Ability sinks (pad: hold L3)", {V});
    controls.addAction("Golden Rain", "Viz only: Domain Expansion when it's charged (pad: R3)", {T});
    controls.footerNote = "These keys work in Multiplayer too. Gamepads and the touch buttons work everywhere.";
    controls.activePredicate = [this] { return mainWindow && mainWindow->hasFocus(); };
    controls.load();
}
