// Drives a real game window from the outside, as a player's desktop would:
//   x11_window_tool wait TITLE SECONDS       waits until a window with that title is mapped
//   x11_window_tool screenshot TITLE FILE    saves the window's picture as PNG
//   x11_window_tool close TITLE              asks the window to close (the title bar's close button)
//   x11_window_tool geometry TITLE           prints "LEFT TOP WIDTH HEIGHT SCREEN_WIDTH SCREEN_HEIGHT WINDOW":
//                                            where the window lies on the screen, the screen's size and
//                                            the window's X id (a rebuilt window has a new one)
//   x11_window_tool key TITLE KEYSYM...      presses and releases the keys (Down, Return, F11) in the
//                                            window one at a time, each once the game has acted on the
//                                            one before
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <SFML/Graphics/Image.hpp>

namespace {

// The game makes and destroys short-lived windows while it starts; one can vanish
// between listing the windows and asking for its name. Such a request then fails and
// reads as "no name", instead of Xlib's default handler ending the tool.
int ignoreVanishedWindow(Display*, XErrorEvent*) { return 0; }

Window findWindow(Display* display, Window root, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, root, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, root, &attributes) && attributes.map_state == IsViewable) return root;
        }
    }
    Window rootReturn, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) found = findWindow(display, children[i], title);
    if (children) XFree(children);
    return found;
}

int waitForWindow(Display* display, const std::string& title, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (findWindow(display, DefaultRootWindow(display), title)) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr, "no window titled '%s' after %.1f s\n", title.c_str(), seconds);
    return 1;
}

struct Placement {
    int left = 0, top = 0, width = 0, height = 0;
    int screenWidth = 0, screenHeight = 0;
};

// Where the window really lies on the screen: its origin translated to the root window,
// so a window inside a window manager's frame reports its screen position too.
bool findPlacement(Display* display, Window window, Placement& placement) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes windowAttributes, rootAttributes;
    if (!XGetWindowAttributes(display, window, &windowAttributes) || !XGetWindowAttributes(display, root, &rootAttributes))
        return false;
    Window child;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &placement.left, &placement.top, &child)) return false;
    placement.width = windowAttributes.width;
    placement.height = windowAttributes.height;
    placement.screenWidth = rootAttributes.width;
    placement.screenHeight = rootAttributes.height;
    return true;
}

// The part of the window that lies on the screen, read through the root window: a window
// that reaches past the screen's edge cannot be read directly. Null when none of it does.
XImage* readOnScreenPart(Display* display, const Placement& placement) {
    const int right = std::min(placement.left + placement.width, placement.screenWidth);
    const int bottom = std::min(placement.top + placement.height, placement.screenHeight);
    const int left = std::max(placement.left, 0);
    const int top = std::max(placement.top, 0);
    if (right <= left || bottom <= top) return nullptr;
    return XGetImage(display, DefaultRootWindow(display), left, top, unsigned(right - left), unsigned(bottom - top),
                     AllPlanes, ZPixmap);
}

int screenshot(Display* display, Window window, const char* path) {
    // Bring the whole window on screen first, as a player would drag it, and give the
    // game a few frames to draw into the newly exposed part.
    XMoveWindow(display, window, 0, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Placement placement;
    if (!findPlacement(display, window, placement)) return 1;
    XImage* image = readOnScreenPart(display, placement);
    if (!image) return 1;
    const int width = image->width, height = image->height;
    sf::Image picture;
    picture.create(unsigned(width), unsigned(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.setPixel(unsigned(x), unsigned(y),
                             sf::Color(sf::Uint8((pixel >> 16) & 0xFF), sf::Uint8((pixel >> 8) & 0xFF), sf::Uint8(pixel & 0xFF)));
        }
    }
    XDestroyImage(image);
    return picture.saveToFile(path) ? 0 : 1;
}

int printGeometry(Display* display, Window window) {
    Placement placement;
    if (!findPlacement(display, window, placement)) return 1;
    std::printf("%d %d %d %d %d %d %lu\n", placement.left, placement.top, placement.width, placement.height,
                placement.screenWidth, placement.screenHeight, static_cast<unsigned long>(window));
    return 0;
}

// Sent straight to the window, so it arrives whichever window has the keyboard focus.
bool pressKey(Display* display, Window window, KeyCode code) {
    // The window library takes a release followed by a press of the same key within 2 ms for
    // auto-repeat; stamped with the current time, the presses of separate calls stay presses.
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    const Time now = Time(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.same_screen = True;
    event.xkey.keycode = code;
    event.xkey.time = now;
    event.xkey.type = KeyPress;
    const bool pressed = XSendEvent(display, window, False, KeyPressMask, &event);
    event.xkey.type = KeyRelease;
    const bool released = XSendEvent(display, window, False, KeyReleaseMask, &event);
    XSync(display, False);
    return pressed && released;
}

// Waits until the game has shown kFramesAfterKey new pictures and kTimeAfterKey has passed.
// The game reads its keys at the start of a frame, so by the second picture after a key it
// has acted on it, and a menu's next key falls into a later frame. The menus animate, so
// each frame shows a picture of its own. Reading where the window was keeps counting when
// the key makes the game rebuild its window.
bool waitForFrames(Display* display, const Placement& placement) {
    constexpr int kFramesAfterKey = 3;
    constexpr auto kTimeAfterKey = std::chrono::milliseconds(250);
    constexpr auto kLongestWait = std::chrono::seconds(30);
    // The middle quarter of the window, where the menu's scene turns, is enough to see a new
    // frame, and cheap enough to read often on a busy machine.
    Placement band = placement;
    band.top += placement.height * 3 / 8;
    band.height = std::max(placement.height / 4, 1);
    const auto start = std::chrono::steady_clock::now();
    std::string previous;
    int changes = -1;
    while (std::chrono::steady_clock::now() - start < kLongestWait) {
        XImage* image = readOnScreenPart(display, band);
        if (!image) return false;
        std::string picture(image->data, std::size_t(image->bytes_per_line) * std::size_t(image->height));
        XDestroyImage(image);
        if (picture != previous) {
            ++changes;
            previous.swap(picture);
        }
        if (changes >= kFramesAfterKey && std::chrono::steady_clock::now() - start >= kTimeAfterKey) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Presses the keys one at a time, each once the game has acted on the one before, as a
// player types. A key can make the game rebuild its window, so each goes to the window
// of that moment.
int typeKeys(Display* display, const std::string& title, int count, char** keyNames) {
    for (int i = 0; i < count; ++i) {
        const KeySym symbol = XStringToKeysym(keyNames[i]);
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (!code) {
            std::fprintf(stderr, "no key named '%s'\n", keyNames[i]);
            return 2;
        }
        const Window window = findWindow(display, DefaultRootWindow(display), title);
        Placement placement;
        if (!window || !findPlacement(display, window, placement)) {
            std::fprintf(stderr, "no window titled '%s' for key %s\n", title.c_str(), keyNames[i]);
            return 1;
        }
        if (!pressKey(display, window, code)) {
            std::fprintf(stderr, "could not send key %s\n", keyNames[i]);
            return 1;
        }
        if (i + 1 < count && !waitForFrames(display, placement)) {
            std::fprintf(stderr, "the window showed no new frames after key %s\n", keyNames[i]);
            return 1;
        }
    }
    return 0;
}

int requestClose(Display* display, Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", True);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s wait|screenshot|close|geometry|key TITLE [SECONDS|FILE|KEYSYM...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreVanishedWindow);
    const std::string command = argv[1];
    const std::string title = argv[2];
    int result = 2;
    if (command == "wait") {
        result = waitForWindow(display, title, argc > 3 ? std::atof(argv[3]) : 10.0);
    } else {
        const Window window = findWindow(display, DefaultRootWindow(display), title);
        if (!window) {
            std::fprintf(stderr, "no window titled '%s'\n", title.c_str());
            result = 1;
        } else if (command == "screenshot" && argc > 3) {
            result = screenshot(display, window, argv[3]);
        } else if (command == "close") {
            result = requestClose(display, window);
        } else if (command == "geometry") {
            result = printGeometry(display, window);
        } else if (command == "key" && argc > 3) {
            result = typeKeys(display, title, argc - 3, argv + 3);
        }
    }
    XCloseDisplay(display);
    return result;
}
