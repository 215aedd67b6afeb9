/*
 * Checks the MQTT packet helpers byte for byte, in both directions. The builders for CONNECT,
 * SUBSCRIBE, PUBLISH, PINGREQ and DISCONNECT are each framed by appendMqttPacket with a type byte
 * and a remaining-length prefix. readMqttHeader parses only the fixed header and reports
 * Incomplete, Malformed, TooLarge or Complete. readMqttPacket also waits for the whole body and
 * returns it as a view into the input. The acknowledgement checks and readMqttPublish interpret
 * packet bodies. Expected bytes are written as hex text and compared as hex so that failures print
 * readably.
 */
#include "multiplayer/mqtt_packets.h"

#include <gtest/gtest.h>

#include "tests/support/net/raw_mqtt.h"

using rawmqtt::hex;
using rawmqtt::toHex;

namespace {

// Frames a body as one whole packet in an empty string, so each case below holds exactly one
// packet's bytes.
std::string packetBytes(std::uint8_t typeByte, const std::string& body) {
    std::string out;
    mp::appendMqttPacket(out, typeByte, body);
    return out;
}

}  // namespace

TEST(MqttPackets, ConnectSubscribePingAndDisconnectAreByteExact) {
    // The topic is thirty characters long, so the SUBSCRIBE case expects a topic length of 00 1E
    // and a remaining length of 0x23 = 35: two bytes of packet id, two of topic length, thirty of
    // topic and one requested-QoS byte.
    const std::string topic = "zirodarezaduza/p2/0000002a/all";
    const struct {
        const char* name;
        std::string built;
        std::string expected;
    } cases[] = {
        {"CONNECT", packetBytes(mp::kMqttConnectByte, mp::mqttConnectBody("vx0123abcd")),
         hex("10 16 00 04 4D 51 54 54 04 02 00 1E 00 0A 76 78 30 31 32 33 61 62 63 64")},
        {"SUBSCRIBE", packetBytes(mp::kMqttSubscribeByte, mp::mqttSubscribeBody({topic})),
         hex("82 23 00 01 00 1E") + topic + hex("00")},
        {"SUBSCRIBE two topics", packetBytes(mp::kMqttSubscribeByte, mp::mqttSubscribeBody({"a", "bc"})),
         hex("82 0B 00 01 00 01 61 00 00 02 62 63 00")},
        {"PUBLISH", packetBytes(mp::kMqttPublishByte, mp::mqttPublishBody("t/x", std::string("\0\xff", 2))),
         hex("30 07 00 03 74 2F 78 00 FF")},
        {"PUBLISH empty payload", packetBytes(mp::kMqttPublishByte, mp::mqttPublishBody("t", "")),
         hex("30 03 00 01 74")},
        {"PINGREQ", packetBytes(mp::kMqttPingReqByte, ""), hex("C0 00")},
        {"DISCONNECT", packetBytes(mp::kMqttDisconnectByte, ""), hex("E0 00")},
    };
    // Comparing hex renderings instead of raw strings makes a mismatch print as readable bytes,
    // and the case name tells which packet failed.
    for (const auto& c : cases) EXPECT_EQ(toHex(c.built), toHex(c.expected)) << c.name;
    // The tests' own encoder agrees, so the fake broker's expectations mean the same bytes.
    EXPECT_EQ(toHex(cases[0].built), toHex(rawmqtt::connect("vx0123abcd")));
    // cases[0], cases[1] and cases[3] are CONNECT, SUBSCRIBE and PUBLISH only because of where
    // they sit in the table, so reordering the table changes what these checks compare.
    EXPECT_EQ(toHex(cases[1].built), toHex(rawmqtt::subscribe({topic})));
    EXPECT_EQ(toHex(cases[3].built), toHex(rawmqtt::publish("t/x", std::string("\0\xff", 2))));
}

// Each length byte carries seven bits, lowest group first, with the top bit set while another byte
// follows. So 128 becomes 0x80 (low group 0, more to come) then 0x01, and 268435455 is the largest
// length that four bytes can hold.
TEST(MqttPackets, RemainingLengthTakesSevenBitsAByteLowGroupFirst) {
    const struct {
        std::uint32_t length;
        const char* bytes;
    } cases[] = {
        {0, "00"},
        {127, "7F"},
        {128, "80 01"},
        {16383, "FF 7F"},
        {16384, "80 80 01"},
        {2097151, "FF FF 7F"},
        {2097152, "80 80 80 01"},
        {268435455, "FF FF FF 7F"},
    };
    for (const auto& c : cases) {
        std::string out;
        mp::appendMqttRemainingLength(out, c.length);
        EXPECT_EQ(toHex(out), toHex(hex(c.bytes))) << c.length;
        EXPECT_EQ(toHex(out), toHex(rawmqtt::remainingLength(c.length))) << c.length;

        // Read back as the header of a packet of that length.
        const mp::MqttHeader header = mp::readMqttHeader("\x30" + out, 0xFFFFFFFFull);
        EXPECT_EQ(header.status, mp::MqttHeader::Status::Complete) << c.length;
        EXPECT_EQ(header.bodySize, c.length);
        // The header is the type byte plus however many length bytes were written, from one to
        // four.
        EXPECT_EQ(header.headerSize, 1 + out.size());
    }
}

// Length groups are added up as they arrive: 30 80 80 40 gives 0 + 0*128 + 64*16384 = 1048576, the
// largest body accepted, and raising the first length byte to 81 adds one and crosses the cap.
// bodySize is checked only for Complete and TooLarge, the two results that carry a length.
TEST(MqttPackets, HeaderReaderWaitsRefusesOverlongAndOversizedLengths) {
    using Status = mp::MqttHeader::Status;
    const struct {
        const char* bytes;
        Status status;
        std::uint64_t bodySize;
    } cases[] = {
        {"", Status::Incomplete, 0},
        {"30", Status::Incomplete, 0},
        {"30 80", Status::Incomplete, 0},
        {"30 80 80 80", Status::Incomplete, 0},
        {"30 80 80 80 80", Status::Malformed, 0},  // a fourth length byte that goes on
        {"30 FF FF FF FF 7F", Status::Malformed, 0},
        {"30 80 80 40", Status::Complete, 1048576},  // exactly 1 MiB is allowed
        {"30 81 80 40", Status::TooLarge, 1048577},
        {"30 FF FF FF 7F", Status::TooLarge, 268435455},
        {"D0 00 30", Status::Complete, 0},  // only the first packet is read
        {"20 02 00", Status::Complete, 2},  // the body need not have arrived
    };
    for (const auto& c : cases) {
        const mp::MqttHeader header = mp::readMqttHeader(hex(c.bytes));
        EXPECT_EQ(header.status, c.status) << c.bytes;
        if (c.status == Status::Complete || c.status == Status::TooLarge) {
            EXPECT_EQ(header.bodySize, c.bodySize) << c.bytes;
        }
    }
}

// readMqttPacket needs the header and all bodySize bytes before it returns Complete, and it
// ignores anything after the first packet. Here size is 2 + body length because every case has a
// one-byte length.
TEST(MqttPackets, PacketReaderWaitsForTheWholeBodyAndTakesOnlyTheFirstPacket) {
    using Status = mp::MqttHeader::Status;
    const struct {
        const char* bytes;
        Status status;
        const char* body;
    } cases[] = {
        {"30", Status::Incomplete, ""},
        {"30 03 00 01", Status::Incomplete, ""},  // header whole, body not yet
        {"30 03 00 01 74", Status::Complete, "00 01 74"},
        {"30 03 00 01 74 D0 00", Status::Complete, "00 01 74"},
        {"D0 00", Status::Complete, ""},
        {"30 80 80 80 80", Status::Malformed, ""},
        {"30 81 80 40", Status::TooLarge, ""},
    };
    for (const auto& c : cases) {
        const std::string bytes = hex(c.bytes);
        mp::MqttPacket packet;
        ASSERT_EQ(mp::readMqttPacket(bytes, packet), c.status) << c.bytes;
        if (c.status != Status::Complete) continue;
        EXPECT_EQ(packet.typeByte, static_cast<std::uint8_t>(bytes[0])) << c.bytes;
        EXPECT_EQ(toHex(packet.body), toHex(hex(c.body))) << c.bytes;
        EXPECT_EQ(packet.size, 2 + packet.body.size()) << c.bytes;
        // The body points into bytes, so a packet read this way is usable only while the buffer it
        // came from stays alive and unchanged.
        EXPECT_EQ(packet.body.data(), bytes.data() + 2) << "the body views the buffer";
    }
}

// A CONNACK body passes with two bytes and a zero second byte, whatever its first byte, and a
// three-byte body is refused. A SUBACK body is a two-byte packet id followed by at least one
// return code. A single 0x80 among otherwise granted codes fails the whole answer.
TEST(MqttPackets, AcknowledgementsAcceptOnlyWhatTheBrokerGranted) {
    const struct {
        const char* body;
        bool connAck;
        bool subAck;
    } cases[] = {
        {"", false, false},
        {"00", false, false},
        {"00 00", true, false},     // CONNACK accepted; a SUBACK without return codes
        {"01 00", true, false},     // session present does not matter
        {"00 05", false, false},    // not authorized
        {"00 01 00", false, true},   // SUBACK: one topic at QoS 0
        {"00 01 01 02", false, true},
        {"00 01 00 80", false, false},  // one of two topics refused
        {"00 01 80", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mp::mqttConnAckAccepted(hex(c.body)), c.connAck) << c.body;
        EXPECT_EQ(mp::mqttSubAckAccepted(hex(c.body)), c.subAck) << c.body;
    }
}

// The QoS bits of the type byte decide whether a two-byte packet id sits between topic and
// payload: 0x32, 0x34 and 0x3A skip one, while 0x30 and 0x31 have none. The topic length is a
// two-byte big-endian count, so 00 05 with only two bytes left, and FF FF, both fail.
TEST(MqttPackets, PublishBodySplitsTopicAndPayloadAndSkipsThePacketId) {
    const struct {
        std::uint8_t typeByte;
        const char* body;
        bool readable;
        const char* topic;
        const char* payload;
    } cases[] = {
        {0x30, "00 01 74 41 42", true, "74", "41 42"},
        {0x30, "00 01 74", true, "74", ""},
        {0x31, "00 01 74 41", true, "74", "41"},       // retain flag: no packet id
        {0x32, "00 01 74 12 34 41 42", true, "74", "41 42"},  // QoS 1
        {0x34, "00 01 74 12 34", true, "74", ""},       // QoS 2, empty payload
        {0x3A, "00 00 00 07 41", true, "", "41"},       // duplicate flag, QoS 1, empty topic
        {0x32, "00 01 74 12", false, "", ""},           // packet id cut short
        {0x30, "00 05 74 75", false, "", ""},           // topic longer than the body
        {0x30, "FF FF 74", false, "", ""},
        {0x30, "00", false, "", ""},
        {0x30, "", false, "", ""},
    };
    for (const auto& c : cases) {
        // Starting from non-empty fields shows that a readable body overwrites both, even when the
        // topic or payload is empty.
        mp::Publication publication{"old", "old"};
        ASSERT_EQ(mp::readMqttPublish(c.typeByte, hex(c.body), publication), c.readable) << c.body;
        if (!c.readable) continue;
        EXPECT_EQ(toHex(publication.topic), toHex(hex(c.topic))) << c.body;
        EXPECT_EQ(toHex(publication.payload), toHex(hex(c.payload))) << c.body;
    }
}
