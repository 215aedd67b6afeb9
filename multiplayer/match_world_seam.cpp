#include "app/zirodarezaduza.h"

// Stand-in until matches are built: outside a match there is nothing to add to the view.
void ZiroDarezaduza::drawMatchWorld(int, int, int, int) {}
