#include <algorithm>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "gameplay/mastery.h"
#include "ui/packed_color.h"
#include "ui/people_tables.h"

namespace {

const sf::Color kOutline(0, 0, 0, 200);
constexpr float kOutlineThickness = 2.0f;
const sf::Color kPanelFill(12, 10, 30, 210);
const sf::Color kGold(255, 220, 90);
const sf::Color kPale(220, 225, 240);
const sf::Color kLockedName(160, 160, 170);
const sf::Color kNoOutline(0, 0, 0, 0);

// A missing or out-of-range hero counts as 0 XP.
int experienceOf(const std::vector<int>& masteryXp, int hero) {
    return hero >= 0 && hero < int(masteryXp.size()) ? masteryXp[std::size_t(hero)] : 0;
}

std::string chapterLine(int chapter) {
    // Clamps the chapter so the table lookup stays in range; for example, −1 shows Chapter 1.
    const int c = std::clamp(chapter, 0, chapterCount - 1);
    return "Chapter " + std::to_string(c + 1) + ": " + chapterTable()[std::size_t(c)].title;
}

}  // namespace

void ZiroDarezaduza::drawHeroSelect() {
    const std::string title = !twoPlayerMode         ? "Choose your hero"
                              : pickingPlayer == 1 ? "Player 2: choose your hero"
                                                   : "Player 1: choose your hero";
    drawScreenTitle(title, chapterLine(currentChapter));
    layoutMenuButtons();

    const int heroes = heroCount();
    const int picked = clampedHeroIndex(pickingPlayer == 1 ? player2Hero : currentHero);
    // Selections past the hero count belong to other buttons, so the picked hero is shown instead.
    const int shown = menuSelection >= 0 && menuSelection < heroes ? menuSelection : picked;
    const HeroInfo& hero = heroTable()[std::size_t(shown)];
    const bool unlocked = isHeroUnlocked(shown);

    drawPanel({40.0f, 104.0f}, {330.0f, 200.0f}, kPanelFill);
    if (unlocked) {
        drawText(hero.name, {58.0f, 112.0f}, 34, toSfColor(hero.color), 0, kOutlineThickness, kOutline);
        drawText("of the " + peopleNames(int(hero.people)), {58.0f, 156.0f}, 17, sf::Color(220, 220, 240), 0,
                 kOutlineThickness, kOutline);
        drawText(hero.abilityName, {58.0f, 186.0f}, 20, sf::Color::White, 0, kOutlineThickness, kOutline);
        const std::vector<std::string> help = wrapText(hero.abilityHelp, 15, 300.0f);
        for (std::size_t i = 0; i < help.size(); ++i)
            drawText(help[i], {58.0f, 216.0f + 20.0f * float(i)}, 15, kPale, 0, 1.0f, kOutline);

        const int level = masteryLevelOf(experienceOf(masteryXp, shown));
        std::string next = "MASTERED!";
        // Names the first perk whose level is above the current one; if none is, "MASTERED!"
        // stays.
        for (int index = 0; index < kMasteryPerkCount; ++index) {
            const MasteryPerk perk = masteryPerk(index, int(hero.ability));
            if (perk.level > level) {
                next = "Next: Lv " + std::to_string(perk.level) + " " + perk.name;
                break;
            }
        }
        drawPanel({590.0f, 232.0f}, {330.0f, 72.0f}, kPanelFill);
        drawText("Mastery Lv " + std::to_string(level), {606.0f, 238.0f}, 20, kGold, 0, kOutlineThickness, kOutline);
        drawText(next, {606.0f, 268.0f}, 15, kPale, 0, kOutlineThickness, kOutline);
    } else {
        drawText("???", {58.0f, 112.0f}, 34, kLockedName, 0, kOutlineThickness, kOutline);
        drawText("Joins after chapter " + std::to_string(hero.joinsAfterChapter + 1), {58.0f, 160.0f}, 18,
                 sf::Color(200, 200, 210), 0, kOutlineThickness, kOutline);
    }

    // Shown for locked heroes too, so a hero's people can be read before the hero joins.
    drawPanel({590.0f, 104.0f}, {330.0f, 120.0f}, kPanelFill);
    drawText(peopleNames(int(hero.people)), {606.0f, 110.0f}, 20, sf::Color::White, 0, kOutlineThickness, kOutline);
    const std::vector<std::string> blurb = wrapText(peopleBlurbs(int(hero.people)), 15, 300.0f);
    for (std::size_t i = 0; i < blurb.size(); ++i)
        drawText(blurb[i], {606.0f, 140.0f + 20.0f * float(i)}, 15, kPale, 0, 1.0f, kOutline);

    drawButtons();

    const std::vector<HeroInfo>& rows = heroTable();
    // Stops at whichever is shorter, the hero count or the button list.
    for (int i = 0; i < heroes && i < int(menuButtons.size()); ++i) {
        const MenuButton& button = menuButtons[std::size_t(i)];
        // A colour bar in player 1's hero colour marks player 1's current pick.
        if (i == currentHero)
            drawRect({button.x + 4.0f, button.y + button.h - 8.0f}, {button.w - 8.0f, 4.0f},
                     toSfColor(rows[std::size_t(i)].color), kNoOutline, 0.0f);
        if (!twoPlayerMode) continue;
        // P2 and P1 tags appear only in two-player mode.
        if (i == player2Hero)
            drawText("P2", {button.x + 4.0f, button.y + 2.0f}, 12, sf::Color(255, 220, 120), 0, 1.0f, kOutline);
        if (i == currentHero)
            drawText("P1", {button.x + button.w - 20.0f, button.y + 2.0f}, 12, sf::Color(140, 220, 255), 0, 1.0f,
                     kOutline);
    }
}

void ZiroDarezaduza::drawMasteryScreen() {
    // Mastery data is loaded lazily the first time this screen draws.
    if (!masteryLoaded) loadMastery();

    const int shown = clampedHeroIndex(masteryPageHero);
    const HeroInfo& hero = heroTable()[std::size_t(shown)];
    const bool locked = !isHeroUnlocked(shown);
    const MasteryProgress progress = masteryProgress(experienceOf(masteryXp, shown));
    const int level = progress.level;
    const bool mastered = level >= kMasteryMaxLevel;

    drawScreenTitle("Mastery", "");
    layoutMenuButtons();

    drawPanel({110.0f, 92.0f}, {740.0f, 56.0f}, kPanelFill);
    if (locked)
        drawText("???", {130.0f, 98.0f}, 30, kLockedName, 0, kOutlineThickness, kOutline);
    else
        drawText(hero.name, {130.0f, 98.0f}, 30, toSfColor(hero.color), 0, kOutlineThickness, kOutline);
    drawText(mastered ? "Lv MAX" : "Lv " + std::to_string(level), {250.0f, 106.0f}, 20, kGold, 0, kOutlineThickness,
             kOutline);

    // For example, 30 XP into a 120 XP level gives 0.25, which fills 70 px of the 280 px bar.
    const float filled = mastered ? 1.0f : float(progress.intoLevel) / float(progress.levelCost);
    drawRect({340.0f, 112.0f}, {280.0f, 12.0f}, sf::Color(0, 0, 0, 120), kNoOutline, 0.0f);
    drawRect({340.0f, 112.0f}, {280.0f * filled, 12.0f}, kGold, kNoOutline, 0.0f);
    drawText(mastered ? "Fully mastered!"
                      : std::to_string(progress.intoLevel) + " / " + std::to_string(progress.levelCost) + " XP",
             {640.0f, 106.0f}, 16, kPale, 0, kOutlineThickness, kOutline);

    for (int j = 0; j < kMasteryPerkCount; ++j) {
        const MasteryPerk perk = masteryPerk(j, int(hero.ability));
        const bool reached = level >= perk.level;
        // Perk rows are 38 px tall and sit 43 px apart starting at y 155.
        const float y = 155.0f + 43.0f * float(j);
        drawRect({110.0f, y}, {740.0f, 38.0f}, reached ? sf::Color(40, 80, 50, 220) : sf::Color(20, 18, 40, 200),
                 kNoOutline, 0.0f);
        // Reached perks also get a gold stripe on their left edge.
        if (reached) drawRect({110.0f, y}, {5.0f, 38.0f}, kGold, kNoOutline, 0.0f);
        drawText("Lv " + std::to_string(perk.level), {128.0f, y + 9.0f}, 18,
                 reached ? kGold : sf::Color(150, 150, 170), 0, kOutlineThickness, kOutline);
        drawText(perk.name, {210.0f, y + 2.0f}, 18, reached ? sf::Color::White : sf::Color(160, 160, 180), 0,
                 kOutlineThickness, kOutline);
        drawText(perk.description, {210.0f, y + 21.0f}, 14,
                 reached ? sf::Color(210, 235, 215) : sf::Color(130, 130, 150), 0, kOutlineThickness, kOutline);
        drawText(reached ? "UNLOCKED" : "LOCKED", {832.0f, y + 10.0f}, 16,
                 reached ? sf::Color(140, 255, 160) : sf::Color(140, 140, 160), 2, kOutlineThickness, kOutline);
    }

    // Uses a generic phrase while the hero is locked, so the name stays hidden.
    drawText("Beat enemies and bosses with " + (locked ? std::string("this hero") : hero.name) + " to level up",
             {480.0f, 457.0f}, 14, kPale, 1, 1.0f, kOutline);
    drawButtons();
}
