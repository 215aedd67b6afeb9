#pragma once

// MQTT packets written by hand for tests, apart from the game's own encoder, so a
// fault in one is not hidden by the same fault in the other. Also the broker's side
// of the conversation (CONNACK, SUBACK, PUBLISH with any QoS), which the game never builds.

#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rawmqtt {

// "10 16 00 04" -> the four bytes; spaces are ignored.
inline std::string hex(std::string_view text) {
    std::string out;
    int high = -1;
    for (const char c : text) {
        if (c == ' ') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) throw std::invalid_argument("not a hex digit");
        const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0) {
            high = value;
        } else {
            out += static_cast<char>(high * 16 + value);
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("odd number of hex digits");
    return out;
}

// The bytes as "10 16 00 04", for readable failure messages.
inline std::string toHex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Any number of length bytes as given, top bits and all: for malformed headers.
inline std::string rawBytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) out += static_cast<char>(v);
    return out;
}

inline std::string remainingLength(std::uint64_t length) {
    std::string out;
    while (true) {
        const int low = static_cast<int>(length % 128);
        length /= 128;
        out += static_cast<char>(length ? low + 128 : low);
        if (!length) return out;
    }
}

inline std::string u16(unsigned value) {
    return rawBytes({static_cast<int>((value >> 8) & 255), static_cast<int>(value & 255)});
}

inline std::string mqttString(std::string_view text) {
    return u16(static_cast<unsigned>(text.size())) + std::string(text);
}

inline std::string packet(int typeByte, std::string_view body) {
    return rawBytes({typeByte}) + remainingLength(body.size()) + std::string(body);
}

inline std::string connect(std::string_view clientId) {
    return packet(0x10, mqttString("MQTT") + rawBytes({4, 2, 0, 30}) + mqttString(clientId));
}

inline std::string subscribe(const std::vector<std::string>& topics) {
    std::string body = u16(1);
    for (const std::string& topic : topics) body += mqttString(topic) + rawBytes({0});
    return packet(0x82, body);
}

inline std::string connAck(int returnCode) { return packet(0x20, rawBytes({0, returnCode})); }

inline std::string subAck(std::initializer_list<int> codes) {
    std::string body = u16(1);
    for (const int code : codes) body += static_cast<char>(code);
    return packet(0x90, body);
}

// A publication as a broker sends it; QoS 1 and 2 carry a packet identifier.
inline std::string publish(std::string_view topic, std::string_view payload, int qos = 0,
                           unsigned packetId = 7) {
    std::string body = mqttString(topic);
    if (qos > 0) body += u16(packetId);
    body += payload;
    return packet(0x30 | (qos << 1), body);
}

inline std::string pingResp() { return rawBytes({0xD0, 0x00}); }
inline std::string pingReq() { return rawBytes({0xC0, 0x00}); }
inline std::string disconnect() { return rawBytes({0xE0, 0x00}); }

}  // namespace rawmqtt
