#include "app/zirodarezaduza.h"
#include "content/hero_table.h"

const SaveSlot* ZiroDarezaduza::activeSlot() const {
    if (currentSlot < 0 || currentSlot >= kSaveSlotCount) return nullptr;
    return &saveSlots[currentSlot];
}

bool ZiroDarezaduza::isHeroUnlocked(int hero) const {
    const std::vector<HeroInfo>& heroes = heroTable();
    if (hero < 0 || hero >= int(heroes.size())) return false;
    const int joins = heroes[hero].joinsAfterChapter;
    const SaveSlot* slot = activeSlot();
    return joins < 0 || !slot || slot->chaptersCleared > joins;
}

int ZiroDarezaduza::beatenGuardians() const {
    const SaveSlot* slot = activeSlot();
    if (!slot || slot->chapterInProgress != currentChapter || slot->chaptersCleared > currentChapter) return 0;
    return slot->guardiansBeaten & 15;
}
