/*
 * Turns game state into HUD draw calls each frame through drawHud, which calls a chain of
 * file-local helpers in a fixed order. Each helper takes the game object, reads its timers, flags,
 * level gates, chases and content tables, and returns early when its condition fails, so most
 * helpers draw nothing on a given frame. Timed items turn their timer into an alpha through
 * fadeByte, scaleAlpha or fadedTableColor, so they fade as the timer runs down. Some helpers read
 * players[0] or currentPlayer, which is why drawHud makes player 0 current before calling them.
 */
#include <algorithm>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/boss_table.h"
#include "content/chapter_table.h"
#include "content/world_table.h"
#include "level/paths.h"
#include "ui/chase_vignette.h"
#include "ui/hud_colors.h"
#include "ui/hud_fades.h"
#include "ui/hud_shapes.h"

// The in-game HUD over the 3D view: each local player's panel, then the chapter's counters,
// banners and hints, the boss and puzzle banners and the debug overlay, later items over
// earlier ones. It only reads state, and leaves local player 0 current.

namespace {

// Used here only as the total shown in the guard wave banner; the wave number itself comes from
// guardWaves.wavesDone.
constexpr int kGuardWaveCount = 3;
// Total guardians on the hub line; the beaten count is this minus unbeatenGuardianCount(), so one
// unbeaten guardian reads 3/4.
constexpr int kGuardianCount = 4;
// The region index that gets boss wording in the hub line and region banner instead of a numbered
// region.
constexpr int kBossRegion = 4;
// Seconds on chapterClock: the title card shows while the clock is below 4, the world tip strictly
// between 1 and 9, and the controls hint below 16.
constexpr float kTitleCardTime = 4.0f;
constexpr float kWorldTipStart = 1.0f;
constexpr float kWorldTipEnd = 9.0f;
constexpr float kControlsHintTime = 16.0f;

// A bounds-checked lookup, so a currentRegion outside the gate list (for example a negative one)
// gives nullptr instead of indexing past the vector. Callers draw nothing on null.
const RegionGate* gateOf(const Level& level, int region) {
    if (region < 0 || region >= int(level.gates.size())) return nullptr;
    return &level.gates[std::size_t(region)];
}

void drawSparksCounter(ZiroDarezaduza& game) {
    // The diamond goes through the hud_shapes helpers so the draw log records it too; the count
    // text sits to its right.
    drawConvexShape(game.renderTarget, game.drawLog, {{0.0f, -9.0f}, {7.0f, 0.0f}, {0.0f, 9.0f}, {-7.0f, 0.0f}},
                    {152.0f, 34.0f}, sf::Color(255, 220, 60));
    game.drawText(std::to_string(game.sparks), {166.0f, 20.0f}, 22, sf::Color::White, 0, 2.0f, kHudTextOutline);
}

void drawGuardWaveBanner(ZiroDarezaduza& game) {
    const GuardWaves& guards = game.guardWaves;
    const int row = guards.pendingBossRow;
    // Shows only during an arena fight before the boss fight starts, with a pending boss row of 0
    // or more and at least one wave done.
    if (!game.arenaFightOn || game.bossFight || row < 0 || guards.wavesDone <= 0) return;
    // Guards the bossTable index, so an out-of-range row draws nothing.
    if (row >= int(bossTable().size())) return;
    game.drawText(bossTable()[std::size_t(row)].name + "'s guards  -  wave " + std::to_string(guards.wavesDone) +
                      " / " + std::to_string(kGuardWaveCount),
                  {480.0f, 96.0f}, 26, sf::Color(255, 100, 100), 1, 3.0f, kHudTextOutline);
    game.drawText("Break them all to reach it!", {480.0f, 130.0f}, 16, sf::Color::White, 1, 2.0f, kHudTextOutline);
}

void drawMasteryToast(ZiroDarezaduza& game) {
    const float t = game.masteryToastTimer;
    // Written as !(t > 0) so that a NaN timer also skips the toast.
    if (!(t > 0.0f)) return;
    // Full opacity until the last half second, then a linear fade: t = 0.25 gives fade 0.5.
    const float fade = std::min(2.0f * t, 1.0f);
    const bool detail = !game.masteryToastDetail.empty();
    // The panel grows from 44 to 72 high to make room for the detail line at y 198.
    game.drawPanel({200.0f, 160.0f}, {560.0f, detail ? 72.0f : 44.0f}, kHudPanelFill);
    game.drawText("MASTERY UP!  " + game.masteryToastText, {480.0f, 166.0f}, 22,
                  scaleAlpha(sf::Color(255, 220, 90), fade), 1, 3.0f, kHudTextOutline);
    if (detail)
        game.drawText(game.masteryToastDetail, {480.0f, 198.0f}, 15, scaleAlpha(sf::Color::White, fade), 1, 1.0f,
                      kHudTextOutline);
}

// "The Crossroads", or the region the players are in; empty when that region has no gate.
std::string whereLabel(const ZiroDarezaduza& game) {
    if (game.atCrossroads) return "The Crossroads";
    const RegionGate* gate = gateOf(game.level, game.currentRegion);
    if (!gate) return {};
    // Other regions show a 1-based number, so currentRegion 2 reads "Region 3: " followed by the
    // gate name.
    if (game.currentRegion == kBossRegion) return "Boss region: " + gate->name;
    return "Region " + std::to_string(game.currentRegion + 1) + ": " + gate->name;
}

void drawHubLine(ZiroDarezaduza& game) {
    const std::string label = whereLabel(game);
    if (label.empty()) return;
    // For example 4 guardians with 1 unbeaten gives 3, shown as "Guardians 3/4".
    const int beaten = kGuardianCount - game.unbeatenGuardianCount();
    // The line's height depends only on player 0's shield, even in two-player mode.
    const float y = game.players[0].state.shield ? 80.0f : 60.0f;
    game.drawText(label + "   Guardians " + std::to_string(beaten) + "/" + std::to_string(kGuardianCount), {22.0f, y},
                  15, sf::Color(235, 235, 250), 0, 2.0f, kHudTextOutline);
}

void drawRegionBanner(ZiroDarezaduza& game) {
    const float t = game.regionBannerTimer;
    if (!(t > 0.0f)) return;
    // Fades over the last two thirds of a second: t = 0.4 gives 0.6, which fadeByte turns into
    // alpha 153.
    const float fade = std::min(1.5f * t, 1.0f);
    // The same byte feeds both the text colours and fadedOutline, so text and outline fade
    // together.
    const sf::Uint8 a = fadeByte(fade);
    const sf::Color white(255, 255, 255, a);
    const sf::Color accent = fadedTableColor(worldInfo(game.level.world).accentColor, fade);

    // The crossroads case returns early. Its second line depends on whether any guardian is still
    // unbeaten.
    if (game.atCrossroads) {
        game.drawText("The Crossroads", {480.0f, 190.0f}, 38, white, 1, 3.0f, fadedOutline(a));
        game.drawText(game.unbeatenGuardianCount() > 0 ? "Pick a region and set off. Its guardian waits at the far end."
                                                       : "Every guardian is beaten. The way to the boss is open!",
                      {480.0f, 240.0f}, 17, accent, 1, 2.0f, fadedOutline(a));
        return;
    }
    const int region = game.currentRegion;
    const RegionGate* gate = gateOf(game.level, region);
    // A region without a gate gets no banner.
    if (!gate) return;
    // Region index 1 reads "Region 2 of 4"; the ternary yields a std::string in both branches.
    game.drawText(region == kBossRegion ? "The boss's region" : "Region " + std::to_string(region + 1) + " of 4",
                  {480.0f, 170.0f}, 20, white, 1, 2.0f, fadedOutline(a));
    game.drawText(gate->name, {480.0f, 196.0f}, 38, white, 1, 3.0f, fadedOutline(a));
    const std::string kind = regionKindName(gate->kind);
    // Region kinds with an empty name get no kind line.
    if (!kind.empty())
        game.drawText(kind + ": " + regionKindHint(gate->kind), {480.0f, 246.0f}, 17, accent, 1, 2.0f, fadedOutline(a));
}

// A chase counts as running from its start until the players escape it. Both the vignettes and the
// warning use this test.
bool chaseRunning(const SilenceChase& chase) { return chase.started && !chase.escaped; }

void drawChaseOverlay(ZiroDarezaduza& game) {
    // One vignette per local player per running chase, each measured from that player's own
    // position along the chase path; closeness 0 or below draws nothing.
    for (int player = 0; player < game.localPlayerCount(); ++player) {
        const Vec3& position = game.players[std::size_t(player)].state.pos;
        for (const SilenceChase& chase : game.level.chases) {
            if (!chaseRunning(chase)) continue;
            const float closeness = chaseCloseness(pathDistanceOf(chase.path, position), chase.distance);
            if (closeness > 0.0f)
                drawVertexStrip(game.renderTarget, game.drawLog,
                                chaseVignetteStrip(closeness, player, game.twoPlayerMode));
        }
    }
    // The warning and gap bar are drawn at fixed positions for each running chase. The gap is
    // measured from currentPlayer, which drawHud has set to player 0.
    for (const SilenceChase& chase : game.level.chases) {
        if (!chaseRunning(chase)) continue;
        game.drawText("The silence is coming! Run!", {480.0f, 70.0f}, 22, sf::Color(255, 120, 120), 1, 3.0f,
                      kHudTextOutline);
        const float gap = chaseGapFraction(pathDistanceOf(chase.path, game.currentPlayer->state.pos), chase.distance);
        // A dark 300 px backing, then the filled part scaled by gap. Below 0.3 the fill turns red:
        // gap 0.25 draws 75 px in red.
        game.drawRect({330.0f, 102.0f}, {300.0f, 8.0f}, sf::Color(0, 0, 0, 150), kHudNoOutline, 0.0f);
        game.drawRect({330.0f, 102.0f}, {300.0f * gap, 8.0f}, gap < 0.3f ? sf::Color(255, 70, 70) : sf::Color::White,
                      kHudNoOutline, 0.0f);
    }
}

void drawChapterTitleCard(ZiroDarezaduza& game) {
    const float t = game.chapterClock;
    // Shows only in the first 4 s of the chapter, when the players start at region 0 and are not
    // in a competitive match.
    if (!(t < kTitleCardTime) || game.startRegion != 0 || game.inCompetitiveMatch()) return;
    // Fades over the last two thirds of a second: at t = 3.6, (4 - 3.6) x 1.5 = 0.6.
    const float fade = std::min((kTitleCardTime - t) * 1.5f, 1.0f);
    const sf::Uint8 a = fadeByte(fade);
    const sf::Color white(255, 255, 255, a);
    // The start line appears only in levels that have region gates.
    if (!game.level.gates.empty())
        game.drawText("Start: The Crossroads", {480.0f, 262.0f}, 18, white, 1, 2.0f, fadedOutline(a));
    // The chapter number is 1-based. The title line is skipped when currentChapter falls outside
    // chapterTable.
    game.drawText("Chapter " + std::to_string(game.currentChapter + 1), {480.0f, 150.0f}, 22, white, 1, 2.0f,
                  fadedOutline(a));
    if (game.currentChapter >= 0 && game.currentChapter < int(chapterTable().size()))
        game.drawText(chapterTable()[std::size_t(game.currentChapter)].title, {480.0f, 180.0f}, 40, white, 1, 3.0f,
                      fadedOutline(a));
    const WorldInfo& world = worldInfo(game.level.world);
    game.drawText(world.name, {480.0f, 232.0f}, 20, fadedTableColor(world.accentColor, fade), 1, 2.0f, fadedOutline(a));
}

void drawWorldTip(ZiroDarezaduza& game) {
    const float t = game.chapterClock;
    // Hidden during arena fights and competitive matches.
    if (!(t > kWorldTipStart && t < kWorldTipEnd) || game.arenaFightOn || game.inCompetitiveMatch()) return;
    // fadeByte(9 - t) stays at 255 until the last second and reaches 0 at 9 s: t = 8.5 gives 127.
    game.drawText(worldHint(game.level.world), {480.0f, 430.0f}, 17,
                  sf::Color(255, 255, 255, fadeByte(kWorldTipEnd - t)), 1, 2.0f, kHudTextOutline);
}

void drawControlsHint(ZiroDarezaduza& game) {
    // Only in chapter 0, during its first 16 s, and outside any match.
    if (game.currentChapter != 0 || !(game.chapterClock < kControlsHintTime) || game.inMatch) return;
    const sf::Color color(255, 255, 255, 210);
    // The two-player text is longer, so it uses size 11 at the same y.
    if (!game.twoPlayerMode)
        game.drawText(
            "WASD move    Space jump    J / click spin    K / Shift ability    hold right mouse to turn the "
            "camera (or Q / E)    Esc pause",
            {480.0f, 514.0f}, 13, color, 1, 2.0f, kHudTextOutline);
    else
        game.drawText(
            "P1: WASD, Space jump, J spin, K ability, hold right mouse for camera     P2: arrows, Right Ctrl "
            "jump, Right Shift spin, Enter ability, Delete / Page Down camera",
            {480.0f, 514.0f}, 11, color, 1, 2.0f, kHudTextOutline);
}

void drawGustAndSlowLines(ZiroDarezaduza& game) {
    // Any horizontal gust component shows the line; the vertical component is not checked.
    const Vec3 gust = windGust(game.level);
    if (gust.x != 0.0f || gust.z != 0.0f)
        game.drawText("~ Gust! ~", {480.0f, 60.0f}, 18, sf::Color(220, 230, 255), 1, 2.0f, kHudTextOutline);
    // Both lines use y 60, so when a gust and slowed time coincide the second is drawn over the
    // first.
    if (game.slowTimer > 0.0f)
        game.drawText("Time slowed", {480.0f, 60.0f}, 18, sf::Color(255, 230, 170), 1, 2.0f, kHudTextOutline);
}

}  // namespace

void ZiroDarezaduza::drawHud() {
    // Each local player is made current before their golden powers HUD and panel are drawn.
    for (int player = 0; player < localPlayerCount(); ++player) {
        makePlayerCurrent(player);
        drawGoldenPowersHud(player);
        drawPlayerPanel(player);
    }
    // Makes player 0 current again so the shared items below, such as the chase gap bar that reads
    // currentPlayer, measure from player 0.
    makePlayerCurrent(0);

    // In two-player mode, a 3 px divider centred on x 480 between the halves.
    if (twoPlayerMode) drawRect({478.5f, -200.0f}, {3.0f, 940.0f}, sf::Color(10, 8, 26), kHudNoOutline, 0.0f);
    drawSparksCounter(*this);
    if (lostPageTaken)
        drawText("Lost Page found!", {940.0f, 20.0f}, 16, sf::Color(255, 240, 190), 2, 2.0f, kHudTextOutline);
    drawGuardWaveBanner(*this);
    drawFeatureHud();
    drawMasteryToast(*this);
    // The hub line and compass exist only in levels with region gates.
    if (!level.gates.empty()) {
        drawHubLine(*this);
        drawCompass();
    }
    drawRegionBanner(*this);
    drawChaseOverlay(*this);
    drawChapterTitleCard(*this);
    drawWorldTip(*this);
    drawControlsHint(*this);
    drawGustAndSlowLines(*this);
    drawBossAndPuzzleBanners();
    drawDebugOverlay();
}
