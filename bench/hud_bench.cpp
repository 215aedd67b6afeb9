#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Context.hpp>

#include <cstdlib>
#include <memory>

#include "app/ui_font.h"
#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"
#include "level/paths.h"
#include "platform/platform.h"
#include "render/frame_layout.h"

namespace {

constexpr int kViz = 3;

// Chapter 1 with everything of the HUD showing at once: two players, Viz in his Domain
// Expansion, the compass, a boss bar over a puzzle room's panel, a running chase, the
// relic banner with a hint, a combo, a trial, the mastery toast, the region banner, the
// title card and the debug panel with its info line.
std::unique_ptr<ZiroDarezaduza> busiestHud() {
    useScratchDataFolder();
    auto game = std::make_unique<ZiroDarezaduza>("");
    game->currentSlot = -1;
    game->twoPlayerMode = true;
    game->currentHero = kViz;
    game->player2Hero = 15;
    game->startLevel(0, 0);

    Level& level = game->level;
    const Puzzle& puzzle = level.puzzles.at(1);
    game->players[0].state.pos = level.platforms.at(std::size_t(puzzle.room)).pos + Vec3{0.0f, 0.3f, 0.0f};
    game->players[1].state.pos = game->players[0].state.pos + Vec3{1.5f, 0.0f, 0.0f};
    PlayerState& viz = game->players[0].state;
    viz.domainTimer = 5.8f;
    viz.shield = true;
    viz.maxHearts = 5;
    game->players[1].state.abilityCooldown = 4.0f;
    game->players[1].state.spinCharging = true;

    SilenceChase& chase = level.chases.at(0);
    chase.started = 1;
    chase.distance = pathDistanceOf(chase.path, viz.pos) - 6.0f;

    BossFight& fight = game->bossFight.emplace();
    fight.row = 19;
    fight.hp = 5;
    fight.state = BossVulnerable;
    game->bossIntroTimer = 2.0f;

    game->atCrossroads = false;
    game->currentRegion = 2;
    game->regionBannerTimer = 3.0f;
    game->chapterClock = 2.0f;
    game->sparks = 120;
    game->lostPageTaken = true;
    game->relicBannerTimer = 4.0f;
    game->relicBannerText = "RELIC FOUND!   12 / 60\nNew perk: Spark Magnet - Sparks close by fly to you";
    game->hintTimer = 2.0f;
    game->hintText = "Shield-bearers block from the front. Jump on them!";
    game->comboCount = 6;
    game->comboTimer = 1.5f;
    level.trialRunning = 1;
    level.trialTimeLeft = 12.5f;
    game->masteryToastTimer = 2.0f;
    game->masteryToastText = "Viz reached level 6";
    game->masteryToastDetail = "New perk: Spark Magnet - Sparks close by fly to you";
    game->slowTimer = 2.0f;

    game->settings.debugMode = true;
    game->debugPanelOpen = true;
    game->cheatInfo = true;
    game->debugToast = "Info on screen";
    game->debugToastTimer = 2.0f;
    return game;
}

// The HUD's own work: every kit call recorded in the draw log, nothing laid out or drawn.
void BM_DrawHudBusiestIntoTheDrawLog(benchmark::State& state) {
    const std::unique_ptr<ZiroDarezaduza> game = busiestHud();
    DrawLog log;
    game->drawLog = &log;
    for (auto _ : state) {
        log.clear();
        game->drawHud();
        benchmark::DoNotOptimize(log.items.data());
    }
    state.counters["items"] = double(log.items.size());
}
BENCHMARK(BM_DrawHudBusiestIntoTheDrawLog)->Unit(benchmark::kMicrosecond);

// The same HUD drawn by SFML into a 1280x720 target: the main thread's time to lay out the
// texts and hand the shapes to GL.
void BM_DrawHudBusiestInto1280x720(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    static sf::Context connection;  // one X connection for the whole run: Xvfb resets when its last client leaves
    const std::unique_ptr<ZiroDarezaduza> game = busiestHud();
    const bool loaded = loadFirstUsableFont(game->uiFont, uiFontCandidates());
    sf::RenderTexture target;
    if (!loaded || !target.create(1280, 720)) {
        state.SkipWithError("no font or no render texture");
        return;
    }
    game->renderTarget = &target;
    game->uiView.setViewport(letterboxViewport(1280, 720));
    target.setView(game->uiView);
    for (auto _ : state) game->drawHud();
    target.display();
}
BENCHMARK(BM_DrawHudBusiestInto1280x720)->Unit(benchmark::kMicrosecond);

}  // namespace
