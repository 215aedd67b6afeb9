#include <gtest/gtest.h>

#include <filesystem>

#include "app/save_slot.h"
#include "content/hero_table.h"
#include "tests/support/temp_data_folder.h"

namespace {

SaveSlot makeSlot(bool exists, int cleared, int pages, std::int64_t sparks, int hero, bool finished, int inProgress,
                  int guardians, int shards) {
    return {exists, cleared, pages, sparks, hero, finished, inProgress, guardians, shards};
}

struct SlotCase {
    const char* text;
    SaveSlot expected;
};

TEST(SaveSlot, ParsesClampsAndMasks) {
    const int lastHero = heroCount() - 1;
    const SlotCase cases[] = {
        {"3 5 120 2 0 -1 0 0", makeSlot(true, 3, 5, 120, 2, false, -1, 0, 0)},
        {"25 0 0 99 0", makeSlot(true, 20, 0, 0, lastHero, false, -1, 0, 0)},
        {"4 3 100 2 0 4 31 5", makeSlot(true, 4, 3, 100, 2, false, 4, 15, 5)},
        {"4 3 100 2 0 4 18 5", makeSlot(true, 4, 3, 100, 2, false, 4, 2, 5)},  // masked, not clamped
        {"4 3", makeSlot(false, 4, 3, 0, 0, false, -1, 0, 0)},
        {"", SaveSlot{}},
        {"-3 0 9000000000 -4 1 2 3", makeSlot(true, 0, 0, 9000000000LL, 0, true, -1, 0, 0)},
        {"7 1 1 1 1 6 3 1\r\n", makeSlot(true, 7, 1, 1, 1, true, 6, 3, 1)},
    };
    for (const SlotCase& c : cases) EXPECT_EQ(parseSlot(c.text, heroCount()), c.expected) << "text: '" << c.text << "'";
}

TEST(SaveSlot, FilesRoundTripByteForByte) {
    TempDataFolder folder;
    const SaveSlot slot = makeSlot(true, 3, 5, 120, 2, false, -1, 0, 0);
    ASSERT_TRUE(saveSlot(1, slot));
    EXPECT_EQ(folder.readGameFile("slot2.txt"), "3 5 120 2 0 -1 0 0");
    EXPECT_EQ(loadSlot(1), slot);
    EXPECT_FALSE(loadSlot(0).exists);
    EXPECT_FALSE(saveSlot(-1, slot));
    EXPECT_FALSE(std::filesystem::exists(folder.gameFolder() + "slot0.txt"));
}

TEST(SaveSlot, FailedWriteKeepsTheOldSave) {
    TempDataFolder folder;
    folder.writeGameFile("slot1.txt", "9 0 50 1 0 -1 0 0");
    std::filesystem::create_directories(folder.gameFolder() + "slot1.txt.tmp");
    EXPECT_FALSE(saveSlot(0, SaveSlot{}));
    EXPECT_EQ(loadSlot(0).chaptersCleared, 9);
}

TEST(SaveSlot, RelicMasks) {
    TempDataFolder folder;
    EXPECT_EQ(loadRelicMask(0), 0);
    folder.writeGameFile("relics1.txt", "not a number");
    EXPECT_EQ(loadRelicMask(0), 0);
    ASSERT_TRUE(saveRelicMask(2, -9223372036854775807LL - 1));
    EXPECT_EQ(folder.readGameFile("relics3.txt"), "-9223372036854775808");
    EXPECT_EQ(loadRelicMask(2), -9223372036854775807LL - 1);
}

TEST(SaveSlot, LostPagesCountOnlyTwentyBits) {
    EXPECT_EQ(countLostPages(0), 0);
    EXPECT_EQ(countLostPages(0xFFFFF), 20);
    EXPECT_EQ(countLostPages(0xFFFFFFFFu), 20);
    EXPECT_EQ(countLostPages(0b1010), 2);
}

}  // namespace
