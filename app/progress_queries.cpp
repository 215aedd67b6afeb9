/*
 * Answers progress questions about the chosen save slot: whether a hero is unlocked, which
 * guardians are beaten, how many relics and verse shards are held. Each query goes through
 * activeSlot, which is null when no slot is chosen, and then falls back to unsaved values.
 */
#include <bit>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"

namespace {

// The low 60 bits of a relic mask hold relics.
constexpr std::uint64_t kRelicBits = (std::uint64_t(1) << 60) - 1;
constexpr std::uint32_t kShardBits = 0xFFFFFu;
// Index 3, the fourth entry of relicMasks, holds relics found with no slot chosen.
constexpr int kNoSaveMask = kSaveSlotCount;

}  // namespace

const SaveSlot* ZiroDarezaduza::activeSlot() const {
    if (currentSlot < 0 || currentSlot >= kSaveSlotCount) return nullptr;
    return &saveSlots[currentSlot];
}

bool ZiroDarezaduza::isHeroUnlocked(int hero) const {
    const std::vector<HeroInfo>& heroes = heroTable();
    if (hero < 0 || hero >= int(heroes.size())) return false;
    const int joins = heroes[hero].joinsAfterChapter;
    const SaveSlot* slot = activeSlot();
    // With no slot chosen every hero is open; otherwise a hero that joins after chapter 2 needs
    // chaptersCleared of 3 or more.
    return joins < 0 || !slot || slot->chaptersCleared > joins;
}

int ZiroDarezaduza::beatenGuardians() const {
    const SaveSlot* slot = activeSlot();
    // The guardian bits only count for an unfinished run of this very chapter: another chapter in
    // progress, or replaying a cleared one, gives 0.
    if (!slot || slot->chapterInProgress != currentChapter || slot->chaptersCleared > currentChapter) return 0;
    return slot->guardiansBeaten & 15;
}

// The boss region's arena, the last one, is not a guardian's.
int ZiroDarezaduza::unbeatenGuardianCount() const {
    int count = 0;
    // a + 1 < size stops before the last arena and also handles an empty arena list.
    for (std::size_t a = 0; a + 1 < level.arenas.size(); ++a)
        if (!level.arenas[a].warpOpen) ++count;
    return count;
}

std::int64_t ZiroDarezaduza::activeRelicMask() const {
    return relicMasks[std::size_t(activeSlot() ? currentSlot : kNoSaveMask)];
}

int ZiroDarezaduza::relicCount() const { return std::popcount(std::uint64_t(activeRelicMask()) & kRelicBits); }

int ZiroDarezaduza::verseShardCount() const {
    const SaveSlot* slot = activeSlot();
    const std::uint32_t shards = slot ? std::uint32_t(slot->verseShards) : unsavedShards;
    // Only bits 0-19 count, so stray high bits in unsavedShards are ignored.
    return std::popcount(shards & kShardBits);
}
