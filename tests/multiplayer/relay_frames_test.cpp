// Packets through the online relay: ids and topics, frames, the host's blocks, and the
// readers that take untrusted payloads apart.

#include "multiplayer/relay_frames.h"

#include <cstdint>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "multiplayer/message_codec.h"
#include "multiplayer/peer.h"

namespace {

using mp::asBytes;

// Builds a string one byte at a time from ints, so expected frames can hold zero bytes and values
// up to 0xFF that a string literal would end early or mangle.
std::string bytesText(std::initializer_list<int> bytes) {
    std::string text;
    for (const int b : bytes) text.push_back(static_cast<char>(b));
    return text;
}

// A packet of `size` copies of `fill`, used to sit on either side of the 65,535-byte frame limit.
sf::Packet packetOfSize(std::size_t size, std::uint8_t fill) { return mp::makePacket(mp::Bytes(size, fill)); }

// Each value must come out zero-padded to eight lower-case digits, for example 0x2A as "0000002a".
TEST(RelayIds, Hex8IsEightLowerCaseDigitsMostSignificantFirst) {
    const struct {
        std::uint32_t value;
        const char* text;
    } cases[] = {{0u, "00000000"}, {0x2Au, "0000002a"}, {0xDEADBEEFu, "deadbeef"}, {0xFFFFFFFFu, "ffffffff"},
                 {0x01234567u, "01234567"}};
    for (const auto& c : cases) EXPECT_EQ(mp::hex8(c.value), c.text) << c.value;
}

// A topic is the fixed prefix, then the room as `hex8`, then the topic name: 0xBEEF becomes
// "0000beef".
TEST(RelayIds, TopicsAndClientIdsOfARoom) {
    EXPECT_EQ(mp::relayTopic(0xBEEFu, mp::hostTopicName), "zirodarezaduza/p2/0000beef/host");
    EXPECT_EQ(mp::relayTopic(0xCAFE0001u, mp::allTopicName), "zirodarezaduza/p2/cafe0001/all");

    const std::regex relayIdForm("[0-9a-f]{8}");
    const std::string relayId = mp::makeRelayId();
    EXPECT_TRUE(std::regex_match(relayId, relayIdForm)) << relayId;
    EXPECT_EQ(mp::clientIdOfRelayId(relayId), "vx" + relayId);

    const std::string hostId = mp::makeHostClientId();
    EXPECT_TRUE(std::regex_match(hostId, std::regex("vxhost[0-9a-f]{8}"))) << hostId;
    // A new identifier for every relay a host makes (two equal draws in a row would be
    // a one in four billion chance).
    EXPECT_NE(mp::makeHostClientId(), hostId);
}

// The first packet is one byte, so its frame is 0, 1, 9. The message packet encodes to seven
// bytes, so its frame starts 0, 7. Framing empties the queue, so a second call has nothing to
// frame.
TEST(RelayFrames, QueuedPacketsBecomeLengthPrefixedFramesAndLeaveTheQueueEmpty) {
    mp::Peer peer;
    peer.queue(mp::makePacket(std::vector<std::uint8_t>{9}));
    peer.queue(mp::makeMessagePacket(mp::NoticeMessage{"hi"}));
    const std::string frames = mp::frameQueuedPackets(peer);
    EXPECT_EQ(frames, bytesText({0, 1, 9, 0, 7, 10, 0, 0, 0, 2, 'h', 'i'}));
    EXPECT_TRUE(peer.outQueue.empty());
    EXPECT_EQ(mp::frameQueuedPackets(peer), "");
}

// A length takes two big-endian bytes, so 65,535 is the largest frame. The 65,536-byte packet is
// skipped, and the 3-byte and 65,535-byte packets still go out in queue order.
TEST(RelayFrames, APacketTooLongForAFrameIsDroppedAndTheOthersStillGo) {
    mp::Peer peer;
    peer.queue(packetOfSize(3, 1));
    peer.queue(packetOfSize(65536, 2));
    peer.queue(packetOfSize(65535, 3));
    const std::string frames = mp::frameQueuedPackets(peer);
    ASSERT_EQ(frames.size(), 2 + 3 + 2 + 65535u);
    EXPECT_EQ(frames.substr(0, 5), bytesText({0, 3, 1, 1, 1}));
    EXPECT_EQ(frames.substr(5, 2), bytesText({0xFF, 0xFF}));
    EXPECT_EQ(frames.back(), 3);
}

// Reading starts at `start`, and each frame is a two-byte big-endian length followed by that many
// bytes. Reading stops at the first frame whose length or body does not fit in what remains, and
// keeps the frames before it.
TEST(RelayFrames, DeliveredFramesBecomePacketsUntilOneIsCut) {
    const struct {
        const char* name;
        std::string payload;
        std::size_t start;
        std::vector<std::string> packets;
    } cases[] = {
        {"two frames after an id", "abcdefgh" + bytesText({0, 2, 'h', 'i', 0, 1, 'x'}), 8, {"hi", "x"}},
        {"an empty frame is an empty packet", bytesText({0, 0, 0, 1, 'y'}), 0, {"", "y"}},
        {"a frame longer than what follows ends it", bytesText({0, 1, 'a', 0, 5, 'b', 'c'}), 0, {"a"}},
        {"a lone length byte is not a frame", bytesText({0, 1, 'a', 7}), 0, {"a"}},
        {"a length of 65,535 with nothing after", bytesText({0xFF, 0xFF}), 0, {}},
        {"start past the end", "abc", 10, {}},
        {"start at the end", "abc", 3, {}},
    };
    // A fresh peer for each case, so `inQueue` holds only that case's packets.
    for (const auto& c : cases) {
        mp::Peer peer;
        peer.deliverFrames(asBytes(c.payload), c.start);
        std::vector<std::string> got;
        // Copies each packet's bytes into a string, so an empty packet shows up as "" rather than
        // being lost.
        for (const sf::Packet& packet : peer.inQueue)
            got.emplace_back(static_cast<const char*>(packet.getData()), packet.getDataSize());
        EXPECT_EQ(got, c.packets) << c.name;
    }
}

// 405 one-byte frames, numbered i & 0xFF. The queue stops at `maxQueuedPackets`, and its last
// packet carries frame 399, so the earliest frames are kept and the later ones dropped.
TEST(RelayFrames, AFullIncomingQueueDropsFurtherFrames) {
    std::string payload;
    for (int i = 0; i < 405; ++i) payload += bytesText({0, 1, i & 0xFF});
    mp::Peer peer;
    peer.deliverFrames(asBytes(payload), 0);
    ASSERT_EQ(peer.inQueue.size(), mp::maxQueuedPackets);
    // Casting 399 to char keeps the same low byte that `i & 0xFF` stored.
    EXPECT_EQ(static_cast<const char*>(peer.inQueue.back().getData())[0], static_cast<char>(399));
}

// A block is the eight-character relay id, a four-byte big-endian count, then that many frame
// bytes. The first block is therefore 8 + 4 + 3 = 15 bytes, and an empty frame string gives a
// count of 0.
TEST(RelayBlocks, AHostPayloadReadsBackBlockByBlock) {
    std::string payload;
    mp::appendHostBlock(payload, "aaaaaaaa", bytesText({0, 1, 'x'}));
    mp::appendHostBlock(payload, "bbbbbbbb", "");
    mp::appendHostBlock(payload, "cccccccc", bytesText({0, 2, 'y', 'z'}));
    EXPECT_EQ(payload.substr(0, 15), "aaaaaaaa" + bytesText({0, 0, 0, 3, 0, 1, 'x'}));

    // Blocks come back in the order they were appended.
    const std::vector<mp::RelayBlock> blocks = mp::readHostBlocks(payload);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].relayId, "aaaaaaaa");
    EXPECT_EQ(blocks[0].frames, bytesText({0, 1, 'x'}));
    EXPECT_EQ(blocks[1].relayId, "bbbbbbbb");
    EXPECT_EQ(blocks[1].frames, "");
    EXPECT_EQ(blocks[2].relayId, "cccccccc");
    EXPECT_EQ(blocks[2].frames, bytesText({0, 2, 'y', 'z'}));
}

// The count is compared with the bytes that remain. The first block that does not fit ends the
// reading, and any good blocks after it are not read.
TEST(RelayBlocks, ABlockThatDoesNotFitEndsTheReading) {
    const std::string good = "aaaaaaaa" + bytesText({0, 0, 0, 1, 'x'});
    const struct {
        const char* name;
        std::string payload;
        std::size_t blocks;
    } cases[] = {
        {"shorter than a header", "aaaaaaaa" + bytesText({0, 0, 0}), 0},
        {"a count of 0xFFFFFFFF", good + "bbbbbbbb" + bytesText({0xFF, 0xFF, 0xFF, 0xFF, 'y'}), 1},
        {"a count one past the end", good + "bbbbbbbb" + bytesText({0, 0, 0, 2, 'y'}), 1},
        {"blocks after a bad one are not read", "bbbbbbbb" + bytesText({0, 0, 0, 99}) + good, 0},
        {"a header cut after a good block", good + "bbbb", 1},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        const std::vector<mp::RelayBlock> blocks = mp::readHostBlocks(c.payload);
        EXPECT_EQ(blocks.size(), c.blocks) << c.name;
        for (const mp::RelayBlock& block : blocks) {
            // Every view lies inside the payload.
            EXPECT_GE(block.frames.data(), c.payload.data()) << c.name;
            EXPECT_LE(block.frames.data() + block.frames.size(), c.payload.data() + c.payload.size()) << c.name;
        }
    }
}

}  // namespace
