/*
 * Moves the game between story screens and play for a chapter. startChapter opens the first
 * chapter's cutscene or a chapter's dialogue; finishDialogue either starts the level after an
 * intro or, after an outro, records the clear in the active slot and shows credits or the
 * chapter-clear screen. startLevel builds the level and marks relics already found. It then resets
 * play state, opens warps of beaten guardians, picks a spawn and places both players.
 * resetLevelPlay must follow the build because it counts the new level's sparks, and chooseSpawn
 * must follow resetLevelPlay because it sets the region fields that the reset clears.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "level/chapter_builder.h"
#include "level/level_variety.h"

namespace {

// Every chapter number entering this file is clamped to 0..kLastChapter, so an out-of-range
// chapter plays the first or the last one.
constexpr int kLastChapter = chapterCount - 1;
constexpr float kRegionBannerTime = 4.0f;
constexpr float kLevelStormTimer = 4.0f;
constexpr float kSpawnLift = 0.05f;
constexpr float kSideBySide = 1.5f;
constexpr float kFocusHeight = 1.4f;
// startLevel reads the No Save game's relic mask at this index, one past the last save slot.
constexpr int kNoSaveMask = kSaveSlotCount;

// Each story screen opens with a zeroed clock, its first option selected and no erase pending.
void enterStoryState(ZiroDarezaduza& game, GameState state) {
    game.gameState = state;
    game.stateTime = 0.0f;
    game.menuSelection = 0;
    game.eraseMode = false;
    game.eraseCandidate = -1;
}

bool validPlatform(const Level& level, int index) { return index >= 0 && index < int(level.platforms.size()); }

struct Spawn {
    Vec3 pos;
    float yaw = 0.0f;
};

// Yaw about the vertical axis, measured from +z toward +x: from the origin to (1,0,0) gives π/2,
// and to (0,0,1) gives 0.
float headingFromTo(const Vec3& from, const Vec3& to) { return std::atan2(to.x - from.x, to.z - from.z); }

// The hub's start point faces the route's second platform; a region's start stands on
// its gate platform and faces the gate's entrance.
Spawn chooseSpawn(ZiroDarezaduza& game) {
    const Level& level = game.level;
    Spawn spawn{level.startPoint, 0.0f};
    if (level.route.size() >= 2 && validPlatform(level, level.route[1]))
        spawn.yaw = headingFromTo(spawn.pos, level.platforms[std::size_t(level.route[1])].pos);
    // startRegion 0 is the hub; region k+1 uses regionStarts[k] and gates[k]. Any index out of
    // range falls back to the hub spawn and leaves currentRegion as reset.
    if (game.startRegion <= 0) return spawn;

    const int k = game.startRegion - 1;
    if (k >= int(level.regionStarts.size()) || k >= int(level.gates.size())) return spawn;
    const int routePosition = level.regionStarts[std::size_t(k)];
    if (routePosition < 0 || routePosition >= int(level.route.size())) return spawn;
    const int standOn = level.route[std::size_t(routePosition)];
    if (!validPlatform(level, standOn)) return spawn;

    const Vec3& platform = level.platforms[std::size_t(standOn)].pos;
    // The player is lifted slightly above the platform's position.
    spawn.pos = platform + Vec3{0.0f, kSpawnLift, 0.0f};
    const int entrance = level.gates[std::size_t(k)].platform;
    if (validPlatform(level, entrance)) spawn.yaw = headingFromTo(platform, level.platforms[std::size_t(entrance)].pos);
    // The region and its banner are set only when a region start succeeds.
    game.currentRegion = k;
    game.regionBannerTimer = kRegionBannerTime;
    return spawn;
}

void revealGhostStair(Level& level) {
    // Indices outside the platform list are skipped; each step loses its ghost flag and squash and
    // goes back to its home position.
    for (const std::int32_t index : level.ghostSteps) {
        if (!validPlatform(level, index)) continue;
        Platform& step = level.platforms[std::size_t(index)];
        step.ghost = 0;
        step.squash = 0.0f;
        step.pos = step.home;
    }
}

}  // namespace

// Everything a level's play leaves behind, cleared for a fresh level.
void ZiroDarezaduza::resetLevelPlay() {
    comboCount = 0;
    comboTimer = 0.0f;
    comboBannerTimer = 0.0f;
    relicBannerTimer = 0.0f;
    hintTimer = 0.0f;
    shieldHintShown = false;
    spawnedEnemies.clear();

    sparksBanked = 0;
    savedToastTimer = 0.0f;
    solvedBannerTimer = 0.0f;
    beatenBannerTimer = 0.0f;
    beatenArena = 0;

    enemyShots.clear();
    particles.clear();
    stormStrikes.clear();
    bossFight.reset();

    arenaFightOn = false;
    portalOpen = false;
    lostPageTaken = false;
    guardWaves = GuardWaves{};

    currentRegion = 0;
    regionBannerTimer = 0.0f;
    currentArena = -1;
    bossesBeaten = 0;

    flashTimer = 0.0f;
    bossIntroTimer = 0.0f;
    chapterClock = 0.0f;
    slowTimer = 0.0f;
    exitArming = 0.0f;
    // The storm timer restarts at four seconds, not zero.
    stormTimer = kLevelStormTimer;

    falls = 0;
    enemiesDefeated = 0;
    sparks = 0;
    // This is read from the level already built, so the reset must come after buildChapterLevel.
    sparksInLevel = int(level.sparks.size());
    atCrossroads = true;
}

void ZiroDarezaduza::startChapter(int chapter, bool outro) {
    chapter = std::clamp(chapter, 0, kLastChapter);
    // In test mode the cutscene plays only for the test named "cutscene".
    const bool cutsceneAllowed = !testMode || testName == "cutscene";
    if (chapter == 0 && !outro && !cutsceneDone && cutsceneAllowed) {
        dialogueChapter = 0;
        dialogueOutro = false;
        cutsceneClock = 0.0f;
        cutsceneCue = 0;
        enterStoryState(*this, GameState::Cutscene);
        return;
    }

    // cutsceneDone is cleared at every dialogue start, so a later fresh start of chapter 0 shows
    // the cutscene again.
    cutsceneDone = false;
    dialogueChapter = chapter;
    dialogueOutro = outro;
    dialogueLine = 0;
    dialogueTyped = 0.0f;
    // An empty script skips the Dialogue state and goes straight to what its end would do.
    if (currentDialogue().empty()) {
        finishDialogue();
        return;
    }
    enterStoryState(*this, GameState::Dialogue);
    // The last chapter's outro plays "words"; every other dialogue plays "verse" plus the
    // chapter's world number, so world 2 gives "verse2".
    if (outro && chapter == kLastChapter)
        playMusic("words");
    else
        playMusic("verse" + std::to_string(chapterTable()[std::size_t(chapter)].world));
}

// After an outro the cleared chapter is recorded in the slot in use; a No Save game records nothing.
void ZiroDarezaduza::finishDialogue() {
    if (!dialogueOutro) {
        startLevel(dialogueChapter, 0);
        return;
    }

    joinedHeroes.clear();
    if (activeSlot()) {
        SaveSlot& slot = saveSlots[std::size_t(currentSlot)];
        // The record uses currentChapter, the level played, while the credits choice below uses
        // dialogueChapter.
        const int chapter = std::clamp(currentChapter, 0, kLastChapter);
        const int old = slot.chaptersCleared;
        // Replaying never lowers progress: with 5 cleared, clearing chapter 2 keeps 5, and
        // clearing chapter 5 gives 6.
        slot.chaptersCleared = std::max(old, chapter + 1);
        if (lostPageTaken) slot.lostPages |= 1 << chapter;
        // Only sparks gained since the last banking are added; sparksBanked then equals sparks, so
        // banking again adds nothing.
        bankSparks(slot, std::int64_t(sparks) - std::int64_t(sparksBanked));
        sparksBanked = sparks;
        slot.lastHero = currentHero;
        // The in-progress marker and its guardian bits are cleared only when they belong to this
        // chapter.
        if (slot.chapterInProgress == chapter) {
            slot.chapterInProgress = -1;
            slot.guardiansBeaten = 0;
        }
        if (chapter == kLastChapter) slot.finished = true;
        slot.exists = true;
        saveSlot(currentSlot, slot);
        // Heroes with joinsAfterChapter in [old, cleared) joined with this clear. For example, old
        // 2 and cleared 3 list those with joinsAfterChapter 2, and a replay that doesn't raise
        // chaptersCleared lists none.
        for (const HeroInfo& hero : heroTable())
            if (old <= hero.joinsAfterChapter && hero.joinsAfterChapter < slot.chaptersCleared)
                joinedHeroes.push_back(hero.name);
    }

    if (dialogueChapter == kLastChapter) {
        enterStoryState(*this, GameState::Credits);
        playMusic("words");
    } else {
        enterStoryState(*this, GameState::ChapterClear);
    }
}

void ZiroDarezaduza::startLevel(int chapter, int startPoint) {
    ++levelStartCount;
    currentChapter = std::clamp(chapter, 0, kLastChapter);
    level = buildChapterLevel(currentChapter);
    addLevelVariety(level);

    // Bit n of the mask marks the relic with saveBit n as found. For example, saveBit 5 and mask
    // 0b100000 give found, and saveBits outside 0..63 are ignored.
    const std::int64_t mask = relicMasks[std::size_t(activeSlot() ? currentSlot : kNoSaveMask)];
    for (HiddenRelic& relic : level.relics)
        if (relic.saveBit >= 0 && relic.saveBit < 64 && ((std::uint64_t(mask) >> relic.saveBit) & 1u)) relic.found = 1;

    resetLevelPlay();
    // 0 is the hub and 1..gates.size() a region gate.
    startRegion = std::clamp(startPoint, 0, int(level.gates.size()));

    // The last arena is not a guardian arena. With one arena or none the loop doesn't run,
    // everyGuardianBeaten stays true and the ghost stair is revealed.
    const int guardianArenas = std::max(int(level.arenas.size()) - 1, 0);
    const int beaten = beatenGuardians();
    bool everyGuardianBeaten = true;
    for (int a = 0; a < guardianArenas; ++a) {
        BossArena& arena = level.arenas[std::size_t(a)];
        // Bit a of beatenGuardians opens arena a's warp.
        if ((beaten >> a) & 1) arena.warpOpen = 1;
        if (!arena.warpOpen) everyGuardianBeaten = false;
    }
    const SaveSlot* slot = activeSlot();
    if ((slot && currentChapter < slot->chaptersCleared) || everyGuardianBeaten) revealGhostStair(level);

    const Spawn spawn = chooseSpawn(*this);
    respawnPoint = spawn.pos;

    currentHero = clampedHeroIndex(currentHero);
    player2Hero = clampedHeroIndex(player2Hero);
    players[0].hero = currentHero;
    players[1].hero = player2Hero;
    for (int i = 0; i < 2; ++i) {
        Player& player = players[std::size_t(i)];
        player.state = PlayerState{};
        applyMastery(player, player.hero);
        // In two-player mode the players stand 1.5 units either side of the spawn; otherwise both
        // are placed on it.
        const float side = twoPlayerMode ? (i == 0 ? -kSideBySide : kSideBySide) : 0.0f;
        player.state.pos = spawn.pos + Vec3{side, 0.0f, 0.0f};
        player.state.yaw = spawn.yaw;
        player.camera.yaw = spawn.yaw;
        player.camera.puzzleBlend = 0.0f;
        player.camera.pitch = 0.0f;
        // The camera aims 1.4 units above the player's feet.
        player.camera.focus = player.state.pos + Vec3{0.0f, kFocusHeight, 0.0f};
    }
    makePlayerCurrent(0);

    gameState = GameState::Playing;
    stateTime = 0.0f;
    playMusic("verse" + std::to_string(level.world));
}
