/*
 * Draws the multiplayer entry screen: a title with the lobby size limit from the protocol, the
 * menu buttons, a hint while no local lobbies have been found, a line on the local and global
 * options, and the current lobby error, if any. The error is wrapped to 600 px and stacked 18 px
 * per line from y 478.
 */
#include <string>

#include "app/zirodarezaduza.h"
#include "multiplayer/protocol.h"
#include "ui/hud_colors.h"

void ZiroDarezaduza::drawMultiplayerHome() {
    const sf::Color outline = kHudTextOutline;
    drawScreenTitle("Multiplayer", "Up to " + std::to_string(mp::maxLobbyMembers) +
                                       " players: Together, Race, Battle and Attack Race");
    layoutMenuButtons();
    drawButtons();
    if (lobby.foundLobbies.empty())
        drawText("Lobbies on your Wi-Fi show up here...", {480.0f, 392.0f}, 15, sf::Color(170, 170, 200), 1, 2.0f,
                 outline);
    drawText("Local: friends on the same Wi-Fi.   Global: friends anywhere, through a free online relay.",
             {480.0f, 446.0f}, 13, sf::Color(200, 210, 240), 1, 1.0f, outline);
    if (lobby.error.empty()) return;
    float y = 478.0f;
    for (const std::string& line : wrapText(lobby.error, 15, 600.0f)) {
        drawText(line, {550.0f, y}, 15, sf::Color(255, 140, 140), 1, 1.0f, outline);
        y += 18.0f;
    }
}
