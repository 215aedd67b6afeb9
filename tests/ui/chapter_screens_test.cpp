/*
 * Checks what the chapter list and region select screens ask to draw. Each fixture routes the
 * game's drawing into a DrawLog, sets save-slot fields directly, calls the draw method once, and
 * compares recorded texts and rectangles by exact text, position, size and colour. drawChapters
 * and drawRegions clear the log first, so every count covers one frame. Chapters are selected by
 * list position, which positionOf derives from a chapter index, and expected boss lines come from
 * bossTable through bossLine. RegionScreen reuses the same fixture and calls goToScreen before
 * drawing, so the screen's own setup runs first.
 */
#include <gtest/gtest.h>

#include "app/zirodarezaduza.h"
#include "content/boss_table.h"
#include "content/chapter_table.h"
#include "content/world_table.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/temp_data_folder.h"

namespace expect = draw_log_expect;

namespace {

// positionOf puts the twenty chapters at positions 0 to 19 (chapter 0 at 0, chapter 1 at 10,
// chapter 3 at 11, chapter 19 at 19), so the back button follows them at 20.
constexpr int kBackPosition = 20;
// Fill of the selected chapter's detail panel; panelDrawn looks for it together with the panel's
// corner and size.
const sf::Color kPanelFill(12, 10, 30, 210);

// List position of chapter c's button: row by row, two chapters per world column.
int positionOf(int chapter) { return (chapter % 2) * 10 + chapter / 2; }

// Odd chapter indices get "Boss: " and even ones "Mini boss: "; chapter 7, for example, gives
// "Boss: " followed by the table's name and title.
std::string bossLine(int chapter) {
    const BossInfo& boss = bossTable()[std::size_t(chapter)];
    return std::string(chapter % 2 ? "Boss: " : "Mini boss: ") + boss.name + ", " + boss.title;
}

class ChapterScreens : public ::testing::Test {
protected:
    // The game records its draw calls into log, which every check below reads.
    ChapterScreens() { game.drawLog = &log; }

    // Makes slot 0 exist and be current; its other fields keep their values, so tests assign lost
    // pages, shards or progress after this call.
    void useSlot(int chaptersCleared) {
        game.currentSlot = 0;
        game.saveSlots[0].exists = true;
        game.saveSlots[0].chaptersCleared = chaptersCleared;
    }

    // Clearing before drawing keeps items from an earlier draw out of the lookups and counts.
    void drawChapters(int selection) {
        game.gameState = GameState::Chapters;
        game.menuSelection = selection;
        log.clear();
        game.drawChapterList();
    }

    // True only for a rectangle at the panel's corner (70, 104) with the 820 by 150 size and
    // kPanelFill, so other rectangles starting there do not count.
    bool panelDrawn() const {
        for (const DrawnItem& item : expect::rectsAt(log, {70.0f, 104.0f}))
            if (item.size == sf::Vector2f(820.0f, 150.0f) && item.fill == kPanelFill) return true;
        return false;
    }

    // Members are built in declaration order, so the temporary data folder exists before game is
    // constructed and outlives it.
    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
};

TEST_F(ChapterScreens, NoSaveGameOpensAndNamesEverything) {
    game.currentSlot = -1;
    // Bits 0 and 2 are set, so the header counts 2 of the 10 shards even with no save slot.
    game.unsavedShards = 0b101;
    game.lostPageTaken = true;
    drawChapters(positionOf(0));
    expect::text(log, "Chapters", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    expect::text(log, "No Save: every chapter is open     Verse Shards: 2 / 10", {480.0f, 76.0f}, 17,
                 sf::Color(220, 230, 255), 1);
    // This is where chapter 0's Lost Page marker would sit; with no slot, lostPageTaken still
    // gives no marker there.
    EXPECT_EQ(expect::rectsAt(log, {70.0f + 72.0f - 16.0f, 306.0f}).size(), 0u);  // no Lost Page markers
    // Twenty chapter buttons plus the back button make 21 rectangles; the one extra is the panel.
    EXPECT_EQ(log.countOf(DrawnItem::Kind::Rect), 21 + 1);                           // the buttons and the panel
    EXPECT_TRUE(panelDrawn());
    expect::text(log, "Chapter 1: " + chapterTable()[0].title, {90.0f, 114.0f}, 26, sf::Color::White);
    expect::text(log, bossLine(0), {90.0f, 180.0f}, 17, sf::Color(255, 210, 210));
    EXPECT_EQ(expect::textsStartingWith(log, "Lost Page:"), 0);

    // Both indices are odd, so their lines begin with "Boss: "; only presence is checked here.
    for (int chapter : {7, 19}) {
        drawChapters(positionOf(chapter));
        EXPECT_NE(log.findText(bossLine(chapter)), nullptr) << chapter;
    }
}

// Labels step 84 apart from x 106 (world 9 lands at 862). Each accent channel, alpha included,
// moves 30% of the way toward 255 and is truncated: 100 becomes 146.
TEST_F(ChapterScreens, WorldNumbersAboveTheirColumns) {
    drawChapters(positionOf(0));
    for (int world = 0; world < 10; ++world) {
        const PackedColor accent = worldTable()[std::size_t(world)].accentColor;
        const auto lighter = [](int c) { return sf::Uint8(int(float(c) + float(255 - c) * 0.3f)); };
        expect::text(log, std::to_string(world + 1), {106.0f + 84.0f * float(world), 272.0f}, 14,
                     sf::Color(lighter(colorRed(accent)), lighter(colorGreen(accent)), lighter(colorBlue(accent)),
                               lighter(colorAlpha(accent))),
                     1);
    }
}

TEST_F(ChapterScreens, FreshSlotOpensOnlyTheFirstChapter) {
    useSlot(0);
    drawChapters(positionOf(0));
    expect::text(log, "Save 1     Verse Shards: 0 / 10", {480.0f, 76.0f}, 17, sf::Color(220, 230, 255), 1);
    expect::text(log, "Mini boss: ???", {90.0f, 180.0f}, 17, sf::Color(255, 210, 210));
    expect::text(log, "Lost Page: not found yet", {90.0f, 208.0f}, 15, sf::Color(230, 220, 200));
    const WorldInfo& world = worldTable()[0];
    expect::text(log, world.name + "  -  " + world.blurb, {90.0f, 150.0f}, 17,
                 sf::Color(colorRed(world.accentColor), colorGreen(world.accentColor), colorBlue(world.accentColor),
                           colorAlpha(world.accentColor)));

    // List position 10 is the bottom button of the first column: chapter 2, locked.
    drawChapters(10);
    expect::text(log, "Chapter 2: ???", {90.0f, 114.0f}, 26, sf::Color(170, 170, 180));
    expect::text(log, "Clear the chapter before it to open this one.", {90.0f, 150.0f}, 17, sf::Color(200, 200, 210));
    // A locked chapter gives no boss line and no Lost Page line at all.
    EXPECT_EQ(expect::textsStartingWith(log, "Boss: "), 0);
    EXPECT_EQ(expect::textsStartingWith(log, "Lost Page:"), 0);
}

// Twenty cleared chapters open the whole list.
TEST_F(ChapterScreens, ClearedChaptersNameTheirBossAndMarkTheirPages) {
    useSlot(20);
    // Bits 0 and 3 mark chapter indices 0 and 3 as having their pages.
    game.saveSlots[0].lostPages = (1 << 0) | (1 << 3);
    // The ten low bits are set, so the header reads 10 / 10.
    game.saveSlots[0].verseShards = 0x3FF;
    drawChapters(10);
    expect::text(log, "Save 1     Verse Shards: 10 / 10", {480.0f, 76.0f}, 17, sf::Color(220, 230, 255), 1);
    expect::text(log, bossLine(1), {90.0f, 180.0f}, 17, sf::Color(255, 210, 210));
    // Position 10 is chapter index 1, whose bit is clear.
    EXPECT_NE(log.findText("Lost Page: not found yet"), nullptr);

    // Chapter 1 is the top of column 0, chapter 4 the bottom of column 1.
    for (const sf::Vector2f marker : {sf::Vector2f(70.0f + 56.0f, 306.0f), sf::Vector2f(154.0f + 56.0f, 376.0f)}) {
        // Columns are 84 apart and rows 70 apart, so chapter 3 (column 1, bottom row) sits at 154
        // + 56, 376.
        const std::vector<DrawnItem> rects = expect::rectsAt(log, marker);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].size, sf::Vector2f(10.0f, 13.0f));
        EXPECT_EQ(rects[0].fill, sf::Color(255, 240, 190));
        EXPECT_EQ(rects[0].outline, sf::Color(90, 70, 50));
        EXPECT_EQ(rects[0].outlineThickness, 1.0f);
    }
    // The 21 buttons, one marker per found page, and the panel.
    EXPECT_EQ(log.countOf(DrawnItem::Kind::Rect), 21 + 2 + 1);

    drawChapters(positionOf(3));
    expect::text(log, "Lost Page: found", {90.0f, 208.0f}, 15, sf::Color(230, 220, 200));
}

// Position 20 is the back button, and -1 and 40 lie outside the 21 positions; none of them gives a
// panel or a chapter heading.
TEST_F(ChapterScreens, BackOrAStaleSelectionDrawsNoPanel) {
    useSlot(3);
    for (int selection : {kBackPosition, -1, 40}) {
        drawChapters(selection);
        EXPECT_FALSE(panelDrawn()) << selection;
        EXPECT_EQ(expect::textsStartingWith(log, "Chapter "), 0) << selection;
    }
}

class RegionScreen : public ChapterScreens {
protected:
    void drawRegions() {
        game.gameState = GameState::RegionSelect;
        log.clear();
        game.drawRegionSelect();
    }
};

// With no save, the header names chapter index 4 as "Chapter 5" and every region is open. The
// counts expect one boss region and four "Region " lines besides the Crossroads line.
TEST_F(RegionScreen, TitleFooterAndRegionButtons) {
    game.currentSlot = -1;
    game.currentChapter = 4;
    game.goToScreen(GameState::RegionSelect);
    drawRegions();
    expect::text(log, "Where to?", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    expect::text(log, "Chapter 5: " + chapterTable()[4].title, {480.0f, 76.0f}, 17, sf::Color(220, 230, 255), 1);
    expect::text(log, "No Save: every region is open", {480.0f, 106.0f}, 16, sf::Color(220, 230, 255), 1);
    expect::text(log, "The story plays when you start from the Crossroads", {480.0f, 510.0f}, 14,
                 sf::Color(255, 255, 255, 170), 1);
    EXPECT_NE(log.findText("The Crossroads  (start here)"), nullptr);
    EXPECT_EQ(expect::textsStartingWith(log, "Boss region: "), 1);
    EXPECT_EQ(expect::textsStartingWith(log, "Region "), 4);
}

// guardiansBeaten 0b0101 has two bits set, giving "2 of 4". The redraws below skip goToScreen, so
// the line is read from the slot at each draw.
TEST_F(RegionScreen, ProgressLineFollowsTheSlot) {
    useSlot(2);
    game.currentChapter = 2;
    game.saveSlots[0].chapterInProgress = 2;
    game.saveSlots[0].guardiansBeaten = 0b0101;
    game.goToScreen(GameState::RegionSelect);
    drawRegions();
    expect::text(log, "2 of 4 guardians beaten. Beat all four to open the boss's region.", {480.0f, 106.0f}, 16,
                 sf::Color(220, 230, 255), 1);

    // Three chapters cleared covers the current chapter index 2, which replaces the guardian
    // count.
    game.saveSlots[0].chaptersCleared = 3;
    drawRegions();
    EXPECT_NE(log.findText("Chapter beaten: every region is open"), nullptr);

    game.saveSlots[0].chaptersCleared = 2;
    // With no chapter in progress and the current chapter not cleared, the line invites free
    // exploring.
    game.saveSlots[0].chapterInProgress = -1;
    drawRegions();
    EXPECT_NE(log.findText("Explore the Crossroads and its regions, in any order you like"), nullptr);
}

}  // namespace
