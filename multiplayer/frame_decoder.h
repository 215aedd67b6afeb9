#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include <SFML/Network/TcpSocket.hpp>

#include "multiplayer/wire_bytes.h"

// The lobby's TCP stream carries each packet as sf::TcpSocket::send(sf::Packet&) frames
// it: a u32 big-endian length, then that many bytes. The decoder takes the stream's raw
// bytes in whatever pieces they arrive and hands back whole packets, so the receiving
// side never trusts a length it has not checked.

namespace mp {

// Bytes of the length in front of every packet on the stream.
inline constexpr std::size_t frameHeaderSize = 4;
// The longest packet a peer may send; a longer announced length closes that peer.
inline constexpr std::uint32_t maxFrameLength = 64 * 1024;

class FrameDecoder {
public:
    // Takes the next bytes of the stream. False once a frame announced a length over
    // maxFrameLength: the decoder refuses everything from then on (it has kept none of
    // that frame), and the owner closes the peer. Frames completed before stay ready.
    bool push(ByteView bytes);
    // Moves the oldest complete packet into frame; false when none is complete.
    bool popFrame(Bytes& frame);

    bool failed() const { return failed_; }
    std::size_t readyCount() const { return ready_.size(); }

private:
    std::array<std::uint8_t, frameHeaderSize> header_{};
    std::size_t headerFill_ = 0;
    std::uint32_t bodyLength_ = 0;
    Bytes body_;
    std::deque<Bytes> ready_;
    bool failed_ = false;
};

// The packet's bytes as they travel on the stream, length in front.
Bytes encodeFrame(ByteView packet);
// The same, added to the end of a stream being built.
void appendFrame(Bytes& stream, ByteView packet);

// Bytes taken from a TCP socket in one non-blocking receive.
inline constexpr std::size_t streamReadChunk = 4096;

// One receive of at most streamReadChunk bytes into the decoder. Gives the socket's
// status (Done, NotReady, Disconnected, Error); an over-long frame gives Error.
sf::Socket::Status receiveIntoDecoder(sf::TcpSocket& socket, FrameDecoder& decoder);

}  // namespace mp
