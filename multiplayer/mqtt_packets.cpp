/*
 * Builds and parses MQTT 3.1.1 packets: connect, subscribe and publish bodies go out through
 * appendMqttPacket, and received bytes are split into packets by readMqttPacket and then read by
 * the ConnAck, SubAck and Publish readers. Everything works on std::string bytes; parsed bodies
 * are views into the caller's buffer.
 */
#include "multiplayer/mqtt_packets.h"

#include <algorithm>

namespace mp {

namespace {

constexpr std::uint8_t kQosBits = 0x06;
constexpr unsigned char kSubAckFailure = 0x80;

void appendU16(std::string& out, std::size_t value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

std::size_t readU16(std::string_view data, std::size_t at) {
    return (static_cast<std::size_t>(static_cast<unsigned char>(data[at])) << 8) |
           static_cast<unsigned char>(data[at + 1]);
}

}  // namespace

// Remaining length is base-128, low seven bits first, high bit meaning more follows: 321 is
// written as 0xC1 0x02.
void appendMqttRemainingLength(std::string& out, std::uint32_t length) {
    length = std::min(length, kMqttMaxRemainingLength);
    do {
        std::uint8_t digit = length & 0x7F;
        length >>= 7;
        if (length > 0) digit |= 0x80;
        out += static_cast<char>(digit);
    } while (length > 0);
}

void appendMqttString(std::string& out, std::string_view text) {
    // Strings carry a two-byte big-endian length, so text over 65535 bytes is cut.
    const std::size_t size = std::min<std::size_t>(text.size(), 0xFFFF);
    appendU16(out, size);
    out.append(text.data(), size);
}

void appendMqttPacket(std::string& out, std::uint8_t typeByte, std::string_view body) {
    out += static_cast<char>(typeByte);
    appendMqttRemainingLength(out, static_cast<std::uint32_t>(
                                       std::min<std::size_t>(body.size(), kMqttMaxRemainingLength)));
    out.append(body.data(), body.size());
}

std::string mqttConnectBody(std::string_view clientId) {
    std::string body;
    appendMqttString(body, "MQTT");
    body += static_cast<char>(0x04);  // protocol level 4: MQTT 3.1.1
    body += static_cast<char>(0x02);  // clean session; no will, user name or password
    appendU16(body, 30);              // keep-alive in seconds
    appendMqttString(body, clientId);
    return body;
}

std::string mqttSubscribeBody(const std::vector<std::string>& topics) {
    std::string body;
    appendU16(body, 1);  // packet identifier
    for (const std::string& topic : topics) {
        appendMqttString(body, topic);
        body += static_cast<char>(0x00);  // QoS 0
    }
    return body;
}

std::string mqttPublishBody(std::string_view topic, std::string_view payload) {
    std::string body;
    // No packet identifier follows the topic, which suits QoS 0 publishes only.
    body.reserve(2 + topic.size() + payload.size());
    appendMqttString(body, topic);
    body.append(payload.data(), payload.size());
    return body;
}

MqttHeader readMqttHeader(std::string_view data, std::uint64_t maxBody) {
    MqttHeader header;
    // Fewer than two bytes, or a length whose bytes haven't all arrived, returns the header with
    // its default status.
    if (data.size() < 2) return header;
    header.typeByte = static_cast<std::uint8_t>(data[0]);
    std::uint64_t length = 0;
    int shift = 0;
    for (int i = 0; i < kMqttMaxLengthBytes; ++i) {
        const std::size_t at = 1 + static_cast<std::size_t>(i);
        if (at >= data.size()) return header;
        const auto digit = static_cast<unsigned char>(data[at]);
        length |= static_cast<std::uint64_t>(digit & 0x7F) << shift;
        shift += 7;
        if ((digit & 0x80) == 0) {
            header.headerSize = at + 1;
            header.bodySize = length;
            header.status = length > maxBody ? MqttHeader::Status::TooLarge
                                             : MqttHeader::Status::Complete;
            return header;
        }
    }
    // Every allowed length byte had its continuation bit set.
    header.status = MqttHeader::Status::Malformed;
    return header;
}

MqttHeader::Status readMqttPacket(std::string_view data, MqttPacket& out, std::uint64_t maxBody) {
    const MqttHeader header = readMqttHeader(data, maxBody);
    if (header.status != MqttHeader::Status::Complete) return header.status;
    // A body not fully received returns Incomplete and fills nothing: a 2-byte header with
    // bodySize 5 needs 7 bytes, and size then reports those 7 to drop from the buffer.
    if (data.size() - header.headerSize < header.bodySize) return MqttHeader::Status::Incomplete;
    const auto bodySize = static_cast<std::size_t>(header.bodySize);
    out.typeByte = header.typeByte;
    // body is a view into data, valid only while the caller's buffer is unchanged.
    out.body = data.substr(header.headerSize, bodySize);
    out.size = header.headerSize + bodySize;
    return MqttHeader::Status::Complete;
}

bool mqttConnAckAccepted(std::string_view body) {
    // ConnAck's second byte is the return code; 0 means accepted.
    return body.size() >= 2 && body[1] == 0;
}

bool mqttSubAckAccepted(std::string_view body) {
    if (body.size() < 3) return false;
    // After the two-byte packet identifier comes one code per topic; any 0x80 fails the whole
    // subscribe.
    return std::none_of(body.begin() + 2, body.end(),
                        [](char code) { return static_cast<unsigned char>(code) == kSubAckFailure; });
}

bool readMqttPublish(std::uint8_t typeByte, std::string_view body, Publication& out) {
    if (body.size() < 2) return false;
    const std::size_t topicSize = readU16(body, 0);
    std::size_t payloadStart = 2 + topicSize;
    // With QoS 1 or 2 a two-byte packet identifier sits between topic and payload and is skipped.
    if ((typeByte & kQosBits) != 0) payloadStart += 2;
    // A topic length running past the body fails before any out field is written.
    if (payloadStart > body.size()) return false;
    out.topic.assign(body.data() + 2, topicSize);
    out.payload.assign(body.data() + payloadStart, body.size() - payloadStart);
    return true;
}

}  // namespace mp
