/*
 * Sets the bindings file path, adds the default actions, limits input to the focused window, then
 * loads the saved keys.
 */
#include "app/data_folder.h"
#include "app/zirodarezaduza.h"

void ZiroDarezaduza::setupControls() {
    controls.filePath = dataDirectory() + "controls.txt";
    controls::addGameActions(controls);
    controls.activePredicate = [this] { return mainWindow && mainWindow->hasFocus(); };
    controls.load();
}
