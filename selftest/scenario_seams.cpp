#include "app/zirodarezaduza.h"

// Stand-in until the match autopilot is built: the input driver already calls it where it
// belongs, and it leaves the frame's input as it is.
void ZiroDarezaduza::matchAutopilot() {}
