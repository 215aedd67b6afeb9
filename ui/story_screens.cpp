/*
 * Draws the story screens: typed-out chapter dialogue, the scrolling credits and the paged true
 * ending. Dialogue and the ending share dialogueLine as the current line or page index and
 * dialogueTyped as the count of characters revealed, and both are clamped or checked before use.
 * The helpers only read their arguments, so the typing speed and the line advance come from
 * whatever updates those fields.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "ui/credit_lines.h"
#include "ui/ending_lines.h"
#include "ui/packed_color.h"

namespace {

const sf::Color kOutline(0, 0, 0, 200);
const sf::Color kWarmWhite(255, 250, 210);
constexpr float kCreditSpeed = 40.0f;
constexpr float kCreditSpacing = 34.0f;
constexpr float kCreditPromptTime = 3.0f;

// The part of a line typed so far: none for a count below one (or not a number), all of it
// once the count reaches the line's length.
std::string typedPart(const std::string& line, float typed) {
    if (!(typed >= 1.0f)) return {};
    if (typed >= float(line.size())) return line;
    // A fractional count is truncated; 3.7 on "Hello" gives "Hel".
    return line.substr(0, std::size_t(typed));
}

// Uses the same threshold as the full branch of typedPart, so the prompt shows exactly when the
// whole line is visible; an empty line counts as complete at once.
bool lineComplete(const std::string& line, float typed) { return typed >= float(line.size()); }

// True in the first half of every second of the clock.
bool blinkOn(float clock) { return static_cast<long long>(std::floor(2.0 * double(clock))) % 2 == 0; }

}  // namespace

void ZiroDarezaduza::drawDialogue() {
    const int chapter = std::clamp(dialogueChapter, 0, chapterCount - 1);
    const ChapterInfo& info = chapterTable()[std::size_t(chapter)];
    const std::vector<DialogueLine>& lines = currentDialogue();

    drawText((dialogueOutro ? "After chapter " : "Chapter ") + std::to_string(chapter + 1) + ": " + info.title,
             {480.0f, 18.0f}, 18, sf::Color(255, 255, 255, 220), 1, 2.0f, kOutline);
    drawPanel({60.0f, 380.0f}, {840.0f, 140.0f}, sf::Color(10, 8, 26, 225));

    if (!lines.empty()) {
        // The line index is clamped, so an index past the end shows the last line instead of
        // reading out of range.
        const DialogueLine& line = lines[std::size_t(std::clamp(dialogueLine, 0, int(lines.size()) - 1))];
        drawText(line.speaker, {84.0f, 390.0f}, 22, toSfColor(speakerColor(line.speaker)), 0, 2.0f, kOutline);
        // Only the typed part is wrapped, so the wrapped lines are worked out again each frame as
        // more text appears.
        const std::vector<std::string> wrapped = wrapText(typedPart(line.text, dialogueTyped), 19, 780.0f);
        for (std::size_t i = 0; i < wrapped.size(); ++i)
            drawText(wrapped[i], {84.0f, 424.0f + 26.0f * float(i)}, 19, sf::Color::White, 0, 1.0f, kOutline);
        if (lineComplete(line.text, dialogueTyped) && blinkOn(animClock))
            drawText("Space", {876.0f, 496.0f}, 14, sf::Color(200, 200, 220), 2, 0.0f, kOutline);
    }

    drawText("Esc skips", {890.0f, 18.0f}, 13, sf::Color(255, 255, 255, 150), 2, 0.0f, kOutline);
}

void ZiroDarezaduza::drawCredits() {
    // Ten or more verse shards switch to the credits variant written for holding all the shards.
    const bool allShards = verseShardCount() >= 10;
    const std::vector<std::string>& lines = allShards ? creditLinesWithShards() : creditLines();
    const float top = 540.0f - kCreditSpeed * stateTime;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line is not drawn but still takes its 34 px slot, which leaves a gap between
        // sections.
        if (lines[i].empty()) continue;
        const float y = top + kCreditSpacing * float(i);
        if (i == 0)
            drawText(lines[i], {480.0f, y}, 40, kWarmWhite, 1, 2.0f, kOutline);
        else
            drawText(lines[i], {480.0f, y}, 20, sf::Color::White, 1, 2.0f, kOutline);
    }
    // The prompt to go on appears only after 3 seconds.
    if (stateTime > kCreditPromptTime)
        drawText("Space to go on", {940.0f, 16.0f}, 14, sf::Color(255, 255, 255, 170), 2, 2.0f, kOutline);
}

void ZiroDarezaduza::drawTrueEnding() {
    const std::vector<std::string>& pages = endingLines();
    // The page index is clamped, so an index past the end shows the last page.
    const std::string& page = pages[std::size_t(std::clamp(dialogueLine, 0, int(pages.size()) - 1))];
    drawText("True Vrix", {480.0f, 370.0f}, 22, kWarmWhite, 1, 2.0f, kOutline);
    const std::vector<std::string> wrapped = wrapText(typedPart(page, dialogueTyped), 21, 700.0f);
    for (std::size_t i = 0; i < wrapped.size(); ++i)
        drawText(wrapped[i], {480.0f, 410.0f + 28.0f * float(i)}, 21, sf::Color::White, 1, 2.0f, kOutline);
}
