/*
 * Checks the readers behind the self-test match parameters. It covers the bot list parsed from
 * text, the hero and map numbers taken from the environment and clamped, the mode word list and
 * its comma split, and the two-way mapping between mode words and match modes. Environment values
 * are set or unset through ScopedEnv before each read. The cases are table-driven and pin the edge
 * cases: empty, partial, malformed and overflowing input.
 */
#include <gtest/gtest.h>

#include "selftest/match_test_params.h"
#include "tests/support/scoped_env.h"

namespace {

// Reduces each bot to its hero and level, so a whole parse result can be compared with EXPECT_EQ
// against a plain table of pairs.
std::vector<std::pair<int, int>> pairsOf(const std::vector<TestBot>& bots) {
    std::vector<std::pair<int, int>> pairs;
    for (const TestBot& bot : bots) pairs.emplace_back(bot.hero, bot.level);
    return pairs;
}

TEST(MatchTestParams, BotsAreReadInPairsWithCommasAndColonsAsBlanks) {
    using Pairs = std::vector<std::pair<int, int>>;
    struct Case {
        const char* text;
        Pairs expected;
    };
    // Traced results: "5:2,7" keeps one pair because the trailing 7 has no partner. "99:9,-4:-1"
    // clamps hero 99 to 17, level 9 to 2, and negatives to 0. "::5,,:1::" shows that runs of
    // separators are skipped. An overflowing number stops reading after the pairs before it.
    const Case cases[] = {
        {"5:2,7", {{5, 2}}},
        {"5 2 7 0", {{5, 2}, {7, 0}}},
        {"5:2,7:0,3:1", {{5, 2}, {7, 0}, {3, 1}}},
        {"", {}},
        {"7", {}},
        {"99:9,-4:-1", {{17, 2}, {0, 0}}},
        {"5:x,7:1", {}},          // reading stops at the first pair that cannot be read
        {"4:1 junk 6:2", {{4, 1}}},
        {"::5,,:1::", {{5, 1}}},
        {"1:1,99999999999999999999:1", {{1, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(pairsOf(parseTestBots(c.text)), c.expected) << "text: '" << c.text << "'";
}

// With both variables unset, hero and map both read as 0.
TEST(MatchTestParams, HeroAndMapAreClampedAndReadEveryTime) {
    ScopedEnv map("VAVEZE_MAP", ScopedEnv::Unset{});
    ScopedEnv hero("VAVEZE_HERO", ScopedEnv::Unset{});
    EXPECT_EQ(readTestHero(), 0);
    EXPECT_EQ(readTestMap(), 0);
    struct Case {
        const char* text;
        int hero;
        int map;
    };
    // Only a leading number counts: "2x" reads as 2 and "x2" as 0. Hero is clamped to 0..17 and
    // map to 0..3, so "99" gives 17 and 3, and "-3" gives 0 and 0.
    const Case cases[] = {{"99", 17, 3}, {"-3", 0, 0}, {"5", 5, 3}, {"2x", 2, 2}, {"x2", 0, 0}, {"17", 17, 3}};
    // Each pass sets new values before reading, so a reader that cached its first result would
    // fail the later cases.
    for (const Case& c : cases) {
        setEnvironmentValue("VAVEZE_HERO", c.text);
        setEnvironmentValue("VAVEZE_MAP", c.text);
        EXPECT_EQ(readTestHero(), c.hero) << c.text;
        EXPECT_EQ(readTestMap(), c.map) << c.text;
    }
}

TEST(MatchTestParams, ModesKeepEmptyWordsAndDefault) {
    {
        ScopedEnv modes("VAVEZE_MODES", ScopedEnv::Unset{});
        // Unset, the list falls back to all three named modes in this order.
        EXPECT_EQ(readTestModes(), (std::vector<std::string>{"battle", "attack", "together"}));
    }
    ScopedEnv modes("VAVEZE_MODES", "race,,battle");
    const std::vector<std::string> words = readTestModes();
    // Unlike the bot parser, the split keeps empty words between commas.
    ASSERT_EQ(words, (std::vector<std::string>{"race", "", "battle"}));
    std::vector<MatchMode> played;
    for (const std::string& word : words) played.push_back(modeFromWord(word));
    // The empty word has no mode of its own and plays as Together.
    EXPECT_EQ(played, (std::vector<MatchMode>{MatchMode::Race, MatchMode::Together, MatchMode::Battle}));
    // A lone comma gives two empty words, not none.
    EXPECT_EQ(splitTestModes(","), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(splitTestModes("together"), (std::vector<std::string>{"together"}));
}

TEST(MatchTestParams, ModeWordsNameTheirModes) {
    const std::pair<const char*, MatchMode> words[] = {{"battle", MatchMode::Battle},
                                                       {"attack", MatchMode::AttackRace},
                                                       {"race", MatchMode::Race},
                                                       {"together", MatchMode::Together}};
    for (const auto& [word, mode] : words) {
        EXPECT_EQ(modeFromWord(word), mode) << word;
        EXPECT_EQ(modeWord(mode), word);
    }
    // Matching is exact. Changed case, a trailing space, an unknown word or an empty one all fall
    // back to Together.
    for (const char* other : {"Battle", "battle ", "coop", ""}) EXPECT_EQ(modeFromWord(other), MatchMode::Together) << other;
}

}  // namespace
