#include "app/zirodarezaduza.h"

// Stand-ins until their figures are built: a puzzle's own pieces and Viz's breath and
// domain draw nothing yet.
void ZiroDarezaduza::drawPuzzle(const Puzzle&) {}

void ZiroDarezaduza::drawGoldenPowers() {}
