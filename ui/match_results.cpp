/*
 * Draws the screen shown after a multiplayer match: a title naming the winner (or the Together
 * outcome), then a table of every lobby member in place order, then the menu buttons. The members
 * are copied and sorted once by sortResultsByPlace, and that single ordered list feeds both the
 * title and the rows, so the first row and the named winner are always the same member. Which stat
 * columns appear depends only on the match mode: Battle gets three counters, Race and Attack Race
 * get a finish time, and Together gets none.
 */
#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/lobby_labels.h"
#include "ui/hud_colors.h"
#include "ui/hud_shapes.h"
#include "ui/match_texts.h"
#include "ui/packed_color.h"

namespace {

// Picks the title from the first member of the already sorted list, so this relies on the caller
// passing the place-ordered copy rather than the raw lobby list.
void drawResultsHead(ZiroDarezaduza& game, MatchMode mode, const std::vector<mp::Member>& ordered) {
    const int map = game.lobby.mapIndex;
    if (mode == MatchMode::Together) {
        // In Together mode the chapter counts as cleared only when the top member has a positive
        // finish time; an empty list or a time of zero gives the "Back from the chapter" title.
        const bool cleared = !ordered.empty() && ordered.front().finishTime > 0.0f;
        game.drawScreenTitle(cleared ? "Chapter cleared together!" : "Back from the chapter",
                             "Together: " + mp::mapNameFor(MatchMode::Together, map));
        return;
    }
    // With no members, or a top member whose name is empty, the title falls back to "Results"
    // instead of " wins!".
    const std::string winner = ordered.empty() ? std::string() : ordered.front().name;
    game.drawScreenTitle(winner.empty() ? "Results" : winner + " wins!",
                         mp::modeName(mode) + ":  " + mp::mapNameFor(mode, map));
}

}  // namespace

void ZiroDarezaduza::drawMatchResults() {
    const sf::Color outline = kHudTextOutline;
    const std::vector<mp::Member> ordered = sortResultsByPlace(lobby.members);
    const MatchMode mode = matchMode;
    const bool battle = mode == MatchMode::Battle;
    const bool race = mode == MatchMode::Race || mode == MatchMode::AttackRace;
    drawResultsHead(*this, mode, ordered);

    // The panel grows by 44 px per member, matching the row step below; 4 members give a height of
    // 70 + 176 = 246, with rows at y 150, 194, 238 and 282.
    drawRect({170.0f, 110.0f}, {620.0f, 70.0f + 44.0f * float(ordered.size())}, kHudPanelFill, kHudPanelEdge, 1.5f);
    const sf::Color head(200, 200, 230);
    drawText("Place", {190.0f, 120.0f}, 14, head, 0, 2.0f, outline);
    drawText("Player", {270.0f, 120.0f}, 14, head, 0, 2.0f, outline);
    // Headers use the same x and alignment argument as their values in the loop, so each column
    // lines up; a change to one needs the same change to the other.
    if (battle) {
        drawText("KOs", {560.0f, 120.0f}, 14, head, 1, 2.0f, outline);
        drawText("Knocked out", {660.0f, 120.0f}, 14, head, 1, 2.0f, outline);
        drawText("Lives", {750.0f, 120.0f}, 14, head, 1, 2.0f, outline);
    } else if (race) {
        drawText("Time", {560.0f, 120.0f}, 14, head, 0, 2.0f, outline);
    }

    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const mp::Member& member = ordered[i];
        const float y = 150.0f + 44.0f * float(i);
        const bool own = member.id == lobby.ownId;
        // The top row is always gold, even when it is the local player; the light blue "own"
        // colour shows only on the local player's row when they did not place first.
        const sf::Color row = i == 0 ? sf::Color(255, 220, 90) : own ? sf::Color(170, 230, 255) : sf::Color::White;
        drawText(placeText(member.place), {196.0f, y}, 24, row, 0, 2.0f, outline);
        drawCircleShape(renderTarget, drawLog, {270.0f, y + 6.0f}, 10.0f, 30, toSfColor(heroInfo(member.hero).color));
        drawText(mp::memberLabel(member) + (own ? "  (you)" : ""), {298.0f, y + 2.0f}, 20, row, 0, 2.0f, outline);
        if (battle) {
            drawText(std::to_string(member.knockOuts), {560.0f, y + 2.0f}, 20, row, 1, 2.0f, outline);
            drawText(std::to_string(member.timesKnockedOut), {660.0f, y + 2.0f}, 20, row, 1, 2.0f, outline);
            drawText(std::to_string(member.lives), {750.0f, y + 2.0f}, 20, row, 1, 2.0f, outline);
        } else if (race) {
            drawText(finishTimeText(member.finishTime), {560.0f, y + 2.0f}, 20, row, 0, 2.0f, outline);
        }
    }

    // Buttons are laid out and drawn after the table, so they sit on top of it.
    layoutMenuButtons();
    drawButtons();
}
