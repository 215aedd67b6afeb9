/*
 * Opens a lobby as host. hostLobby binds the first free lobby port, lists the host as member 0,
 * and makes a UDP broadcaster for discovery when a port was bound. It then either starts the
 * online relay, leaving the invite code empty until the relay is ready, or makes a local code at
 * once. startPractice sets up an offline Battle lobby with no sockets at all.
 */
#include "multiplayer/fresh_random.h"
#include "multiplayer/invite_code.h"
#include "multiplayer/lobby.h"
#include "multiplayer/network_settings.h"
#include "multiplayer/player_names.h"
#include "platform/socket_options.h"

namespace mp {

namespace {

Member hostMember(const std::string& name, int hero) {
    Member host;
    // The host is always id 0. Ids handed out later start from nextId = 1.
    host.id = 0;
    host.name = cleanPlayerName(name);
    host.hero = hero;
    return host;
}

std::uint32_t randomRoomId() {
    const std::uint32_t room = freshRandomU32();
    // 0 is remapped to 1, so a room id is never 0.
    return room == 0 ? 1 : room;
}

}  // namespace

bool Lobby::hostLobby(bool online, const std::string& name, int hero) {
    // leave first closes any earlier role and its sockets.
    leave();
    error.clear();
    listener.setBlocking(false);

    portIndex = -1;
    for (int index = 0; index < lobbyPortCount; ++index) {
        if (listenOnPort(listener, lobbyPort(index)) == sf::Socket::Done) {
            portIndex = index;
            break;
        }
    }
    // Without a free port only an online host goes on, relying on the relay alone.
    if (portIndex < 0 && !online) {
        listener.close();
        error = "Couldn't start a lobby: the game's network ports are busy.";
        return false;
    }

    role = Role::Host;
    this->online = online;
    ownId = 0;
    nextId = 1;
    joined = true;
    running = false;
    members = {hostMember(name, hero)};
    ownHero = hero;
    localAddress = localNetworkAddress().toInteger();

    if (portIndex >= 0) {
        broadcaster = std::make_unique<sf::UdpSocket>();
        broadcaster->setBlocking(false);
        // If binding fails the host just sends no discovery datagrams.
        if (broadcaster->bind(sf::Socket::AnyPort) != sf::Socket::Done) broadcaster.reset();
    }

    if (online) {
        inviteCode.clear();
        status = "Connecting to the online relay...";
        brokerIndex = 0;
        roomId = randomRoomId();
        startHostRelay();
    } else {
        inviteCode = makeInviteCode(localAddress, portIndex, false);
        status = "Anyone on the same Wi-Fi can join with this code, or find the lobby in their list.";
    }
    return true;
}

bool Lobby::startPractice(const std::string& name, int hero) {
    leave();
    error.clear();
    role = Role::Host;
    offline = true;
    online = false;
    ownId = 0;
    nextId = 1;
    joined = true;
    mode = MatchMode::Battle;
    running = false;
    members = {hostMember(name, hero)};
    ownHero = hero;
    inviteCode.clear();
    status = "Offline practice - just you and the bots. No internet needed.";
    return true;
}

}  // namespace mp
