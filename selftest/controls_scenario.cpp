#include <SFML/Window/Keyboard.hpp>

#include "app/zirodarezaduza.h"

// The settings screen, then the rebinding screen driven by key presses: Forward gets G,
// Jump gets W, and the selection walks down past the button row to the second row.
void ZiroDarezaduza::testControls() {
    using Key = sf::Keyboard::Key;
    switch (testStep) {
    case 0:
        controls.filePath = outDir + "/controls.txt";
        goToScreen(GameState::Settings);
        startStep(1);
        break;
    case 1:
        if (!(stepClock > 1.0f)) break;
        saveScreenshot("controls_settings");
        controls.selectedRow = 0;
        controls.selectedColumn = 0;
        controls.scrollRow = 0;
        controls.waitingForKey = false;
        controls.message.clear();
        gameState = GameState::ControlsScreen;
        stateTime = 0.0f;
        menuSelection = 0;
        eraseMode = false;
        eraseCandidate = -1;
        for (const Key key : {Key::Enter, Key::G, Key::Down, Key::Down, Key::Down, Key::Down, Key::Enter, Key::W})
            controls.onKeyPressed(key);
        startStep(2);
        break;
    case 2:
        if (!(stepClock > 1.0f)) break;
        saveScreenshot("controls_top");
        for (int press = 0; press < 12; ++press) controls.onKeyPressed(Key::Down);
        startStep(3);
        break;
    case 3:
        if (!(stepClock > 1.0f)) break;
        saveScreenshot("controls_bottom");
        running = false;
        break;
    default: break;
    }
}
