#include <algorithm>
#include <utility>

#include <SFML/Network/IpAddress.hpp>
#include <SFML/Network/UdpSocket.hpp>

#include "app/zirodarezaduza.h"
#include "multiplayer/network_settings.h"

namespace {

constexpr int kDiscoveryRetryFrames = 180;
constexpr float kPoseFollowRate = 15.0f;

}  // namespace

// The game's side of the lobby, once a frame in every screen: the LAN listener, the
// lobby's sockets, the match clock, smoothed poses, the lobby's events and the toasts.
void ZiroDarezaduza::updateMultiplayer(float dt) {
    updateDiscoveryListener();

    lobby.updateLobbyList(dt);
    lobby.pollLanJoin();
    lobby.updateRelay(dt);
    if (lobby.role == mp::Role::Host)
        lobby.updateHost(dt);
    else if (lobby.role == mp::Role::Client)
        lobby.updateClient(dt);

    if (lobby.running) lobby.matchClock += dt;

    const float t = std::min(kPoseFollowRate * dt, 1.0f);
    for (mp::Member& member : lobby.members) {
        member.stateAge += dt;
        member.shownPos = member.shownPos + (member.receivedPos - member.shownPos) * t;
    }

    dispatchLobbyEvents();

    for (MatchNote& note : matchNotes) note.timeLeft -= dt;
    std::erase_if(matchNotes, [](const MatchNote& note) { return note.timeLeft <= 0.0f; });
}

// Found lobbies are only listened for on the multiplayer home screen, outside a lobby.
// A failed bind is retried every few seconds while the screen stays open.
void ZiroDarezaduza::updateDiscoveryListener() {
    if (gameState != GameState::MultiplayerMenu || lobby.role != mp::Role::None) {
        lobby.discoverySocket.reset();
        lobby.foundLobbies.clear();
        lobby.discoveryRetryFrames = 0;
        return;
    }
    if (lobby.discoverySocket) return;
    const int frame = lobby.discoveryRetryFrames++;
    if (frame % kDiscoveryRetryFrames != 0) return;
    auto socket = std::make_unique<sf::UdpSocket>();
    if (socket->bind(mp::discoveryPort, sf::IpAddress::Any) != sf::Socket::Done) return;
    socket->setBlocking(false);
    lobby.discoverySocket = std::move(socket);
}

// Events raised while these are handled wait for the next frame.
void ZiroDarezaduza::dispatchLobbyEvents() {
    std::vector<mp::LobbyEvent> events = std::exchange(lobby.events, {});
    for (const mp::LobbyEvent& event : events) {
        switch (event.kind) {
        case mp::LobbyEvent::Kind::Joined:
            playSound(SoundId::Chime, 1.0f);
            if (testMode) logLine("  joined the lobby as player " + std::to_string(lobby.ownId));
            break;
        case mp::LobbyEvent::Kind::MatchStart: onMatchStart(event); break;
        case mp::LobbyEvent::Kind::MatchOver: onMatchOver(); break;
        case mp::LobbyEvent::Kind::Closed:
            if (testMode) logLine("  lost: " + event.text);
            if (inMatch || gameState == GameState::Lobby || gameState == GameState::MatchResults ||
                gameState == GameState::Paused) {
                inMatch = false;
                goToScreen(GameState::MultiplayerMenu);
            }
            break;
        case mp::LobbyEvent::Kind::Notice: pushMatchNote(event.text); break;
        case mp::LobbyEvent::Kind::HitTaken: takeMatchHit(event); break;
        case mp::LobbyEvent::Kind::BotHit: hitBot(event); break;
        }
    }
}
