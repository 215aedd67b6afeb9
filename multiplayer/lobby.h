#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/TcpListener.hpp>
#include <SFML/Network/UdpSocket.hpp>

#include "multiplayer/found_lobby.h"
#include "multiplayer/lobby_event.h"
#include "multiplayer/match_mode.h"
#include "multiplayer/member.h"
#include "multiplayer/peer.h"
#include "multiplayer/relay.h"

namespace mp {

enum class Role : int { None = 0, Host = 1, Client = 2 };

// State a LAN connect thread shares with the lobby.
struct Job;

// The one multiplayer lobby of the game, host or client side. Everything runs on the
// main thread; sockets are serviced once a frame.
class Lobby {
public:
    Lobby() = default;
    ~Lobby();
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    // A host, or a client once welcomed.
    bool inLobby() const;

    // Opening, joining and leaving.
    bool hostLobby(bool online, const std::string& name, int hero);
    bool startPractice(const std::string& name, int hero);
    bool joinLan(const sf::IpAddress& address, std::uint16_t port, const std::string& name, int hero);
    bool joinOnline(std::uint32_t roomId, int brokerIndex, const std::string& name, int hero);
    // Closes or leaves the lobby and returns to no role; error, mode, map, region,
    // match number and the found lobbies stay.
    void leave();
    // Lobby settings and bots.
    void setHero(int hero);
    void setMatchSettings(std::uint8_t mode, int mapIndex, int region);
    bool addBot(int hero, int level);
    void removeBots();
    void setBot(int memberId, int hero, int level);

    // Matches.
    void startMatch();
    void endMatch();
    void reportFinish(float time);
    void reportKnockOut(int attackerId);
    void routeHit(int attackerId, int targetId, int hitKind, int damage, float dirX, float dirZ);
    void finishMatch(bool ranked);

    // Per frame, in this order.
    void updateLobbyList(float dt);
    void pollLanJoin();
    void updateRelay(float dt);
    void updateHost(float dt);
    void updateClient(float dt);

    Role role = Role::None;
    bool online = false;
    std::string inviteCode;
    std::string status;  // one line for the lobby screen
    std::string error;   // the last failure; survives leave
    std::vector<Member> members;  // at most six, the host first
    int ownId = 0;
    bool joined = false;  // host: while hosting; client: since Welcome
    MatchMode mode = MatchMode::Battle;
    int mapIndex = 0;  // chapter (Together), course (races) or arena (Battle)
    int region = 0;    // starting region of a Together match
    bool running = false;
    int matchNumber = 0;
    float matchClock = 0.0f;  // seconds since the lobby started the match, countdown included
    std::vector<FoundLobby> foundLobbies;  // at most eight
    bool offline = false;  // practice: no sockets at all
    sf::TcpListener listener;
    std::vector<std::unique_ptr<Peer>> peers;
    std::unique_ptr<Peer> hostLink;
    std::unique_ptr<sf::UdpSocket> broadcaster;
    std::unique_ptr<sf::UdpSocket> discoverySocket;
    std::shared_ptr<Job> joinJob;
    std::vector<LobbyEvent> events;  // in the order raised
    std::unique_ptr<Relay> relay;
    std::uint32_t roomId = 0;
    int brokerIndex = 0;
    std::string relayId;  // client: 8 lower-case hex digits
    float relaySendTimer = 0.0f;
    std::uint32_t localAddress = 0;
    int portIndex = 0;  // listening on lobby port 0..3; -1 none
    int nextId = 1;
    int finishCount = 0;
    int discoveryRetryFrames = 0;
    float broadcastTimer = 0.0f;
    float lobbyStateTimer = 0.0f;
    float pingTimer = 0.0f;
    float firstFinishClock = -1.0f;
    std::uint32_t seed = 1;
    std::string ownName;
    int ownHero = 0;
};

}  // namespace mp
