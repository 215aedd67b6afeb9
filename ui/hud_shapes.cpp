/*
 * Draws three kinds of HUD shape with SFML and mirrors each into an optional DrawLog as a
 * DrawnItem. The log entry is written before the target is checked, so a log-only call still
 * records what would have been drawn.
 */
#include "ui/hud_shapes.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>

void drawConvexShape(sf::RenderTarget* target, DrawLog* log, std::initializer_list<sf::Vector2f> points,
                     sf::Vector2f position, sf::Color fill) {
    if (log) {
        DrawnItem item;
        item.kind = DrawnItem::Kind::Convex;
        item.position = position;
        item.fill = fill;
        item.outline = sf::Color::Transparent;
        // The log keeps each point paired with the fill colour. The circle item below stores only
        // its bounding size.
        for (const sf::Vector2f& point : points) item.vertices.push_back({point, fill});
        log->items.push_back(std::move(item));
    }
    if (!target) return;
    // The point count comes from the initializer list, so the setPoint indices stay within the
    // shape.
    sf::ConvexShape shape(points.size());
    std::size_t index = 0;
    for (const sf::Vector2f& point : points) shape.setPoint(index++, point);
    shape.setFillColor(fill);
    shape.setPosition(position);
    target->draw(shape);
}

void drawCircleShape(sf::RenderTarget* target, DrawLog* log, sf::Vector2f corner, float radius, std::size_t pointCount,
                     sf::Color fill) {
    if (log) {
        DrawnItem item;
        item.kind = DrawnItem::Kind::Circle;
        item.position = corner;
        // The size is the bounding box: radius 11 gives 22 x 22 from the corner.
        item.size = {2.0f * radius, 2.0f * radius};
        item.fill = fill;
        item.outline = sf::Color::Transparent;
        log->items.push_back(std::move(item));
    }
    if (!target) return;
    sf::CircleShape shape(radius, pointCount);
    shape.setFillColor(fill);
    shape.setPosition(corner);
    target->draw(shape);
}

void drawVertexStrip(sf::RenderTarget* target, DrawLog* log, const sf::VertexArray& strip) {
    if (log) {
        DrawnItem item;
        item.kind = DrawnItem::Kind::Strip;
        item.vertices.reserve(strip.getVertexCount());
        // Each vertex is copied with its own colour, so the log holds the strip's gradient as
        // drawn.
        for (std::size_t i = 0; i < strip.getVertexCount(); ++i)
            item.vertices.push_back({strip[i].position, strip[i].color});
        log->items.push_back(std::move(item));
    }
    if (target) target->draw(strip);
}
