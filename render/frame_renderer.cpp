#include <algorithm>

#include "app/zirodarezaduza.h"

namespace {

// The 960x540 interface space letterboxed into a target of the given size.
sf::FloatRect letterboxViewport(sf::Vector2u size) {
    const float width = float(size.x), height = float(size.y);
    const float scale = std::min(width / 960.0f, height / 540.0f);
    const float w = 960.0f * scale / width, h = 540.0f * scale / height;
    return {(1.0f - w) * 0.5f, (1.0f - h) * 0.5f, w, h};
}

}  // namespace

void ZiroDarezaduza::drawFrame() {
    if (!renderTarget) return;
    renderTarget->clear(sf::Color(10, 12, 30));
    layoutMenuButtons();
    uiView.setViewport(letterboxViewport(renderTarget->getSize()));
    renderTarget->setView(uiView);
    drawScreen();
}
