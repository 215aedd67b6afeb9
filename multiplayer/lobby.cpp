#include "multiplayer/lobby.h"

namespace mp {

Lobby::~Lobby() { leave(); }

void Lobby::leave() {
    role = LobbyRole::None;
    running = false;
    ownId = -1;
    members.clear();
}

}  // namespace mp
