#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/checks/exact_copy.h"
#include "fuzz/checks/fuzz_check.h"
#include "multiplayer/mqtt_packets.h"

// What the broker sends the relay: the first byte sets the size of the pieces (1 to 64 bytes)
// the socket hands over, the rest is the stream. It is read whole and piece by piece, as the
// relay reads it: both must give the same packets and the same end, and every packet must
// hold what its kind's reader promises.

namespace {

using namespace mp;
using Status = MqttHeader::Status;

constexpr std::uint8_t kQosBits = 0x06;
constexpr std::size_t kMaxPieceSize = 64;

struct HeardPacket {
    std::uint8_t typeByte = 0;
    std::string body;
    bool operator==(const HeardPacket&) const = default;
};

struct StreamReading {
    std::vector<HeardPacket> packets;
    bool failed = false;  // a length the relay fails on
};

// A readable PUBLISH body is the topic as a string, the packet id when the QoS bits ask for
// one, then the payload: nothing else, nothing left out.
std::string checkPublish(std::uint8_t typeByte, std::string_view body) {
    Publication publication;
    if (!readMqttPublish(typeByte, body, publication)) return {};
    const std::size_t idSize = (typeByte & kQosBits) != 0 ? 2 : 0;
    const std::size_t topicEnd = 2 + publication.topic.size();
    if (topicEnd + idSize + publication.payload.size() != body.size()) return "a publication is not its body split";
    std::string rebuilt = mqttPublishBody(publication.topic, publication.payload);
    rebuilt.insert(topicEnd, body.substr(topicEnd, idSize));
    if (rebuilt != body) return "a publication does not rebuild its body";
    return {};
}

std::string checkPacket(const MqttPacket& packet) {
    if (packet.size < packet.body.size() + 2 || packet.size > packet.body.size() + 1 + kMqttMaxLengthBytes)
        return "a header of impossible size";
    if (packet.body.size() > kMqttMaxIncomingBody) return "a body over the limit was handed out";

    // Written again with the shortest length, it reads back the same.
    std::string again;
    appendMqttPacket(again, packet.typeByte, packet.body);
    MqttPacket reread;
    if (readMqttPacket(again, reread) != Status::Complete || reread.typeByte != packet.typeByte ||
        reread.body != packet.body || reread.size != again.size())
        return "a packet does not read back";
    if (again.size() > packet.size) return "the shortest length is longer than the one read";

    const std::string_view body = packet.body;
    switch (static_cast<MqttKind>(packet.typeByte >> 4)) {
        case MqttKind::ConnAck:
            if (mqttConnAckAccepted(body) && (body.size() < 2 || body[1] != 0))
                return "a CONNACK without return code 0 was accepted";
            return {};
        case MqttKind::SubAck:
            if (mqttSubAckAccepted(body) && (body.size() < 3 || body.find('\x80', 2) != std::string_view::npos))
                return "a SUBACK without codes or with a refusal was accepted";
            return {};
        case MqttKind::Publish:
            return checkPublish(packet.typeByte, body);
        default:
            return {};
    }
}

// Every packet at the front of the stream, one after another, until one has not all
// arrived or its length fails the relay.
std::string readWhole(std::string_view stream, StreamReading& reading) {
    std::size_t at = 0;
    for (;;) {
        MqttPacket packet;
        const Status status = readMqttPacket(stream.substr(at), packet);
        if (status == Status::Incomplete) return {};
        if (status != Status::Complete) {
            reading.failed = true;
            return {};
        }
        if (std::string fault = checkPacket(packet); !fault.empty()) return fault;
        if (packet.body.data() + packet.body.size() != stream.data() + at + packet.size)
            return "a body that does not end where its packet does";
        reading.packets.push_back({packet.typeByte, std::string(packet.body)});
        at += packet.size;
    }
}

// As the relay reads its socket: each piece is appended to the bytes not yet parsed, every
// whole packet is taken from their front, and the parsed bytes are dropped.
StreamReading readInPieces(std::string_view stream, std::size_t pieceSize) {
    StreamReading reading;
    std::string unparsed;
    for (std::size_t at = 0; at < stream.size() && !reading.failed; at += pieceSize) {
        unparsed.append(stream.substr(at, pieceSize));
        std::size_t parsed = 0;
        for (;;) {
            MqttPacket packet;
            const Status status = readMqttPacket(std::string_view(unparsed).substr(parsed), packet);
            if (status == Status::Incomplete) break;
            if (status != Status::Complete) {
                reading.failed = true;
                break;
            }
            reading.packets.push_back({packet.typeByte, std::string(packet.body)});
            parsed += packet.size;
        }
        unparsed.erase(0, parsed);
    }
    return reading;
}

std::string checkMqttPackets(const std::string& input) {
    if (input.empty()) return {};
    const std::size_t pieceSize = 1 + static_cast<std::uint8_t>(input[0]) % kMaxPieceSize;
    const ExactCopy stream(std::string_view(input).substr(1));

    StreamReading whole;
    if (std::string fault = readWhole(stream.text(), whole); !fault.empty()) return fault;
    const StreamReading pieces = readInPieces(stream.text(), pieceSize);
    if (pieces.packets != whole.packets) return "the pieces gave other packets than the whole stream";
    if (pieces.failed != whole.failed) return "the pieces and the whole stream end differently";
    return {};
}

}  // namespace

ZD_FUZZ_TARGET(mqtt_packets, checkMqttPackets);
