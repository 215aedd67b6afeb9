#include <chrono>

#include <benchmark/benchmark.h>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A practice Battle at the member limit: the host and five Hard bots on the Meadow Ring.
// Each frame the lobby hands out the hits of the last one, then updateBots (the part
// timed) runs the five bots. Knocked-out bots come back in, and the clock never runs out,
// so the fight goes on at full strength.
void BM_UpdateBotsHostAndFiveHardBots(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("");
    game.lobby.startPractice("Host", 1);
    game.lobby.setMatchSettings(std::uint8_t(MatchMode::Battle), 0, 0);
    const int heroes[] = {0, 3, 6, 12, 14};
    for (int hero : heroes) game.lobby.addBot(hero, 2);
    game.lobby.startMatch();
    game.updateMultiplayer(kFrame);
    game.matchCountdown = 0.0f;

    long long hits = 0;
    for (auto _ : state) {
        game.updateMultiplayer(kFrame);
        game.lobby.matchClock = 0.0f;
        PlayerState& host = game.players[0].state;
        host.deathTimer = 0.0f;
        game.outOfMatch = false;
        for (BattleBot& bot : game.bots) {
            if (!bot.out) continue;
            bot.out = false;
            bot.lives = 3;
        }
        for (mp::Member& member : game.lobby.members) member.lives = 3;
        if (game.particles.size() > 500) game.particles.clear();

        const auto start = std::chrono::steady_clock::now();
        game.updateBots(kFrame);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        hits = game.lobby.events.size();
    }
    benchmark::DoNotOptimize(hits);
    state.counters["knockOuts"] = double(game.lobby.members[1].timesKnockedOut);
}
BENCHMARK(BM_UpdateBotsHostAndFiveHardBots)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
