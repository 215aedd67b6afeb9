/*
 * Checks hero mastery: the curve from experience to level, the perks by level and by ability, the
 * text format of the save file, and how a game gains, stores and applies experience.
 * masteryProgress, masteryPerk, formatMastery and parseMastery are tested on their own.
 * MasteryGame builds a game inside a temporary data folder, and that game writes test_mastery.txt.
 * addMasteryXp adds to masteryXp for the current hero and writes the file. applyMastery turns a
 * hero's stored experience and the slot's relics into level, hearts and shield on a player.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "gameplay/mastery.h"
#include "tests/support/temp_data_folder.h"

namespace {

constexpr int kLevel14 = 2340;  // the sum of the costs of levels 1 to 13
// Level 14 costs 320, so 2340 + 320 = 2660 reaches level 15.
constexpr int kLevel15 = 2660;
// Costs start at 60 and rise by 20 a level, so level 29 costs 620, and levels 1 to 29 sum to 1740
// + 8120 = 9860.
constexpr int kLevel30 = 9860;

// Sets the low count bits: 3 gives 0b111, which is 7.
std::int64_t maskWithRelics(int count) { return count == 0 ? 0 : (std::int64_t(1) << count) - 1; }

// Text of count zero entries, each followed by one space, as formatMastery writes them.
std::string zeros(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "0 ";
    return text;
}

TEST(MasteryCurve, LevelsAndProgressAtTheEdges) {
    struct Case {
        int experience, level, into, cost;
    };
    // Each row is experience, level, experience into that level, and that level's cost. For
    // example, 139 is 79 past level 1's 60, still short of level 2's 80. Level 30 is the cap, so
    // any excess stays as progress into 30 with cost 640, even at INT_MAX. Negative experience
    // reads as level 1 with nothing into it.
    for (const Case& c : {Case{0, 1, 0, 60}, Case{59, 1, 59, 60}, Case{60, 2, 0, 80}, Case{139, 2, 79, 80},
                          Case{140, 3, 0, 100}, Case{kLevel14, 14, 0, 320}, Case{kLevel15, 15, 0, 340},
                          Case{kLevel30 - 1, 29, 619, 620}, Case{kLevel30, 30, 0, 640}, Case{kLevel30 + 5000, 30, 5000, 640},
                          Case{INT_MAX, 30, INT_MAX - kLevel30, 640}, Case{-40, 1, 0, 60}}) {
        const MasteryProgress progress = masteryProgress(c.experience);
        EXPECT_EQ(progress.level, c.level) << c.experience;
        EXPECT_EQ(progress.intoLevel, c.into) << c.experience;
        EXPECT_EQ(progress.levelCost, c.cost) << c.experience;
        EXPECT_EQ(masteryLevelOf(c.experience), c.level) << c.experience;
    }
}

TEST(MasteryPerks, TableAndTheAirMoveByAbility) {
    // The seven perk levels, in the order masteryPerk indexes them.
    const int levels[] = {3, 6, 10, 15, 20, 25, 30};
    const char* names[] = {"Swift", "Spark Magnet", "Ground Pound", "Tough", "Double Jump", "Quick Ability", "Mastered"};
    for (int i = 0; i < kMasteryPerkCount; ++i) {
        EXPECT_EQ(masteryPerk(i, 0).level, levels[i]);
        EXPECT_EQ(masteryPerk(i, 0).name, names[i]);
    }
    EXPECT_EQ(masteryPerk(2, 0).description, "Press Attack twice in the air to smash down");
    EXPECT_EQ(masteryPerk(6, 0).description, "Start every chapter with a shield");
    // An index past the end gives the last perk, and one below zero gives the first.
    EXPECT_EQ(masteryPerk(9, 0).name, "Mastered");
    EXPECT_EQ(masteryPerk(-3, 0).name, "Swift");

    struct AirMove {
        AbilityKind ability;
        const char* name;
        const char* description;
    };
    // Perk 4, at level 20, depends on the ability passed as masteryPerk's second argument. Both
    // wing abilities share Extra Flap, and the last two share the plain Double Jump.
    for (const AirMove& c : {AirMove{AbilityKind::Wings, "Extra Flap", "One more flap in the air"},
                             AirMove{AbilityKind::GoldenWings, "Extra Flap", "One more flap in the air"},
                             AirMove{AbilityKind::GustJump, "Fourth Jump", "One more jump on the wind"},
                             AirMove{AbilityKind::Glide, "Power Glide", "Glide down even slower"},
                             AirMove{AbilityKind::SpinDash, "Double Jump", "Press Jump again in the air"},
                             AirMove{AbilityKind::WindUpShield, "Double Jump", "Press Jump again in the air"}}) {
        const MasteryPerk perk = masteryPerk(4, int(c.ability));
        EXPECT_EQ(perk.level, 20);
        EXPECT_EQ(perk.name, c.name);
        EXPECT_EQ(perk.description, c.description);
    }
}

TEST(MasteryFile, FormatAndReading) {
    // Each hero's number is written followed by one space.
    EXPECT_EQ(formatMastery({0, 1900, 75}), "0 1900 75 ");

    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    // Each case starts from four zeros and fills heroes in order. A negative number is stored as
    // 0, carriage returns and newlines separate numbers like spaces, and a leading plus sign
    // reads.
    const Case cases[] = {
        {"0 1900 75 ", {0, 1900, 75, 0}},
        {"-5", {0, 0, 0, 0}},
        {"10\r\n20\n30 ", {10, 20, 30, 0}},
        {"1 2 3 4 5 6", {1, 2, 3, 4}},             // numbers past the heroes are ignored
        {"7 99999999999 +7", {7, 0, 0, 0}},        // a number past the int range is a failed read
        {"+7 -0 8", {7, 0, 8, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> experience(4, 0);
        parseMastery(c.text, experience);
        EXPECT_EQ(experience, c.expected) << c.text;
    }
}

// Reading stops at the first number that does not read: that hero gets 0, the heroes after
// it keep what they had (zero on a fresh start), whatever good numbers follow in the file.
TEST(MasteryFile, ReadingStopsAtTheFirstFailedRead) {
    struct Case {
        const char* text;
        std::vector<int> before, expected;
    };
    const Case cases[] = {
        {"120 abc 300", {0, 0, 0, 0}, {120, 0, 0, 0}},
        {"120abc 300", {0, 0, 0, 0}, {120, 0, 0, 0}},
        {"120 abc 300 12x 40", {0, 0, 0, 0}, {120, 0, 0, 0}},
        {"1 x 3", {5, 6, 7, 8}, {1, 0, 7, 8}},
        {"1 2", {5, 6, 7, 8}, {1, 2, 0, 8}},  // the end of the file is a failed read too
        {"-9 x", {5, -6, 7, 8}, {0, 0, 7, 8}},
    };
    for (const Case& c : cases) {
        // Non-zero starting values show which heroes the reader leaves alone. For "-9 x", hero 0
        // gets 0, the failed read sets hero 1 to 0, and heroes 2 and 3 keep 7 and 8.
        std::vector<int> experience = c.before;
        parseMastery(c.text, experience);
        EXPECT_EQ(experience, c.expected) << c.text;
    }
}

class MasteryGame : public ::testing::Test {
protected:
    std::string fileText() const { return folder.readGameFile("test_mastery.txt"); }
    bool fileExists() const { return std::filesystem::exists(folder.gameFolder() + "test_mastery.txt"); }

    // Declared before game so the folder exists when the game is built.
    TempDataFolder folder;
    ZiroDarezaduza game{"dump"};
};

TEST_F(MasteryGame, FileNamesByMode) {
    EXPECT_EQ(masteryFilePath(true), folder.gameFolder() + "test_mastery.txt");
    EXPECT_EQ(masteryFilePath(false), folder.gameFolder() + "mastery.txt");
}

// With no file, loading still marks mastery as loaded, keeps the values already in memory and
// creates nothing.
TEST_F(MasteryGame, MissingFileLeavesEveryValue) {
    game.masteryXp[3] = 77;
    game.loadMastery();
    EXPECT_TRUE(game.masteryLoaded);
    EXPECT_EQ(game.masteryXp[3], 77);
    EXPECT_EQ(int(game.masteryXp.size()), heroCount());
    EXPECT_FALSE(fileExists());
}

TEST_F(MasteryGame, GainIsSavedWholeAfterACorruptFile) {
    // The read stops at "abc", so hero 0 holds 120 and the rest 0. The gain of 10 saves 130 and
    // zeros for every other hero, losing the 300 and the -5.
    folder.writeGameFile("test_mastery.txt", "120 abc 300 -5 ");
    game.currentHero = 0;
    game.addMasteryXp(10);
    EXPECT_EQ(fileText(), "130 " + zeros(heroCount() - 1));
    EXPECT_EQ(game.masteryXp[2], 0);
}

TEST_F(MasteryGame, NoGainWithoutAmountWithDamageOffOrWhileFlying) {
    game.currentHero = 4;
    // Zero and negative amounts, gains with damage off and gains while the fly cheat is on are all
    // refused, and none of them writes the file.
    game.addMasteryXp(0);
    game.addMasteryXp(-12);
    game.noDamage = true;
    game.addMasteryXp(12);
    game.noDamage = false;
    game.cheatFly = true;
    game.addMasteryXp(12);
    EXPECT_EQ(game.masteryXp[4], 0);
    EXPECT_FALSE(fileExists());

    game.cheatFly = false;
    game.addMasteryXp(12);
    EXPECT_EQ(game.masteryXp[4], 12);
    EXPECT_TRUE(fileExists());
}

TEST_F(MasteryGame, LevelUpToastAndTheLastUnlockedPerk) {
    game.loadMastery();
    game.currentHero = 1;  // Glide
    game.players[0].hero = 1;
    // Makes player 0 current so its masteryLevel is the one updated.
    game.makePlayerCurrent(0);
    // 59 stays inside level 1, which costs 60, so no toast. The next 1 reaches level 2 and starts
    // a 4 s toast with no perk detail.
    game.addMasteryXp(59);
    EXPECT_EQ(game.masteryToastTimer, 0.0f);

    game.addMasteryXp(1);
    EXPECT_EQ(game.currentPlayer->state.masteryLevel, 2);
    EXPECT_EQ(game.masteryToastTimer, 4.0f);
    EXPECT_EQ(game.masteryToastText, heroTable()[1].name + " MASTERY  Lv 2");
    EXPECT_EQ(game.masteryToastDetail, "");

    // Level 2 to 6 unlocks Swift and Spark Magnet at once: the later one is announced.
    game.addMasteryXp(580);
    // 640 in all: levels 1 to 5 cost 500, and level 6's 160 is not yet filled.
    EXPECT_EQ(game.currentPlayer->state.masteryLevel, 6);
    EXPECT_EQ(game.masteryToastText, heroTable()[1].name + " MASTERY  Lv 6");
    EXPECT_EQ(game.masteryToastDetail, "NEW: Spark Magnet - Sparks close by fly to you");
}

TEST_F(MasteryGame, ToughAddsAHeartInPlayAndTheNextStartAgrees) {
    game.currentSlot = 1;
    // Fifteen relics in slot 1 already add a heart to the base 3, so level 14 starts with 4. They
    // are too few for the shield.
    game.relicMasks[1] = maskWithRelics(15);
    game.masteryXp[6] = kLevel14;
    game.masteryLoaded = true;
    Player& player = game.players[0];
    game.applyMastery(player, 6);
    EXPECT_EQ(player.state.masteryLevel, 14);
    EXPECT_EQ(player.state.maxHearts, 4);
    EXPECT_EQ(player.state.hearts, 4);
    EXPECT_FALSE(player.state.shield);

    // In play, Tough raises both the maximum and the current hearts by one: 2 becomes 3 while the
    // maximum goes from 4 to 5.
    player.state.hearts = 2;
    player.hero = 6;
    game.makePlayerCurrent(0);
    game.addMasteryXp(kLevel15 - kLevel14);
    EXPECT_EQ(player.state.maxHearts, 5);
    EXPECT_EQ(player.state.hearts, 3);
    EXPECT_EQ(game.masteryToastDetail, "NEW: Tough - One more heart");

    // A fresh state shows that the next start agrees, with 5 full hearts.
    player.state = PlayerState{};
    game.applyMastery(player, 6);
    EXPECT_EQ(player.state.maxHearts, 5);
    EXPECT_EQ(player.state.hearts, 5);
}

TEST_F(MasteryGame, StartingShieldFromMasteryOrRelics) {
    game.masteryLoaded = true;
    struct Case {
        int slot;
        int experience;
        int relics;
        int hearts;
        bool shield;
    };
    // Rows are slot, experience, relics, hearts and shield. Level 30 with no relics gives Tough's
    // heart and Mastered's shield. 44 relics give only the extra heart, and 45 also give the
    // shield.
    for (const Case& c : {Case{0, 0, 0, 3, false}, Case{0, kLevel30, 0, 4, true}, Case{2, 0, 44, 4, false},
                          Case{2, 0, 45, 4, true}, Case{-1, 0, 60, 4, true}}) {
        game.currentSlot = c.slot;
        game.relicMasks = {0, 0, 0, 0};
        // A slot below zero keeps its relics in entry 3 of relicMasks.
        game.relicMasks[std::size_t(c.slot < 0 ? 3 : c.slot)] = maskWithRelics(c.relics);
        game.masteryXp[9] = c.experience;
        Player player;
        game.applyMastery(player, 9);
        EXPECT_EQ(player.state.hearts, c.hearts) << c.relics;
        EXPECT_EQ(player.state.maxHearts, c.hearts) << c.relics;
        EXPECT_EQ(player.state.shield, c.shield) << c.relics;
    }
}

TEST_F(MasteryGame, RelicBitsPastTheSixtiethDoNotCount) {
    // Only the low 60 bits count: all bits set gives 60, and the top four alone give 0.
    EXPECT_EQ(masteryRelicCount(~std::int64_t(0)), 60);
    EXPECT_EQ(masteryRelicCount(std::int64_t(0xF) << 60), 0);
}

TEST_F(MasteryGame, MasteredHeroKeepsGainingWithoutAToast) {
    game.masteryXp[2] = kLevel30;
    game.masteryLoaded = true;
    game.currentHero = 2;
    game.addMasteryXp(500);
    EXPECT_EQ(game.masteryXp[2], kLevel30 + 500);
    // At the cap no level is reached, so no toast starts.
    EXPECT_EQ(game.masteryToastTimer, 0.0f);

    game.masteryXp[2] = INT_MAX - 3;
    // Experience saturates instead of wrapping: INT_MAX - 3 plus 10 stays at INT_MAX.
    game.addMasteryXp(10);
    EXPECT_EQ(game.masteryXp[2], INT_MAX);
}

TEST_F(MasteryGame, HeroIndicesFromOutsideAreClamped) {
    game.masteryLoaded = true;
    // Index 99 is clamped to the last hero, which holds level 15's experience. Index -4 is clamped
    // to hero 0, which holds none, so level 1.
    game.masteryXp.back() = kLevel15;
    Player player;
    game.applyMastery(player, 99);
    EXPECT_EQ(player.state.masteryLevel, 15);
    game.applyMastery(player, -4);
    EXPECT_EQ(player.state.masteryLevel, 1);

    // A negative current hero adds to hero 0.
    game.currentHero = -4;
    game.addMasteryXp(5);
    EXPECT_EQ(game.masteryXp[0], 5);
}

}  // namespace
