/*
 * Collects compass targets for the current player, places each with placeCompassMarker, then
 * stacks overlapping labels with stackCompassRows and draws them on a strip at the top of the
 * view. Arenas 0 to 3 are the guardian regions and arena 4 is the boss's; a target whose warpOpen
 * is set is left out.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "ui/compass_layout.h"
#include "ui/hud_colors.h"
#include "ui/packed_color.h"

// The compass strip: the unbeaten guardians, the boss once they are all beaten, and the
// Crossroads while the player is away from it.

namespace {

constexpr std::size_t kRegionArenas = 4;
constexpr std::size_t kBossArena = 4;
constexpr float kRowHeight = 30.0f;

}  // namespace

void ZiroDarezaduza::drawCompass() {
    // Nothing is drawn during an arena fight or when the level has no boss arena, which also keeps
    // indices 0 to 4 below in range.
    if (arenaFightOn || level.arenas.size() <= kBossArena) return;
    drawRect({270.0f, 8.0f}, {420.0f, 24.0f}, sf::Color(15, 12, 35, 150), sf::Color(255, 255, 255, 70), 1.0f);
    // A thin tick from x 479 to 481 marks the heading, matching kCompassCentreX of 480.
    drawRect({479.0f, 8.0f}, {2.0f, 24.0f}, sf::Color(255, 255, 255, 120), sf::Color::Transparent, 0.0f);

    std::vector<CompassMarker> markers;
    const Vec3 from = currentPlayer->state.pos;
    auto addCompassMarker = [&](const Vec3& target, const std::string& label, sf::Color color) {
        if (std::optional<CompassMarker> marker = placeCompassMarker(from, currentCamera.yaw, target, label, color))
            markers.push_back(std::move(*marker));
    };
    const sf::Color accent = toSfColor(worldInfo(level.world).accentColor);
    for (std::size_t a = 0; a < kRegionArenas; ++a)
        if (!level.arenas[a].warpOpen)
            addCompassMarker(level.arenas[a].centre, "Guardian " + std::to_string(a + 1), accent);
    // The boss shows only after all guardians are beaten and until its own warp opens.
    if (unbeatenGuardianCount() == 0 && !level.arenas[kBossArena].warpOpen)
        addCompassMarker(level.arenas[kBossArena].centre, "BOSS", sf::Color(255, 110, 110));
    if (!atCrossroads) addCompassMarker(level.startPoint, "Crossroads", sf::Color(200, 230, 255));

    // stackCompassRows expects markers sorted by x; the stable sort keeps insertion order for
    // equal x.
    std::stable_sort(markers.begin(), markers.end(),
                     [](const CompassMarker& a, const CompassMarker& b) { return a.x < b.x; });
    const std::vector<int> rows = stackCompassRows(markers);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const CompassMarker& marker = markers[i];
        // Each stacked row moves the label and its distance line down 30 units.
        const float rowTop = kRowHeight * float(rows[i]);
        drawText(marker.label, {marker.x, 10.0f + rowTop}, 15, marker.color, 1, 2.0f, kHudTextOutline);
        if (!marker.offStrip)
            drawText(marker.distance, {marker.x, 28.0f + rowTop}, 12, sf::Color(230, 230, 245, 200), 1, 1.5f,
                     sf::Color(0, 0, 0, 160));
    }
}
