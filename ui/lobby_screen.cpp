/*
 * Draws the multiplayer lobby screen from the lobby object. Before the lobby is joined it shows
 * only a joining title, the status and the menu buttons. Once joined, a left panel shows the lobby
 * kind, invite code, status and one row per member. A right column shows the mode, its blurb, host
 * or guest instructions and the fading match notes. Buttons are laid out and drawn before their
 * difficulty stripes, so the stripes sit on top.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "multiplayer/hit_rules.h"
#include "multiplayer/lobby_labels.h"
#include "multiplayer/multiplayer_menu_ids.h"
#include "multiplayer/protocol.h"
#include "render/figure_colors.h"
#include "ui/hud_colors.h"
#include "ui/hud_shapes.h"
#include "ui/match_texts.h"
#include "ui/packed_color.h"

namespace {

// Besides being in the current match with the InMatch flag set, a member counts as playing only if
// its state update is younger than 2 s.
constexpr float kPlayingStateAge = 2.0f;
// The lobby status wraps to at most two lines.
constexpr std::size_t kStatusLines = 2;

const sf::Color kGold(255, 230, 140);
const sf::Color kPale(200, 210, 240);
const sf::Color kSoft(200, 200, 225);

std::string lobbyKind(const mp::Lobby& lobby) {
    // Offline is checked first, so it takes precedence over the online flag.
    if (lobby.offline) return "Practice - just you and the bots";
    return lobby.online ? "Global lobby - over the internet" : "Local lobby - same Wi-Fi";
}

std::string modeLine(const mp::Lobby& lobby) {
    std::string line = mp::modeName(lobby.mode) + ":  " + mp::mapNameFor(lobby.mode, lobby.mapIndex);
    // Only Together mode adds the start region in parentheses.
    if (lobby.mode == MatchMode::Together) line += "  (" + mp::startRegionName(lobby.region) + ")";
    return line;
}

bool playingNow(const mp::Lobby& lobby, const mp::Member& member) {
    return lobby.running && member.matchNumber == lobby.matchNumber &&
           (member.statusFlags & match_flags::InMatch) != 0 && member.stateAge < kPlayingStateAge;
}

}  // namespace

void ZiroDarezaduza::drawLobbyScreen() {
    const sf::Color outline = kHudTextOutline;
    const std::string dots = waitingDots(animClock);

    // Not joined yet: draws the joining screen and returns before any member data is read.
    if (!lobby.inLobby()) {
        drawScreenTitle("Joining " + lobby.inviteCode + dots, lobby.online ? "Finding the lobby through the online relay..."
                                                                           : "Joining a lobby on your Wi-Fi...");
        drawText(lobby.status, {480.0f, 200.0f}, 16, sf::Color(220, 230, 255), 1, 2.0f, outline);
        layoutMenuButtons();
        drawButtons();
        return;
    }

    const bool host = lobby.role == mp::Role::Host;
    const bool battle = lobby.mode == MatchMode::Battle;
    // Bot difficulty pickers exist only for the host of a Battle lobby between matches. This flag
    // also decides whether bot rows show a colour bar instead of text.
    const bool botPickers = host && battle && !lobby.running;

    drawPanel({30.0f, 16.0f}, {470.0f, 446.0f}, sf::Color(12, 10, 30, 210));
    drawText(lobbyKind(lobby), {46.0f, 24.0f}, 16, kPale, 0, 2.0f, outline);
    if (lobby.offline) {
        drawText("BATTLE VS BOTS", {46.0f, 66.0f}, 34, sf::Color(255, 220, 110), 0, 2.0f, outline);
    } else {
        drawText("Invite code", {46.0f, 52.0f}, 14, sf::Color(170, 170, 200), 0, 2.0f, outline);
        drawText(lobby.inviteCode.empty() ? "Getting it" + dots : lobby.inviteCode, {46.0f, 74.0f}, 34,
                 sf::Color(255, 220, 110), 0, 2.0f, outline);
    }
    // Wrapped for size 13 within 440 px. Lines past the second are dropped.
    const std::vector<std::string> status = wrapText(lobby.status, 13, 440.0f);
    for (std::size_t i = 0; i < std::min(status.size(), kStatusLines); ++i)
        drawText(status[i], {46.0f, 138.0f + 17.0f * float(i)}, 13, kSoft, 0, 1.0f, outline);
    drawText("Players " + std::to_string(lobby.members.size()) + " / " + std::to_string(mp::maxLobbyMembers),
             {46.0f, 184.0f}, 16, kPale, 0, 2.0f, outline);

    for (std::size_t i = 0; i < lobby.members.size(); ++i) {
        const mp::Member& member = lobby.members[i];
        // Rows are 38 px apart from y 212, so the third member (i = 2) sits at 288.
        const float y = 212.0f + 38.0f * float(i);
        const HeroInfo& hero = heroInfo(member.hero);
        const bool own = member.id == lobby.ownId;
        // A radius-11 circle in the hero's colour, placed left of the name.
        drawCircleShape(renderTarget, drawLog, {50.0f, y + 2.0f}, 11.0f, 30, toSfColor(hero.color));
        drawText(member.name, {82.0f, y}, 19, own ? kGold : sf::Color::White, 0, 2.0f, outline);
        const sf::Color levelColour = mp::difficultyColour(member.botLevel);
        // Human rows show the hero, "host" when the id is 0 and "you" for the own id. Bot rows
        // show a difficulty bar while pickers are on, and otherwise their hero and difficulty in
        // the difficulty colour.
        if (!member.bot)
            drawText("(" + hero.name + (member.id == 0 ? ", host" : "") + (own ? ", you" : "") + ")",
                     {270.0f, y + 3.0f}, 14, sf::Color(190, 190, 215), 0, 2.0f, outline);
        else if (botPickers)
            drawRect({372.0f, y + 26.0f}, {84.0f, 4.0f}, levelColour, kHudNoOutline, 0.0f);
        else
            drawText("(" + hero.name + ", bot, " + mp::difficultyName(member.botLevel) + ")", {270.0f, y + 3.0f}, 14,
                     levelColour, 0, 2.0f, outline);
        if (playingNow(lobby, member))
            drawText("playing", {480.0f, y + 3.0f}, 13, sf::Color(140, 255, 190), 2, 2.0f, outline);
    }

    drawText(modeLine(lobby), {730.0f, 30.0f}, 19, kGold, 1, 2.0f, outline);
    const std::vector<std::string> blurb = wrapText(modeBlurb(lobby.mode), 15, 380.0f);
    for (std::size_t j = 0; j < blurb.size(); ++j)
        drawText(blurb[j], {730.0f, 60.0f + 20.0f * float(j)}, 15, sf::Color(220, 230, 255), 1, 1.0f, outline);
    if (battle)
        drawText("3 lives each. Hearts and shields come back after a while.", {730.0f, 120.0f}, 13, kSoft, 1, 1.0f,
                 outline);

    if (host) {
        // The add-bot hint and the colour of the chosen difficulty appear only while the lobby has
        // room for another member.
        if (botPickers && int(lobby.members.size()) < mp::maxLobbyMembers) {
            drawText("Add a bot: pick its hero and difficulty, then press + Add bot", {730.0f, 392.0f}, 12, kSoft, 1,
                     1.0f, outline);
            drawRect({830.0f, 380.0f}, {90.0f, 4.0f}, mp::difficultyColour(botLevelChoice), kHudNoOutline, 0.0f);
        } else if (!battle && !lobby.running) {
            drawText("Pick Battle to add bots", {730.0f, 360.0f}, 14, kSoft, 1, 1.0f, outline);
        }
    } else {
        drawText(lobby.running ? "A match is going on - you'll join the next one." : "Waiting for the host to start...",
                 {730.0f, 300.0f}, 17, sf::Color::White, 1, 2.0f, outline);
    }

    layoutMenuButtons();
    drawButtons();
    for (const MenuButton& button : menuButtons) {
        std::optional<int> level;
        // Button ids from FirstBotLevel up to, but not including, FirstBotRemove map to member
        // index k = id - FirstBotLevel, and that member's botLevel colours the stripe. NewBotLevel
        // uses the pending botLevelChoice.
        if (button.id >= mp::menu::FirstBotLevel && button.id < mp::menu::FirstBotRemove) {
            const std::size_t k = std::size_t(button.id - mp::menu::FirstBotLevel);
            // An index past the member list leaves level empty, so no stripe is drawn.
            if (k < lobby.members.size()) level = lobby.members[k].botLevel;
        } else if (button.id == mp::menu::NewBotLevel) {
            level = botLevelChoice;
        }
        // A 5 px stripe 8 px above the button's bottom edge, inset 4 px on each side.
        if (level)
            drawRect({button.x + 4.0f, button.y + button.h - 8.0f}, {button.w - 8.0f, 5.0f}, mp::difficultyColour(*level),
                     kHudNoOutline, 0.0f);
    }

    // The host's notes start at 474, below the add-bot area; a guest's start at 360, below the
    // waiting line.
    float y = host ? 474.0f : 360.0f;
    for (const MatchNote& note : matchNotes) {
        // Alpha follows min(timeLeft, 1), so each note fades out over its last second.
        drawText(note.text, {730.0f, y}, 13, sf::Color(255, 255, 255, alphaOf(std::min(note.timeLeft, 1.0f))), 1, 1.0f,
                 outline);
        y += 17.0f;
    }
}
