/*
 * Installs a GlRecorder as the renderer's GL and records what drawGoldenPowers sends for hero 3.
 * The tests check the breath puffs' colours, fades and places, the domain's dome, rings and
 * streaks, and that nothing is drawn when every alpha truncates to zero or for another hero.
 * draw() clears the recorder and wraps the call in beginScene3D and endScene3D, so each call
 * returns only its own draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/zirodarezaduza.h"
#include "render/gl_recorder.h"
#include "tests/render/painter_recording.h"
#include "tests/support/temp_data_folder.h"

// Viz's breath and golden dome as the GL would receive them, with an identity view.

namespace {

class GoldenPowerFigures : public ::testing::Test {
protected:
    GoldenPowerFigures() {
        game.renderer.gl = &recorder;
        game.players[0].hero = 3;
        // makePlayerCurrent runs after the hero is set, so the game takes up hero 3.
        game.makePlayerCurrent(0);
        game.animClock = 0.0f;
        state().pos = {2.0f, 1.0f, -3.0f};
    }

    PlayerState& state() { return game.players[0].state; }

    const std::vector<RecordedDraw>& draw() {
        recorder.draws.clear();
        game.renderer.beginScene3D(0, 0, 640, 360, 1.0f);
        game.drawGoldenPowers();
        game.renderer.endScene3D();
        return recorder.draws;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    GlRecorder recorder;
};

TEST_F(GoldenPowerFigures, BreathPuffsFadeAlongTheFlameAndWithItsLastMoments) {
    struct Case {
        float breathTimer;
        int firstAlpha;
    };
    for (const Case c : {Case{0.5f, 230}, Case{0.1f, 153}}) {
        state().breathTimer = c.breathTimer;
        draw();
        const std::vector<RecordedDraw> puffs = recorder.drawsOf(game.meshSet.lowSphere);
        ASSERT_EQ(puffs.size(), 10u);
        // a = min(timer / 0.15, 1): a timer of 0.5 gives 1, so the first alpha is 230, and 0.1
        // gives 2/3, so int(230 * 2/3) = 153.
        const float a = std::min(c.breathTimer / 0.15f, 1.0f);
        int nearest = -1;
        for (const RecordedDraw& puff : puffs) {
            const Vec3 at = placedAt(puff);
            const float f = (at.z - state().pos.z - 0.85f) / (0.9f * 6.5f);  // facing +z, puff i at 0.4 + 5.85 f
            // The puff index is recovered from its distance along z. The shade moves from pale
            // gold to orange as along = i / 9 grows, and the alpha falls to 30 % at the far puff.
            const int i = int(std::lround(9.0f * f));
            const float along = float(i) / 9.0f;
            const PackedColor shade = lerpColor(packColor(255, 232, 120), packColor(255, 140, 20), along);
            EXPECT_TRUE(sameColor(puff.color, colorRed(shade), colorGreen(shade), colorBlue(shade),
                                  int((1.0f - 0.7f * along) * a * 230.0f)))
                << "puff " << i;
            if (i == 0) {
                nearest = colorAlpha(puff.color);
                EXPECT_TRUE(nearVec(at, state().pos + Vec3{0.0f, 0.65f, 0.85f}));
                EXPECT_TRUE(nearVec(scaleOf(puff), {0.22f, 0.165f, 0.22f}));
            }
        }
        EXPECT_EQ(nearest, c.firstAlpha);
    }
}

TEST_F(GoldenPowerFigures, TheDomainAtFullSize) {
    state().domainTimer = 3.0f;
    draw();
    const std::vector<RecordedDraw> dome = recorder.drawsOf(game.meshSet.sphere);
    ASSERT_EQ(dome.size(), 1u);
    EXPECT_TRUE(sameColor(dome[0].color, 255, 205, 60, 40));
    // At a timer of 3 the dome is full size, 15 across and 8.25 high, and drawn unlit.
    EXPECT_TRUE(nearVec(scaleOf(dome[0]), {15.0f, 8.25f, 15.0f}, 1e-3f));
    EXPECT_FALSE(dome[0].lit);

    const std::vector<RecordedDraw> rings = recorder.drawsOf(game.meshSet.thinRing);
    ASSERT_EQ(rings.size(), 4u);
    int floorRings = 0;
    // One of the four rings has the floor colour and must sit 0.15 above the player.
    for (const RecordedDraw& ring : rings)
        if (sameColor(ring.color, 255, 225, 110, 220)) {
            ++floorRings;
            EXPECT_TRUE(nearVec(placedAt(ring), state().pos + Vec3{0.0f, 0.15f, 0.0f}));
        }
    EXPECT_EQ(floorRings, 1);

    const std::vector<RecordedDraw> streaks = recorder.drawsOf(game.meshSet.cube);
    ASSERT_EQ(streaks.size(), 90u);
    for (const RecordedDraw& streak : streaks) {
        EXPECT_TRUE(sameColor(streak.color, 255, 215, 90, 210));
        // All 90 streaks lie within the domain's radius of 15 in the XZ plane.
        EXPECT_LE(lengthXZ(placedAt(streak) - state().pos), 15.0f + 1e-3f);
    }
}

TEST_F(GoldenPowerFigures, NothingShowsAtAlphaZeroOrForAnotherHero) {
    state().domainTimer = 0.001f;  // every alpha truncates to 0
    state().breathTimer = 0.0001f;
    EXPECT_TRUE(draw().empty());

    state().domainTimer = 3.0f;
    state().breathTimer = 0.3f;
    game.players[0].hero = 2;
    // Hero 2 draws nothing even with both timers live; makePlayerCurrent is called again so the
    // change is taken up.
    game.makePlayerCurrent(0);
    EXPECT_TRUE(draw().empty());
}

}  // namespace
