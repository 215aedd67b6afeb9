#include "app/zirodarezaduza.h"

namespace {

constexpr float kDyingPenalty = 1000.0f;

}  // namespace

void ZiroDarezaduza::makePlayerCurrent(int index) {
    currentPlayerIndex = index == 1 ? 1 : 0;
    Player& player = players[std::size_t(currentPlayerIndex)];
    currentPlayer = &player;
    currentHero = player.hero;
    input = player.input;
    currentCamera = player.camera;
}

// The state needs no copy: currentPlayer refers to the record itself.
void ZiroDarezaduza::storeCurrentPlayer() {
    Player& player = players[std::size_t(currentPlayerIndex == 1 ? 1 : 0)];
    player.input = input;
    player.camera = currentCamera;
}

int ZiroDarezaduza::localPlayerCount() const { return twoPlayerMode ? 2 : 1; }

int ZiroDarezaduza::nearestPlayer(const Vec3& point) const {
    int best = 0;
    float bestScore = 0.0f;
    for (int i = 0; i < localPlayerCount(); ++i) {
        const PlayerState& state = players[std::size_t(i)].state;
        float score = lengthVec3(point - state.pos);
        if (state.deathTimer > 0.0f) score += kDyingPenalty;
        if (i == 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}
