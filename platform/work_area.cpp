/*
 * On Windows, finds the work area of the monitor nearest the window and measures the frame around
 * the window by comparing its outer rectangle with its client rectangle placed on screen.
 * Elsewhere it returns nothing.
 */
#include "platform/work_area.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

std::optional<WorkArea> findWorkArea(sf::WindowHandle window) {
    const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    MONITORINFO monitorInfo{};
    monitorInfo.cbSize = sizeof monitorInfo;
    if (!monitor || !GetMonitorInfoW(monitor, &monitorInfo)) return std::nullopt;
    RECT outer, client;
    POINT clientOrigin{0, 0};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client) || !ClientToScreen(window, &clientOrigin))
        return std::nullopt;

    const RECT& work = monitorInfo.rcWork;
    WorkArea area;
    area.bounds = sf::IntRect(work.left, work.top, work.right - work.left, work.bottom - work.top);
    // Each inset is the gap between an outer edge and the matching client edge, in screen
    // coordinates. For example, an outer left of 100 and a client origin x of 108 give a left
    // frame of 8.
    area.frame.left = clientOrigin.x - outer.left;
    area.frame.top = clientOrigin.y - outer.top;
    area.frame.right = outer.right - (clientOrigin.x + client.right);
    area.frame.bottom = outer.bottom - (clientOrigin.y + client.bottom);
    return area;
}
#else
std::optional<WorkArea> findWorkArea(sf::WindowHandle) { return std::nullopt; }
#endif
