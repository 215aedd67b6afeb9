/*
 * Draws one local player's on-screen status and, for the golden-wings hero, the extra power HUD.
 * Both drawers read the player's data from currentPlayer and the hero from currentHero, while
 * playerIndex only chooses the panel layout and whether player-one-only prompts appear. The caller
 * therefore has to point currentPlayer and currentHero at the matching player before each call.
 * Layout positions come from playerPanelLayout, and a hero index outside the hero table simply
 * hides every hero-dependent part.
 */
#include <algorithm>
#include <string>

#include "app/controls/key_names.h"
#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "ui/hud_colors.h"
#include "ui/hud_fades.h"
#include "ui/hud_layout.h"
#include "ui/packed_color.h"

// One local player's status block (hearts, mastery, tags, hero strip with the ability's
// cooldown, prompts, the fall fade) and Viz's golden power HUD, each for the current player.

namespace {

const sf::Color kGold(255, 220, 90);
constexpr int kFormShards = 10;
constexpr int kFormSparks = 50;
constexpr float kBreathCooldownFull = 2.5f;

// Returns null instead of indexing out of range, and the drawers below test it before touching
// hero fields.
const HeroInfo* heroRow(int hero) {
    if (hero < 0 || hero >= heroCount()) return nullptr;
    return &heroTable()[std::size_t(hero)];
}

// The display names of an action's bound keys joined by " / "; "(none)" when no key is bound.
std::string boundKeyNames(const controls::Controls& bindings, int action) {
    std::string names;
    if (action >= 0 && action < int(bindings.actions.size()))
        for (const int key : bindings.actions[std::size_t(action)].keys) {
            // -1 marks an empty key slot and is left out, so a single bound key gives just its
            // name with no separator.
            if (key == -1) continue;
            if (!names.empty()) names += " / ";
            names += keyName(key);
        }
    return names.empty() ? "(none)" : names;
}

}  // namespace

void ZiroDarezaduza::drawPlayerPanel(int playerIndex) {
    const PlayerState& state = currentPlayer->state;
    const PlayerPanelLayout layout = playerPanelLayout(playerIndex, twoPlayerMode);
    const float ox = layout.originX, x0 = layout.heartsX, mx = layout.masteryX;
    const HeroInfo* hero = heroRow(currentHero);

    // Hearts are spaced 38 px apart; the first `hearts` of them are red and the rest of maxHearts
    // are drawn dim.
    for (int k = 0; k < state.maxHearts; ++k)
        drawHeart({x0 + 38.0f * float(k), 20.0f}, 18.0f,
                  k < state.hearts ? sf::Color(255, 60, 90) : sf::Color(60, 40, 50, 180));

    drawText(masteryLabel(state.masteryLevel), {mx, 420.0f}, 14, kGold, 0, 2.0f, kHudTextOutline);
    drawRect({mx + 118.0f, 427.0f}, {100.0f, 7.0f}, sf::Color(0, 0, 0, 110), kHudNoOutline, 0.0f);
    // The bar fill is skipped when the hero has no entry in masteryXp, leaving only the dark track
    // drawn above.
    if (hero && currentHero < int(masteryXp.size())) {
        const float fraction = masteryBarFraction(state.masteryLevel, masteryXp[std::size_t(currentHero)]);
        drawRect({mx + 118.0f, 427.0f}, {100.0f * fraction, 7.0f}, kGold, kHudNoOutline, 0.0f);
    }

    if (twoPlayerMode && hero)
        drawText(playerIndex == 1 ? "P2" : "P1", {x0 - 4.0f, 44.0f}, 13, toSfColor(hero->color), 0, 2.0f,
                 kHudTextOutline);
    if (state.shield) drawText("Shield", {x0 + 22.0f, 44.0f}, 15, sf::Color(140, 210, 255), 0, 2.0f, kHudTextOutline);

    drawRect({ox + 16.0f, 474.0f}, {250.0f, 50.0f}, kHudPanelFill, kHudPanelEdge, 1.5f);
    if (hero) {
        const sf::Color heroColor = toSfColor(hero->color);
        drawText(hero->name + "  -  " + hero->abilityName, {ox + 28.0f, 480.0f}, 17, heroColor, 0, 2.0f,
                 kHudTextOutline);
        const float ready = abilityReadiness(hero->ability, state.abilityCooldown);
        drawRect({ox + 28.0f, 508.0f}, {226.0f, 8.0f}, sf::Color(255, 255, 255, 40), kHudNoOutline, 0.0f);
        // The fill switches to the hero's colour only when readiness is exactly 1.0; any partial
        // value stays grey.
        drawRect({ox + 28.0f, 508.0f}, {226.0f * ready, 8.0f}, ready == 1.0f ? heroColor : sf::Color(200, 200, 210),
                 kHudNoOutline, 0.0f);
    }

    if (state.spinCharging)
        drawText("Revving... let go!", {ox + layout.width / 2.0f, 400.0f}, 18, sf::Color::White, 1, 2.0f,
                 kHudTextOutline);
    // The form prompt appears only for player one, and only once 10 verse shards and 50 sparks are
    // held.
    if (state.form)
        drawText("MULTIVERSAL FORM", {ox + 28.0f, 448.0f}, 18, formCycleColor(animClock), 0, 2.0f, kHudTextOutline);
    else if (playerIndex == 0 && verseShardCount() >= kFormShards && sparks >= kFormSparks)
        drawText("Press F for the Multiversal Form", {ox + 28.0f, 452.0f}, 13, sf::Color(255, 255, 255, 200), 0, 2.0f,
                 kHudTextOutline);

    // In two-player mode the fade covers only this player's 480 px half; otherwise it covers the
    // whole screen with a margin on every side.
    if (state.deathTimer > 0.0f) {
        const sf::Color black(0, 0, 0, fallFadeAlpha(state.deathTimer));
        if (twoPlayerMode)
            drawRect({ox, -200.0f}, {480.0f, 940.0f}, black, kHudNoOutline, 0.0f);
        else
            drawRect({-200.0f, -200.0f}, {1360.0f, 940.0f}, black, kHudNoOutline, 0.0f);
    }
}

void ZiroDarezaduza::drawGoldenPowersHud(int playerIndex) {
    const HeroInfo* hero = heroRow(currentHero);
    // Only a hero with the GoldenWings ability gets this HUD; all others, and an invalid hero,
    // draw nothing.
    if (!hero || hero->ability != AbilityKind::GoldenWings) return;
    const PlayerState& state = currentPlayer->state;
    const PlayerPanelLayout layout = playerPanelLayout(playerIndex, twoPlayerMode);
    const float ox = layout.originX, w = layout.width, px = layout.powerPanelX;

    if (state.domainTimer > 0.0f) {
        drawRect({ox, -200.0f}, {w, 940.0f}, sf::Color(255, 190, 40, domainTintAlpha(state.domainTimer)), kHudNoOutline,
                 0.0f);
        const DomainTitles titles = domainTitles(state.domainTimer);
        if (titles.shown) {
            const sf::Uint8 l = titles.alpha;
            drawText("DOMAIN EXPANSION", {ox + w / 2.0f, 236.0f}, titles.domainSize, sf::Color(255, 250, 225, l), 1,
                     3.0f, sf::Color(110, 60, 0, l));
            drawText("GOLDEN RAIN", {ox + w / 2.0f, 276.0f}, titles.rainSize, sf::Color(255, 200, 40, l), 1, 4.0f,
                     sf::Color(90, 45, 0, l));
        }
    }

    drawRect({px, 350.0f}, {220.0f, 64.0f}, kHudPanelFill, kHudPanelEdge, 1.5f);
    auto drawPowerBar = [&](float offset, const std::string& label, float fraction, sf::Color color) {
        drawText(label, {px + 10.0f, 347.0f + offset}, 12, sf::Color(255, 238, 190), 0, 2.0f, kHudTextOutline);
        drawRect({px + 110.0f, 350.0f + offset}, {100.0f, 8.0f}, sf::Color(0, 0, 0, 130), kHudNoOutline, 0.0f);
        // Each fraction is clamped to 0..1 here, so a gauge past its full value never overdraws
        // the 100 px track.
        drawRect({px + 110.0f, 350.0f + offset}, {100.0f * std::clamp(fraction, 0.0f, 1.0f), 8.0f}, color,
                 kHudNoOutline, 0.0f);
    };
    const bool ready = goldenRainReady(state.rainGauge, state.domainTimer);
    drawPowerBar(10.0f, "FLIGHT", state.flightGauge / kFlightGaugeFull, sf::Color(255, 200, 50));
    // The breath bar fills as its cooldown runs down; a cooldown of 1.0 s gives 1 - 1.0/2.5 = 0.6,
    // so a 60 px fill.
    drawPowerBar(29.0f, "BREATH", 1.0f - state.breathCooldown / kBreathCooldownFull, sf::Color(255, 150, 40));
    drawPowerBar(48.0f, ready ? "RAIN READY!" : "GOLDEN RAIN", goldenRainFraction(state.rainGauge, state.domainTimer),
                 goldenRainColor(ready, animClock));

    // The key prompt and the bridge message are drawn once, for player one only, so they do not
    // appear twice in two-player mode.
    if (playerIndex != 0) return;
    if (ready)
        drawText("Press " + boundKeyNames(controls, controls::GoldenRain) + ": Domain Expansion!", {px + 4.0f, 332.0f},
                 13, sf::Color(255, 230, 140), 0, 2.0f, kHudTextOutline);
    if (bridgeMessageTimer > 0.0f)
        drawText(bridgeMessageText, {480.0f, 150.0f}, 18, sf::Color(255, 220, 120), 1, 2.0f, kHudTextOutline);
}
