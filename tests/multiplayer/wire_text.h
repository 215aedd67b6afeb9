#pragma once

#include <cctype>
#include <stdexcept>
#include <string_view>

#include "multiplayer/wire_bytes.h"

// Bytes written the way a person reads a packet: hex digits in pairs, blanks ignored,
// and text between single quotes taken byte for byte.
inline mp::Bytes wireBytes(std::string_view text) {
    mp::Bytes bytes;
    int pendingNibble = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') continue;
        if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos) throw std::invalid_argument("unclosed quote");
            for (std::size_t k = i + 1; k < end; ++k) bytes.push_back(static_cast<std::uint8_t>(text[k]));
            i = end;
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c))) throw std::invalid_argument("not a hex digit");
        const int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (pendingNibble < 0) {
            pendingNibble = nibble;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(pendingNibble * 16 + nibble));
            pendingNibble = -1;
        }
    }
    if (pendingNibble >= 0) throw std::invalid_argument("odd number of hex digits");
    return bytes;
}
