/*
 * Reads one frame of input. pollInput hands each pending window event to handleEvent, rebuilds the
 * window if a rebuild is pending, and then passes a snapshot of held keys, pads and the mouse from
 * sampleDevices to applyHeldDevices. The snapshot stays default-filled when there is no window or
 * the window lacks focus. toUiSpace maps a window pixel into the interface view.
 */
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/input_rules.h"
#include "app/zirodarezaduza.h"
#include "platform/platform.h"

namespace {

// Player 2's fixed keys of the held phase.
constexpr sf::Keyboard::Key kPlayerTwoHeldKeys[] = {
    sf::Keyboard::Up,       sf::Keyboard::Down,    sf::Keyboard::Left,    sf::Keyboard::Right,
    sf::Keyboard::RControl, sf::Keyboard::Numpad0, sf::Keyboard::Enter,   sf::Keyboard::Numpad2,
    sf::Keyboard::Delete,   sf::Keyboard::Numpad4, sf::Keyboard::PageDown, sf::Keyboard::Numpad6,
};

// Skips codes outside SFML's key range and keys already recorded, so a key bound to several
// actions is queried only once.
void sampleKey(DeviceSample& sample, int key) {
    if (key < 0 || key >= sf::Keyboard::KeyCount || sample.held(key)) return;
    if (sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(key))) sample.press(key);
}

// A disconnected pad keeps the default values. Raw button indices are renumbered through
// padButtonNumber, and any number outside 0 to kPadButtonCount-1 is dropped.
PadSample samplePad(unsigned pad) {
    PadSample sample;
    sample.connected = sf::Joystick::isConnected(pad);
    if (!sample.connected) return sample;
    sample.x = sf::Joystick::getAxisPosition(pad, sf::Joystick::X);
    sample.y = sf::Joystick::getAxisPosition(pad, sf::Joystick::Y);
    sample.u = sf::Joystick::getAxisPosition(pad, sf::Joystick::U);
    const unsigned count = sf::Joystick::getButtonCount(pad);
    for (unsigned raw = 0; raw < count; ++raw) {
        const int number = padButtonNumber(raw);
        if (number >= 0 && number < kPadButtonCount && sf::Joystick::isButtonPressed(pad, raw))
            sample.buttons[number] = true;
    }
    return sample;
}

}  // namespace

void ZiroDarezaduza::pollInput() {
    if (!mainWindow) return;
    // Starts every poll as None before any event of this frame is handled.
    backspaceEcho = BackspaceEcho::None;
    // Refreshed before the event loop, so handleEvent sees this frame's pad connections.
    for (int pad = 0; pad < kLocalPads; ++pad) padConnected[pad] = sf::Joystick::isConnected(unsigned(pad));

    sf::Event event;
    while (mainWindow->pollEvent(event)) {
        handleEvent(event);
        // Once an event stops the game, the rest of the queue, the window rebuild and device
        // sampling are all skipped.
        if (!running) return;
    }
    // The window is rebuilt only once nothing reads the old one's events any more.
    if (windowRebuildPending) {
        windowRebuildPending = false;
        createWindow();
    }
    // Sampling runs after events and after any rebuild, so it reads the window that is current
    // now.
    applyHeldDevices(sampleDevices());
}

DeviceSample ZiroDarezaduza::sampleDevices() const {
    DeviceSample sample;
    if (!mainWindow) return sample;
    sample.focused = mainWindow->hasFocus();
    // Without focus it returns with focused false and nothing else read, so keys pressed in other
    // programs are ignored.
    if (!sample.focused) return sample;
    for (const controls::Action& action : controls.actions)
        for (const int key : action.keys) sampleKey(sample, key);
    if (twoPlayerMode)
        for (const sf::Keyboard::Key key : kPlayerTwoHeldKeys) sampleKey(sample, key);
    for (int pad = 0; pad < kLocalPads; ++pad) sample.pads[pad] = samplePad(unsigned(pad));
    // Position in window pixels; toUiSpace converts it to interface units.
    sample.mouse = sf::Mouse::getPosition(*mainWindow);
    return sample;
}

sf::Vector2f ZiroDarezaduza::toUiSpace(sf::Vector2i pixel) const {
    // With no render target, pixel coordinates are returned unchanged.
    if (!renderTarget) return {float(pixel.x), float(pixel.y)};
    return renderTarget->mapPixelToCoords(pixel, uiView);
}
