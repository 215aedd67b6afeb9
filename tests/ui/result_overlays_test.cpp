/*
 * Checks the pause and chapter-clear overlays by calling `drawPause` and `drawChapterClear`
 * directly and reading the draw log. No render target or frame is involved. Each helper sets the
 * matching `GameState` and clears the log before drawing, so the log holds exactly one overlay.
 * The checks cover the full-screen dim rect drawn first, the titles and subtitles, the button
 * labels and rects, and the result lines built from chapter, slot and match fields. Case tables
 * run the time formatting and the joined-hero sentence through edge values.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/temp_data_folder.h"

// The pause and chapter clear overlays as the 2D kit was asked to draw them.

namespace expect = draw_log_expect;

namespace {

const sf::Color kSubtitle(220, 230, 255);

// The draw log is wired in the constructor, so every overlay drawn by a test is recorded.
class ResultOverlays : public ::testing::Test {
protected:
    ResultOverlays() { game.drawLog = &log; }

    void drawPause() {
        game.gameState = GameState::Paused;
        log.clear();
        game.drawPause();
    }

    void drawChapterClear() {
        game.gameState = GameState::ChapterClear;
        log.clear();
        game.drawChapterClear();
    }

    // The labels drawn on buttons: centred texts without an outline.
    std::vector<std::string> buttonLabels() const {
        std::vector<std::string> labels;
        // Button labels are the texts that are centred (`align` 1) and have no outline. This
        // leaves out the outlined title, which is also centred.
        for (const DrawnItem& item : log.items)
            if (item.kind == DrawnItem::Kind::Text && item.align == 1 && item.outlineThickness == 0.0f)
                labels.push_back(item.text);
        return labels;
    }

    void expectDimmed(sf::Color fill) const {
        ASSERT_FALSE(log.items.empty());
        // The dim rect must be the first item drawn, because everything after it sits on top. It
        // covers the 960-wide view with a 200 px margin on every side.
        const DrawnItem& dim = log.items.front();
        EXPECT_EQ(dim.kind, DrawnItem::Kind::Rect);
        EXPECT_EQ(dim.position, sf::Vector2f(-200.0f, -200.0f));
        EXPECT_EQ(dim.size, sf::Vector2f(1360.0f, 940.0f));
        EXPECT_EQ(dim.fill, fill);
        EXPECT_EQ(dim.outlineThickness, 0.0f);
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
};

TEST_F(ResultOverlays, PauseNamesTheChapterOrTheMatch) {
    game.currentChapter = 3;
    game.stage.name = "Crystal Ring";
    // `currentChapter` is zero-based, so index 3 is titled "Chapter 4".
    const std::string chapter = "Chapter 4: " + chapterTable()[3].title;
    struct Case {
        bool inMatch;
        MatchMode mode;
        std::string subtitle;
    };
    // Outside a match, and in Together mode, the pause subtitle names the chapter. The competitive
    // modes name the stage and note that the match continues.
    const Case cases[] = {
        {false, MatchMode::Battle, chapter},
        {true, MatchMode::Together, chapter},
        {true, MatchMode::Battle, "Battle: Crystal Ring   (the match goes on!)"},
        {true, MatchMode::Race, "Race: Crystal Ring   (the match goes on!)"},
        {true, MatchMode::AttackRace, "Attack Race: Crystal Ring   (the match goes on!)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtitle);
        game.inMatch = c.inMatch;
        game.matchMode = c.mode;
        drawPause();
        expectDimmed(sf::Color(0, 0, 20, 140));
        expect::text(log, "Paused", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
        expect::text(log, c.subtitle, {480.0f, 76.0f}, 17, kSubtitle, 1);
    }
}

// The buttons are laid out for this screen right before they are drawn, whatever list was there.
TEST_F(ResultOverlays, ButtonsAreLaidOutBeforeDrawing) {
    game.gameState = GameState::Title;
    // The Title screen's buttons are laid out first, so the pause draw has to replace them with
    // its own list.
    game.layoutMenuButtons();
    drawPause();
    EXPECT_EQ(buttonLabels(), (std::vector<std::string>{"Resume", "Restart region", "Settings", "Leave chapter"}));
    // Pause buttons step 56 px from y 200, so the fourth button is at 200 + 3 * 56 = 368.
    EXPECT_EQ(expect::rectsAt(log, {330.0f, 200.0f + 3.0f * 56.0f}).size(), 1u);

    game.inMatch = true;
    drawPause();
    EXPECT_EQ(buttonLabels(), (std::vector<std::string>{"Resume", "Settings", "Leave the match"}));

    game.gameState = GameState::Title;
    game.layoutMenuButtons();
    for (const int chapter : {4, 19}) {
        game.currentChapter = chapter;
        drawChapterClear();
        // Chapter index 19 is the last of twenty, so its first button reads "The end" instead of
        // "Next chapter".
        const std::string next = chapter == 19 ? "The end" : "Next chapter";
        EXPECT_EQ(buttonLabels(), (std::vector<std::string>{next, "Chapter select"}));
        EXPECT_EQ(expect::rectsAt(log, {330.0f, 456.0f}).size(), 1u);
    }
    expect::text(log, "Chapter 20 clear!", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    expect::text(log, chapterTable()[19].title, {480.0f, 76.0f}, 17, kSubtitle, 1);
}

TEST_F(ResultOverlays, ChapterClearResults) {
    game.currentChapter = 0;
    game.sparks = 41;
    game.sparksInLevel = 180;
    game.enemiesDefeated = 23;
    game.falls = 2;
    game.bossesBeaten = 5;
    game.chapterClock = 125.9f;
    game.lostPageTaken = true;
    drawChapterClear();
    expectDimmed(sf::Color(0, 0, 20, 120));
    const std::vector<DrawnItem> panel = expect::rectsAt(log, {280.0f, 120.0f});
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].size, sf::Vector2f(400.0f, 260.0f));
    EXPECT_EQ(panel[0].fill, sf::Color(12, 10, 30, 210));
    expect::text(log, "Chapter 1 clear!", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    expect::text(log, "Sparks: 41 / 180", {310.0f, 140.0f}, 20, sf::Color::White);
    expect::text(log, "Enemies beaten: 23", {310.0f, 172.0f}, 20, sf::Color::White);
    // 125.9 s is 2 minutes and 5.9 s. The seconds are cut to 05 rather than rounded up.
    expect::text(log, "Time: 2:05", {310.0f, 204.0f}, 20, sf::Color::White);
    expect::text(log, "Falls: 2     Bosses beaten: 5", {310.0f, 236.0f}, 20, sf::Color::White);
    expect::text(log, "Lost Page: found!", {310.0f, 268.0f}, 20, sf::Color(255, 240, 190));
    EXPECT_EQ(expect::textsStartingWith(log, "Lost Pages:"), 0) << "a No Save game has no slot line";
    EXPECT_EQ(expect::textsStartingWith(log, "Lost Page: still"), 0);

    game.lostPageTaken = false;
    game.currentSlot = 1;
    game.saveSlots[1].exists = true;
    // Bits 0, 1 and 3 are set, giving 3 pages. Bit 25 lies above the twenty chapters and is not
    // counted.
    game.saveSlots[1].lostPages = 0b1011 | (1 << 25);  // a bit above the twenty chapters is not a page
    game.saveSlots[1].verseShards = 0b11;
    drawChapterClear();
    expect::text(log, "Lost Page: still out there...", {310.0f, 268.0f}, 20, sf::Color(180, 180, 200));
    expect::text(log, "Lost Pages: 3 / 20     Verse Shards: 2 / 10", {310.0f, 300.0f}, 18, sf::Color(220, 220, 240));
}

TEST_F(ResultOverlays, ChapterTimeInMinutesAndSeconds) {
    struct Case {
        float clock;
        const char* shown;
    };
    // Negative and NaN clocks show 0:00. The expected text for 1e12 equals 5,900,000,000 s
    // (98,333,333 minutes and 20 s), so larger clocks are capped there.
    const Case cases[] = {
        {125.9f, "Time: 2:05"},  {59.99f, "Time: 0:59"}, {3600.0f, "Time: 60:00"}, {0.0f, "Time: 0:00"},
        {-4.0f, "Time: 0:00"},   {std::numeric_limits<float>::quiet_NaN(), "Time: 0:00"},
        {1.0e12f, "Time: 98333333:20"},  // the count stops far out, without overflow
    };
    for (const Case& c : cases) {
        game.chapterClock = c.clock;
        drawChapterClear();
        EXPECT_NE(expect::textAt(log, c.shown, {310.0f, 204.0f}), nullptr) << c.clock;
    }
}

TEST_F(ResultOverlays, JoinedHeroesAreNamedWithTheirPeople) {
    struct Case {
        std::vector<std::string> names;
        const char* sentence;
    };
    // One name stands alone, two are joined with "and", and three take a comma and then "and".
    // Each sentence ends with "of the" and a people name.
    const Case cases[] = {
        {{"Wr"}, "Wr of the Qwel joined you!"},
        {{"Zt", "Gst"}, "Zt and Gst of the Fask joined you!"},
        {{"Nk", "Rw", "Tk"}, "Nk, Rw and Tk of the Tusp joined you!"},
        {{"Nobody", "Wr"}, "Nobody and Wr of the Dulk joined you!"},  // a name not in the hero table
    };
    for (const Case& c : cases) {
        game.joinedHeroes = c.names;
        drawChapterClear();
        expect::text(log, c.sentence, {480.0f, 340.0f}, 18, sf::Color(140, 255, 200), 1);
    }
    game.joinedHeroes.clear();
    drawChapterClear();
    // With no joined heroes, nothing at all is drawn at the sentence's spot.
    for (const DrawnItem& item : log.items) EXPECT_NE(item.position, sf::Vector2f(480.0f, 340.0f));
}

}  // namespace
