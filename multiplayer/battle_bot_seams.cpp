#include "app/zirodarezaduza.h"

// Stand-ins until the Battle bots are built: no bots join, move or take hits.
void ZiroDarezaduza::updateBots(float) {}

void ZiroDarezaduza::spawnBots() { bots.clear(); }

void ZiroDarezaduza::hitBot(const mp::LobbyEvent&) {}
