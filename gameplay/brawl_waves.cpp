#include "app/zirodarezaduza.h"
#include "level/platform_motion.h"
#include "level/random.h"

namespace {

constexpr int kPointTries = 10;
constexpr float kRoomSpread = 11.0f;
constexpr float kClearOfPlayer = 3.5f;
constexpr float kFlyerLift = 2.2f;
constexpr float kBurstLift = 0.5f;

// The first wave brings a hopper in every third place; later ones lead with a turret and
// alternate hoppers and walkers. The very last enemy of the fight is a flyer.
int brawlEnemyKind(int wave, int i, int count, bool lastWave) {
    if (lastWave && i == count - 1) return EnemyFlyer;
    if (wave == 0) return i % 3 == 2 ? EnemyHopper : EnemyWalker;
    if (i == 0) return EnemyTurret;
    return i % 2 == 1 ? EnemyHopper : EnemyWalker;
}

}  // namespace

// The next wave of Brawl room `index`, each enemy dropped somewhere in the room away from
// the current player; each wave is one bigger than the last.
void ZiroDarezaduza::spawnBrawlWave(Puzzle& puzzle, int index) {
    const Platform* found = platformAtIndex(level, puzzle.room);
    if (!found) return;
    const Platform room = *found;
    const int wave = puzzle.wavesSpawned;
    const int count = puzzle.waveSize + wave;
    const bool lastWave = wave + 1 >= puzzle.waves;
    const Vec3 player = currentPlayer->state.pos;

    for (int i = 0; i < count; ++i) {
        Vec3 point;
        for (int attempt = 0; attempt < kPointTries; ++attempt) {
            const float z = randomFloat(gameRng, 0.0f, 1.0f) * kRoomSpread - kRoomSpread * 0.5f;
            const float x = randomFloat(gameRng, 0.0f, 1.0f) * kRoomSpread - kRoomSpread * 0.5f;
            point = platformFramePoint(room, {x, 0.0f, z});
            if (lengthXZ(point - player) > kClearOfPlayer) break;
        }

        EnemySpawn enemy;
        enemy.kind = brawlEnemyKind(wave, i, count, lastWave);
        const bool flyer = enemy.kind == EnemyFlyer;
        enemy.pos = point + Vec3{0.0f, flyer ? kFlyerLift : 0.0f, 0.0f};
        enemy.home = enemy.pos;
        enemy.phase = float(i);
        enemy.platform = flyer ? -1 : puzzle.room;
        enemy.tag = index;
        level.enemies.push_back(enemy);
        spawnBurst(point + Vec3{0.0f, kBurstLift, 0.0f}, packColor(40, 30, 60), 10, 4.0f, 0.14f, true);
    }
    puzzle.wavesSpawned += 1;
    playSound(SoundId::Alarm, 1.6f);
}
