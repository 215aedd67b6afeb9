/*
 * Unit tests of a special stage run on a game that never starts a level: its start and refusal,
 * its speed, mines, steering and jumping, the window in which an item is touched, the three gates,
 * pausing, closing, and where a won shard is stored. The fixture places the first player at a
 * known position and speed in world 3 and logs each sound played. frame sets the input and steps
 * only updateSpecialStage, so no playing-frame logic runs. placePerfectly and runPerfectly make a
 * scripted runner that sets side and height every frame to take each orb and clear each mine,
 * which reaches a win in any world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "tests/support/temp_data_folder.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

class SpecialStageRun : public ::testing::Test {
protected:
    SpecialStageRun() {
        game.soundLog = &sounds;
        game.currentSlot = -1;
        game.level.world = 3;
        game.gameState = GameState::Playing;
        // Distinct position and speed, so tests can tell that the stage saves this position and
        // that closing clears the speed.
        game.players[0].state.pos = {12.0f, 4.0f, -7.0f};
        game.players[0].state.vel = {3.0f, -2.0f, 1.0f};
        game.makePlayerCurrent(0);
    }

    SpecialStage& stage() { return game.specialStage; }

    void frame(const InputState& input = {}) {
        game.input = input;
        game.updateSpecialStage(kStep);
    }

    // Frames until the stage closes or the limit runs out; the count of frames run.
    int runUntilClosed(int limit) {
        int count = 0;
        // Both conditions end the loop, so a stage that never closes costs at most limit frames.
        while (game.gameState == GameState::SpecialStage && count < limit) {
            frame();
            ++count;
        }
        return count;
    }

    // A flawless runner: it stands on the nearest orb ahead once within reach and floats
    // above the mines in between.
    void placePerfectly() {
        const SpecialItem* next = nullptr;
        // The target is the nearest untaken orb from 1 behind the runner onward; mines are never
        // targets, and the 1 keeps an orb just reached in play this frame.
        for (const SpecialItem& item : stage().items)
            if (!item.taken && item.kind == kSpecialOrb && item.distance >= stage().distance - 1.0f &&
                (!next || item.distance < next->distance))
                next = &item;
        stage().verticalSpeed = 0.0f;
        if (!next) {
            stage().height = 2.0f;
            return;
        }
        stage().side = next->side;
        // Within 1 along the track the runner drops to 0.6 under the orb, inside its touch window.
        // Otherwise it floats at 2, well over a 0.5 mine, which a runner at 0.92 already misses.
        stage().height = std::fabs(next->distance - stage().distance) <= 1.0f ? next->height - 0.6f : 2.0f;
    }

    // Runs the flawless runner to the end of the track; the mines it touched.
    int runPerfectly() {
        int mines = 0;
        // At most 3600 frames, ending early once the stage closes or the run is won.
        for (int i = 0; i < 60 * 60 && game.gameState == GameState::SpecialStage && !stage().won; ++i) {
            placePerfectly();
            const int before = stage().mineSlowTimer > 0.0f ? 1 : 0;
            frame();
            // A hit sets mineSlowTimer to exactly 0.8, so one counts only when the timer jumps to
            // 0.8 from zero; a second mine during a slow would go uncounted.
            mines += stage().mineSlowTimer == 0.8f && before == 0 ? 1 : 0;
        }
        return mines;
    }

    // Input with one flag set through a member pointer, as in pressed(&InputState::jumpPressed).
    static InputState pressed(bool InputState::*key) {
        InputState input;
        input.*key = true;
        return input;
    }

    TempDataFolder folder;
    ZiroDarezaduza game{""};
    SoundLog sounds;
};

TEST_F(SpecialStageRun, StartsFreshWhereThePlayerStands) {
    // Leftovers from an earlier run, which the start must clear.
    stage().orbs = 40;
    stage().won = true;
    stage().message = "old";
    game.stateTime = 9.0f;
    game.startSpecialStage();
    EXPECT_EQ(game.gameState, GameState::SpecialStage);
    EXPECT_EQ(game.stateTime, 0.0f);
    EXPECT_EQ(stage().world, 3);
    EXPECT_EQ(stage().savedPosition, Vec3(12.0f, 4.0f, -7.0f));
    EXPECT_EQ(stage().orbs, 0);
    EXPECT_FALSE(stage().won);
    EXPECT_EQ(stage().message, "");
    EXPECT_EQ(stage().distance, 0.0f);
    EXPECT_EQ(stage().items.size(), buildSpecialStage(3).items.size());
    EXPECT_EQ(game.currentMusic, "special");
    ASSERT_NE(sounds.last(), nullptr);
    EXPECT_EQ(*sounds.last(), (PlayedSound{SoundId::Reward, 1.5f}));
}

TEST_F(SpecialStageRun, RefusedWhileAMatchRuns) {
    // Refused during a match: the state, the item list and the sounds all stay untouched.
    game.inMatch = true;
    game.startSpecialStage();
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_TRUE(stage().items.empty());
    EXPECT_TRUE(sounds.played.empty());
}

TEST_F(SpecialStageRun, RunningSpeedGrowsAndSlowsAfterAMine) {
    game.startSpecialStage();
    stage().items.clear();
    struct Case {
        const char* what;
        float distance;
        float slow;
        float speed;
    };
    // Speed grows in a line from 17 at the start to 26 at the track end, 640, and holds there; a
    // running mine slow multiplies it by 0.6. At 320 it is 17 + 9 × 320 / 640 = 21.5.
    const Case cases[] = {
        {"start", 0.0f, 0.0f, 17.0f},
        {"half way", 320.0f, 0.0f, 21.5f},
        {"at the end", 640.0f, 0.0f, 26.0f},
        {"beyond the end", 700.0f, 0.0f, 26.0f},
        {"slowed at the start", 0.0f, 0.5f, 17.0f * 0.6f},
        {"slowed at the end", 640.0f, 0.5f, 26.0f * 0.6f},
    };
    for (const Case& c : cases) {
        stage().distance = c.distance;
        stage().mineSlowTimer = c.slow;
        // With three gates passed, no gate can stop the runner at these distances.
        stage().gatesPassed = 3;
        frame();
        EXPECT_NEAR(stage().distance - c.distance, c.speed * kStep, 1e-4f) << c.what;
    }
}

TEST_F(SpecialStageRun, AMineTakesEightOrbsAndSlowsForEightTenths) {
    game.startSpecialStage();
    // The mine is 0.5 along, in the middle lane, at height 0.5, so the first frame's advance
    // reaches it.
    stage().items = {{0.5f, 0.0f, 0.5f, kSpecialMine, false}};
    stage().orbs = 5;
    sounds.clear();
    frame();
    EXPECT_TRUE(stage().items[0].taken);
    // 5 − 8 is held at 0.
    EXPECT_EQ(stage().orbs, 0) << "never below zero";
    EXPECT_EQ(stage().mineSlowTimer, 0.8f);
    EXPECT_EQ(game.flashTimer, 0.25f);
    EXPECT_EQ(sounds.countOf(SoundId::Hurt), 1);

    frame();
    EXPECT_FLOAT_EQ(game.flashTimer, 0.25f - kStep) << "the flash fades in the stage too";
    const float before = stage().distance;
    frame();
    // Near the start the slowed speed is under 17.5 × 0.6; 0.61 leaves some room.
    EXPECT_LT(stage().distance - before, 17.5f * kStep * 0.61f) << "slowed";
    // With the two frames above, 50 frames (0.83 s) have passed since the hit, outlasting the 0.8
    // s slow.
    for (int i = 0; i < 48; ++i) frame();
    EXPECT_EQ(stage().mineSlowTimer, 0.0f);
    const float after = stage().distance;
    frame();
    EXPECT_GT(stage().distance - after, 17.0f * kStep) << "full speed again after 0.8 s";

    // A mine at the runner's own distance is touched this frame: 12 − 8 = 4.
    stage().items = {{stage().distance, 0.0f, 0.5f, kSpecialMine, false}};
    stage().orbs = 12;
    frame();
    EXPECT_EQ(stage().orbs, 4);
}

TEST_F(SpecialStageRun, SteeringAndJumping) {
    game.startSpecialStage();
    stage().items.clear();
    InputState right;
    right.moveX = 1.0f;
    frame(right);
    // Steering moves 9 per second; the 41 frames of holding right cover more than enough to reach
    // the 3.2 limit.
    EXPECT_FLOAT_EQ(stage().side, 9.0f * kStep);
    for (int i = 0; i < 40; ++i) frame(right);
    EXPECT_EQ(stage().side, 3.2f);
    InputState left;
    left.moveX = -1.0f;
    for (int i = 0; i < 80; ++i) frame(left);
    EXPECT_EQ(stage().side, -3.2f);

    sounds.clear();
    frame(pressed(&InputState::jumpPressed));
    EXPECT_EQ(sounds.countOf(SoundId::Jump), 1);
    EXPECT_GT(stage().height, 0.0f);
    frame(pressed(&InputState::jumpPressed));
    // The jump made on the frame before is still in the air, so this press is ignored.
    EXPECT_EQ(sounds.countOf(SoundId::Jump), 1) << "no jump in the air";
    float peak = stage().height;
    // Two frames are already counted: the jump and the ignored press.
    int airborne = 2;
    while (stage().height > 0.0f && airborne < 200) {
        frame();
        peak = std::max(peak, stage().height);
        ++airborne;
    }
    EXPECT_NEAR(peak, 121.0f / 60.0f, 0.1f);
    EXPECT_NEAR(float(airborne) * kStep, 22.0f / 30.0f, 0.05f);
    EXPECT_EQ(stage().height, 0.0f);
    EXPECT_EQ(stage().verticalSpeed, 0.0f) << "landed, not sinking";
}

TEST_F(SpecialStageRun, AnItemIsTouchedOnlyInsideItsWindow) {
    struct Case {
        const char* what;
        float along;
        float across;
        float height;  // the runner's
        float itemHeight;
        bool touched;
    };
    // Along the track the window reaches just past 0.99 either way. Across, 0.95 touches but 2.4
    // does not. In height, a runner up to 0.4 over an item touches it (0.42 does not), and up to
    // 1.6 under it (1.7 does not).
    const Case cases[] = {
        {"dead on", 0.0f, 0.0f, 0.0f, 0.6f, true},
        {"just within one ahead", 0.99f, 0.0f, 0.0f, 0.6f, true},
        {"just within one behind", -0.99f, 0.0f, 0.0f, 0.6f, true},
        {"just beyond one", 1.02f, 0.0f, 0.0f, 0.6f, false},
        {"0.95 aside", 0.0f, 0.95f, 0.0f, 0.6f, true},
        {"a lane aside", 0.0f, 2.4f, 0.0f, 0.6f, false},
        {"a mine under a runner at 0.9", 0.0f, 0.0f, 0.9f, 0.5f, true},
        {"a mine under a runner at 0.92", 0.0f, 0.0f, 0.92f, 0.5f, false},
        {"the arc's top from 1.2", 0.0f, 0.0f, 1.2f, 2.8f, true},
        {"the arc's top from 1.1", 0.0f, 0.0f, 1.1f, 2.8f, false},
    };
    for (const Case& c : cases) {
        game.startSpecialStage();
        stage().side = 0.0f;
        stage().height = c.height;
        stage().verticalSpeed = 30.0f * kStep;  // this frame's gravity leaves the height as it is
        const float start = 50.0f;
        stage().distance = start;
        // One frame's travel from 50 at 17 + 9 × 50 / 640 ≈ 17.70 per second. The item is placed
        // at that landing distance plus c.along, so the offset is measured from where the runner
        // ends the frame.
        const float travel = 17.0f * (1.0f + 9.0f / 17.0f * start / 640.0f) * kStep;
        stage().items = {{start + travel + c.along, c.across, c.itemHeight, kSpecialOrb, false}};
        frame();
        EXPECT_EQ(stage().items[0].taken, c.touched) << c.what;
    }
}

TEST_F(SpecialStageRun, AFlawlessRunWinsInEveryWorld) {
    for (int world = 0; world < 10; ++world) {
        game.gameState = GameState::Playing;
        game.level.world = world;
        // The portal is reset for each world. Each win adds that world's bit to unsavedShards, so
        // ten worlds give bits 0 to 9, which is 1023.
        game.level.portalUsed = 0;
        game.startSpecialStage();
        const int orbs = int(std::count_if(stage().items.begin(), stage().items.end(),
                                           [](const SpecialItem& i) { return i.kind == kSpecialOrb; }));
        EXPECT_EQ(runPerfectly(), 0) << world;
        EXPECT_TRUE(stage().won) << world;
        EXPECT_FALSE(stage().failed) << world;
        EXPECT_EQ(stage().orbs, orbs) << "every orb, world " << world;
        EXPECT_EQ(stage().gatesPassed, 3);
        EXPECT_EQ(stage().message, "You got the Verse Shard of " + worldInfo(world).name + "!");
    }
    EXPECT_EQ(game.unsavedShards, 1023u);
}

TEST_F(SpecialStageRun, GatesOpenWithEnoughOrbsAndShutWithout) {
    game.startSpecialStage();
    stage().items.clear();
    // Exactly the quota is enough, and 0.1 short of the gate lets this frame's advance cross it.
    stage().orbs = stage().quotas[0];
    stage().distance = stage().gatePositions[0] - 0.1f;
    sounds.clear();
    frame();
    EXPECT_EQ(stage().gatesPassed, 1);
    EXPECT_EQ(stage().message, "Gate 1 passed!");
    EXPECT_EQ(stage().messageTimer, 2.0f);
    EXPECT_EQ(sounds.countOf(SoundId::Chime), 1);
    EXPECT_FALSE(stage().failed);

    // One orb short of the next quota shuts the gate, fails the run and starts a 2.5 s end timer.
    stage().orbs = stage().quotas[1] - 1;
    stage().distance = stage().gatePositions[1] - 0.1f;
    sounds.clear();
    frame();
    EXPECT_EQ(stage().gatesPassed, 1);
    EXPECT_TRUE(stage().failed);
    EXPECT_EQ(stage().message, "Not enough orbs... the gate stays shut.");
    EXPECT_EQ(stage().messageTimer, 2.5f);
    EXPECT_EQ(stage().endTimer, 2.5f);
    EXPECT_EQ(sounds.countOf(SoundId::Denied), 1);

    const float stopped = stage().distance;
    InputState steer;
    steer.moveX = 1.0f;
    frame(steer);
    EXPECT_EQ(stage().distance, stopped) << "nothing of the run moves while the gate is shut";
    EXPECT_EQ(stage().side, 0.0f);
    const int frames = runUntilClosed(400);
    // The +1 is the steering frame above; the stage closes about 2.5 s after the gate shut.
    EXPECT_NEAR(float(frames + 1) * kStep, 2.5f, 2.0f * kStep);
    EXPECT_EQ(game.gameState, GameState::Playing);
    EXPECT_EQ(game.unsavedShards, 0u);
}

TEST_F(SpecialStageRun, TheLastGateShutsEvenAtTheTracksEnd) {
    game.startSpecialStage();
    stage().items.clear();
    stage().gatesPassed = 2;
    stage().orbs = stage().quotas[2] - 1;
    // 0.1 before the track end at 640, and the last gate is still checked there.
    stage().distance = 639.9f;
    frame();
    EXPECT_TRUE(stage().failed);
    EXPECT_FALSE(stage().won);
    EXPECT_EQ(game.unsavedShards, 0u);
}

TEST_F(SpecialStageRun, PauseQuitsAfterHalfASecondAndASecondPauseChangesNothing) {
    game.startSpecialStage();
    frame(pressed(&InputState::pausePressed));
    EXPECT_TRUE(stage().failed);
    EXPECT_EQ(stage().message, "");
    EXPECT_EQ(stage().messageTimer, 0.0f);
    // The pausing frame already takes one step off the 0.5 s timer, and no message is shown.
    EXPECT_FLOAT_EQ(stage().endTimer, 0.5f - kStep);
    // Further pauses do not restart the count.
    for (int i = 0; i < 10; ++i) frame(pressed(&InputState::pausePressed));
    EXPECT_NEAR(stage().endTimer, 0.5f - 11.0f * kStep, 1e-5f) << "the count goes on";
    const int rest = runUntilClosed(100);
    EXPECT_NEAR(float(11 + rest) * kStep, 0.5f, 1.5f * kStep);
    EXPECT_EQ(game.gameState, GameState::Playing);
}

TEST_F(SpecialStageRun, ClosingReturnsTheHeroShieldedAndSpendsThePortal) {
    struct Case {
        bool fightOn;
        const char* music;
    };
    // The music after closing depends on whether an arena fight is on: world 3's verse track
    // without one, the boss track with one.
    for (const Case c : {Case{false, "verse3"}, Case{true, "boss"}}) {
        game.gameState = GameState::Playing;
        game.level.portalUsed = 0;
        game.arenaFightOn = c.fightOn;
        game.players[0].state.pos = {12.0f, 4.0f, -7.0f};
        game.players[0].state.vel = {3.0f, -2.0f, 1.0f};
        game.startSpecialStage();
        // Cleared, so the returned position can only come from the position the stage saved.
        game.players[0].state.pos = {};
        frame(pressed(&InputState::pausePressed));
        runUntilClosed(100);
        const PlayerState& hero = game.players[0].state;
        EXPECT_EQ(game.gameState, GameState::Playing);
        EXPECT_EQ(game.stateTime, 0.0f);
        EXPECT_EQ(game.level.portalUsed, 1);
        // Back 0.3 above the saved height of 4, with speed cleared and 1.5 s of invulnerability.
        EXPECT_FLOAT_EQ(hero.pos.y, 4.3f);
        EXPECT_EQ(hero.pos.x, 12.0f);
        EXPECT_EQ(hero.vel, Vec3());
        EXPECT_EQ(hero.invulnerableTimer, 1.5f);
        EXPECT_EQ(game.currentMusic, c.music);
    }
}

TEST_F(SpecialStageRun, AfterAWinTheRunnerStandsButStillSteersJumpsAndTakes) {
    game.startSpecialStage();
    stage().items.clear();
    stage().gatesPassed = 2;
    // 200 orbs beat any quota, and the last gate at 639.9 wins the run.
    stage().orbs = 200;
    stage().distance = 639.9f;
    frame();
    ASSERT_TRUE(stage().won);
    EXPECT_EQ(stage().endTimer, 4.0f);
    EXPECT_EQ(stage().messageTimer, 4.0f);
    const float standing = stage().distance;
    // An orb 2.4 to the side at the runner's standing distance, which only steering can reach.
    stage().items = {{standing, 2.4f, 0.6f, kSpecialOrb, false}};
    InputState steer;
    steer.moveX = 1.0f;
    for (int i = 0; i < 29; ++i) frame(steer);
    // The runner stands still after the win, yet steering carried it across the orb, which was
    // taken.
    EXPECT_GT(stage().side, 2.0f);
    EXPECT_TRUE(stage().items[0].taken);
    EXPECT_EQ(stage().orbs, 201);
    frame(pressed(&InputState::jumpPressed));
    EXPECT_GT(stage().height, 0.0f);
    EXPECT_EQ(stage().distance, standing);
    EXPECT_EQ(stage().gatesPassed, 3);
    const int rest = runUntilClosed(400);
    EXPECT_NEAR(float(30 + rest) * kStep, 4.0f, 1.5f * kStep);
}

TEST_F(SpecialStageRun, ANoSaveWinSetsOnlyTheUnsavedShards) {
    game.level.world = 6;
    game.startSpecialStage();
    runPerfectly();
    ASSERT_TRUE(stage().won);
    // World 6 sets bit 6 of unsavedShards and nothing else; no slot is changed and no slot file is
    // written.
    EXPECT_EQ(game.unsavedShards, 1u << 6);
    for (const SaveSlot& slot : game.saveSlots) EXPECT_EQ(slot.verseShards, 0);
    for (const char* file : {"slot1.txt", "slot2.txt", "slot3.txt"})
        EXPECT_FALSE(std::filesystem::exists(folder.gameFolder() + file)) << file;
}

TEST_F(SpecialStageRun, ASlotWinWritesTheShardAtOnce) {
    game.currentSlot = 0;
    // The slot already holds world 2's shard. The win adds bit 5 and writes the file before the
    // stage closes, keeping chaptersCleared.
    game.saveSlots[0].verseShards = 1 << 2;
    game.saveSlots[0].chaptersCleared = 4;
    game.level.world = 5;
    game.startSpecialStage();
    runPerfectly();
    ASSERT_TRUE(stage().won);
    EXPECT_EQ(game.gameState, GameState::SpecialStage) << "written before the stage closes";
    EXPECT_EQ(game.saveSlots[0].verseShards, (1 << 2) | (1 << 5));
    EXPECT_TRUE(game.saveSlots[0].exists);
    const SaveSlot written = loadSlot(0);
    EXPECT_TRUE(written.exists);
    EXPECT_EQ(written.verseShards, (1 << 2) | (1 << 5));
    EXPECT_EQ(written.chaptersCleared, 4);
    EXPECT_EQ(game.unsavedShards, 0u);
}

TEST_F(SpecialStageRun, AWorldOutOfRangeIsClampedBeforeItSeedsOrShifts) {
    // 40 is clamped to the last world, 9, and −5 to 0; the clamped world picks both the track and
    // the shard bit.
    game.level.world = 40;
    game.startSpecialStage();
    EXPECT_EQ(stage().world, 9);
    runPerfectly();
    ASSERT_TRUE(stage().won);
    EXPECT_EQ(game.unsavedShards, 1u << 9);
    EXPECT_EQ(stage().message, "You got the Verse Shard of " + worldInfo(9).name + "!");

    game.unsavedShards = 0;
    game.gameState = GameState::Playing;
    game.level.world = -5;
    game.startSpecialStage();
    EXPECT_EQ(stage().world, 0);
    runPerfectly();
    EXPECT_EQ(game.unsavedShards, 1u);
}

}  // namespace
