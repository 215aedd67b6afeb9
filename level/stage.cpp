/*
 * Sets up Stage values and adds to their levels: a reset, platform creation with an optional
 * thickness, and two seeded decoration scatters. Each scatter builds its own mt19937 from the seed
 * passed in. Calling one therefore never advances any other generator, and equal seeds give equal
 * decorations.
 */
#include "level/stage.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>

#include "level/portable_math.h"
#include "level/random.h"

namespace {

constexpr std::int32_t kFarIslandCount = 28;

}  // namespace

void initStage(Stage& stage) {
    // Assigning a default Stage first drops every leftover member before initLevel prepares the
    // level.
    stage = Stage{};
    initLevel(stage.level);
}

void destroyStage(Stage& stage) { stage = Stage{}; }

std::int32_t addStagePlatform(Stage& stage, const Vec3& position, float radius, float halfDepth, bool round,
                              std::int32_t kind, float yaw, float halfHeight) {
    const std::int32_t index = addPlatform(stage.level, position, radius, halfDepth, yaw, round, kind);
    // A half height of 0 or less keeps addPlatform's thickness. Race segments pass 0; the race
    // start box passes 0.6.
    if (halfHeight > 0.0f) stage.level.platforms[std::size_t(index)].halfHeight = halfHeight;
    return index;
}

void scatterFarIslands(Stage& stage, std::uint32_t seed, float minDistance, float maxDistance) {
    std::mt19937 rng(seed);
    const float span = maxDistance - minDistance;
    for (std::int32_t i = 0; i < kFarIslandCount; i++) {
        // Islands fall anywhere on the full circle, at distance min..max from the origin and
        // height -26..-2. The order of the six draws per island fixes the result for a seed.
        const float angle = randomFloat(rng, 0.0f, 1.0f) * 2.0f * kPi;
        const float distance = randomFloat(rng, 0.0f, 1.0f) * span + minDistance;
        const float y = randomFloat(rng, 0.0f, 1.0f) * 24.0f - 26.0f;
        const std::int32_t style = std::int32_t(randomFloat(rng, 0.0f, 1.0f) * 3.0f);
        const float scale = randomFloat(rng, 0.0f, 1.0f) * 5.0f + 3.0f;
        const float yaw = randomFloat(rng, 0.0f, 1.0f) * 6.0f;
        stage.level.decorations.push_back({.pos = {portableCos(angle) * distance, y, portableSin(angle) * distance},
                                           .style = style, .scale = scale, .yaw = yaw, .distant = 1});
    }
}

void scatterStageDecorations(Stage& stage, std::int32_t platform, std::int32_t count, std::uint32_t seed) {
    // An out-of-range platform index adds nothing.
    if (platform < 0 || std::size_t(platform) >= stage.level.platforms.size()) return;
    std::mt19937 rng(seed);
    const Platform& p = stage.level.platforms[std::size_t(platform)];
    // A rectangle uses its smaller half extent, so the 0.7..0.9·extent ring stays inside the
    // footprint at any yaw.
    const float extent = p.round ? p.radius : std::fmin(p.radius, p.halfDepth);
    const Vec3 centre = p.pos;
    for (std::int32_t i = 0; i < count; i++) {
        const float angle = randomFloat(rng, 0.0f, 1.0f) * 2.0f * kPi;
        const float r = (randomFloat(rng, 0.0f, 1.0f) * 0.2f + 0.7f) * extent;
        const std::int32_t style = std::int32_t(randomFloat(rng, 0.0f, 1.0f) * 3.0f);
        const float scale = randomFloat(rng, 0.0f, 1.0f) * 0.5f + 0.7f;
        const float yaw = randomFloat(rng, 0.0f, 1.0f) * 6.0f;
        Decoration decoration;
        // Decorations sit at the platform centre's height.
        decoration.pos = {centre.x + portableCos(angle) * r, centre.y, centre.z + portableSin(angle) * r};
        decoration.style = style;
        decoration.scale = scale;
        decoration.yaw = yaw;
        stage.level.decorations.push_back(decoration);
    }
}
