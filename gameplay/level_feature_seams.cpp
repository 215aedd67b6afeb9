#include "app/zirodarezaduza.h"

// Stand-ins until the level's features are built: puzzles, regions and the Silence Chase,
// ambushes, the trial and combos.
void ZiroDarezaduza::updatePuzzles(float) {}

void ZiroDarezaduza::updateRegionsAndChase(float, float) {}

void ZiroDarezaduza::updateAmbushes(float) {}

void ZiroDarezaduza::updateTrial(float) {}

void ZiroDarezaduza::endCombo() { comboCount = 0; }
