/*
 * Table tests for the player-name and peer-text cleaners, whitespace trimming, and the mode and
 * difficulty display names. cleanPlayerName drops non-printable bytes, cuts to fourteen, trims and
 * falls back to "Player"; cleanPeerText turns each control byte into a space and cuts to the given
 * length.
 */
#include <string>

#include <gtest/gtest.h>

#include "multiplayer/match_mode.h"
#include "multiplayer/player_names.h"

using namespace mp;

namespace {

TEST(PlayerNames, CleanKeepsFourteenPrintableCharactersTrimmed) {
    struct Case {
        std::string raw;
        std::string clean;
    };
    // The cut comes before the trim: "  ABCDEFGHIJKLMNOPQRST" is cut to two spaces plus twelve
    // letters, which leaves "ABCDEFGHIJKL" once trimmed.
    const Case cases[] = {
        {"", "Player"},
        {"\t \r\n", "Player"},
        {"Bob", "Bob"},
        {"  ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKL"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKLM  XYZ", "ABCDEFGHIJKLM"},
        {"Ren\xC3\xA9\x01\x7F\x1B[0m", "Ren[0m"},
        {std::string("Al\0ex", 5), "Alex"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9Zoe", "Zoe"},
        {"\x01\x02\x03", "Player"},
        {"  Mia  Wu \t", "Mia  Wu"},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanPlayerName(c.raw), c.clean) << '"' << c.raw << '"';
}

TEST(PeerTexts, CleanCutsAndBlanksEveryControlCharacter) {
    struct Case {
        std::string raw;
        std::size_t maxLength;
        std::string clean;
    };
    // The thirteen-byte input has six control bytes, and each becomes one space, so the length
    // stays thirteen.
    const Case cases[] = {
        {"Bob joined the lobby!", 90, "Bob joined the lobby!"},
        {std::string("a\0b\tc\r\nd\x1b[0m\x7f", 13), 90, "a b c  d [0m "},
        {"Ren\xC3\xA9", 90, "Ren\xC3\xA9"},  // only control characters change
        {"0123456789", 4, "0123"},
        {"\n\n\n\n\n\n", 3, "   "},
        {"", 90, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanPeerText(c.raw, c.maxLength), c.clean) << '"' << c.raw << '"';
}

TEST(PlayerNames, TrimRemovesBlanksTabsAndLineEndsOnly) {
    EXPECT_EQ(trimWhitespace("\tword\r\n"), "word");
    EXPECT_EQ(trimWhitespace(" \t\r\n "), "");
    EXPECT_EQ(trimWhitespace("two words"), "two words");
    // Vertical tab and form feed are not among the trimmed characters.
    EXPECT_EQ(trimWhitespace("\vword\f"), "\vword\f");
}

TEST(DisplayNames, ModesAndDifficulties) {
    // Any mode value of 3 or more reads "Attack Race"; a difficulty below 0 reads "Easy" and one
    // above 2 reads "Hard".
    EXPECT_EQ(modeName(std::uint8_t{0}), "Together");
    EXPECT_EQ(modeName(std::uint8_t{1}), "Race");
    EXPECT_EQ(modeName(std::uint8_t{2}), "Battle");
    EXPECT_EQ(modeName(std::uint8_t{3}), "Attack Race");
    EXPECT_EQ(modeName(7), "Attack Race");
    EXPECT_EQ(modeName(255), "Attack Race");
    EXPECT_EQ(modeName(MatchMode::Race), "Race");
    EXPECT_EQ(difficultyName(-1), "Easy");
    EXPECT_EQ(difficultyName(0), "Easy");
    EXPECT_EQ(difficultyName(1), "Normal");
    EXPECT_EQ(difficultyName(2), "Hard");
    EXPECT_EQ(difficultyName(5), "Hard");
}

}  // namespace
