#pragma once

#include <string>

#include <SFML/Graphics/Color.hpp>

#include "content/hero_table.h"

// Places and fractions of the HUD's panels and bars, apart from drawing.

// Where one local player's panel lies: its half of the screen and the left edges of its
// hearts, its mastery line and Viz's power panel. Player 1 of two sits at the right edge.
struct PlayerPanelLayout {
    float originX = 0.0f;
    float width = 960.0f;
    float heartsX = 22.0f;
    float masteryX = 28.0f;
    float powerPanelX = 16.0f;
};
PlayerPanelLayout playerPanelLayout(int playerIndex, bool twoPlayers);

// The mastery bar: full at the top level; otherwise the experience left over inside the
// level reached by the hero's experience alone, over the cost of the shown level.
float masteryBarFraction(int masteryLevel, int experience);
std::string masteryLabel(int masteryLevel);

// Seconds an ability needs to recharge fully; the cooldown bar's scale.
float abilityFullCooldown(AbilityKind ability);
// The ready part of the cooldown bar, 0..1; 1 when nothing is left.
float abilityReadiness(AbilityKind ability, float cooldownLeft);

// Viz's Golden Rain: full gauge and no Domain Expansion running.
bool goldenRainReady(float rainGauge, float domainTimer);
float goldenRainFraction(float rainGauge, float domainTimer);
sf::Color goldenRainColor(bool ready, float animClock);

// Whole seconds left as a countdown shows them: rounded up.
int secondsShown(float secondsLeft);

// The boss bar's hit-point segments: segment k of n starts at x and is width wide.
struct BossSegment {
    float x = 0.0f;
    float width = 0.0f;
};
BossSegment bossSegment(int index, int hits);

// A float in fixed notation with one decimal (60.0, -3.5).
std::string oneDecimal(float value);
