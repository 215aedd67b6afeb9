/*
 * Draws two menu screens of the game object: the chapter list and the region picker for the
 * current chapter. Both read the active save slot through activeSlot() and treat a null slot as a
 * session with no save, where every chapter and region counts as open. The chapter list draws the
 * world numbers and the buttons, then marks each chapter button whose bit is set in the slot's
 * lostPages mask, and finally fills a detail panel for the selected button. Buttons come from
 * layoutMenuButtons(), which runs before drawButtons() and before menuButtons is read.
 */
#include <algorithm>
#include <bit>

#include "app/zirodarezaduza.h"
#include "content/boss_table.h"
#include "content/chapter_table.h"
#include "content/world_table.h"
#include "ui/packed_color.h"

namespace {

const sf::Color kOutline(0, 0, 0, 200);
constexpr float kOutlineThickness = 2.0f;
constexpr int kWorldCount = 10;

// Moves a channel 30% of the way to 255 and truncates, e.g. 100 becomes 100 + 155 × 0.3 = 146.5,
// stored as 146, while 255 stays 255.
std::uint8_t towardWhite(std::uint8_t channel) { return std::uint8_t(int(float(channel) + float(255 - channel) * 0.3f)); }

sf::Color worldNumberColor(PackedColor accent) {
    return {towardWhite(colorRed(accent)), towardWhite(colorGreen(accent)), towardWhite(colorBlue(accent)),
            towardWhite(colorAlpha(accent))};
}

// Bits outside 0 to 31 read as unset, so a negative chapter id or one past 31 never shifts out of
// range.
bool bitSet(int mask, int bit) { return bit >= 0 && bit < 32 && (std::uint32_t(mask) >> bit & 1u) != 0; }

// Clamps the chapter's world into 0 to 9 before indexing, so worldTable() must hold at least ten
// entries, the same ten the row of world numbers reads.
const WorldInfo& worldOf(const ChapterInfo& chapter) {
    return worldTable()[std::size_t(std::clamp(chapter.world, 0, kWorldCount - 1))];
}

}  // namespace

void ZiroDarezaduza::drawChapterList() {
    const SaveSlot* slot = activeSlot();
    const std::uint32_t shardMask = slot ? std::uint32_t(slot->verseShards) : unsavedShards;
    const std::string saveName = slot ? "Save " + std::to_string(currentSlot + 1) : "No Save: every chapter is open";
    drawScreenTitle("Chapters",
                    saveName + "     Verse Shards: " + std::to_string(countLostPages(shardMask)) + " / 10");

    const std::vector<WorldInfo>& worlds = worldTable();
    // World numbers sit 84 units apart starting at x 106, so the tenth lands at 106 + 84 × 9 =
    // 862.
    for (int i = 0; i < kWorldCount; ++i)
        drawText(std::to_string(i + 1), {106.0f + 84.0f * float(i), 272.0f}, 14,
                 worldNumberColor(worlds[std::size_t(i)].accentColor), 1, kOutlineThickness, kOutline);

    layoutMenuButtons();
    drawButtons();

    if (slot) {
        for (const MenuButton& button : menuButtons) {
            if (button.id < 0 || button.id >= chapterCount || !bitSet(slot->lostPages, button.id)) continue;
            drawRect({button.x + button.w - 16.0f, button.y + 6.0f}, {10.0f, 13.0f}, sf::Color(255, 240, 190),
                     sf::Color(90, 70, 50), 1.0f);
        }
    }

    // Buttons whose id is not a chapter index show no detail panel.
    if (menuSelection < 0 || menuSelection >= int(menuButtons.size())) return;
    const int chapter = menuButtons[std::size_t(menuSelection)].id;
    if (chapter < 0 || chapter >= chapterCount) return;

    drawPanel({70.0f, 104.0f}, {820.0f, 150.0f}, sf::Color(12, 10, 30, 210));
    const std::string number = "Chapter " + std::to_string(chapter + 1) + ": ";
    // Chapters up to one past the last cleared are open: with chaptersCleared 2, indices 0 to 2
    // are open and index 3 shows as locked.
    const int open = slot ? std::min(slot->chaptersCleared + 1, chapterCount) : chapterCount;
    if (chapter >= open) {
        drawText(number + "???", {90.0f, 114.0f}, 26, sf::Color(170, 170, 180), 0, kOutlineThickness, kOutline);
        drawText("Clear the chapter before it to open this one.", {90.0f, 150.0f}, 17, sf::Color(200, 200, 210), 0,
                 kOutlineThickness, kOutline);
        return;
    }

    const ChapterInfo& info = chapterTable()[std::size_t(chapter)];
    const WorldInfo& world = worldOf(info);
    drawText(number + info.title, {90.0f, 114.0f}, 26, sf::Color::White, 0, kOutlineThickness, kOutline);
    drawText(world.name + "  -  " + world.blurb, {90.0f, 150.0f}, 17, toSfColor(world.accentColor), 0,
             kOutlineThickness, kOutline);

    const BossInfo& boss = bossTable()[std::size_t(chapter)];
    // A boss's name shows only once its chapter is cleared, when chaptersCleared exceeds the
    // index; with no save every boss is shown.
    const bool bossKnown = !slot || slot->chaptersCleared > chapter;
    // Odd indices, the even-numbered chapters such as Chapter 2, get a full boss; the others get a
    // mini boss.
    drawText(std::string(chapter % 2 != 0 ? "Boss: " : "Mini boss: ") + (bossKnown ? boss.name + ", " + boss.title : "???"),
             {90.0f, 180.0f}, 17, sf::Color(255, 210, 210), 0, kOutlineThickness, kOutline);
    if (slot)
        drawText(bitSet(slot->lostPages, chapter) ? "Lost Page: found" : "Lost Page: not found yet", {90.0f, 208.0f}, 15,
                 sf::Color(230, 220, 200), 0, kOutlineThickness, kOutline);
}

void ZiroDarezaduza::drawRegionSelect() {
    // The clamp guards only the table lookup for the title; the progress text below compares the
    // unclamped currentChapter.
    const int chapter = std::clamp(currentChapter, 0, chapterCount - 1);
    drawScreenTitle("Where to?", "Chapter " + std::to_string(chapter + 1) + ": " +
                                     chapterTable()[std::size_t(chapter)].title);

    layoutMenuButtons();
    drawButtons();

    const SaveSlot* slot = activeSlot();
    std::string progress;
    if (!slot)
        progress = "No Save: every region is open";
    else if (currentChapter < slot->chaptersCleared)
        progress = "Chapter beaten: every region is open";
    else if (currentChapter == slot->chapterInProgress)
        progress = std::to_string(std::popcount(std::uint32_t(beatenGuardians()) & 15u)) +
                   " of 4 guardians beaten. Beat all four to open the boss's region.";
    else
        progress = "Explore the Crossroads and its regions, in any order you like";
    drawText(progress, {480.0f, 106.0f}, 16, sf::Color(220, 230, 255), 1, kOutlineThickness, kOutline);

    drawText("The story plays when you start from the Crossroads", {480.0f, 510.0f}, 14,
             sf::Color(255, 255, 255, 170), 1, kOutlineThickness, kOutline);
}
