#include <benchmark/benchmark.h>

#include <array>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"
#include "bench/wandering_players.h"
#include "level/chapter_builder.h"
#include "level/level_variety.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One frame of the playing state on chapter 0 with two local players: the first runs
// round the hub and jumps now and then, the second walks the other way.
void BM_UpdatePlayingChapterZeroTwoPlayers(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("");
    game.twoPlayerMode = true;
    game.currentHero = 0;
    game.player2Hero = 5;
    game.startLevel(0, 0);
    int frame = 0;
    for (auto _ : state) {
        InputState first;
        first.moveForward = 1.0f;
        first.moveX = 0.6f;
        first.jumpPressed = frame % 50 == 0;
        first.jumpHeld = frame % 50 < 20;
        first.attackPressed = frame % 90 == 45;
        InputState second;
        second.moveForward = -0.5f;
        second.moveX = -0.8f;
        game.input = first;
        game.player2Input = second;
        game.updatePlaying(kFrame);
        ++frame;
    }
    benchmark::DoNotOptimize(game.players[0].state.pos);
    state.counters["frames"] = double(frame);
    state.counters["particles"] = double(game.particles.size());
}
BENCHMARK(BM_UpdatePlayingChapterZeroTwoPlayers)->Unit(benchmark::kMicrosecond);

// The chapter whose finished level holds the most enemies.
int chapterWithMostEnemies() {
    int best = 0;
    std::size_t most = 0;
    for (int chapter = 0; chapter < 20; ++chapter) {
        Level level = buildChapterLevel(chapter);
        addLevelVariety(level);
        if (level.enemies.size() > most) {
            most = level.enemies.size();
            best = chapter;
        }
    }
    return best;
}

// One frame with two local players on the chapter with the most enemies, all of them
// awake: every 5 s the enemies are put back as they were laid and both heroes are set
// down beside the next one in the list, so in turn each enemy sees heroes in range and
// chases, aims, shoots, charges or bombs. The heroes take no damage and attack nothing.
void BM_UpdatePlayingMostEnemiesTwoPlayers(benchmark::State& state) {
    constexpr int kFramesPerEnemy = 300;
    useScratchDataFolder();
    ZiroDarezaduza game("");
    game.twoPlayerMode = true;
    game.currentHero = 0;
    game.player2Hero = 5;
    game.startLevel(chapterWithMostEnemies(), 0);
    game.noDamage = true;
    const std::vector<EnemySpawn> laid = game.level.enemies;
    int frame = 0;
    std::size_t shotsFired = 0;
    for (auto _ : state) {
        if (frame % kFramesPerEnemy == 0 && !laid.empty()) {
            game.level.enemies = laid;
            const Vec3 beside = laid[std::size_t(frame / kFramesPerEnemy) % laid.size()].pos;
            for (int i = 0; i < 2; ++i) {
                PlayerState& hero = game.players[std::size_t(i)].state;
                hero.pos = beside + Vec3{i == 0 ? 3.0f : -3.0f, 0.5f, 0.0f};
                hero.vel = {};
            }
        }
        const std::size_t before = game.enemyShots.size();
        setWanderingInput(game, frame);
        game.updatePlaying(kFrame);
        if (game.enemyShots.size() > before) shotsFired += game.enemyShots.size() - before;
        ++frame;
    }
    benchmark::DoNotOptimize(game.players[0].state.pos);
    state.counters["chapter"] = double(game.currentChapter);
    state.counters["enemies"] = double(laid.size());
    state.counters["shots_fired"] = double(shotsFired);
}
BENCHMARK(BM_UpdatePlayingMostEnemiesTwoPlayers)->Unit(benchmark::kMicrosecond);

// One frame of chapter 12 with two local players locked in its ambush while the last,
// 6-enemy wave fights them, and the Silence Chase running behind, swallowing its path.
// Every 10 s the level is put back as it was when the wave came.
void BM_UpdatePlayingAmbushAndChaseTwoPlayers(benchmark::State& state) {
    constexpr int kFramesPerRound = 600;
    useScratchDataFolder();
    ZiroDarezaduza game("");
    game.twoPlayerMode = true;
    game.currentHero = 0;
    game.player2Hero = 5;
    game.startLevel(12, 0);
    game.noDamage = true;
    if (game.level.ambushes.empty() || game.level.chases.empty()) {
        state.SkipWithError("chapter 12 has no ambush or no chase");
        return;
    }
    AmbushSpot& ambush = game.level.ambushes[0];
    ambush.active = 1;
    ambush.wavesSpawned = 2;
    game.spawnAmbushWave(0);
    ambush.wavesSpawned = 3;
    const Vec3 ground = game.level.platforms[std::size_t(ambush.platform)].pos;
    for (int i = 0; i < 2; ++i) game.players[std::size_t(i)].state.pos = ground + Vec3{i == 0 ? 1.5f : -1.5f, 0.1f, 0.0f};
    game.level.chases[0].started = 1;
    const Level laid = game.level;
    const std::array<PlayerState, 2> placed = {game.players[0].state, game.players[1].state};

    int frame = 0;
    for (auto _ : state) {
        if (frame > 0 && frame % kFramesPerRound == 0) {
            state.PauseTiming();
            game.level = laid;
            game.particles.clear();
            for (int i = 0; i < 2; ++i) game.players[std::size_t(i)].state = placed[std::size_t(i)];
            state.ResumeTiming();
        }
        InputState first;
        first.moveX = frame % 120 < 60 ? 0.6f : -0.6f;
        first.jumpPressed = frame % 50 == 0;
        first.jumpHeld = frame % 50 < 20;
        InputState second;
        second.moveForward = frame % 90 < 45 ? 0.5f : -0.5f;
        game.input = first;
        game.player2Input = second;
        game.updatePlaying(kFrame);
        ++frame;
    }
    int fighting = 0;
    for (const EnemySpawn& enemy : game.level.enemies) fighting += enemy.tag == 1000 && enemy.alive ? 1 : 0;
    benchmark::DoNotOptimize(game.players[0].state.pos);
    state.counters["ambush_enemies"] = double(fighting);
    state.counters["chase_distance"] = double(game.level.chases[0].distance);
}
BENCHMARK(BM_UpdatePlayingAmbushAndChaseTwoPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace
