#include "platform/clipboard.h"

#include <SFML/System/String.hpp>
#include <SFML/Window/Clipboard.hpp>

#if defined(ZD_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace {

// Whether the window library can reach a display for its clipboard. Asked once: a
// display that answered stays for the run.
bool clipboardDisplayReachable() {
#if defined(ZD_HAVE_X11)
    static const bool reachable = [] {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return false;
        XCloseDisplay(display);
        return true;
    }();
    return reachable;
#else
    return true;
#endif
}

class SystemClipboard final : public Clipboard {
public:
    std::string text() override {
        if (!clipboardDisplayReachable()) return {};
        return sf::Clipboard::getString().toAnsiString();
    }
    void setText(const std::string& text) override {
        if (!clipboardDisplayReachable()) return;
        sf::Clipboard::setString(sf::String(text));
    }
};

}  // namespace

Clipboard& systemClipboard() {
    static SystemClipboard clipboard;
    return clipboard;
}
