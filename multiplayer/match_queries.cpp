/*
 * True only while in a match played for places, that is, any mode except Together.
 */
#include "app/zirodarezaduza.h"

bool ZiroDarezaduza::inCompetitiveMatch() const { return inMatch && matchMode != MatchMode::Together; }
