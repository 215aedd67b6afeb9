/*
 * Builds the text of save slot and region gate buttons and decides which gates may be started. The
 * guardian count and the gate rules read the low four bits of guardiansBeaten, one bit for each
 * gate 0-3.
 */
#include "app/menu_labels.h"

#include <bit>

std::string saveSlotLabel(int slot, const SaveSlot& save) {
    std::string label = "Save " + std::to_string(slot + 1) + "  -  ";
    if (!save.exists) return label + "New Game";
    // countLostPages counts set bits, so it also counts shards.
    label += std::to_string(save.chaptersCleared) + "/20 chapters, " +
             std::to_string(countLostPages(std::uint32_t(save.lostPages))) + " pages, " +
             std::to_string(countLostPages(std::uint32_t(save.verseShards))) + " shards";
    if (save.chapterInProgress != -1)
        label += "  (Ch " + std::to_string(save.chapterInProgress + 1) + ", " +
                 std::to_string(std::popcount(std::uint32_t(save.guardiansBeaten) & 15u)) + "/4 guardians)";
    else if (save.finished)
        label += "  (done!)";
    return label;
}

std::string regionGateLabel(int gate, const RegionGate& region, int beatenBits) {
    std::string label = gate == 4 ? "Boss region: " + region.name
                                  : "Region " + std::to_string(gate + 1) + ": " + region.name;
    label += std::string("   (") + regionKindName(region.kind) + ")";
    if (gate >= 0 && gate < 4 && (beatenBits >> gate & 1) != 0) label += "  - beaten";
    return label;
}

// No Save and cleared chapters open every gate. Otherwise only the chapter in progress opens, and
// its boss gate 4 needs all four bits set, so guardiansBeaten 7 keeps it closed.
bool regionGateOpen(int gate, int chapter, const SaveSlot* slot) {
    if (!slot || chapter < slot->chaptersCleared) return true;
    if (chapter != slot->chapterInProgress) return false;
    return gate != 4 || (slot->guardiansBeaten & 15) == 15;
}
