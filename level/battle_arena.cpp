/*
 * Builds a battle map. buildBattleArena clamps the map to the table, takes its name and world,
 * sets a kill height of -14 and marks the lost page found. One lay function then adds platforms,
 * launch links, spawns, and item and orb points. Afterwards far islands are scattered with seed
 * 900 plus the map, the first spawn becomes the start point, and every item point becomes a heart
 * pickup; orb points stay in the stage as they are. Angles are radians around the y axis, so a
 * point at radius r is (r cos a, y, r sin a).
 */
#include "level/battle_arena.h"

#include <algorithm>
#include <cstddef>
#include <numbers>

#include "level/paths.h"
#include "level/portable_math.h"

namespace {

constexpr float kArenaKillHeight = -14.0f;
constexpr std::uint32_t kFarIslandSeed = 900u;
constexpr float kFarIslandNear = 45.0f;
constexpr float kFarIslandFar = 110.0f;

struct ArenaName {
    const char* name;
    std::int32_t world;
};

// Indexed by the clamped map number, which also picks the lay function below.
constexpr ArenaName kArenaNames[kBattleMapCount] = {
    {"Meadow Ring", 0},
    {"Clockwork Crown", 4},
    {"Ember Pit", 6},
    {"Frost Rink", 7},
};

Platform& platformAt(Stage& stage, std::int32_t index) { return stage.level.platforms[std::size_t(index)]; }

void addLaunch(std::vector<LaunchLink>& links, const Vec3& from, const Vec3& to, float yaw) {
    LaunchLink link;
    link.from = from;
    link.to = to;
    link.yaw = yaw;
    links.push_back(link);
}

void layMeadowRing(Stage& stage) {
    const std::int32_t centre = addStagePlatform(stage, {0.0f, 0.0f, 0.0f}, 13.0f, 13.0f, true, PlatformSolid, 0.0f,
                                                 1.2f);
    scatterStageDecorations(stage, centre, 5, 11u);
    for (std::int32_t i = 0; i < 4; i++) {
        // Four high platforms stand on the diagonals at radius 21. Each gets a bounce pad at
        // radius 8 on the axis 45 degrees further round.
        const float a = float(i) * kPi * 0.5f + kPi / 4.0f;
        const float x = 21.0f * portableCos(a);
        const float z = 21.0f * portableSin(a);
        const std::int32_t high = addStagePlatform(stage, {x, 2.5f, z}, 4.5f, 4.5f, true, PlatformSolid, 0.0f, 0.8f);
        scatterStageDecorations(stage, high, 1, std::uint32_t(i + 20));
        const float b = a + kPi / 4.0f;
        addStagePlatform(stage, {8.0f * portableCos(b), 0.35f, 8.0f * portableSin(b)}, 1.6f, 1.6f, true, PlatformBounce,
                         0.0f, 0.35f);
        // Each launch starts 1.8 from its platform's centre toward the middle and lands on the
        // opposite platform. For i = 0 it jumps from about (13.6, 2.55, 13.6) to (-14.8, 2.6,
        // -14.8).
        const float c = a + kPi;
        addLaunch(stage.level.pads, {x + 1.8f * portableCos(c), 2.55f, z + 1.8f * portableSin(c)},
                  {21.0f * portableCos(c), 2.6f, 21.0f * portableSin(c)}, c);
        // High platforms alternate: even ones hold an item point and odd ones an orb point.
        if (i % 2 == 0) {
            stage.itemPoints.push_back({x, 3.6f, z});
        } else {
            stage.orbPoints.push_back({x, 3.6f, z});
        }
        stage.spawns.push_back({9.0f * portableCos(b + 0.4f), 0.1f, 9.0f * portableSin(b + 0.4f)});
    }
    // There are six spawns in all: four on a ring at radius 9, plus the middle and one at radius
    // 5.
    stage.spawns.push_back({0.0f, 0.1f, 0.0f});
    stage.spawns.push_back({5.0f * portableCos(1.0f), 0.1f, 5.0f * portableSin(1.0f)});
    stage.itemPoints.push_back({0.0f, 1.1f, 0.0f});
}

void layClockworkCrown(Stage& stage) {
    const std::int32_t centre = addStagePlatform(stage, {0.0f, 0.0f, 0.0f}, 9.0f, 9.0f, true, PlatformSpin, 0.0f,
                                                 1.2f);
    platformAt(stage, centre).spinSpeed = 0.35f;
    for (std::int32_t i = 0; i < 6; i++) {
        const float a = float(i) * kPi / 3.0f;
        const float x = 17.0f * portableCos(a);
        const float z = 17.0f * portableSin(a);
        // Boxes 1 and 4 bob 1.4 along y, out of phase with each other. The other four are solid
        // and carry a decoration.
        const std::int32_t k = i % 3;
        const float h = k == 1 ? 1.5f : 1.0f;
        const std::int32_t kind = k == 1 ? PlatformMove : PlatformSolid;
        const std::int32_t box = addStagePlatform(stage, {x, h, z}, 3.6f, 3.6f, false, kind, -a, 0.6f);
        if (k == 1) {
            Platform& p = platformAt(stage, box);
            p.axis = {0.0f, 1.0f, 0.0f};
            p.amplitude = 1.4f;
            p.speed = 0.9f;
            p.phase = float(i) * 1.3f;
        } else {
            scatterStageDecorations(stage, box, 1, std::uint32_t(i + 40));
        }
        stage.spawns.push_back({x, 1.1f, z});
        // Items go on boxes 0 and 3 and orbs on boxes 2 and 5, so neither lands on a bobbing box.
        if (i == 0 || i == 3) stage.itemPoints.push_back({x, 2.2f, z});
        if (i == 2 || i == 5) stage.orbPoints.push_back({x, 2.2f, z});
    }
    Rail rail;
    for (std::int32_t j = 0; j <= 30; j++) {
        // The 31 points sit at radius 13 and wave 0.8 about height 2.6 three times a turn. t
        // starts at 0.15 and spans 0.3 radian short of a full turn, so the ends leave a gap.
        const float t = float(j) * 5.9831853f / 30.0f + 0.15f;
        rail.points.push_back({13.0f * portableCos(t), 0.8f * portableSin(3.0f * t) + 2.6f, 13.0f * portableSin(t)});
    }
    // Lengths are built once the points are in, before the rail is copied into the level.
    buildRailLengths(rail);
    stage.level.rails.push_back(rail);
    const float ringTurn = 2.0f * kPi / 3.0f;
    // The ring above the centre throws to the box at 120 degrees, box 2, which holds an orb point.
    addLaunch(stage.level.rings, {0.0f, 4.2f, 0.0f},
              {17.0f * portableCos(ringTurn), 1.2f, 17.0f * portableSin(ringTurn)}, 0.0f);
    stage.itemPoints.push_back({0.0f, 1.1f, 0.0f});
}

void layEmberPit(Stage& stage) {
    const std::int32_t centre = addStagePlatform(stage, {0.0f, 0.0f, 0.0f}, 7.0f, 7.0f, true, PlatformSolid, 0.0f,
                                                 1.4f);
    scatterStageDecorations(stage, centre, 2, 61u);
    for (std::int32_t i = 0; i < 4; i++) {
        const float a = float(i) * kPi * 0.5f;
        const float c = portableCos(a);
        const float s = portableSin(a);
        const std::int32_t outer = addStagePlatform(stage, {15.0f * c, 0.5f, 15.0f * s}, 5.0f, 5.0f, true,
                                                    PlatformSolid, 0.0f, 1.4f);
        scatterStageDecorations(stage, outer, 1, std::uint32_t(i + 70));
        // Crumbling stones sit on the diagonals at 10.6, between the outer platforms.
        const float stoneAngle = a + kPi / 4.0f;
        addStagePlatform(stage, {10.6f * portableCos(stoneAngle), 0.4f, 10.6f * portableSin(stoneAngle)}, 1.9f, 1.9f,
                         false, PlatformCrumble, a, 0.6f);
        // Pads at 12.6 on the axes launch back to the middle, with a yaw of a + π, the reverse of
        // their bearing.
        addLaunch(stage.level.pads, {12.6f * c, 0.55f, 12.6f * s}, {0.0f, 0.1f, 0.0f}, a + kPi);
        stage.spawns.push_back({16.0f * c, 0.6f, 16.0f * s});
        if (i % 2 == 0) {
            stage.itemPoints.push_back({17.0f * c, 1.6f, 17.0f * s});
        } else {
            stage.orbPoints.push_back({17.0f * c, 1.6f, 17.0f * s});
        }
    }
    stage.spawns.push_back({0.0f, 0.1f, 0.0f});
    stage.spawns.push_back({4.0f * portableCos(2.0f), 0.1f, 4.0f * portableSin(2.0f)});
}

void layFrostRink(Stage& stage) {
    // The ice floor is the whole base, and the pillars stand on it on the diagonals at 8.5.
    addStagePlatform(stage, {0.0f, 0.0f, 0.0f}, 13.0f, 13.0f, false, PlatformIce, 0.0f, 1.2f);
    for (std::int32_t i = 0; i < 4; i++) {
        const float a = float(i) * kPi * 0.5f + kPi / 4.0f;
        const float x = 8.5f * portableCos(a);
        const float z = 8.5f * portableSin(a);
        const std::int32_t pillar = addStagePlatform(stage, {x, 1.8f, z}, 1.4f, 1.4f, false, PlatformSolid, a, 0.9f);
        platformAt(stage, pillar).role = RoleSwitchPillar;
        const float padAngle = a + kPi / 4.0f;
        addStagePlatform(stage, {5.0f * portableCos(padAngle), 0.35f, 5.0f * portableSin(padAngle)}, 1.5f, 1.5f, true,
                         PlatformBounce, 0.0f, 0.35f);
        stage.spawns.push_back({11.0f * portableCos(a + 0.5f), 0.1f, 11.0f * portableSin(a + 0.5f)});
        // Orb points go only over pillars 1 and 3.
        if (i % 2 == 1) stage.orbPoints.push_back({x, 2.9f, z});
    }
    // The phase platform floats 4.6 above the middle with phase 0 and carries one of the two item
    // points.
    const std::int32_t phase = addStagePlatform(stage, {0.0f, 4.6f, 0.0f}, 2.4f, 2.4f, true, PlatformPhase, 0.0f,
                                                0.8f);
    platformAt(stage, phase).phase = 0.0f;
    stage.itemPoints.push_back({0.0f, 5.6f, 0.0f});
    stage.itemPoints.push_back({10.0f, 1.1f, 0.0f});
    stage.spawns.push_back({0.0f, 0.1f, -3.0f});
    stage.spawns.push_back({0.0f, 0.1f, 3.0f});
}

}  // namespace

Stage buildBattleArena(std::int32_t map) {
    Stage stage;
    initStage(stage);
    map = std::clamp(map, 0, kBattleMapCount - 1);
    stage.name = kArenaNames[map].name;
    stage.level.lostPageFound = 1;
    stage.level.killHeight = kArenaKillHeight;
    stage.level.world = kArenaNames[map].world;

    switch (map) {
    case 0: layMeadowRing(stage); break;
    case 1: layClockworkCrown(stage); break;
    case 2: layEmberPit(stage); break;
    // After the clamp, the default case is the last map.
    default: layFrostRink(stage); break;
    }

    scatterFarIslands(stage, kFarIslandSeed + std::uint32_t(map), kFarIslandNear, kFarIslandFar);
    // An arena that laid no spawns keeps its earlier start point.
    if (!stage.spawns.empty()) stage.level.startPoint = stage.spawns.front();
    // Every item point becomes a heart, including raised ones such as the one on the phase
    // platform.
    for (const Vec3& point : stage.itemPoints) {
        PickupSpot heart;
        heart.pos = point;
        stage.level.hearts.push_back(heart);
    }
    return stage;
}
