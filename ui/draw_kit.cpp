/*
 * Provides the shared 2D drawing calls for every screen. Each primitive first appends an entry to
 * drawLog when one is attached, then draws on renderTarget when there is one, so a log can capture
 * a frame with or without a display. Text alignment is 0 left, 1 centred and 2 right-aligned.
 * drawButtons combines menuButtons, menuSelection and buttonLook, and wrapText uses splitWords and
 * textWidth to break lines greedily.
 */
#include <cctype>
#include <cmath>

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include "app/zirodarezaduza.h"

namespace {

const sf::Color kTextOutline(0, 0, 0, 200);
const sf::Color kNoOutline(0, 0, 0, 0);

struct ButtonLook {
    sf::Color fill;
    sf::Color outline;
    float outlineThickness;
    sf::Color label;
};

// The outline depends only on selection, while fill and label check enabled first. A disabled,
// selected button therefore keeps the bright outline over the dim fill.
ButtonLook buttonLook(bool enabled, bool selected) {
    ButtonLook look;
    look.outline = selected ? sf::Color(120, 220, 255) : sf::Color(255, 255, 255, 70);
    look.outlineThickness = selected ? 3.0f : 1.5f;
    if (!enabled) {
        look.fill = sf::Color(30, 30, 40, 160);
        look.label = sf::Color(120, 120, 135);
    } else if (selected) {
        look.fill = sf::Color(255, 255, 255, 235);
        look.label = sf::Color(25, 20, 60);
    } else {
        look.fill = sf::Color(20, 16, 45, 210);
        look.label = sf::Color(255, 255, 255);
    }
    return look;
}

constexpr unsigned kLabelSize = 19;
constexpr unsigned kSmallLabelSize = 15;
constexpr float kLabelPadding = 12.0f;

unsigned buttonLabelSize(const MenuButton& button) {
    // Buttons under 50 px tall with labels over 30 bytes start at the small size.
    return button.h < 50.0f && button.label.size() > 30 ? kSmallLabelSize : kLabelSize;
}

float textWidth(const sf::Font& font, const std::string& text, unsigned size) {
    // Decodes UTF-8 so that multibyte characters are measured as single glyphs.
    const sf::Text measure(sf::String::fromUtf8(text.begin(), text.end()), font, size);
    return measure.getLocalBounds().width;
}

// Splits on any whitespace and collapses runs, so "a  b\n" gives {"a", "b"} and empty input gives
// no words.
std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // Clearing after the move gives the reused string a known empty state.
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

// Without a render target (a check without a display) the kit records its calls and
// lays nothing out: text has no size and nothing is measured.

void ZiroDarezaduza::drawRect(sf::Vector2f position, sf::Vector2f size, sf::Color fill, sf::Color outline,
                              float outlineThickness) {
    // The entry is logged before the target check, so it is recorded even without a display.
    if (drawLog)
        drawLog->items.push_back(
            {DrawnItem::Kind::Rect, {}, position, size, 0, fill, outline, outlineThickness, 0, {}});
    if (!renderTarget) return;
    sf::RectangleShape shape(size);
    shape.setPosition(position);
    shape.setFillColor(fill);
    shape.setOutlineColor(outline);
    shape.setOutlineThickness(outlineThickness);
    renderTarget->draw(shape);
}

sf::FloatRect ZiroDarezaduza::drawText(const std::string& text, sf::Vector2f position, unsigned size,
                                       sf::Color fill, int align, float outlineThickness, sf::Color outline) {
    if (drawLog)
        drawLog->items.push_back(
            {DrawnItem::Kind::Text, text, position, {}, size, fill, outline, outlineThickness, align, {}});
    // Without a target, returns a zero-sized box at the rounded position.
    if (!renderTarget) return {std::round(position.x), std::round(position.y), 0.0f, 0.0f};

    sf::Text shape(sf::String::fromUtf8(text.begin(), text.end()), uiFont, size);
    shape.setFillColor(fill);
    shape.setOutlineColor(outline);
    shape.setOutlineThickness(outlineThickness);
    const sf::FloatRect local = shape.getLocalBounds();
    float x = position.x;
    // Subtracts local.left because glyph bounds rarely start at 0. Centring and right alignment
    // both measure from the visible ink.
    if (align == 1) x -= local.left + local.width * 0.5f;
    if (align == 2) x -= local.left + local.width;
    // Rounds to whole pixels to keep glyph edges sharp.
    shape.setPosition(std::round(x), std::round(position.y));
    renderTarget->draw(shape);
    return shape.getGlobalBounds();
}

// Greedy wrapping: a word joins the current line unless that would exceed maxWidth. A word wider
// than maxWidth still gets a line of its own. Without a target every width is 0, so all words end
// up on one line, joined by single spaces.
std::vector<std::string> ZiroDarezaduza::wrapText(const std::string& text, unsigned size, float maxWidth) {
    std::vector<std::string> lines;
    std::string current;
    for (const std::string& word : splitWords(text)) {
        const std::string candidate = current.empty() ? word : current + ' ' + word;
        const float width = renderTarget ? textWidth(uiFont, candidate, size) : 0.0f;
        if (width > maxWidth && !current.empty()) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

void ZiroDarezaduza::drawPanel(sf::Vector2f position, sf::Vector2f size, sf::Color fill) {
    drawRect(position, size, fill, sf::Color(255, 255, 255, 60), 1.5f);
}

void ZiroDarezaduza::drawButtons() {
    for (std::size_t i = 0; i < menuButtons.size(); ++i) {
        const MenuButton& button = menuButtons[i];
        const ButtonLook look = buttonLook(button.enabled, int(i) == menuSelection);
        drawRect({button.x, button.y}, {button.w, button.h}, look.fill, look.outline, look.outlineThickness);
        // A label that would spill out of its box is set in the small size.
        unsigned size = buttonLabelSize(button);
        // Measures only when the label is not already small and a target exists; otherwise
        // buttonLabelSize decides alone.
        if (size > kSmallLabelSize && renderTarget && textWidth(uiFont, button.label, size) > button.w - kLabelPadding)
            size = kSmallLabelSize;
        // Lifting the text by 0.62 × size roughly centres it vertically; at size 19 that is about
        // 11.8 px above the middle.
        drawText(button.label, {button.x + button.w * 0.5f, button.y + button.h * 0.5f - 0.62f * float(size)}, size,
                 look.label, 1, 0.0f, kTextOutline);
    }
}

// Two circles of diameter s at x and x + 0.8s, over a triangle from y + 0.6s down to a point at y
// + 1.5s, give a shape about 1.8s wide. The log records the size in both fields.
void ZiroDarezaduza::drawHeart(sf::Vector2f position, float size, sf::Color color) {
    if (drawLog)
        drawLog->items.push_back(
            {DrawnItem::Kind::Heart, {}, position, {size, size}, 0, color, kNoOutline, 0.0f, 0, {}});
    if (!renderTarget) return;
    const float x = position.x, y = position.y, s = size;

    sf::CircleShape lobe(s * 0.5f, 30);
    lobe.setFillColor(color);
    lobe.setPosition(x, y);
    renderTarget->draw(lobe);
    lobe.setPosition(x + 0.8f * s, y);
    renderTarget->draw(lobe);

    sf::ConvexShape point(3);
    point.setPoint(0, {x + 0.05f * s, y + 0.6f * s});
    point.setPoint(1, {x + 1.75f * s, y + 0.6f * s});
    point.setPoint(2, {x + 0.9f * s, y + 1.5f * s});
    point.setFillColor(color);
    renderTarget->draw(point);
}

void ZiroDarezaduza::drawScreenTitle(const std::string& title, const std::string& subtitle) {
    // Centred on x 480; the subtitle line is drawn only when it is non-empty.
    drawText(title, {480.0f, 28.0f}, 38, sf::Color::White, 1, 3.0f, kTextOutline);
    if (!subtitle.empty()) drawText(subtitle, {480.0f, 76.0f}, 17, sf::Color(220, 230, 255), 1, 2.0f, kTextOutline);
}
