#pragma once

// Several real lobbies in one process, a host and its clients, stepped together as the
// per-frame driver steps each: the lobby list, the LAN join, the relay, then the host's
// or the client's own step, then the lobby clock and the members' pose smoothing.
// Events are collected per lobby. Time is what the test feeds; real waiting is only
// for threads, the loopback and the broker to catch up.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Network/UdpSocket.hpp>

#include "multiplayer/lobby.h"
#include "multiplayer/network_settings.h"

namespace nettest {

// One lobby frame in the driver's order.
inline void stepLobby(mp::Lobby& lobby, float dt) {
    lobby.updateLobbyList(dt);
    lobby.pollLanJoin();
    lobby.updateRelay(dt);
    if (lobby.role == mp::Role::Host)
        lobby.updateHost(dt);
    else if (lobby.role == mp::Role::Client)
        lobby.updateClient(dt);
    if (lobby.running) lobby.matchClock += dt;
    const float t = std::min(15.0f * dt, 1.0f);
    for (mp::Member& member : lobby.members) {
        member.stateAge += dt;
        member.shownPos = member.shownPos + (member.receivedPos - member.shownPos) * t;
    }
}

class LobbyWorld {
public:
    struct Machine {
        mp::Lobby lobby;
        std::vector<mp::LobbyEvent> events;

        bool closedWith(const std::string& text) const {
            return lobby.role == mp::Role::None && lobby.error == text &&
                   std::any_of(events.begin(), events.end(), [&](const mp::LobbyEvent& e) {
                       return e.kind == mp::LobbyEvent::Kind::Closed && e.text == text;
                   });
        }
    };

    Machine& add() {
        machines_.push_back(std::make_unique<Machine>());
        return *machines_.back();
    }

    // Binds the discovery port as the multiplayer screen's driver does.
    static bool listenForLobbies(mp::Lobby& lobby) {
        lobby.discoverySocket = std::make_unique<sf::UdpSocket>();
        if (lobby.discoverySocket->bind(mp::discoveryPort) != sf::Socket::Done) return false;
        lobby.discoverySocket->setBlocking(false);
        return true;
    }

    void frame(float dt) {
        for (const auto& machine : machines_) {
            stepLobby(machine->lobby, dt);
            for (mp::LobbyEvent& event : machine->lobby.events) machine->events.push_back(std::move(event));
            machine->lobby.events.clear();
        }
    }

    // Frames of dt until done() holds; false after wallSeconds of real time.
    bool runUntil(const std::function<bool()>& done, float dt = 0.0f, double wallSeconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        for (;;) {
            frame(dt);
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Frames with no time passing, so whatever is on its way arrives.
    void settle(double wallSeconds = 0.1) {
        runUntil([] { return false; }, 0.0f, wallSeconds);
    }

private:
    std::vector<std::unique_ptr<Machine>> machines_;
};

}  // namespace nettest
