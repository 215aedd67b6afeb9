// Looks at a game window from outside and closes it, as the Windows desktop would:
//   win32_window_tool wait TITLE SECONDS   waits until a visible window with that title is up
//   win32_window_tool geometry TITLE       prints where the window lies, as Windows reports it:
//                                          "outer L T R B client W H monitor L T R B work L T R B"
//                                          (GetWindowRect, GetClientRect, and the bounds and work
//                                          area of the monitor the window is on)
//   win32_window_tool close TITLE          presses the title bar's close button
//   win32_window_tool texts TITLE          prints the text of each of the window's child controls
//                                          (a message box's text and buttons), one a line, UTF-8
//   win32_window_tool counter              prints the performance counter and its frequency per
//                                          second, as every program's clock reads them
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

std::wstring wideFromAnsi(const char* text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(std::size_t(length - 1));
    return wide;
}

HWND findVisibleWindow(const std::wstring& title) {
    const HWND window = FindWindowW(nullptr, title.c_str());
    return window && IsWindowVisible(window) ? window : nullptr;
}

int waitForWindow(const std::wstring& title, double seconds) {
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(seconds * 1000.0);
    while (GetTickCount64() < deadline) {
        if (findVisibleWindow(title)) return 0;
        Sleep(100);
    }
    std::fprintf(stderr, "no visible window with that title after %.1f s\n", seconds);
    return 1;
}

void printRect(const char* name, const RECT& rect) {
    std::printf("%s %ld %ld %ld %ld", name, rect.left, rect.top, rect.right, rect.bottom);
}

int printGeometry(HWND window) {
    RECT outer, client;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client) ||
        !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        std::fprintf(stderr, "Windows did not tell where the window lies\n");
        return 1;
    }
    printRect("outer", outer);
    std::printf(" client %ld %ld ", client.right - client.left, client.bottom - client.top);
    printRect("monitor", monitor.rcMonitor);
    std::printf(" ");
    printRect("work", monitor.rcWork);
    std::printf("\n");
    return 0;
}

// What the title bar's close button sends; the window's own thread turns it into WM_CLOSE.
int pressCloseButton(HWND window) { return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1; }

BOOL CALLBACK printChildText(HWND child, LPARAM) {
    // WM_GETTEXT is copied across processes, so this reads another program's controls.
    wchar_t text[4096];
    const int length = GetWindowTextW(child, text, int(std::size(text)));
    if (length <= 0) return TRUE;
    std::string utf8(std::size_t(length) * 4, '\0');
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), int(utf8.size()), nullptr, nullptr);
    utf8.resize(std::size_t(bytes > 0 ? bytes : 0));
    std::printf("%s\n", utf8.c_str());
    return TRUE;
}

int printChildTexts(HWND window) {
    EnumChildWindows(window, printChildText, 0);
    return 0;
}

int printCounter() {
    LARGE_INTEGER counter, frequency;
    if (!QueryPerformanceCounter(&counter) || !QueryPerformanceFrequency(&frequency)) return 1;
    std::printf("%lld %lld\n", static_cast<long long>(counter.QuadPart), static_cast<long long>(frequency.QuadPart));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "counter") return printCounter();
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s wait|geometry|close|texts TITLE [SECONDS], or %s counter\n", argv[0], argv[0]);
        return 2;
    }
    const std::string command = argv[1];
    const std::wstring title = wideFromAnsi(argv[2]);
    if (command == "wait") return waitForWindow(title, argc > 3 ? std::atof(argv[3]) : 10.0);

    const HWND window = findVisibleWindow(title);
    if (!window) {
        std::fprintf(stderr, "no visible window titled '%s'\n", argv[2]);
        return 1;
    }
    if (command == "geometry") return printGeometry(window);
    if (command == "close") return pressCloseButton(window);
    if (command == "texts") return printChildTexts(window);
    std::fprintf(stderr, "unknown command '%s'\n", argv[1]);
    return 2;
}
