/*
 * Plays a chapter for the bot test by writing input each frame the way a player would.
 * chapterAutopilot chooses one behaviour per frame in a fixed order: fall handling, re-aiming
 * after a respawn, an optional trace, ambushes, route progress, then roaming, the boss fight or
 * guard waves. routeTarget indexes level.route and lastProgressTime records the last forward step,
 * both read by the bot scenario's stuck check. fellLogged and routePuzzle are reset around falls,
 * and traceRing keeps the last 30 trace lines for the stuck report.
 */
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/zirodarezaduza.h"
#include "content/boss_table.h"
#include "level/platform_motion.h"
#include "selftest/autopilot_geometry.h"
#include "selftest/test_env.h"

namespace {

// One trace line is written every 4 frames, about 15 per second at 60 frames per second.
constexpr int kTraceEvery = 4;  // frames
constexpr std::size_t kTraceLines = 30;
constexpr float kRespawnReach = 0.5f;
constexpr float kRespawnHeightMatch = 1.0f;
// Ambush enemies carry a tag of 1000 plus their ambush's index.
constexpr int kAmbushTagBase = 1000;
constexpr float kSpinReach = 1.8f;
constexpr float kStompReach = 2.6f;
constexpr float kBossCloseIn = 6.0f;
constexpr float kArenaRimMargin = 3.5f;
constexpr float kBossStrikeReach = 1.4f;
constexpr float kBossJumpReach = 3.0f;

bool verbose() { return testEnvFlag("VAVEZE_VERBOSE"); }

float bossSize(int row) {
    const std::vector<BossInfo>& table = bossTable();
    return table[std::size_t(std::clamp(row, 0, int(table.size()) - 1))].size;
}

}  // namespace

// One frame of play without a player: follow the main path, fight what must be fought,
// solve the puzzle underfoot, and log every fall.
void ZiroDarezaduza::chapterAutopilot() {
    // While the death timer runs, nothing else steers.
    if (currentPlayer->state.deathTimer > 0.0f) {
        logAutopilotFall();
        return;
    }
    // On the first frame after a death, fellLogged is still set, which triggers the re-aim.
    if (fellLogged) reaimAfterRespawn();
    if (verbose() && int(stepClock * 60.0f) % kTraceEvery == 0) traceAutopilotFrame();
    // An active ambush claims the whole frame, so route progress is not counted during it.
    if (fightAmbush()) return;
    advanceAlongRoute();
    if (!arenaFightOn)
        roamOutsideFights();
    else if (bossFight)
        fightArenaBoss();
    else
        fightGuardWaves();
}

// The platform the hero heads for, -1 when the route is too short to have one.
int ZiroDarezaduza::routeTargetPlatform() const {
    // Returns -1 for any out-of-range target, for example target 1 on a route with a single entry.
    if (routeTarget < 0 || std::size_t(routeTarget) >= level.route.size()) return -1;
    return level.route[std::size_t(routeTarget)];
}

void ZiroDarezaduza::logAutopilotFall() {
    const PlayerState& state = currentPlayer->state;
    // One line per fall, although deathTimer stays positive for many frames.
    if (!fellLogged) {
        std::ostringstream line;
        line << "  fell: target " << routeTarget << " (plat " << routeTargetPlatform() << ") lastLand "
             << state.lastPlatform << " respawn " << respawnPoint.x << "," << respawnPoint.y << "," << respawnPoint.z
             << " t " << chapterClock;
        logLine(line.str());
        if (verbose()) {
            std::ostringstream entry;
            for (const std::string& trace : traceRing) entry << "    " << trace << "\n";
            entry << "  fell: target " << routeTarget << " lastLand " << state.lastPlatform << " at " << state.pos.x
                  << "," << state.pos.y << "," << state.pos.z << " vel " << state.vel.x << "," << state.vel.y << ","
                  << state.vel.z << " t " << stepClock;
            logLine(entry.str());
        }
    }
    fellLogged = true;
    // The puzzle route is dropped on every dying frame, so it is chosen afresh after the respawn.
    routePuzzle = -1;
}

// Aims at the path platform after the one the hero came back on; a respawn on the hub keeps
// an aim further along.
void ZiroDarezaduza::reaimAfterRespawn() {
    fellLogged = false;
    const int last = int(level.route.size()) - 1;
    // The whole route is scanned, and the last entry that overlaps the respawn point within 0.5
    // and sits within 1 of its height decides the aim.
    for (int i = 0; i <= last; ++i) {
        const Platform* p = levelPlatform(level, level.route[std::size_t(i)]);
        if (!p || !platformOverlaps(*p, respawnPoint, kRespawnReach)) continue;
        if (!(std::fabs(p->pos.y - respawnPoint.y) < kRespawnHeightMatch)) continue;
        // For example, with target 5, a respawn on route[2] sets target 3, while a respawn on the
        // hub (i = 0) leaves it at 5; the hub resets the aim only when the target is already at
        // most 1.
        if (i > 0 || routeTarget <= 1) routeTarget = std::min(last, i + 1);
    }
    // This clears the landing from before the fall, so advanceAlongRoute waits for a new landing.
    currentPlayer->state.lastPlatform = -1;
}

void ZiroDarezaduza::traceAutopilotFrame() {
    const PlayerState& state = currentPlayer->state;
    std::ostringstream line;
    line << stepClock << ": pos " << state.pos.x << "," << state.pos.y << "," << state.pos.z << " vel " << state.vel.x
         << "," << state.vel.y << "," << state.vel.z << " g " << state.onGround << " on " << state.platform << " move "
         << input.moveX << "," << input.moveForward << " jump " << input.jumpPressed << " bump " << lastWallPlatform;
    if (const Platform* wall = levelPlatform(level, lastWallPlatform)) {
        line << " (" << wall->pos.x << "," << wall->pos.y << "," << wall->pos.z << " half " << wall->radius << "/"
             << wall->halfHeight << " look " << wall->role << " round " << int(wall->round) << ")";
    }
    traceRing.push_back(line.str());
    while (traceRing.size() > kTraceLines) traceRing.pop_front();
    // Clearing this means the next trace shows only wall bumps recorded since this one.
    lastWallPlatform = -1;
}

// A running ambush takes the whole frame: at its nearest enemy, spinning or stomping.
bool ZiroDarezaduza::fightAmbush() {
    int spot = -1;
    // Only the first active, unbeaten ambush in list order is fought.
    for (std::size_t i = 0; i < level.ambushes.size(); ++i) {
        if (level.ambushes[i].active && !level.ambushes[i].beaten) {
            spot = int(i);
            break;
        }
    }
    if (spot < 0) return false;

    const PlayerState& state = currentPlayer->state;
    const int tag = spot + kAmbushTagBase;
    const NearestEnemy target =
        nearestEnemy(level, state.pos, [tag](const EnemySpawn& e) { return e.alive && e.tag == tag; });
    // If no tagged enemy is alive yet, the hero stands still but the frame is still claimed.
    if (target.index < 0) {
        setMoveFromWorldDir({});
        return true;
    }
    const EnemySpawn enemy = level.enemies[std::size_t(target.index)];
    setMoveFromWorldDir(flatUnit(enemy.pos - state.pos));
    // Shield and bomber enemies are jumped on within 2.6 while the hero is grounded; other kinds
    // are spun at within 1.8 once the spin is ready.
    if (enemy.kind != EnemyShield && enemy.kind != EnemyBomber) {
        if (target.distance < kSpinReach && state.spinCooldown <= 0.0f) input.attackPressed = true;
    } else if (target.distance < kStompReach && state.onGround) {
        input.jumpHeld = true;
        input.jumpPressed = true;
    }
    return true;
}

// Landing on a path platform aims at the one after it; landing back on an earlier one
// (other than the hub) aims at its successor again.
void ZiroDarezaduza::advanceAlongRoute() {
    const PlayerState& state = currentPlayer->state;
    // Nothing has been landed on since the last respawn.
    if (state.lastPlatform < 0) return;
    const int length = int(level.route.size());
    for (int k = 0; k < length; ++k) {
        if (level.route[std::size_t(k)] != state.lastPlatform) continue;
        // For example, on a route of 10 entries, landing on entry 3 with target 2 sets target 4
        // and records progress; landing on entry 9 keeps target 9. Going back to an earlier
        // non-hub entry while grounded lowers the target to k + 1 without counting as progress.
        if (k + 1 > routeTarget) {
            routeTarget = std::min(length - 1, k + 1);
            lastProgressTime = stepClock;
        } else if (k + 1 < routeTarget && state.onGround && k > 0) {
            routeTarget = k + 1;
        }
    }
}

void ZiroDarezaduza::roamOutsideFights() {
    const PlayerState& state = currentPlayer->state;
    // The hero jumps while in water and not grounded.
    if (state.inWater && !state.onGround) {
        input.jumpHeld = true;
        input.jumpPressed = true;
    }
    // A beaten guardian's arena warps back to the hub from its centre; the boss arena is last.
    for (std::size_t a = 0; a + 1 < level.arenas.size(); ++a) {
        const BossArena& arena = level.arenas[a];
        if (arena.warpOpen && state.platform >= 0 && arena.platform == state.platform) {
            setMoveFromWorldDir(flatUnit(arena.centre - state.pos));
            return;
        }
    }
    // An active puzzle route comes first, then a puzzle step, and only then the main path.
    if (followPuzzleRoute()) return;
    if (solvePuzzleStep()) return;
    steerToPlatform(routeTargetPlatform());
}

// Circles the boss until it is open to hits, then runs in and strikes; never strays to the rim.
void ZiroDarezaduza::fightArenaBoss() {
    const PlayerState& state = currentPlayer->state;
    const BossFight& boss = *bossFight;
    const bool vulnerable = boss.state == BossVulnerable;
    const Vec3 v = flatOffset(state.pos, boss.pos);
    const float b = lengthXZ(v);
    const float size = bossSize(boss.row);

    Vec3 dir;
    if (vulnerable) {
        dir = flatUnit(v);
    } else {
        // The tangent is perpendicular to the offset, so the hero circles the boss, with an added
        // push away while closer than 6.
        const Vec3 tangent{-v.z, 0.0f, v.x};
        const Vec3 away = b < kBossCloseIn ? flatUnit(v) * -1.0f : Vec3{};
        dir = flatUnit(tangent + away);
    }
    const Vec3& centre = level.finalArena.centre;
    const Vec3 fromCentre = flatOffset(centre, state.pos);
    // For example, with an arena radius of 20 at distance 18, over is 1.5 and the inward pull
    // weighs 2.5 against the chosen direction.
    const float over = lengthXZ(fromCentre) - (level.finalArena.radius - kArenaRimMargin);
    if (over > 0.0f) dir = flatUnit(dir - flatUnit(fromCentre) * (over + 1.0f));
    // An open portal and water each override the direction toward the centre; water also makes the
    // hero jump.
    if (portalOpen) dir = flatUnit(centre - state.pos);
    if (state.inWater) {
        input.jumpHeld = true;
        input.jumpPressed = true;
        dir = flatUnit(centre - state.pos);
    }
    setMoveFromWorldDir(dir);

    if (!vulnerable) return;
    // Only while the boss is vulnerable: strike within boss size + 1.4, and jump within size + 3.0
    // when grounded.
    if (b < size + kBossStrikeReach) input.attackPressed = true;
    if (b < size + kBossJumpReach && state.onGround) {
        input.jumpHeld = true;
        input.jumpPressed = true;
    }
}

void ZiroDarezaduza::fightGuardWaves() {
    const PlayerState& state = currentPlayer->state;
    const NearestEnemy target =
        nearestEnemy(level, state.pos, [](const EnemySpawn& e) { return e.alive && e.waveGuard; });
    // With no living wave guard, the move input is left unchanged this frame.
    if (target.index < 0) return;
    setMoveFromWorldDir(flatUnit(level.enemies[std::size_t(target.index)].pos - state.pos));
    if (target.distance < kSpinReach && state.spinCooldown <= 0.0f) input.attackPressed = true;
}
