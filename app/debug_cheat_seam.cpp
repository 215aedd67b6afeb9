#include "app/zirodarezaduza.h"

// Stand-in until the debug mode's cheats are built.
void ZiroDarezaduza::applyCheat(int) {}
