/*
 * Pins the message codec to golden wire bytes, written as hex text that wireBytes turns into
 * bytes. Each golden row holds one message in the AnyMessage variant. The helpers visit that
 * variant to encode a message, to decode bytes into a default of the same type and compare, or to
 * check that a refused decode leaves its target equal to a default. The tests walk every row for
 * encode, decode and peekMessageType, check sizes and the framed Hello, compare against sf::Packet
 * output, and cover one-byte ints, truncation, wrong type bytes, too many members, non-finite
 * floats, oversized string lengths and trailing bytes.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "multiplayer/frame_decoder.h"
#include "multiplayer/message_codec.h"
#include "tests/multiplayer/wire_text.h"

using namespace mp;

namespace {

using AnyMessage = std::variant<HelloMessage, WelcomeMessage, RefuseMessage, LobbyStateMessage, HeroMessage, StartMessage,
                                StateMessage, ForwardedStateMessage, FinishMessage, PingMessage, NoticeMessage,
                                MatchOverMessage, ByeMessage, HitMessage, RoutedHitMessage, KnockOutMessage>;

// name labels the row in traces; wire is the hex text the message must encode to and decode from.
struct GoldenRow {
    const char* name;
    AnyMessage message;
    const char* wire;
};

// One report shared by both State forms, the size checks, the sf::Packet comparison and the
// one-byte writer test, so their byte offsets agree.
PlayerReport sampleReport() {
    PlayerReport report;
    report.matchNumber = 5;
    report.x = 1.0f;
    report.y = -1.5f;
    report.z = 100.0f;
    report.facing = 0.5f;
    report.statusFlags = 0x0A01;
    report.hearts = 3;
    report.progress = 0.25f;
    return report;
}

// Two members; the LobbyState row, the sf::Packet test with the second member popped, and the
// seven-member test all start from it.
LobbyStateMessage sampleLobbyState() {
    LobbyStateMessage state;
    state.mode = 1;
    state.mapIndex = 2;
    state.region = 0;
    state.running = true;
    state.matchNumber = 5;
    state.matchClock = 2.5f;
    state.members.push_back({0, "Ann", 7, 1, 10.0f, 2, 1, 3, false, 1});
    state.members.push_back({4, "Bot 1", 17, 2, 12.5f, 0, 2, 1, true, 2});
    return state;
}

// Every message and both forms of State and Hit, typed byte by byte.
std::vector<GoldenRow> goldenRows() {
    // Sixteen rows, one per variant alternative; State and Hit each share a type byte between
    // their two forms, and the forwarded State is one byte longer than the client's.
    return {
        {"Hello", HelloMessage{2, "zirodarezaduza", "Bob", 4}, "01 00000002 0000000E 'zirodarezaduza' 00000003 'Bob' 04"},
        {"Welcome", WelcomeMessage{3}, "02 03"},
        {"Refuse", RefuseMessage{"That lobby is full."}, "03 00000013 'That lobby is full.'"},
        {"LobbyState", sampleLobbyState(),
         "04 01 02 00 01 05 00002040 02"
         "   00 00000003 'Ann' 07 01 00002041 02 01 03 00 01"
         "   04 00000005 'Bot 1' 11 02 00004841 00 02 01 01 02"},
        {"Hero", HeroMessage{12}, "05 0C"},
        {"Start", StartMessage{2, 3, 1, 6, 0xDEADBEEF}, "06 02 03 01 06 DEADBEEF"},
        {"State from a client", StateMessage{sampleReport()},
         "07 05 0000803F 0000C0BF 0000C842 0000003F 0A01 03 0000803E"},
        {"State from the host", ForwardedStateMessage{4, sampleReport()},
         "07 04 05 0000803F 0000C0BF 0000C842 0000003F 0A01 03 0000803E"},
        {"Finish", FinishMessage{12.5f}, "08 00004841"},
        {"Ping", PingMessage{}, "09"},
        {"Notice", NoticeMessage{"Ann joined the lobby!"}, "0A 00000015 'Ann joined the lobby!'"},
        {"MatchOver", MatchOverMessage{}, "0B"},
        {"Bye", ByeMessage{}, "0C"},
        {"Hit from a client", HitMessage{2, {3, 1, 1.0f, -2.0f}}, "0D 02 03 01 0000803F 000000C0"},
        {"Hit from the host", RoutedHitMessage{0, {9, 1, 0.5f, 4.0f}}, "0D 00 09 01 0000003F 00008040"},
        {"KnockOut", KnockOutMessage{5}, "0E 05"},
    };
}

// std::visit calls the encodeMessage overload for whichever type the variant holds.
Bytes encodeAny(const AnyMessage& message) {
    return std::visit([](const auto& m) { return encodeMessage(m); }, message);
}

// Decodes the bytes as the row's kind of message into a default record; true when the
// decode succeeded and gave the expected record back.
bool decodesTo(const Bytes& bytes, const AnyMessage& expected) {
    // Decodes into a default of the expected message's type and needs both success and equality,
    // so a decode that reports success with wrong fields still fails.
    return std::visit(
        [&](const auto& m) {
            std::decay_t<decltype(m)> decoded;
            return decodeMessage(bytes, decoded) && decoded == m;
        },
        expected);
}

// A decode of the bytes that must fail, and must leave its default target untouched.
bool refusedUntouched(const Bytes& bytes, const AnyMessage& kind) {
    // Compares against a fresh default, so a failed decode that wrote even one field counts as
    // touched.
    return std::visit(
        [&](const auto& m) {
            using Message = std::decay_t<decltype(m)>;
            Message target;
            const bool decoded = decodeMessage(bytes, target);
            return !decoded && target == Message{};
        },
        kind);
}

TEST(MessageCodec, EveryMessageWritesItsGoldenBytesAndReadsBack) {
    for (const GoldenRow& row : goldenRows()) {
        SCOPED_TRACE(row.name);
        const Bytes expected = wireBytes(row.wire);
        // Encoding must give the hex bytes exactly, and decoding them must give the row's message
        // back.
        EXPECT_EQ(encodeAny(row.message), expected);
        EXPECT_TRUE(decodesTo(expected, row.message));
        ASSERT_TRUE(peekMessageType(expected).has_value());
        // The type comes from the first byte alone.
        EXPECT_EQ(static_cast<int>(*peekMessageType(expected)), expected[0]);
    }
}

TEST(MessageCodec, GoldenSizesAndTheFramedHello) {
    const Bytes hello = encodeMessage(HelloMessage{2, "zirodarezaduza", "Bob", 4});
    // Type byte 1, number 4, length 4 and 14 characters, length 4 and 3 characters, final byte 1:
    // 31 in all.
    EXPECT_EQ(hello.size(), 31u);
    // encodeFrame puts the 4-byte length 0000001F, which is 31, before the message.
    EXPECT_EQ(encodeFrame(hello), wireBytes("0000001F 01 00000002 0000000E 'zirodarezaduza' 00000003 'Bob' 04"));
    // Type, match number, four 4-byte floats, 2-byte flags, hearts byte and 4-byte progress make
    // 25; the forwarded form adds a sender byte for 26.
    EXPECT_EQ(encodeMessage(StateMessage{sampleReport()}).size(), 25u);
    EXPECT_EQ(encodeMessage(ForwardedStateMessage{4, sampleReport()}).size(), 26u);
    // Type, four one-byte fields and one 4-byte value: 9.
    EXPECT_EQ(encodeMessage(StartMessage{}).size(), 9u);

    LobbyStateMessage state;
    // Empty lobby: type, five one-byte fields, the 4-byte clock and the member count byte make 11.
    EXPECT_EQ(encodeMessage(state).size(), 11u);
    state.members.push_back({1, "Bob", 0, 0, 0.0f, 0, 0, 3, false, 1});
    state.members.push_back({2, "Christabella", 0, 0, 0.0f, 0, 0, 3, false, 1});
    // Each member adds 16 fixed bytes plus its name, 3 and 12 characters here.
    EXPECT_EQ(encodeMessage(state).size(), 11u + (16u + 3u) + (16u + 12u));
}

// What the game's own sf::Packet operators write is what the codec writes.
TEST(MessageCodec, MatchesWhatSfPacketWrites) {
    sf::Packet hello;
    // Strings written by sf::Packet come out as a 4-byte length followed by the characters, as in
    // the golden Hello.
    hello << sf::Uint8(1) << sf::Uint32(2) << std::string("zirodarezaduza") << std::string("Bob") << sf::Uint8(4);
    const ByteView helloBytes = packetBytes(hello);
    EXPECT_EQ(Bytes(helloBytes.begin(), helloBytes.end()), encodeMessage(HelloMessage{2, "zirodarezaduza", "Bob", 4}));

    const PlayerReport r = sampleReport();
    sf::Packet state;
    // Field order of the forwarded State: type, sender, match number, x, y, z, facing, 16-bit
    // flags, 8-bit hearts, progress.
    state << sf::Uint8(7) << sf::Uint8(4) << sf::Uint8(r.matchNumber) << r.x << r.y << r.z << r.facing
          << sf::Uint16(r.statusFlags) << sf::Uint8(r.hearts) << r.progress;
    const ByteView stateBytes = packetBytes(state);
    EXPECT_EQ(Bytes(stateBytes.begin(), stateBytes.end()), encodeMessage(ForwardedStateMessage{4, r}));

    sf::Packet lobbyState;
    // Bools go out as one byte each; the member count is 1 because the second sample member is
    // dropped below.
    lobbyState << sf::Uint8(4) << sf::Uint8(1) << sf::Uint8(2) << sf::Uint8(0) << true << sf::Uint8(5) << 2.5f
               << sf::Uint8(1) << sf::Uint8(0) << std::string("Ann") << sf::Uint8(7) << sf::Uint8(1) << 10.0f
               << sf::Uint8(2) << sf::Uint8(1) << sf::Uint8(3) << false << sf::Uint8(1);
    LobbyStateMessage oneMember = sampleLobbyState();
    oneMember.members.pop_back();
    const ByteView lobbyBytes = packetBytes(lobbyState);
    EXPECT_EQ(Bytes(lobbyBytes.begin(), lobbyBytes.end()), encodeMessage(oneMember));

    // makeMessagePacket must produce the same bytes as encodeMessage.
    const sf::Packet made = makeMessagePacket(oneMember);
    const ByteView madeBytes = packetBytes(made);
    EXPECT_EQ(Bytes(madeBytes.begin(), madeBytes.end()), encodeMessage(oneMember));
}

// Ints of the game travel as their low byte; hearts are clamped and a negative
// knock-out credit travels as 0.
TEST(MessageCodec, WriterRulesForIntsInOneByte) {
    PlayerReport report = sampleReport();
    report.hearts = 300;
    // Type, match number, x, y, z and facing take 18 bytes and the flags 2 more, so hearts sits at
    // byte 20.
    constexpr std::size_t heartsAt = 20;
    // 300 clamps to 0xFF rather than wrapping to its low byte.
    EXPECT_EQ(encodeMessage(StateMessage{report})[heartsAt], 0xFF);
    report.hearts = -2;
    // Negative hearts clamp to zero.
    EXPECT_EQ(encodeMessage(StateMessage{report})[heartsAt], 0x00);
    EXPECT_EQ(encodeMessage(KnockOutMessage{-1}), wireBytes("0E 00"));
    // Hero 260 keeps only its low byte, 260 - 256 = 4, while 250 fits unchanged.
    EXPECT_EQ(encodeMessage(HeroMessage{260}), wireBytes("05 04"));
    EXPECT_EQ(encodeMessage(WelcomeMessage{250}), wireBytes("02 FA"));
}

TEST(MessageCodec, EveryMessageCutShortIsUnreadableAndLeavesTheTargetAlone) {
    for (const GoldenRow& row : goldenRows()) {
        const Bytes whole = wireBytes(row.wire);
        // Every prefix, from empty up to one byte short of the full message, must be refused.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE(std::string(row.name) + " cut to " + std::to_string(length) + " bytes");
            EXPECT_TRUE(refusedUntouched(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)),
                                         row.message));
        }
    }
}

TEST(MessageCodec, AnotherTypeByteIsUnreadable) {
    for (const GoldenRow& row : goldenRows()) {
        SCOPED_TRACE(row.name);
        Bytes bytes = wireBytes(row.wire);
        // The type byte moves on by one, with 14 wrapping back to 1, so each row is read as a kind
        // other than the one it was written as.
        bytes[0] = static_cast<std::uint8_t>(bytes[0] == 14 ? 1 : bytes[0] + 1);
        EXPECT_TRUE(refusedUntouched(bytes, row.message));
    }
    // Empty input has no type at all.
    EXPECT_FALSE(peekMessageType({}).has_value());
}

TEST(MessageCodec, LobbyStateWithMoreThanSixMembersIsUnreadable) {
    LobbyStateMessage state = sampleLobbyState();
    state.members.clear();
    // Six members decode; a seventh makes the message unreadable.
    for (int id = 0; id < 6; ++id) state.members.push_back({id, "P" + std::to_string(id), id, 0, 0.0f, 0, 0, 3, false, 1});
    LobbyStateMessage decoded;
    ASSERT_TRUE(decodeMessage(encodeMessage(state), decoded));
    EXPECT_EQ(decoded.members.size(), 6u);

    state.members.push_back({6, "P6", 6, 0, 0.0f, 0, 0, 3, false, 1});
    // The target is pre-filled with the sample, to show that a refused decode also leaves a
    // non-default record as it was.
    LobbyStateMessage untouched = sampleLobbyState();
    EXPECT_FALSE(decodeMessage(encodeMessage(state), untouched));
    EXPECT_EQ(untouched, sampleLobbyState());
}

TEST(MessageCodec, NonFiniteFloatInAnyFieldIsUnreadable) {
    // Each row puts the value into one float field, encodes and tries to decode.
    const std::vector<std::pair<const char*, std::function<bool(float)>>> fields = {
        {"LobbyState clock", [](float v) { LobbyStateMessage m = sampleLobbyState(); m.matchClock = v;
                                           LobbyStateMessage out; return decodeMessage(encodeMessage(m), out); }},
        {"LobbyState finish time", [](float v) { LobbyStateMessage m = sampleLobbyState(); m.members[1].finishTime = v;
                                                 LobbyStateMessage out; return decodeMessage(encodeMessage(m), out); }},
        {"State x", [](float v) { StateMessage m{sampleReport()}; m.report.x = v;
                                  StateMessage out; return decodeMessage(encodeMessage(m), out); }},
        {"State y", [](float v) { StateMessage m{sampleReport()}; m.report.y = v;
                                  StateMessage out; return decodeMessage(encodeMessage(m), out); }},
        {"State z", [](float v) { StateMessage m{sampleReport()}; m.report.z = v;
                                  StateMessage out; return decodeMessage(encodeMessage(m), out); }},
        {"State facing", [](float v) { StateMessage m{sampleReport()}; m.report.facing = v;
                                       StateMessage out; return decodeMessage(encodeMessage(m), out); }},
        {"State progress", [](float v) { StateMessage m{sampleReport()}; m.report.progress = v;
                                         StateMessage out; return decodeMessage(encodeMessage(m), out); }},
        {"forwarded State x", [](float v) { ForwardedStateMessage m{3, sampleReport()}; m.report.x = v;
                                            ForwardedStateMessage out; return decodeMessage(encodeMessage(m), out); }},
        {"forwarded State progress", [](float v) { ForwardedStateMessage m{3, sampleReport()}; m.report.progress = v;
                                                   ForwardedStateMessage out; return decodeMessage(encodeMessage(m), out); }},
        {"Finish time", [](float v) { FinishMessage out; return decodeMessage(encodeMessage(FinishMessage{v}), out); }},
        {"Hit dir x", [](float v) { HitMessage out; return decodeMessage(encodeMessage(HitMessage{1, {1, 1, v, 0.0f}}), out); }},
        {"Hit dir z", [](float v) { HitMessage out; return decodeMessage(encodeMessage(HitMessage{1, {1, 1, 0.0f, v}}), out); }},
        {"routed Hit dir x", [](float v) { RoutedHitMessage out;
                                           return decodeMessage(encodeMessage(RoutedHitMessage{1, {1, 1, v, 0.0f}}), out); }},
        {"routed Hit dir z", [](float v) { RoutedHitMessage out;
                                           return decodeMessage(encodeMessage(RoutedHitMessage{1, {1, 1, 0.0f, v}}), out); }},
    };
    // Quiet NaN and both infinities.
    const float poisons[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    // -3.75 decodes in every field, so each refusal comes from the poison value and not from the
    // rest of the message.
    for (const auto& [name, decodesWith] : fields) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(decodesWith(-3.75f));
        for (const float poison : poisons) EXPECT_FALSE(decodesWith(poison)) << poison;
    }
}

// A string that claims more bytes than the packet holds is refused before anything is
// allocated for it (a 4 GiB allocation would fail the sanitizer build outright).
TEST(MessageCodec, StringLengthPastTheEndIsUnreadable) {
    HelloMessage hello;
    // The first string's length FFFFFFFF claims far more than remains.
    EXPECT_FALSE(decodeMessage(wireBytes("01 00000002 FFFFFFFF 'zirodarezaduza' 00000003 'Bob' 04"), hello));
    EXPECT_FALSE(decodeMessage(wireBytes("01 00000002 0000000E 'zirodarezaduza' FFFFFFFF 'Bob' 04"), hello));
    // The length 5 is given for a 3-character name, though only those characters and the final
    // byte, 4 in all, remain.
    EXPECT_FALSE(decodeMessage(wireBytes("01 00000002 0000000E 'zirodarezaduza' 00000005 'Bob' 04"), hello));
    // Three refusals in a row leave the Hello at its default.
    EXPECT_EQ(hello, HelloMessage{});

    // A target that already holds text keeps it after a refused decode.
    RefuseMessage refuse{"kept"};
    EXPECT_FALSE(decodeMessage(wireBytes("03 FFFFFFFF 'That lobby is full.'"), refuse));
    EXPECT_EQ(refuse.reason, "kept");
    NoticeMessage notice;
    // A length with no characters after it.
    EXPECT_FALSE(decodeMessage(wireBytes("0A FFFFFFFF"), notice));
    LobbyStateMessage state;
    // One member whose name length runs past the end; the whole record stays at its default.
    EXPECT_FALSE(decodeMessage(wireBytes("04 01 02 00 01 05 00002040 01 00 FFFFFFFF 'Ann' 07 01 00002041 02 01 03 00 01"),
                               state));
    EXPECT_EQ(state, LobbyStateMessage{});
}

TEST(MessageCodec, BytesAfterTheLastFieldAreIgnoredAndBoolsReadAnyNonZero) {
    WelcomeMessage welcome;
    // The two bytes after the member id are ignored.
    ASSERT_TRUE(decodeMessage(wireBytes("02 07 FF FF"), welcome));
    EXPECT_EQ(welcome.memberId, 7);

    LobbyStateMessage state;
    // A running byte of 02 reads as true, and a member count of 0 gives no members.
    ASSERT_TRUE(decodeMessage(wireBytes("04 00 00 00 02 00 00000000 00"), state));
    EXPECT_TRUE(state.running);
    EXPECT_TRUE(state.members.empty());
}

}  // namespace
