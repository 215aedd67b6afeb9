/*
 * Checks the dialogue, credits and true ending drawers through the draw log, taking the expected
 * strings from the chapter, credit and ending tables. The fixture's helpers set the state fields a
 * drawer reads, clear the log, then draw, so each check sees one frame. Several cases feed
 * out-of-range chapter, line, page and typed values to show that the drawers clamp what they index
 * and show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "ui/credit_lines.h"
#include "ui/ending_lines.h"
#include "ui/packed_color.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/temp_data_folder.h"

// The dialogue, credits and true ending as the 2D kit was asked to draw them. Without a
// display nothing is measured, so a wrapped text stays on one line.

namespace expect = draw_log_expect;

namespace {

class StoryScreens : public ::testing::Test {
protected:
    StoryScreens() { game.drawLog = &log; }

    // Sets every field drawDialogue reads, so one case's values never leak into the next.
    void drawDialogue(int chapter, bool outro, int line, float typed) {
        game.gameState = GameState::Dialogue;
        game.dialogueChapter = chapter;
        game.dialogueOutro = outro;
        game.dialogueLine = line;
        game.dialogueTyped = typed;
        log.clear();
        game.drawDialogue();
    }

    void drawCredits(float time) {
        game.gameState = GameState::Credits;
        game.stateTime = time;
        log.clear();
        game.drawCredits();
    }

    // Typed text sits at y = 424 and the prompt at 496, so counting from 424 down catches both and
    // nothing above them.
    int textsBelow(float y) const {
        int count = 0;
        for (const DrawnItem& item : log.items)
            if (item.kind == DrawnItem::Kind::Text && item.position.y >= y) ++count;
        return count;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
};

TEST_F(StoryScreens, DialogueBeforeAnythingIsTyped) {
    drawDialogue(0, false, 0, 0.0f);
    // The first intro line of the first chapter; the checks below use its speaker by name.
    const DialogueLine& first = chapterTable()[0].intro[0];
    ASSERT_EQ(first.speaker, "Sl");

    expect::text(log, "Chapter 1: The Sky Cracks", {480.0f, 18.0f}, 18, sf::Color(255, 255, 255, 220), 1);
    // Exactly one panel rectangle at (60, 380), 840 by 140.
    const std::vector<DrawnItem> panels = expect::rectsAt(log, {60.0f, 380.0f});
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].size, sf::Vector2f(840.0f, 140.0f));
    EXPECT_EQ(panels[0].fill, sf::Color(10, 8, 26, 225));
    EXPECT_EQ(panels[0].outline, sf::Color(255, 255, 255, 60));
    // The speaker name is left-aligned 24 units in from the panel's edge and 10 units down.
    expect::text(log, "Sl", {84.0f, 390.0f}, 22, sf::Color(120, 255, 120), 0);
    // The skip hint is right-aligned and has no outline.
    expect::text(log, "Esc skips", {890.0f, 18.0f}, 13, sf::Color(255, 255, 255, 150), 2, 0.0f);
    EXPECT_EQ(textsBelow(424.0f), 0) << "no typed text and no prompt";
    EXPECT_EQ(log.findText("Space"), nullptr);
}

TEST_F(StoryScreens, WholeLineAndTheBlinkingPrompt) {
    const std::string& text = chapterTable()[0].intro[0].text;
    game.animClock = 0.2f;  // whole part of 0.4 is even: shown
    drawDialogue(0, false, 0, 999.0f);
    // Typed text starts 34 units under the speaker, at size 19 with a 1-unit outline.
    expect::text(log, text, {84.0f, 424.0f}, 19, sf::Color::White, 0, 1.0f);
    // The prompt appears only once the whole line is typed and the blink is on.
    expect::text(log, "Space", {876.0f, 496.0f}, 14, sf::Color(200, 200, 220), 2, 0.0f);

    game.animClock = 0.7f;  // whole part of 1.4 is odd: hidden
    drawDialogue(0, false, 0, 999.0f);
    EXPECT_NE(log.findText(text), nullptr);
    EXPECT_EQ(log.findText("Space"), nullptr);

    game.animClock = 0.2f;  // one character short of the whole line: no prompt
    // Typed 0.5 short of the length shows one character fewer, so the typed count is rounded down.
    drawDialogue(0, false, 0, float(text.size()) - 0.5f);
    EXPECT_EQ(log.findText("Space"), nullptr);
    EXPECT_NE(log.findText(text.substr(0, text.size() - 1)), nullptr);
}

TEST_F(StoryScreens, OutroHeadingAndSpeakerColours) {
    drawDialogue(2, true, 0, 999.0f);
    // An outro is headed "After chapter N", where N is the chapter index plus one.
    expect::text(log, "After chapter 3: Reflections", {480.0f, 18.0f}, 18, sf::Color(255, 255, 255, 220), 1);
    expect::text(log, "Fr", {84.0f, 390.0f}, 22, sf::Color(0, 200, 255), 0);

    // A boss speaks in its accent moved toward white, True Vrix in his own colour.
    const DialogueLine& boss = chapterTable()[1].outro[0];
    drawDialogue(1, true, 0, 0.0f);
    // The expected colour comes from speakerColor itself; the next check rules out the colour used
    // for strangers.
    expect::text(log, boss.speaker, {84.0f, 390.0f}, 22, toSfColor(speakerColor(boss.speaker)), 0);
    EXPECT_NE(toSfColor(speakerColor(boss.speaker)), sf::Color(255, 240, 170)) << "a boss is not a stranger";
    // The intro line at index 2 of the first chapter is spoken by True Vrix.
    drawDialogue(0, false, 2, 0.0f);
    expect::text(log, "True Vrix", {84.0f, 390.0f}, 22, sf::Color(255, 250, 200), 0);
}

// Indices and counts from outside are clamped: nothing is read past a list.
TEST_F(StoryScreens, DialogueClampsWhatItReads) {
    const std::vector<DialogueLine>& intro = chapterTable()[0].intro;
    const std::vector<DialogueLine>& last = chapterTable()[19].intro;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int chapter;
        int line;
        float typed;
        std::string heading;
        std::string speaker;
        std::string shown;  // empty: no typed text at all
    };
    // Lines -4 and 500 clamp to the first and last line, and chapters -3 and 77 to the first and
    // twentieth. Typed values below one character, and NaN, show no text, while 10.7 shows 10
    // characters.
    const Case cases[] = {
        {0, -4, 999.0f, "Chapter 1: The Sky Cracks", intro.front().speaker, intro.front().text},
        {0, 500, 999.0f, "Chapter 1: The Sky Cracks", intro.back().speaker, intro.back().text},
        {-3, 0, 999.0f, "Chapter 1: The Sky Cracks", intro.front().speaker, intro.front().text},
        {77, 0, 999.0f, "Chapter 20: " + chapterTable()[19].title, last.front().speaker, last.front().text},
        {0, 0, -12.0f, "Chapter 1: The Sky Cracks", "Sl", ""},
        {0, 0, 0.9f, "Chapter 1: The Sky Cracks", "Sl", ""},
        {0, 0, nan, "Chapter 1: The Sky Cracks", "Sl", ""},
        {0, 0, 10.7f, "Chapter 1: The Sky Cracks", "Sl", intro.front().text.substr(0, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + " line " + std::to_string(c.line) + " typed " + std::to_string(c.typed));
        drawDialogue(c.chapter, false, c.line, c.typed);
        EXPECT_NE(log.findText(c.heading), nullptr);
        // The speaker is checked at its own place, not just anywhere in the log.
        EXPECT_NE(expect::textAt(log, c.speaker, {84.0f, 390.0f}), nullptr);
        if (c.shown.empty())
            EXPECT_EQ(textsBelow(424.0f), 0);
        else
            EXPECT_NE(expect::textAt(log, c.shown, {84.0f, 424.0f}), nullptr);
    }
}

TEST_F(StoryScreens, CreditsScrollFromTheBottomEdge) {
    // The longer list holds three lines more than this one, and its line at index 6 is empty.
    ASSERT_EQ(creditLines().size(), 14u);
    const std::vector<std::string>& longer = creditLinesWithShards();
    ASSERT_EQ(longer.size(), 17u);
    EXPECT_EQ(longer[5], "shine whole again, and no one will ever hold them alone.");
    EXPECT_EQ(longer[6], "");
    EXPECT_EQ(longer[7], "Dulk: Sl, Fr, Tr, Viz, Tasbrek");
    drawCredits(0.0f);
    // At time 0 the first line starts at the bottom edge, y = 540.
    expect::text(log, "ZiroDarezaduza", {480.0f, 540.0f}, 40, sf::Color(255, 250, 210), 1);
    EXPECT_EQ(log.findText("Space to go on"), nullptr);

    drawCredits(10.0f);
    // Ten seconds later it is at 140: 400 units up, or 40 per second.
    expect::text(log, "ZiroDarezaduza", {480.0f, 140.0f}, 40, sf::Color(255, 250, 210), 1);
    // Lines are 34 apart, so index 2 sits at 140 + 68 = 208, and index 13, the last of the
    // fourteen, at 140 + 442 = 582.
    expect::text(log, "The rurazuveva speaks again.", {480.0f, 140.0f + 2.0f * 34.0f}, 20, sf::Color::White, 1);
    expect::text(log, "Thank you for playing.", {480.0f, 140.0f + 13.0f * 34.0f}, 20, sf::Color::White, 1);
    expect::text(log, "Space to go on", {940.0f, 16.0f}, 14, sf::Color(255, 255, 255, 170), 2);
    EXPECT_EQ(log.countOf(DrawnItem::Kind::Text), 10 + 1) << "ten lines with words, empty lines draw nothing";

    drawCredits(3.0f);
    EXPECT_EQ(log.findText("Space to go on"), nullptr) << "only once more than 3 s have passed";
    drawCredits(100.0f);
    EXPECT_NE(log.findText("ZiroDarezaduza"), nullptr) << "the list scrolls on without end";
}

// The shard lines show only with all ten Verse Shards: the slot's in a saved game, the
// unsaved mask in a No Save game.
TEST_F(StoryScreens, CreditsChooseTheirListByTheShards) {
    const std::string shardLine = "With all ten Verse Shards, the Origin Stone and the Omega Stone";
    struct Case {
        int slot;
        int slotShards;
        std::uint32_t unsaved;
        bool longList;
    };
    const Case cases[] = {
        {-1, 0, 0x1FF, false},          // nine
        {-1, 0, 0x3FF, true},           // ten
        {-1, 0, 0xFFC00, true},         // ten, in the high bits of the low twenty
        {-1, 0, 0xFFF00000u, false},    // nothing among the low twenty bits
        {0, 0x3FF, 0, true},            // the slot's own shards
        {0, 0x0FF, 0x3FF, false},       // a slot in use ignores the unsaved mask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.slotShards) + " " + std::to_string(c.unsaved));
        game.currentSlot = c.slot;
        // Slot 0 exists in every case, so the No Save cases show that it is ignored while
        // currentSlot is -1.
        game.saveSlots[0].exists = true;
        game.saveSlots[0].verseShards = c.slotShards;
        game.unsavedShards = c.unsaved;
        drawCredits(10.0f);
        // The list that is expected decides where the last line lands.
        const std::size_t count = c.longList ? 17u : 14u;
        EXPECT_EQ(c.longList ? creditLinesWithShards().size() : creditLines().size(), count);
        EXPECT_EQ(log.findText(shardLine) != nullptr, c.longList);
        // The last line sits at 140 + (count - 1) * 34: 684 for seventeen lines and 582 for
        // fourteen.
        expect::text(log, "Thank you for playing.", {480.0f, 140.0f + float(count - 1) * 34.0f}, 20, sf::Color::White, 1);
    }
}

TEST_F(StoryScreens, TrueEndingTypesItsPage) {
    game.gameState = GameState::TrueEnding;
    game.dialogueLine = 1;
    game.dialogueTyped = 10.0f;
    game.drawTrueEnding();
    expect::text(log, "True Vrix", {480.0f, 370.0f}, 22, sf::Color(255, 250, 210), 1);
    expect::text(log, "Before I w", {480.0f, 410.0f}, 21, sf::Color::White, 1);
    EXPECT_EQ(log.countOf(DrawnItem::Kind::Text), 2);

    for (const int page : {-2, 0, 3, 4, 40}) {
        log.clear();
        game.dialogueLine = page;
        game.dialogueTyped = 999.0f;
        game.drawTrueEnding();
        // Pages clamp to 0..3, so -2 shows page 0, and 4 and 40 show page 3.
        const std::size_t shown = std::size_t(page < 0 ? 0 : (page > 3 ? 3 : page));
        EXPECT_NE(expect::textAt(log, endingLines()[shown], {480.0f, 410.0f}), nullptr) << page;
    }
}

}  // namespace
