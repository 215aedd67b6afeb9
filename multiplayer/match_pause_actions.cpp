#include "app/zirodarezaduza.h"

// Host: ends the running match for everyone, with places unless it is played Together.
void ZiroDarezaduza::endMatchForEveryone() { lobby.endMatch(); }

// Leaving a Battle costs a life, reported as a fall with no one credited.
void ZiroDarezaduza::reportOwnKnockOut() { lobby.reportKnockOut(lobby.ownId); }
