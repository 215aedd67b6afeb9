#include "app/zirodarezaduza.h"

// Stand-ins until mastery is built: every player keeps a fresh player's level 1 and 3 hearts.
void ZiroDarezaduza::applyMastery(Player&, int) {}

void ZiroDarezaduza::addMasteryXp(int) {}
