#pragma once

#include <string>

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
