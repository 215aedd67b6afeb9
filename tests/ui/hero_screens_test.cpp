/*
 * Tests the hero-select and mastery screens, plus the people name and blurb tables, without a
 * display. The fixture points `game.drawLog` at a log and marks mastery as loaded. Its helpers set
 * the screen state, clear the log and call the screen's draw method, so each lookup sees only one
 * frame. The free helpers search the hero table for a late-joining hero or one with a given
 * ability, and turn a hero's packed colour into an `sf::Color` to compare with logged fills.
 */
#include <gtest/gtest.h>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "tests/support/draw_log_expect.h"
#include "tests/support/temp_data_folder.h"
#include "ui/people_tables.h"

namespace expect = draw_log_expect;

namespace {

// The menu selection index the tests treat as the Back entry.
constexpr int kBackPosition = 18;
const sf::Color kGold(255, 220, 90);
const sf::Color kPale(220, 225, 240);

// Unpacks the table's `PackedColor` so it can be compared with logged `sf::Color` fills.
sf::Color colorOf(int hero) {
    const PackedColor c = heroTable()[std::size_t(hero)].color;
    return {colorRed(c), colorGreen(c), colorBlue(c), colorAlpha(c)};
}

// Returns the first hero whose `joinsAfterChapter` is non-negative, or -1 when there is none;
// callers assert on that.
int firstLateHero() {
    for (int hero = 0; hero < heroCount(); ++hero)
        if (heroTable()[std::size_t(hero)].joinsAfterChapter >= 0) return hero;
    return -1;
}

// Falls back to hero 0 when no hero has the ability, so a perk check could then run on hero 0.
int heroWithAbility(AbilityKind ability) {
    for (int hero = 0; hero < heroCount(); ++hero)
        if (heroTable()[std::size_t(hero)].ability == ability) return hero;
    return 0;
}

class HeroScreens : public ::testing::Test {
protected:
    HeroScreens() {
        game.drawLog = &log;
        // With `masteryLoaded` already true, drawing does not read the mastery file; the
        // file-reading test clears it on purpose.
        game.masteryLoaded = true;
    }

    void drawHeroes(int selection) {
        game.gameState = GameState::HeroSelect;
        game.menuSelection = selection;
        log.clear();
        game.drawHeroSelect();
    }

    void drawMastery(int hero) {
        game.gameState = GameState::Mastery;
        game.masteryPageHero = hero;
        log.clear();
        game.drawMasteryScreen();
    }

    // Selects slot 0 and marks it as an existing save; the locked-hero tests rely on this to show
    // a late hero as locked.
    void useFreshSlot() {
        game.currentSlot = 0;
        game.saveSlots[0].exists = true;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    DrawLog log;
};

TEST(PeopleTables, NamesAndBlurbsClamped) {
    EXPECT_EQ(peopleNames(0), "Dulk");
    EXPECT_EQ(peopleNames(4), "Tusp");
    // Out-of-range indexes clamp: -2 gives the first people and 9 gives the last, index 4.
    EXPECT_EQ(peopleNames(-2), "Dulk");
    EXPECT_EQ(peopleNames(9), "Tusp");
    EXPECT_EQ(peopleBlurbs(2), "The sea people of Tidebreak Reef. Smooth as drops of water, they sing to the tide.");
    EXPECT_EQ(peopleBlurbs(7), peopleBlurbs(4));
}

TEST_F(HeroScreens, UnlockedHeroPanelsAndTheNextPerk) {
    // Chapter index 3 is shown as "Chapter 4" with `chapterTable()[3]`'s title.
    game.currentChapter = 3;
    const int hero = 2;
    const HeroInfo& row = heroTable()[hero];
    drawHeroes(hero);
    expect::text(log, "Choose your hero", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    expect::text(log, "Chapter 4: " + chapterTable()[3].title, {480.0f, 76.0f}, 17, sf::Color(220, 230, 255), 1);
    expect::text(log, row.name, {58.0f, 112.0f}, 34, colorOf(hero));
    expect::text(log, "of the " + peopleNames(int(row.people)), {58.0f, 156.0f}, 17, sf::Color(220, 220, 240));
    expect::text(log, row.abilityName, {58.0f, 186.0f}, 20, sf::Color::White);
    // Without a display nothing is measured, so the help text stays on one line.
    expect::text(log, row.abilityHelp, {58.0f, 216.0f}, 15, kPale, 0, 1.0f);
    // With 0 XP the hero is level 1 and the next perk shown is level 3's Swift.
    expect::text(log, "Mastery Lv 1", {606.0f, 238.0f}, 20, kGold);
    expect::text(log, "Next: Lv 3 Swift", {606.0f, 268.0f}, 15, kPale);
    expect::text(log, peopleNames(int(row.people)), {606.0f, 110.0f}, 20, sf::Color::White);
    expect::text(log, peopleBlurbs(int(row.people)), {606.0f, 140.0f}, 15, kPale, 0, 1.0f);

    // Level 1 needs 60 XP and level 2 needs 80, so 140 XP reaches exactly level 3 and the next
    // perk moves to level 6.
    game.masteryXp[hero] = 140;
    drawHeroes(hero);
    EXPECT_NE(log.findText("Next: Lv 6 Spark Magnet"), nullptr);
    game.masteryXp[hero] = 9860;
    drawHeroes(hero);
    EXPECT_NE(log.findText("Mastery Lv 30"), nullptr);
    EXPECT_NE(log.findText("MASTERED!"), nullptr);
}

TEST_F(HeroScreens, LockedHeroShowsItsJoiningChapterAndItsPeople) {
    useFreshSlot();
    const int hero = firstLateHero();
    ASSERT_GE(hero, 0);
    const HeroInfo& row = heroTable()[std::size_t(hero)];
    drawHeroes(hero);
    expect::text(log, "???", {58.0f, 112.0f}, 34, sf::Color(160, 160, 170));
    // `joinsAfterChapter` is stored from zero, so the text adds one.
    expect::text(log, "Joins after chapter " + std::to_string(row.joinsAfterChapter + 1), {58.0f, 160.0f}, 18,
                 sf::Color(200, 200, 210));
    EXPECT_EQ(expect::textsStartingWith(log, "Mastery Lv"), 0);
    EXPECT_EQ(log.findText(row.abilityName), nullptr);
    expect::text(log, peopleNames(int(row.people)), {606.0f, 110.0f}, 20, sf::Color::White);
}

TEST_F(HeroScreens, BackHighlightedShowsThePickingPlayersHero) {
    game.currentHero = 4;
    drawHeroes(kBackPosition);
    EXPECT_NE(log.findText(heroTable()[4].abilityName), nullptr);

    game.twoPlayerMode = true;
    game.pickingPlayer = 1;
    game.player2Hero = 7;
    drawHeroes(kBackPosition);
    expect::text(log, "Player 2: choose your hero", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    EXPECT_NE(log.findText(heroTable()[7].abilityName), nullptr);
}

TEST_F(HeroScreens, MarkersOfOneAndTwoPlayers) {
    // Columns are 92 apart and rows 62 apart from (66, 330). Hero 10 drawn at column 1, row 1
    // means nine heroes per row.
    game.currentHero = 10;  // second row, second column
    drawHeroes(0);
    const sf::Vector2f button(66.0f + 92.0f, 330.0f + 62.0f);
    // In one-player mode the chosen hero gets a 76×4 bar in its own colour along the button's
    // bottom, with no "P1" tag.
    const std::vector<DrawnItem> bars = expect::rectsAt(log, {button.x + 4.0f, button.y + 54.0f - 8.0f});
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].size, sf::Vector2f(76.0f, 4.0f));
    EXPECT_EQ(bars[0].fill, colorOf(10));
    EXPECT_EQ(bars[0].outlineThickness, 0.0f);
    EXPECT_EQ(log.findText("P1"), nullptr);

    game.twoPlayerMode = true;
    game.player2Hero = 10;
    drawHeroes(0);
    expect::text(log, "Player 1: choose your hero", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    // When both players pick the same hero, "P2" goes on the left and "P1" on the right at x + 64,
    // and still one bar is drawn.
    expect::text(log, "P2", {button.x + 4.0f, button.y + 2.0f}, 12, sf::Color(255, 220, 120), 0, 1.0f);
    expect::text(log, "P1", {button.x + 84.0f - 20.0f, button.y + 2.0f}, 12, sf::Color(140, 220, 255), 0, 1.0f);
    EXPECT_EQ(expect::rectsAt(log, {button.x + 4.0f, button.y + 46.0f}).size(), 1u);
}

TEST_F(HeroScreens, MasteryPageAtTheExperienceEdges) {
    const int hero = 0;
    drawMastery(hero);
    expect::text(log, "Mastery", {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f);
    expect::text(log, heroTable()[0].name, {130.0f, 98.0f}, 30, colorOf(0));
    expect::text(log, "Lv 1", {250.0f, 106.0f}, 20, kGold);
    expect::text(log, "0 / 60 XP", {640.0f, 106.0f}, 16, kPale);
    // The XP bar logs a 280×12 background and then a fill whose width is the fraction of the level
    // earned, zero here.
    const std::vector<DrawnItem> bar = expect::rectsAt(log, {340.0f, 112.0f});
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[0].size, sf::Vector2f(280.0f, 12.0f));
    EXPECT_EQ(bar[0].fill, sf::Color(0, 0, 0, 120));
    EXPECT_EQ(bar[1].size, sf::Vector2f(0.0f, 12.0f));
    EXPECT_EQ(expect::textsEqual(log, "LOCKED"), 7);
    expect::text(log, "LOCKED", {832.0f, 165.0f}, 16, sf::Color(140, 140, 160), 2);
    expect::text(log, "Swift", {210.0f, 157.0f}, 18, sf::Color(160, 160, 180));
    expect::text(log, "Run a little faster", {210.0f, 176.0f}, 14, sf::Color(130, 130, 150));
    EXPECT_EQ(expect::rectsAt(log, {110.0f, 155.0f})[0].fill, sf::Color(20, 18, 40, 200));
    expect::text(log, "Beat enemies and bosses with " + heroTable()[0].name + " to level up", {480.0f, 457.0f}, 14,
                 kPale, 1, 1.0f);

    // 59 XP stays at level 1. 60 XP reaches level 2 and restarts the count at 0 of 80.
    game.masteryXp[hero] = 59;
    drawMastery(hero);
    EXPECT_NE(log.findText("59 / 60 XP"), nullptr);
    game.masteryXp[hero] = 60;
    drawMastery(hero);
    EXPECT_NE(log.findText("Lv 2"), nullptr);
    EXPECT_NE(log.findText("0 / 80 XP"), nullptr);

    // 190 XP is level 3 with 50 XP past its start. Level 3 needs 100, so the fill is half the bar
    // (140) and Swift is the only unlocked perk.
    game.masteryXp[hero] = 140 + 50;
    drawMastery(hero);
    EXPECT_EQ(expect::rectsAt(log, {340.0f, 112.0f})[1].size, sf::Vector2f(280.0f * 0.5f, 12.0f));
    EXPECT_EQ(expect::textsEqual(log, "UNLOCKED"), 1);
    expect::text(log, "UNLOCKED", {832.0f, 165.0f}, 16, sf::Color(140, 255, 160), 2);
    const DrawnItem* rowLevel = expect::textAt(log, "Lv 3", {128.0f, 164.0f});
    ASSERT_NE(rowLevel, nullptr);
    EXPECT_EQ(rowLevel->characterSize, 18u);
    EXPECT_EQ(rowLevel->fill, kGold);
    expect::text(log, "Lv 3", {250.0f, 106.0f}, 20, kGold);
    expect::text(log, "Swift", {210.0f, 157.0f}, 18, sf::Color::White);
    const std::vector<DrawnItem> row = expect::rectsAt(log, {110.0f, 155.0f});
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0].fill, sf::Color(40, 80, 50, 220));
    EXPECT_EQ(row[1].size, sf::Vector2f(5.0f, 38.0f));

    // Any XP past the cap shows MAX with a full bar, and all seven perks unlocked.
    game.masteryXp[hero] = 20000;
    drawMastery(hero);
    EXPECT_NE(log.findText("Lv MAX"), nullptr);
    EXPECT_NE(log.findText("Fully mastered!"), nullptr);
    EXPECT_EQ(expect::rectsAt(log, {340.0f, 112.0f})[1].size, sf::Vector2f(280.0f, 12.0f));
    EXPECT_EQ(expect::textsEqual(log, "UNLOCKED"), 7);
}

TEST_F(HeroScreens, MasteryPageOfALockedHeroAndTheAirMovePerk) {
    useFreshSlot();
    const int hero = firstLateHero();
    drawMastery(hero);
    expect::text(log, "???", {130.0f, 98.0f}, 30, sf::Color(160, 160, 170));
    EXPECT_NE(log.findText("Lv 1"), nullptr);
    EXPECT_EQ(expect::textsEqual(log, "LOCKED"), 7);
    EXPECT_NE(log.findText("Beat enemies and bosses with this hero to level up"), nullptr);

    // Each air-move ability changes the wording of one perk, checked here hero by hero.
    drawMastery(heroWithAbility(AbilityKind::Glide));
    EXPECT_NE(log.findText("Power Glide"), nullptr);
    drawMastery(heroWithAbility(AbilityKind::GustJump));
    EXPECT_NE(log.findText("Fourth Jump"), nullptr);
    drawMastery(heroWithAbility(AbilityKind::Wings));
    EXPECT_NE(log.findText("Extra Flap"), nullptr);
    drawMastery(heroWithAbility(AbilityKind::Rewind));
    EXPECT_NE(log.findText("Double Jump"), nullptr);

    // An index past the table clamps to the last hero. In this fresh slot that hero is locked,
    // which is why "this hero" is shown instead of a name.
    drawMastery(57);  // an index from outside shows the last hero
    EXPECT_NE(log.findText("Beat enemies and bosses with this hero to level up"), nullptr);
}

TEST_F(HeroScreens, MasteryPageReadsTheFileOnce) {
    folder.writeGameFile("mastery.txt", "0 0 0 1900 ");
    // Clearing the loaded flag makes the draw read the file: the fourth number gives hero 3 1900
    // XP, and the flag is set again afterwards.
    game.masteryLoaded = false;
    drawMastery(3);
    EXPECT_TRUE(game.masteryLoaded);
    EXPECT_NE(log.findText("Lv 12"), nullptr);  // 1900 is level 12 with 140 of 280
    EXPECT_NE(log.findText("140 / 280 XP"), nullptr);
}

}  // namespace
