#include <benchmark/benchmark.h>

#include <cmath>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"
#include "render/gl_backend.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kViz = 3;

// One of Viz's frames at the worst moment of his Domain Expansion: the dome at its full
// radius over 60 live enemies and 40 shots inside it, his breath burning ahead, then his
// powers drawn with the GL calls going nowhere. Each frame starts from the same crowd, so
// every frame strikes all 60 and clears all 40. Mastery files are not written (no damage).
void BM_VizDomainFrameOverSixtyEnemiesAndFortyShots(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("");
    NullGlBackend none;
    game.renderer.gl = &none;
    game.noDamage = true;
    game.level = Level{};
    initLevel(game.level);
    game.level.lostPageFound = 1;
    addPlatform(game.level, {0.0f, 0.0f, 0.0f}, 30.0f, 30.0f, 0.0f, true, PlatformSolid);
    game.players[0].hero = kViz;
    game.makePlayerCurrent(0);

    std::vector<EnemySpawn> crowd;
    for (int i = 0; i < 60; ++i) {
        EnemySpawn enemy;
        const float a = 0.37f * float(i);
        const float d = 2.0f + 12.0f * float(i) / 60.0f;
        enemy.pos = {d * std::sin(a), 0.0f, d * std::cos(a)};
        enemy.home = enemy.pos;
        enemy.platform = 0;
        crowd.push_back(enemy);
    }
    std::vector<EnemyShot> volley;
    for (int i = 0; i < 40; ++i) {
        EnemyShot shot;
        const float a = 0.61f * float(i);
        shot.pos = {10.0f * std::sin(a), 1.0f, 10.0f * std::cos(a)};
        shot.life = 5.0f;
        shot.size = 0.3f;
        volley.push_back(shot);
    }

    PlayerState& viz = game.players[0].state;
    viz.onGround = true;
    viz.platform = 0;
    viz.gaugeSeeded = true;
    std::size_t particles = 0;
    for (auto _ : state) {
        game.level.enemies = crowd;
        game.enemyShots = volley;
        game.particles.clear();
        viz.domainTimer = 3.0f;
        viz.breathTimer = 0.3f;
        game.input = InputState{};
        game.updateHero(kFrame);
        game.renderer.beginScene3D(0, 0, 1280, 720, 1.1f);
        game.drawGoldenPowers();
        game.renderer.endScene3D();
        particles = game.particles.size();
    }
    state.counters["particles"] = double(particles);
    state.counters["triangle_draws"] =
        benchmark::Counter(double(none.triangleDraws) / double(state.iterations() > 0 ? state.iterations() : 1));
}
BENCHMARK(BM_VizDomainFrameOverSixtyEnemiesAndFortyShots)->Unit(benchmark::kMicrosecond);

// The title's backdrop pass: the world's island and the ring of all heroes with their
// shadows and the orb, with the GL calls going nowhere.
void BM_TitleBackdropPass(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("");
    NullGlBackend none;
    game.renderer.gl = &none;
    game.gameState = GameState::Title;
    float clock = 0.0f;
    for (auto _ : state) {
        game.animClock = clock;
        game.painter.clock = clock;
        game.drawMenuBackdrop(1280, 720, 0);
        game.renderer.endScene3D();
        clock += kFrame;
    }
    state.counters["triangle_draws"] =
        benchmark::Counter(double(none.triangleDraws) / double(state.iterations() > 0 ? state.iterations() : 1));
}
BENCHMARK(BM_TitleBackdropPass)->Unit(benchmark::kMicrosecond);

}  // namespace
