#include "app/zirodarezaduza.h"

// Stand-ins until boss arenas and fights are built: no fight starts and no hit lands.
bool ZiroDarezaduza::hitBoss() { return false; }

void ZiroDarezaduza::updateBossArena(float, bool) {}
