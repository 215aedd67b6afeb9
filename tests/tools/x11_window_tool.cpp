// Drives a real game window from the outside, as a player's desktop would:
//   x11_window_tool wait TITLE SECONDS       waits until a window with that title is mapped
//   x11_window_tool screenshot TITLE FILE    saves the window's picture as PNG
//   x11_window_tool close TITLE              asks the window to close (the title bar's close button)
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

int screenshot(Display* display, Window window, const char* path) {
    // Read through the root window, clipped to the screen: a window that reaches past
    // the screen's edge cannot be read directly.
    const Window root = DefaultRootWindow(display);
    // Bring the whole window on screen first, as a player would drag it, and give the
    // game a few frames to draw into the newly exposed part.
    XMoveWindow(display, window, 0, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    XWindowAttributes windowAttributes, rootAttributes;
    XGetWindowAttributes(display, window, &windowAttributes);
    XGetWindowAttributes(display, root, &rootAttributes);
    int left = 0, top = 0;
    Window child;
    XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child);
    const int right = std::min(left + windowAttributes.width, rootAttributes.width);
    const int bottom = std::min(top + windowAttributes.height, rootAttributes.height);
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right <= left || bottom <= top) return 1;
    const int width = right - left, height = bottom - top;
    XImage* image = XGetImage(display, root, left, top, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return 1;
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
        std::fprintf(stderr, "usage: %s wait|screenshot|close TITLE [SECONDS|FILE]\n", argv[0]);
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
        }
    }
    XCloseDisplay(display);
    return result;
}
