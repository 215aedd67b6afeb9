/*
 * Assertion helpers over a DrawLog for screen tests. text() checks one text's position, size,
 * colours, alignment and outline in a single call, with the usual outline as its default; the rest
 * scan the log's items in order and return the first match, every match or a count by kind,
 * position or text.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/draw_log.h"

// Checks on what a screen asked the 2D kit to draw.
namespace draw_log_expect {

// The outline most texts are drawn with, used when a check names none.
inline const sf::Color kOutline(0, 0, 0, 200);

// Finds the text through findText; the ASSERT_NE returns only from this helper, so the calling
// test keeps running after a missing text.
inline void text(const DrawLog& log, const std::string& text, sf::Vector2f position, unsigned size, sf::Color fill,
                 int align = 0, float outlineThickness = 2.0f, sf::Color outline = kOutline) {
    const DrawnItem* item = log.findText(text);
    ASSERT_NE(item, nullptr) << "no text '" << text << "'";
    // Positions are compared as floats, but outline thickness must be exactly equal.
    EXPECT_FLOAT_EQ(item->position.x, position.x) << text;
    EXPECT_FLOAT_EQ(item->position.y, position.y) << text;
    EXPECT_EQ(item->characterSize, size) << text;
    EXPECT_EQ(item->fill, fill) << text;
    EXPECT_EQ(item->align, align) << text;
    EXPECT_EQ(item->outlineThickness, outlineThickness) << text;
    EXPECT_EQ(item->outline, outline) << text;
}

// Needs an exact position match and returns the first such text in draw order, or null.
inline const DrawnItem* textAt(const DrawLog& log, const std::string& text, sf::Vector2f position) {
    for (const DrawnItem& item : log.items)
        if (item.kind == DrawnItem::Kind::Text && item.text == text && item.position == position) return &item;
    return nullptr;
}

inline std::vector<DrawnItem> rectsAt(const DrawLog& log, sf::Vector2f position) {
    std::vector<DrawnItem> found;
    for (const DrawnItem& item : log.items)
        if (item.kind == DrawnItem::Kind::Rect && item.position == position) found.push_back(item);
    return found;
}

inline std::vector<DrawnItem> itemsOf(const DrawLog& log, DrawnItem::Kind kind) {
    std::vector<DrawnItem> found;
    for (const DrawnItem& item : log.items)
        if (item.kind == kind) found.push_back(item);
    return found;
}

// rfind with position 0 is a starts-with test; an empty prefix counts every text item.
inline int textsStartingWith(const DrawLog& log, const std::string& prefix) {
    int count = 0;
    for (const DrawnItem& item : log.items)
        if (item.kind == DrawnItem::Kind::Text && item.text.rfind(prefix, 0) == 0) ++count;
    return count;
}

inline int textsEqual(const DrawLog& log, const std::string& text) {
    int count = 0;
    for (const DrawnItem& item : log.items)
        if (item.kind == DrawnItem::Kind::Text && item.text == text) ++count;
    return count;
}

}  // namespace draw_log_expect
