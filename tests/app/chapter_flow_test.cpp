/*
 * Tests for starting and clearing chapters, for save-slot writes and for unlocks, each on a fresh
 * game built from a scenario name. The fixture's TempDataFolder holds the files that saveSlot and
 * loadSlot use, and readGameFile reads them back. useSlot puts a record both in memory and on
 * disk, so later loadSlot checks start from equal copies. clearChapter starts a level, sets the
 * sparks and the lost page, starts the chapter's outro and finishes it, which is where the clear
 * gets recorded.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "tests/support/menu_driver.h"
#include "tests/support/temp_data_folder.h"

namespace {

using namespace menu_driver;

class ChapterFlow : public ::testing::Test {
protected:
    // Slot 0 in use with the given record, already on disk.
    void useSlot(ZiroDarezaduza& game, const SaveSlot& slot) {
        game.saveSlots[0] = slot;
        game.currentSlot = 0;
        // A fatal assertion in this void helper returns only from the helper; the calling test
        // goes on.
        ASSERT_TRUE(saveSlot(0, slot));
    }

    // Plays the chapter's outro to its end as the exit portal would start it.
    void clearChapter(ZiroDarezaduza& game, int chapter, int sparks, bool lostPage) {
        game.startLevel(chapter, 0);
        game.sparks = sparks;
        game.lostPageTaken = lostPage;
        // true starts the outro, which must open as dialogue before finishDialogue ends it.
        game.startChapter(chapter, true);
        ASSERT_EQ(game.gameState, GameState::Dialogue);
        game.finishDialogue();
    }

    TempDataFolder folder;
};

TEST_F(ChapterFlow, TheFirstChapterPlaysTheCutsceneOnlyInNormalPlayOrTheCutsceneScenario) {
    struct Case {
        const char* scenario;
        bool cutscene;
    };
    // The "dump" scenario skips the cutscene, while normal play and the "cutscene" scenario show
    // it.
    for (const Case c : {Case{"", true}, Case{"dump", false}, Case{"cutscene", true}}) {
        ZiroDarezaduza game(c.scenario);
        game.dialogueLine = 3;
        game.startChapter(0, false);
        EXPECT_EQ(game.gameState, c.cutscene ? GameState::Cutscene : GameState::Dialogue) << c.scenario;
        EXPECT_EQ(game.dialogueChapter, 0);
        EXPECT_FALSE(game.dialogueOutro);
        if (!c.cutscene) continue;
        EXPECT_EQ(game.cutsceneClock, 0.0f);
        game.cutsceneDone = true;
        // A second start with cutsceneDone set goes into the intro and clears the flag again.
        game.startChapter(0, false);
        EXPECT_EQ(game.gameState, GameState::Dialogue) << "after the cutscene, the intro";
        EXPECT_EQ(game.dialogueLine, 0);
        EXPECT_FALSE(game.cutsceneDone) << "the next start of the first chapter shows it again";
    }
    // Later chapters start in the intro with no cutscene.
    ZiroDarezaduza game("");
    game.startChapter(1, false);
    EXPECT_EQ(game.gameState, GameState::Dialogue);
    EXPECT_EQ(game.currentMusic, "verse0");
}

TEST_F(ChapterFlow, ARegionStartFromTheHeroScreenSkipsCutsceneAndIntro) {
    ZiroDarezaduza game("");
    game.currentChapter = 0;
    // A chosen region of 2 starts there at once; currentRegion reads one less, 1.
    game.chosenRegion = 2;
    game.goToScreen(GameState::HeroSelect);
    clickButton(game, game.currentHero);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.startRegion, 2);
    EXPECT_EQ(game.currentRegion, 1);
    EXPECT_FLOAT_EQ(game.regionBannerTimer, 4.0f);

    game.chosenRegion = 0;
    game.goToScreen(GameState::HeroSelect);
    clickButton(game, game.currentHero);
    EXPECT_EQ(game.gameState, GameState::Cutscene);
    wait(game, 1.0f);
    // Backing out after a second ends the cutscene.
    frame(game, press(&InputState::menuBack));
    EXPECT_EQ(game.gameState, GameState::Dialogue) << "the cutscene leads into the intro";
    // Confirm is pressed twice per line, for at most 20 lines, so a stuck dialogue cannot hang the
    // test.
    for (int line = 0; line < 20 && game.gameState == GameState::Dialogue; ++line) {
        wait(game, 0.3f);
        frame(game, press(&InputState::menuConfirm));
        frame(game, press(&InputState::menuConfirm));
    }
    EXPECT_EQ(game.gameState, GameState::Playing) << "the intro's end starts the level at the Crossroads";
    EXPECT_EQ(game.startRegion, 0);
    EXPECT_TRUE(game.atCrossroads);
}

TEST_F(ChapterFlow, ClearingAChapterWritesTheSlot) {
    ZiroDarezaduza game("");
    SaveSlot before;
    before.exists = true;
    before.chaptersCleared = 4;
    before.bankedSparks = 100;
    before.chapterInProgress = 4;
    before.guardiansBeaten = 5;
    before.verseShards = 3;
    useSlot(game, before);
    game.currentHero = 2;
    clearChapter(game, 4, 30, true);

    SaveSlot expected = before;
    // Clearing chapter 4 raises the count from 4 to 5, sets lost-page bit 4, banks 100+30 sparks,
    // clears the chapter in progress to -1 and resets guardiansBeaten to 0.
    expected.chaptersCleared = 5;
    expected.lostPages = 1 << 4;
    expected.bankedSparks = 130;
    expected.lastHero = 2;
    expected.chapterInProgress = -1;
    expected.guardiansBeaten = 0;
    EXPECT_EQ(game.gameState, GameState::ChapterClear);
    EXPECT_EQ(game.saveSlots[0], expected);
    EXPECT_EQ(loadSlot(0), expected);
    // Slot 0 is stored in the file slot1.txt.
    EXPECT_EQ(folder.readGameFile("slot1.txt"), formatSlot(expected));
    EXPECT_TRUE(game.joinedHeroes.empty());

    // 40 sparks with 30 already banked adds only 10, giving 140.
    game.sparks = 40;
    game.finishDialogue();
    EXPECT_EQ(loadSlot(0).bankedSparks, 140) << "only the sparks gained since the last banking";
}

TEST_F(ChapterFlow, ReplayingAnEarlierChapterKeepsTheCountAndTheChapterInProgress) {
    ZiroDarezaduza game("");
    SaveSlot before;
    before.exists = true;
    before.chaptersCleared = 7;
    before.chapterInProgress = 7;
    before.guardiansBeaten = 3;
    useSlot(game, before);
    game.currentHero = 4;
    // Replaying chapter 3 with 7 cleared leaves the count, the chapter in progress and the
    // guardians as they were; only sparks, the lost page bit and the last hero change.
    clearChapter(game, 3, 12, true);
    const SaveSlot after = loadSlot(0);
    EXPECT_EQ(after.chaptersCleared, 7);
    EXPECT_EQ(after.bankedSparks, 12);
    EXPECT_EQ(after.lostPages, 1 << 3);
    EXPECT_EQ(after.lastHero, 4);
    EXPECT_EQ(after.chapterInProgress, 7);
    EXPECT_EQ(after.guardiansBeaten, 3);
}

TEST_F(ChapterFlow, HeroesJoinWhenTheirChapterIsClearedTheFirstTime) {
    ZiroDarezaduza game("");
    SaveSlot before;
    before.exists = true;
    before.chaptersCleared = 5;
    useSlot(game, before);
    clearChapter(game, 5, 0, false);
    std::vector<std::string> expected;
    // Expected names follow the hero table's order.
    for (const HeroInfo& hero : heroTable())
        if (hero.joinsAfterChapter == 5) expected.push_back(hero.name);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(game.joinedHeroes, expected);
    EXPECT_TRUE(game.isHeroUnlocked(9));

    // The count is now 6, so a second clear of chapter 5 is a replay and no one joins.
    clearChapter(game, 5, 0, false);
    EXPECT_TRUE(game.joinedHeroes.empty()) << "not on a replay";
}

TEST_F(ChapterFlow, ANoSaveGameRecordsNothing) {
    ZiroDarezaduza game("");
    // -1 means no slot is in use: nothing is written, and slot 0 stays absent.
    game.currentSlot = -1;
    clearChapter(game, 6, 20, true);
    EXPECT_EQ(game.gameState, GameState::ChapterClear);
    EXPECT_TRUE(game.joinedHeroes.empty());
    EXPECT_EQ(folder.readGameFile("slot1.txt"), "");
    EXPECT_FALSE(game.saveSlots[0].exists);
}

TEST_F(ChapterFlow, ClearingTheLastChapterGoesToTheCredits) {
    ZiroDarezaduza game("");
    SaveSlot before;
    before.exists = true;
    // Chapter 19 is the last one; clearing it brings the count to 20.
    before.chaptersCleared = 19;
    useSlot(game, before);
    game.startLevel(19, 0);
    game.startChapter(19, true);
    EXPECT_EQ(game.currentMusic, "words");
    // Clearing the music shows that finishDialogue sets it again for the credits.
    game.currentMusic = "";
    game.finishDialogue();
    EXPECT_EQ(game.gameState, GameState::Credits);
    EXPECT_EQ(game.currentMusic, "words");
    EXPECT_TRUE(loadSlot(0).finished);
    EXPECT_EQ(loadSlot(0).chaptersCleared, 20);
}

TEST_F(ChapterFlow, StartingALevelResetsThePlayState) {
    ZiroDarezaduza game("");
    game.menuSelection = 4;
    game.sparks = 90;
    game.falls = 3;
    game.comboCount = 5;
    game.bestCombo = 7;
    game.stormTimer = 3.0f;
    game.chapterClock = 50.0f;
    game.lostPageTaken = true;
    game.particles.resize(10);
    game.enemyShots.resize(2);
    game.bossFight.emplace();
    game.guardWaves.wavesDone = 2;
    // An out-of-range hero index should come back clamped to 17.
    game.currentHero = 40;
    game.startLevel(0, 0);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.stateTime, 0.0f);
    // menuSelection and bestCombo survive the restart, while stormTimer goes back to 4.
    EXPECT_EQ(game.menuSelection, 4) << "untouched";
    EXPECT_EQ(game.currentMusic, "verse0");
    EXPECT_EQ(game.sparks, 0);
    EXPECT_EQ(game.falls, 0);
    EXPECT_EQ(game.comboCount, 0);
    EXPECT_EQ(game.bestCombo, 7);
    EXPECT_EQ(game.stormTimer, 4.0f);
    EXPECT_EQ(game.chapterClock, 0.0f);
    EXPECT_FALSE(game.lostPageTaken);
    EXPECT_TRUE(game.particles.empty());
    EXPECT_TRUE(game.enemyShots.empty());
    EXPECT_FALSE(game.bossFight.has_value());
    EXPECT_EQ(game.guardWaves.wavesDone, 0);
    EXPECT_EQ(game.guardWaves.pendingBossRow, -1);
    EXPECT_EQ(game.sparksInLevel, int(game.level.sparks.size()));
    EXPECT_TRUE(game.atCrossroads);
    EXPECT_EQ(game.currentArena, -1);
    EXPECT_EQ(game.currentHero, 17) << "a hero index from outside is clamped";
    EXPECT_EQ(game.respawnPoint, game.level.startPoint);
    EXPECT_EQ(game.currentPlayer, &game.players[0]);

    // The start region is clamped: 99 becomes the gate count and -3 becomes 0.
    game.startLevel(0, 99);
    EXPECT_EQ(game.startRegion, int(game.level.gates.size()));
    game.startLevel(0, -3);
    EXPECT_EQ(game.startRegion, 0);
}

TEST_F(ChapterFlow, FoundRelicsComeFromTheMaskOfTheGameInUse) {
    ZiroDarezaduza game("");
    game.startLevel(2, 0);
    ASSERT_FALSE(game.level.relics.empty());
    const int bit = game.level.relics[0].saveBit;
    EXPECT_FALSE(game.level.relics[0].found);
    // relicMasks[3] is the mask a No Save game reads; after useSlot, slot 0's empty mask applies
    // instead.
    game.relicMasks[3] = std::int64_t(1) << bit;
    game.startLevel(2, 0);
    EXPECT_TRUE(game.level.relics[0].found) << "the No Save mask";
    useSlot(game, SaveSlot{});
    game.startLevel(2, 0);
    EXPECT_FALSE(game.level.relics[0].found) << "slot 0's own mask";
}

TEST_F(ChapterFlow, TheBossStairShowsOnceEveryGuardianIsBeatenOrTheChapterWasCleared) {
    struct Case {
        int chaptersCleared;
        int inProgress;
        int guardians;
        bool stairShown;
        int unbeaten;
    };
    const Case cases[] = {
        {0, 0, 15, true, 0}, {0, 0, 5, false, 2}, {1, -1, 0, true, 4}, {0, 3, 15, false, 4}};
    for (const Case& c : cases) {
        ZiroDarezaduza game("");
        SaveSlot slot;
        slot.exists = true;
        slot.chaptersCleared = c.chaptersCleared;
        slot.chapterInProgress = c.inProgress;
        slot.guardiansBeaten = c.guardians;
        useSlot(game, slot);
        game.startLevel(0, 0);
        ASSERT_FALSE(game.level.ghostSteps.empty());
        const Platform& step = game.level.platforms[std::size_t(game.level.ghostSteps[0])];
        EXPECT_EQ(step.ghost == 0, c.stairShown) << c.chaptersCleared << " " << c.guardians;
        EXPECT_EQ(game.unbeatenGuardianCount(), c.unbeaten);
        if (c.stairShown) {
            // A shown stair sits at its home position.
            EXPECT_EQ(step.pos, step.home);
        }
    }
    // A No Save game has no guardian record, so the stair stays hidden with all four unbeaten.
    ZiroDarezaduza noSave("");
    noSave.startLevel(0, 0);
    EXPECT_NE(noSave.level.platforms[std::size_t(noSave.level.ghostSteps[0])].ghost, 0) << "hidden in a No Save game";
    EXPECT_EQ(noSave.unbeatenGuardianCount(), 4);
}

TEST_F(ChapterFlow, HeroesUnlockByTheSlotsClearedChapters) {
    ZiroDarezaduza game("");
    // A No Save game unlocks every hero; with a slot, 6 cleared chapters unlock hero 9 but not 12,
    // and the out-of-range indices 18 and -1 stay locked.
    EXPECT_TRUE(game.isHeroUnlocked(17)) << "every hero in a No Save game";
    useSlot(game, SaveSlot{});
    EXPECT_TRUE(game.isHeroUnlocked(0));
    EXPECT_FALSE(game.isHeroUnlocked(9));
    game.saveSlots[0].chaptersCleared = 6;
    EXPECT_TRUE(game.isHeroUnlocked(9));
    EXPECT_FALSE(game.isHeroUnlocked(12));
    EXPECT_FALSE(game.isHeroUnlocked(18));
    EXPECT_FALSE(game.isHeroUnlocked(-1));
}

}  // namespace
