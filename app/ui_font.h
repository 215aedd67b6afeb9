#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/Font.hpp>

#include "platform/file_stream.h"

// The file a font reads its glyphs from as it draws. A base listed before the font, so the
// file is opened before it and closed after it.
struct FontFile {
    std::unique_ptr<FileStream> stream;
};

// The game's font: used as any font, and keeps the file it was loaded from open.
class UiFont : private FontFile, public sf::Font {
    friend bool loadFirstUsableFont(UiFont& font, const std::vector<std::string>& candidates);
};

// True when the font draws a capital letter: a font file cut short can still open
// and then draw nothing at all.
bool fontDrawsLetters(const sf::Font& font);
// No font file is larger; a candidate that is, and anything but a regular file (a folder,
// a FIFO, a device), is passed over without being opened.
constexpr std::uint64_t kMaxFontFileBytes = 64ull * 1024 * 1024;
// Loads the first candidate that opens and draws letters; false, and an empty font, when none does.
bool loadFirstUsableFont(UiFont& font, const std::vector<std::string>& candidates);
