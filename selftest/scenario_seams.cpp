#include "app/zirodarezaduza.h"

// Stand-in until the "flow" scenario is built: the input driver already calls it where it
// belongs, and it leaves the frame's input as it is.
void ZiroDarezaduza::testFlow() {}
