/*
 * Destruction leaves the lobby; a client counts as in one only once welcomed.
 */
#include "multiplayer/lobby.h"

namespace mp {

Lobby::~Lobby() { leave(); }

bool Lobby::inLobby() const { return role == Role::Host || (role == Role::Client && joined); }

}  // namespace mp
