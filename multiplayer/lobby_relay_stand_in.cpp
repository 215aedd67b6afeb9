#include "multiplayer/lobby.h"

namespace mp {

// Stand-ins until the lobby over the relay is built: an online host makes no relay
// yet, so it keeps waiting for its online code, and there are no relay batches.
void Lobby::startHostRelay() {}

void Lobby::sendRelayBatch() {}

}  // namespace mp
