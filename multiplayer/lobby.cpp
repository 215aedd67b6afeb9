#include "multiplayer/lobby.h"

namespace mp {

Lobby::~Lobby() { leave(); }

void Lobby::leave() {
    role = LobbyRole::None;
    running = false;
    ownId = -1;
    members.clear();
    finishReports.clear();
}

void Lobby::reportFinish(float finishTime) { finishReports.push_back(finishTime); }

}  // namespace mp
