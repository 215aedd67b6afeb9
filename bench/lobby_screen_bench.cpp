#include <benchmark/benchmark.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include <memory>
#include <string>

#include "app/ui_font.h"
#include "app/zirodarezaduza.h"
#include "bench/display_connection.h"
#include "bench/scratch_data_folder.h"
#include "platform/platform.h"
#include "render/context_settings.h"
#include "render/frame_layout.h"
#include "tests/ui/lobby_member.h"

namespace {

constexpr int kGameAntialiasing = 4;

// A local Battle lobby before its match: the host and one person, the other places taken by
// bots of every level. The host sees the bots' picker buttons, a client the bots' texts.
std::unique_ptr<ZiroDarezaduza> battleLobby(int members, bool hostView) {
    useScratchDataFolder();
    auto game = std::make_unique<ZiroDarezaduza>("");
    mp::Lobby& lobby = game->lobby;
    lobby.role = hostView ? mp::Role::Host : mp::Role::Client;
    lobby.joined = true;
    lobby.mode = MatchMode::Battle;
    lobby.inviteCode = "VRIX-ABC-DEFG";
    lobby.status = "Anyone on the same Wi-Fi can join with this code, or find the lobby in their list.";
    lobby.members = {lobbyMember(0, "Host", 3), lobbyMember(1, "Guest", 8)};
    for (int i = 2; i < members; ++i)
        lobby.members.push_back(lobbyMember(i, "Bot " + std::to_string(i - 1), 9 + i, true, i % 4));
    lobby.ownId = hostView ? 0 : 1;
    lobby.nextId = members;
    game->goToScreen(GameState::Lobby);
    return game;
}

// The lobby screen's 2D layer drawn by SFML into a 1280x720 target with the game's
// antialiasing: the main thread's time to lay out the texts and hand the shapes to GL.
// Clearing and finishing the target between frames is not counted.
void BM_DrawLobbyScreenInto1280x720(benchmark::State& state) {
    if (displayMissing(state)) return;
    keepDisplayConnection();
    const int members = int(state.range(0));
    const bool hostView = state.range(1) != 0;
    const std::unique_ptr<ZiroDarezaduza> game = battleLobby(members, hostView);
    const bool loaded = loadFirstUsableFont(game->uiFont, uiFontCandidates());
    sf::RenderTexture target;
    if (!loaded || !target.create(1280, 720, makeContextSettings(kGameAntialiasing))) {
        state.SkipWithError("no font or no render texture");
        return;
    }
    game->renderTarget = &target;
    game->uiView.setViewport(letterboxViewport(1280, 720));
    target.setView(game->uiView);
    for (auto _ : state) {
        game->drawScreen();
        state.PauseTiming();
        target.display();
        target.clear();
        state.ResumeTiming();
    }
    DrawLog log;
    game->drawLog = &log;
    game->drawScreen();
    state.counters["items"] = double(log.items.size());
    state.SetLabel(hostView ? "host" : "client");
}
BENCHMARK(BM_DrawLobbyScreenInto1280x720)
    ->ArgNames({"members", "host"})
    ->ArgsProduct({{2, 4, 6}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
