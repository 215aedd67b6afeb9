/*
 * Checks relic collection. The banner counts relics out of sixty and names a perk at 5, 15, 30, 45
 * and 60. collectRelic sets one bit of a 64-bit mask for each new relic, then pays sparks, plays a
 * sound, spawns particles and shows the banner. relicMasks holds one mask per save slot plus one
 * for a game with no slot, and a game on a save slot writes its mask to that slot's file.
 * touchPadsAndRelics is checked as the route from a level's hidden relics into collectRelic.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/save_slot.h"
#include "gameplay/relic_perks.h"
#include "tests/gameplay/enemy_fixture.h"

namespace {

// Index of the extra relicMasks entry after the save slots; a game with currentSlot -1 counts its
// relics there.
constexpr int kNoSaveMask = kSaveSlotCount;

// Mask with the lowest count bits set, standing for count relics already found; firstBits(4) is
// 15. A count of 64 or more returns -1 (all bits), since shifting by 64 is undefined.
std::int64_t firstBits(int count) { return count >= 64 ? -1 : (std::int64_t(1) << count) - 1; }

class Relics : public EnemyFixture {
protected:
    bool relicFileExists(int slot) const { return std::filesystem::exists(relicFilePath(slot)); }
};

TEST(RelicBanner, CountsToSixtyAndNamesThePerkAtEachStep) {
    struct Case {
        int found;
        const char* text;
    };
    // Counts 1 and 4 show the tally alone; each perk count adds a second line naming its perk. The
    // three spaces after "FOUND!" are part of the expected text.
    const Case cases[] = {
        {1, "RELIC FOUND!   1 / 60"},
        {4, "RELIC FOUND!   4 / 60"},
        {5, "RELIC FOUND!   5 / 60\nNew perk: Swift Soles - You run a little faster"},
        {15, "RELIC FOUND!   15 / 60\nNew perk: Stout Heart - One more heart"},
        {30, "RELIC FOUND!   30 / 60\nNew perk: Showboat - Combos are worth twice the sparks"},
        {45, "RELIC FOUND!   45 / 60\nNew perk: Warded - Start every chapter with a shield"},
        {60, "RELIC FOUND!   60 / 60\nNew perk: Relic Master - Your spin reaches much further"},
    };
    for (const Case& c : cases) EXPECT_EQ(relicBannerFor(c.found), c.text);
}

TEST_F(Relics, ARelicInASavedGameWritesTheWholeMaskInDecimal) {
    // Bits 0, 5 and 59 give masks 1, then 1 + 32 = 33, then 2^59 + 33. Slot 1's file is named
    // relics2.txt.
    game.currentSlot = 1;
    game.collectRelic(0, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(folder.readGameFile("relics2.txt"), "1");
    game.collectRelic(5, {});
    EXPECT_EQ(folder.readGameFile("relics2.txt"), "33");
    game.collectRelic(59, {});
    EXPECT_EQ(folder.readGameFile("relics2.txt"), std::to_string((std::int64_t(1) << 59) + 33));
    EXPECT_EQ(loadRelicMask(1), game.relicMasks[1]) << "the slot's reader reads it back";
    EXPECT_EQ(game.relicMasks[0], 0);
    EXPECT_EQ(game.relicMasks[kNoSaveMask], 0);

    EXPECT_EQ(game.sparks, 30) << "ten sparks a relic";
    EXPECT_EQ(sounds.played, std::vector<PlayedSound>(3, PlayedSound{SoundId::Reward, 1.1f}));
    EXPECT_FLOAT_EQ(game.relicBannerTimer, 4.5f);
    EXPECT_EQ(game.relicBannerText, "RELIC FOUND!   3 / 60");
    // Each of the three relics spawns 34 particles, the first at the pickup position.
    ASSERT_EQ(game.particles.size(), 3u * 34u);
    EXPECT_EQ(game.particles[0].pos, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(game.particles[0].color, packColor(255, 210, 80));
}

// Bit 7 is collected first, so the second bit 7 is a duplicate. The other bits fall outside 0..59,
// including 63, which would still fit the mask. Removing the file and clearing every reward lets
// each later check show that nothing happened.
TEST_F(Relics, ARelicFoundBeforeOrABitOutsideTheSixtyChangesNothing) {
    game.currentSlot = 0;
    game.collectRelic(7, {});
    ASSERT_TRUE(relicFileExists(0));
    std::filesystem::remove(relicFilePath(0));
    game.relicBannerTimer = 0.0f;
    game.particles.clear();
    sounds.clear();
    const int sparks = game.sparks;
    const std::int64_t mask = game.relicMasks[0];
    for (const int bit : {7, -1, -64, 60, 63, 64, 1000}) {
        game.collectRelic(bit, {});
        EXPECT_EQ(game.relicMasks[0], mask) << "bit " << bit;
    }
    EXPECT_FALSE(relicFileExists(0)) << "nothing written";
    EXPECT_EQ(game.sparks, sparks);
    EXPECT_EQ(game.relicBannerTimer, 0.0f);
    EXPECT_TRUE(game.particles.empty());
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(Relics, ANoSaveGameCountsItsOwnRelicsAndWritesNoFile) {
    game.currentSlot = -1;
    // With four relics held, bit 40 is the fifth, so the banner and relicCount both read the
    // no-save mask.
    game.relicMasks[kNoSaveMask] = firstBits(4);
    game.collectRelic(40, {});
    EXPECT_EQ(game.relicMasks[kNoSaveMask], firstBits(4) | (std::int64_t(1) << 40));
    EXPECT_EQ(game.relicBannerText, relicBannerFor(5));
    EXPECT_EQ(game.relicCount(), 5) << "the perks of this game count it";
    for (int slot = 0; slot < kSaveSlotCount; ++slot) EXPECT_FALSE(relicFileExists(slot));
}

TEST_F(Relics, TheFifteenthRelicGivesBothLocalPlayersAHeartAtOnce) {
    game.twoPlayerMode = true;
    // Fourteen bits set make bit 30 the fifteenth relic. It raises both heroes' max hearts to 4
    // and lifts hero 0 from 2 hearts to 3.
    game.relicMasks[kNoSaveMask] = firstBits(14);
    hero(0).hearts = 2;
    game.collectRelic(30, {});
    EXPECT_EQ(hero(0).maxHearts, 4);
    EXPECT_EQ(hero(0).hearts, 3);
    EXPECT_EQ(hero(1).maxHearts, 4);
    EXPECT_EQ(hero(1).hearts, 4);
    game.collectRelic(31, {});
    EXPECT_EQ(hero(0).maxHearts, 4) << "only the fifteenth";

    game.relicMasks[kNoSaveMask] = firstBits(59);
    game.collectRelic(59, {});
    EXPECT_EQ(game.relicBannerText, relicBannerFor(60));
    EXPECT_EQ(game.relicCount(), 60);
}

TEST_F(Relics, ARelicLineGoesToTheTestLog) {
    const std::string log = folder.root() + "/log.txt";
    game.testMode = true;
    game.testLog.open(log);
    game.relicMasks[kNoSaveMask] = firstBits(2);
    game.collectRelic(17, {});
    game.testLog.close();
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The line shows the bit and, in parentheses, the new count: two relics held plus bit 17 gives
    // 3.
    EXPECT_EQ(text, "  relic 17 found (3)\n");
}

TEST_F(Relics, AHiddenRelicIsPickedUpWithinOnePointFiveOfTheChestOnce) {
    HiddenRelic near;
    near.pos = {0.0f, 1.8f, 0.0f};
    near.saveBit = 3;
    HiddenRelic beyond = near;
    beyond.pos = {0.0f, 2.1f, 0.0f};
    beyond.saveBit = 4;
    HiddenRelic known = near;
    known.saveBit = 5;
    known.found = 1;
    // near and beyond differ only in height and bit. known is already marked found, so it is never
    // collected.
    game.level.relics = {near, beyond, known};
    placeHero({});
    hero().railCooldown = 0.3f;  // relics are picked up even while launches are locked
    game.touchPadsAndRelics();
    EXPECT_TRUE(game.level.relics[0].found);
    EXPECT_FALSE(game.level.relics[1].found);
    EXPECT_EQ(game.relicMasks[kNoSaveMask], std::int64_t(1) << 3) << "only the relic found now is collected";
    EXPECT_EQ(game.sparks, 10);
    // The second pass pays nothing because the relic's found flag is now set.
    game.touchPadsAndRelics();
    EXPECT_EQ(game.sparks, 10);
}

}  // namespace
