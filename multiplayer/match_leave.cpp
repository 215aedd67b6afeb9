#include "app/zirodarezaduza.h"

// Host: ends the running match for everyone, with places unless it is played Together.
void ZiroDarezaduza::endMatchForEveryone() { lobby.finishMatch(matchMode != MatchMode::Together); }

// Client: tells the host that this player lost one life.
void ZiroDarezaduza::reportOwnKnockOut() { lobby.reportKnockOut(lobby.ownId); }
