#include "app/zirodarezaduza.h"

// Stand-ins until enemies, their shots and the level's hazards are built.
void ZiroDarezaduza::updateEnemies(float) {}

void ZiroDarezaduza::updateEnemyShots(float) {}

void ZiroDarezaduza::updateHazards(float) {}
