/*
 * Runs the final arena's guard waves and then hands over to the boss. Each frame it waits until no
 * wave guard is alive and the wave timer has run out. It then either rings the next wave around
 * the arena centre or, after the third wave, starts the boss fight from pendingBossRow and sets
 * that row back to -1.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"

namespace {

constexpr int kWaves = 3;
constexpr int kGuardsInWave[kWaves] = {5, 6, 6};
constexpr float kRingRadius = 0.6f;
constexpr float kWaveTurn = 0.7f;
constexpr float kNextWaveDelay = 1.6f;
constexpr float kIntroBanner = 3.0f;
constexpr float kCaptainSize = 0.6f;
constexpr float kGuardSize = 0.5f;
constexpr float kFirstLunge = 1.5f;
constexpr float kLungeStagger = 0.4f;

bool guardAlive(const std::vector<EnemySpawn>& enemies) {
    return std::any_of(enemies.begin(), enemies.end(),
                       [](const EnemySpawn& enemy) { return enemy.alive && enemy.waveGuard; });
}

}  // namespace

// The three waves of guards before the last chapter's boss: each waits until the one
// before is all beaten; after the third the boss itself comes.
void ZiroDarezaduza::updateGuardWaves(float dt) {
    if (guardAlive(level.enemies)) return;
    // The timer only ages while no guard lives, so the 1.6 s pause starts after the last guard of
    // a wave falls.
    guardWaves.waveTimer -= dt;
    if (guardWaves.waveTimer > 0.0f) return;

    if (guardWaves.wavesDone >= kWaves) {
        guardWaves.guardsDone = true;
        bossFight = initBossFight(guardWaves.pendingBossRow, level);
        guardWaves.pendingBossRow = -1;
        bossIntroTimer = kIntroBanner;
        playSound(SoundId::Alarm, 1.0f);
        return;
    }

    // Example: wavesDone 0 gives wave 1 with 5 guards, and waves 2 and 3 bring 6 each. std::max
    // keeps a negative count from reading before the table.
    const int wave = std::max(guardWaves.wavesDone, 0) + 1;
    guardWaves.wavesDone = wave;
    const int count = kGuardsInWave[wave - 1];
    const FinalArena& arena = level.finalArena;
    for (int i = 0; i < count; ++i) {
        // The first `wave` guards of each ring are captains: one in wave 1, two in wave 2, three
        // in wave 3.
        const bool captain = i < wave;
        // Guards are spaced evenly on a ring at 0.6 of the arena radius, and each wave's ring is
        // turned a further 0.7 rad.
        const float a = kTwoPi * float(i) / float(count) + kWaveTurn * float(wave);
        const Vec3 at = arena.centre + Vec3{std::cos(a), 0.0f, std::sin(a)} * (kRingRadius * arena.radius);
        EnemySpawn guard;
        guard.kind = captain ? EnemyLunger : EnemyChaser;
        guard.pos = at;
        guard.home = at;
        guard.phase = 0.3f * float(i);
        guard.platform = arena.platform;
        guard.alive = 1;
        guard.size = captain ? kCaptainSize : kGuardSize;
        guard.hp = 1;
        guard.waveGuard = 1;
        // Lunges are staggered 0.4 s apart: guard 0 first lunges at 1.5 s, guard 4 at 3.1 s.
        guard.dashTimer = kFirstLunge + kLungeStagger * float(i);
        guard.tag = -1;
        level.enemies.push_back(guard);
        spawnBurst(at + Vec3{0.0f, 0.5f, 0.0f}, captain ? packColor(255, 60, 60) : packColor(200, 200, 220), 12, 5.0f,
                   0.14f, true);
    }
    playSound(SoundId::Spring, 0.6f);
    guardWaves.waveTimer = kNextWaveDelay;
}
