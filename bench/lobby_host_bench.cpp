#include <benchmark/benchmark.h>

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

// One frame of a Battle host with five players who each send their state every frame
// and a hit every second: the host reads 5 States, forwards 20, routes the hits and
// keeps its lobby up. Only updateHost is timed.
void BM_LobbyHostBattleFrame(benchmark::State& state) {
    setenv("ZD_DISCOVERY_TARGET", "127.0.0.1", 1);
    setenv("ZD_LOCAL_ADDRESS", "127.0.0.1", 1);
    mp::Lobby host;
    if (!host.hostLobby(false, "Alice", 0)) {
        state.SkipWithError("no lobby port free");
        return;
    }
    std::vector<std::unique_ptr<LoopbackPlayer>> clients;
    for (int i = 0; i < kPlayers; ++i) {
        auto client = std::make_unique<LoopbackPlayer>();
        if (client->socket.connect(sf::IpAddress::LocalHost, host.listener.getLocalPort(), sf::seconds(2)) !=
            sf::Socket::Done) {
            state.SkipWithError("could not connect on loopback");
            return;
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
        return;
    }
    host.startMatch();

    mp::StateMessage report;
    report.report.matchNumber = host.matchNumber;
    const mp::Bytes stateFrame = mp::encodeFrame(mp::encodeMessage(report));
    long long frame = 0;
    long long packets = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPlayers; ++i) {
            clients[i]->send(stateFrame);
            if (frame % kFramesPerSecond == 0)
                clients[i]->send(mp::encodeFrame(mp::encodeMessage(mp::HitMessage{(i + 1) % kPlayers + 1, {}})));
        }
        const auto started = std::chrono::steady_clock::now();
        host.updateHost(1.0f / kFramesPerSecond);
        const auto finished = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(finished - started).count());
        host.matchClock = 1.0f;  // a Battle that never runs out of time
        for (auto& client : clients) client->drain();
        ++frame;
        packets += kPlayers * kPlayers;  // in: 5 States; out: 20 forwarded
    }
    state.counters["packets_per_s"] = benchmark::Counter(static_cast<double>(packets), benchmark::Counter::kIsRate);
    state.counters["members"] = static_cast<double>(host.members.size());
}
BENCHMARK(BM_LobbyHostBattleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
