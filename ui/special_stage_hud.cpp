/*
 * Draws the special stage's 2D overlay over the run: the world title, the orb count, the quota for
 * the next gate, a progress bar with a mark for each gate, the centre message and early help text.
 * Every value is read from specialStage, and nothing is written back. Colours that cycle are
 * driven by animClock, and the help text depends on stateTime.
 */
#include <algorithm>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "render/figure_colors.h"
#include "ui/hud_shapes.h"
#include "ui/packed_color.h"

namespace {

const sf::Color kOutline(0, 0, 0, 200);
const sf::Color kSoftWhite(255, 255, 255, 220);
const sf::Color kOrbGold(255, 220, 60);
const sf::Color kQuotaShort(255, 200, 120);
const sf::Color kQuotaMet(140, 255, 170);
const sf::Color kBarBack(255, 255, 255, 50);
const sf::Color kFailedRed(255, 140, 140);

constexpr float kBarLeft = 200.0f;
constexpr float kBarTop = 510.0f;
constexpr float kBarWidth = 560.0f;
constexpr float kBarHeight = 8.0f;

constexpr float kHelpShownFor = 4.0f;

// Wraps cyclingColor at full alpha so the progress fill and the win message share one colour
// cycle.
sf::Color cycling(float phase) { return toSfColor(cyclingColor(phase, 255)); }

}  // namespace

// The run's 2D layer: title, orbs held, the next gate's quota, progress with gate marks,
// the centre message and, for the first seconds, how to play.
void ZiroDarezaduza::drawSpecialStageHud() {
    const SpecialStage& stage = specialStage;
    const sf::Color none = sf::Color::Transparent;

    drawText("Special Stage: " + worldInfo(stage.world).name, {480.0f, 16.0f}, 18, kSoftWhite, 1, 2.0f, kOutline);

    drawConvexShape(renderTarget, drawLog, {{0.0f, -11.0f}, {8.0f, 0.0f}, {0.0f, 11.0f}, {-8.0f, 0.0f}}, {36.0f, 40.0f},
                    kOrbGold);
    drawText(std::to_string(stage.orbs), {52.0f, 24.0f}, 28, sf::Color::White, 0, 2.0f, kOutline);

    // The quota line shows only while gatesPassed is a valid gate index, so it disappears once
    // every gate has been passed.
    if (stage.gatesPassed >= 0 && stage.gatesPassed < kSpecialGateCount) {
        const int quota = stage.quotas[std::size_t(stage.gatesPassed)];
        const std::string line =
            "Gate " + std::to_string(stage.gatesPassed + 1) + ": " + std::to_string(quota) + " orbs";
        drawText(line, {936.0f, 24.0f}, 22, stage.orbs < quota ? kQuotaShort : kQuotaMet, 2, 2.0f, kOutline);
    }

    // A non-positive stage length gives zero progress instead of a division by zero.
    const float progress = stage.length > 0.0f ? std::clamp(stage.distance / stage.length, 0.0f, 1.0f) : 0.0f;
    drawRect({kBarLeft, kBarTop}, {kBarWidth, kBarHeight}, kBarBack, none, 0.0f);
    drawRect({kBarLeft, kBarTop}, {kBarWidth * progress, kBarHeight}, cycling(animClock * 2.0f), none, 0.0f);
    for (int k = 0; k < kSpecialGateCount; ++k) {
        const float share = stage.length > 0.0f ? stage.gatePositions[std::size_t(k)] / stage.length : 0.0f;
        // Each 4 px mark is centred on its gate's share of the bar; a gate at 250 of 1000 gives
        // 200 + 0.25 * 560 - 2 = 338.
        const float mark = kBarLeft + share * kBarWidth - 2.0f;
        // A mark turns green once gatesPassed exceeds its index, meaning that gate has been
        // passed.
        drawRect({mark, 504.0f}, {4.0f, 20.0f}, stage.gatesPassed > k ? kQuotaMet : sf::Color::White, none, 0.0f);
    }

    if (stage.messageTimer > 0.0f && !stage.message.empty()) {
        // A win shows a larger message in the cycling colour, while other messages are red if
        // failed and white otherwise.
        if (stage.won)
            drawText(stage.message, {480.0f, 170.0f}, 32, cycling(animClock * 4.0f), 1, 3.0f, kOutline);
        else
            drawText(stage.message, {480.0f, 170.0f}, 26, stage.failed ? kFailedRed : sf::Color::White, 1, 3.0f,
                     kOutline);
    }

    // The help line shows only for the first 4 seconds of stateTime.
    if (stateTime < kHelpShownFor)
        drawText("Left / Right to steer, Space to jump. Gather orbs, dodge the silence mines!", {480.0f, 476.0f}, 15,
                 kSoftWhite, 1, 2.0f, kOutline);
}
