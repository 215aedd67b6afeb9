/*
 * Reads the match scenarios' parameters from the test environment and turns mode words to and from
 * MatchMode values; each reader clamps or parses what testEnvInt or testEnvText returns.
 */
#include "selftest/match_test_params.h"

#include <algorithm>
#include <sstream>

#include "content/hero_table.h"
#include "level/battle_arena.h"
#include "selftest/test_env.h"

namespace {

// Highest bot level accepted; parsed levels are clamped to 0..this.
constexpr int kLastBotLevel = int(BotLevel::Hard);
const char* const kDefaultModes = "battle,attack,together";

}  // namespace

int clampTestHero(int hero) { return clampedHeroIndex(hero); }

int clampTestMap(int map) { return std::clamp(map, 0, kBattleMapCount - 1); }

int readTestHero() { return clampTestHero(testEnvInt("VAVEZE_HERO")); }

int readTestMap() { return clampTestMap(testEnvInt("VAVEZE_MAP")); }

std::vector<TestBot> parseTestBots(const std::string& text) {
    std::string blanked = text;
    std::replace(blanked.begin(), blanked.end(), ',', ' ');
    std::replace(blanked.begin(), blanked.end(), ':', ' ');
    std::istringstream numbers(blanked);
    std::vector<TestBot> bots;
    int hero = 0;
    int level = 0;
    // Pairs are read until a number fails, so an odd trailing number is dropped. "3:1,7:9" gives
    // hero 3 at level 1 and hero 7 at level 9 clamped to kLastBotLevel, each hero also clamped to
    // the table.
    while (numbers >> hero >> level)
        bots.push_back({clampTestHero(hero), std::clamp(level, 0, kLastBotLevel)});
    return bots;
}

std::vector<TestBot> readTestBots() { return parseTestBots(testEnvText("VAVEZE_BOTS")); }

std::vector<std::string> splitTestModes(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // "battle,,race" gives battle, an empty word and race; an empty text gives one empty word.
    for (;;) {
        const std::size_t comma = text.find(',', start);
        words.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return words;
}

std::vector<std::string> readTestModes() { return splitTestModes(testEnvText("VAVEZE_MODES", kDefaultModes)); }

MatchMode modeFromWord(const std::string& word) {
    if (word == "battle") return MatchMode::Battle;
    if (word == "attack") return MatchMode::AttackRace;
    if (word == "race") return MatchMode::Race;
    // This covers "together", the empty word and any unknown word.
    return MatchMode::Together;
}

std::string modeWord(MatchMode mode) {
    switch (mode) {
        case MatchMode::Race: return "race";
        case MatchMode::Battle: return "battle";
        case MatchMode::AttackRace: return "attack";
        // Together breaks out of the switch to the shared return below.
        case MatchMode::Together: break;
    }
    return "together";
}
