#include "app/zirodarezaduza.h"

void ZiroDarezaduza::makePlayerCurrent(int index) {
    currentPlayerIndex = index == 1 ? 1 : 0;
    Player& player = players[std::size_t(currentPlayerIndex)];
    currentPlayer = &player;
    currentHero = player.hero;
    input = player.input;
    currentCamera = player.camera;
}
