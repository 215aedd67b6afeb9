/*
 * Sends the 2D drawing for the current game state to that screen's drawer. Any state without a
 * case here draws nothing on this layer. The controls screen is drawn by the controls object
 * itself, which gets the render target, the font, a 960 by 540 area, the animation clock and the
 * draw log.
 */
#include "app/zirodarezaduza.h"

// The 2D layer of the current state.
void ZiroDarezaduza::drawScreen() {
    switch (gameState) {
    case GameState::Title: drawTitle(); break;
    case GameState::Saves: drawSaves(); break;
    case GameState::Settings: drawSettings(); break;
    case GameState::Chapters: drawChapterList(); break;
    case GameState::RegionSelect: drawRegionSelect(); break;
    case GameState::HeroSelect: drawHeroSelect(); break;
    case GameState::Mastery: drawMasteryScreen(); break;
    case GameState::ControlsScreen: controls.draw(renderTarget, uiFont, {960.0f, 540.0f}, animClock, drawLog); break;
    case GameState::Dialogue: drawDialogue(); break;
    case GameState::Credits: drawCredits(); break;
    case GameState::TrueEnding: drawTrueEnding(); break;
    case GameState::Paused: drawPause(); break;
    case GameState::ChapterClear: drawChapterClear(); break;
    case GameState::Cutscene: drawCutsceneOverlay(); break;
    case GameState::MultiplayerMenu: drawMultiplayerHome(); break;
    case GameState::Lobby: drawLobbyScreen(); break;
    case GameState::MatchResults: drawMatchResults(); break;
    default: break;
    }
}
