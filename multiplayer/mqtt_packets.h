#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The few MQTT 3.1.1 packets the relay speaks, built and read as raw bytes.
// Byte strings are std::string: any byte value, embedded zeros included.
namespace mp {

enum class MqttKind : std::uint8_t {
    Connect = 1,
    ConnAck = 2,
    Publish = 3,
    Subscribe = 8,
    SubAck = 9,
    PingReq = 12,
    PingResp = 13,
    Disconnect = 14,
};

// The largest packet body a peer may announce; anything longer is refused
// before its body is buffered.
constexpr std::uint64_t kMqttMaxIncomingBody = 1024 * 1024;
// MQTT writes a remaining length in at most four bytes.
constexpr int kMqttMaxLengthBytes = 4;
constexpr std::uint32_t kMqttMaxRemainingLength = 268435455;

// Appends the remaining length, 7 bits a byte, least significant group first.
// Lengths above kMqttMaxRemainingLength cannot be written and are clamped to it;
// callers never build bodies that large.
void appendMqttRemainingLength(std::string& out, std::uint32_t length);
// Appends a u16 big-endian length and the bytes (cut at 65,535 bytes).
void appendMqttString(std::string& out, std::string_view text);

// Appends one whole packet: the type byte, the remaining length and the body.
void appendMqttPacket(std::string& out, std::uint8_t typeByte, std::string_view body);

std::string mqttConnectBody(std::string_view clientId);
std::string mqttSubscribeBody(const std::vector<std::string>& topics);
std::string mqttPublishBody(std::string_view topic, std::string_view payload);

constexpr std::uint8_t kMqttConnectByte = 0x10;
constexpr std::uint8_t kMqttSubscribeByte = 0x82;
constexpr std::uint8_t kMqttPublishByte = 0x30;
constexpr std::uint8_t kMqttPingReqByte = 0xC0;
constexpr std::uint8_t kMqttDisconnectByte = 0xE0;

// The fixed header at the front of a byte buffer.
struct MqttHeader {
    enum class Status { Incomplete, Complete, Malformed, TooLarge };
    Status status = Status::Incomplete;
    std::uint8_t typeByte = 0;
    std::size_t headerSize = 0;  // type byte plus length bytes
    std::uint64_t bodySize = 0;

    int kind() const { return typeByte >> 4; }
};

// Reads the fixed header of the first packet in data. Malformed when a fourth length
// byte still has its top bit set; TooLarge when the body announced is longer than
// maxBody; Incomplete when the length bytes have not all arrived. A Complete header
// says nothing about whether the body has arrived.
MqttHeader readMqttHeader(std::string_view data, std::uint64_t maxBody = kMqttMaxIncomingBody);

// A whole packet at the front of a byte buffer; body views the buffer.
struct MqttPacket {
    std::uint8_t typeByte = 0;
    std::string_view body;
    std::size_t size = 0;  // the bytes it takes from the buffer: header and body
};

// Reads the first packet in data once all of it has arrived: Complete fills out;
// Incomplete waits for more bytes; Malformed and TooLarge, as for the header, end the stream.
MqttHeader::Status readMqttPacket(std::string_view data, MqttPacket& out,
                                  std::uint64_t maxBody = kMqttMaxIncomingBody);

// CONNACK body: accepted when it holds a return code of 0.
bool mqttConnAckAccepted(std::string_view body);
// SUBACK body: accepted when it holds at least one return code and none is 0x80.
bool mqttSubAckAccepted(std::string_view body);

struct Publication {
    std::string topic;
    std::string payload;
};

// Reads a PUBLISH body; the packet identifier of QoS 1 and 2 is skipped. False when
// the body is too short for its topic (the publication is then dropped).
bool readMqttPublish(std::uint8_t typeByte, std::string_view body, Publication& out);

}  // namespace mp
