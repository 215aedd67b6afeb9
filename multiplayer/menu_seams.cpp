#include "app/zirodarezaduza.h"

// Stand-ins until the multiplayer menus and player names land.

void ZiroDarezaduza::buildMultiplayerMenu() {}

void ZiroDarezaduza::activateMultiplayerItem(int) {}

void ZiroDarezaduza::loadPlayerName() {}

void ZiroDarezaduza::commitPlayerName() { textEntryMode = 0; }

void ZiroDarezaduza::typeLobbyChar(std::uint32_t) {}

void ZiroDarezaduza::pasteLobbyText() {}

void ZiroDarezaduza::joinByCode() {}
