#include <benchmark/benchmark.h>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"

namespace {

// The menu's share of a frame on the lobby screen: the buttons built from six members
// (the host, a person and four bots) and the action of a right press on a bot's level,
// while eight lobbies are heard on the network.
void BM_MultiplayerMenuLobbySixMembers(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("");
    mp::Lobby& lobby = game.lobby;
    lobby.role = mp::Role::Host;
    lobby.joined = true;
    lobby.inviteCode = "VRIX-ABC-DEFG";
    mp::Member host;
    host.name = "Host";
    mp::Member person;
    person.id = 1;
    person.name = "Guest";
    lobby.members = {host, person};
    lobby.nextId = 2;
    for (int i = 0; i < 4; ++i) lobby.addBot(i, 1);
    for (int i = 0; i < 8; ++i) {
        mp::FoundLobby found;
        found.hostName = "Lobby host " + std::to_string(i);
        found.players = "3/6";
        lobby.foundLobbies.push_back(found);
    }
    game.goToScreen(GameState::Lobby);
    game.input.menuRight = true;
    int buttons = 0;
    for (auto _ : state) {
        game.menuButtons.clear();
        game.buildMultiplayerMenu();
        game.menuSelection = 4;  // the first bot's level
        game.activateMultiplayerItem(-1);
        buttons = int(game.menuButtons.size());
        benchmark::DoNotOptimize(game.menuButtons.data());
    }
    state.counters["buttons"] = buttons;
}
BENCHMARK(BM_MultiplayerMenuLobbySixMembers)->Unit(benchmark::kMicrosecond);

// The home screen with eight found lobbies, the name being typed, nothing chosen.
void BM_MultiplayerMenuHomeEightLobbies(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("");
    game.playerName = "Player123";
    game.codeEntry = "VRIX-ABC-DE";
    game.textEntryMode = 1;
    for (int i = 0; i < 8; ++i) {
        mp::FoundLobby found;
        found.hostName = "Lobby host " + std::to_string(i);
        found.players = "3/6";
        game.lobby.foundLobbies.push_back(found);
    }
    game.goToScreen(GameState::MultiplayerMenu);
    for (auto _ : state) {
        game.menuButtons.clear();
        game.buildMultiplayerMenu();
        game.activateMultiplayerItem(-1);
        benchmark::DoNotOptimize(game.menuButtons.data());
    }
}
BENCHMARK(BM_MultiplayerMenuHomeEightLobbies)->Unit(benchmark::kMicrosecond);

}  // namespace
