/*
 * Draws the in-game overlays for pausing and for clearing a chapter, with helpers for the chapter
 * heading, a minutes-and-seconds clock and the sentence naming heroes who joined. Each overlay
 * darkens the whole view, writes its text, then lays out and draws the menu buttons. Chapter
 * indexes are clamped to the chapter table before every lookup, so an out-of-range currentChapter
 * shows the first or last chapter.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "multiplayer/match_mode.h"
#include "ui/people_tables.h"

namespace {

const sf::Color kOutline(0, 0, 0, 200);
const sf::Color kNoOutline(0, 0, 0, 0);
constexpr int kChapterClearLostPages = 20;
constexpr int kChapterClearShards = 10;

std::string chapterLine(int chapter) {
    const int c = std::clamp(chapter, 0, chapterCount - 1);
    return "Chapter " + std::to_string(c + 1) + ": " + chapterTable()[std::size_t(c)].title;
}

// Minutes and seconds of the whole seconds of a clock; a clock below zero (or not a number) shows 0:00.
std::string clockText(float seconds) {
    // Non-finite clocks become 0, and the upper clamp keeps the floored value inside long long;
    // 125.7 s floors to 125, printed as "2:05".
    const double whole = std::isfinite(seconds) ? std::clamp(std::floor(double(seconds)), 0.0, 5.9e9) : 0.0;
    const long long s = static_cast<long long>(whole);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
    return text;
}

// A name missing from the hero table gives people 0.
int peopleOfHero(const std::string& name) {
    for (const HeroInfo& hero : heroTable())
        if (hero.name == name) return int(hero.people);
    return 0;
}

// "A", "A and B", "A, B and C", then who they are.
std::string joinedSentence(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    // Reads names.front(), so this must only be called with a non-empty list, as drawChapterClear
    // does; {"A","B","C"} becomes "A, B and C of the ... joined you!".
    return text + " of the " + peopleNames(peopleOfHero(names.front())) + " joined you!";
}

}  // namespace

void ZiroDarezaduza::drawPause() {
    drawRect({-200.0f, -200.0f}, {1360.0f, 940.0f}, sf::Color(0, 0, 20, 140), kNoOutline, 0.0f);
    // During a competitive match the subtitle names the mode and stage and warns that play
    // continues, instead of naming a chapter.
    const std::string subtitle = inCompetitiveMatch()
                                     ? mp::modeName(matchMode) + ": " + stage.name + "   (the match goes on!)"
                                     : chapterLine(currentChapter);
    drawScreenTitle("Paused", subtitle);
    layoutMenuButtons();
    drawButtons();
}

void ZiroDarezaduza::drawChapterClear() {
    const int chapter = std::clamp(currentChapter, 0, chapterCount - 1);
    drawRect({-200.0f, -200.0f}, {1360.0f, 940.0f}, sf::Color(0, 0, 20, 120), kNoOutline, 0.0f);
    drawScreenTitle("Chapter " + std::to_string(chapter + 1) + " clear!", chapterTable()[std::size_t(chapter)].title);
    drawPanel({280.0f, 120.0f}, {400.0f, 260.0f}, sf::Color(12, 10, 30, 210));

    // Every result line shares the same left edge and outline; rows sit 32 px apart from y 140.
    const auto result = [&](const std::string& text, float y, unsigned size, sf::Color color) {
        drawText(text, {310.0f, y}, size, color, 0, 2.0f, kOutline);
    };
    result("Sparks: " + std::to_string(sparks) + " / " + std::to_string(sparksInLevel), 140.0f, 20, sf::Color::White);
    result("Enemies beaten: " + std::to_string(enemiesDefeated), 172.0f, 20, sf::Color::White);
    result("Time: " + clockText(chapterClock), 204.0f, 20, sf::Color::White);
    result("Falls: " + std::to_string(falls) + "     Bosses beaten: " + std::to_string(bossesBeaten), 236.0f, 20,
           sf::Color::White);
    if (lostPageTaken)
        result("Lost Page: found!", 268.0f, 20, sf::Color(255, 240, 190));
    else
        result("Lost Page: still out there...", 268.0f, 20, sf::Color(180, 180, 200));
    // The collection totals appear only while a save slot is active. Both bit fields pass through
    // the same counter and are shown against fixed totals of 20 and 10.
    if (const SaveSlot* slot = activeSlot()) {
        result("Lost Pages: " + std::to_string(countLostPages(std::uint32_t(slot->lostPages))) + " / " +
                   std::to_string(kChapterClearLostPages) + "     Verse Shards: " +
                   std::to_string(countLostPages(std::uint32_t(slot->verseShards))) + " / " +
                   std::to_string(kChapterClearShards),
               300.0f, 18, sf::Color(220, 220, 240));
    }

    if (!joinedHeroes.empty())
        drawText(joinedSentence(joinedHeroes), {480.0f, 340.0f}, 18, sf::Color(140, 255, 200), 1, 2.0f, kOutline);

    layoutMenuButtons();
    drawButtons();
}
