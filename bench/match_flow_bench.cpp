#include <cmath>

#include <benchmark/benchmark.h>

#include "app/zirodarezaduza.h"
#include "bench/scratch_data_folder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The match's share of one frame on a Battle arena: the multiplayer step and the three
// gameplay hooks, with five other members whose States keep arriving as they circle
// round the hero, and the hero spinning now and then.
void BM_MatchPartOfAFrameBattleSixPlayers(benchmark::State& state) {
    useScratchDataFolder();
    ZiroDarezaduza game("");
    game.lobby.startPractice("Host", 0);
    game.lobby.setMatchSettings(std::uint8_t(MatchMode::Battle), 1, 0);
    game.lobby.startMatch();
    game.updateMultiplayer(kFrame);
    game.matchCountdown = 0.0f;
    for (int id = 1; id <= 5; ++id) {
        mp::Member member;
        member.id = id;
        member.name = "P" + std::to_string(id);
        member.matchNumber = game.matchNumber;
        member.statusFlags = 1;
        game.lobby.members.push_back(member);
    }
    const Vec3 centre = game.players[0].state.pos;
    int frame = 0;
    for (auto _ : state) {
        const float t = float(frame) * kFrame;
        for (std::size_t i = 1; i < game.lobby.members.size(); ++i) {
            mp::Member& member = game.lobby.members[i];
            const float angle = t + float(i);
            member.receivedPos = centre + Vec3{std::cos(angle) * 1.5f, 0.0f, std::sin(angle) * 1.5f};
            member.stateAge = 0.0f;
        }
        PlayerState& hero = game.players[0].state;
        hero.pos = centre;
        if (frame % 600 == 0) game.particles.clear();  // nothing else ages the hit bursts here
        hero.spinTimer = frame % 40 < 10 ? 0.2f : 0.0f;
        hero.invulnerableTimer = 0.0f;
        hero.deathTimer = 0.0f;
        game.updateMultiplayer(kFrame);
        game.updateMatchCountdown(kFrame);
        game.updateBots(kFrame);
        game.updateMatchPlayer(kFrame);
        ++frame;
    }
    benchmark::DoNotOptimize(game.hitsMade);
    state.counters["hits"] = double(game.hitsMade);
}
BENCHMARK(BM_MatchPartOfAFrameBattleSixPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace
