#include "app/zirodarezaduza.h"

void ZiroDarezaduza::updatePlaying(float) {}

void ZiroDarezaduza::updateSpecialStage(float) {}
