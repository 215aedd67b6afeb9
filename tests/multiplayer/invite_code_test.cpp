/*
 * Checks makeInviteCode and parseInviteCode, which write a 32-bit value, a port index and an
 * online flag as a text code and read them back. Round trips cover fixed and random values with
 * every index and flag. Exact strings pin the written form. Many typed and pasted variants must
 * read as one code, texts without a code must be refused, and an index too wide for its field must
 * not disturb the value.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "multiplayer/invite_code.h"

using namespace mp;

namespace {

void expectReadsAs(const ParsedInvite& invite, std::uint32_t value, int index, bool online) {
    EXPECT_TRUE(invite.valid);
    EXPECT_EQ(invite.value, value);
    // The port read back is 47797 plus the index.
    EXPECT_EQ(invite.port, 47797 + index);
    EXPECT_EQ(invite.online, online);
}

TEST(InviteCode, RoundTripsEveryValueIndexAndFlag) {
    // The extremes and the top-bit value come first; 10000 seeded random values follow, so runs
    // repeat.
    std::vector<std::uint32_t> values = {0u, 0xFFFFFFFFu, 0x7F000001u, 0x80000000u};
    std::mt19937 random(7);
    for (int i = 0; i < 10000; ++i) values.push_back(static_cast<std::uint32_t>(random()));
    for (const std::uint32_t value : values) {
        for (int index = 0; index < 4; ++index) {
            for (const bool online : {false, true}) {
                const std::string code = makeInviteCode(value, index, online);
                const ParsedInvite invite = parseInviteCode(code);
                // One combined check with a single FAIL message keeps output short over the 80032
                // combinations.
                if (!invite.valid || invite.value != value || invite.port != 47797 + index || invite.online != online)
                    FAIL() << code << " for value " << value << ", index " << index << ", online " << online;
            }
        }
    }
}

// Codes are written once and read by other builds: the written form and the mask never change.
TEST(InviteCode, WrittenFormIsFixed) {
    EXPECT_EQ(makeInviteCode(0x7F000001u, 0, false), "VRIX-FH8-CWMM");
    EXPECT_EQ(makeInviteCode(0xC0A8010Au, 2, false), "VRIX-U3L-CYKZ");
    EXPECT_EQ(makeInviteCode(0x12345678u, 1, true), "VRIX-JVE-H2XA");
    EXPECT_EQ(makeInviteCode(0u, 0, false), "VRIX-L58-CWMD");
    // Every character after the five-character prefix is either a dash or in inviteAlphabet.
    for (const char c : makeInviteCode(0xFFFFFFFFu, 3, true).substr(5))
        EXPECT_TRUE(c == '-' || inviteAlphabet.find(c) != std::string_view::npos) << c;
}

TEST(InviteCode, TypedAndPastedFormsReadAsTheWrittenCode) {
    const std::uint32_t value = 0xC0A8010Au;
    ASSERT_EQ(makeInviteCode(value, 2, false), "VRIX-U3L-CYKZ");
    // Case, dashes and blanks are ignored, the prefix is optional, text around the code is
    // skipped, and characters past the seventh code character are ignored.
    const char* forms[] = {
        "VRIX-U3L-CYKZ",
        "vrix-u3l-cykz",
        "VRIX-U3LCYKZ",
        "U3LCYKZ",
        "u3l-cykz",
        "  VRIX- U3L CYKZ  ",
        "U 3 L - C Y K Z",
        "Join my ZiroDarezaduza lobby! Open Multiplayer and type the code: VRIX-U3L-CYKZ",
        "VRIX-U3L-CYKZ and more text after it",
        "VRIX-U3L-CYKZQQ",
        "??? U3LCYKZ",
    };
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        expectReadsAs(parseInviteCode(form), value, 2, false);
    }
}

TEST(InviteCode, TextsThatHoldNoCodeAreInvalid) {
    const char* texts[] = {
        "",
        "VRIX-",
        "VRIXABCDEFG",    // the prefix without its dash is read as code characters, and I stops it
        "vrix abc defg",  // the same in lower case with blanks
        "VRIX-ABC-DEF",   // six characters
        "ABCDEF",
        "VRIX-ABO-DEFG",  // O, I, 0 and 1 are not code characters and end the walk
        "VRIX-ABI-DEFG",
        "VRIX-AB0-DEFG",
        "VRIX-AB1-DEFG",
        "ABC.DEFG",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const ParsedInvite invite = parseInviteCode(text);
        EXPECT_FALSE(invite.valid);
        // A refused text also reports value 0.
        EXPECT_EQ(invite.value, 0u);
    }
}

TEST(InviteCode, IndexOutsideTheTwoBitsNeverSpoilsTheValue) {
    // Index 5 does not fit two bits. The value still reads back intact; only valid and value are
    // checked.
    const ParsedInvite invite = parseInviteCode(makeInviteCode(0x0A000001u, 5, false));
    EXPECT_TRUE(invite.valid);
    EXPECT_EQ(invite.value, 0x0A000001u);
}

}  // namespace
