/*
 * Builds the menu backdrop level for a world. It has a central solid island of radius 6 and half
 * height 1.2, the three fixed ornaments of kOrnaments, and 24 distant islands. The islands are
 * placed by a Mersenne Twister seeded from the clamped world, so each world's scene is repeatable.
 * They lie 45 to 105 out on a random bearing, at heights from -26 to -2.
 */
#include "level/backdrop_level.h"

#include <algorithm>
#include <numbers>
#include <random>

#include "level/portable_math.h"
#include "level/random.h"

namespace {

constexpr std::int32_t kWorldCount = 10;
constexpr std::int32_t kFarIslandCount = 24;
constexpr float kIslandRadius = 6.0f;
constexpr float kIslandHalfHeight = 1.2f;

struct Ornament {
    Vec3 pos;
    std::int32_t style;
    float scale;
    float yaw;
};

constexpr Ornament kOrnaments[] = {
    {{-3.5f, 0.0f, 1.5f}, 0, 1.0f, 0.4f},
    {{3.8f, 0.0f, -1.0f}, 1, 1.1f, 1.3f},
    {{1.0f, 0.0f, -4.0f}, 2, 0.9f, 2.0f},
};

}  // namespace

Level buildBackdropLevel(std::int32_t world) {
    world = std::clamp(world, 0, kWorldCount - 1);
    Level level;
    initLevel(level);
    level.world = world;

    const std::int32_t island = addPlatform(level, {0.0f, 0.0f, 0.0f}, kIslandRadius, kIslandRadius, 0.0f, true,
                                            PlatformSolid);
    level.platforms[std::size_t(island)].halfHeight = kIslandHalfHeight;

    for (const Ornament& ornament : kOrnaments) {
        Decoration decoration;
        decoration.pos = ornament.pos;
        decoration.style = ornament.style;
        decoration.scale = ornament.scale;
        decoration.yaw = ornament.yaw;
        level.decorations.push_back(decoration);
    }

    std::mt19937 rng(std::uint32_t(world) * 31u + 7u);
    // Each island makes six draws in a fixed order; reordering them changes every island after it.
    for (std::int32_t i = 0; i < kFarIslandCount; i++) {
        const float angle = randomFloat(rng, 0.0f, 2.0f * std::numbers::pi_v<float>);
        const float distance = randomFloat(rng, 45.0f, 105.0f);
        const float y = randomFloat(rng, -26.0f, -2.0f);
        // The style is truncated from the 0..3 draw to a whole number.
        const std::int32_t style = std::int32_t(randomFloat(rng, 0.0f, 3.0f));
        const float scale = randomFloat(rng, 3.0f, 8.0f);
        const float yaw = randomFloat(rng, 0.0f, 6.0f);
        level.decorations.push_back({.pos = {portableCos(angle) * distance, y, portableSin(angle) * distance},
                                     .style = style, .scale = scale, .yaw = yaw, .distant = 1});
    }
    return level;
}
