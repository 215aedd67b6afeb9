/*
 * Switches the game to another screen, resets the per-screen menu state and starts the screen's
 * song. It then runs a preparation step for the chapter list, the region select and the hero
 * select. goToScreen also remembers which screen opened Settings.
 */
#include <algorithm>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"

namespace {

// A null song leaves whatever music is playing.
const char* entrySong(GameState state) {
    switch (state) {
    case GameState::Title:
    case GameState::Saves:
    case GameState::Chapters:
    case GameState::HeroSelect:
    case GameState::Settings:
    case GameState::MultiplayerMenu:
    case GameState::Lobby:
    case GameState::MatchResults: return "title";
    case GameState::Credits:
    case GameState::TrueEnding: return "words";
    default: return nullptr;
    }
}

// List position of chapter c's button: the grid is laid row by row, two chapters per world column.
int chapterButtonPosition(int chapter) { return (chapter % 2) * 10 + chapter / 2; }

void prepareChapters(ZiroDarezaduza& game) {
    const SaveSlot* slot = game.activeSlot();
    // With a slot, only the chapters already cleared plus the next one are open; with no slot, all
    // of them are.
    const int open = slot ? std::min(slot->chaptersCleared + 1, chapterCount) : chapterCount;
    int chapter = game.currentChapter;
    // When the current chapter is not open, the selection falls to the first uncleared chapter, or
    // the last chapter once all are cleared.
    if (!(chapter >= 0 && chapter < open))
        chapter = slot ? std::clamp(slot->chaptersCleared, 0, chapterCount - 1) : chapterCount - 1;
    // Chapter 5, say, selects list position 1 * 10 + 2 = 12.
    game.menuSelection = chapterButtonPosition(chapter);
}

void prepareRegionSelect(ZiroDarezaduza& game) {
    // The preview is rebuilt only when the chapter changed; regionPreviewChapter starting at -1
    // forces the first build.
    if (game.regionPreviewChapter != game.currentChapter) {
        game.buildRegionPreview();
        game.regionPreviewChapter = game.currentChapter;
    }
    game.menuSelection = 0;
}

void prepareHeroSelect(ZiroDarezaduza& game) {
    game.menuSelection = game.currentHero;
    game.pickingPlayer = 0;
    // A locked player-two hero falls back to hero 0.
    if (!game.isHeroUnlocked(game.player2Hero)) game.player2Hero = 0;
}

}  // namespace

void ZiroDarezaduza::goToScreen(GameState state) {
    // Entering Settings from Settings itself or from the controls screen keeps the earlier return
    // target, so backing out returns past both.
    if (state == GameState::Settings && gameState != GameState::Settings && gameState != GameState::ControlsScreen)
        settingsReturnState = static_cast<int>(gameState);

    gameState = state;
    stateTime = 0.0f;
    menuSelection = 0;
    eraseMode = false;
    eraseCandidate = -1;

    if (const char* song = entrySong(state)) playMusic(song);

    // The preparations run after menuSelection is reset to 0, so the selections they set take
    // effect.
    switch (state) {
    case GameState::Chapters: prepareChapters(*this); break;
    case GameState::RegionSelect: prepareRegionSelect(*this); break;
    case GameState::HeroSelect: prepareHeroSelect(*this); break;
    default: break;
    }
}
