/*
 * Checks the save slot text format and the helpers around it. parseSlot turns one line of numbers
 * into a SaveSlot, bringing each field into range by clamping or bit masking, and gives an empty
 * slot when the line does not read whole. bankSparks adds with saturation. saveSlot and loadSlot
 * round-trip files named slotN.txt, where N is the zero-based index plus one, and relic masks and
 * lost-page counts are covered as well. File tests run in their own temporary data folder; the
 * failed-write test checks that the old file survives and that the error reaches stderr.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "app/menu_labels.h"
#include "app/save_slot.h"
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "tests/support/full_disk.h"
#include "tests/support/held_open_file.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

// Builds a SaveSlot in its field order: exists, chapters cleared, lost-page bits, banked sparks,
// hero, finished, chapter in progress, guardian bits, shard bits.
SaveSlot makeSlot(bool exists, int cleared, int pages, std::int64_t sparks, int hero, bool finished, int inProgress,
                  int guardians, int shards) {
    return {exists, cleared, pages, sparks, hero, finished, inProgress, guardians, shards};
}

struct SlotCase {
    const char* text;
    SaveSlot expected;
};

// Worked cases: chapters cleared clamps to 0..20 (25 gives 20, -3 gives 0), and hero clamps to
// 0..last (99 gives the last, -4 gives 0). Guardians keep their low four bits (31 gives 15, 18
// gives 2), pages keep twenty bits and shards ten, so -1 sets every bit while 1048576 and 1024
// become 0. Negative sparks become 0, chapter in progress tops out at 19 or drops to -1, and a
// trailing \r\n is accepted. A line that is too short, or whose first number does not fit an int,
// gives a fresh slot.
TEST(SaveSlot, ParsesClampsAndMasks) {
    const int lastHero = heroCount() - 1;
    constexpr std::int64_t kMostSparks = std::numeric_limits<std::int64_t>::max();
    const SlotCase cases[] = {
        {"3 5 120 2 0 -1 0 0", makeSlot(true, 3, 5, 120, 2, false, -1, 0, 0)},
        {"25 0 0 99 0", makeSlot(true, 20, 0, 0, lastHero, false, -1, 0, 0)},
        {"4 3 100 2 0 4 31 5", makeSlot(true, 4, 3, 100, 2, false, 4, 15, 5)},
        {"4 3 100 2 0 4 18 5", makeSlot(true, 4, 3, 100, 2, false, 4, 2, 5)},  // masked, not clamped
        {"-3 0 9000000000 -4 1 2 3", makeSlot(true, 0, 0, 9000000000LL, 0, true, -1, 0, 0)},
        {"7 1 1 1 1 6 3 1\r\n", makeSlot(true, 7, 1, 1, 1, true, 6, 3, 1)},
        // A slot that does not read whole is a fresh one, not the fields read so far.
        {"4 3", SaveSlot{}},
        {"999 0 0 0", SaveSlot{}},
        {"", SaveSlot{}},
        {"99999999999 0 0 0 0", SaveSlot{}},
        // Every field brought into the range the game counts on.
        {"2147483647 -1 9223372036854775807 2147483647 1 2147483647 -1 -1",
         makeSlot(true, 20, 0xFFFFF, kMostSparks, lastHero, true, 19, 15, 0x3FF)},
        {"5 1048576 -40 0 0 -7 0 1024", makeSlot(true, 5, 0, 0, 0, false, -1, 0, 0)},
        {"5 0 0 0 0 -2147483648 0 0", makeSlot(true, 5, 0, 0, 0, false, -1, 0, 0)},
    };
    for (const SlotCase& c : cases) EXPECT_EQ(parseSlot(c.text, heroCount()), c.expected) << "text: '" << c.text << "'";
}

// Banking saturates instead of wrapping, and never goes below zero.
TEST(SaveSlot, BankedSparksSaturate) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t banked, amount, expected;
    };
    // Worked cases: max-5 plus 10 stops at max, 5 plus -9 stops at 0, and adding the int64 minimum
    // to 0 gives 0.
    for (const Case& c : {Case{100, 30, 130}, Case{kMost - 5, 10, kMost}, Case{kMost, kMost, kMost}, Case{5, -9, 0},
                          Case{0, std::numeric_limits<std::int64_t>::min(), 0}, Case{kMost, -kMost, 0}}) {
        SaveSlot save;
        save.bankedSparks = c.banked;
        bankSparks(save, c.amount);
        EXPECT_EQ(save.bankedSparks, c.expected) << c.banked << " + " << c.amount;
    }
}

// A slot file that says "999 0 0 0" is a new game everywhere: the label, the chapters that
// open and the heroes that join. Slots at the top of every range show without overflowing.
TEST(SaveSlot, LoadedSlotsMeanTheSameOnEveryScreen) {
    struct Case {
        const char* text;
        const char* label;
        int openChapters;
        bool lastHeroJoined;
    };
    // The line "999 0 0 0" parses to a fresh slot, so the game shows one open chapter and the last
    // hero has not joined. The top-of-range line clamps to 20 cleared, which opens all 20
    // chapters; its label counts 20 pages from 0xFFFFF and 10 shards from 0x3FF, shows in-progress
    // 19 as Ch 20, and shows guardian mask 15 as 4/4.
    const Case cases[] = {
        {"999 0 0 0", "Save 1  -  New Game", 1, false},
        {"2147483647 -1 9223372036854775807 2147483647 1 2147483647 -1 -1",
         "Save 1  -  20/20 chapters, 20 pages, 10 shards  (Ch 20, 4/4 guardians)", 20, true},
    };
    for (const Case& c : cases) {
        TempDataFolder folder;
        folder.writeGameFile("slot1.txt", c.text);
        ZiroDarezaduza game("");
        EXPECT_EQ(saveSlotLabel(0, game.saveSlots[0]), c.label);
        game.currentSlot = 0;
        game.goToScreen(GameState::Chapters);
        game.layoutMenuButtons();
        // Only buttons with ids below 100 count as chapter buttons here.
        const int open = int(std::count_if(game.menuButtons.begin(), game.menuButtons.end(),
                                           [](const MenuButton& b) { return b.id < 100 && b.enabled; }));
        EXPECT_EQ(open, c.openChapters) << c.text;
        EXPECT_EQ(game.isHeroUnlocked(heroCount() - 1), c.lastHeroJoined) << c.text;
    }
}

// Index 1 writes slot2.txt as exactly the eight fields with single spaces and no newline. Index 0
// has no file and loads as not existing, and index -1 is refused without creating a slot0.txt.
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

// Linux: a full disk; Windows: files that another program holds open, which Windows refuses
// to replace.
TEST(SaveSlot, FailedWriteKeepsTheOldSave) {
    TempDataFolder folder;
    folder.writeGameFile("slot1.txt", "9 0 50 1 0 -1 0 0");
    // Everything written to stderr until the block ends is captured, so both failure messages can
    // be searched afterwards.
    StderrCapture stderrText;
    {
#ifdef _WIN32
        folder.writeGameFile("relics1.txt", "0");
        // Open handles keep both files in use, so Windows refuses to replace them; relics1.txt is
        // written first so there is a file to hold.
        const HeldOpenFile refusedSlot(folder.gameFolder() + "slot1.txt");
        ASSERT_TRUE(refusedSlot.held());
        const HeldOpenFile refusedRelics(folder.gameFolder() + "relics1.txt");
        ASSERT_TRUE(refusedRelics.held());
#else
        // Writes fail while this is in scope; the block ends it before the old save is read back.
        FullDisk full;
#endif
        EXPECT_FALSE(saveSlot(0, SaveSlot{}));
        EXPECT_FALSE(saveRelicMask(0, 7));
    }
    const std::string said = stderrText.text();
    EXPECT_NE(said.find("could not save " + folder.gameFolder() + "slot1.txt: "), std::string::npos) << said;
    EXPECT_NE(said.find("could not save " + folder.gameFolder() + "relics1.txt: "), std::string::npos) << said;
    // The old save's 9 cleared chapters are still there after both writes failed.
    EXPECT_EQ(loadSlot(0).chaptersCleared, 9);
}

// A missing file or non-numeric text reads as 0. The mask is a signed 64-bit value written in
// decimal, so the lowest int64 round-trips as its minus-signed text.
TEST(SaveSlot, RelicMasks) {
    TempDataFolder folder;
    EXPECT_EQ(loadRelicMask(0), 0);
    folder.writeGameFile("relics1.txt", "not a number");
    EXPECT_EQ(loadRelicMask(0), 0);
    ASSERT_TRUE(saveRelicMask(2, -9223372036854775807LL - 1));
    EXPECT_EQ(folder.readGameFile("relics3.txt"), "-9223372036854775808");
    EXPECT_EQ(loadRelicMask(2), -9223372036854775807LL - 1);
}

// Only the low twenty bits count: 0xFFFFFFFF gives 20, and 0b1010 has 2 set bits.
TEST(SaveSlot, LostPagesCountOnlyTwentyBits) {
    EXPECT_EQ(countLostPages(0), 0);
    EXPECT_EQ(countLostPages(0xFFFFF), 20);
    EXPECT_EQ(countLostPages(0xFFFFFFFFu), 20);
    EXPECT_EQ(countLostPages(0b1010), 2);
}

}  // namespace
