#include "app/zirodarezaduza.h"
#include "level/paths.h"
#include "level/platform_motion.h"
#include "selftest/autopilot_geometry.h"

namespace {

constexpr float kLeadAlongPath = 4.0f;
constexpr float kCarefulWalk = 0.45f;
constexpr float kEdgeLook = 0.8f;

}  // namespace

// Walks the first Silence Chase's path a little ahead of the hero, carefully on the ground,
// and jumps where the next step would leave its platform.
void ZiroDarezaduza::walkSilenceChase() {
    const SilenceChase& chase = level.chases.front();
    const PlayerState& state = currentPlayer->state;
    const Vec3 target = pathPointAt(chase.path, pathDistanceOf(chase.path, state.pos) + kLeadAlongPath);
    const Vec3 dir = flatUnit(target - state.pos);
    Vec3 move = state.onGround ? dir * kCarefulWalk : dir;
    if (state.onGround) {
        const Platform* ground = levelPlatform(level, state.platform);
        if (ground && !platformOverlaps(*ground, state.pos + dir * kEdgeLook, 0.0f)) {
            input.jumpPressed = true;
            move = dir;
        }
    }
    setMoveFromWorldDir(move);
    input.jumpHeld = !state.onGround || input.jumpPressed;
}
