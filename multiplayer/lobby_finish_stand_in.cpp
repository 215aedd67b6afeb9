#include "multiplayer/lobby.h"

namespace mp {

// Stand-in until the lobby host and client are built: the finish is only counted, with
// the first finisher's time kept, as the host records it; no Finish message is sent and
// no match ends.
void Lobby::reportFinish(float time) {
    finishCount += 1;
    if (firstFinishClock < 0.0f) firstFinishClock = time;
}

}  // namespace mp
