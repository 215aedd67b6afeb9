#include "app/zirodarezaduza.h"

// A match runs that is not played side by side through a chapter.
bool ZiroDarezaduza::inCompetitiveMatch() const { return inMatch && matchMode != MatchMode::Together; }
