/*
 * Exercises the game's world-view drawing through a GlRecorder, so each draw is read back with its
 * mesh, colour, lit flag and placement mapped to world space. The fixture uses world 0 with the
 * lost page already found and both cameras focused at (0, 1.4, 0), and draw() renders one player's
 * 640×360 view and ends the pass. Helpers pick draws by distance from a point, by mesh and colour,
 * or as the black translucent shadow disc. Tests check the camera eye and projection, per-kind
 * distance culling, shadows, hero visibility, gates, camera easing in puzzles and boss fights,
 * portals, the chase wall, split screen, particles, ground and sea.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "app/zirodarezaduza.h"
#include "content/boss_table.h"
#include "content/world_table.h"
#include "render/figure_colors.h"
#include "render/gl_recorder.h"
#include "tests/render/painter_recording.h"
#include "tests/support/temp_data_folder.h"

// The world view as the GL would receive it, without a display: the level's objects
// culled by their distance from the eye, the heroes with their shadows and effects.

namespace {


// The radius is passed twice and the remaining platform arguments are the same for every test.
Platform ground(const Vec3& at, float radius) { return makePlatform(at, radius, radius, 0.0f, true, PlatformSolid); }

class WorldView : public ::testing::Test {
protected:
    WorldView() {
        game.renderer.gl = &recorder;
        game.level.world = 0;
        // With the page already found it draws nothing at its spot; only the lost-page culling
        // case clears this.
        game.level.lostPageFound = 1;
        game.players[0].camera.focus = {0.0f, 1.4f, 0.0f};
        game.players[1].camera.focus = {0.0f, 1.4f, 0.0f};
        // Player 1's hero is set apart from player 0's so the two-player test can see which hero
        // was chosen.
        game.players[1].hero = 9;
    }

    // Draws player i's view and ends the pass; every draw of the view, in order.
    const std::vector<RecordedDraw>& draw(int player = 0) {
        recorder.draws.clear();
        game.drawWorldView(0, 0, 640, 360, player);
        game.renderer.endScene3D();
        return recorder.draws;
    }

    // The eye of player 1's plain follow view: focus (0, 1.4, 0), yaw 0, pitch 0.4, distance 10.5.
    Vec3 eye() const { return {0.0f, 1.4f + std::sin(0.4f) * 10.5f, -std::cos(0.4f) * 10.5f}; }

    // Keeps draws whose world placement lies within reach of the point, by straight-line distance.
    std::vector<RecordedDraw> drawsNear(const Vec3& point, float reach) const {
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& d : recorder.draws)
            if (lengthVec3(worldPlace(d, game.renderer.view) - point) <= reach) found.push_back(d);
        return found;
    }

    std::vector<RecordedDraw> drawsWith(const Mesh& mesh, PackedColor color) const {
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& d : recorder.drawsOf(mesh))
            if (d.color == color) found.push_back(d);
        return found;
    }

    // A shadow is recognised by mesh and colour alone: a disc of black with alpha 89.
    std::vector<RecordedDraw> shadows() const { return drawsWith(game.meshSet.disc, packColor(0, 0, 0, 89)); }

    // Draws of the hero figure: parts near the feet other than the shadow and the effects.
    int heroParts(const Vec3& feet) const {
        int count = 0;
        // The probe sits 0.6 above the feet with reach 1.5; discs and thin rings are left out so
        // the shadow and spin ring are not counted.
        for (const RecordedDraw& d : drawsNear(feet + Vec3{0.0f, 0.6f, 0.0f}, 1.5f))
            if (!d.isMesh(game.meshSet.disc) && !d.isMesh(game.meshSet.thinRing)) ++count;
        return count;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    GlRecorder recorder;
};

TEST_F(WorldView, FollowViewEyeAndPass) {
    draw();
    EXPECT_TRUE(nearVec(game.cameraEye, eye()));
    EXPECT_TRUE(nearVec(game.renderer.cameraPos, eye()));
    EXPECT_EQ(game.renderer.projection, perspectiveMatrix(1.1f, 640, 360));
    // The painter's pillar floor is placed 5 below the level's kill height.
    EXPECT_EQ(game.painter.pillarFloor, game.level.killHeight - 5.0f);
    EXPECT_EQ(game.currentPlayerIndex, 0);
}

// Each kind is placed just inside and just outside its distance from the eye, straight
// ahead of the camera, and looked for where its figure stands.
TEST_F(WorldView, ObjectsAreCulledAtTheirDistances) {
    struct Kind {
        const char* name;
        float distance;
        std::function<void(Level&, const Vec3&)> place;
        Vec3 probe;  // where the figure stands, from the placed point
    };
    // Each entry gives the distance at which a kind stops drawing, how to put one in a level, and
    // where its figure stands relative to that point.
    const Kind kinds[] = {
        {"platform", 150.0f, [](Level& l, const Vec3& p) { l.platforms.push_back(ground(p, 2.0f)); }, {0, 0, 0}},
        {"decoration", 120.0f, [](Level& l, const Vec3& p) { l.decorations.push_back({p, 0, 1.0f, 0.0f, 0, 0}); },
         {0, 0, 0}},
        {"checkpoint", 120.0f, [](Level& l, const Vec3& p) { l.checkpoints.push_back({p, 0}); }, {0, 0.8f, 0}},
        {"spark", 70.0f, [](Level& l, const Vec3& p) { l.sparks.push_back({p, 0}); }, {0, 0, 0}},
        {"heart", 120.0f, [](Level& l, const Vec3& p) { l.hearts.push_back({p, 0}); }, {0, 0, 0}},
        {"lost page", 120.0f, [](Level& l, const Vec3& p) { l.lostPageSpot = p; }, {0, 0, 0}},
        {"special-stage portal", 150.0f,
         [](Level& l, const Vec3& p) {
             l.hasPortal = 1;
             l.portalSpot = p;
         },
         {0, 0, 0}},
        {"enemy", 80.0f, [](Level& l, const Vec3& p) { EnemySpawn enemy;
             enemy.pos = p;
             l.enemies.push_back(enemy); }, {0, 0.5f, 0}},
        {"warp portal", 140.0f,
         [](Level& l, const Vec3& p) {
             BossArena arena;
             arena.centre = p;
             arena.warpOpen = 1;
             l.arenas.push_back(arena);
             // A second, empty arena follows because the last arena shows no warp portal.
             l.arenas.push_back(BossArena{});
         },
         {0, 1.8f, 0}},
        {"gate", 120.0f,
         [](Level& l, const Vec3& p) {
             l.gates.push_back(RegionGate{});
             // A first gate far away comes before the tested one, because the first gate draws no
             // arch.
             l.gates.back().pos = {0.0f, 0.0f, 500.0f};
             l.gates.push_back(RegionGate{});
             l.gates.back().pos = p;
         },
         {0, 4.2f, 0}},
    };
    for (const Kind& kind : kinds) {
        for (const float offset : {-0.5f, 0.5f}) {
            // A fresh level per case keeps earlier kinds out of the view; the lost page is put 900
            // away.
            Level level;
            level.lostPageFound = 1;
            level.lostPageSpot = {0.0f, 0.0f, 900.0f};
            // The point lies distance ± 0.5 from the eye along −z, so −0.5 is just inside the cull
            // distance and +0.5 just outside.
            const Vec3 point = eye() + Vec3{0.0f, 0.0f, -(kind.distance + offset)};
            kind.place(level, point);
            if (std::string(kind.name) == "lost page") level.lostPageFound = 0;
            game.level = level;
            draw();
            // Drawn means at least one draw within 1.5 of where the figure stands.
            const bool drawn = !drawsNear(point + kind.probe, 1.5f).empty();
            EXPECT_EQ(drawn, offset < 0.0f) << kind.name << " at " << kind.distance + offset;
        }
    }
}

TEST_F(WorldView, FarIslandsAndUnculledKindsDrawAtAnyDistance) {
    const Vec3 far = eye() + Vec3{0.0f, 0.0f, -400.0f};
    game.level.decorations.push_back({far, 0, 3.0f, 0.0f, 1, 0});
    game.level.platforms.push_back(ground({0.0f, -40.0f, 0.0f}, 1.0f));
    game.level.geysers.push_back({0, {0.0f, 0.0f, 0.0f}, 0.0f, 6.0f});
    game.stormStrikes.push_back({far + Vec3{3.0f, 0.0f, 0.0f}, 1.0f, 0.0f});
    draw();
    int island = 0;
    for (const RecordedDraw& d : recorder.draws) {
        const Vec3 at = worldPlace(d, game.renderer.view);
        // The island is matched on x and z only, so its parts count at any height.
        if (std::abs(at.x - far.x) < 1e-3f && std::abs(at.z - far.z) < 1e-3f) ++island;
    }
    EXPECT_GT(island, 0) << "far island";
    EXPECT_EQ(drawsWith(game.meshSet.disc, packColor(60, 30, 25, 200)).size(), 1u) << "quiet geyser vent";
    const std::vector<RecordedDraw> warning = drawsWith(game.meshSet.disc, packColor(255, 255, 120, 150));
    ASSERT_EQ(warning.size(), 1u) << "storm warning";
    // The warning disc's width is 1.4 × 0.6 = 0.84.
    EXPECT_TRUE(nearVec(scaleOf(warning[0]), {1.4f * 0.6f, 0.6f, 1.4f * 0.6f}));
}

TEST_F(WorldView, ShadowShrinksWithHeightAndNeedsAPlatformBelow) {
    game.level.platforms.push_back(ground({0.0f, 0.0f, 0.0f}, 6.0f));
    game.level.platforms.push_back(ground({0.0f, 12.0f, 0.0f}, 6.0f));  // above the hero: no floor
    Platform ghost = ground({0.0f, 3.0f, 0.0f}, 6.0f);
    ghost.ghost = 1;  // hidden: casts nothing
    game.level.platforms.push_back(ghost);
    struct Case {
        float height;
        float radius;
    };
    // The heights and radii fit 0.5 − 0.04 × height, held at 0.2 from 7.5 up.
    for (const Case& c : {Case{0.0f, 0.5f}, Case{5.0f, 0.3f}, Case{7.5f, 0.2f}, Case{10.0f, 0.2f}}) {
        game.players[0].state.pos = {1.0f, c.height, 2.0f};
        draw();
        const std::vector<RecordedDraw> found = shadows();
        ASSERT_EQ(found.size(), 1u) << c.height;
        // The shadow lies on the platform at y = 0, lifted 0.03, at the hero's x and z, never on
        // the higher or hidden platforms.
        EXPECT_TRUE(nearVec(worldPlace(found[0], game.renderer.view), {1.0f, 0.03f, 2.0f}, 1e-3f)) << c.height;
        EXPECT_TRUE(nearVec(scaleOf(found[0]), {c.radius, 1.0f, c.radius}, 1e-4f)) << c.height;
        EXPECT_FALSE(found[0].lit);
    }

    // At x = 20 the hero is past every platform's radius of 6.
    game.players[0].state.pos = {20.0f, 2.0f, 0.0f};  // over no platform
    draw();
    EXPECT_TRUE(shadows().empty());
}

TEST_F(WorldView, DyingHeroVanishesAndAnInvulnerableOneBlinks) {
    game.level.platforms.push_back(ground({5.0f, 0.0f, 0.0f}, 9.0f));
    PlayerState& state = game.players[0].state;
    // A running spin timer adds one translucent white thin ring, counted by spinRings.
    state.spinTimer = 0.2f;
    const auto spinRings = [&] { return drawsWith(game.meshSet.thinRing, packColor(255, 255, 255, 120)).size(); };

    draw();
    const int parts = heroParts(state.pos);
    EXPECT_GT(parts, 0);
    EXPECT_EQ(shadows().size(), 1u);
    EXPECT_EQ(spinRings(), 1u);

    // A death timer of 0.6 or below hides the figure, shadow and ring; 0.61 shows the figure
    // again.
    for (const float timer : {0.6f, 0.3f}) {
        state.deathTimer = timer;
        draw();
        EXPECT_EQ(heroParts(state.pos), 0) << timer;
        EXPECT_TRUE(shadows().empty()) << timer;
        EXPECT_EQ(spinRings(), 0u) << timer;
    }
    state.deathTimer = 0.61f;
    draw();
    EXPECT_EQ(heroParts(state.pos), parts);

    state.deathTimer = 0.0f;
    state.invulnerableTimer = 0.1f;  // int(1.5) is odd: shown
    draw();
    EXPECT_EQ(heroParts(state.pos), parts);
    state.invulnerableTimer = 0.14f;  // int(2.1) is even: hidden, the shadow stays
    draw();
    EXPECT_EQ(heroParts(state.pos), 0);
    EXPECT_EQ(shadows().size(), 1u);
}

TEST_F(WorldView, GatesDrawEveryArchButTheFirst) {
    const WorldInfo& world = worldTable()[0];
    const auto lintels = [&] {
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& d : recorder.drawsOf(game.meshSet.cube))
            if (std::abs(scaleAlong(d, 0) - 7.6f) < 1e-3f) found.push_back(d);
        return found;
    };
    RegionGate gate;
    gate.pos = {0.0f, 1.0f, 10.0f};
    game.level.gates.push_back(gate);
    draw();
    EXPECT_TRUE(lintels().empty()) << "a single gate draws no arch";

    game.level.platforms.push_back(ground({0.0f, 2.0f, 14.0f}, 3.0f));
    gate.pos = {0.0f, 2.0f, 14.0f};
    gate.yaw = 0.5f;
    gate.platform = 0;
    game.level.gates.push_back(gate);
    game.currentRegion = 0;
    draw();
    const std::vector<RecordedDraw> found = lintels();
    ASSERT_EQ(found.size(), 1u);
    const Mat4& view = game.renderer.view;
    // The arch's lintel stands at the gate's height 2 plus 4.2, centred on the gate.
    EXPECT_TRUE(nearVec(worldPlace(found[0], view), {0.0f, 6.2f, 14.0f}, 1e-3f));

    const PackedColor trim = world.trimColor;
    // Moves v halfway toward target, truncated: v = 101, target 200 gives 150.
    const auto half = [](int v, int target) { return int(float(target - v) * 0.5f + float(v)); };
    EXPECT_TRUE(sameColor(found[0].color, half(colorRed(trim), 200), half(colorGreen(trim), 200),
                          half(colorBlue(trim), 205), half(colorAlpha(trim), 255)));
    for (const float k : {-1.0f, 1.0f}) {
        // The pillars stand 3.4 to either side along the gate's yawed x axis, 4 up.
        const Vec3 pillar = {3.4f * k * std::cos(0.5f), 4.0f, 14.0f - 3.4f * k * std::sin(0.5f)};
        EXPECT_EQ(drawsNear(pillar, 1e-3f).size(), 1u) << k;
    }

    const auto medallion = [&] {
        for (const RecordedDraw& d : recorder.drawsOf(game.meshSet.cylinder))
            if (std::abs(scaleAlong(d, 0) - 0.55f) < 1e-3f) return d;
        return RecordedDraw{};
    };
    EXPECT_EQ(medallion().color, world.accentColor);
    EXPECT_FALSE(medallion().lit);
    game.currentRegion = 1;
    draw();
    // In region 1 the medallion shows (140, 255, 190) instead of the accent colour.
    EXPECT_TRUE(sameColor(medallion().color, 140, 255, 190));
}

TEST_F(WorldView, PuzzleRoomEasesTheCameraBackUntilSolved) {
    game.level.platforms.push_back(makePlatform({0.0f, 0.0f, 0.0f}, 9.0f, 9.0f, 0.0f, false, PlatformSolid));
    Puzzle puzzle;
    puzzle.room = 0;
    game.level.puzzles.push_back(puzzle);
    game.players[0].state.pos = {1.0f, 0.0f, 1.0f};

    draw();
    // Each frame the blend moves 1/15 of the way to its goal: 0 to 1/15, then to about 0.129.
    EXPECT_FLOAT_EQ(game.players[0].camera.puzzleBlend, 1.0f / 15.0f);
    draw();
    const float blend = 1.0f / 15.0f + (1.0f - 1.0f / 15.0f) / 15.0f;
    EXPECT_FLOAT_EQ(game.players[0].camera.puzzleBlend, blend);
    // The blend adds up to 0.25 to the pitch and up to 3 to the distance.
    const float pitch = 0.4f + 0.25f * blend, distance = 10.5f + 3.0f * blend;
    EXPECT_TRUE(nearVec(game.cameraEye, {0.0f, 1.4f + std::sin(pitch) * distance, -std::cos(pitch) * distance}));

    game.level.puzzles[0].solved = 1;
    draw();
    // Once solved the blend eases back toward 0 by the same 1/15 each frame.
    EXPECT_FLOAT_EQ(game.players[0].camera.puzzleBlend, blend - blend / 15.0f);
}

TEST_F(WorldView, ArenaFightFramesTheBossUntilItIsGone) {
    game.arenaFightOn = true;
    game.bossFight.emplace();
    BossFight& fight = *game.bossFight;
    fight.row = 20;
    fight.pos = {10.0f, 0.0f, 20.0f};
    fight.hover = 1.0f;
    game.players[0].camera.puzzleBlend = 0.3f;
    draw();
    const float size = bossTable()[20].size;
    const Vec3 focus = {3.0f, 1.4f + std::clamp((size + 1.0f - 1.4f) / 2.0f, 0.0f, 3.0f), 6.0f};
    // During the fight the focus moves to (3, ·, 6) and is raised by half of size − 0.4, kept
    // between 0 and 3; the eye is 15 back at pitch 0.36.
    EXPECT_TRUE(nearVec(game.cameraEye, focus + Vec3{0.0f, std::sin(0.36f) * 15.0f, -std::cos(0.36f) * 15.0f}, 1e-3f));
    EXPECT_FLOAT_EQ(game.players[0].camera.puzzleBlend, 0.3f - 0.3f / 15.0f);

    // With the boss in state 5 the camera falls back to the plain follow eye.
    fight.state = 5;
    game.players[0].camera.puzzleBlend = 0.0f;
    draw();
    EXPECT_TRUE(nearVec(game.cameraEye, eye()));
}

TEST_F(WorldView, WarpPortalsSkipTheLastArenaAndTheOneBeingFought) {
    for (int i = 0; i < 3; ++i) {
        BossArena arena;
        arena.centre = {20.0f * float(i), 0.0f, 10.0f};
        arena.warpOpen = 1;
        game.level.arenas.push_back(arena);
    }
    // A portal shows as a draw 1.8 above its arena's centre.
    const auto portalAt = [&](int i) { return !drawsNear({20.0f * float(i), 1.8f, 10.0f}, 0.01f).empty(); };
    draw();
    EXPECT_TRUE(portalAt(0));
    EXPECT_TRUE(portalAt(1));
    EXPECT_FALSE(portalAt(2));

    game.arenaFightOn = true;
    game.currentArena = 1;
    draw();
    EXPECT_TRUE(portalAt(0));
    EXPECT_FALSE(portalAt(1));
}

TEST_F(WorldView, SpecialStagePortalHidesOnceTheShardIsWon) {
    game.level.world = 4;
    game.level.hasPortal = 1;
    game.level.portalSpot = {0.0f, 2.0f, 8.0f};
    const auto rings = [&] { return drawsWith(game.meshSet.torus, packColor(255, 215, 60)).size(); };
    draw();
    EXPECT_EQ(rings(), 1u);
    EXPECT_EQ(drawsWith(game.meshSet.disc, packColor(255, 255, 200, 90)).size(), 2u);

    // Bit 4 stands for world 4, the level's world here.
    game.unsavedShards = 1u << 4;
    draw();
    EXPECT_EQ(rings(), 0u);

    game.currentSlot = 1;  // the slot's own shards count in a saved game
    draw();
    EXPECT_EQ(rings(), 1u);
    game.level.portalUsed = 1;
    draw();
    EXPECT_EQ(rings(), 0u);
}

TEST_F(WorldView, ChaseWallShowsOnlyToAnEyeAheadOfIt) {
    SilenceChase chase;
    // The chaser starts at the path's start, so distance 20 puts it at z = −30.
    chase.path = {{0.0f, 0.0f, -50.0f}, {0.0f, 0.0f, 50.0f}};
    chase.started = 1;
    chase.distance = 20.0f;
    game.level.chases.push_back(chase);
    const auto walls = [&] { return drawsWith(game.meshSet.sphere, kFigureBlack).size(); };
    draw();
    ASSERT_EQ(walls(), 1u);
    EXPECT_EQ(drawsWith(game.meshSet.cube, kFigureBlack).size(), 16u);
    EXPECT_FALSE(drawsNear({0.0f, 0.0f, -30.0f}, 1e-3f).empty());

    // With the eye near z = −9.67 this puts the chaser at about z = −10.17, 0.5 behind the eye.
    game.level.chases[0].distance = eye().z + 50.0f - 0.5f;  // the eye is within 1 of the chaser
    draw();
    EXPECT_EQ(walls(), 0u);
    game.level.chases[0].distance = 20.0f;
    game.level.chases[0].escaped = 1;
    draw();
    EXPECT_EQ(walls(), 0u);
}

TEST_F(WorldView, TwoPlayersEachGetTheirOwnView) {
    game.twoPlayerMode = true;
    game.level.platforms.push_back(ground({0.0f, 0.0f, 0.0f}, 9.0f));
    game.players[1].state.pos = {4.0f, 0.0f, 0.0f};
    game.players[1].camera.focus = {4.0f, 1.4f, 0.0f};
    // With yaw π/2 the eye lies toward −x from the focus: 4 − 9.67 ≈ −5.67.
    game.players[1].camera.yaw = kHalfPi;
    draw(1);
    EXPECT_EQ(game.currentPlayerIndex, 1);
    EXPECT_EQ(game.currentHero, 9);
    EXPECT_EQ(game.renderer.projection, perspectiveMatrix(1.2f, 640, 360));
    EXPECT_TRUE(nearVec(game.cameraEye, {4.0f - std::cos(0.4f) * 10.5f, 1.4f + std::sin(0.4f) * 10.5f, 0.0f}, 1e-3f));
    // Each hero's shadow shows, so there are two.
    EXPECT_EQ(shadows().size(), 2u);
}

TEST_F(WorldView, ParticlesFadeOverTheSecondHalfOfTheirLife) {
    struct Case {
        float life;
        float scale;
        int alpha;
    };
    // Scale is size × life / maxLife, 0.5 × 0.25 = 0.125, held at 0.1 at the end; alpha stays 200
    // until half life, then falls to 200 × 0.25 / 0.5 = 100.
    for (const Case& c : {Case{1.0f, 0.5f, 200}, Case{0.5f, 0.25f, 200}, Case{0.25f, 0.125f, 100},
                          Case{0.05f, 0.1f, 20}}) {
        Particle particle;
        particle.pos = {0.0f, 3.0f, 0.0f};
        particle.life = c.life;
        particle.maxLife = 1.0f;
        particle.size = 0.5f;
        particle.color = packColor(255, 100, 50, 200);
        game.particles = {particle};
        draw();
        const std::vector<RecordedDraw> found = drawsNear(particle.pos, 1e-3f);
        ASSERT_EQ(found.size(), 1u) << c.life;
        EXPECT_NEAR(scaleAlong(found[0], 0), c.scale, 1e-5f) << c.life;
        EXPECT_TRUE(sameColor(found[0].color, 255, 100, 50, c.alpha)) << c.life;
    }
}

TEST_F(WorldView, GroundFollowsTheEyeAndTheSeaRises) {
    game.level.world = 2;
    game.level.killHeight = -30.0f;
    game.level.clock = 1.0f;
    draw();
    const WorldInfo& world = worldTable()[2];
    const PackedColor g = world.groundColor;
    // Darkens a channel by 45%: 100 becomes 55; alpha instead moves 45% of the way toward 255.
    const auto dark = [](int v) { return int(float(v) - 0.45f * float(v)); };
    const std::vector<RecordedDraw> groundDisc =
        drawsWith(game.meshSet.disc, packColor(std::uint8_t(dark(colorRed(g))), std::uint8_t(dark(colorGreen(g))),
                                               std::uint8_t(dark(colorBlue(g))),
                                               std::uint8_t(int(float(255 - colorAlpha(g)) * 0.45f + float(colorAlpha(g))))));
    ASSERT_EQ(groundDisc.size(), 1u);
    // The ground disc follows the eye in x and z and lies 5 below the kill height, at −35.
    EXPECT_TRUE(nearVec(worldPlace(groundDisc[0], game.renderer.view), {eye().x, -35.0f, eye().z}, 1e-3f));
    EXPECT_TRUE(groundDisc[0].lit);
    const std::vector<RecordedDraw> sea = drawsWith(game.meshSet.disc, packColor(60, 170, 220, 120));
    ASSERT_EQ(sea.size(), 1u);
    // With clock 1 the sea's height is sin(0.45) × 2.3 − 2.2.
    EXPECT_NEAR(worldPlace(sea[0], game.renderer.view).y, std::sin(0.45f) * 2.3f - 2.2f, 1e-4f);
}

}  // namespace
