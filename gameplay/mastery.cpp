/*
 * Turns each hero's stored experience into a mastery level and its rewards, and keeps that
 * experience on disk. A level comes from subtracting per-level costs from the total, and perk rows
 * tie levels to named unlocks. loadMastery reads the file once, on first need. applyMastery sets a
 * player's level, hearts and starting shield from mastery and relics. addMasteryXp raises the
 * current hero's total, rewrites the file, and announces any new level and its perk.
 */
#include "gameplay/mastery.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>

#include "app/data_folder.h"
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "platform/platform.h"

namespace {

// A mask of the low 60 bits, so higher bits never count as relics.
constexpr std::int64_t kRelicBits = (std::int64_t(1) << 60) - 1;
constexpr int kExtraHeartRelics = 15;
constexpr int kStartShieldRelics = 45;
constexpr int kBaseHearts = 3;
constexpr float kToastSeconds = 4.0f;

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A whole token as a decimal integer with an optional sign; values past the int range
// saturate. False when the token is anything else.
bool readWholeInt(const std::string& token, int& value) {
    std::size_t i = 0;
    bool negative = false;
    // A lone sign with no digits fails on the next check.
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    if (i == token.size()) return false;
    long long magnitude = 0;
    for (; i < token.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i]))) return false;
        // Capping at INT_MAX + 1 keeps the long long from overflowing and still lets "-2147483648"
        // reach INT_MIN exactly, while "99999999999" saturates to INT_MAX.
        magnitude = std::min(magnitude * 10 + (token[i] - '0'), (long long)INT_MAX + 1);
    }
    value = int(std::clamp(negative ? -magnitude : magnitude, (long long)INT_MIN, (long long)INT_MAX));
    return true;
}

}  // namespace

MasteryPerk masteryPerk(int index, int abilityKind) {
    // An index below 0 gives Swift, and an index above 6 gives Mastered.
    switch (std::clamp(index, 0, kMasteryPerkCount - 1)) {
    case 0: return {3, "Swift", "Run a little faster"};
    case 1: return {6, "Spark Magnet", "Sparks close by fly to you"};
    case 2: return {10, "Ground Pound", "Press Attack twice in the air to smash down"};
    case 3: return {kToughLevel, "Tough", "One more heart"};
    case 4:
        switch (AbilityKind(abilityKind)) {
        case AbilityKind::Wings:
        case AbilityKind::GoldenWings: return {20, "Extra Flap", "One more flap in the air"};
        case AbilityKind::GustJump: return {20, "Fourth Jump", "One more jump on the wind"};
        case AbilityKind::Glide: return {20, "Power Glide", "Glide down even slower"};
        default: return {20, "Double Jump", "Press Jump again in the air"};
        }
    case 5: return {25, "Quick Ability", "Your ability recharges much faster"};
    default: return {kMasteryMaxLevel, "Mastered", "Start every chapter with a shield"};
    }
}

MasteryProgress masteryProgress(int experience) {
    MasteryProgress progress;
    int rest = std::max(experience, 0);
    // With a cost of 20L + 40, level 1 costs 60 and level 2 costs 80. So 150 experience reaches
    // level 3 with 10 into it. The loop stops at level 30 whatever remains.
    while (progress.level < kMasteryMaxLevel && rest >= masteryLevelCost(progress.level)) {
        rest -= masteryLevelCost(progress.level);
        ++progress.level;
    }
    progress.intoLevel = rest;
    // At level 30 the level-30 cost is still reported, even though no further level exists.
    progress.levelCost = masteryLevelCost(progress.level);
    return progress;
}

int masteryLevelOf(int experience) { return masteryProgress(experience).level; }

std::string masteryFilePath(bool testMode) {
    return dataDirectory() + (testMode ? "test_mastery.txt" : "mastery.txt");
}

std::string formatMastery(const std::vector<int>& experience) {
    std::string text;
    for (const int value : experience) text += std::to_string(value) + ' ';
    return text;
}

void parseMastery(const std::string& text, std::vector<int>& experience) {
    std::size_t hero = 0;
    std::size_t i = 0;
    // Tokens are split on whitespace. A token that is not a whole integer gives its hero 0, and
    // reading goes on with the next hero. Extra tokens are ignored, and heroes past the last token
    // keep their values.
    while (hero < experience.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i == text.size()) break;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        int value = 0;
        if (!readWholeInt(text.substr(start, i - start), value)) value = 0;
        // Negative numbers are stored as 0.
        experience[hero++] = std::max(value, 0);
    }
}

int masteryRelicCount(std::int64_t relicMask) { return std::popcount(std::uint64_t(relicMask & kRelicBits)); }

void ZiroDarezaduza::loadMastery() {
    // Set before reading, so a missing file is not retried on every later call.
    masteryLoaded = true;
    // resize keeps existing entries and fills any added heroes with 0, so with no file every hero
    // stays at 0.
    masteryXp.resize(std::size_t(heroCount()), 0);
    std::ifstream file(masteryFilePath(testMode), std::ios::binary);
    if (!file) return;
    std::ostringstream text;
    text << file.rdbuf();
    parseMastery(text.str(), masteryXp);
}

void ZiroDarezaduza::applyMastery(Player& player, int hero) {
    if (!masteryLoaded) loadMastery();
    PlayerState& state = player.state;
    state.masteryLevel = masteryLevelOf(masteryXp[std::size_t(clampedHeroIndex(hero))]);
    const bool slotInUse = currentSlot >= 0 && currentSlot < kSaveSlotCount;
    // Outside a valid slot, relics come from the extra entry at index kSaveSlotCount.
    const int relics = masteryRelicCount(relicMasks[std::size_t(slotInUse ? currentSlot : kSaveSlotCount)]);
    // The base is 3 hearts, plus one at 15 relics and one at the Tough level. For example, 20
    // relics at level 15 give 5 hearts.
    state.maxHearts = kBaseHearts + (relics >= kExtraHeartRelics ? 1 : 0) + (state.masteryLevel >= kToughLevel ? 1 : 0);
    state.hearts = state.maxHearts;
    // Reaching the maximum level or holding 45 relics starts the player with a shield.
    if (state.masteryLevel == kMasteryMaxLevel || relics >= kStartShieldRelics) state.shield = true;
}

void ZiroDarezaduza::addMasteryXp(int amount) {
    // No experience is earned in the no-damage or fly cheat modes, or while the bot plays.
    if (amount <= 0 || noDamage || cheatFly || botIsCurrent()) return;
    if (!masteryLoaded) loadMastery();

    const int hero = clampedHeroIndex(currentHero);
    int& experience = masteryXp[std::size_t(hero)];
    const int oldLevel = masteryLevelOf(experience);
    // Adding in long long and capping at INT_MAX keeps a huge total from wrapping.
    experience = int(std::min((long long)experience + amount, (long long)INT_MAX));
    // The file is rewritten on each gain, before the level comparison.
    writeFileAtomically(masteryFilePath(testMode), formatMastery(masteryXp));

    const int newLevel = masteryLevelOf(experience);
    if (newLevel == oldLevel) return;

    PlayerState& state = currentPlayer->state;
    state.masteryLevel = newLevel;
    // Crossing level 15 grants the extra heart at once, capped at the new maximum.
    if (oldLevel < kToughLevel && newLevel >= kToughLevel) {
        state.maxHearts += 1;
        state.hearts = std::min(state.hearts + 1, state.maxHearts);
    }

    const HeroInfo& row = heroTable()[std::size_t(hero)];
    masteryToastTimer = kToastSeconds;
    masteryToastText = row.name + " MASTERY  Lv " + std::to_string(newLevel);
    masteryToastDetail.clear();
    for (int index = 0; index < kMasteryPerkCount; ++index) {
        const MasteryPerk perk = masteryPerk(index, int(row.ability));
        // When several levels are crossed at once, the last matching perk in index order is the
        // one shown.
        if (perk.level > oldLevel && perk.level <= newLevel)
            masteryToastDetail = "NEW: " + perk.name + " - " + perk.description;
    }

    playSound(SoundId::Reward, 1.2f);
    spawnBurst(chestOf(state), packColor(255, 220, 90), 24, 6.0f, 0.14f, true);
}
