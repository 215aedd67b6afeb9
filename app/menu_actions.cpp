/*
 * Carries out the action of an activated menu button. activateMenuButton picks one handler per
 * screen from gameState, and that handler reads the id the layout code gave the button. Small ids
 * are slots, chapters, regions or heroes, and 100 to 102 are Back, Start and Mastery. Handlers
 * write game fields directly and mostly change screens with goToScreen. Any id a handler does not
 * know does nothing.
 */
#include <algorithm>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"
#include "content/hero_table.h"
#include "platform/platform.h"

namespace {

// Saves screen ids sit after the slot ids. The 100-range ids are shared with the grid screens, and
// navigateMenu treats ids of 100 and above as outside the grid.
constexpr int kNoSaveButton = 10;
constexpr int kEraseButton = 11;
constexpr int kSavesBackButton = 12;
constexpr int kBackButton = 100;
constexpr int kStartButton = 101;
constexpr int kMasteryButton = 102;
// Index of Back in the Mastery list (<, >, Back).
constexpr int kMasteryBackPosition = 2;

// 0, 10, ..., 90, 100, then 0 again; a value between steps rises to 100 first.
int nextVolume(int volume) { return volume >= 100 ? 0 : std::clamp(volume + 10, 0, 100); }

// Ids match layoutTitle: 0 Play, 3 Multiplayer, 1 Settings, 2 Quit.
void activateTitle(ZiroDarezaduza& game, int id) {
    switch (id) {
    case 0:
        game.twoPlayerMode = false;
        game.goToScreen(GameState::Saves);
        break;
    case 3:
        game.twoPlayerMode = false;
        if (game.playerName.empty()) game.loadPlayerName();
        game.currentSlot = -1;
        game.inMatch = false;
        game.textEntryMode = 0;
        // A lobby role that is still set leads straight back into the lobby.
        game.goToScreen(game.lobby.role != mp::Role::None ? GameState::Lobby : GameState::MultiplayerMenu);
        break;
    case 1: game.goToScreen(GameState::Settings); break;
    // Clearing running makes pollInput return at its next event.
    case 2: game.running = false; break;
    default: break;
    }
}

// Deletes both files of the slot, resets its in-memory data and relic mask, and leaves erase mode.
void eraseSlot(ZiroDarezaduza& game, int slot) {
    removeFile(slotFilePath(slot));
    removeFile(relicFilePath(slot));
    game.relicMasks[slot] = 0;
    game.saveSlots[slot] = SaveSlot{};
    game.eraseMode = false;
    game.eraseCandidate = -1;
}

// In erase mode the first choice only marks a candidate, and a second choice of the same slot
// erases it. For example, choosing 1 and then 1 erases slot 1, while choosing 1 and then 2 moves
// the mark to 2.
void chooseSlot(ZiroDarezaduza& game, int slot) {
    if (game.eraseMode) {
        if (game.eraseCandidate == slot)
            eraseSlot(game, slot);
        else
            game.eraseCandidate = slot;
        return;
    }
    const SaveSlot& save = game.saveSlots[slot];
    game.currentSlot = slot;
    game.currentHero = save.lastHero;
    // Clamped so that a save with every chapter cleared reopens the last chapter instead of one
    // past the end.
    game.currentChapter = std::min(save.chaptersCleared, chapterCount - 1);
    game.goToScreen(GameState::Chapters);
}

void activateSaves(ZiroDarezaduza& game, int id) {
    if (id >= 0 && id < kSaveSlotCount) {
        chooseSlot(game, id);
        return;
    }
    switch (id) {
    case kNoSaveButton:
        // A slot of -1 is a No Save game, for which every chapter is open.
        game.currentSlot = -1;
        game.goToScreen(GameState::Chapters);
        break;
    case kEraseButton:
        game.eraseMode = !game.eraseMode;
        game.eraseCandidate = -1;
        break;
    case kSavesBackButton: game.goToScreen(GameState::Title); break;
    default: break;
    }
}

void activateChapters(ZiroDarezaduza& game, int id) {
    if (id >= 0 && id < chapterCount) {
        game.currentChapter = id;
        // A hero that is locked for this save falls back to hero 0.
        if (!game.isHeroUnlocked(game.currentHero)) game.currentHero = 0;
        game.goToScreen(GameState::RegionSelect);
    } else if (id == kBackButton) {
        game.goToScreen(GameState::Saves);
    }
}

void activateRegionSelect(ZiroDarezaduza& game, int id) {
    // Any id under 100 is a region: 0 is the Crossroads and gate g has id g+1.
    if (id >= 0 && id < kBackButton) {
        game.chosenRegion = id;
        game.goToScreen(GameState::HeroSelect);
    } else if (id == kBackButton) {
        game.goToScreen(GameState::Chapters);
    }
}

// Returns the hero field currently being chosen, player 2's during the second pick.
int& pickedHero(ZiroDarezaduza& game) { return game.pickingPlayer == 1 ? game.player2Hero : game.currentHero; }

void passPickToPlayerTwo(ZiroDarezaduza& game) {
    game.pickingPlayer = 1;
    game.menuSelection = game.player2Hero;
    game.stateTime = 0.0f;
}

// In two-player mode the first Start hands the pick to player 2, and the chapter only starts after
// the second pick. Region 0 starts the chapter itself, and any other region starts that level.
void startPickedChapter(ZiroDarezaduza& game) {
    if (game.twoPlayerMode && game.pickingPlayer == 0) {
        passPickToPlayerTwo(game);
        return;
    }
    if (game.chosenRegion > 0)
        game.startLevel(game.currentChapter, game.chosenRegion);
    else
        game.startChapter(game.currentChapter, false);
}

// Uses the highlighted hero button when the cursor is on one, and otherwise the hero being picked.
// The state is set directly, and the fields are reset here, with the cursor placed on Back.
void openMasteryPage(ZiroDarezaduza& game) {
    const int heroes = heroCount();
    game.masteryPageHero =
        game.menuSelection >= 0 && game.menuSelection < heroes ? game.menuSelection : pickedHero(game);
    game.gameState = GameState::Mastery;
    game.stateTime = 0.0f;
    game.eraseMode = false;
    game.eraseCandidate = -1;
    game.menuSelection = kMasteryBackPosition;
}

void activateHeroSelect(ZiroDarezaduza& game, int id) {
    if (id >= 0 && id < heroCount()) {
        int& picked = pickedHero(game);
        // Choosing a different hero selects it, and choosing the selected hero again acts like
        // Start.
        if (id != picked)
            picked = id;
        else
            startPickedChapter(game);
        return;
    }
    switch (id) {
    case kStartButton: startPickedChapter(game); break;
    case kMasteryButton: openMasteryPage(game); break;
    case kBackButton: game.goBack(); break;
    default: break;
    }
}

void activateMastery(ZiroDarezaduza& game, int id) {
    const int heroes = heroCount();
    switch (id) {
    // Adding heroes before the final % keeps the result positive. With 5 heroes, page 0 gives ((-1
    // % 5) + 5) % 5 = 4.
    case 0: game.masteryPageHero = ((game.masteryPageHero - 1) % heroes + heroes) % heroes; break;
    case 1: game.masteryPageHero = ((game.masteryPageHero + 1) % heroes + heroes) % heroes; break;
    case kBackButton: game.goToScreen(GameState::HeroSelect); break;
    default: break;
    }
}

// Outside a match this returns to Chapters. A host only ends a running match. A Battle player
// still in play reports one knock-out per entry in matchLives before returning to the lobby.
void leaveChapterFromPause(ZiroDarezaduza& game) {
    if (!game.inMatch) {
        game.goToScreen(GameState::Chapters);
        return;
    }
    if (game.lobby.role == mp::Role::Host) {
        if (game.lobby.running) game.endMatchForEveryone();
        return;
    }
    if (game.matchMode == MatchMode::Battle && !game.outOfMatch)
        for (int life = 0; life < game.matchLives; ++life) game.reportOwnKnockOut();
    game.inMatch = false;
    game.goToScreen(GameState::Lobby);
}

void activatePaused(ZiroDarezaduza& game, int id) {
    switch (id) {
    case 0: game.gameState = GameState::Playing; break;
    // Region numbers passed to startLevel are one above currentRegion, so region 2 restarts as 3.
    // At the Crossroads it restarts 0.
    case 1: game.startLevel(game.currentChapter, game.atCrossroads ? 0 : game.currentRegion + 1); break;
    case 2: game.goToScreen(GameState::Settings); break;
    case 3: leaveChapterFromPause(game); break;
    default: break;
    }
}

void activateChapterClear(ZiroDarezaduza& game, int id) {
    if (id == 0) {
        // Clamped, so on the last chapter ("The end") hero select reopens that same chapter.
        game.currentChapter = std::min(game.currentChapter + 1, chapterCount - 1);
        if (!game.isHeroUnlocked(game.currentHero)) game.currentHero = 0;
        game.goToScreen(GameState::HeroSelect);
    } else if (id == 1) {
        game.goToScreen(GameState::Chapters);
    }
}

void activateSettings(ZiroDarezaduza& game, int id) {
    Settings& settings = game.settings;
    switch (id) {
    case 0:
        settings.musicVolume = nextVolume(settings.musicVolume);
        game.applyMusicVolume();
        break;
    case 1: settings.soundVolume = nextVolume(settings.soundVolume); break;
    case 2:
        // Fullscreen cannot be toggled in test mode. Otherwise the window is recreated at once
        // with the new setting.
        if (game.testMode) break;
        settings.fullscreen = !settings.fullscreen;
        game.createWindow();
        break;
    case 3: game.goBack(); break;
    case 4:
        // Settings are saved before the controls screen opens.
        settings.saveSettings();
        game.startControlsScreen();
        game.goToScreen(GameState::ControlsScreen);
        break;
    default: break;
    }
}

}  // namespace

void ZiroDarezaduza::activateMenuButton(int id) {
    switch (gameState) {
    case GameState::Title: activateTitle(*this, id); break;
    case GameState::Saves: activateSaves(*this, id); break;
    case GameState::Chapters: activateChapters(*this, id); break;
    case GameState::RegionSelect: activateRegionSelect(*this, id); break;
    case GameState::HeroSelect: activateHeroSelect(*this, id); break;
    case GameState::Mastery: activateMastery(*this, id); break;
    case GameState::Paused: activatePaused(*this, id); break;
    case GameState::ChapterClear: activateChapterClear(*this, id); break;
    case GameState::Settings: activateSettings(*this, id); break;
    default: break;
    }
}
