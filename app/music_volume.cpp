#include "app/zirodarezaduza.h"

// Stand-in until the music tracks land: no track plays, so there is nothing to set.
void ZiroDarezaduza::applyMusicVolume() {}
