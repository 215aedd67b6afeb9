/*
 * Tests of ModelPainter::drawEnemy made through a recording painter, covering the death fade, the
 * flyer's bob and missing shadow, per-world bodies with the dark fallback, the chaser's fixed
 * colours, the turret's shared shape, the hopper's horn and the lunger's aura. drawn() clears the
 * recorder, opens a fresh scene and draws one enemy. partsOf, eyesOf and inColor then filter the
 * recorder's current draws, so each one reads only the figure from the most recent drawn() call.
 * bodyColorOf gives the body colour the tests expect for the non-fixed kinds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/hero_table.h"
#include "content/world_table.h"
#include "level/level.h"
#include "tests/render/painter_recording.h"

namespace {

// The default spot (2, 1, -3) is where the placement checks add their offsets.
EnemySpawn enemyOf(int kind, const Vec3& at = {2.0f, 1.0f, -3.0f}) {
    EnemySpawn e;
    e.kind = kind;
    e.pos = at;
    return e;
}

// With alive cleared, the tests expect a positive deathTimer to draw the fading figure and zero or
// less to draw nothing.
EnemySpawn dying(int kind, float deathTimer) {
    EnemySpawn e = enemyOf(kind);
    e.alive = 0;
    e.deathTimer = deathTimer;
    return e;
}

// The expected body colour lies 35% of the way from the world's trim colour to its accent colour;
// callers pass only in-range world indices.
PackedColor bodyColorOf(int world) {
    const WorldInfo& row = worldTable()[std::size_t(world)];
    return lerpColor(row.trimColor, row.accentColor, 0.35f);
}

class EnemyFigure : public PainterRecording {
protected:
    // The result is returned by value, so a test can keep it while later drawn() calls refill the
    // recorder.
    std::vector<RecordedDraw> drawn(const EnemySpawn& enemy, int world) {
        recorder.draws.clear();
        renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        painter.drawEnemy(enemy, world);
        return finish();
    }

    // The draws of one mesh in the last figure drawn.
    std::vector<RecordedDraw> partsOf(const Mesh& mesh) const { return recorder.drawsOf(mesh); }

    // The eyes are the figure's last four opaque low spheres: white, pupil, white, pupil.
    std::vector<RecordedDraw> eyesOf() const {
        // Translucent spheres are left out because a flyer's wings are translucent low spheres
        // drawn after its eyes; claws or other opaque low spheres drawn earlier fall outside the
        // last four.
        std::vector<RecordedDraw> spheres;
        for (const RecordedDraw& draw : recorder.drawsOf(meshes.lowSphere))
            if (!draw.translucent()) spheres.push_back(draw);
        if (spheres.size() < 4) return {};
        return {spheres.end() - 4, spheres.end()};
    }

    // The draws in a colour, whatever their alpha.
    std::vector<RecordedDraw> inColor(int r, int g, int b) const {
        // Only red, green and blue are compared, so the lunger's aura is found at alpha 114 when
        // alive and 28 when fading.
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& draw : recorder.draws)
            if (colorRed(draw.color) == r && colorGreen(draw.color) == g && colorBlue(draw.color) == b)
                found.push_back(draw);
        return found;
    }
};

TEST_F(EnemyFigure, ADefeatedEnemyGrowsAndFadesWithOpaqueEyesThenIsGone) {
    // A deathTimer of zero or below means the figure is gone.
    EXPECT_TRUE(drawn(dying(EnemyWalker, 0.0f), 0).empty());
    EXPECT_TRUE(drawn(dying(EnemyTurret, -0.1f), 3).empty());

    const EnemySpawn puff = dying(EnemyWalker, 0.2f);
    drawn(puff, 0);
    EXPECT_TRUE(partsOf(meshes.disc).empty()) << "no shadow while dying";
    const std::vector<RecordedDraw> body = partsOf(meshes.sphere);
    ASSERT_EQ(body.size(), 1u);
    // At deathTimer 0.2 the body is half faded (alpha 127) and grown by 1.6: its scale is 1.6
    // times the living scale, and its centre is 0.5·1.6 = 0.8 above pos.
    EXPECT_TRUE(sameColor(body[0].color, 55, 60, 80, 127));
    EXPECT_TRUE(nearVec(scaleOf(body[0]), Vec3{0.55f, 0.38f, 0.65f} * 1.6f));
    EXPECT_TRUE(nearVec(placedAt(body[0]), puff.pos + Vec3{0.0f, 0.5f * 1.6f, 0.0f}));
    const std::vector<RecordedDraw> crest = partsOf(meshes.cube);
    ASSERT_EQ(crest.size(), 1u);
    EXPECT_EQ(colorAlpha(crest[0].color), 127);
    const std::vector<RecordedDraw> eyes = eyesOf();
    ASSERT_EQ(eyes.size(), 4u);
    for (const RecordedDraw& eye : eyes) EXPECT_EQ(colorAlpha(eye.color), 255) << "the eyes never fade";
    EXPECT_TRUE(sameColor(eyes[1].color, 20, 20, 40));
}

TEST_F(EnemyFigure, OnlyFlyersBobAndTheyCastNoShadow) {
    painter.clock = 0.7f;
    EnemySpawn flyer = enemyOf(EnemyFlyer);
    flyer.phase = 0.4f;
    drawn(flyer, 1);
    EXPECT_TRUE(partsOf(meshes.disc).empty());
    const std::vector<RecordedDraw> crystal = partsOf(meshes.octahedron);
    ASSERT_EQ(crystal.size(), 1u);
    // Flyers bob by 0.2·sin(3·clock + phase): with clock 0.7 and phase 0.4, that is 0.2·sin(2.5),
    // about 0.12.
    const float bob = 0.2f * std::sin(3.0f * 0.7f + 0.4f);
    EXPECT_NEAR(placedAt(crystal[0]).y, flyer.pos.y + bob + 0.5f, 1e-5f);
    const std::vector<RecordedDraw> spheres = partsOf(meshes.lowSphere);
    ASSERT_EQ(spheres.size(), 4u + 2u) << "the eyes, then the wings drawn with the translucent parts";
    for (std::size_t i = 4; i < 6; ++i) {
        EXPECT_TRUE(sameColor(spheres[i].color, 255, 255, 255, 204)) << "always translucent";
        EXPECT_TRUE(spheres[i].translucent());
    }

    // The other kinds, given the same phase, keep the crystal at exactly pos.y + 0.5 and cast one
    // shadow disc 0.03 above their feet.
    for (const int kind : {EnemyWalker, EnemyHopper, EnemySniper, EnemyBomber}) {
        EnemySpawn other = enemyOf(kind);
        other.phase = 0.4f;
        drawn(other, 1);
        ASSERT_EQ(partsOf(meshes.disc).size(), 1u) << "kind " << kind;
        EXPECT_NEAR(placedAt(partsOf(meshes.octahedron)[0]).y, other.pos.y + 0.5f, 1e-5f) << "kind " << kind;
        EXPECT_TRUE(nearVec(placedAt(partsOf(meshes.disc)[0]), other.pos + Vec3{0.0f, 0.03f, 0.0f}));
    }
}

TEST_F(EnemyFigure, EveryWorldHasItsOwnBodyAndAnyOtherIndexTheDarkOne) {
    struct Case {
        int world;
        const Mesh* firstMesh;
        int parts;  // without shadow and eyes
    };
    // Each case is {world, first mesh drawn, parts besides the one shadow and four eyes}; worlds
    // 9, 10 and -1 share the same expectation.
    const Case cases[] = {
        {0, &meshes.sphere, 2},      {1, &meshes.octahedron, 1}, {2, &meshes.sphere, 3}, {3, &meshes.lowSphere, 4},
        {4, &meshes.gear, 1},        {5, &meshes.cone, 2},       {6, &meshes.cube, 2},   {7, &meshes.sphere, 2},
        {8, &meshes.cube, 3},        {9, &meshes.sphere, 2},     {10, &meshes.sphere, 2}, {-1, &meshes.sphere, 2},
    };
    for (const Case& c : cases) {
        const std::vector<RecordedDraw> all = drawn(enemyOf(EnemyWalker), c.world);
        // Total draws = 1 shadow + body parts + 4 eyes; e.g. world 3 gives 1 + 4 + 4 = 9.
        ASSERT_EQ(int(all.size()), 1 + c.parts + 4) << "world " << c.world;
        EXPECT_TRUE(all[0].isMesh(*c.firstMesh)) << "world " << c.world;
        EXPECT_TRUE(all.back().isMesh(meshes.disc)) << "the shadow comes with the translucent parts";
    }
    // Outside the table, as in world 9, the body is a near-black sphere with an unlit white torus
    // halo.
    for (const int world : {9, 10, -1}) {
        drawn(enemyOf(EnemyWalker), world);
        const std::vector<RecordedDraw> core = partsOf(meshes.sphere);
        ASSERT_EQ(core.size(), 1u);
        EXPECT_TRUE(sameColor(core[0].color, 10, 10, 15)) << "world " << world;
        const std::vector<RecordedDraw> halo = partsOf(meshes.torus);
        ASSERT_EQ(halo.size(), 1u);
        EXPECT_TRUE(sameColor(halo[0].color, 255, 255, 255));
        EXPECT_FALSE(halo[0].lit);
    }
}

// The chaser ignores the world table: its body, core, crest and pupils keep the same colours.
TEST_F(EnemyFigure, TheChaserHasFixedColoursInEveryWorld) {
    drawn(enemyOf(EnemyChaser), 0);
    const std::vector<RecordedDraw> spheres = partsOf(meshes.sphere);
    ASSERT_EQ(spheres.size(), 2u) << "body and core";
    EXPECT_TRUE(sameColor(spheres[0].color, 55, 60, 80));
    EXPECT_TRUE(sameColor(spheres[1].color, 40, 40, 50));
    EXPECT_TRUE(nearVec(scaleOf(spheres[1]), {0.45f, 0.45f, 0.45f}));
    EXPECT_TRUE(sameColor(partsOf(meshes.cube)[0].color, 255, 90, 90)) << "the crest";
    EXPECT_TRUE(sameColor(eyesOf()[1].color, 255, 40, 40)) << "red pupils";

    drawn(enemyOf(EnemyChaser), 2);
    const std::vector<RecordedDraw> shell = partsOf(meshes.sphere);
    ASSERT_EQ(shell.size(), 2u);
    EXPECT_TRUE(sameColor(shell[0].color, 40, 40, 50));
    const std::vector<RecordedDraw> claws = partsOf(meshes.lowSphere);
    // In world 2 the chaser's first two low spheres are claws in the crest red; its four eyes come
    // after them.
    ASSERT_EQ(claws.size(), 2u + 4u);
    EXPECT_TRUE(sameColor(claws[0].color, 255, 90, 90));
    EXPECT_TRUE(sameColor(claws[1].color, 255, 90, 90));

    // A walker in the same world uses bodyColorOf and the accent colour, which is what separates
    // it from the chaser.
    drawn(enemyOf(EnemyWalker), 2);
    EXPECT_EQ(partsOf(meshes.sphere)[0].color, bodyColorOf(2)) << "other kinds take the world's colours";
    EXPECT_EQ(partsOf(meshes.lowSphere)[0].color, worldTable()[2].accentColor);
}

TEST_F(EnemyFigure, ATurretIsTheSameShapeInEveryWorld) {
    EnemySpawn turret = enemyOf(EnemyTurret);
    turret.yaw = 0.8f;
    const std::vector<RecordedDraw> first = drawn(turret, 0);
    // Eight draws: one shadow, three parts (base, head, barrel) and four eyes.
    ASSERT_EQ(first.size(), 1u + 3u + 4u) << "shadow, base, head, barrel and its own eyes";
    for (int world = 1; world < 10; ++world) {
        const std::vector<RecordedDraw> other = drawn(turret, world);
        ASSERT_EQ(other.size(), first.size());
        // Positions and matrices must match part by part for worlds 1 through 9; only the colours
        // may change.
        for (std::size_t i = 0; i < other.size(); ++i) {
            EXPECT_EQ(other[i].positions, first[i].positions) << "world " << world << ", part " << i;
            EXPECT_TRUE(other[i].modelView == first[i].modelView) << "world " << world << ", part " << i;
        }
        const std::vector<RecordedDraw> cylinders = partsOf(meshes.cylinder);
        ASSERT_EQ(cylinders.size(), 2u);
        // The first cylinder, the base, takes the trim colour; the second, the barrel, takes the
        // accent colour.
        EXPECT_EQ(cylinders[0].color, worldTable()[std::size_t(world)].trimColor);
        EXPECT_EQ(cylinders[1].color, worldTable()[std::size_t(world)].accentColor);
        EXPECT_EQ(partsOf(meshes.sphere)[0].color, bodyColorOf(world));
    }
    drawn(turret, 4);
    const std::vector<RecordedDraw> eyes = eyesOf();
    EXPECT_TRUE(sameColor(eyes[1].color, 200, 20, 20));
    const std::vector<RecordedDraw> barrel = partsOf(meshes.cylinder);
    // The barrel sits 0.45 out along the yaw direction (sin, cos) and 1.0 up; with yaw 0.8 that is
    // about (0.32, 1.0, 0.31) from pos.
    EXPECT_TRUE(nearVec(placedAt(barrel[1]), turret.pos + Vec3{0.45f * std::sin(0.8f), 1.0f, 0.45f * std::cos(0.8f)}));
}

TEST_F(EnemyFigure, AHopperWearsAHorn) {
    drawn(enemyOf(EnemyHopper), 6);
    const std::vector<RecordedDraw> horn = partsOf(meshes.cone);
    ASSERT_EQ(horn.size(), 1u);
    EXPECT_EQ(horn[0].color, worldTable()[6].accentColor);
    EXPECT_TRUE(nearVec(placedAt(horn[0]), enemyOf(EnemyHopper).pos + Vec3{0.0f, 1.0f, 0.0f}));
}

// The lunger draws hero row 5's figure inside a translucent, unlit dark-red aura sphere of radius
// 0.62, centred 0.55 above pos.
TEST_F(EnemyFigure, TheLungerIsHeroFiveInADarkAuraThatFadesWithIt) {
    painter.clock = 0.05f;
    EnemySpawn lunger = enemyOf(EnemyLunger);
    lunger.dashTimer = 1.2f;
    const std::size_t walking = drawn(lunger, 3).size();
    std::vector<RecordedDraw> aura = inColor(60, 0, 20);
    ASSERT_EQ(aura.size(), 1u);
    EXPECT_EQ(colorAlpha(aura[0].color), 114);
    EXPECT_TRUE(aura[0].isMesh(meshes.sphere));
    EXPECT_TRUE(nearVec(placedAt(aura[0]), lunger.pos + Vec3{0.0f, 0.55f, 0.0f}));
    EXPECT_TRUE(nearVec(scaleOf(aura[0]), {0.62f, 0.62f, 0.62f}));
    EXPECT_FALSE(aura[0].lit);
    EXPECT_EQ(partsOf(meshes.disc).size(), 1u);

    lunger.dashTimer = 0.3f;
    // With dashTimer 0.3, one extra draw appears at clock 0.05 and is gone at clock 0.1.
    EXPECT_EQ(drawn(lunger, 3).size(), walking + 1) << "its shield blinks on during the wind-up";
    painter.clock = 0.1f;
    EXPECT_EQ(drawn(lunger, 3).size(), walking) << "and off";

    const HeroInfo& row = heroTable()[5];
    const Mesh& body = meshes.shapeMesh(row.shapeKind, row.sides);
    drawn(lunger, 3);
    const std::vector<RecordedDraw> aliveBody = recorder.drawsOf(body);
    ASSERT_FALSE(aliveBody.empty());
    // 234 is an opaque 255 scaled by 0.92, with the fraction truncated.
    EXPECT_EQ(colorAlpha(aliveBody[0].color), 234) << "the hero figure at 0.92";

    EnemySpawn fading = dying(EnemyLunger, 0.1f);
    fading.pos = lunger.pos;
    drawn(fading, 3);
    EXPECT_TRUE(partsOf(meshes.disc).empty());
    const std::vector<RecordedDraw> fadingBody = recorder.drawsOf(body);
    ASSERT_EQ(fadingBody.size(), aliveBody.size());
    EXPECT_TRUE(fadingBody[0].modelView == aliveBody[0].modelView) << "it keeps its size";
    // At deathTimer 0.1 the fade factor is 0.25, so the aura drops from 114 to int(114·0.25) = 28
    // while the body keeps its matrix.
    EXPECT_EQ(colorAlpha(fadingBody[0].color), int(float(colorAlpha(row.color)) * 0.92f * 0.25f));
    aura = inColor(60, 0, 20);
    ASSERT_EQ(aura.size(), 1u);
    EXPECT_EQ(colorAlpha(aura[0].color), 28) << "the aura fades with it";
    EXPECT_TRUE(drawn(dying(EnemyLunger, 0.0f), 3).empty());
}

}  // namespace
