/*
 * Tests that drawing a level's objects hands the GL the expected lines and meshes, by pointing the
 * game's renderer at a GlRecorder instead of a display. The LevelFeatures fixture starts from an
 * empty Level, and each test fills in rails, pads, rings, relics, the trial, ambushes or enemies.
 * draw() then runs one 3D scene and copies the renderer's blended and additive line lists into
 * Line values before the scene ends. Mesh draws stay in the recorder and are looked up per mesh.
 * Tests set animClock and the eye before draw() because beads, pulses, blinking and culling depend
 * on them.
 */
#include <gtest/gtest.h>

#include <SFML/OpenGL.hpp>

#include <cmath>
#include <functional>
#include <vector>

#include "app/zirodarezaduza.h"
#include "level/paths.h"
#include "render/gl_recorder.h"
#include "tests/render/painter_recording.h"
#include "tests/support/temp_data_folder.h"

// The level's features as the GL would receive them: rails, pads, rings, relics, the trial,
// the ambush wall and the enemy variants' gear, each culled at its own distance.

namespace {

// One line segment with a colour for each end, unpacked from the renderer's flat position and
// colour arrays so tests can compare ends and colours directly.
struct Line {
    Vec3 from;
    Vec3 to;
    PackedColor colorFrom = 0;
    PackedColor colorTo = 0;
};

// Rounds each float channel times 255 to a byte before packing; for example 0.5 becomes
// lround(127.5) = 128, so a stored 128 survives the round trip.
PackedColor packedFrom(const float* rgba) {
    const auto byte = [](float v) { return std::uint8_t(std::lround(v * 255.0f)); };
    return packColor(byte(rgba[0]), byte(rgba[1]), byte(rgba[2]), byte(rgba[3]));
}

// End point i reads three floats of positions from index 3*i and four floats of colours from 4*i,
// so each pair of end points takes six positions and eight colours. The i + 1 < count guard drops
// a trailing odd end point instead of reading past the arrays.
std::vector<Line> linesOf(const LineList& list) {
    std::vector<Line> lines;
    for (int i = 0; i + 1 < list.endPointCount(); i += 2) {
        const float* p = &list.positions[std::size_t(3 * i)];
        const float* c = &list.colours[std::size_t(4 * i)];
        lines.push_back({{p[0], p[1], p[2]}, {p[3], p[4], p[5]}, packedFrom(c), packedFrom(c + 4)});
    }
    return lines;
}

// buildRailLengths must run after the points are set, because tests read rail.length and place
// beads by distance along the rail.
Rail railThrough(std::vector<Vec3> points) {
    Rail rail;
    rail.points = std::move(points);
    buildRailLengths(rail);
    return rail;
}

// The default position (4, 0, 6) is about 7.2 from the origin eye that draw() uses by default,
// well inside the 80-unit distance at which enemy gear is culled.
EnemySpawn enemyOf(int kind, const Vec3& at = {4.0f, 0.0f, 6.0f}) {
    EnemySpawn enemy;
    enemy.kind = kind;
    enemy.pos = at;
    return enemy;
}

class LevelFeatures : public ::testing::Test {
protected:
    // Sends every GL call to the recorder, and starts each test with a default view matrix and an
    // empty Level.
    LevelFeatures() {
        game.renderer.gl = &recorder;
        game.renderer.view = Mat4{};
        game.level = Level{};
    }

    // Draws the features seen from the eye; the line lists are kept, the meshes recorded.
    void draw(const Vec3& eye = {0.0f, 0.0f, 0.0f}) {
        // Clearing first leaves only this scene's calls in the recorder, which the tests expecting
        // an empty result depend on.
        recorder.draws.clear();
        game.renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        game.renderer.cameraPos = eye;
        game.drawLevelObjects();
        // Read between drawLevelObjects and endScene3D, so blended and additive hold only what
        // this scene queued.
        blended = linesOf(game.renderer.blendedLines);
        additive = linesOf(game.renderer.additiveLines);
        game.renderer.endScene3D();
    }

    std::vector<RecordedDraw> drawsOf(const Mesh& mesh) const { return recorder.drawsOf(mesh); }

    // Counts every recorded draw except GL_LINES ones, so the gear counts in the enemy test are
    // meshes only.
    std::size_t meshDraws() const {
        std::size_t count = 0;
        for (const RecordedDraw& d : recorder.draws)
            if (d.mode != GL_LINES) ++count;
        return count;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    GlRecorder recorder;
    std::vector<Line> blended;
    std::vector<Line> additive;
};

// Three segments times two sides times two heights give twelve lines, the first two 0.18 to one
// side at heights 0.95 and 1.0. At animClock 0.1 the first bead stands 0.6 along the rail, and
// later beads follow every 1.5. The segments measure 4, sqrt(10) and 5, about 12.16 in all, so the
// expected count is ceil((12.16 - 0.6) / 1.5) = 8.
TEST_F(LevelFeatures, RailsAreTwinLinesDrawnTwiceWithRunningBeads) {
    game.level.rails.push_back(railThrough({{0, 1, 0}, {0, 1, 4}, {3, 2, 4}, {3, 2, 9}}));
    game.animClock = 0.1f;
    draw();
    ASSERT_EQ(blended.size(), 12u) << "three segments, two sides, two heights";
    EXPECT_TRUE(nearVec(blended[0].from, {0.18f, 0.95f, 0.0f})) << "one side, lower line first";
    EXPECT_TRUE(nearVec(blended[1].from, {0.18f, 1.0f, 0.0f}));
    EXPECT_TRUE(nearVec(blended[2].to, {-0.18f, 0.95f, 4.0f})) << "the other side, 0.36 away";
    EXPECT_TRUE(sameColor(blended[5].colorTo, 255, 215, 130));
    const float length = game.level.rails[0].length;
    const std::vector<RecordedDraw> beads = drawsOf(game.meshSet.lowSphere);
    ASSERT_EQ(int(beads.size()), int(std::ceil((length - 0.6f) / 1.5f)));
    EXPECT_TRUE(nearVec(placedAt(beads[0]), railPointAt(game.level.rails[0], 0.6f)));
    EXPECT_TRUE(sameColor(beads[0].color, 255, 240, 180));
}

// A rail of length 1 gets one bead while the bead's distance, 0.6 here, is on the rail, and none
// at 1.2. Its single segment still gives 4 lines.
TEST_F(LevelFeatures, AShortRailShowsOneBeadOrNoneAndABrokenRailNothing) {
    game.level.rails.push_back(railThrough({{0, 1, 0}, {0, 1, 1}}));
    game.animClock = 0.1f;  // the bead would stand at 0.6
    draw();
    EXPECT_EQ(drawsOf(game.meshSet.lowSphere).size(), 1u);
    game.animClock = 0.2f;  // at 1.2, past the rail's end
    draw();
    EXPECT_TRUE(drawsOf(game.meshSet.lowSphere).empty());
    EXPECT_EQ(blended.size(), 4u);

    // A one-point rail, an empty rail, a NaN length and an infinite length must each draw neither
    // lines nor meshes, so bad lengths cannot produce runaway bead loops or NaN positions.
    game.level.rails = {railThrough({{0, 1, 0}}), Rail{}, railThrough({{0, 1, 0}, {0, 1, 5}})};
    game.level.rails[2].length = std::nanf("");
    game.level.rails.push_back(railThrough({{0, 1, 0}, {0, 1, 5}}));
    game.level.rails.back().length = INFINITY;
    draw();
    EXPECT_TRUE(blended.empty());
    EXPECT_TRUE(recorder.draws.empty());
}

// With yaw kHalfPi the first chevron begins 0.6 from the pad toward -x, 0.08 up, and its arm ends
// a further 0.5 toward -x and 0.6 toward -z. Six lines are three chevrons of two arms each. At
// animClock 0 the first chevron is fully opaque and the second has two thirds of full alpha.
TEST_F(LevelFeatures, PadsSlideThreeFadingChevronsForward) {
    LaunchLink pad;
    pad.from = {2.0f, 0.0f, 1.0f};
    pad.yaw = kHalfPi;
    game.level.pads.push_back(pad);
    game.animClock = 0.0f;
    draw();
    const std::vector<RecordedDraw> discs = drawsOf(game.meshSet.disc);
    ASSERT_EQ(discs.size(), 1u);
    EXPECT_TRUE(sameColor(discs[0].color, 40, 120, 110));
    ASSERT_EQ(blended.size(), 6u);
    EXPECT_TRUE(nearVec(blended[0].from, {2.0f - 0.6f, 0.08f, 1.0f})) << "the first chevron starts 0.6 behind";
    EXPECT_EQ(colorAlpha(blended[0].colorFrom), 255);
    EXPECT_EQ(colorAlpha(blended[2].colorFrom), int((1.0f - 1.0f / 3.0f) * 255.0f));
    EXPECT_TRUE(nearVec(blended[0].to, {2.0f - 0.6f - 0.5f, 0.08f, 1.0f - 0.6f}));
}

// The heading is the target's direction from the ring in the xz plane: +x gives kHalfPi and -z
// gives kPi. A target straight above has no xz direction and must give 0 rather than an undefined
// angle. The torus is scaled 1.6 and pitched by kHalfPi, with a faint disc inside.
TEST_F(LevelFeatures, RingsFaceTheirTargetAndAStraightUpTargetGivesHeadingZero) {
    struct Case {
        Vec3 to;
        float heading;
    };
    for (const Case& c : {Case{{5, 3, 0}, kHalfPi}, Case{{0, 3, -5}, kPi}, Case{{0, 20, 0}, 0.0f}}) {
        game.level.rings = {LaunchLink{{0, 3, 0}, c.to, 0.0f}};
        draw();
        const std::vector<RecordedDraw> torus = drawsOf(game.meshSet.torus);
        ASSERT_EQ(torus.size(), 1u);
        EXPECT_EQ(torus[0].modelView, modelMatrix({0, 3, 0}, {1.6f, 1.6f, 1.6f}, c.heading, kHalfPi, 0.0f));
        EXPECT_TRUE(sameColor(torus[0].color, 255, 170, 60));
        ASSERT_EQ(drawsOf(game.meshSet.disc).size(), 1u);
        EXPECT_TRUE(sameColor(drawsOf(game.meshSet.disc)[0].color, 255, 200, 120, 60));
    }
    // A nonzero yaw on the ring switches its torus to the brighter colour.
    game.level.rings[0].yaw = 0.2f;
    draw();
    EXPECT_TRUE(sameColor(drawsOf(game.meshSet.torus)[0].color, 255, 255, 220)) << "bright while it pulses";
}

// An unfound relic draws an octahedron, a thin ring and 8 additive lines fading from alpha 200 to
// 0. Setting found removes every one of them.
TEST_F(LevelFeatures, RelicsShowUntilFound) {
    game.level.relics.push_back({{1, 2, 3}, 0, 0});
    draw();
    EXPECT_EQ(drawsOf(game.meshSet.octahedron).size(), 1u);
    EXPECT_EQ(drawsOf(game.meshSet.thinRing).size(), 1u);
    ASSERT_EQ(additive.size(), 8u);
    EXPECT_EQ(colorAlpha(additive[0].colorFrom), 200);
    EXPECT_EQ(colorAlpha(additive[0].colorTo), 0);
    game.level.relics[0].found = 1;
    draw();
    EXPECT_TRUE(recorder.draws.empty());
    EXPECT_TRUE(additive.empty());
}

// The hand is 0.55 long from the dial at (0, 1.6, 5) and turns clockwise from straight up by the
// fraction of trialTime used. For example, 22.5 left of 30 is a quarter gone, which points the tip
// toward +x. A zero trialTime must not divide into NaN and leaves the hand up.
TEST_F(LevelFeatures, TheTrialHandSweepsTheTimeLeft) {
    Level& level = game.level;
    level.hasTrial = 1;
    level.trialCentre = {0, 0, 5};
    level.trialTime = 30.0f;
    level.trialRunning = 1;
    struct Case {
        const char* what;
        float timeLeft;
        float trialTime;
        Vec3 tip;
    };
    const Vec3 dial{0, 1.6f, 5};
    const Case cases[] = {
        {"full time: straight up", 30.0f, 30.0f, dial + Vec3{0, 0.55f, 0}},
        {"a quarter gone: toward +x, clockwise from +z", 22.5f, 30.0f, dial + Vec3{0.55f, 0, 0}},
        {"half gone: down", 15.0f, 30.0f, dial + Vec3{0, -0.55f, 0}},
        {"no trial time: straight up, never NaN", 10.0f, 0.0f, dial + Vec3{0, 0.55f, 0}},
    };
    for (const Case& c : cases) {
        level.trialTimeLeft = c.timeLeft;
        level.trialTime = c.trialTime;
        draw();
        ASSERT_EQ(additive.size(), 1u) << c.what;
        EXPECT_TRUE(nearVec(additive[0].from, dial)) << c.what;
        EXPECT_TRUE(nearVec(additive[0].to, c.tip, 1e-5f)) << c.what;
        EXPECT_TRUE(sameColor(additive[0].colorTo, 255, 255, 255)) << c.what;
    }
    // When the trial is not running the hand angle is animClock in radians, so at t = 1 the tip is
    // at (0.55 sin 1, 0.55 cos 1) from the dial.
    level.trialRunning = 0;
    game.animClock = 1.0f;
    draw();
    EXPECT_TRUE(nearVec(additive[0].to, dial + Vec3{0.55f * std::sin(1.0f), 0.55f * std::cos(1.0f), 0}))
        << "idle: the hand turns with the clock";
}

// Before the run, all three orbs show as faint previews. Running hides the taken second orb,
// leaving the orbs at x 1 and 3, each with a thin ring. Once beaten, no orbs draw and the torus
// takes the beaten colour.
TEST_F(LevelFeatures, TrialOrbsArePreviewedShownUntilTakenAndGoneOnceBeaten) {
    Level& level = game.level;
    level.hasTrial = 1;
    level.trialOrbs = {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}};
    level.trialTaken = {false, true};  // shorter than the orbs: the last counts as not taken
    draw();
    std::vector<RecordedDraw> orbs = drawsOf(game.meshSet.lowSphere);
    ASSERT_EQ(orbs.size(), 3u);
    for (const RecordedDraw& orb : orbs) EXPECT_TRUE(sameColor(orb.color, 255, 230, 160, 70)) << "faint previews";
    EXPECT_TRUE(sameColor(drawsOf(game.meshSet.torus)[0].color, 255, 190, 90));

    level.trialRunning = 1;
    level.trialTimeLeft = 20.0f;
    draw();
    orbs = drawsOf(game.meshSet.lowSphere);
    ASSERT_EQ(orbs.size(), 2u) << "the taken orb vanished";
    EXPECT_NEAR(placedAt(orbs[1]).x, 3.0f, 1e-5f);
    EXPECT_EQ(drawsOf(game.meshSet.thinRing).size(), 2u);
    EXPECT_TRUE(sameColor(drawsOf(game.meshSet.torus)[0].color, 255, 240, 160));

    level.trialRunning = 0;
    level.trialBeaten = 1;
    draw();
    EXPECT_TRUE(drawsOf(game.meshSet.lowSphere).empty());
    EXPECT_TRUE(sameColor(drawsOf(game.meshSet.torus)[0].color, 140, 255, 180));
}

// The list holds a beaten ambush on platform 1, then an active one on the round platform 0, then
// an active one on platform 1. Only the first entry that is active and not beaten shows its wall,
// and the eye 5000 away shows the wall is never culled.
TEST_F(LevelFeatures, OnlyTheFirstRunningAmbushShowsItsWallWhereverTheEyeIs) {
    Level& level = game.level;
    level.platforms.push_back(makePlatform({0, 2, 0}, 6.0f, 6.0f, 0.0f, true, PlatformSolid));
    level.platforms.push_back(makePlatform({40, 2, 0}, 5.0f, 4.0f, 0.5f, false, PlatformSolid));
    AmbushSpot first;
    first.platform = 0;
    first.active = 1;
    AmbushSpot second = first;
    second.platform = 1;
    level.ambushes = {second, first};
    level.ambushes[0].beaten = 1;
    level.ambushes.push_back(second);
    draw({0, 0, 5000});
    // The round platform's wall stands 5.4 from its centre and 0.3 above its top at 2, in six
    // bands of 32 segments. The alpha falls from 200 by sevenths, so band 5 has 200 * (1 - 5/7).
    ASSERT_EQ(blended.size(), 6u * 32u) << "six bands of the round platform's 32 segments";
    EXPECT_NEAR(lengthXZ(blended[0].from), 5.4f, 1e-4f);
    EXPECT_NEAR(blended[0].from.y, 2.0f + 0.3f, 1e-5f);
    EXPECT_TRUE(sameColor(blended[0].colorFrom, 255, 70, 70, 200));
    EXPECT_EQ(colorAlpha(blended[5 * 32].colorFrom), int(200.0f * (1.0f - 5.0f / 7.0f)));

    // Deactivating the round platform's ambush makes the third entry the first running one. Its
    // box platform at (40, 2, 0), turned by 0.5, draws four sides, the first corner at offsets 4.4
    // and 3.4 rotated by that angle.
    level.ambushes[1].active = 0;
    draw();
    ASSERT_EQ(blended.size(), 6u * 4u) << "the box platform's four sides";
    const Vec3 corner = blended[0].from;
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    EXPECT_TRUE(nearVec(corner, {40.0f - 4.4f * c - 3.4f * s, 2.3f, 4.4f * s - 3.4f * c}));

    // Indices 7 and -1 both fall outside the two-platform list, and neither may index it.
    level.ambushes[2].platform = 7;
    draw();
    EXPECT_TRUE(blended.empty()) << "a platform index outside the list draws no wall";
    level.ambushes[2].platform = -1;
    draw();
    EXPECT_TRUE(blended.empty());
}

// Each case starts from a walker at (4, 0, 6) and changes only the listed fields, then counts
// non-line mesh draws and additive lines. A plain walker and a defeated shield draw no gear, and
// only an aiming sniper adds a line.
TEST_F(LevelFeatures, EnemyVariantsWearTheirGear) {
    struct Case {
        const char* what;
        std::function<void(EnemySpawn&)> set;
        std::size_t meshes;
        std::size_t lines;
    };
    const Case cases[] = {
        {"walker", [](EnemySpawn& e) { e.kind = EnemyWalker; }, 0, 0},
        {"elite shield: glow, ring, plate, rim", [](EnemySpawn& e) { e.kind = EnemyShield; e.elite = 1; }, 4, 0},
        {"shield just hit", [](EnemySpawn& e) { e.kind = EnemyShield; e.hitFlash = 0.2f; }, 3, 0},
        {"defeated shield", [](EnemySpawn& e) { e.kind = EnemyShield; e.alive = 0; e.deathTimer = 0.3f; }, 0, 0},
        {"sniper waiting", [](EnemySpawn& e) { e.kind = EnemySniper; }, 1, 0},
        {"sniper aiming", [](EnemySpawn& e) { e.kind = EnemySniper; e.state = 1; e.stateTimer = 0.8f; }, 2, 1},
        {"charger", [](EnemySpawn& e) { e.kind = EnemyCharger; }, 2, 0},
        {"charger winding up", [](EnemySpawn& e) { e.kind = EnemyCharger; e.state = 1; }, 3, 0},
        {"charger charging", [](EnemySpawn& e) { e.kind = EnemyCharger; e.state = 2; }, 2, 0},
        {"charger stunned", [](EnemySpawn& e) { e.kind = EnemyCharger; e.state = 3; }, 5, 0},
        {"splitter", [](EnemySpawn& e) { e.kind = EnemySplitter; }, 1, 0},
        {"bomber", [](EnemySpawn& e) { e.kind = EnemyBomber; }, 4, 0},
    };
    for (const Case& c : cases) {
        EnemySpawn enemy = enemyOf(EnemyWalker);
        c.set(enemy);
        game.level.enemies = {enemy};
        draw();
        EXPECT_EQ(meshDraws(), c.meshes) << c.what;
        EXPECT_EQ(additive.size(), c.lines) << c.what;
    }
}

// While aiming (state 1), the laser runs from 1.1 above the sniper and 0.5 ahead along yaw 0 (+z)
// to aimPoint. With 0.8 s left it fades from alpha 170 to 110. With 0.2 s left it is solid at
// animClock 0.02 and faint again at 0.07.
TEST_F(LevelFeatures, TheSniperLaserFlickersSolidJustBeforeTheShot) {
    EnemySpawn sniper = enemyOf(EnemySniper);
    sniper.yaw = 0.0f;
    sniper.state = 1;
    sniper.aimPoint = {4.0f, 1.0f, 14.0f};
    struct Case {
        float aimTimer;
        float clock;
        int alphaFrom;
        int alphaTo;
    };
    for (const Case& c : {Case{0.8f, 0.02f, 170, 110}, Case{0.2f, 0.02f, 255, 255}, Case{0.2f, 0.07f, 170, 110}}) {
        sniper.stateTimer = c.aimTimer;
        game.level.enemies = {sniper};
        game.animClock = c.clock;
        draw();
        ASSERT_EQ(additive.size(), 1u);
        EXPECT_TRUE(nearVec(additive[0].from, {4.0f, 1.1f, 6.5f}));
        EXPECT_TRUE(nearVec(additive[0].to, sniper.aimPoint));
        EXPECT_TRUE(sameColor(additive[0].colorFrom, 255, 30, 30, c.alphaFrom)) << c.aimTimer << " " << c.clock;
        EXPECT_TRUE(sameColor(additive[0].colorTo, 255, 30, 30, c.alphaTo));
    }
    // A split child shows one thin ring in its own colour, scaled 0.5 along the first axis.
    EnemySpawn child = enemyOf(EnemySplitter);
    child.splitChild = 1;
    game.level.enemies = {child};
    draw();
    ASSERT_EQ(drawsOf(game.meshSet.thinRing).size(), 1u);
    EXPECT_TRUE(sameColor(drawsOf(game.meshSet.thinRing)[0].color, 120, 255, 255));
    EXPECT_NEAR(scaleAlong(drawsOf(game.meshSet.thinRing)[0], 0), 0.5f, 1e-5f);
}

// Each feature just inside and just outside its distance; the ambush wall is never culled.
TEST_F(LevelFeatures, EachFeatureIsCulledAtItsOwnDistance) {
    struct Kind {
        const char* name;
        float distance;
        std::function<void(Level&, const Vec3&)> place;
    };
    const Kind kinds[] = {
        {"rail, by its second point", 140.0f,
         [](Level& l, const Vec3& p) { l.rails.push_back(railThrough({p + Vec3{0, 0, 30}, p, p + Vec3{0, 0, -3}})); }},
        {"pad", 120.0f, [](Level& l, const Vec3& p) { l.pads.push_back({p, p, 0.0f}); }},
        {"ring", 140.0f, [](Level& l, const Vec3& p) { l.rings.push_back({p, p + Vec3{0, 0, 5}, 0.0f}); }},
        {"relic", 120.0f, [](Level& l, const Vec3& p) { l.relics.push_back({p, 0, 0}); }},
        {"trial", 160.0f,
         [](Level& l, const Vec3& p) {
             l.hasTrial = 1;
             l.trialCentre = p;
         }},
        {"enemy gear", 80.0f, [](Level& l, const Vec3& p) { l.enemies.push_back(enemyOf(EnemyBomber, p)); }},
    };
    for (const Kind& kind : kinds) {
        for (const float offset : {-0.5f, 0.5f}) {
            // A fresh Level each round keeps features from earlier rounds from counting as drawn.
            game.level = Level{};
            kind.place(game.level, {0.0f, 0.0f, kind.distance + offset});
            draw();
            // Any mesh or line at all counts as drawn, so a feature is culled only if every part
            // of it is.
            const bool drawn = !recorder.draws.empty() || !blended.empty() || !additive.empty();
            EXPECT_EQ(drawn, offset < 0.0f) << kind.name << " at " << kind.distance + offset;
        }
    }
}

}  // namespace
