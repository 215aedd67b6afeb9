#include <benchmark/benchmark.h>

#include <cmath>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"
#include "bench/wandering_players.h"
#include "gameplay/boss_update.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLastChapter = 19;
constexpr int kFramesPerRefill = 30;

// The last chapter's boss arena with Ghor's fight on, at fury 2, both heroes inside.
void enterLastBossFight(ZiroDarezaduza& game) {
    game.twoPlayerMode = true;
    game.currentHero = 0;
    game.player2Hero = 5;
    game.startLevel(kLastChapter, 0);
    game.gameState = GameState::Playing;
    game.noDamage = true;
    game.guardWaves.guardsDone = true;
    const BossArena& arena = game.level.arenas.back();
    for (int i = 0; i < 2; ++i) {
        PlayerState& hero = game.players[std::size_t(i)].state;
        hero.pos = arena.centre + Vec3{i == 0 ? -5.0f : 5.0f, 0.0f, -4.0f};
        hero.vel = {};
        hero.onGround = true;
        hero.platform = arena.platform;
    }
    game.makePlayerCurrent(0);
    game.updatePlaying(kFrame);
}

// Every list at its fullest: two ring bursts of shots in the air, two live beams, seven
// drops, nine blasts and five minions, while the boss runs an aimed volley.
void fillFight(ZiroDarezaduza& game) {
    BossFight& fight = *game.bossFight;
    const Vec3 c = game.level.finalArena.centre;
    fight.phase = 2.0f;
    fight.state = BossAttacking;
    fight.attack = AttackAimedVolley;
    fight.clock = 0.0f;
    fight.shotTimer = 0.0f;
    fight.step = 0;
    fight.rings.assign(1, BossRing{c, 2.0f, 10.5f, 1.9f});
    fight.beams.clear();
    for (int j = 0; j < 2; ++j) fight.beams.push_back({fight.pos, 0.3f + 3.14159f * float(j), 1.8f, 15.0f, 0.0f, 3.4f});
    fight.drops.clear();
    for (int i = 0; i < 7; ++i) fight.drops.push_back({c + Vec3{float(i) - 3.0f, 0.0f, 3.0f}, 0.4f, 0.35f});
    fight.blasts.clear();
    for (int i = 0; i < 9; ++i)
        fight.blasts.push_back({c + Vec3{std::cos(float(i)) * 8.0f, 0.0f, std::sin(float(i)) * 8.0f}, 1.8f, 0.2f, 0.6f});

    game.enemyShots.clear();
    for (int burst = 0; burst < 2; ++burst)
        for (int i = 0; i < 16; ++i) {
            const float a = 6.2831853f * float(i) / 16.0f + 0.2f * float(burst);
            const Vec3 along{std::sin(a), 0.0f, std::cos(a)};
            game.enemyShots.push_back({fight.pos + along * 2.2f + Vec3{0.0f, 0.9f, 0.0f}, along * 8.5f, 4.0f, 0.38f,
                                       packColor(255, 230, 160), false, 0});
        }

    std::erase_if(game.level.enemies, [](const EnemySpawn& enemy) { return enemy.kind == EnemyChaser; });
    for (int i = 0; i < 5; ++i) {
        EnemySpawn minion;
        minion.kind = EnemyChaser;
        minion.pos = c + Vec3{std::cos(1.3f * float(i)) * 5.0f, 0.0f, std::sin(1.3f * float(i)) * 5.0f};
        minion.home = minion.pos;
        minion.platform = game.level.finalArena.platform;
        minion.alive = 1;
        minion.size = 0.5f;
        minion.hp = 1;
        minion.tag = -1;
        game.level.enemies.push_back(minion);
    }
}

// One frame of the playing state with two local players during Ghor's fight with its
// lists at their fullest; they are filled again every half second, as they age away.
void BM_UpdatePlayingLastBossFightTwoPlayers(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("");
    enterLastBossFight(game);
    if (!game.bossFight) {
        state.SkipWithError("the fight did not start");
        return;
    }
    int frame = 0;
    std::size_t hazards = 0;
    for (auto _ : state) {
        if (frame % kFramesPerRefill == 0) fillFight(game);
        setWanderingInput(game, frame);
        game.updatePlaying(kFrame);
        if (game.bossFight) {
            const BossFight& fight = *game.bossFight;
            hazards += fight.rings.size() + fight.beams.size() + fight.drops.size() + fight.blasts.size();
        }
        ++frame;
    }
    benchmark::DoNotOptimize(game.players[0].state.pos);
    state.counters["hazards_per_frame"] = double(hazards) / double(frame > 0 ? frame : 1);
    state.counters["shots"] = double(game.enemyShots.size());
}
BENCHMARK(BM_UpdatePlayingLastBossFightTwoPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace
