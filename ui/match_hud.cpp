/*
 * Draws the match overlay while inMatch is set. It first draws the name tags, then a panel that
 * depends on the mode: the battle clock, lives and standings; the race place and timer; or the
 * list of companions in Together. Then come the start countdown or a fading GO!, the spectator
 * line and the match notes. Places, counts and names are derived from lobby.members on every call.
 */
#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "render/figure_colors.h"
#include "ui/hud_colors.h"
#include "ui/match_texts.h"

namespace {

// A battle lasts 180 s. The float gives the time left; the int is the cap passed to ceilSeconds.
constexpr float kBattleLength = 180.0f;
constexpr int kBattleSeconds = 180;
// The cap on the race clock that is passed to ceilSeconds.
constexpr int kLongestClock = 999999;
// In battle each tag shows three hearts, filled up to tag.hearts.
constexpr int kTagHearts = 3;

const sf::Color kGold(255, 230, 140);
const sf::Color kCountdownYellow(255, 240, 150);

// Every channel, alpha included, moved 45 % of the way toward 255.
sf::Color lightened(sf::Color c) {
    // For example, a channel of 100 gives 100 + 155 x 0.45 = 169.75, truncated to 169.
    const auto lift = [](sf::Uint8 v) { return sf::Uint8(int(float(v) + float(255 - v) * 0.45f)); };
    return {lift(c.r), lift(c.g), lift(c.b), lift(c.a)};
}

// A linear search by id. It returns null when the id is absent, and callers then fall back to 0.
const mp::Member* findMember(const mp::Lobby& lobby, int id) {
    for (const mp::Member& member : lobby.members)
        if (member.id == id) return &member;
    return nullptr;
}

std::string standingLine(const mp::Member& member) {
    // "life" is singular only at exactly one.
    return member.name + "   " + std::to_string(member.lives) + (member.lives == 1 ? " life  " : " lives  ") +
           std::to_string(member.knockOuts) + " KO";
}

}  // namespace

void ZiroDarezaduza::drawMatchHud() {
    if (!inMatch) return;
    const sf::Color outline = kHudTextOutline;
    const bool battle = matchMode == MatchMode::Battle;
    const bool race = matchMode == MatchMode::Race || matchMode == MatchMode::AttackRace;
    const mp::Member* own = findMember(lobby, lobby.ownId);

    for (const NameTag& tag : nameTags) {
        // Tag coordinates are truncated to ints before being mapped into UI space.
        const sf::Vector2f at = toUiSpace({truncatedInt(tag.x), truncatedInt(tag.y)});
        drawText(tag.name, {at.x, at.y - 22.0f}, 15, lightened(tag.color), 1, 2.0f, outline);
        if (!battle) continue;
        for (int j = 0; j < kTagHearts; ++j)
            drawHeart({at.x - 26.0f + 18.0f * float(j), at.y - 2.0f}, 8.0f,
                      j < tag.hearts ? sf::Color(255, 60, 90) : sf::Color(60, 40, 50, 160));
    }

    if (battle) {
        drawRect({360.0f, 8.0f}, {240.0f, 50.0f}, kHudPanelFill, kHudPanelEdge, 1.5f);
        drawText(clockText(ceilSeconds(kBattleLength - lobby.matchClock, kBattleSeconds)), {480.0f, 10.0f}, 24,
                 sf::Color::White, 1, 2.0f, outline);
        // Negative lives are shown as 0.
        drawText("Lives " + std::to_string(std::max(matchLives, 0)) + "     KOs " +
                     std::to_string(own ? own->knockOuts : 0),
                 {480.0f, 36.0f}, 14, sf::Color(255, 220, 120), 1, 1.0f, outline);
        float y = 70.0f;
        for (const mp::Member& member : lobby.members) {
            // Members out of lives are grey, the own member is gold and the rest are pale.
            const sf::Color color = member.lives < 1                 ? sf::Color(150, 150, 160)
                                    : member.id == lobby.ownId ? kGold
                                                               : sf::Color(235, 235, 250);
            drawText(standingLine(member), {944.0f, y}, 13, color, 2, 1.5f, outline);
            y += 18.0f;
        }
    } else if (race) {
        drawRect({350.0f, 8.0f}, {260.0f, 50.0f}, kHudPanelFill, kHudPanelEdge, 1.5f);
        std::string place = "Finished!";
        if (!reachedGoal) {
            const float ownProgress = own ? own->progress : 0.0f;
            // Counts only members in the same match with strictly more progress, so ties don't
            // push the player down: two ahead gives place 3.
            int ahead = 0;
            for (const mp::Member& member : lobby.members)
                if (member.id != lobby.ownId && member.matchNumber == matchNumber && member.progress > ownProgress)
                    ++ahead;
            place = std::to_string(ahead + 1) + ordinalSuffix(ahead + 1) + " place";
        }
        drawText(place, {480.0f, 10.0f}, 24, kGold, 1, 2.0f, outline);
        drawText(clockText(ceilSeconds(matchClock, kLongestClock)) + "   " +
                     (matchMode == MatchMode::AttackRace ? "Attack Race" : "Race"),
                 {480.0f, 36.0f}, 14, sf::Color::White, 1, 1.0f, outline);
        // The stun shown is player 0's.
        if (players[0].state.stunTimer > 0.0f)
            drawText("Spun out!", {480.0f, 200.0f}, 30, sf::Color(255, 200, 90), 1, 3.0f, outline);
        if (reachedGoal)
            drawText("Waiting for the others to finish...", {480.0f, 96.0f}, 17, sf::Color::White, 1, 2.0f, outline);
    } else {
        std::string names;
        for (const mp::Member& member : lobby.members) {
            if (member.id == lobby.ownId) continue;
            // The other members' names, comma-joined.
            names += (names.empty() ? "" : ", ") + member.name;
        }
        drawText("Together with " + (names.empty() ? std::string("nobody yet") : names), {940.0f, 112.0f}, 14,
                 sf::Color(200, 255, 220), 2, 2.0f, outline);
    }

    if (matchCountdown > 0.0f) {
        // The number changes at half seconds: 2.4 gives ceil(1.9) = 2, 2.6 gives 3, and below 0.5
        // it shows GO!.
        const int n = truncatedInt(std::ceil(matchCountdown - 0.5f));
        const float f = matchCountdown - std::floor(matchCountdown);
        // The size pulses with the fractional part: f = 0.5 gives (0.2 + 1) x 70 = 84.
        drawText(n >= 1 ? std::to_string(n) : "GO!", {480.0f, 170.0f}, unsigned(truncatedInt((f * 0.4f + 1.0f) * 70.0f)),
                 kCountdownYellow, 1, 5.0f, outline);
        drawText(battle ? "Battle in " + stage.name : mp::modeName(matchMode) + ": " + stage.name, {480.0f, 280.0f}, 22,
                 sf::Color::White, 1, 3.0f, outline);
        drawText(modeBlurb(matchMode), {480.0f, 314.0f}, 16, sf::Color(220, 230, 255), 1, 2.0f, outline);
    } else if (matchClock < 1.0f && matchMode != MatchMode::Together) {
        sf::Color go = kCountdownYellow;
        go.a = alphaOf(1.0f - matchClock);
        drawText("GO!", {480.0f, 170.0f}, 70, go, 1, 5.0f, outline);
    }

    if (outOfMatch)
        drawText("You're out - watching the battle", {480.0f, 120.0f}, 22, sf::Color(255, 160, 160), 1, 3.0f, outline);

    // Notes stack 22 px apart from y 140 and fade over their last second.
    float y = 140.0f;
    for (const MatchNote& note : matchNotes) {
        drawText(note.text, {480.0f, y}, 16, sf::Color(255, 255, 255, alphaOf(std::min(note.timeLeft, 1.0f))), 1, 2.0f,
                 outline);
        y += 22.0f;
    }
}
