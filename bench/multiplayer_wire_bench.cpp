/*
 * Times one round trip of the busiest lobby frame through the wire code: every message is encoded,
 * wrapped by appendFrame and appended to one byte stream, then a FrameDecoder splits that stream
 * back into packets, peekMessageType picks the message kind and decodeMessage reads each packet
 * back. The timed loop builds a fresh stream and decoder on each iteration, so no buffered bytes
 * carry over from one run to the next.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "multiplayer/frame_decoder.h"
#include "multiplayer/message_codec.h"

namespace {

// The busiest frame a lobby sees: a full LobbyState and the States of six players
// passed on to five others, written into packets and stream frames, then split from
// the stream and read back.
void encodeAndDecodePeakLobbyFrame(benchmark::State& state) {
    mp::LobbyStateMessage lobbyState;
    lobbyState.running = true;
    lobbyState.matchClock = 42.5f;
    for (int id = 0; id < 6; ++id)
        lobbyState.members.push_back({id, "Player " + std::to_string(id), id * 3, 0, 0.0f, id, 1, 3, id > 3, 1});

    std::vector<mp::ForwardedStateMessage> states;
    // Thirty forwarded States: i % 6 cycles the sender ids through 0 to 5, five States each.
    for (int i = 0; i < 30; ++i) {
        mp::ForwardedStateMessage forwarded;
        forwarded.memberId = i % 6;
        forwarded.report = {7, 1.5f * float(i), 2.0f, -3.25f * float(i), 0.7f, 0x0101, 3, 0.5f};
        states.push_back(forwarded);
    }

    std::size_t streamBytes = 0;
    for (auto _ : state) {
        mp::Bytes stream;
        mp::appendFrame(stream, mp::encodeMessage(lobbyState));
        for (const mp::ForwardedStateMessage& forwarded : states) mp::appendFrame(stream, mp::encodeMessage(forwarded));
        streamBytes = stream.size();

        mp::FrameDecoder decoder;
        decoder.push(stream);
        mp::Bytes packet;
        int readBack = 0;
        // Any packet whose type is not LobbyState is read as a ForwardedStateMessage, because the
        // stream holds only those two kinds.
        while (decoder.popFrame(packet)) {
            if (mp::peekMessageType(packet) == mp::MessageType::LobbyState) {
                mp::LobbyStateMessage decoded;
                readBack += mp::decodeMessage(packet, decoded) ? 1 : 0;
            } else {
                mp::ForwardedStateMessage decoded;
                readBack += mp::decodeMessage(packet, decoded) ? 1 : 0;
            }
        }
        // 31 is the one LobbyState plus the 30 forwarded States; a failed decode or a lost frame
        // leaves the count short and marks the run as an error.
        if (readBack != 31) state.SkipWithError("a message did not read back");
        benchmark::DoNotOptimize(readBack);
    }
    // Every iteration encodes the same messages, so the size kept from the last one stands for all
    // of them.
    state.counters["stream_bytes"] = double(streamBytes);
}
BENCHMARK(encodeAndDecodePeakLobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
