#include "app/zirodarezaduza.h"

// Stand-ins until the special stage lands: it only enters the state and stands still.
void ZiroDarezaduza::startSpecialStage() {
    gameState = GameState::SpecialStage;
    stateTime = 0.0f;
    menuSelection = 0;
    eraseMode = false;
    eraseCandidate = -1;
}

void ZiroDarezaduza::updateSpecialStage(float) {}
