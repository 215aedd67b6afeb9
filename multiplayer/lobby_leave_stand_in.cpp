#include "multiplayer/lobby.h"

namespace mp {

// Stand-in until the lobby host and client are built: closes every connection and
// returns to no role, without the goodbye messages that a host or a welcomed client
// sends first.
void Lobby::leave() {
    joinJob.reset();
    for (const auto& peer : peers)
        if (peer->socket) peer->socket->disconnect();
    peers.clear();
    if (hostLink && hostLink->socket) hostLink->socket->disconnect();
    hostLink.reset();
    relay.reset();
    listener.close();
    broadcaster.reset();

    role = Role::None;
    members.clear();
    joined = false;
    running = false;
    offline = false;
    inviteCode.clear();
    status.clear();
}

}  // namespace mp
