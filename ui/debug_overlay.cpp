/*
 * Only reads game state and draws, so what appears follows whatever code sets debugPanelOpen, the
 * cheat flags, gameSpeed and the toast timer. Whether tools are usable is recomputed each frame.
 * The panel still lists every label when tools are off, greyed out.
 */
#include <string>

#include "app/debug_mode.h"
#include "app/zirodarezaduza.h"
#include "ui/hud_colors.h"
#include "ui/hud_fades.h"
#include "ui/hud_layout.h"

// The debug mode's corner button, its panel of tools with the active ones lit, the last
// tool's message and the information line. The tools work only in a No Save game.

namespace {

const sf::Color kDebugGold(255, 210, 90);
constexpr int kSpeedRow = 7;
constexpr int kInfoRow = 8;

// Row numbers must match the order of debugCheatLabels. Only rows 0, 1, 7 and 8 can light up.
bool rowActive(const ZiroDarezaduza& game, int row) {
    switch (row) {
    case 0: return game.cheatInvincible;
    case 1: return game.cheatFly;
    case kSpeedRow: return game.gameSpeed != 1.0f;
    case kInfoRow: return game.cheatInfo;
    default: return false;
    }
}

// currentPlayer is dereferenced, so it must be set whenever this is called. The act is shown
// 1-based.
std::string infoLine(const ZiroDarezaduza& game) {
    const PlayerState& state = game.currentPlayer->state;
    return "fps " + oneDecimal(game.fps) + "   pos " + oneDecimal(state.pos.x) + ", " + oneDecimal(state.pos.y) + ", " +
           oneDecimal(state.pos.z) + "   act " + std::to_string(game.currentRegion + 1) + "   platform " +
           std::to_string(state.platform) + "   boss " +
           (game.bossFight ? std::to_string(game.bossFight->hp) + " hp" : std::string("none")) + "   x" +
           oneDecimal(game.gameSpeed);
}

}  // namespace

void ZiroDarezaduza::drawDebugOverlay() {
    // A currentSlot of −1 is the No Save game in which the tools work.
    const bool toolsAllowed = settings.debugMode && currentSlot == -1;
    if (settings.debugMode) {
        // The corner button swaps to a gold fill with dark text while the panel is open.
        const sf::Color fill = debugPanelOpen ? sf::Color(255, 210, 90, 200) : sf::Color(20, 16, 40, 170);
        drawRect({890.0f, 70.0f}, {60.0f, 40.0f}, fill, sf::Color(255, 210, 90, 160), 1.5f);
        drawText("DBG", {920.0f, 79.0f}, 14, debugPanelOpen ? sf::Color(30, 20, 10) : kDebugGold, 1, 0.0f,
                 kHudTextOutline);
    }

    if (debugPanelOpen) {
        drawRect({8.0f, 66.0f}, {342.0f, 332.0f}, sf::Color(8, 6, 20, 225), kHudPanelEdge, 1.5f);
        drawText(toolsAllowed ? "Debug  (F1 to close)" : "Debug: only in No Save games", {18.0f, 70.0f}, 15, kDebugGold,
                 0, 2.0f, kHudTextOutline);
        const std::vector<std::string>& labels = debugCheatLabels();
        for (int row = 0; row < int(labels.size()); ++row) {
            // Rows sit 30 px apart from y 96 and are 28 px tall, leaving a 2 px gap between them.
            const float top = 30.0f * float(row);
            drawRect({14.0f, 96.0f + top}, {330.0f, 28.0f},
                     rowActive(*this, row) ? sf::Color(255, 210, 90, 90) : sf::Color(255, 255, 255, 18), kHudNoOutline,
                     0.0f);
            drawText(labels[std::size_t(row)], {22.0f, 100.0f + top}, 15,
                     toolsAllowed ? sf::Color::White : sf::Color(140, 140, 150), 0, 0.0f, kHudTextOutline);
        }
    }

    // Opaque while the timer is above 1 s, then fades out over its last second.
    if (debugToastTimer > 0.0f)
        drawText(debugToast, {480.0f, 300.0f}, 18, sf::Color(255, 220, 120, fadeByte(debugToastTimer)), 1, 2.0f,
                 kHudTextOutline);

    // Hidden unless tools are allowed, even when cheatInfo is set.
    if (cheatInfo && toolsAllowed)
        drawText(infoLine(*this), {480.0f, 422.0f}, 13, sf::Color(255, 255, 200), 1, 2.0f, kHudTextOutline);
}
