#include "app/zirodarezaduza.h"

// Stand-in until rails and launches are built: the hero never grinds.
bool ZiroDarezaduza::updateRail(PlayerState&, float) { return false; }
