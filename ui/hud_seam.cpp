#include "app/zirodarezaduza.h"

// Stand-in until the in-game HUD is built.
void ZiroDarezaduza::drawHud() {}
