#pragma once

#include <array>
#include <bitset>

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>

constexpr int kPadButtonCount = 10;  // the game's pad button numbers 0..9
constexpr int kLocalPads = 2;        // pads 0 and 1 can belong to the local players
constexpr int kPadMenuAxes = 4;      // X, Y, PovX and PovY step through menus

// Which half of one Backspace press is still to come: its key event or its typed character.
enum class BackspaceEcho { None, Key, Character };

// One pad as the held phase reads it: stick axes in -100..100, buttons in the game's numbering.
struct PadSample {
    bool connected = false;
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    std::array<bool, kPadButtonCount> buttons{};

    bool button(int number) const { return number >= 0 && number < kPadButtonCount && buttons[number]; }
};

// What the devices hold once a frame's events are drained: the input of the held phase.
struct DeviceSample {
    bool focused = false;
    std::bitset<sf::Keyboard::KeyCount> keys;
    std::array<PadSample, kLocalPads> pads;
    sf::Vector2i mouse;  // window pixels

    bool held(int key) const { return key >= 0 && key < sf::Keyboard::KeyCount && keys[std::size_t(key)]; }
    void press(int key) {
        if (key >= 0 && key < sf::Keyboard::KeyCount) keys[std::size_t(key)] = true;
    }
};
