#include "app/zirodarezaduza.h"

// Stand-ins until their figures are built: the level's features (rails, pads, rings,
// relics, the trial, ambush walls, enemy variant gear) and Viz's breath and domain draw
// nothing yet.
void ZiroDarezaduza::drawLevelObjects() {}

void ZiroDarezaduza::drawGoldenPowers() {}
