#include "app/zirodarezaduza.h"

// Stand-ins until the multiplayer menus, player names and match bookkeeping land.

void ZiroDarezaduza::buildMultiplayerMenu() {}

void ZiroDarezaduza::activateMultiplayerItem(int) {}

void ZiroDarezaduza::loadPlayerName() {}

void ZiroDarezaduza::commitPlayerName() { textEntryMode = 0; }

// Host: ends the running match for everyone, with places unless it is played Together.
void ZiroDarezaduza::endMatchForEveryone() {}

// Client: tells the host that this player lost one life.
void ZiroDarezaduza::reportOwnKnockOut() {}

void ZiroDarezaduza::typeLobbyChar(std::uint32_t) {}

void ZiroDarezaduza::pasteLobbyText() {}

void ZiroDarezaduza::joinByCode() {}
