/*
 * Measures drawing a crowded Battle countdown: the 3D match extras and the match HUD, once into a
 * no-op GL table and draw log, once into a real 1280x720 render texture. busiestMatch builds the
 * shared scene, which is then drawn in fixed order: camera framing, 3D scene, then HUD.
 */
#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>

#include <memory>
#include <string>

#include "app/ui_font.h"
#include "app/zirodarezaduza.h"
#include "bench/display_connection.h"
#include "bench/scratch_data_folder.h"
#include "level/battle_arena.h"
#include "multiplayer/hit_rules.h"
#include "platform/platform.h"
#include "render/context_settings.h"
#include "render/frame_layout.h"

namespace {

constexpr int kRemotes = 5;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A Battle in its countdown on the first arena: the host and five other participants around
// it, each showing every status mark at once, every shield orb waiting, four notes.
std::unique_ptr<ZiroDarezaduza> busiestMatch() {
    useScratchDataFolder();
    auto game = std::make_unique<ZiroDarezaduza>("");
    game->stage = buildBattleArena(0);
    game->level = game->stage.level;
    // One false flag per orb point leaves every shield orb untaken and therefore drawn.
    game->shieldTaken.assign(game->stage.orbPoints.size(), false);
    game->inMatch = true;
    game->matchMode = MatchMode::Battle;
    game->matchNumber = 1;
    game->matchCountdown = 2.4f;
    game->lobby.ownId = 0;
    game->lobby.matchClock = 20.0f;
    game->animClock = 0.1f;

    // With no spawns the hero stands at the origin instead.
    const Vec3 centre = game->stage.spawns.empty() ? Vec3{} : game->stage.spawns.front();
    game->players[0].state.pos = centre;
    game->players[0].camera.focus = centre + Vec3{0.0f, 1.4f, 0.0f};
    // The current camera is copied from player 0's so the world framing starts from the focus just
    // set.
    game->currentCamera = game->players[0].camera;

    mp::Member host;
    host.id = 0;
    host.name = "Host";
    game->lobby.members.push_back(host);
    using namespace match_flags;
    // Every status bit is set together so each remote shows all its marks at once.
    const auto everyMark = std::uint16_t(InMatch | Spinning | Shield | FlameDash | Bubble | Flying | Domain | Breath |
                                         Stunned | Whirlpool | Lightning);
    for (int i = 1; i <= kRemotes; ++i) {
        mp::Member member;
        member.id = i;
        member.name = "Player " + std::to_string(i);
        // Heroes 3, 6, 9, 12, 15 and hearts 1, 2, 3, 0, 1 vary the tags.
        member.hero = 3 * i;
        member.matchNumber = 1;
        member.statusFlags = everyMark;
        member.stateAge = 0.1f;
        member.hearts = i % 4;
        // X runs -5 to 5 in steps of 2.5, Z 7 to 11, spreading the five remotes in front of the
        // host.
        member.shownPos = centre + Vec3{2.5f * float(i - 3), 0.0f, 6.0f + float(i)};
        game->lobby.members.push_back(member);
    }
    for (int i = 0; i < 4; ++i) game->pushMatchNote("Player " + std::to_string(i + 1) + " knocked out Host");
    return game;
}

// The camera is framed before the 3D scene begins, and the scene ends before the HUD is drawn over
// it.
void drawMatchExtras(ZiroDarezaduza& game) {
    game.frameWorldCamera();
    game.renderer.beginScene3D(0, 0, kWidth, kHeight, 1.1f);
    game.drawMatchWorld(0, 0, kWidth, kHeight);
    game.renderer.endScene3D();
    game.drawMatchHud();
}

// The game's own work: the 3D submissions into the no-op GL table, the HUD into the draw log.
void BM_MatchExtrasFiveRemotesWithoutGl(benchmark::State& state) {
    const std::unique_ptr<ZiroDarezaduza> game = busiestMatch();
    NullGlBackend backend;
    game->renderer.gl = &backend;
    DrawLog log;
    game->drawLog = &log;
    for (auto _ : state) {
        log.clear();
        drawMatchExtras(*game);
        benchmark::DoNotOptimize(log.items.data());
    }
    // Counted after the loop, the tag count shows how many name tags the last frame produced.
    state.counters["tags"] = double(game->nameTags.size());
    state.counters["items2d"] = double(log.items.size());
}
BENCHMARK(BM_MatchExtrasFiveRemotesWithoutGl)->Unit(benchmark::kMicrosecond);

// The same drawn by Mesa into a 1280x720 target, texts laid out with the real font: the 3D
// extras alone (1), the HUD alone (2) or both (3).
void BM_MatchExtrasFiveRemotesInto1280x720(benchmark::State& state) {
    if (displayMissing(state)) return;
    keepDisplayConnection();
    const std::unique_ptr<ZiroDarezaduza> game = busiestMatch();
    const bool loaded = loadFirstUsableFont(game->uiFont, uiFontCandidates());
    sf::RenderTexture target;
    if (!loaded || !target.create(kWidth, kHeight, makeContextSettings(0))) {
        state.SkipWithError("no font or no render texture");
        return;
    }
    game->renderTarget = &target;
    game->uiView.setViewport(letterboxViewport(kWidth, kHeight));
    for (auto _ : state) {
        // The target's context is made current before the raw GL 3D submissions of each frame.
        target.setActive(true);
        game->frameWorldCamera();
        game->renderer.beginScene3D(0, 0, kWidth, kHeight, 1.1f);
        // The argument is a bitmask: bit 1 draws the world, bit 2 the HUD; the scene begin and end
        // run either way.
        if (state.range(0) & 1) game->drawMatchWorld(0, 0, kWidth, kHeight);
        game->renderer.endScene3D();
        // Resetting SFML's GL states keeps the 2D HUD from inheriting state left by the 3D pass.
        target.resetGLStates();
        target.setView(game->uiView);
        if (state.range(0) & 2) game->drawMatchHud();
        // glFinish waits for GL to complete the frame, so the time includes the drawing itself,
        // not just queuing it.
        glFinish();
    }
    target.display();
    state.counters["tags"] = double(game->nameTags.size());
}
BENCHMARK(BM_MatchExtrasFiveRemotesInto1280x720)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
