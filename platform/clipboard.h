#pragma once

#include <string>

// The system clipboard, behind an interface so tests can hand the game a clipboard of
// their own: the window library's clipboard ends the process on Linux when no X display
// can be opened.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The clipboard's text as 8-bit text; empty when it holds none.
    virtual std::string text() = 0;
    virtual void setText(const std::string& text) = 0;
};

// The system's clipboard. Where no display can hold one it reads as empty and a copy
// goes nowhere.
Clipboard& systemClipboard();
