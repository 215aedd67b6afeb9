#include <cmath>

#include "app/zirodarezaduza.h"

namespace {

constexpr float kFocusHeight = 1.4f;

}  // namespace

// The current player stands still at point; its heading and camera stay as they were.
void ZiroDarezaduza::placeHeroAt(const Vec3& point) {
    PlayerState& hero = currentPlayer->state;
    hero.pos = point;
    hero.vel = {};
}

// The camera looks from the hero toward point.
void ZiroDarezaduza::faceFromHero(const Vec3& point) {
    const Vec3 at = currentPlayer->state.pos;
    currentCamera.yaw = std::atan2(point.x - at.x, point.z - at.z);
    currentCamera.focus = at + Vec3{0.0f, kFocusHeight, 0.0f};
}

// The running fight ends as if its last hit had landed; the game's own boss code then hands
// out the rewards.
void ZiroDarezaduza::beatTheBoss(float timer) {
    if (!bossFight) return;
    bossFight->state = BossDefeated;
    bossFight->timer = timer;
    bossFight->hp = 0;
}
