#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SFML/Network/TcpSocket.hpp>

#include "bench/loopback_player.h"
#include "multiplayer/lobby.h"
#include "multiplayer/message_codec.h"
#include "multiplayer/peer.h"
#include "multiplayer/relay_frames.h"
#include "tests/support/net/fake_broker.h"
#include "tests/support/net/raw_mqtt.h"
#include "tests/support/net/relay_payloads.h"

// The lobby's relay work: the framing of one batch each way, and one frame of an online
// host with a full lobby. Every socket is on 127.0.0.1; run through scripts/netns_run.sh
// to keep even the host's lobby port inside a private network namespace.

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kRelayPlayers = 3;
constexpr int kLanPlayers = 2;

mp::Bytes stateOf(int memberId, float x) {
    mp::ForwardedStateMessage state;
    state.memberId = memberId;
    state.report.x = x;
    state.report.z = -x;
    return mp::encodeMessage(state);
}

// A host batch for 5 relay players, each with the States of the 4 others and a
// LobbyState waiting: framed and published as the host does it, then read back by one
// client, which takes its own block into its host link.
void BM_RelayBatchBothWays(benchmark::State& state) {
    std::vector<std::unique_ptr<mp::Peer>> peers;
    for (int i = 0; i < 5; ++i) {
        auto peer = std::make_unique<mp::Peer>();
        peer->relayId = mp::hex8(0xA0000000u + static_cast<std::uint32_t>(i));
        peers.push_back(std::move(peer));
    }
    mp::LobbyStateMessage lobbyState;
    for (int i = 0; i < 6; ++i) lobbyState.members.push_back({i, "Player " + std::to_string(i)});
    const sf::Packet lobbyPacket = mp::makePacket(mp::encodeMessage(lobbyState));
    std::vector<sf::Packet> states;
    for (int i = 0; i < 6; ++i) states.push_back(mp::makePacket(stateOf(i, static_cast<float>(i))));

    mp::Peer reader;
    reader.relayId = peers[2]->relayId;
    std::size_t payloadBytes = 0;
    for (auto _ : state) {
        std::string payload;
        for (const auto& peer : peers) {
            for (int i = 0; i < 4; ++i) peer->queue(states[static_cast<std::size_t>(i)]);
            peer->queue(lobbyPacket);
            mp::appendHostBlock(payload, peer->relayId, mp::frameQueuedPackets(*peer));
        }
        for (const mp::RelayBlock& block : mp::readHostBlocks(payload))
            if (block.relayId == reader.relayId) reader.deliverFrames(mp::asBytes(block.frames), 0);
        payloadBytes = payload.size();
        benchmark::DoNotOptimize(reader.inQueue.size());
        reader.inQueue.clear();
    }
    state.SetItemsProcessed(state.iterations());  // items: batches
    state.counters["payload_bytes"] = static_cast<double>(payloadBytes);
}
BENCHMARK(BM_RelayBatchBothWays)->Unit(benchmark::kMicrosecond);

// One frame of an online host with a full lobby: 3 players through the relay (a broker
// on loopback plays their publications) and 2 on the LAN, each sending its State 20
// times a second. Only the host's own step is timed: updateRelay and updateHost.
void BM_OnlineHostFrame(benchmark::State& state) {
    setenv("ZD_DISCOVERY_TARGET", "127.0.0.1", 1);
    setenv("ZD_LOCAL_ADDRESS", "127.0.0.1", 1);
    nettest::FakeBroker broker;
    const std::string row = "127.0.0.1:" + std::to_string(broker.port());
    setenv("ZD_RELAY_BROKERS", (row + "," + row).c_str(), 1);

    mp::Lobby host;
    if (!broker.listening() || !host.hostLobby(true, "Hana", 0) || host.portIndex < 0) {
        state.SkipWithError("no port free on loopback");
        return;
    }
    const std::string hostTopic = mp::relayTopic(host.roomId, mp::hostTopicName);
    const auto step = [&](float dt) {
        host.updateRelay(dt);
        host.updateHost(dt);
        broker.service();
    };
    if (!nettest::pumpUntil([&] { step(0.0f); },
                            [&] {
                                const std::size_t at = broker.heard().find(hostTopic);
                                return at != std::string::npos && broker.heard().size() > at + hostTopic.size();
                            }) ||
        !broker.reply(rawmqtt::connAck(0) + rawmqtt::subAck({0})) ||
        !nettest::pumpUntil([&] { step(0.0f); }, [&] { return !host.inviteCode.empty(); })) {
        state.SkipWithError("the host's relay did not become Ready");
        return;
    }

    std::vector<std::string> relayIds;
    for (int i = 0; i < kRelayPlayers; ++i) {
        relayIds.push_back(mp::hex8(0xB0000000u + static_cast<std::uint32_t>(i)));
        const mp::Bytes hello = mp::encodeMessage(mp::HelloMessage{2, "zirodarezaduza", "Remote", i});
        broker.reply(rawmqtt::publish(hostTopic, relayIds.back() + relaytext::frame(hello)));
    }
    std::vector<std::unique_ptr<LoopbackPlayer>> lanPlayers;
    for (int i = 0; i < kLanPlayers; ++i) {
        auto player = std::make_unique<LoopbackPlayer>();
        if (player->socket.connect(sf::IpAddress::LocalHost, host.listener.getLocalPort(), sf::seconds(2)) !=
            sf::Socket::Done) {
            state.SkipWithError("could not connect on loopback");
            return;
        }
        player->send(mp::encodeFrame(mp::encodeMessage(mp::HelloMessage{2, "zirodarezaduza", "Local", i})));
        lanPlayers.push_back(std::move(player));
    }
    if (!nettest::pumpUntil([&] { step(0.0f); }, [&] { return host.members.size() == 6; })) {
        state.SkipWithError("the players did not join");
        return;
    }

    mp::StateMessage report;
    const mp::Bytes stateFrame = mp::encodeFrame(mp::encodeMessage(report));
    const std::string relayState = relaytext::frame(mp::encodeMessage(report));
    std::string relayStates;
    for (const std::string& id : relayIds) relayStates += rawmqtt::publish(hostTopic, id + relayState);

    long long frame = 0;
    long long batches = 0;
    for (auto _ : state) {
        if (frame % 3 == 0) {
            for (auto& player : lanPlayers) player->send(stateFrame);
            broker.reply(relayStates);
        }
        const float timerBefore = host.relaySendTimer;
        const auto started = std::chrono::steady_clock::now();
        host.updateRelay(1.0f / kFramesPerSecond);
        host.updateHost(1.0f / kFramesPerSecond);
        const auto finished = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(finished - started).count());
        if (host.relaySendTimer < timerBefore) ++batches;

        broker.service();
        broker.take(broker.heard().size());
        for (auto& player : lanPlayers) player->drain();
        ++frame;
    }
    if (host.role != mp::Role::Host || host.members.size() != 6) state.SkipWithError("the lobby fell apart");
    state.counters["relay_batches_per_game_s"] =
        static_cast<double>(batches) * kFramesPerSecond / static_cast<double>(std::max<long long>(frame, 1));
    state.counters["members"] = static_cast<double>(host.members.size());
}
BENCHMARK(BM_OnlineHostFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
