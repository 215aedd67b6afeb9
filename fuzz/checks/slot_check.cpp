/*
 * Fuzz check of the save slot reader: a parse must keep each field in range, round-trip through
 * formatSlot when the slot exists, match loadSlot on the raw file in slot 0, load back after
 * saving, and keep banked sparks non-negative through bankSparks.
 */
#include <bit>

#include "app/save_slot.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "fuzz/checks/reader_checks.h"
#include "platform/platform.h"

namespace {

// Returns an empty string when all fields are in range; a slot that does not exist must equal a
// default SaveSlot, chapterInProgress may be -1, and guardiansBeaten may use four bits (0..15).
std::string rangeFault(const SaveSlot& save) {
    if (!save.exists) return save == SaveSlot{} ? std::string() : "a slot that does not exist keeps fields read";
    if (save.chaptersCleared < 0 || save.chaptersCleared > chapterCount) return "chapters cleared out of range";
    if (save.lastHero < 0 || save.lastHero >= heroCount()) return "last hero out of range";
    if (save.chapterInProgress < -1 || save.chapterInProgress >= chapterCount) return "chapter in progress out of range";
    if (save.bankedSparks < 0) return "negative banked sparks";
    if (std::uint32_t(save.lostPages) >> chapterCount != 0) return "Lost Page bits past the last chapter";
    if (std::uint32_t(save.verseShards) >> (chapterCount / 2) != 0) return "Verse Shard bits past the last world";
    if (save.guardiansBeaten < 0 || save.guardiansBeaten > 15) return "guardian bits past the fourth";
    return {};
}

std::string checkSlotReader(const std::string& input) {
    const SaveSlot parsed = parseSlot(input, heroCount());
    const std::string fault = rangeFault(parsed);
    if (!fault.empty()) return fault + ": " + formatSlot(parsed);
    // Only an existing slot must round-trip, and only an existing slot is saved below.
    if (parsed.exists && parseSlot(formatSlot(parsed), heroCount()) != parsed)
        return "format and parse disagree on " + formatSlot(parsed);

    writeRawFile(slotFilePath(0), input);
    const SaveSlot expected = input.size() <= kMaxReadFileBytes ? parsed : SaveSlot{};
    if (loadSlot(0) != expected) return "the loader and the parser disagree";

    if (parsed.exists) {
        if (!saveSlot(0, parsed)) return "saving failed";
        if (loadSlot(0) != parsed) return "a saved slot loads differently: " + formatSlot(parsed);
    }

    // Banking the parsed count again never leaves the range, whatever the file held.
    SaveSlot banked = parsed;
    bankSparks(banked, parsed.bankedSparks);
    // With 0 banked sparks the first call passes 0 and this one passes -1, and the count must
    // still not go below zero.
    bankSparks(banked, -parsed.bankedSparks - 1);
    if (banked.bankedSparks < 0) return "banking made the sparks negative";
    return {};
}

}  // namespace

ZD_FUZZ_TARGET(slot, checkSlotReader);
