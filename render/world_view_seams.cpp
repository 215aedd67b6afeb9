#include "app/zirodarezaduza.h"

// Stand-ins until their figures are built: a puzzle's own pieces and the level's features
// (rails, pads, rings, relics, the trial, ambush walls, enemy variant gear) draw nothing yet.
void ZiroDarezaduza::drawPuzzle(const Puzzle&) {}

void ZiroDarezaduza::drawLevelObjects() {}
