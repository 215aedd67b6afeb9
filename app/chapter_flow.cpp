#include <algorithm>

#include "app/zirodarezaduza.h"
#include "content/chapter_table.h"

// Stand-ins until the chapter flow lands: they move between the story states
// without building a level or touching the save slot.

void ZiroDarezaduza::startChapter(int chapter, bool outro) {
    dialogueChapter = std::clamp(chapter, 0, chapterCount - 1);
    dialogueOutro = outro;
    dialogueLine = 0;
    dialogueTyped = 0.0f;
    gameState = GameState::Dialogue;
    stateTime = 0.0f;
    menuSelection = 0;
    eraseMode = false;
    eraseCandidate = -1;
}

void ZiroDarezaduza::startLevel(int chapter, int startPoint) {
    currentChapter = std::clamp(chapter, 0, chapterCount - 1);
    startRegion = std::max(startPoint, 0);
    gameState = GameState::Playing;
    stateTime = 0.0f;
    playMusic("verse" + std::to_string(chapterTable()[currentChapter].world));
}

void ZiroDarezaduza::finishDialogue() {
    if (!dialogueOutro) {
        startLevel(dialogueChapter, 0);
        return;
    }
    stateTime = 0.0f;
    menuSelection = 0;
    eraseMode = false;
    eraseCandidate = -1;
    gameState = dialogueChapter == chapterCount - 1 ? GameState::Credits : GameState::ChapterClear;
    if (gameState == GameState::Credits) playMusic("words");
}
