#pragma once

#include <cstdint>
#include <string>

constexpr int kSaveSlotCount = 3;

struct SaveSlot {
    bool exists = false;
    int chaptersCleared = 0;
    int lostPages = 0;
    std::int64_t bankedSparks = 0;
    int lastHero = 0;
    bool finished = false;
    int chapterInProgress = -1;
    int guardiansBeaten = 0;
    int verseShards = 0;

    bool operator==(const SaveSlot&) const = default;
};

std::string slotFilePath(int slot);
std::string relicFilePath(int slot);

SaveSlot loadSlot(int slot);
// Writes slot file i; false for a negative index or a failed write.
bool saveSlot(int slot, const SaveSlot& save);

// Adds sparks to the bank, saturating at 0 and at the largest 64-bit count.
void bankSparks(SaveSlot& save, std::int64_t amount);

std::int64_t loadRelicMask(int slot);
bool saveRelicMask(int slot, std::int64_t mask);

// Number of set bits among bits 0-19 (chapters' Lost Pages, worlds' Verse Shards).
int countLostPages(std::uint32_t mask);

// The slot file's text and its reader, apart from the file system. A text that does not
// hold the first five numbers gives a fresh slot; every field read is brought into range.
std::string formatSlot(const SaveSlot& save);
SaveSlot parseSlot(const std::string& text, int heroCount);
// The relic file's one number; 0 when it does not read.
std::int64_t parseRelicMask(const std::string& text);
