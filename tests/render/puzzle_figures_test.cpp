/*
 * Checks that drawing each puzzle kind sends the expected meshes to a recording GL backend, each
 * with the expected model matrix, colour and lit flag. The fixture points the game's renderer at a
 * GlRecorder and fixes world 2 and the animation clock at 0.7. It also adds one platform that
 * serves as the room every puzzle belongs to. Puzzle points are given in that room's local frame
 * and turned into world positions through platformFramePoint. Each test calls draw for one full
 * scene pass and then uses part to find a single recorded draw by mesh and position and compare
 * the rest of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "level/level.h"
#include "level/platform_motion.h"
#include "render/gl_recorder.h"
#include "tests/render/painter_recording.h"
#include "tests/support/temp_data_folder.h"

// A puzzle's own pieces as the GL receives them, with an identity view: every recorded
// model-view matrix is the part's model matrix in the world.

namespace {

// Fixed animation time. The expected spins, bobs and pulses below are computed from it; for
// example, an octahedron yaw of 2 * kClock is 1.4 and a ring yaw of kClock is 0.7.
constexpr float kClock = 0.7f;
// Expected colour of crystal i, indexed by the crystal's position in Puzzle::points. The crystal
// test only uses the first three.
const PackedColor kCrystal[5] = {packColor(255, 80, 90), packColor(255, 220, 60), packColor(90, 240, 120),
                                 packColor(80, 210, 255), packColor(200, 110, 255)};
// Expected colour of word fragment i, indexed like Puzzle::fragments.
const PackedColor kFragment[3] = {packColor(255, 120, 120), packColor(120, 220, 255), packColor(255, 230, 110)};

class PuzzleFigures : public ::testing::Test {
protected:
    // The recorder is attached before anything draws. World 2 decides which accentColor the accent
    // helper returns. The platform added here becomes the room every puzzle built by puzzleOf
    // refers to.
    PuzzleFigures() {
        game.renderer.gl = &recorder;
        game.level.world = 2;
        game.animClock = kClock;
        room = addPlatform(game.level, {10.0f, 2.0f, -4.0f}, 9.0f, 9.0f, 0.5f, false, PlatformSolid);
    }

    // Clears the recorder first so a test sees only this pass. The pass is ended before returning
    // so that translucent draws, which are queued until endScene3D, are recorded too. The returned
    // reference is the recorder's own vector, which the next draw call clears.
    const std::vector<RecordedDraw>& draw(const Puzzle& puzzle) {
        recorder.draws.clear();
        // The viewport size and field of view only shape the projection, which part does not
        // check.
        game.renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        game.drawPuzzle(puzzle);
        game.renderer.endScene3D();
        return recorder.draws;
    }

    // Only kind and room are set; every other field keeps its default until the test assigns it.
    Puzzle puzzleOf(int kind) const {
        Puzzle p;
        p.kind = kind;
        p.room = room;
        return p;
    }

    // Indexes platforms with room, so it needs the constructor to have stored a valid index.
    const Platform& roomPlatform() const { return game.level.platforms[std::size_t(room)]; }
    // Keeps the local x and z of the point but replaces its y with lift, then maps the result into
    // world space through the room platform. For example, at(resetSpot, 0.45f) places the point
    // 0.45 above the room surface at the spot's x and z.
    Vec3 at(const Vec3& local, float lift) const { return platformFramePoint(roomPlatform(), {local.x, lift, local.z}); }
    PackedColor accent() const { return worldInfo(game.level.world).accentColor; }

    // The one draw of `mesh` placed at `position`; fails unless there is exactly one.
    ::testing::AssertionResult part(const Mesh& mesh, const Vec3& position, const Vec3& scale, float yaw, float pitch,
                                    PackedColor color, bool lit) const {
        // The last angle is always 0 here, because none of the puzzle parts checked use it.
        const Mat4 expected = modelMatrix(position, scale, yaw, pitch, 0.0f);
        int found = 0;
        const RecordedDraw* hit = nullptr;
        // This is a copy, and hit points into it, so hit is only valid until this function
        // returns.
        const std::vector<RecordedDraw> draws = recorder.drawsOf(mesh);
        for (const RecordedDraw& d : draws) {
            // Draws are matched by where they are placed, within 1e-4. Two draws of the same mesh
            // at the same point therefore count twice and fail the check.
            if (!nearVec(placedAt(d), position, 1e-4f)) continue;
            ++found;
            hit = &d;
        }
        if (found != 1) return ::testing::AssertionFailure() << found << " draws of the mesh at the point";
        // Position alone does not pin down scale or rotation, so all 16 entries of the model-view
        // matrix are compared.
        for (int i = 0; i < 16; ++i)
            if (std::fabs(hit->modelView.m[i] - expected.m[i]) > 1e-4f)
                return ::testing::AssertionFailure() << "matrix entry " << i << " is " << hit->modelView.m[i] << " not "
                                                     << expected.m[i];
        // Reuses the message from sameColor so that a failure reports the colour channel by
        // channel.
        if (hit->color != color) return ::testing::AssertionFailure() << sameColor(hit->color, colorRed(color), colorGreen(color), colorBlue(color), colorAlpha(color)).message();
        if (hit->lit != lit) return ::testing::AssertionFailure() << (lit ? "unlit where lit" : "lit where unlit");
        return ::testing::AssertionSuccess();
    }

    std::size_t count(const Mesh& mesh) const { return recorder.drawsOf(mesh).size(); }

    // Declared before game, so it is constructed before game and destroyed after it.
    TempDataFolder folder;
    ZiroDarezaduza game{""};
    GlRecorder recorder;
    int room = -1;
};

// The reset spot is a cube raised 0.45 above the floor, plus a flat ring at 0.04 that turns with
// the clock, is not lit and is drawn in the world accent colour at 0.7 fade. The cube's yaw is a
// constant 0.9 and does not depend on the clock.
TEST_F(PuzzleFigures, AResetSpotIsAStoneInARing) {
    Puzzle p = puzzleOf(PuzzleLightTiles);
    p.hasResetSpot = 1;
    p.resetSpot = {0.0f, 0.0f, -5.5f};
    const MeshSet& m = game.meshSet;
    draw(p);
    EXPECT_TRUE(part(m.cube, at(p.resetSpot, 0.45f), {0.9f, 0.9f, 0.9f}, 0.5f + 0.4f, 0.0f, packColor(130, 130, 140), true));
    EXPECT_TRUE(part(m.thinRing, at(p.resetSpot, 0.04f), {1.3f, 1.0f, 1.3f}, kClock, 0.0f, fadeColor(accent(), 0.7f), false));
    p.hasResetSpot = 0;
    // A light-tiles puzzle with no points and no reset spot must draw neither of the two meshes.
    draw(p);
    EXPECT_EQ(count(m.cube) + count(m.thinRing), 0u);
}

TEST_F(PuzzleFigures, SwitchPlatesShowPressedAndRaised) {
    // A 1×1 pillar whose top stands 1.5 above the room at switch 1's spot. Its platform index goes
    // into pieces, so the plate is drawn on the pillar instead of the floor.
    const int pillar = addPlatform(game.level, at({4.5f, 0.0f, -2.5f}, 1.5f), 1.0f, 1.0f, 0.5f, true, PlatformSolid);
    Puzzle p = puzzleOf(PuzzleSwitches);
    p.points = {{-4.5f, 0.0f, -3.0f}, {4.5f, 0.0f, -2.5f}};
    // A piece of -1 puts the plate on the room floor; a platform index raises it by that
    // platform's height.
    p.pieces = {-1, pillar};
    p.state = {true, false};
    const MeshSet& m = game.meshSet;
    draw(p);
    // Each switch draws two cylinders, a dark lit base and a cap, so two switches make 4.
    EXPECT_EQ(count(m.cylinder), 4u);
    EXPECT_TRUE(part(m.cylinder, at(p.points[0], 0.04f), {0.8f, 0.08f, 0.8f}, 0.0f, 0.0f, packColor(60, 60, 70), true));
    // A pressed switch (state true) has a thin green cap 0.06 high at 0.09, which is not lit.
    EXPECT_TRUE(part(m.cylinder, at(p.points[0], 0.09f), {0.6f, 0.06f, 0.6f}, 0.0f, 0.0f, packColor(90, 255, 140), false));
    // On the pillar every height moves up by 1.5: the base at 0.04 ends up at 1.54.
    EXPECT_TRUE(part(m.cylinder, at(p.points[1], 1.54f), {0.8f, 0.08f, 0.8f}, 0.0f, 0.0f, packColor(60, 60, 70), true))
        << "on the pillar's top";
    // A raised switch has a taller red cap, 0.24 high and lit, centred at 1.5 + 0.18 = 1.68.
    EXPECT_TRUE(part(m.cylinder, at(p.points[1], 1.68f), {0.6f, 0.24f, 0.6f}, 0.0f, 0.0f, packColor(230, 60, 60), true));

    // Once the puzzle is solved, the raised switch is drawn like a pressed one, at 1.5 + 0.09 =
    // 1.59.
    p.solved = 1;
    draw(p);
    EXPECT_TRUE(part(m.cylinder, at(p.points[1], 1.59f), {0.6f, 0.06f, 0.6f}, 0.0f, 0.0f, packColor(90, 255, 140), false));
}

// Order {2, 0, 1} is the sequence the demonstration plays. A showClock of 0.6 lights order[0],
// which is crystal 2, and 1.45 lights order[1], which is crystal 0. A showClock of 1.2 falls
// between those two notes and lights nothing, and a negative showClock means no demonstration is
// playing. A touched crystal (flashPiece) glows only while flashTimer is above zero, and solving
// the puzzle lights every crystal.
TEST_F(PuzzleFigures, CrystalsGlowInTheirNoteWhenTouchedAndWhenSolved) {
    Puzzle p = puzzleOf(PuzzleCrystalOrder);
    p.points = {{-5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}, {5.0f, 0.0f, 0.0f}};
    p.order = {2, 0, 1};
    const MeshSet& m = game.meshSet;
    // A glowing crystal spins at 2 * kClock, is not lit, and is blended 40% toward white. It also
    // carries a halo sphere in its colour faded to 0.3, at the same point.
    auto glows = [&](int i) {
        const Vec3 gem = at(p.points[std::size_t(i)], 1.3f);
        const PackedColor c = kCrystal[i];
        return part(m.octahedron, gem, {0.5f, 1.0f, 0.5f}, 2.0f * kClock, 0.0f, lerpColor(c, packColor(255, 255, 255), 0.4f),
                    false) &&
               part(m.sphere, gem, {1.1f, 1.4f, 1.1f}, 0.0f, 0.0f, fadeColor(c, 0.3f), false);
    };
    // A dark crystal is slightly smaller, has a fixed yaw of 0.3, is lit, and is blended 45%
    // toward black.
    auto dark = [&](int i) {
        return part(m.octahedron, at(p.points[std::size_t(i)], 1.3f), {0.45f, 0.95f, 0.45f}, 0.3f, 0.0f,
                    lerpColor(kCrystal[i], packColor(0, 0, 0), 0.45f), true);
    };
    struct Case {
        const char* what;
        float showClock;
        int flashPiece;
        float flashTimer;
        bool solved;
        bool glow[3];
    };
    const Case cases[] = {
        {"the first note, crystal 2", 0.6f, -1, 0.0f, false, {false, false, true}},
        {"between the notes", 1.2f, -1, 0.0f, false, {false, false, false}},
        {"the second note, crystal 0", 1.45f, -1, 0.0f, false, {true, false, false}},
        {"no demonstration", -1.0f, -1, 0.0f, false, {false, false, false}},
        {"just touched", -1.0f, 1, 0.3f, false, {false, true, false}},
        {"touched a while ago", -1.0f, 1, 0.0f, false, {false, false, false}},
        {"solved", -1.0f, -1, 0.0f, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.showClock = c.showClock;
        p.flashPiece = c.flashPiece;
        p.flashTimer = c.flashTimer;
        p.solved = c.solved;
        draw(p);
        for (int i = 0; i < 3; ++i) {
            // Every crystal keeps its grey pedestal, centred 0.2 above the floor, in every case.
            EXPECT_TRUE(part(m.cylinder, at(p.points[std::size_t(i)], 0.2f), {0.6f, 0.4f, 0.6f}, 0.0f, 0.0f,
                             packColor(90, 90, 100), true));
            EXPECT_TRUE(c.glow[i] ? glows(i) : dark(i)) << "crystal " << i;
        }
    }
}

TEST_F(PuzzleFigures, TheCratesGoalPulsesUntilSolved) {
    Puzzle p = puzzleOf(PuzzleCrateShove);
    p.goal = {2.0f, 0.0f, 4.0f};
    const MeshSet& m = game.meshSet;
    draw(p);
    // The goal's alpha pulses as (0.6 + 0.3 sin(4 * kClock)) * 255. With kClock 0.7 that is (0.6 +
    // 0.3 * 0.335) * 255 ≈ 178.6, which the uint8 conversion truncates to 178.
    const int alpha = int(std::uint8_t((0.6f + 0.3f * std::sin(4.0f * kClock)) * 255.0f));
    EXPECT_TRUE(part(m.cube, at(p.goal, 0.03f), {1.9f, 0.05f, 1.9f}, 0.5f, 0.0f, packColor(255, 200, 60, std::uint8_t(alpha)),
                     false));
    // The crate itself is not drawn by drawPuzzle, so the goal is the only draw.
    EXPECT_EQ(recorder.draws.size(), 1u) << "the crate itself is a platform";
    p.solved = 1;
    draw(p);
    // When solved, the goal turns opaque green, so it is drawn right away rather than through the
    // translucent queue.
    EXPECT_TRUE(part(m.cube, at(p.goal, 0.03f), {1.9f, 0.05f, 1.9f}, 0.5f, 0.0f, packColor(90, 255, 140), false));
}

TEST_F(PuzzleFigures, LightTilesShowLitAndDark) {
    Puzzle p = puzzleOf(PuzzleLightTiles);
    // A 3×3 grid with 2.8 spacing, shifted +1 in z. Tile 0 is at (-2.8, 0, -1.8) and tile 8 is at
    // (2.8, 0, 3.8).
    for (int i = 0; i < 9; ++i) p.points.push_back({float(i % 3 - 1) * 2.8f, 0.0f, float(i / 3 - 1) * 2.8f + 1.0f});
    p.state = {true, false, true, false, false, true, true, true, false};
    const MeshSet& m = game.meshSet;
    draw(p);
    EXPECT_EQ(count(m.cube), 9u);
    for (int i = 0; i < 9; ++i) {
        const bool lit = p.state[std::size_t(i)];
        // Lit tiles are drawn bright and with lighting off; dark tiles stay lit by the scene.
        EXPECT_TRUE(part(m.cube, at(p.points[std::size_t(i)], 0.05f), {2.4f, 0.1f, 2.4f}, 0.5f, 0.0f,
                         lit ? packColor(255, 215, 80) : packColor(45, 45, 65), !lit))
            << "tile " << i;
    }
}

TEST_F(PuzzleFigures, TheBrawlRingAndSpikesRedden) {
    Puzzle p = puzzleOf(PuzzleBrawl);
    const MeshSet& m = game.meshSet;
    // The ring is centred on the room's local origin.
    const Vec3 centre = at({}, 0.05f);
    struct Case {
        const char* what;
        bool started;
        bool solved;
        bool fighting;
    };
    // The arena only counts as fighting once the brawl has started and while it is unsolved.
    for (const Case& c : {Case{"waiting", false, false, false}, Case{"fighting", true, false, true},
                          Case{"won", true, true, false}}) {
        SCOPED_TRACE(c.what);
        p.brawlStarted = c.started;
        p.solved = c.solved;
        draw(p);
        // While fighting, the ring's alpha pulses as 150 + 80 sin(6 * kClock). With sin(4.2) ≈
        // -0.872 that gives about 80.3, stored as 80.
        const PackedColor ring = c.fighting ? packColor(255, 70, 70, std::uint8_t(int(150.0f + 80.0f * std::sin(6.0f * kClock))))
                                            : fadeColor(accent(), 0.5f);
        // The ring turns slowly, at 0.3 * kClock = 0.21 rad.
        EXPECT_TRUE(part(m.thinRing, centre, {7.2f, 1.0f, 7.2f}, 0.3f * kClock, 0.0f, ring, false));
        EXPECT_EQ(count(m.cone), 8u);
        for (int i = 0; i < 8; ++i) {
            // Eight spikes spaced 45° apart on a circle of radius 6.6. For example, i = 2 gives a
            // = π/2 and a spike at local (0, 0, 6.6).
            const float a = float(i) * kPi / 4.0f;
            EXPECT_TRUE(part(m.cone, at({6.6f * std::cos(a), 0.0f, 6.6f * std::sin(a)}, 0.6f), {0.35f, 1.2f, 0.35f}, 0.0f,
                             0.0f, c.fighting ? packColor(200, 40, 50) : packColor(120, 120, 130), true));
        }
    }
}

TEST_F(PuzzleFigures, WordFragmentsFloatUntilFoundThenRestOnTheirPedestals) {
    Puzzle p = puzzleOf(PuzzleWordHunt);
    // Fragment positions are world coordinates. Unlike pedestals, they are used without going
    // through the room frame.
    p.fragments = {{-20.0f, 5.0f, 3.0f}, {30.0f, 6.0f, 0.0f}, {12.0f, 4.0f, 20.0f}};
    p.found = {false, true, false};
    const MeshSet& m = game.meshSet;
    draw(p);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Pedestals sit in a row 1.4 apart along the room's x axis: -1.4, 0 and 1.4 for fragments
        // 0 to 2.
        const Vec3 pedestal{(float(i) - 1.0f) * 1.4f, 0.0f, 0.0f};
        EXPECT_TRUE(part(m.cylinder, at(pedestal, 0.4f), {0.45f, 0.8f, 0.45f}, 0.0f, 0.0f, packColor(120, 120, 135), true));
        const PackedColor c = kFragment[i];
        const Vec3 fragment = p.fragments[std::size_t(i)];
        if (p.found[std::size_t(i)]) {
            // A found fragment rests 1.3 above its pedestal, at a smaller scale and with no ring
            // or beam.
            EXPECT_TRUE(part(m.octahedron, at(pedestal, 1.3f), {0.3f, 0.45f, 0.3f}, 2.0f * kClock, 0.0f, c, false));
            continue;
        }
        // Each fragment bobs with its own phase i. For fragment 0 that is 0.15 * sin(1.4) ≈ 0.148
        // above its position.
        const Vec3 bob = fragment + Vec3{0.0f, 0.15f * std::sin(2.0f * kClock + float(i)), 0.0f};
        EXPECT_TRUE(part(m.octahedron, bob, {0.35f, 0.55f, 0.35f}, 2.0f * kClock, 0.0f, c, false));
        EXPECT_TRUE(part(m.torus, bob, {0.7f, 0.7f, 0.7f}, kClock, 1.2f, fadeColor(c, 0.7f), false));
        // The beam is 12 high and centred 6 above the fragment, so it stretches from the fragment
        // upward.
        EXPECT_TRUE(part(m.cylinder, fragment + Vec3{0.0f, 6.0f, 0.0f}, {0.08f, 12.0f, 0.08f}, 0.0f, 0.0f,
                         fadeColor(c, 0.25f), false));
    }
    // Three octahedra, one per fragment, whether found or not. Only the two unfound fragments have
    // a ring.
    EXPECT_EQ(count(m.octahedron), 3u);
    EXPECT_EQ(count(m.torus), 2u);
}

TEST_F(PuzzleFigures, ARoomOutsideTheLevelDrawsNothing) {
    // Each of these kinds must skip all drawing, including the reset spot, when room does not
    // index a platform of the level, whether it is too large or negative.
    for (const int kind : {PuzzleSwitches, PuzzleCrystalOrder, PuzzleBrawl}) {
        Puzzle p = puzzleOf(kind);
        p.room = 40;
        p.hasResetSpot = 1;
        EXPECT_TRUE(draw(p).empty());
        p.room = -1;
        EXPECT_TRUE(draw(p).empty());
    }
}

}  // namespace
