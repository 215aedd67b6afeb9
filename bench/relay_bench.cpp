#include <benchmark/benchmark.h>

#include "multiplayer/relay.h"
#include "tests/support/net/fake_broker.h"
#include "tests/support/net/raw_mqtt.h"

namespace {

constexpr int kFramesPerSecond = 60;
const char* const kHostTopic = "zirodarezaduza/p2/0000beef/host";

// One frame of a host's relay under a steady stream of 200-byte publications from a
// broker on loopback (argument: publications per second). Each iteration is a frame:
// the frame's share of the stream is already waiting in the socket, then the relay's
// update reads and parses it and the owner takes every publication.
void BM_RelayUpdateUnderLoad(benchmark::State& state) {
    const int perSecond = static_cast<int>(state.range(0));
    nettest::FakeBroker broker;
    mp::Relay relay(mp::RelayBroker{"127.0.0.1", broker.port()}, "vxhostbench0", {kHostTopic});
    const auto step = [&] {
        relay.update(0.0f);
        broker.service();
    };
    const std::size_t handshakeSize =
        rawmqtt::connect("vxhostbench0").size() + rawmqtt::subscribe({kHostTopic}).size();
    if (!nettest::pumpUntil(step, [&] { return broker.heard().size() >= handshakeSize; }) ||
        !broker.reply(rawmqtt::connAck(0) + rawmqtt::subAck({0})) ||
        !nettest::pumpUntil(step, [&] { return relay.state == mp::Relay::State::Ready; })) {
        state.SkipWithError("the relay did not become Ready on loopback");
        return;
    }

    const std::string publication = rawmqtt::publish(kHostTopic, std::string(200, 'p'));
    long long frame = 0;
    long long sent = 0;
    long long taken = 0;
    std::string frameBytes;
    for (auto _ : state) {
        state.PauseTiming();
        ++frame;
        const long long due = frame * perSecond / kFramesPerSecond;
        frameBytes.clear();
        for (; sent < due; ++sent) frameBytes += publication;
        if (!frameBytes.empty()) broker.reply(frameBytes);
        state.ResumeTiming();

        relay.update(1.0f / kFramesPerSecond);
        while (!relay.received.empty()) {
            mp::Publication publicationTaken = std::move(relay.received.front());
            relay.received.pop_front();
            benchmark::DoNotOptimize(publicationTaken.payload.data());
            ++taken;
        }
    }
    if (relay.state != mp::Relay::State::Ready) state.SkipWithError("the relay failed under load");
    state.counters["load_per_s"] = perSecond;
    state.counters["publications"] = benchmark::Counter(double(taken), benchmark::Counter::kIsRate);
    state.counters["not_taken"] = double(sent - taken);
}
BENCHMARK(BM_RelayUpdateUnderLoad)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
