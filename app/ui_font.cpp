/*
 * Picks the first font file that opens and draws letters, and keeps its file stream inside the
 * UiFont. An SFML font loaded from a stream keeps reading glyphs from it, so the stream must
 * outlive every use of the font.
 */
#include "app/ui_font.h"

namespace {

// Glyph size used for the letter probe.
constexpr unsigned kProbeSize = 30;

// Lets go of the font's file before the file is closed.
void emptyFont(sf::Font& font) { font = sf::Font(); }

}  // namespace

bool fontDrawsLetters(const sf::Font& font) {
    const sf::FloatRect bounds = font.getGlyph(U'A', kProbeSize, false).bounds;
    return bounds.width > 0.0f && bounds.height > 0.0f;
}

bool loadFirstUsableFont(UiFont& font, const std::vector<std::string>& candidates) {
    sf::Font& loaded = font;
    for (const std::string& path : candidates) {
        auto file = std::make_unique<FileStream>();
        if (!file->open(path, kMaxFontFileBytes)) continue;
        if (!loaded.loadFromStream(*file)) continue;
        if (fontDrawsLetters(loaded)) {
            // Only a usable font keeps its stream; otherwise the stream is destroyed at the end of
            // this pass.
            font.stream = std::move(file);
            return true;
        }
        // The font is emptied while this pass's file is still open, so it never refers to a closed
        // stream.
        emptyFont(loaded);
    }
    emptyFont(loaded);
    font.stream.reset();
    return false;
}
