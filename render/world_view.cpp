/*
 * Builds one player's 3D world view from game state and submits it as meshes to the shared
 * renderer: camera framing, level objects, other painters' figures, local players, particles and
 * the ground. WorldPass bundles the renderer, mesh set and both clocks so that each object kind
 * becomes a few scaled, turned meshes. drawWorldView frames the camera for the requested player,
 * then makes each local player current in turn to draw it, then restores the requested player.
 * Most objects are culled by straight-line distance from cameraEye, which frameWorldCamera sets
 * before any of them are drawn.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "level/paths.h"
#include "level/platform_motion.h"
#include "render/figure_colors.h"
#include "render/shadow_floor.h"

namespace {


// Culling radii, measured from cameraEye in world units.
constexpr float kCheckpointDrawDistance = 120.0f;
constexpr float kPuzzleDrawDistance = 140.0f;
constexpr float kGateDrawDistance = 120.0f;
constexpr float kChaseDrawDistance = 120.0f;
constexpr float kSparkDrawDistance = 70.0f;
constexpr float kHeartDrawDistance = 120.0f;
constexpr float kLostPageDrawDistance = 120.0f;
constexpr float kStagePortalDrawDistance = 150.0f;
constexpr float kEnemyDrawDistance = 80.0f;
constexpr float kWarpPortalDrawDistance = 140.0f;

constexpr float kWarpPortalSize = 0.55f;
// Each frame the camera blend moves a fifteenth of the remaining way to its goal. For example,
// going from 0 toward 1 gives 0.067, then 0.129.
constexpr float kBlendEase = 1.0f / 15.0f;
// A player is hidden once its death timer is at or below 0.6.
constexpr float kDeathHideTime = 0.6f;
constexpr int kWaterWorld = 2;
constexpr int kLavaWorld = 6;

// Full 3D distance, so height also counts against each radius.
bool within(const Vec3& point, const Vec3& eye, float distance) { return lengthVec3(point - eye) <= distance; }

bool validPlatform(const Level& level, int index) { return index >= 0 && index < int(level.platforms.size()); }

// Every channel, alpha included, moved halfway toward (200, 200, 205, 255).
PackedColor gateStone(PackedColor trim) {
    // half gives value plus half the gap to target, truncated. For example, red 100 gives 150, and
    // 255 gives 227.
    const auto half = [](int value, int target) { return std::uint8_t(int(float(target - value) * 0.5f + float(value))); };
    return packColor(half(colorRed(trim), 200), half(colorGreen(trim), 200), half(colorBlue(trim), 205),
                     half(colorAlpha(trim), 255));
}

// Ground: the world's ground colour darkened to 55 %, its alpha moved 45 % toward opaque.
PackedColor groundDiscColor(PackedColor ground) {
    // For example, a channel of 200 becomes 110, and an alpha of 100 becomes 169.
    const auto dark = [](int value) { return std::uint8_t(int(float(value) - 0.45f * float(value))); };
    const int alpha = colorAlpha(ground);
    return packColor(dark(colorRed(ground)), dark(colorGreen(ground)), dark(colorBlue(ground)),
                     std::uint8_t(int(float(255 - alpha) * 0.45f + float(alpha))));
}

// Built on the stack for one call. It holds references, so it must not outlive the renderer and
// mesh set it was built from.
struct WorldPass {
    Renderer3D& renderer;
    const MeshSet& meshes;
    float t;  // the game's animation clock
    float c;  // the painter's clock

    // Every part is submitted with zero roll.
    void part(const Mesh& mesh, const Vec3& position, const Vec3& scale, float yaw, float pitch, PackedColor color,
              bool lit) const {
        renderer.submitMesh(mesh, modelMatrix(position, scale, yaw, pitch, 0.0f), color, lit);
    }

    // A post topped by a gem 1.85 above the spot. A taken checkpoint's gem spins, unlit, in the
    // accent colour; an untaken one stays grey, lit and still.
    void checkpoint(const PickupSpot& spot, PackedColor accent) const {
        part(meshes.cylinder, spot.pos + Vec3{0.0f, 0.8f, 0.0f}, {0.08f, 1.6f, 0.08f}, 0.0f, 0.0f,
             packColor(200, 200, 210), true);
        const Vec3 gem = spot.pos + Vec3{0.0f, 1.85f, 0.0f};
        if (spot.taken)
            part(meshes.octahedron, gem, {0.25f, 0.3f, 0.25f}, 3.0f * c, 0.0f, accent, false);
        else
            part(meshes.octahedron, gem, {0.25f, 0.3f, 0.25f}, 0.0f, 0.0f, packColor(120, 120, 130), true);
    }

    // Two pillars 3.4 to each side of the centre along the gate's yaw, a lintel at floor + 4.2
    // turned by the yaw, and a flat medallion on the lintel.
    void gate(const RegionGate& gate, float floor, PackedColor stone, PackedColor medallion) const {
        const Vec3& g = gate.pos;
        const float a = gate.yaw;
        for (const float k : {-1.0f, 1.0f})
            part(meshes.cylinder, {g.x + 3.4f * k * std::cos(a), floor + 2.0f, g.z - 3.4f * k * std::sin(a)},
                 {0.4f, 4.0f, 0.4f}, 0.0f, 0.0f, stone, true);
        part(meshes.cube, {g.x, floor + 4.2f, g.z}, {7.6f, 0.5f, 0.7f}, a, 0.0f, stone, true);
        part(meshes.cylinder, {g.x, floor + 4.2f, g.z}, {0.55f, 0.1f, 0.55f}, 0.0f, kHalfPi, medallion, false);
    }

    void chaseWall(const Vec3& p, float h) const {
        // q makes the ellipsoid grow and shrink by 3 % with the clock. s carries each of the 16
        // cubes from 0 to 6 along the heading and then jumps it back, while u swings it sideways
        // and up.
        const float q = 1.0f + 0.03f * std::sin(3.0f * t);
        part(meshes.sphere, p, {140.0f * q, 110.0f * q, 3.0f * q}, h, 0.0f, kFigureBlack, false);
        for (int j = 0; j < 16; ++j) {
            const float s = std::fmod(1.7f * float(j) + 3.0f * t, 6.0f);
            const float u = 0.39f * float(j) + 1.2f * t;
            const Vec3 at = p + Vec3{std::sin(h) * (s + 2.0f) + 9.0f * std::cos(u), std::sin(1.7f * u) * 5.0f + 1.0f,
                                     std::cos(h) * (s + 2.0f)};
            renderer.submitMesh(meshes.cube, modelMatrix(at, {0.35f, 0.35f, 0.35f}, u, u, 0.0f), kFigureBlack, false);
        }
    }

    void spark(const Vec3& point) const {
        // Bobs 0.1 up and down. Adding point.x to the phase puts nearby sparks out of step.
        part(meshes.octahedron, point + Vec3{0.0f, 0.1f * std::sin(3.0f * c + point.x), 0.0f}, {0.2f, 0.28f, 0.2f},
             3.0f * c, 0.0f, packColor(255, 220, 60), false);
    }

    void stagePortal(const Vec3& spot) const {
        // A spinning ring with two translucent discs; the second disc is turned by pi and pitched
        // the opposite way.
        part(meshes.torus, spot, {1.8f, 1.8f, 1.8f}, 1.5f * t, kHalfPi, packColor(255, 215, 60), false);
        const PackedColor face = packColor(255, 255, 200, 90);
        part(meshes.disc, spot, {1.5f, 1.0f, 1.5f}, 1.5f * t, kHalfPi, face, false);
        part(meshes.disc, spot, {1.5f, 1.0f, 1.5f}, 1.5f * t + std::numbers::pi_v<float>, -kHalfPi, face, false);
    }

    void geyser(const Geyser& geyser, const Vec3& platformPos) const {
        // ph is the time within the cycle. The vent glows orange from 1.8 to 0.9 before the cycle
        // ends, and the plume shows only in the last 0.9. For example, a period of 4 warns for ph
        // in (2.2, 3.1] and erupts above 3.1.
        const float ph = std::fmod(geyser.timer, geyser.period);
        const bool warning = ph > geyser.period - 1.8f && ph <= geyser.period - 0.9f;
        const bool erupting = ph > geyser.period - 0.9f;
        const Vec3 vent = platformPos + geyser.offset + Vec3{0.0f, 0.04f, 0.0f};
        part(meshes.disc, vent, {1.1f, 1.0f, 1.1f}, 0.0f, 0.0f,
             warning ? packColor(255, 120, 40, 200) : packColor(60, 30, 25, 200), false);
        if (erupting)
            part(meshes.cone, vent + Vec3{0.0f, 1.75f, 0.0f}, {0.9f, 3.5f, 0.9f}, 0.0f, 0.0f,
                 packColor(255, 150, 40, 200), false);
    }

    void stormStrike(const StormStrike& strike) const {
        // While warning, the ground disc grows as the warning falls: warning 1 gives scale 0.6,
        // and values near 0 approach 1. At zero or below, a tall, thin spinning cube centred 15 up
        // replaces it.
        if (strike.warning > 0.0f) {
            const float d = 1.0f - 0.4f * strike.warning;
            part(meshes.disc, strike.pos + Vec3{0.0f, 0.05f, 0.0f}, {1.4f * d, d, 1.4f * d}, 0.0f, 0.0f,
                 packColor(255, 255, 120, 150), false);
        } else {
            part(meshes.cube, strike.pos + Vec3{0.0f, 15.0f, 0.0f}, {0.3f, 30.0f, 0.3f}, 9.0f * t, 0.0f,
                 packColor(255, 255, 220), false);
        }
    }

    // Each timer above zero adds its own effect, so several can show at once.
    void playerEffects(const PlayerState& state) const {
        if (state.springTimer > 0.0f) {
            part(meshes.torus, state.springBase + Vec3{0.0f, 0.15f, 0.0f}, {0.4f, 0.8f, 0.4f}, 0.0f, 0.0f,
                 packColor(200, 200, 210), true);
            part(meshes.cylinder, state.springBase + Vec3{0.0f, 0.05f, 0.0f}, {0.5f, 0.1f, 0.5f}, 0.0f, 0.0f,
                 packColor(255, 0, 150), true);
        }
        if (state.surgeTimer > 0.0f) {
            const float f = state.yaw;
            // Placed 0.4 behind the player: forward along the yaw is (sin, cos).
            part(meshes.sphere, state.pos + Vec3{-0.4f * std::sin(f), -0.1f, -0.4f * std::cos(f)}, {0.9f, 0.4f, 1.4f},
                 f, 0.0f, packColor(80, 200, 255, 160), true);
        }
        if (state.whirlpoolTimer > 0.0f) {
            for (int j = 0; j < 3; ++j) {
                // Three stacked rings sized 1.5, 2.5 and 3.5. Each higher ring turns faster, at 6,
                // 7 and 8 times the clock.
                const float size = float(j) + 1.5f;
                part(meshes.thinRing, state.pos + Vec3{0.0f, 0.2f + 0.4f * float(j), 0.0f}, {size, size, size},
                     -t * float(j + 6), 0.0f, packColor(60, 230, 210, 140), false);
            }
        }
        if (state.lightningTimer > 0.0f) {
            // The ring widens as the timer runs down: a timer of 0.35 gives size 0.5, and 0 would
            // give 9.5.
            const float size = 9.0f * (1.0f - state.lightningTimer / 0.35f) + 0.5f;
            part(meshes.ring, state.pos + Vec3{0.0f, 0.1f, 0.0f}, {size, size, size}, 0.0f, 0.0f,
                 packColor(255, 250, 120, 180), false);
        }
        if (state.spinTimer > 0.0f)
            part(meshes.thinRing, state.pos + Vec3{0.0f, 0.55f, 0.0f}, {1.7f, 1.0f, 1.7f}, 20.0f * t, 0.0f,
                 packColor(255, 255, 255, 120), false);
    }
};

}  // namespace

void ZiroDarezaduza::drawWorldView(int left, int top, int width, int height, int playerIndex) {
    // The camera is framed for the requested player and stored before drawLocalPlayer starts
    // switching the current player.
    makePlayerCurrent(playerIndex);
    frameWorldCamera();
    storeCurrentPlayer();
    // Split two-player views use a wider field of view, 1.2 instead of 1.1.
    renderer.beginScene3D(left, top, width, height, twoPlayerMode ? 1.2f : 1.1f);
    // The ground and fog discs in drawGroundAndLiquids are placed at this height, five below the
    // kill height.
    painter.pillarFloor = level.killHeight - 5.0f;

    drawWorldObjects();
    drawLevelObjects();
    drawMatchWorld(left, top, width, height);
    for (const EnemyShot& shot : enemyShots) painter.drawEnemyShot(shot);

    const float arenaFloor = level.finalArena.centre.y;
    if (bossFight) {
        painter.drawBossHazards(*bossFight, arenaFloor);
        painter.drawBoss(*bossFight, arenaFloor);
    }
    if (portalOpen) painter.drawPortal(level.finalArena.centre, exitArming);
    // i + 1 < size leaves out the last arena. An open warp is also hidden for the arena whose
    // fight is on.
    for (int i = 0; i + 1 < int(level.arenas.size()); ++i) {
        const BossArena& arena = level.arenas[std::size_t(i)];
        if (!arena.warpOpen || (arenaFightOn && i == currentArena)) continue;
        if (within(arena.centre, cameraEye, kWarpPortalDrawDistance)) painter.drawPortal(arena.centre, kWarpPortalSize);
    }

    const int localPlayers = twoPlayerMode ? 2 : 1;
    for (int i = 0; i < localPlayers; ++i) drawLocalPlayer(i);
    // The loop leaves the last local player current, and drawGroundAndLiquids reads currentPlayer,
    // so the requested player is made current again.
    makePlayerCurrent(playerIndex);

    drawParticles();
    drawGroundAndLiquids();
}

// The player's follow camera, pulled back over an unsolved puzzle room and toward the boss
// in an arena fight; sets the view and the eye.
void ZiroDarezaduza::frameWorldCamera() {
    Vec3 focus = currentCamera.focus;
    float& blend = currentCamera.puzzleBlend;
    float pitchBase = 0.0f;
    float distance = 0.0f;
    // In a live arena fight the focus moves 30 % toward the boss horizontally and rises by half
    // the gap to the boss's top, limited to 0..3. For example, focus y 2, size 4, hover 1 and boss
    // y 0 give (5 - 2) / 2 = 1.5. The puzzle blend eases back to zero.
    if (arenaFightOn && bossFight && bossFight->state != BossGone) {
        const BossFight& fight = *bossFight;
        const float size = bossRow(fight).size;
        focus.x += 0.3f * (fight.pos.x - focus.x);
        focus.z += 0.3f * (fight.pos.z - focus.z);
        focus.y += std::clamp((size + fight.hover + fight.pos.y - focus.y) / 2.0f, 0.0f, 3.0f);
        blend += (0.0f - blend) * kBlendEase;
        pitchBase = 0.36f;
        distance = 15.0f;
    } else {
        const int puzzle = puzzleUnderPlayer();
        const bool unsolvedRoom = puzzle >= 0 && !level.puzzles[std::size_t(puzzle)].solved;
        // Over an unsolved puzzle room the blend eases toward 1, adding up to 0.25 of pitch and 3
        // units of distance.
        blend += ((unsolvedRoom ? 1.0f : 0.0f) - blend) * kBlendEase;
        pitchBase = 0.4f + 0.25f * blend;
        distance = 10.5f + 3.0f * blend;
    }
    // The player's own pitch offset is added to the base, and the sum is kept within 0.05..1.25.
    const float pitch = std::clamp(pitchBase + currentCamera.pitch, 0.05f, 1.25f);
    cameraEye = renderer.setCameraView(focus, currentCamera.yaw, distance, pitch);
}

// The level's own objects near the eye: scenery, checkpoints, puzzles, gates, chases,
// pickups, the special-stage portal, geysers, storm strikes and enemies.
void ZiroDarezaduza::drawWorldObjects() {
    const Vec3 eye = cameraEye;
    const int w = level.world;
    // The world index is clamped into the table, so an out-of-range world uses its first or last
    // row.
    const WorldInfo& row = worldTable()[std::size_t(std::clamp(w, 0, int(worldTable().size()) - 1))];
    const WorldPass pass{renderer, meshSet, animClock, painter.clock};

    painter.drawLevelScenery(level, eye);

    for (const PickupSpot& spot : level.checkpoints)
        if (within(spot.pos, eye, kCheckpointDrawDistance)) pass.checkpoint(spot, row.accentColor);

    // Puzzles are culled by their room platform's position, and a puzzle without a valid room is
    // skipped.
    for (const Puzzle& puzzle : level.puzzles)
        if (validPlatform(level, puzzle.room) &&
            within(level.platforms[std::size_t(puzzle.room)].pos, eye, kPuzzleDrawDistance))
            drawPuzzle(puzzle);

    const PackedColor stone = gateStone(row.trimColor);
    // Gate 0 is never drawn. Gates up to currentRegion get the green medallion, and the rest get
    // the accent colour.
    for (int i = 1; i < int(level.gates.size()); ++i) {
        const RegionGate& gate = level.gates[std::size_t(i)];
        if (!within(gate.pos, eye, kGateDrawDistance)) continue;
        // Pillars start at the gate platform's top, or at the gate's own height when it has no
        // valid platform.
        const float floor = validPlatform(level, gate.platform) ? level.platforms[std::size_t(gate.platform)].pos.y
                                                                : gate.pos.y;
        pass.gate(gate, floor, stone, i <= currentRegion ? packColor(140, 255, 190) : row.accentColor);
    }

    for (const SilenceChase& chase : level.chases) {
        if (!chase.started || chase.escaped || chase.path.empty()) continue;
        float heading = 0.0f;
        const Vec3 chaser = pathPointAt(chase.path, chase.distance, &heading);
        if (!within(chaser, eye, kChaseDrawDistance)) continue;
        // The wall shows only while the eye is at least one unit further along the path than the
        // chaser. For example, a chaser at 40 and an eye at 40.5 hide it.
        if (pathDistanceOf(chase.path, eye) >= chase.distance + 1.0f) pass.chaseWall(chaser, heading);
    }

    for (const PickupSpot& spot : level.sparks)
        if (!spot.taken && within(spot.pos, eye, kSparkDrawDistance)) pass.spark(spot.pos);
    for (const PickupSpot& spot : level.hearts)
        if (!spot.taken && within(spot.pos, eye, kHeartDrawDistance)) painter.drawHeartPickup(spot.pos);
    if (!level.lostPageFound && within(level.lostPageSpot, eye, kLostPageDrawDistance))
        painter.drawLostPage(level.lostPageSpot);

    const SaveSlot* slot = activeSlot();
    // Shards come from the active slot, or from the unsaved count when there is none. Bit w set
    // means this world's shard is won, which hides its portal.
    const std::uint32_t shards = slot ? std::uint32_t(slot->verseShards) : unsavedShards;
    // The range check keeps the shift inside 32 bits.
    const bool shardWon = w >= 0 && w < 32 && (shards >> w & 1u) != 0;
    if (level.hasPortal && !level.portalUsed && !shardWon && within(level.portalSpot, eye, kStagePortalDrawDistance))
        pass.stagePortal(level.portalSpot);

    // Geysers and storm strikes are not culled by distance.
    for (const Geyser& geyser : level.geysers)
        if (validPlatform(level, geyser.platform)) pass.geyser(geyser, level.platforms[std::size_t(geyser.platform)].pos);
    for (const StormStrike& strike : stormStrikes) pass.stormStrike(strike);

    for (const EnemySpawn& enemy : level.enemies)
        if (within(enemy.pos, eye, kEnemyDrawDistance)) painter.drawEnemy(enemy, w);
}

// One local player: nothing during the last moments of a death, else its shadow, its
// (blinking while invulnerable) figure, its ability effects and Viz's powers.
void ZiroDarezaduza::drawLocalPlayer(int playerIndex) {
    makePlayerCurrent(playerIndex);
    const PlayerState& state = currentPlayer->state;
    // A death timer in (0, 0.6] hides the player; above 0.6 the player still shows.
    if (state.deathTimer > 0.0f && state.deathTimer <= kDeathHideTime) return;

    float top = 0.0f;
    if (shadowFloor(level, state.pos, top)) {
        // The radius shrinks by 8 % per unit of height above the floor, down to 40 %. For example,
        // 3 units up gives 0.5 × 0.76 = 0.38.
        const float radius = 0.5f * std::clamp(1.0f - (state.pos.y - top) * 0.08f, 0.4f, 1.0f);
        renderer.submitMesh(meshSet.disc,
                            modelMatrix({state.pos.x, top + 0.03f, state.pos.z}, {radius, 1.0f, radius}, 0.0f, 0.0f, 0.0f),
                            packColor(0, 0, 0, 89), false);
    }

    const float v = state.invulnerableTimer;
    // The hero always shows without invulnerability, and the !(v > 0) form also covers NaN. During
    // invulnerability it shows only when truncatedInt(15v) is odd: v 0.2 gives 3 and draws, while
    // v 0.14 gives 2 and hides.
    if (!(v > 0.0f) || truncatedInt(15.0f * v) % 2 != 0) painter.drawHero(makePlayerPose());

    const WorldPass pass{renderer, meshSet, animClock, painter.clock};
    pass.playerEffects(state);
    drawGoldenPowers();
}

// Every particle keeps full alpha over the first half of its life, then fades and shrinks.
void ZiroDarezaduza::drawParticles() {
    for (const Particle& particle : particles) {
        // f is the share of life left. A maxLife of zero gives f 0, so the particle draws at 20 %
        // size with zero alpha.
        const float f = particle.maxLife > 0.0f ? particle.life / particle.maxLife : 0.0f;
        const float size = std::max(f, 0.2f) * particle.size;
        const std::uint8_t alpha = std::uint8_t(
            truncatedInt(float(colorAlpha(particle.color)) * std::clamp(std::min(2.0f * f, 1.0f), 0.0f, 1.0f)));
        renderer.submitMesh(meshSet.lowSphere, modelMatrix(particle.pos, {size, size, size}, 0.0f, 0.0f, 0.0f),
                            withAlpha(particle.color, alpha), false);
    }
}

// The ground under the eye with its fog veil, and the sea or the lava of their worlds.
void ZiroDarezaduza::drawGroundAndLiquids() {
    const Vec3 eye = cameraEye;
    const int w = level.world;
    const WorldInfo& row = worldTable()[std::size_t(std::clamp(w, 0, int(worldTable().size()) - 1))];
    const WorldPass pass{renderer, meshSet, animClock, painter.clock};
    const float floor = painter.pillarFloor;

    // Both discs are centred under the eye, so they travel with the camera.
    pass.part(meshSet.disc, {eye.x, floor, eye.z}, {260.0f, 1.0f, 260.0f}, 0.0f, 0.0f, groundDiscColor(row.groundColor),
              true);
    // A fog veil five above the ground disc, at 55 % of the fog colour's alpha.
    pass.part(meshSet.disc, {eye.x, floor + 5.0f, eye.z}, {260.0f, 1.0f, 260.0f}, 0.0f, 0.0f,
              withAlpha(row.fogColor, std::uint8_t(int(float(colorAlpha(row.fogColor)) * 0.55f))), false);

    if (w == kWaterWorld) {
        // The sea surface swings between -4.5 and 0.1 with the level clock.
        pass.part(meshSet.disc, {eye.x, std::sin(0.45f * level.clock) * 2.3f - 2.2f, eye.z}, {220.0f, 1.0f, 220.0f},
                  0.0f, 0.0f, packColor(60, 170, 220, 120), true);
    } else if (w == kLavaWorld) {
        // The lava surface swings between -3.65 and -3.15.
        const float lavaTop = std::sin(0.8f * level.clock) * 0.25f - 3.4f;
        pass.part(meshSet.disc, {eye.x, lavaTop, eye.z}, {220.0f, 1.0f, 220.0f}, 0.0f, 0.0f, packColor(230, 80, 20),
                  false);
        const Vec3& around = currentPlayer->state.pos;
        // Twelve bubbles on rings of radius 5 to 27 around the current player. Each rises 0.4 and
        // shrinks over one unit of u, which is two of animClock, then moves to a new angle when
        // floor(u) steps.
        for (int j = 0; j < 12; ++j) {
            const float u = 0.5f * animClock + 0.37f * float(j);
            const float g = std::fmod(u, 1.0f);
            const float angle = 1.7f * std::floor(u) + 2.4f * float(j);
            const float radius = 2.0f * float(j) + 5.0f;
            const float size = (1.0f - g) * 0.3f + 0.05f;
            pass.part(meshSet.lowSphere,
                      {around.x + radius * std::cos(angle), lavaTop + 0.4f * g, around.z + radius * std::sin(angle)},
                      {size, size, size}, 0.0f, 0.0f, packColor(255, 200, 60), false);
        }
    }
}
