#include "app/zirodarezaduza.h"

// Stand-in until the match HUD is built; outside a match it draws nothing.
void ZiroDarezaduza::drawMatchHud() {}
