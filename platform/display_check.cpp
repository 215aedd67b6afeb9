/*
 * Checks on X11 builds that the display named by DISPLAY opens and offers GLX, and installs a
 * counting X error handler for the life of a DisplayErrorTrap. Other builds answer with empty text
 * and a trap that catches nothing.
 */
#include "platform/display_check.h"

#if defined(ZD_HAVE_X11)
#include <X11/Xlib.h>

#include "platform/platform.h"

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// Shared by every trap: each one remembers the count when it starts and compares against it later.
int trappedErrors = 0;

int countError(Display*, XErrorEvent*) {
    ++trappedErrors;
    // Returning lets Xlib carry on instead of ending the process.
    return 0;
}

// Held open for the whole run: an X server started to reset when its last client leaves
// (xvfb-run) would otherwise reset between this check and the window library's own connection.
Display* heldDisplay() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

std::string findDisplayProblem() {
    const std::string name = getEnv("DISPLAY");
    if (name.empty()) return "no X display is set (DISPLAY is empty), so there is nowhere to draw";
    Display* display = heldDisplay();
    if (!display) return displayDescription() + " cannot be opened";
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (!XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError))
        return "the X server at " + name + " has no GLX, so it cannot draw with OpenGL";
    return {};
}

std::string displayDescription() { return "the X display " + getEnv("DISPLAY"); }

DisplayErrorTrap::DisplayErrorTrap()
    : errorsBefore(trappedErrors), previousHandler(reinterpret_cast<void*>(XSetErrorHandler(countError))) {}

// Restores the handler seen at construction, so nested traps have to end in the reverse order of
// their start.
DisplayErrorTrap::~DisplayErrorTrap() { XSetErrorHandler(reinterpret_cast<ErrorHandler>(previousHandler)); }

bool DisplayErrorTrap::caught() const { return trappedErrors != errorsBefore; }
#else
std::string findDisplayProblem() { return {}; }
std::string displayDescription() { return {}; }
DisplayErrorTrap::DisplayErrorTrap() = default;
DisplayErrorTrap::~DisplayErrorTrap() = default;
bool DisplayErrorTrap::caught() const { return false; }
#endif
