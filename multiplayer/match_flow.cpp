#include "app/zirodarezaduza.h"

void ZiroDarezaduza::updateMultiplayer(float) {}
