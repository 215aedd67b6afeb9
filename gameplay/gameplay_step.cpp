#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "gameplay/play_math.h"
#include "level/platform_motion.h"

namespace {

constexpr float kTimeSlowFactor = 0.35f;
constexpr float kCrateLift = 1.7f;

// A shoved crate glides from its previous cell to its new one on an eased curve.
void glideCrate(Level& level, Puzzle& puzzle, float e) {
    countDown(puzzle.glideTimer, e);
    const int count = int(level.platforms.size());
    if (puzzle.room < 0 || puzzle.room >= count || puzzle.crate < 0 || puzzle.crate >= count) return;
    const float t = puzzle.glideTimer > 0.0f ? std::clamp(1.0f - 4.0f * puzzle.glideTimer, 0.0f, 1.0f) : 1.0f;
    const float s = (3.0f - 2.0f * t) * t * t;
    const Vec3 cell = puzzle.cratePrev + (puzzle.crateCell - puzzle.cratePrev) * s;
    const Platform& room = level.platforms[std::size_t(puzzle.room)];
    const float c = std::cos(room.yaw);
    const float n = std::sin(room.yaw);
    const Vec3 at{room.pos.x + cell.x * c + cell.z * n, room.pos.y + kCrateLift, room.pos.z + cell.z * c - cell.x * n};
    Platform& crate = level.platforms[std::size_t(puzzle.crate)];
    crate.home = at;
    crate.pos = at;
}

}  // namespace

// Everything that moves in a chapter or a match, in a fixed order. Enemies, shots,
// hazards, platforms and the level clock run on Time Slow's scaled time e; the rest on dt.
// The frame ends early as soon as the game leaves this state or a new level starts.
void ZiroDarezaduza::updatePlaying(float dt) {
    if (input.pausePressed || (twoPlayerMode && player2Input.pausePressed)) {
        gameState = GameState::Paused;
        stateTime = 0.0f;
        menuSelection = 0;
        eraseMode = false;
        eraseCandidate = -1;
        return;
    }

    const std::uint32_t levelAtStart = levelStartCount;
    auto leftThisFrame = [&] {
        if (gameState == GameState::Playing && levelStartCount == levelAtStart) return false;
        makePlayerCurrent(0);
        return true;
    };

    updateDebugPanelClicks();
    if (leftThisFrame()) return;

    if (inMatch) updateMatchCountdown(dt);
    if (leftThisFrame()) return;

    players[0].input = input;
    players[1].input = player2Input;

    chapterClock += dt;

    if (comboTimer > 0.0f) {
        countDown(comboTimer, dt);
        if (comboTimer <= 0.0f) endCombo();
    }
    countDown(comboBannerTimer, dt);
    countDown(relicBannerTimer, dt);
    countDown(hintTimer, dt);
    for (LaunchLink& ring : level.rings) countDown(ring.yaw, dt);

    updateTrial(dt);
    updateAmbushes(dt);
    if (leftThisFrame()) return;

    countDown(flashTimer, dt);
    countDown(bridgeMessageTimer, dt);
    countDown(bossIntroTimer, dt);
    countDown(slowTimer, dt);
    const float e = slowTimer > 0.0f ? dt * kTimeSlowFactor : dt;

    level.clock += e;
    for (Platform& platform : level.platforms) updatePlatform(platform, level.clock, e);

    for (Puzzle& puzzle : level.puzzles)
        if (puzzle.kind == PuzzleCrateShove) glideCrate(level, puzzle, e);

    countDown(solvedBannerTimer, dt);
    countDown(beatenBannerTimer, dt);
    countDown(savedToastTimer, dt);

    for (int i = 0; i < localPlayerCount(); ++i) {
        makePlayerCurrent(i);
        PlayerState& s = currentPlayer->state;
        s.spun = false;
        if (s.deathTimer <= 0.0f) {
            updateHero(dt);
        } else {
            s.deathTimer -= dt;
            if (s.deathTimer <= 0.0f) {
                s.deathTimer = 0.0f;
                respawnPlayer();
            }
        }
        storeCurrentPlayer();
        if (leftThisFrame()) return;
    }
    makePlayerCurrent(0);

    updateBots(dt);
    updateEnemies(e);
    updateEnemyShots(e);
    if (leftThisFrame()) return;

    for (int i = 0; i < localPlayerCount(); ++i) {
        makePlayerCurrent(i);
        const bool first = i == 0;
        updatePuzzles(first ? dt : 0.0f);
        updateRegionsAndChase(first ? dt : 0.0f, first ? e : 0.0f);
        updateHazards(first ? e : 0.0f);
        updateBossArena(e, first);
        updateTriggers(dt);
        storeCurrentPlayer();
        if (leftThisFrame()) return;
    }

    updateParticles(dt);

    level.enemies.insert(level.enemies.end(), spawnedEnemies.begin(), spawnedEnemies.end());
    spawnedEnemies.clear();

    for (int i = 0; i < localPlayerCount(); ++i) {
        makePlayerCurrent(i);
        updateCamera(dt);
        storeCurrentPlayer();
    }
    makePlayerCurrent(0);

    if (inMatch) updateMatchPlayer(dt);
}
