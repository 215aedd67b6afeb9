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

// A bot's record is current through the same members, under an index that no local
// player has, so nothing indexed by the current player reaches a bot.
void ZiroDarezaduza::makeBotCurrent(Player& bot) {
    currentPlayerIndex = kBotPlayerIndex;
    currentPlayer = &bot;
    currentHero = bot.hero;
    input = bot.input;
    currentCamera = bot.camera;
}

bool ZiroDarezaduza::botIsCurrent() const { return currentPlayerIndex == kBotPlayerIndex; }

// The state needs no copy: currentPlayer refers to the record itself, a local player's
// or a bot's.
void ZiroDarezaduza::storeCurrentPlayer() {
    currentPlayer->input = input;
    currentPlayer->camera = currentCamera;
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
