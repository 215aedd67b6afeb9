#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "level/paths.h"
#include "level/platform_motion.h"
#include "level/random.h"

namespace {

constexpr float kNearPath = 7.0f;
constexpr float kStartAfter = 7.0f;
constexpr float kStartBeforeEnd = 5.0f;
constexpr float kSwallowBehind = 1.5f;
constexpr float kCatchReach = 0.8f;
constexpr float kFallBack = 10.0f;
constexpr float kNoDamagePush = 4.0f;
constexpr float kCatchFlash = 0.2f;

constexpr int kSwallowParticles = 14;
constexpr float kDecorationReach = 0.3f;
constexpr float kDecorationHeight = 0.5f;

// The path's length in the ground plane.
float pathLengthXZ(const std::vector<Vec3>& path) {
    float length = 0.0f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) length += lengthXZ(path[i + 1] - path[i]);
    return length;
}

}  // namespace

// One chase for the current player: it starts when the player is well inside its path,
// the player escapes it on the end platform, and until then the pursuer swallows the path
// behind the player and hurts a player it reaches.
void ZiroDarezaduza::updateSilenceChase(SilenceChase& chase, float scaledDt) {
    const PlayerState& s = currentPlayer->state;
    const float length = pathLengthXZ(chase.path);
    const float c = pathDistanceOf(chase.path, s.pos);
    const Vec3 q = pathPointAt(chase.path, c);
    const bool onPath = s.deathTimer <= 0.0f && lengthXZ(s.pos - q) < kNearPath;

    if (!chase.started) {
        if (!onPath || c <= kStartAfter || c >= length - kStartBeforeEnd) return;
        chase.started = 1;
        chase.distance = 0.0f;
        playSound(SoundId::Alarm, 0.6f);
        return;
    }

    if (s.onGround && platformAtIndex(level, chase.endPlatform) && s.platform == chase.endPlatform) {
        chase.escaped = 1;
        playSound(SoundId::Fanfare, 1.0f);
        return;
    }

    chase.distance += scaledDt * chase.speed;
    const std::size_t measured = std::min(chase.platforms.size(), chase.platformDistances.size());
    for (std::size_t j = 0; j < measured; ++j) {
        const int index = chase.platforms[j];
        const Platform* platform = platformAtIndex(level, index);
        if (!platform || platform->swallowed || chase.platformDistances[j] > chase.distance - kSwallowBehind) continue;
        swallowPlatform(chase, index);
    }

    if (onPath && chase.distance > c - kCatchReach) {
        hurtPlayer(pathPointAt(chase.path, chase.distance));
        if (noDamage) currentPlayer->state.vel += Vec3{std::sin(s.yaw), 0.0f, std::cos(s.yaw)} * kNoDamagePush;
        chase.distance = std::max(c - kFallBack, 0.0f);
        flashTimer = kCatchFlash;
    }
}

// The platform sinks into the silence in a puff of dark and pale specks, with whatever
// scenery stands on it; a respawn brings both back.
void ZiroDarezaduza::swallowPlatform(SilenceChase& chase, int index) {
    Platform& platform = level.platforms[std::size_t(index)];
    platform.swallowed = 1;
    for (int k = 0; k < kSwallowParticles; ++k) {
        const float z = (2.0f * randomFloat(gameRng, 0.0f, 1.0f) - 1.0f) * platform.halfDepth;
        const float x = (2.0f * randomFloat(gameRng, 0.0f, 1.0f) - 1.0f) * platform.radius;
        const PackedColor color = k % 3 == 0 ? packColor(240, 240, 255) : packColor(0, 0, 0);
        spawnBurst(platformFramePoint(platform, {x, 0.0f, z}), color, 1, 3.0f, 0.25f, false);
    }
    for (std::size_t d = 0; d < level.decorations.size(); ++d) {
        Decoration& decoration = level.decorations[d];
        if (decoration.distant || decoration.swallowed) continue;
        if (!platformOverlaps(platform, decoration.pos, kDecorationReach) ||
            std::fabs(decoration.pos.y - platform.pos.y) > kDecorationHeight)
            continue;
        decoration.swallowed = 1;
        chase.eaten.push_back(std::int32_t(d));
    }
    playSound(SoundId::Poof, 0.5f);
}
