#include "app/ui_font.h"

#include "platform/platform.h"

namespace {

constexpr unsigned kProbeSize = 30;

}  // namespace

bool fontDrawsLetters(const sf::Font& font) {
    const sf::FloatRect bounds = font.getGlyph(U'A', kProbeSize, false).bounds;
    return bounds.width > 0.0f && bounds.height > 0.0f;
}

bool loadFirstUsableFont(sf::Font& font, const std::vector<std::string>& candidates) {
    for (const std::string& path : candidates)
        if (isRegularFileOfAtMost(path, kMaxFontFileBytes) && font.loadFromFile(path) && fontDrawsLetters(font))
            return true;
    return false;
}
