/*
 * Sizes and places a windowed window on the desktop. When the platform reports a work area and
 * frame, fitInWorkArea shrinks the client to fit there with its frame and centres the whole frame.
 * Otherwise the client size is centred on the desktop mode. Sums are done in 64-bit, so unsigned
 * sizes cannot wrap.
 */
#include "app/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

#include <SFML/Window/VideoMode.hpp>

namespace {

// Where something `inner` long starts when centred in a span, never before the span's start.
int centredIn(std::int64_t start, std::int64_t length, std::int64_t inner) {
    // A negative difference becomes 0, so a 2000-wide window in a 1920 span starts at the span's
    // start.
    return int(start + std::max<std::int64_t>(0, (length - inner) / 2));
}

// The wanted size where it fits in room, else the largest whole multiple of its shape that does.
sf::Vector2u fittedClientSize(std::int64_t roomWidth, std::int64_t roomHeight, sf::Vector2u wanted) {
    // A zero dimension is returned unchanged, which also keeps gcd from being 0 below.
    if (wanted.x == 0 || wanted.y == 0 || (wanted.x <= roomWidth && wanted.y <= roomHeight)) return wanted;
    const unsigned divisor = std::gcd(wanted.x, wanted.y);
    const sf::Vector2u step(wanted.x / divisor, wanted.y / divisor);
    // For example, 1280x720 in a 1000x700 room: the gcd of 80 gives a 16x9 step, min(62, 77) = 62
    // steps, and the result is 992x558. The max keeps at least one step even when the room is
    // smaller than that.
    const std::int64_t steps = std::max<std::int64_t>(1, std::min(roomWidth / step.x, roomHeight / step.y));
    return {unsigned(steps * step.x), unsigned(steps * step.y)};
}

}  // namespace

sf::Vector2i centredWindowPosition(sf::Vector2u desktopSize, sf::Vector2u windowSize) {
    return {centredIn(0, desktopSize.x, windowSize.x), centredIn(0, desktopSize.y, windowSize.y)};
}

WindowPlacement fitInWorkArea(const sf::IntRect& workArea, const FrameInsets& frame, sf::Vector2u wantedClient) {
    const std::int64_t frameWidth = std::int64_t(frame.left) + frame.right;
    const std::int64_t frameHeight = std::int64_t(frame.top) + frame.bottom;
    // A frame larger than the work area leaves zero room, not a negative amount.
    const std::int64_t roomWidth = std::max<std::int64_t>(0, workArea.width - frameWidth);
    const std::int64_t roomHeight = std::max<std::int64_t>(0, workArea.height - frameHeight);

    WindowPlacement placement;
    placement.clientSize = fittedClientSize(roomWidth, roomHeight, wantedClient);
    // The frame, not the client, is centred, so the title bar lands inside the work area.
    placement.outerPosition = {centredIn(workArea.left, workArea.width, placement.clientSize.x + frameWidth),
                               centredIn(workArea.top, workArea.height, placement.clientSize.y + frameHeight)};
    return placement;
}

void placeOnDesktop(sf::Window& window) {
    if (const std::optional<WorkArea> area = findWorkArea(window.getSystemHandle())) {
        const WindowPlacement placement = fitInWorkArea(area->bounds, area->frame, window.getSize());
        // setSize is called only when the fitted size differs from the current size.
        if (placement.clientSize != window.getSize()) window.setSize(placement.clientSize);
        window.setPosition(placement.outerPosition);
        return;
    }
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    // Without a work area, the frame is not counted: only the client size is centred.
    window.setPosition(centredWindowPosition({desktop.width, desktop.height}, window.getSize()));
}
