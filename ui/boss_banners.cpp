/*
 * Draws the boss and puzzle overlay for one frame, in a fixed order: the boss bar and name, the
 * boss intro card, the portal line, the puzzle panel for the room under the player, then the
 * solved, saved and beaten banners. Each layer has its own gate: bossFight and bossIntroTimer,
 * portalOpen, puzzleUnderPlayer(), and the solved, saved-toast and beaten timers. The helpers
 * guard the boss table row and build the puzzle panel's status and help texts from each puzzle's
 * kind and counters.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/boss_table.h"
#include "content/world_table.h"
#include "ui/hud_colors.h"
#include "ui/hud_fades.h"
#include "ui/hud_layout.h"
#include "ui/packed_color.h"

// The boss bar and name card, the portal line, the puzzle panel of the room the player
// stands in, and the solved, saved and beaten banners.

namespace {

const sf::Color kMint(140, 255, 190);
// Boss table rows from this index on are guardians rather than chapter bosses.
constexpr int kFirstGuardianRow = 20;
// Zero-based index of the last chapter, whose boss is called the final boss.
constexpr int kLastChapter = 19;
constexpr int kLightTiles = 9;
constexpr int kWordFragments = 3;

// Returns null for no fight or for a row outside the table, so callers never index past it.
const BossInfo* bossRowOf(const std::optional<BossFight>& fight) {
    if (!fight || fight->row < 0 || fight->row >= int(bossTable().size())) return nullptr;
    return &bossTable()[std::size_t(fight->row)];
}

int setCount(const std::vector<bool>& flags) { return int(std::count(flags.begin(), flags.end(), true)); }

// The brawl status passes the puzzle's index as the tag, so only that puzzle's living enemies are
// counted.
int livingEnemiesTagged(const Level& level, int tag) {
    int count = 0;
    for (const EnemySpawn& enemy : level.enemies) count += enemy.alive && enemy.tag == tag ? 1 : 0;
    return count;
}

std::string puzzleStatus(const Level& level, const Puzzle& puzzle, int index) {
    const int lit = setCount(puzzle.state);
    switch (puzzle.kind) {
    case PuzzleSwitches: {
        std::string status = std::to_string(lit) + " / " + std::to_string(puzzle.points.size()) + " switches";
        // The remaining seconds are appended after three spaces only while the countdown is above
        // zero.
        if (puzzle.countdown > 0.0f) status += "   " + std::to_string(secondsShown(puzzle.countdown)) + "s";
        return status;
    }
    case PuzzleCrystalOrder:
        // A non-negative showClock means the order is still being shown, so no progress count is
        // given yet.
        if (puzzle.showClock >= 0.0f) return "Watch...";
        return std::to_string(puzzle.progress) + " / " + std::to_string(puzzle.order.size());
    case PuzzleCrateShove: return "Shove it onto the plate";
    case PuzzleLightTiles: return std::to_string(lit) + " / " + std::to_string(kLightTiles) + " lit";
    case PuzzleBrawl:
        if (!puzzle.brawlStarted) return "Step in to start";
        // Taking the max with 1 makes the panel read "Wave 1" before the first wave has spawned,
        // for example "Wave 1 / 3   4 left".
        return "Wave " + std::to_string(std::max(puzzle.wavesSpawned, 1)) + " / " + std::to_string(puzzle.waves) +
               "   " + std::to_string(livingEnemiesTagged(level, index)) + " left";
    // Any other kind is read as the word fragment hunt and counts its found flags.
    default: return std::to_string(setCount(puzzle.found)) + " / " + std::to_string(kWordFragments) + " fragments";
    }
}

const char* puzzleHelp(const Puzzle& puzzle) {
    switch (puzzle.kind) {
    case PuzzleSwitches:
        // The timed wording is chosen when timeLimit is above zero.
        return puzzle.timeLimit > 0.0f ? "Press every switch before the time runs out. Some sit on pillars!"
                                       : "Press every switch to raise the bridge. Some sit on pillars!";
    case PuzzleCrystalOrder: return "Spin the crystals in the order they light up. Spin the stone to see it again.";
    case PuzzleCrateShove:
        return "Spin into the crate to shove it onto the glowing plate. Spin the stone to start over.";
    case PuzzleLightTiles:
        return "Spin on a tile to flip it and the tiles beside it. Light them all! The stone starts over.";
    case PuzzleBrawl: return "Enemies are coming in waves. Beat every last one of them!";
    default: return "Three word fragments are hidden down the side paths. Bring them all back!";
    }
}

}  // namespace

void ZiroDarezaduza::drawBossAndPuzzleBanners() {
    const BossInfo* boss = bossRowOf(bossFight);
    // The bar stays up while the fight is on and goes once the boss is gone.
    if (boss && bossFight->state != BossGone) {
        drawPanel({290.0f, 12.0f}, {380.0f, 56.0f}, kHudPanelFill);
        // The name colour is 40% of the way from the boss's accent toward white.
        const PackedColor nameColor = lerpColor(boss->accentColor, packColor(255, 255, 255), 0.4f);
        drawText(boss->name, {480.0f, 15.0f}, 19, toSfColor(nameColor), 1, 2.0f, kHudTextOutline);
        // One segment per hit the boss takes, red while k is below the remaining hp: with 5 hits
        // and 3 hp, segments 0 to 2 are red and 3 and 4 faint.
        for (int k = 0; k < boss->hits; ++k) {
            const BossSegment segment = bossSegment(k, boss->hits);
            drawRect({segment.x, 44.0f}, {segment.width, 12.0f},
                     k < bossFight->hp ? sf::Color(255, 80, 90) : sf::Color(255, 255, 255, 40), kHudNoOutline, 0.0f);
        }
        // Blinks in thirds of a second: shown while floor(animClock * 3) is even. At animClock 0.2
        // the product is 0.6, floor 0, so it shows; at 0.5 it is 1.5, floor 1, so it is hidden.
        if (bossFight->state == BossVulnerable && std::fmod(std::floor(animClock * 3.0f), 2.0f) == 0.0f)
            drawText("Weak spot open! Jump on it or spin into it!", {480.0f, 80.0f}, 18, sf::Color(255, 240, 120), 1,
                     2.0f, kHudTextOutline);
    }

    if (boss && bossIntroTimer > 0.0f) {
        // Fully opaque until the timer's last second, then fading with it.
        const float fade = std::min(bossIntroTimer, 1.0f);
        const sf::Uint8 a = fadeByte(fade);
        drawText(boss->name, {480.0f, 190.0f}, 46, sf::Color(255, 255, 255, a), 1, 3.0f, fadedOutline(a));
        drawText(boss->title, {480.0f, 246.0f}, 22, fadedTableColor(boss->accentColor, fade), 1, 2.0f, fadedOutline(a));
        // boss is non-null only when bossFight holds a value, so reading its row here is guarded;
        // the region number is shown one-based.
        const std::string role = bossFight->row >= kFirstGuardianRow
                                     ? "Guardian of region " + std::to_string(currentRegion + 1)
                                 : currentChapter == kLastChapter ? "The final boss"
                                                                  : "Chapter boss";
        drawText(role, {480.0f, 160.0f}, 18, sf::Color(255, 255, 255, a), 1, 2.0f, fadedOutline(a));
    }

    // Held back while the beaten banner shows, since that banner carries its own portal line.
    if (portalOpen && beatenBannerTimer <= 0.0f)
        drawText("Step into the portal!", {480.0f, 70.0f}, 20, sf::Color::White, 1, 2.0f, kHudTextOutline);

    const int index = puzzleUnderPlayer();
    // The index is checked against the puzzle list, and the kind against the known kinds, before
    // anything is read.
    if (index >= 0 && index < int(level.puzzles.size())) {
        const Puzzle& puzzle = level.puzzles[std::size_t(index)];
        if (!puzzle.solved && puzzle.kind >= 0 && puzzle.kind < kPuzzleKindCount) {
            drawRect({180.0f, 70.0f}, {600.0f, 78.0f}, kHudPanelFill, kHudPanelEdge, 1.5f);
            drawText(std::string("Puzzle: ") + puzzleKindName(puzzle.kind), {480.0f, 74.0f}, 19,
                     toSfColor(worldInfo(level.world).accentColor), 1, 2.0f, kHudTextOutline);
            drawText(puzzleHelp(puzzle), {480.0f, 100.0f}, 14, sf::Color(230, 230, 245), 1, 1.0f, kHudTextOutline);
            drawText(puzzleStatus(level, puzzle, index), {480.0f, 122.0f}, 16, sf::Color::White, 1, 2.0f,
                     kHudTextOutline);
        }
    }

    if (solvedBannerTimer > 0.0f)
        drawText("Solved! A bridge rises...", {480.0f, 160.0f}, 26, kMint, 1, 3.0f, kHudTextOutline);

    // The toast waits behind the beaten banner that comes with it.
    if (savedToastTimer > 0.0f && beatenBannerTimer <= 0.0f)
        drawText("Progress saved", {940.0f, 510.0f}, 15, sf::Color(200, 255, 220, fadeByte(savedToastTimer)), 2, 2.0f,
                 kHudTextOutline);

    if (beatenBannerTimer > 0.0f && beatenArena > 0) {
        // The banner's fade runs at 1.5 times its timer.
        const sf::Uint8 a = fadeByte(1.5f * beatenBannerTimer);
        // An arena below the gate count belongs to a guardian; any other beaten arena belongs to
        // the chapter boss.
        const bool guardian = beatenArena < int(level.gates.size());
        drawText(guardian ? "Guardian beaten!" : "Chapter boss beaten!", {480.0f, 150.0f}, 46,
                 sf::Color(255, 255, 255, a), 1, 4.0f, sf::Color(20, 60, 40, a));
        const int left = unbeatenGuardianCount();
        // For a guardian the line counts the guardians still unbeaten, or says the way to the boss
        // is open once none are left.
        const std::string next =
            !guardian  ? "Step into the portal!"
            : left > 0 ? std::to_string(left) + " guardians left. Step into the warp to go back to the Crossroads."
                       : "All four guardians are beaten! The way to the boss has risen. Step into the warp.";
        drawText(next, {480.0f, 208.0f}, 20, sf::Color(kMint.r, kMint.g, kMint.b, a), 1, 2.0f, fadedOutline(a));
    }
}
