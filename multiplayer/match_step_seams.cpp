#include "app/zirodarezaduza.h"

// Stand-ins until the match flow and the Battle bots are built.
void ZiroDarezaduza::updateMatchCountdown(float) {}

void ZiroDarezaduza::updateBots(float) {}

void ZiroDarezaduza::updateMatchPlayer(float) {}
