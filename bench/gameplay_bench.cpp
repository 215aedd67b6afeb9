#include <benchmark/benchmark.h>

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

}  // namespace
