#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/TcpListener.hpp>
#include <SFML/Network/UdpSocket.hpp>

#include "multiplayer/closing_socket.h"
#include "multiplayer/found_lobby.h"
#include "multiplayer/lobby_event.h"
#include "multiplayer/match_mode.h"
#include "multiplayer/member.h"
#include "multiplayer/messages.h"
#include "multiplayer/peer.h"
#include "multiplayer/relay.h"
#include "multiplayer/wire_bytes.h"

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

    // Host: LobbyState to every welcomed client.
    void sendLobbyState();
    // Host: a Notice to every welcomed client and to this machine.
    void announce(const std::string& text);
    // A Notice event for this machine alone.
    void pushNotice(const std::string& text);
    // Leaves because of an error: keeps the text and raises a Closed event.
    void fail(const std::string& text);

    // Matches.
    void startMatch();
    void endMatch();
    void reportFinish(float time);
    void reportKnockOut(int attackerId);
    void routeHit(int attackerId, int targetId, int hitKind, int damage, float dirX, float dirZ);
    void finishMatch(bool ranked);
    // Host: a member finished the race or beat the chapter boss.
    void onFinish(int memberId, float time);
    // Host: a member lost a Battle life, credited to the attacker.
    void onKnockOut(int victimId, int attackerId);
    LobbyEvent makeStartEvent() const;

    // Per frame, in this order.
    void updateLobbyList(float dt);
    void pollLanJoin();
    void updateRelay(float dt);
    void updateHost(float dt);
    void updateClient(float dt);

    // Client: one packet from the host.
    void handleClientMessage(ByteView packet);
    // Host: one packet from a peer.
    void handleHostMessage(Peer& peer, ByteView packet);

    // Lobby over the relay.
    void startHostRelay();
    // Publishes what waits for the relay's other side at once; nothing without a relay.
    void sendRelayBatch();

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
    std::vector<ClosingSocket> closingSockets;  // host: refused connections being closed cleanly

private:
    void acceptConnections();
    // Closes the oldest connection of the kind that has not said Hello and drops it at
    // once; false when there is none.
    bool giveUpOldestUngreeted(bool relayPeers);
    void readPeer(Peer& peer);
    // Drops closed peers and their members; true when a member left.
    bool dropClosedPeers();
    // A connection's first packet: a readable Hello or the connection is closed.
    void greetPeer(Peer& peer, ByteView packet);
    void admitPeer(Peer& peer, const HelloMessage& hello);
    void refusePeer(Peer& peer, const std::string& reason);
    void applyWelcomedMessage(Peer& peer, Member& member, MessageType type, ByteView packet);
    // The next member id after nextId that no member or peer holds.
    int takeMemberId();
    bool holdsMemberId(int id) const;
    Member* findMember(int id);
    bool isMatchParticipant(const Member& member) const;
    bool tookPartInMatch(const Member& member) const;
    void queueOnWelcomed(const sf::Packet& packet);
    void sendDiscoveryDatagram();
    // The match ends once its time is up, or a race once everyone finished.
    void checkMatchEnd();
    // A Battle that lost a member ends once too few can still play.
    void checkDeparture();
    // Client: leaves any lobby and starts a join with this name and hero.
    void beginJoining(bool throughRelay, const std::string& name, int hero);
    // Client: Hello with this machine's name and hero, for the host link.
    sf::Packet makeHelloPacket() const;
    // Relay host: each client's payload to its relay peer, new clients added.
    void takeClientPayloads();
    // Relay client: its own block of each host payload to the host link.
    void takeHostPayloads();
};

}  // namespace mp
