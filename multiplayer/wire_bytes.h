#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Fields laid out exactly as sf::Packet lays them out, without SFML: u8, u16 and u32
// big-endian; bool as one byte; f32 as its four raw bytes (little-endian, as on every
// machine the game runs on); string as a u32 length and then its bytes.

namespace mp {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

class WireWriter {
public:
    explicit WireWriter(std::size_t expectedSize = 32) { bytes_.reserve(expectedSize); }

    void writeU8(std::uint8_t value);
    void writeU16(std::uint16_t value);
    void writeU32(std::uint32_t value);
    void writeBool(bool value);
    void writeF32(float value);
    void writeString(const std::string& text);
    // An int of the game in one byte: its low 8 bits.
    void writeByte(int value) { writeU8(static_cast<std::uint8_t>(value & 0xFF)); }

    const Bytes& bytes() const { return bytes_; }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

// Reads fields from untrusted bytes. The first field that does not fit, or a float
// that is not finite, fails the reader for good: every later read fails too and
// leaves its target alone, so a message is taken whole or not at all.
class WireReader {
public:
    explicit WireReader(ByteView bytes) : bytes_(bytes) {}

    bool readU8(std::uint8_t& value);
    bool readU16(std::uint16_t& value);
    bool readU32(std::uint32_t& value);
    bool readBool(bool& value);
    bool readF32(float& value);
    // Checks the length against the bytes that remain before it allocates anything.
    bool readString(std::string& text);
    // One byte into an int of the game (0..255).
    bool readByte(int& value);

    bool ok() const { return ok_; }
    std::size_t remaining() const { return ok_ ? bytes_.size() - position_ : 0; }

private:
    bool take(std::size_t count, const std::uint8_t*& start);

    ByteView bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace mp
