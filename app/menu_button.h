#pragma once

#include <string>
#include <vector>

// One button of the current screen, in the 960x540 interface space (top-left corner).
struct MenuButton {
    std::string label;
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    bool enabled = true;
    int id = 0;
};

// One line of a menu column before it is laid out.
struct MenuEntry {
    std::string label;
    int id = 0;
};

// Appends one button to a screen's list.
inline void addMenuButton(std::vector<MenuButton>& buttons, std::string label, float x, float y, float w, float h,
                          int id, bool enabled = true) {
    buttons.push_back({std::move(label), x, y, w, h, enabled, id});
}
