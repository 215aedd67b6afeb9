#include "app/zirodarezaduza.h"

// Stand-ins until the match autopilot and the "flow" scenario are built: the input driver
// already calls them where they belong, and they leave the frame's input as it is.
void ZiroDarezaduza::matchAutopilot() {}

void ZiroDarezaduza::testFlow() {}
