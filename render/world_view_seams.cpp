#include "app/zirodarezaduza.h"

// Stand-in until their figures are built: the level's features (rails, pads, rings,
// relics, the trial, ambush walls, enemy variant gear) draw nothing yet.
void ZiroDarezaduza::drawLevelObjects() {}
