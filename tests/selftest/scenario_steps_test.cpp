/*
 * Checks the "flow" scenario's steps, the frames a spice window covers, and the placement and
 * give-up rules of "shots". FlowSteps sets flowStep, flowClock and gameState by hand and calls
 * feedTestInput one 1/60 s frame at a time, then reads back the menu presses it wrote. The shots
 * tests build small levels, call the placement routines directly and compare the hero's position
 * and the camera yaw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "selftest/spice_windows.h"
#include "tests/gameplay/play_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The flow scenario's steps driven by the input driver on a game object whose state the
// test forces; no screen updates, so each step sees exactly the state set here.
class FlowSteps : public PlayFixture {
protected:
    FlowSteps() { game.testName = "flow"; }

    InputState feed() {
        game.input = InputState{};
        game.feedTestInput(kFrame);
        return game.input;
    }

    // Frames until the flow step moves on (at most limit), with the input of each frame.
    std::vector<InputState> feedUntilStepChanges(int limit) {
        std::vector<InputState> inputs;
        const int step = game.flowStep;
        while (int(inputs.size()) < limit && game.flowStep == step) inputs.push_back(feed());
        return inputs;
    }

    void enterAt(int step, GameState state) {
        game.flowStep = step;
        game.flowClock = 0.0f;
        game.gameState = state;
    }
};

// The 0.4 s gate is 24 frames of 1/60 s. Frames 1 to 23 press nothing, and frame 24 confirms and
// moves the flow to step 2.
TEST_F(FlowSteps, NoStepActsWithin24FramesOfTheLast) {
    enterAt(1, GameState::Saves);  // the step's condition already holds
    const std::vector<InputState> inputs = feedUntilStepChanges(100);
    ASSERT_EQ(game.flowStep, 2);
    EXPECT_EQ(inputs.size(), 24u);
    for (std::size_t i = 0; i + 1 < inputs.size(); ++i) EXPECT_FALSE(inputs[i].menuConfirm) << "frame " << i + 1;
    EXPECT_TRUE(inputs.back().menuConfirm);
}

TEST_F(FlowSteps, RegionSelectIsConfirmedUntilHeroSelectGetsExactlyOneRight) {
    enterAt(3, GameState::RegionSelect);
    int confirms = 0;
    // Frames 1 to 23 are gated and frames 24 to 30 confirm, giving 7. The step stays at 3 because
    // the state stays RegionSelect.
    for (int i = 0; i < 30; ++i) confirms += feed().menuConfirm;
    EXPECT_EQ(game.flowStep, 3);
    EXPECT_EQ(confirms, 30 - 23);  // every frame once the 0.4 s gate is open

    game.gameState = GameState::HeroSelect;
    int rights = 0;
    // Once HeroSelect shows, step 3 presses right a single time and gives way to step 4. Step 4
    // confirms after its own gate and moves on to 5 within the 60 frames.
    for (int i = 0; i < 60; ++i) rights += feed().menuRight;
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(game.flowStep, 5);  // step 4 confirmed after its own 0.4 s
}

TEST_F(FlowSteps, IntroIsConfirmedUntilTheDialogueShowsThenSkipped) {
    enterAt(5, GameState::HeroSelect);
    for (int i = 0; i < 23; ++i) EXPECT_FALSE(feed().menuConfirm);
    for (int i = 0; i < 5; ++i) {
        const InputState pressed = feed();
        EXPECT_TRUE(pressed.menuConfirm);
        EXPECT_FALSE(pressed.menuBack);
    }
    // Once the dialogue shows, the very next frame sends menuBack instead of confirm and moves on
    // to step 6.
    game.gameState = GameState::Dialogue;
    const InputState skipped = feed();
    EXPECT_TRUE(skipped.menuBack);
    EXPECT_FALSE(skipped.menuConfirm);
    EXPECT_EQ(game.flowStep, 6);
}

TEST_F(FlowSteps, ExitStepMovesOnAtFullArmingOrWhenTheOutroAlreadyShows) {
    useFlatLevel();
    game.level.finalArena.centre = {4.0f, 1.0f, -3.0f};

    enterAt(9, GameState::Playing);
    // Below full arming the step waits however many frames pass.
    game.exitArming = 0.7f;  // fired already would leave it below 1
    for (int i = 0; i < 40; ++i) feed();
    EXPECT_EQ(game.flowStep, 9);
    game.exitArming = 1.0f;
    feed();
    EXPECT_EQ(game.flowStep, 10);
    // At full arming the hero is placed at the final arena centre, 0.2 above it: a centre y of 1.0
    // gives 1.2.
    EXPECT_EQ(hero().pos.x, 4.0f);
    EXPECT_FLOAT_EQ(hero().pos.y, 1.2f);
    EXPECT_EQ(hero().pos.z, -3.0f);

    hero().pos = {};
    // When the outro dialogue already shows, the step moves on within its 24-frame gate without
    // placing the hero.
    enterAt(9, GameState::Dialogue);
    game.exitArming = 0.0f;
    for (int i = 0; i < 24; ++i) feed();
    EXPECT_EQ(game.flowStep, 10);
    EXPECT_EQ(hero().pos, Vec3{});  // not placed
}

// Step 0 empties slot 0 in memory and deletes its file, checked by the file no longer opening.
TEST_F(FlowSteps, FirstStepEmptiesSlotZero) {
    game.saveSlots[0].exists = true;
    game.saveSlots[0].chaptersCleared = 7;
    ASSERT_TRUE(saveSlot(0, game.saveSlots[0]));
    enterAt(0, GameState::Title);
    for (int i = 0; i < 24; ++i) feed();
    EXPECT_EQ(game.flowStep, 1);
    EXPECT_EQ(game.saveSlots[0], SaveSlot{});
    EXPECT_FALSE(std::ifstream(slotFilePath(0)).good());
}

// The clock advances by kSpiceFrame each frame. Each window lists the frames whose clock lands
// inside it: some windows hold one frame, others two in a row.
TEST(SpiceWindows, FramesAfterARestart) {
    struct Case {
        float low;
        float high;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {0.9f, 0.92f, {55}}, {0.1f, 0.12f, {7}},       {2.8f, 2.82f, {169}},
        {0.35f, 0.37f, {21, 22}}, {0.3f, 0.32f, {18, 19}}, {0.6f, 0.62f, {36, 37}},
    };
    for (const Case& c : cases) {
        std::vector<int> inside;
        float clock = 0.0f;
        for (int frame = 1; frame <= 400; ++frame) {
            clock += kSpiceFrame;
            if (insideSpiceWindow(clock, c.low, c.high)) inside.push_back(frame);
        }
        EXPECT_EQ(inside, c.frames) << c.low << ".." << c.high;
    }
}

// The zone tour of "shots" on a hand-made level: rooms for room regions while they last.
class ShotsZones : public PlayFixture {
protected:
    // A square-ish solid box of half width 3, not round, with the given half depth and yaw.
    int boxPlatform(const Vec3& pos, float halfDepth, float yaw) {
        return addPlatform(game.level, pos, 3.0f, halfDepth, yaw, false, PlatformSolid);
    }
    void addGate(int kind, int platform) {
        RegionGate gate;
        gate.kind = kind;
        gate.platform = platform;
        game.level.gates.push_back(gate);
    }
};

// Zones run Journey, Brawl, Word Hunt and Climb. The one puzzle room goes to the first room
// region, Brawl, and shotPuzzle moves to 1. Word Hunt then has no room left and uses its entrance.
// Entrances place the hero 1.5 inside the back edge: z 0 with half depth 4 gives -2.5, and half
// depth 6 gives -4.5. The room at z 40, half depth 8 and yaw π gives 46.5, and the camera takes
// the platform's yaw.
TEST_F(ShotsZones, RoomRegionsShowTheirRoomsInListOrderThenTheirEntrances) {
    useFlatLevel();
    const float quarter = kHalfPi;
    const int entrance1 = boxPlatform({10.0f, 0.0f, 0.0f}, 4.0f, 0.0f);
    const int entrance2 = boxPlatform({20.0f, 2.0f, 0.0f}, 5.0f, quarter);
    const int entrance3 = boxPlatform({30.0f, 0.0f, 0.0f}, 6.0f, 0.0f);
    const int room = boxPlatform({0.0f, 5.0f, 40.0f}, 8.0f, kPi);
    Puzzle puzzle;
    puzzle.room = room;
    game.level.puzzles.push_back(puzzle);
    addGate(RegionJourney, entrance1);
    addGate(RegionBrawl, entrance2);
    addGate(RegionWordHunt, entrance3);
    addGate(RegionClimb, entrance1);

    struct Expected {
        Vec3 pos;
        float yaw;
    };
    const Expected expected[] = {
        {{10.0f, 0.0f, -2.5f}, 0.0f},       // Journey: its entrance, 1.5 inside the back edge
        {{0.0f, 5.0f, 46.5f}, kPi},         // Brawl: the first room
        {{30.0f, 0.0f, -4.5f}, 0.0f},       // Word Hunt: no room left, its entrance
        {{10.0f, 0.0f, -2.5f}, 0.0f},       // Climb
    };
    game.shotPuzzle = 0;
    for (int zone = 0; zone < 4; ++zone) {
        game.shotZone = zone;
        game.placeShotsZone();
        const Vec3 pos = hero().pos;
        EXPECT_NEAR(pos.x, expected[zone].pos.x, 1e-4f) << "zone " << zone;
        EXPECT_NEAR(pos.y, expected[zone].pos.y, 1e-4f) << "zone " << zone;
        EXPECT_NEAR(pos.z, expected[zone].pos.z, 1e-4f) << "zone " << zone;
        EXPECT_FLOAT_EQ(game.currentCamera.yaw, expected[zone].yaw) << "zone " << zone;
        EXPECT_EQ(hero().vel, Vec3{});
    }
    EXPECT_EQ(game.shotPuzzle, 1);
    (void)entrance2;
}

// The route runs along x at 0, 5, 10 and 15. With route[2] and route[3] ghosts, or only route[2],
// the hero lands at the last platform, x 15. Once both are solid it lands at 10, facing +x, a yaw
// of π/2, toward the platform at 15.
TEST_F(ShotsZones, MiddlePlacementSkipsGhostStepsButNotPastTheLastPlatform) {
    useFlatLevel();
    game.level.route.clear();
    for (int i = 0; i < 4; ++i) {
        const int p = addPlatform(game.level, {float(i) * 5.0f, 0.0f, 0.0f}, 2.0f, 2.0f, 0.0f, true, PlatformSolid);
        game.level.platforms[std::size_t(p)].ghost = i >= 2;
        game.level.route.push_back(p);
    }
    game.placeShotsMiddle();  // route[2] and route[3] are ghosts: it stops at the last
    EXPECT_EQ(hero().pos.x, 15.0f);

    game.level.platforms[std::size_t(game.level.route[3])].ghost = 0;
    game.placeShotsMiddle();
    EXPECT_EQ(hero().pos.x, 15.0f);
    game.level.platforms[std::size_t(game.level.route[2])].ghost = 0;
    game.placeShotsMiddle();
    EXPECT_EQ(hero().pos.x, 10.0f);
    EXPECT_FLOAT_EQ(game.currentCamera.yaw, kHalfPi);  // looking along +x at the next platform
}

// Step 14 of "shots" without a boss fight gives up after 60 s with its own line.
class ShotsNoBoss : public PlayFixture {
protected:
    ShotsNoBoss() {
        game.testName = "shots";
        game.testLog.open(logPath());
    }
    std::string logPath() const { return folder.root() + "/log.txt"; }
    std::string log() const {
        std::ifstream in(logPath());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// At 59.9 s step 14 writes nothing and keeps running. At 60 s it logs the line, with botChapter 3
// printed as chapter 4, and since VAVEZE_TO is 4 that is the range's last chapter, so running
// stops.
TEST_F(ShotsNoBoss, GivesUpAfterSixtySecondsAndEndsTheRange) {
    const ScopedEnv to("VAVEZE_TO", "4");
    useFlatLevel();
    game.botChapter = 3;
    game.testStep = 14;
    game.stepClock = 59.9f;
    game.testShots();
    EXPECT_TRUE(game.running);
    EXPECT_EQ(log(), "");
    game.stepClock = 60.0f;
    game.testShots();
    EXPECT_EQ(log(), "chapter 4: NO BOSS STARTED\n");
    EXPECT_FALSE(game.running);
}

}  // namespace
