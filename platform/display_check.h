#pragma once

#include <string>

// Why the system's display cannot show OpenGL, as one line for the player; empty when it can.
// Linux asks the X server: the display must open and offer GLX (without GLX the window library
// crashes on its first context). Windows has nothing to ask here.
std::string findDisplayProblem();
// The display the game draws on, for messages: "the X display :0" on Linux; empty on Windows,
// where there is only the one.
std::string displayDescription();

// While one is alive, errors the X server reports are counted instead of ending the process, as
// Xlib's own handler does: a context that a broken driver cannot make raises such errors. Does
// nothing on Windows.
class DisplayErrorTrap {
public:
    DisplayErrorTrap();
    ~DisplayErrorTrap();
    DisplayErrorTrap(const DisplayErrorTrap&) = delete;
    DisplayErrorTrap& operator=(const DisplayErrorTrap&) = delete;

    // True when the server reported an error since this trap was set.
    bool caught() const;

private:
    int errorsBefore = 0;
    void* previousHandler = nullptr;
};
