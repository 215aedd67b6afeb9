#include <cmath>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include "app/zirodarezaduza.h"

void ZiroDarezaduza::drawRect(sf::Vector2f position, sf::Vector2f size, sf::Color fill, sf::Color outline,
                              float outlineThickness) {
    sf::RectangleShape shape(size);
    shape.setPosition(position);
    shape.setFillColor(fill);
    shape.setOutlineColor(outline);
    shape.setOutlineThickness(outlineThickness);
    renderTarget->draw(shape);
}

sf::FloatRect ZiroDarezaduza::drawText(const std::string& text, sf::Vector2f position, unsigned size,
                                       sf::Color fill, int align, float outlineThickness, sf::Color outline) {
    sf::Text shape(text, uiFont, size);
    shape.setFillColor(fill);
    shape.setOutlineColor(outline);
    shape.setOutlineThickness(outlineThickness);
    const sf::FloatRect local = shape.getLocalBounds();
    float x = position.x - local.left;
    if (align == 1) x = position.x - local.left - local.width * 0.5f;
    if (align == 2) x = position.x - local.left - local.width;
    shape.setPosition(std::round(x), std::round(position.y - local.top));
    renderTarget->draw(shape);
    return shape.getGlobalBounds();
}
