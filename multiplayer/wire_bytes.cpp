/*
 * Writes packet fields into a growing vector and reads them from a fixed view. Every read goes
 * through take, which checks the remaining length and latches ok_ to false on the first shortfall,
 * so later reads fail without touching their targets.
 */
#include "multiplayer/wire_bytes.h"

#include <bit>
#include <cmath>

namespace mp {

void WireWriter::writeU8(std::uint8_t value) { bytes_.push_back(value); }

void WireWriter::writeU16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes_.push_back(static_cast<std::uint8_t>(value));
}

void WireWriter::writeU32(std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
}

void WireWriter::writeBool(bool value) { writeU8(value ? 1 : 0); }

// Bytes go out lowest first, the order readF32 puts them back in; the integer writers go highest
// first.
void WireWriter::writeF32(float value) {
    const auto raw = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(raw >> shift));
}

void WireWriter::writeString(const std::string& text) {
    writeU32(static_cast<std::uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

bool WireReader::take(std::size_t count, const std::uint8_t*& start) {
    // position_ never exceeds the size, so the subtraction cannot wrap: with 3 bytes left, take(4)
    // fails and take(3) succeeds.
    if (!ok_ || count > bytes_.size() - position_) {
        ok_ = false;
        return false;
    }
    start = bytes_.data() + position_;
    position_ += count;
    return true;
}

bool WireReader::readU8(std::uint8_t& value) {
    const std::uint8_t* at = nullptr;
    if (!take(1, at)) return false;
    value = at[0];
    return true;
}

bool WireReader::readU16(std::uint16_t& value) {
    const std::uint8_t* at = nullptr;
    if (!take(2, at)) return false;
    value = static_cast<std::uint16_t>((at[0] << 8) | at[1]);
    return true;
}

bool WireReader::readU32(std::uint32_t& value) {
    const std::uint8_t* at = nullptr;
    if (!take(4, at)) return false;
    value = (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
    return true;
}

bool WireReader::readBool(bool& value) {
    std::uint8_t byte = 0;
    if (!readU8(byte)) return false;
    value = byte != 0;
    return true;
}

bool WireReader::readF32(float& value) {
    const std::uint8_t* at = nullptr;
    if (!take(4, at)) return false;
    const std::uint32_t raw =
        std::uint32_t{at[0]} | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) | (std::uint32_t{at[3]} << 24);
    const auto decoded = std::bit_cast<float>(raw);
    // NaN and infinities fail the whole reader, as a short read does.
    if (!std::isfinite(decoded)) {
        ok_ = false;
        return false;
    }
    value = decoded;
    return true;
}

bool WireReader::readString(std::string& text) {
    std::uint32_t length = 0;
    if (!readU32(length)) return false;
    const std::uint8_t* at = nullptr;
    // A length of 0 gives an empty string; a length past the remaining bytes fails here, before
    // any allocation.
    if (!take(length, at)) return false;
    text.assign(reinterpret_cast<const char*>(at), length);
    return true;
}

bool WireReader::readByte(int& value) {
    std::uint8_t byte = 0;
    if (!readU8(byte)) return false;
    // Always 0..255: the high bits that writeByte dropped do not come back, so -1 is written as
    // 255 and read back as 255.
    value = byte;
    return true;
}

}  // namespace mp
