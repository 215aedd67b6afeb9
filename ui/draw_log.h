#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

// One corner of a drawn shape: a convex shape's point around its position, or a strip's vertex.
struct DrawnVertex {
    sf::Vector2f position;
    sf::Color color;

    bool operator==(const DrawnVertex&) const = default;
};

// One call of the 2D kit as it was asked for: what, where, how large, in which colours.
// Besides the kit's rectangles, texts and hearts, the HUD's own shapes are recorded too: a
// filled convex shape (fill, points around position), a triangle strip (its vertices) and a
// filled circle (position its bounding box's corner, size its diameter in both fields).
struct DrawnItem {
    enum class Kind { Rect, Text, Heart, Convex, Strip, Circle };

    Kind kind = Kind::Rect;
    std::string text;
    sf::Vector2f position;
    sf::Vector2f size;  // a rectangle's size; a heart's size in both fields
    unsigned characterSize = 0;
    sf::Color fill;
    sf::Color outline;
    float outlineThickness = 0.0f;
    int align = 0;
    std::vector<DrawnVertex> vertices;
};

// The kit's calls of one or more frames, in drawing order.
struct DrawLog {
    std::vector<DrawnItem> items;

    // First text item with exactly this text, or null.
    const DrawnItem* findText(std::string_view text) const {
        for (const DrawnItem& item : items)
            if (item.kind == DrawnItem::Kind::Text && item.text == text) return &item;
        return nullptr;
    }
    int countOf(DrawnItem::Kind kind) const {
        int count = 0;
        for (const DrawnItem& item : items) count += item.kind == kind ? 1 : 0;
        return count;
    }
    // First item of this kind, or null.
    const DrawnItem* firstOf(DrawnItem::Kind kind) const {
        for (const DrawnItem& item : items)
            if (item.kind == kind) return &item;
        return nullptr;
    }
    void clear() { items.clear(); }
};
