#pragma once

#include <optional>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Window/WindowHandle.hpp>

// How far a window's outer frame (title bar and borders) reaches past its client area.
struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where an open window may lie: the work area of the monitor it is on (the monitor less its
// taskbar and docked bars), and the frame the system draws around the window.
struct WorkArea {
    sf::IntRect bounds;
    FrameInsets frame;
};

// The window's work area on Windows; nothing where the desktop places windows itself (Linux).
std::optional<WorkArea> findWorkArea(sf::WindowHandle window);
