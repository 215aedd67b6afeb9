#include "app/zirodarezaduza.h"

// The key binding screen opens fresh: first row and column, nothing pending.
void ZiroDarezaduza::startControlsScreen() {
    controls.selectedRow = 0;
    controls.selectedColumn = 0;
    controls.scrollRow = 0;
    controls.waitingForKey = false;
    controls.message.clear();
}
