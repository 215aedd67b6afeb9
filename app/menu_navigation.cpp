/*
 * Rebuilds the buttons and returns the chosen id, or -1. Arrow input moves menuSelection, as a
 * grid when menuColumns is above 1, with cells in list order. Moving the pointer highlights the
 * button under it, a click returns that button's id, and confirm returns the selected one. A
 * disabled button plays Denied and returns -1.
 */
#include <algorithm>

#include "app/zirodarezaduza.h"

namespace {

constexpr float kConfirmGuard = 0.15f;
constexpr int kFirstOutsideGridId = 100;

// The left and top edges are inside, the right and bottom edges are not.
bool holds(const MenuButton& button, sf::Vector2f point) {
    return point.x >= button.x && point.x < button.x + button.w && point.y >= button.y && point.y < button.y + button.h;
}

}  // namespace

int ZiroDarezaduza::navigateMenu() {
    layoutMenuButtons();
    const int count = int(menuButtons.size());
    if (count == 0) return -1;
    // Clamped because the new list can be shorter than the last one.
    menuSelection = std::clamp(menuSelection, 0, count - 1);

    const int columns = menuColumns;
    int gridCells = 0;
    // Grid cells are the buttons with ids under 100. They must come first in the list for the
    // index arithmetic below.
    if (columns > 1)
        gridCells = int(std::count_if(menuButtons.begin(), menuButtons.end(),
                                      [](const MenuButton& button) { return button.id < kFirstOutsideGridId; }));

    auto moveTo = [&](int target) {
        if (target < 0 || target >= count) return;
        menuSelection = target;
        playSound(SoundId::Click, 1.0f);
    };
    if (columns > 1 && menuSelection < gridCells) {
        if (input.menuLeft) moveTo(menuSelection - 1);
        if (input.menuRight) moveTo(menuSelection + 1);
        if (input.menuUp && menuSelection >= columns) moveTo(menuSelection - columns);
        // Moving down from the bottom row lands on the first button after the grid. On chapters,
        // index 15 + 10 = 25 ≥ 20 gives 20, which is Back.
        if (input.menuDown) moveTo(menuSelection + columns >= gridCells ? gridCells : menuSelection + columns);
    } else {
        // Moving up from below the grid lands at the start of its last row: max(20 - 10, 0) = 10.
        if (input.menuUp) moveTo(columns > 1 && menuSelection >= gridCells ? std::max(gridCells - columns, 0)
                                                                           : menuSelection - 1);
        if (input.menuDown) moveTo(menuSelection + 1);
        if (columns > 1 && input.menuLeft) moveTo(menuSelection - 1);
        if (columns > 1 && input.menuRight) moveTo(menuSelection + 1);
    }

    if (input.pointerMoved) {
        // Scans from the end, so the later of two overlapping buttons wins.
        for (int i = count - 1; i >= 0; --i) {
            if (holds(menuButtons[i], input.pointer)) {
                menuSelection = i;
                break;
            }
        }
    }

    if (input.clicked) {
        for (int i = 0; i < count; ++i) {
            if (!holds(menuButtons[i], input.pointer)) continue;
            menuSelection = i;
            // Clicking a disabled button still moves the selection to it.
            if (!menuButtons[i].enabled) {
                playSound(SoundId::Denied, 1.0f);
                return -1;
            }
            playSound(SoundId::Click, 1.3f);
            return menuButtons[i].id;
        }
    }

    if (input.menuConfirm && stateTime > kConfirmGuard) {
        const MenuButton& chosen = menuButtons[menuSelection];
        if (!chosen.enabled) {
            playSound(SoundId::Denied, 1.0f);
            return -1;
        }
        playSound(SoundId::Click, 1.3f);
        return chosen.id;
    }
    return -1;
}
