/*
 * Builds sf::Event values as the window's queue would hand them to the input poll, so tests can
 * feed key, text, mouse, wheel, joystick and touch input without a window. Each starts from a
 * zero-initialised event and fills only the union member its type reads, leaving every other field
 * zero.
 */
#pragma once

#include <cstdint>

#include <SFML/Window/Event.hpp>

// Window events as the input poll would take them from the queue.
namespace synthetic {

// Only code and control are set; alt, shift and system stay false.
inline sf::Event keyPressed(sf::Keyboard::Key code, bool control = false) {
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = code;
    event.key.control = control;
    return event;
}

// unicode is a UTF-32 code point, e.g. 0x41 for 'A'.
inline sf::Event textEntered(std::uint32_t codePoint) {
    sf::Event event{};
    event.type = sf::Event::TextEntered;
    event.text.unicode = codePoint;
    return event;
}

// type is used as given, so one helper makes both presses and releases.
inline sf::Event mouseButton(sf::Event::EventType type, sf::Mouse::Button button, int x, int y) {
    sf::Event event{};
    event.type = type;
    event.mouseButton.button = button;
    event.mouseButton.x = x;
    event.mouseButton.y = y;
    return event;
}

inline sf::Event mouseMoved(int x, int y) {
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = x;
    event.mouseMove.y = y;
    return event;
}

// Always the vertical wheel; the pointer position stays zero.
inline sf::Event wheel(float delta) {
    sf::Event event{};
    event.type = sf::Event::MouseWheelScrolled;
    event.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
    event.mouseWheelScroll.delta = delta;
    return event;
}

inline sf::Event padButton(unsigned pad, unsigned button) {
    sf::Event event{};
    event.type = sf::Event::JoystickButtonPressed;
    event.joystickButton.joystickId = pad;
    event.joystickButton.button = button;
    return event;
}

inline sf::Event padMoved(unsigned pad, sf::Joystick::Axis axis, float position) {
    sf::Event event{};
    event.type = sf::Event::JoystickMoved;
    event.joystickMove.joystickId = pad;
    event.joystickMove.axis = axis;
    event.joystickMove.position = position;
    return event;
}

// type is used as given, so one helper makes a touch's start, move and end.
inline sf::Event touch(sf::Event::EventType type, unsigned finger, int x, int y) {
    sf::Event event{};
    event.type = type;
    event.touch.finger = finger;
    event.touch.x = x;
    event.touch.y = y;
    return event;
}

// For events that carry no data beyond their type.
inline sf::Event plain(sf::Event::EventType type) {
    sf::Event event{};
    event.type = type;
    return event;
}

}  // namespace synthetic
