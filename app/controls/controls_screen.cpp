/*
 * Lays out, draws and drives the rebinding screen of Controls. Action rows hold three key boxes,
 * and a row number equal to the action count stands for the two buttons under the list. Key,
 * click, mouse-move and wheel handlers move the selection and scrollRow. Enter or a click goes
 * through activate, and while waitingForKey the next key is bound, cleared or refused. draw stores
 * the size it used in layoutSize, which the keyboard and wheel handlers read for row counts, and
 * it can draw to a render target, to a DrawLog, or both.
 */
#include <algorithm>
#include <cmath>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "app/controls/controls.h"
#include "app/controls/key_names.h"

namespace controls {

namespace {

constexpr float kMessageTime = 2.5f;
// The message timer drops by this much on each draw, not by real elapsed time, so a message lasts
// 150 drawn frames.
constexpr float kDrawnFrame = 1.0f / 60.0f;
constexpr float kListTop = 132.0f;
constexpr float kListBottomMargin = 110.0f;
constexpr float kBoxHeight = 32.0f;
constexpr float kButtonWidth = 210.0f;
constexpr float kButtonHeight = 40.0f;
constexpr float kWideRow = 44.0f;

const sf::Color kGold(255, 220, 90, 255);
const sf::Color kPale(170, 170, 200, 255);

struct Box {
    sf::Vector2f position;
    sf::Vector2f size;

    bool holds(sf::Vector2f point) const {
        return position.x <= point.x && point.x < position.x + size.x && position.y <= point.y &&
               point.y < position.y + size.y;
    }
};

// Each box is 15% of the width, starting at 40% and 12 pixels apart; at 960 wide they are 144 wide
// at x 384, 540 and 696.
Box keyBox(const Controls& controls, int row, int column, sf::Vector2f size) {
    const float width = 0.15f * size.x;
    return {{0.4f * size.x + float(column) * (width + 12.0f), controls.rowTop(row, size)}, {width, kBoxHeight}};
}

// Reset sits at centre−220 and Back at centre+10, each 210 wide, leaving a 20-pixel gap between
// them.
Box buttonBox(int column, sf::Vector2f size) {
    const float x = column == 0 ? size.x / 2.0f - 220.0f : size.x / 2.0f + 10.0f;
    return {{x, size.y - 82.0f}, {kButtonWidth, kButtonHeight}};
}

const char* const kButtonLabels[2] = {"Reset to defaults", "Back"};

}  // namespace

// Rows share the space between the list top and bottom margin, limited to 40..52. At 540 high with
// 14 actions, 298/14 ≈ 21.3 becomes 40.
float Controls::rowHeight(sf::Vector2f size) const {
    const float height = (size.y - kListBottomMargin - kListTop) / float(std::max(actionCount(), 1));
    return std::clamp(height, 40.0f, 52.0f);
}

int Controls::visibleRows(sf::Vector2f size) const {
    // The 8 extra pixels let a nearly fitting row count: at 540 high, (298+8)/40 gives 7 visible
    // rows.
    const int rows = int((size.y - kListBottomMargin - kListTop + 8.0f) / rowHeight(size));
    return std::max(std::min(rows, actionCount()), 1);
}

float Controls::rowTop(int row, sf::Vector2f size) const {
    // Rows above scrollRow get tops above the list start.
    return float(row - scrollRow) * rowHeight(size) + kListTop;
}

void Controls::showMessage(const std::string& text) {
    message = text;
    messageTimer = kMessageTime;
}

void Controls::clearSelectedSlot() {
    // This acts only on an action row's key column, and the change is saved at once.
    if (!onActionRow() || selectedColumn < 0 || selectedColumn > 2) return;
    actions[selectedRow].keys[selectedColumn] = -1;
    save();
    showMessage("Cleared");
}

bool Controls::keyWhileWaiting(int key) {
    // Any key ends the wait: Escape keeps the binding, Delete or Backspace clears it, and a key
    // with no name in the table is refused. The screen stays open either way.
    waitingForKey = false;
    if (key == sf::Keyboard::Escape)
        showMessage("Not changed");
    else if (key == sf::Keyboard::Delete || key == sf::Keyboard::Backspace)
        clearSelectedSlot();
    else if (keyName(key) == "-")
        showMessage("That key can't be used");
    else
        assignKey(selectedRow, selectedColumn, key);
    return false;
}

void Controls::followSelection() {
    if (!onActionRow()) {
        // The button row has only two columns.
        selectedColumn = std::min(selectedColumn, 1);
        return;
    }
    const int visible = visibleRows(layoutSize);
    if (selectedRow < scrollRow) scrollRow = selectedRow;
    // Scrolling keeps the selection inside the window; with 7 visible, scrollRow 0 and row 9,
    // scrollRow becomes 3.
    if (selectedRow >= scrollRow + visible) scrollRow = selectedRow - visible + 1;
}

bool Controls::onKeyPressed(int key) {
    const int n = actionCount();
    // Row n is the button row; clamping pulls the selection back into range before it is used.
    selectedRow = std::clamp(selectedRow, 0, n);
    selectedColumn = std::clamp(selectedColumn, 0, 2);
    if (waitingForKey) return keyWhileWaiting(key);

    switch (key) {
    case sf::Keyboard::Escape: return true;
    case sf::Keyboard::Up:
    // Up and Down wrap through the button row. With n = 14, Up from row 0 goes to 14 and Down from
    // 14 goes to 0.
    case sf::Keyboard::W: selectedRow = (selectedRow + n) % (n + 1); break;
    case sf::Keyboard::Down:
    case sf::Keyboard::S: selectedRow = (selectedRow + 1) % (n + 1); break;
    case sf::Keyboard::Left:
    case sf::Keyboard::A: selectedColumn = std::max(selectedColumn - 1, 0); break;
    case sf::Keyboard::Right:
    case sf::Keyboard::D: selectedColumn = std::min(selectedColumn + 1, onActionRow() ? 2 : 1); break;
    case sf::Keyboard::Delete:
    case sf::Keyboard::Backspace: clearSelectedSlot(); break;
    case sf::Keyboard::Space:
    case sf::Keyboard::Enter: return activate();
    default: break;
    }
    followSelection();
    return false;
}

bool Controls::cellAt(sf::Vector2f point, sf::Vector2f size, int& row, int& column) const {
    const int n = actionCount();
    const int end = std::min(scrollRow + visibleRows(size), n);
    // Only the rows on screen are hit-tested.
    for (int i = std::max(scrollRow, 0); i < end; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!keyBox(*this, i, j, size).holds(point)) continue;
            row = i;
            column = j;
            return true;
        }
    }
    for (int j = 0; j < 2; ++j) {
        if (!buttonBox(j, size).holds(point)) continue;
        // A button is reported as row n, the button row.
        row = n;
        column = j;
        return true;
    }
    return false;
}

bool Controls::onClick(sf::Vector2f point, sf::Vector2f size) {
    // A click while waiting cancels the wait instead of selecting anything.
    if (waitingForKey) {
        waitingForKey = false;
        showMessage("Not changed");
        return false;
    }
    int row = 0, column = 0;
    if (!cellAt(point, size, row, column)) return false;
    selectedRow = row;
    selectedColumn = column;
    return activate();
}

void Controls::onMouseMove(sf::Vector2f point, sf::Vector2f size) {
    if (waitingForKey) return;
    int row = 0, column = 0;
    if (!cellAt(point, size, row, column)) return;
    selectedRow = row;
    selectedColumn = column;
}

void Controls::onWheel(float delta) {
    // Each whole notch moves one row, and a positive delta scrolls up. A delta of 0.5 truncates to
    // 0 and moves nothing, and the clamp keeps the int conversion in range.
    const int notches = int(std::clamp(delta, -1000.0f, 1000.0f));
    const int lastFirstRow = std::max(actionCount() - visibleRows(layoutSize), 0);
    scrollRow = std::min(std::max(scrollRow - notches, 0), lastFirstRow);
}

void Controls::draw(sf::RenderTarget* target, const sf::Font& font, sf::Vector2f size, float time, DrawLog* log) {
    // layoutSize is updated here so that followSelection and onWheel use the size last drawn.
    messageTimer = std::max(messageTimer - kDrawnFrame, 0.0f);
    layoutSize = size;
    const int n = actionCount();
    const int visible = visibleRows(size);
    // The scroll is re-clamped because a new size can change how many rows fit.
    scrollRow = std::clamp(scrollRow, 0, std::max(n - visible, 0));
    const float W = size.x, H = size.y;
    const float height = rowHeight(size);
    auto label = [&](const std::string& text, sf::Vector2f position, unsigned characterSize, sf::Color colour,
                     bool centred) { drawLabel(target, font, text, position, characterSize, colour, centred, log); };

    drawBox(target, {0.08f * W, 20.0f}, {0.84f * W, H - 40.0f}, sf::Color(14, 12, 34, 225),
            sf::Color(255, 255, 255, 60), log);
    label("CONTROLS", {W / 2.0f, 34.0f}, 34, kGold, true);
    label("Pick a key box and press Enter (or click it), then press the new key.  Delete clears it.  Esc goes back.",
          {W / 2.0f, 78.0f}, 13, sf::Color(205, 205, 230, 255), true);

    const char* const heads[3] = {"Key", "Also", "Also"};
    const float headY = rowTop(scrollRow, size) - 26.0f;
    for (int j = 0; j < 3; ++j) {
        const Box box = keyBox(*this, scrollRow, j, size);
        label(heads[j], {box.position.x + box.size.x / 2.0f, headY}, 13, kPale, true);
    }
    if (scrollRow > 0) label("more above (scroll or Up)", {0.12f * W, headY}, 12, kGold, false);
    if (scrollRow + visible < n)
        label("more below (scroll or Down)", {0.12f * W, rowTop(scrollRow + visible, size) - 8.0f}, 12, kGold, false);
    if (!footerNote.empty()) label(footerNote, {W / 2.0f, H - 36.0f}, 12, kPale, true);

    // The waiting box's alpha swings between 180 and 240, at 8 radians per unit of time.
    const auto pulse = sf::Uint8(180.0f + 60.0f * (0.5f + 0.5f * std::sin(8.0f * time)));
    for (int i = scrollRow; i < std::min(scrollRow + visible, n); ++i) {
        const Action& action = actions[i];
        const float y = rowTop(i, size);
        // Descriptions show only when rows are at least 44 tall, and the name then sits higher to
        // make room.
        label(action.name, {0.12f * W, y + (height >= kWideRow ? 3.0f : 6.0f)}, 19, sf::Color::White, false);
        if (height >= kWideRow)
            label(action.description, {0.12f * W, y + 25.0f}, 11, sf::Color(160, 160, 190, 255), false);
        for (int j = 0; j < 3; ++j) {
            const Box box = keyBox(*this, i, j, size);
            const bool selected = i == selectedRow && j == selectedColumn;
            const bool waiting = selected && waitingForKey;
            sf::Color fill(36, 36, 70, 255), outline(140, 140, 200, 150);
            if (waiting) {
                fill = sf::Color(120, 90, 20, pulse);
                outline = kGold;
            } else if (selected) {
                fill = sf::Color(70, 70, 150, 255);
                outline = kGold;
            }
            drawBox(target, box.position, box.size, fill, outline, log);
            const int key = action.keys[j];
            // An empty slot shows "-" in grey; the waiting box shows a prompt instead.
            const std::string text = waiting ? "Press a key..." : key == -1 ? "-" : keyName(key);
            const sf::Color colour = key == -1 && !waiting ? sf::Color(120, 120, 150, 255) : sf::Color::White;
            label(text, {box.position.x + box.size.x / 2.0f, y + 7.0f}, 16, colour, true);
        }
    }

    for (int j = 0; j < 2; ++j) {
        const Box box = buttonBox(j, size);
        const bool selected = selectedRow == n && selectedColumn == j;
        drawBox(target, box.position, box.size, selected ? sf::Color(90, 90, 170, 255) : sf::Color(40, 40, 80, 255),
                selected ? kGold : sf::Color(160, 160, 230, 255), log);
        // The offset 105 is half the button width, so the label is centred on the button.
        label(kButtonLabels[j], {box.position.x + 105.0f, box.position.y + 9.0f}, 18, sf::Color::White, true);
    }

    if (messageTimer > 0.0f) label(message, {W / 2.0f, H - 112.0f}, 15, kGold, true);
}

void drawBox(sf::RenderTarget* target, sf::Vector2f position, sf::Vector2f size, sf::Color fill, sf::Color outline,
             DrawLog* log) {
    constexpr float kOutline = 2.0f;
    // The log entry is written before the null check, so drawing without a target still records
    // it.
    if (log) log->items.push_back({DrawnItem::Kind::Rect, {}, position, size, 0, fill, outline, kOutline, 0, {}});
    if (!target) return;
    sf::RectangleShape shape(size);
    shape.setPosition(position);
    shape.setFillColor(fill);
    shape.setOutlineColor(outline);
    shape.setOutlineThickness(kOutline);
    target->draw(shape);
}

void drawLabel(sf::RenderTarget* target, const sf::Font& font, const std::string& text, sf::Vector2f position,
               unsigned characterSize, sf::Color colour, bool centred, DrawLog* log) {
    const float thickness = characterSize >= 18 ? 2.0f : 0.0f;
    const sf::Color outline = characterSize >= 18 ? sf::Color(0, 0, 0, 200) : sf::Color(0, 0, 0, 0);
    if (log)
        log->items.push_back({DrawnItem::Kind::Text, text, position, {}, characterSize, colour, outline, thickness,
                              centred ? 1 : 0, {}});
    if (!target) return;
    sf::Text shape(sf::String::fromUtf8(text.begin(), text.end()), font, characterSize);
    shape.setFillColor(colour);
    shape.setOutlineColor(outline);
    shape.setOutlineThickness(thickness);
    float x = position.x;
    if (centred) {
        const sf::FloatRect bounds = shape.getLocalBounds();
        // The bounds' left offset is subtracted too, so the glyphs themselves are centred on the
        // position.
        x -= bounds.width / 2.0f + bounds.left;
    }
    shape.setPosition(x, position.y);
    target->draw(shape);
}

}  // namespace controls
