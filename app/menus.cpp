/*
 * Lays out the title screen's four stacked menu buttons in one column; every other screen is left
 * with an empty button list.
 */
#include "app/zirodarezaduza.h"

void ZiroDarezaduza::layoutMenuButtons() {
    menuButtons.clear();
    menuColumns = 1;
    if (gameState == GameState::Title) {
        const char* labels[] = {"Play", "Multiplayer", "Settings", "Quit"};
        // Ids differ from list order: Multiplayer, second on screen, carries id 3.
        const int ids[] = {0, 3, 1, 2};
        for (int i = 0; i < 4; ++i) menuButtons.push_back({labels[i], 330.0f, 300.0f + 56.0f * float(i), 300.0f, 44.0f, true, ids[i]});
    }
}

void ZiroDarezaduza::updateMenus() {}

void ZiroDarezaduza::finishDialogue() {}
