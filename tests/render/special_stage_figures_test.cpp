/*
 * Drives the game's special-stage drawing with a GlRecorder standing in for the GL, so each draw
 * is captured with its mesh, matrix, colour and lit flag. The fixture builds stage 2 with a fixed
 * animation clock and hero 4, and draw() clears the record, draws a 640×360 frame and ends the
 * scene. Placements are mapped back to world space through the renderer's view matrix and compared
 * with the track helpers' points, frames and colours. Tests cover the chase camera, the window of
 * slabs and rails, item and gate visibility, and the runner's shadow and blinking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "render/figure_colors.h"
#include "render/gl_recorder.h"
#include "tests/render/painter_recording.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/vec_expect.h"

// The special stage's 3D pass as the GL receives it. The view is the stage camera's, so
// placements are taken back into the world through it.

namespace {

// Slab and rail cubes are told from other cubes only by these scales, matched within 1e-3.
constexpr Vec3 kSlabScale{7.4f, 0.3f, 2.05f};
constexpr Vec3 kRailScale{0.18f, 0.25f, 2.05f};
// Rail and hoop colours depend on the animation clock, so it is fixed here to make them
// predictable.
constexpr float kClock = 1.3f;

class SpecialStageFigures : public ::testing::Test {
protected:
    SpecialStageFigures() {
        // Pointing the renderer at the recorder before any draw means no display or real GL is
        // needed.
        game.renderer.gl = &recorder;
        game.animClock = kClock;
        game.currentHero = 4;
        game.specialStage = buildSpecialStage(2);
    }

    SpecialStage& stage() { return game.specialStage; }

    const std::vector<RecordedDraw>& draw() {
        // Cleared first so the returned draws belong to this frame alone.
        recorder.draws.clear();
        game.drawSpecialStage(640, 360);
        game.renderer.endScene3D();
        return recorder.draws;
    }

    // Maps a draw's model placement back to world space through the current view matrix.
    Vec3 placeOf(const RecordedDraw& d) const { return worldPlace(d, game.renderer.view); }

    std::vector<RecordedDraw> cubesScaled(const Vec3& scale) const {
        std::vector<RecordedDraw> found;
        for (const RecordedDraw& d : recorder.drawsOf(game.meshSet.cube))
            if (nearVec(scaleOf(d), scale, 1e-3f)) found.push_back(d);
        return found;
    }

    // Draws of the mesh placed at the point.
    int drawsAt(const Mesh& mesh, const Vec3& point) const {
        int count = 0;
        for (const RecordedDraw& d : recorder.drawsOf(mesh)) count += nearVec(placeOf(d), point, 2e-3f) ? 1 : 0;
        return count;
    }

    TempDataFolder folder;
    // Declared after folder, so the temporary data folder already exists when the game is
    // constructed.
    ZiroDarezaduza game{""};
    GlRecorder recorder;
};

TEST_F(SpecialStageFigures, TheCameraRidesBehindTheRunner) {
    stage().distance = 50.0f;
    stage().side = 2.0f;
    draw();
    // With distance 50 and side 2, the eye sits 7 behind the runner at 43, 1.0 across and 3.2 up,
    // looking at a point 8 ahead.
    const Vec3 eye = specialTrackPoint(43.0f, 1.0f, 3.2f);
    EXPECT_TRUE(nearVec(game.cameraEye, eye));
    EXPECT_TRUE(nearVec(game.renderer.cameraPos, eye));
    EXPECT_EQ(game.renderer.view, lookAtMatrix(eye, specialTrackPoint(58.0f, 1.2f, 0.4f), {0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(game.renderer.projection, perspectiveMatrix(1.15f, 640, 360));
    EXPECT_EQ(recorder.viewportRect[2], 640);
    EXPECT_EQ(recorder.viewportRect[3], 360);
}

TEST_F(SpecialStageFigures, SlabsAndRailsFromTenBehindToOneFortyAhead) {
    stage().items.clear();
    draw();
    const std::vector<RecordedDraw> slabs = cubesScaled(kSlabScale);
    const std::vector<RecordedDraw> rails = cubesScaled(kRailScale);
    // Slabs start every 2 units from t = −10 up to 138, which is 75 of them, each centred at t +
    // 1; each slab has two rails.
    ASSERT_EQ(slabs.size(), 75u);
    EXPECT_EQ(rails.size(), 150u);

    const PackedColor accent = worldInfo(2).accentColor;
    // −10 / 2 = −5 is odd, so the first slab takes the darkened accent colour while even ones
    // cycle.
    EXPECT_EQ(slabs.front().color, lerpColor(accent, packColor(20, 20, 40), 0.55f)) << "t = -10 is an odd slab";
    EXPECT_TRUE(nearVec(placeOf(slabs.front()), specialTrackCentre(-9.0f), 2e-3f));
    EXPECT_TRUE(slabs.front().lit);
    // The second slab, t = −8, cycles with −8 × 0.04.
    EXPECT_EQ(slabs[1].color, lerpColor(cyclingColor(-8.0f * 0.04f, 255), packColor(30, 30, 50), 0.35f));
    EXPECT_TRUE(nearVec(placeOf(slabs.back()), specialTrackCentre(139.0f), 2e-3f));

    EXPECT_FALSE(rails.front().lit);
    // (−10 × 0.05 + 1.3) × 2 = 1.6 is the cycling phase of the first rail.
    EXPECT_EQ(rails.front().color, cyclingColor((-10.0f * 0.05f + kClock) * 2.0f, 255));
    const SpecialTrackFrame frame = specialTrackFrame(-9.0f);
    // The left rail sits 3.85 to the left of the track centre along the frame's right vector and
    // 0.3 up.
    const Vec3 left = specialTrackCentre(-9.0f) - frame.right * 3.85f + frame.up * 0.3f;
    EXPECT_TRUE(nearVec(placeOf(rails.front()), left, 2e-3f));

    // Near the end the slabs stop below the track's length + 30.
    stage().distance = 600.0f;
    draw();
    const std::vector<RecordedDraw> last = cubesScaled(kSlabScale);
    // At distance 600 the window starts at 590 and the last slab starts at 668: 40 slabs, the last
    // centred at 669.
    EXPECT_EQ(last.size(), 40u) << "t from 590 to 668";
    EXPECT_TRUE(nearVec(placeOf(last.back()), specialTrackCentre(669.0f), 2e-3f));

    // Halfway between two slabs the window starts at the even slab below.
    stage().distance = 101.5f;
    // At 101.5 the window starts at 91.5, which falls to the even slab at 90, centred at 91.
    draw();
    EXPECT_TRUE(nearVec(placeOf(cubesScaled(kSlabScale).front()), specialTrackCentre(91.0f), 2e-3f));
}

TEST_F(SpecialStageFigures, ItemsInsideTheirWindowOnly) {
    const float s = 100.0f;
    stage().distance = s;
    // The items test a window from 6 behind to 120 ahead of the runner, inclusive at both ends,
    // and one taken orb.
    stage().items = {
        {s + 120.0f, 2.4f, 0.6f, kSpecialOrb, false},   // drawn: the far end is included
        {s + 120.5f, 0.0f, 0.6f, kSpecialOrb, false},   // beyond
        {s - 6.0f, -2.4f, 0.6f, kSpecialOrb, false},    // drawn: the near end too
        {s - 6.5f, 0.0f, 0.6f, kSpecialOrb, false},     // behind
        {s + 10.0f, 0.0f, 0.6f, kSpecialOrb, true},     // taken
        {s + 20.0f, -2.4f, 0.5f, kSpecialMine, false},  // drawn
    };
    draw();
    const MeshSet& m = game.meshSet;
    const Vec3 far = specialTrackPoint(s + 120.0f, 2.4f, 0.6f);
    // Orbs are drawn as octahedra, so each orb spot is looked up among octahedron draws.
    EXPECT_EQ(drawsAt(m.octahedron, far), 1);
    EXPECT_EQ(drawsAt(m.octahedron, specialTrackPoint(s - 6.0f, -2.4f, 0.6f)), 1);
    EXPECT_EQ(drawsAt(m.octahedron, specialTrackPoint(s + 120.5f, 0.0f, 0.6f)), 0);
    EXPECT_EQ(drawsAt(m.octahedron, specialTrackPoint(s - 6.5f, 0.0f, 0.6f)), 0);
    EXPECT_EQ(drawsAt(m.octahedron, specialTrackPoint(s + 10.0f, 0.0f, 0.6f)), 0);
    for (const RecordedDraw& d : recorder.drawsOf(m.octahedron)) {
        if (!nearVec(placeOf(d), far, 2e-3f)) continue;
        EXPECT_EQ(d.color, packColor(255, 220, 60));
        EXPECT_FALSE(d.lit);
        // An orb is stretched to 0.42 high and 0.3 wide.
        EXPECT_TRUE(nearVec(scaleOf(d), {0.3f, 0.42f, 0.3f}, 1e-3f));
    }

    const Vec3 mine = specialTrackPoint(s + 20.0f, -2.4f, 0.5f);
    EXPECT_EQ(drawsAt(m.sphere, mine), 1);
    int spikes = 0;
    // A mine is a sphere with six cone spikes at radius 0.5 around it, at angles 1.05 × k, all at
    // the sphere's height.
    for (int k = 0; k < 6; ++k) {
        const float a = 1.05f * float(k);
        const Vec3 at{mine.x + 0.5f * std::cos(a), mine.y, mine.z + 0.5f * std::sin(a)};
        for (const RecordedDraw& d : recorder.drawsOf(m.cone)) {
            if (!nearVec(placeOf(d), at, 2e-3f)) continue;
            ++spikes;
            EXPECT_EQ(d.color, packColor(220, 40, 60));
            EXPECT_TRUE(d.lit);
        }
    }
    EXPECT_EQ(spikes, 6);
}

TEST_F(SpecialStageFigures, GatesAheadDisappearOncePassed) {
    stage().items.clear();
    const MeshSet& m = game.meshSet;
    struct Case {
        float distance;
        int passed;
        int hoops;
    };
    // Each case gives distance, gates passed and how many hoops are expected.
    const Case cases[] = {{0.0f, 0, 0}, {80.0f, 0, 1}, {300.0f, 1, 1}, {300.0f, 2, 0}, {500.0f, 2, 1}, {640.0f, 3, 0}};
    for (const Case& c : cases) {
        stage().distance = c.distance;
        stage().gatesPassed = c.passed;
        draw();
        EXPECT_EQ(recorder.drawsOf(m.torus).size(), std::size_t(c.hoops)) << c.distance << " " << c.passed;
    }
    stage().distance = 300.0f;
    stage().gatesPassed = 1;
    draw();
    const RecordedDraw hoop = recorder.drawsOf(m.torus).front();
    const float g = 1280.0f / 3.0f;
    // With one gate passed at distance 300, the hoop stands 2 up along the track frame at t = 1280
    // / 3.
    EXPECT_TRUE(nearVec(placeOf(hoop), specialTrackCentre(g) + specialTrackFrame(g).up * 2.0f, 2e-3f));
    // The hoop's phase is (1 + 1.3) × 2 = 4.6.
    EXPECT_EQ(hoop.color, cyclingColor((1.0f + kClock) * 2.0f, 255));
    EXPECT_FALSE(hoop.lit);
    EXPECT_TRUE(nearVec(scaleOf(hoop), {5.0f, 5.0f, 5.0f}, 1e-3f));
}

TEST_F(SpecialStageFigures, TheRunnerCastsAShadowAndBlinksAfterAMine) {
    stage().items.clear();
    stage().distance = 40.0f;
    stage().side = -1.0f;
    draw();
    // The shadow sits on the track at height 0, lifted 0.08.
    const Vec3 shadow = specialTrackPoint(40.0f, -1.0f, 0.0f) + Vec3{0.0f, 0.08f, 0.0f};
    ASSERT_EQ(drawsAt(game.meshSet.disc, shadow), 1);
    for (const RecordedDraw& d : recorder.drawsOf(game.meshSet.disc)) {
        if (!nearVec(placeOf(d), shadow, 2e-3f)) continue;
        EXPECT_EQ(d.color, packColor(0, 0, 0, 89));
        EXPECT_TRUE(d.translucent());
        EXPECT_FALSE(d.lit);
    }
    auto translucentDraws = [&] {
        int count = 0;
        for (const RecordedDraw& d : recorder.draws) count += d.translucent() ? 1 : 0;
        return count;
    };
    // The count of translucent draws with no mine timer is the baseline a blink adds to.
    const int steady = translucentDraws();

    struct Case {
        float slow;
        bool faded;
    };
    // Timers of 0.8 and 0.7 must add translucent draws, 0.75 and 0 must not.
    for (const Case c : {Case{0.8f, true}, Case{0.75f, false}, Case{0.7f, true}, Case{0.0f, false}}) {
        stage().mineSlowTimer = c.slow;
        draw();
        EXPECT_EQ(translucentDraws() > steady, c.faded) << c.slow;
    }
}

}  // namespace
