#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <SFML/Network/TcpSocket.hpp>

#include "bench/loopback_player.h"
#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/network_settings.h"

// Run through scripts/netns_run.sh so the lobby's port and its discovery datagram stay
// inside a private network namespace; either way they point at 127.0.0.1.

namespace {

constexpr int kPlayers = 5;
constexpr int kFramesPerSecond = 60;
constexpr float kFrameTime = 1.0f / kFramesPerSecond;

bool connectToHost(sf::TcpSocket& socket, const mp::Lobby& host) {
    return socket.connect(sf::IpAddress::LocalHost, host.listener.getLocalPort(), sf::seconds(2)) == sf::Socket::Done;
}

// A Battle hosted on loopback with five joined players, started; false with the
// benchmark skipped when that could not be set up.
bool startBattleWithPlayers(benchmark::State& state, mp::Lobby& host,
                            std::vector<std::unique_ptr<LoopbackPlayer>>& clients) {
    setenv("ZD_DISCOVERY_TARGET", "127.0.0.1", 1);
    setenv("ZD_LOCAL_ADDRESS", "127.0.0.1", 1);
    if (!host.hostLobby(false, "Alice", 0)) {
        state.SkipWithError("no lobby port free");
        return false;
    }
    for (int i = 0; i < kPlayers; ++i) {
        auto client = std::make_unique<LoopbackPlayer>();
        if (!connectToHost(client->socket, host)) {
            state.SkipWithError("could not connect on loopback");
            return false;
        }
        client->send(mp::encodeFrame(mp::encodeMessage(mp::HelloMessage{2, "zirodarezaduza", "P", 1})));
        clients.push_back(std::move(client));
    }
    for (int wait = 0; wait < 2000 && host.members.size() < kPlayers + 1; ++wait) {
        host.updateHost(0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (host.members.size() != kPlayers + 1) {
        state.SkipWithError("the players did not join");
        return false;
    }
    host.startMatch();
    return true;
}

// Each player's State every frame and a hit every second.
void sendPlayerTraffic(std::vector<std::unique_ptr<LoopbackPlayer>>& clients, const mp::Bytes& stateFrame,
                       long long frame) {
    for (int i = 0; i < kPlayers; ++i) {
        clients[i]->send(stateFrame);
        if (frame % kFramesPerSecond == 0)
            clients[i]->send(mp::encodeFrame(mp::encodeMessage(mp::HitMessage{(i + 1) % kPlayers + 1, {}})));
    }
}

// Only updateHost is timed.
void timeHostFrame(benchmark::State& state, mp::Lobby& host) {
    const auto started = std::chrono::steady_clock::now();
    host.updateHost(kFrameTime);
    const auto finished = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(finished - started).count());
    host.matchClock = 1.0f;  // a Battle that never runs out of time
}

mp::Bytes stateFrameOf(const mp::Lobby& host) {
    mp::StateMessage report;
    report.report.matchNumber = host.matchNumber;
    return mp::encodeFrame(mp::encodeMessage(report));
}

// One frame of a Battle host with five players who each send their state every frame
// and a hit every second: the host reads 5 States, forwards 20, routes the hits and
// keeps its lobby up.
void BM_LobbyHostBattleFrame(benchmark::State& state) {
    mp::Lobby host;
    std::vector<std::unique_ptr<LoopbackPlayer>> clients;
    if (!startBattleWithPlayers(state, host, clients)) return;

    const mp::Bytes stateFrame = stateFrameOf(host);
    long long frame = 0;
    long long packets = 0;
    for (auto _ : state) {
        sendPlayerTraffic(clients, stateFrame, frame);
        timeHostFrame(state, host);
        for (auto& client : clients) client->drain();
        ++frame;
        packets += kPlayers * kPlayers;  // in: 5 States; out: 20 forwarded
    }
    state.counters["packets_per_s"] = benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kIsRate);
    state.counters["members"] = static_cast<double>(host.members.size());
}
BENCHMARK(BM_LobbyHostBattleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

constexpr int kWaitingConnections = 3;
constexpr int kFloodPerPlayer = 150;

// The same Battle with eight connections: the five players also flood the host with
// Pings, as many a frame as it reads, and three more connections never say Hello
// (reconnecting whenever the host hangs up on them).
void BM_LobbyHostFloodedFrame(benchmark::State& state) {
    mp::Lobby host;
    std::vector<std::unique_ptr<LoopbackPlayer>> clients;
    if (!startBattleWithPlayers(state, host, clients)) return;
    std::array<std::unique_ptr<sf::TcpSocket>, kWaitingConnections> waiting;
    const auto reconnectHungUp = [&] {
        for (auto& socket : waiting) {
            char byte = 0;
            std::size_t received = 0;
            if (socket && socket->receive(&byte, 1, received) == sf::Socket::NotReady) continue;
            socket = std::make_unique<sf::TcpSocket>();
            connectToHost(*socket, host);
            socket->setBlocking(false);
        }
    };

    const mp::Bytes stateFrame = stateFrameOf(host);
    mp::Bytes flood;
    for (int i = 0; i < kFloodPerPlayer; ++i) mp::appendFrame(flood, mp::encodeMessage(mp::PingMessage{}));
    long long frame = 0;
    long long packets = 0;
    for (auto _ : state) {
        reconnectHungUp();
        sendPlayerTraffic(clients, stateFrame, frame);
        for (auto& client : clients) client->send(flood);
        timeHostFrame(state, host);
        for (auto& client : clients) client->drain();
        ++frame;
        packets += kPlayers * kPlayers + kPlayers * kFloodPerPlayer;
    }
    state.counters["packets_per_s"] = benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kIsRate);
    state.counters["peers"] = static_cast<double>(host.peers.size());
}
BENCHMARK(BM_LobbyHostFloodedFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
