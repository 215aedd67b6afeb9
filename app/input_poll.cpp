#include <SFML/Window/Event.hpp>

#include "app/zirodarezaduza.h"

void ZiroDarezaduza::pollInput() {
    if (!mainWindow) return;
    sf::Event event;
    while (mainWindow->pollEvent(event)) {
        if (event.type == sf::Event::Closed) running = false;
    }
}
