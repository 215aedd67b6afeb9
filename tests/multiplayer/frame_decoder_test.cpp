/*
 * Checks FrameDecoder, which cuts a byte stream back into the packets that encodeFrame wrapped.
 * Whole frames come back unchanged however the stream is split, an incomplete frame waits for its
 * remaining bytes, and a length over maxFrameLength fails the decoder as soon as its header is
 * complete. Frames are taken out with push, then popFrame until it returns false. The loopback
 * tests feed real socket traffic through receiveIntoDecoder: SFML sf::Packet sends, and a raw
 * over-long header.
 */
#include <random>
#include <thread>
#include <vector>

#include <SFML/Network/TcpListener.hpp>
#include <SFML/Network/TcpSocket.hpp>
#include <gtest/gtest.h>

#include "multiplayer/frame_decoder.h"
#include "multiplayer/message_codec.h"
#include "tests/multiplayer/wire_text.h"

using namespace mp;

namespace {

// Packets of every awkward size: empty, one byte, a real message, the longest allowed.
std::vector<Bytes> samplePackets() {
    // Fills the longest packet with i*7 truncated to a byte, so a misplaced or dropped byte
    // changes the result.
    Bytes longest(maxFrameLength);
    for (std::size_t i = 0; i < longest.size(); ++i) longest[i] = static_cast<std::uint8_t>(i * 7);
    // Empty and short packets sit between larger ones, so a zero-length body must neither end the
    // stream nor merge with a neighbour.
    return {
        encodeMessage(HelloMessage{2, "zirodarezaduza", "Bob", 4}),
        Bytes(),
        encodeMessage(PingMessage{}),
        longest,
        encodeMessage(NoticeMessage{"Ann joined the lobby!"}),
    };
}

Bytes streamOf(const std::vector<Bytes>& packets) {
    Bytes stream;
    for (const Bytes& packet : packets) {
        const Bytes framed = encodeFrame(packet);
        stream.insert(stream.end(), framed.begin(), framed.end());
    }
    return stream;
}

// frame is reused for each pop, so each result is copied into the vector.
std::vector<Bytes> drain(FrameDecoder& decoder) {
    std::vector<Bytes> frames;
    Bytes frame;
    while (decoder.popFrame(frame)) frames.push_back(frame);
    return frames;
}

TEST(FrameDecoder, WholeStreamByteByByteAndInRandomPiecesGiveTheSamePackets) {
    const std::vector<Bytes> packets = samplePackets();
    const Bytes stream = streamOf(packets);

    FrameDecoder whole;
    ASSERT_TRUE(whole.push(stream));
    EXPECT_EQ(drain(whole), packets);

    FrameDecoder byByte;
    // Pushing one byte at a time reaches every split point inside headers and bodies.
    for (const std::uint8_t byte : stream) ASSERT_TRUE(byByte.push(ByteView(&byte, 1)));
    EXPECT_EQ(drain(byByte), packets);

    std::mt19937 random(20240611);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        FrameDecoder pieces;
        std::vector<Bytes> frames;
        std::size_t at = 0;
        while (at < stream.size()) {
            // Mostly small pieces, sometimes large ones, so every boundary lands somewhere.
            const std::size_t limit = (random() % 4 == 0) ? 70000 : 9;
            // The piece size is clipped to what is left of the stream.
            const std::size_t size = std::min<std::size_t>(1 + random() % limit, stream.size() - at);
            ASSERT_TRUE(pieces.push(ByteView(stream.data() + at, size)));
            at += size;
            // Draining after every push collects frames as they complete, not only at the end.
            for (Bytes& frame : drain(pieces)) frames.push_back(std::move(frame));
        }
        EXPECT_EQ(frames, packets);
        EXPECT_EQ(pieces.readyCount(), 0u);
    }
}

TEST(FrameDecoder, PartialFrameWaitsForTheRest) {
    const Bytes stream = encodeFrame(encodeMessage(WelcomeMessage{3}));
    FrameDecoder decoder;
    // All but the last byte is pushed, so no frame is ready yet. The completed frame then reads as
    // "02 03".
    ASSERT_TRUE(decoder.push(ByteView(stream.data(), stream.size() - 1)));
    Bytes frame;
    EXPECT_FALSE(decoder.popFrame(frame));
    ASSERT_TRUE(decoder.push(ByteView(stream.data() + stream.size() - 1, 1)));
    ASSERT_TRUE(decoder.popFrame(frame));
    EXPECT_EQ(frame, wireBytes("02 03"));
}

// The length is refused the moment its fourth byte arrives, with no body buffered,
// and the decoder stays refused; frames completed before it are still handed out.
TEST(FrameDecoder, LengthOverSixtyFourKibIsRefusedAtItsHeader) {
    FrameDecoder decoder;
    // A complete frame goes in before the bad header; it must still be handed out later.
    ASSERT_TRUE(decoder.push(encodeFrame(wireBytes("09"))));
    ASSERT_TRUE(decoder.push(wireBytes("00 01 00")));
    // Big-endian "00 01 00 01" is 65537, one over the 65536 allowed. The push fails on this fourth
    // byte, before any body is buffered.
    EXPECT_FALSE(decoder.push(wireBytes("01")));
    EXPECT_TRUE(decoder.failed());
    // Once failed, the decoder refuses even a valid frame.
    EXPECT_FALSE(decoder.push(encodeFrame(wireBytes("09"))));
    EXPECT_EQ(drain(decoder), std::vector<Bytes>{wireBytes("09")});

    FrameDecoder huge;
    // The 0xFFFFFFFF length fails on its own header, and the byte after it yields no frame.
    EXPECT_FALSE(huge.push(wireBytes("FFFFFFFF 0C")));
    EXPECT_EQ(huge.readyCount(), 0u);

    FrameDecoder exactLimit;
    // 0x00010000 is exactly 65536, which is allowed.
    EXPECT_TRUE(exactLimit.push(wireBytes("00010000")));
    EXPECT_FALSE(exactLimit.failed());
}

// Two blocking sockets connected over loopback.
class LoopbackStream : public testing::Test {
protected:
    void SetUp() override {
        // Listening on any free loopback port, then connecting and accepting, gives one connected
        // pair per test.
        ASSERT_EQ(listener.listen(sf::Socket::AnyPort, sf::IpAddress::LocalHost), sf::Socket::Done);
        ASSERT_EQ(sender.connect(sf::IpAddress::LocalHost, listener.getLocalPort(), sf::seconds(5)), sf::Socket::Done);
        ASSERT_EQ(listener.accept(receiver), sf::Socket::Done);
    }

    sf::TcpListener listener;
    sf::TcpSocket sender;
    sf::TcpSocket receiver;
};

// What sf::TcpSocket::send(sf::Packet&) puts on a real loopback connection reads back
// through the decoder, packet for packet.
TEST_F(LoopbackStream, ReadsPacketsSentBySfml) {

    // The longest packet does not fit the socket buffers, so it is sent while being read.
    const std::vector<Bytes> packets = samplePackets();
    bool allSent = true;
    // Sends on another thread because a blocking send of the longest packet stalls until the
    // receiver reads.
    std::thread sending([&] {
        for (const Bytes& bytes : packets) {
            sf::Packet packet = makePacket(bytes);
            allSent = allSent && sender.send(packet) == sf::Socket::Done;
        }
        // Disconnecting is what ends the receive loop with Disconnected.
        sender.disconnect();
    });

    FrameDecoder decoder;
    sf::Socket::Status status = sf::Socket::Done;
    while (status == sf::Socket::Done) status = receiveIntoDecoder(receiver, decoder);
    // Joining before reading allSent ensures the thread has finished writing it.
    sending.join();
    EXPECT_TRUE(allSent);
    EXPECT_EQ(status, sf::Socket::Disconnected);
    EXPECT_EQ(drain(decoder), packets);

    HelloMessage hello;
    // Decoding the first packet shows the bytes came through as a usable HelloMessage, not just
    // equal bytes.
    EXPECT_TRUE(decodeMessage(packets.front(), hello));
    EXPECT_EQ(hello.name, "Bob");
}

TEST_F(LoopbackStream, OverLongFrameFromASocketReportsAnError) {

    // A big-endian length of 65537 followed by five body bytes.
    const Bytes hostile = wireBytes("00010001 0102030405");
    ASSERT_EQ(sender.send(hostile.data(), hostile.size()), sf::Socket::Done);
    FrameDecoder decoder;
    EXPECT_EQ(receiveIntoDecoder(receiver, decoder), sf::Socket::Error);
    // The second call fails too, because the decoder stays failed.
    EXPECT_EQ(receiveIntoDecoder(receiver, decoder), sf::Socket::Error);
    EXPECT_EQ(decoder.readyCount(), 0u);
}

}  // namespace
