#include "app/save_slot.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <sstream>

#include "app/data_folder.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "platform/platform.h"

namespace {

std::string readWholeFile(const std::string& path, bool& opened) {
    std::ifstream file(path, std::ios::binary);
    opened = bool(file);
    if (!opened) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

std::string slotFilePath(int slot) { return dataDirectory() + "slot" + std::to_string(slot + 1) + ".txt"; }

std::string relicFilePath(int slot) { return dataDirectory() + "relics" + std::to_string(slot + 1) + ".txt"; }

std::string formatSlot(const SaveSlot& save) {
    std::ostringstream out;
    out << save.chaptersCleared << ' ' << save.lostPages << ' ' << save.bankedSparks << ' ' << save.lastHero << ' '
        << (save.finished ? 1 : 0) << ' ' << save.chapterInProgress << ' ' << save.guardiansBeaten << ' '
        << save.verseShards;
    return out.str();
}

SaveSlot parseSlot(const std::string& text, int heroCount) {
    SaveSlot save;
    std::istringstream in(text);
    in >> save.chaptersCleared >> save.lostPages >> save.bankedSparks >> save.lastHero >> save.finished;
    if (!in) return save;

    save.exists = true;
    save.chaptersCleared = std::clamp(save.chaptersCleared, 0, chapterCount);
    save.lastHero = std::clamp(save.lastHero, 0, std::max(heroCount - 1, 0));
    if (!(in >> save.chapterInProgress >> save.guardiansBeaten >> save.verseShards)) {
        save.chapterInProgress = -1;
        save.guardiansBeaten = 0;
        save.verseShards = 0;
    }
    save.guardiansBeaten &= 15;
    return save;
}

SaveSlot loadSlot(int slot) {
    bool opened = false;
    const std::string text = readWholeFile(slotFilePath(slot), opened);
    if (!opened) return SaveSlot{};
    return parseSlot(text, heroCount());
}

bool saveSlot(int slot, const SaveSlot& save) {
    if (slot < 0 || slot >= kSaveSlotCount) return false;
    return writeFileAtomically(slotFilePath(slot), formatSlot(save));
}

std::int64_t loadRelicMask(int slot) {
    bool opened = false;
    std::istringstream in(readWholeFile(relicFilePath(slot), opened));
    std::int64_t mask = 0;
    if (!opened || !(in >> mask)) return 0;
    return mask;
}

bool saveRelicMask(int slot, std::int64_t mask) {
    if (slot < 0 || slot >= kSaveSlotCount) return false;
    return writeFileAtomically(relicFilePath(slot), std::to_string(mask));
}

int countLostPages(std::uint32_t mask) { return std::popcount(mask & 0xFFFFFu); }
