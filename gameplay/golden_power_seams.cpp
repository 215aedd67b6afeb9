#include "app/zirodarezaduza.h"

// Stand-in until Viz's golden powers are built.
void ZiroDarezaduza::updateGoldenPowers(PlayerState&, float) {}
