/*
 * Stores a save slot's progress as one line of space-separated numbers in slotN.txt, and its relic
 * mask as one number in relicsN.txt. Parsing brings every field into range, so the rest of the
 * game can rely on the limits set below. The path helpers number files from one, while callers use
 * slot indexes from zero.
 */
#include "app/save_slot.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <sstream>

#include "app/data_folder.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "platform/platform.h"

namespace {

// One Lost Page bit per chapter.
constexpr int kLostPageBits = (1 << chapterCount) - 1;
constexpr int kWorlds = chapterCount / 2;  // two chapters a world
// One Verse Shard bit per world.
constexpr int kVerseShardBits = (1 << kWorlds) - 1;
// Four guardian bits.
constexpr int kGuardianBits = 15;

// Every field as the rest of the game may use it, whatever the file said.
void bringIntoRange(SaveSlot& save, int heroCount) {
    save.chaptersCleared = std::clamp(save.chaptersCleared, 0, chapterCount);
    save.lostPages &= kLostPageBits;
    save.bankedSparks = std::max<std::int64_t>(save.bankedSparks, 0);
    // max(heroCount - 1, 0) keeps the clamp's range valid when the hero table is empty.
    save.lastHero = std::clamp(save.lastHero, 0, std::max(heroCount - 1, 0));
    // -1 means no chapter is in progress.
    save.chapterInProgress = std::clamp(save.chapterInProgress, -1, chapterCount - 1);
    save.guardiansBeaten &= kGuardianBits;
    save.verseShards &= kVerseShardBits;
}

}  // namespace

std::string slotFilePath(int slot) { return dataDirectory() + "slot" + std::to_string(slot + 1) + ".txt"; }

std::string relicFilePath(int slot) { return dataDirectory() + "relics" + std::to_string(slot + 1) + ".txt"; }

std::string formatSlot(const SaveSlot& save) {
    std::ostringstream out;
    // The field order here is the order parseSlot reads in.
    out << save.chaptersCleared << ' ' << save.lostPages << ' ' << save.bankedSparks << ' ' << save.lastHero << ' '
        << (save.finished ? 1 : 0) << ' ' << save.chapterInProgress << ' ' << save.guardiansBeaten << ' '
        << save.verseShards;
    return out.str();
}

SaveSlot parseSlot(const std::string& text, int heroCount) {
    SaveSlot save;
    std::istringstream in(text);
    in >> save.chaptersCleared >> save.lostPages >> save.bankedSparks >> save.lastHero >> save.finished;
    // Text missing any of the first five numbers gives a fresh slot with exists false.
    if (!in) return SaveSlot{};

    save.exists = true;
    // Text with only five numbers still loads, with no chapter in progress, no guardians and no
    // shards.
    if (!(in >> save.chapterInProgress >> save.guardiansBeaten >> save.verseShards)) {
        save.chapterInProgress = -1;
        save.guardiansBeaten = 0;
        save.verseShards = 0;
    }
    bringIntoRange(save, heroCount);
    return save;
}

SaveSlot loadSlot(int slot) {
    const std::optional<std::string> text = readSmallFile(slotFilePath(slot));
    // With no text from the file, the result is a fresh slot.
    return text ? parseSlot(*text, heroCount()) : SaveSlot{};
}

bool saveSlot(int slot, const SaveSlot& save) {
    if (slot < 0 || slot >= kSaveSlotCount) return false;
    return saveDataFile(slotFilePath(slot), formatSlot(save));
}

void bankSparks(SaveSlot& save, std::int64_t amount) {
    std::int64_t banked = 0;
    // The sum saturates: 10 below the maximum plus 20 overflows, so the bank holds the maximum; an
    // overflowing negative amount gives 0.
    if (__builtin_add_overflow(save.bankedSparks, amount, &banked))
        banked = amount > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    // A plain negative sum is also floored, so 5 plus -8 banks 0.
    save.bankedSparks = std::max<std::int64_t>(banked, 0);
}

std::int64_t parseRelicMask(const std::string& text) {
    std::istringstream in(text);
    std::int64_t mask = 0;
    // Empty or non-numeric text gives no relics.
    if (!(in >> mask)) return 0;
    return mask;
}

std::int64_t loadRelicMask(int slot) {
    const std::optional<std::string> text = readSmallFile(relicFilePath(slot));
    return text ? parseRelicMask(*text) : 0;
}

bool saveRelicMask(int slot, std::int64_t mask) {
    if (slot < 0 || slot >= kSaveSlotCount) return false;
    return saveDataFile(relicFilePath(slot), std::to_string(mask));
}

int countLostPages(std::uint32_t mask) { return std::popcount(mask & 0xFFFFFu); }
