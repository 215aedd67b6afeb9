#include "app/zirodarezaduza.h"

void ZiroDarezaduza::updatePlaying(float) { updateDebugPanelClicks(); }

void ZiroDarezaduza::updateSpecialStage(float) {}

// Stand-in until the special stage lands: it only enters the state.
void ZiroDarezaduza::startSpecialStage() {
    gameState = GameState::SpecialStage;
    stateTime = 0.0f;
    menuSelection = 0;
    eraseMode = false;
    eraseCandidate = -1;
}
