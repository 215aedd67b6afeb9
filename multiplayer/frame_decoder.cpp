/*
 * Splits the lobby's length-prefixed TCP stream into whole packets, and builds such frames for
 * sending. push fills four header bytes, then the body, and queues each finished body. popFrame
 * hands packets out oldest first. receiveIntoDecoder joins one non-blocking receive to push.
 */
#include "multiplayer/frame_decoder.h"

#include <algorithm>

namespace mp {

bool FrameDecoder::push(ByteView bytes) {
    std::size_t at = 0;
    while (!failed_ && at < bytes.size()) {
        // A header may arrive split across pushes; headerFill_ keeps the place between calls.
        if (headerFill_ < header_.size()) {
            header_[headerFill_++] = bytes[at++];
            if (headerFill_ < header_.size()) continue;
            // Big-endian: the bytes 00 00 01 02 give 258.
            bodyLength_ = (std::uint32_t{header_[0]} << 24) | (std::uint32_t{header_[1]} << 16) |
                          (std::uint32_t{header_[2]} << 8) | header_[3];
            // Checked before reserving, so an oversized length never allocates.
            if (bodyLength_ > maxFrameLength) {
                failed_ = true;
                break;
            }
            body_.clear();
            body_.reserve(bodyLength_);
        } else {
            // Takes no more than the rest of this frame; the bytes left over start the next
            // header.
            const std::size_t wanted = bodyLength_ - body_.size();
            const std::size_t taken = std::min(wanted, bytes.size() - at);
            body_.insert(body_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + taken));
            at += taken;
        }
        // Also checked right after the header, so a length of 0 completes at once as an empty
        // packet.
        if (headerFill_ == header_.size() && body_.size() == bodyLength_) {
            ready_.push_back(std::move(body_));
            // Gives body_ a fresh value after the move before it is used again.
            body_ = Bytes();
            headerFill_ = 0;
        }
    }
    return !failed_;
}

bool FrameDecoder::popFrame(Bytes& frame) {
    if (ready_.empty()) return false;
    frame = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

void appendFrame(Bytes& stream, ByteView packet) {
    const auto length = static_cast<std::uint32_t>(packet.size());
    // High byte first, matching the order push reads.
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<std::uint8_t>(length >> shift));
    stream.insert(stream.end(), packet.begin(), packet.end());
}

Bytes encodeFrame(ByteView packet) {
    Bytes framed;
    framed.reserve(frameHeaderSize + packet.size());
    appendFrame(framed, packet);
    return framed;
}

sf::Socket::Status receiveIntoDecoder(sf::TcpSocket& socket, FrameDecoder& decoder) {
    if (decoder.failed()) return sf::Socket::Error;
    std::array<std::uint8_t, streamReadChunk> chunk;
    std::size_t received = 0;
    const sf::Socket::Status status = socket.receive(chunk.data(), chunk.size(), received);
    // NotReady, Partial and Disconnected are passed back as they are, without touching the
    // decoder.
    if (status != sf::Socket::Done) return status;
    if (!decoder.push(ByteView(chunk.data(), received))) return sf::Socket::Error;
    return sf::Socket::Done;
}

}  // namespace mp
