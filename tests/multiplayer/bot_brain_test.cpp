/*
 * Tests the bots' ground probes, steering choice and brain on hand-built levels made of flat solid
 * squares. hasGroundAt, findGapLanding and steerBot are called directly on a level, while the
 * BotBrain tests go through BotFixture's think, which makes a bot current, runs thinkBot once and
 * returns the input it left. Gap jumps are followed through their states (back up, run up, jumped,
 * second jump, none) by moving the bot between thinks. The bots' random draws are checked through
 * BotDrawLog, both for their rate and for their order.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "multiplayer/bot_ground.h"
#include "multiplayer/bot_random.h"
#include "tests/multiplayer/bot_fixture.h"
#include "tests/support/vec_expect.h"

namespace {

constexpr int kEasy = 0;
constexpr int kNormal = 1;
constexpr int kHard = 2;

// Each pair is a centre, whose y is the platform top, and half sizes taken from the second
// vector's x and z; that vector's y is unused.
Level levelOf(std::initializer_list<std::pair<Vec3, Vec3>> squares) {
    Level level;
    initLevel(level);
    for (const auto& [centre, half] : squares) addPlatform(level, centre, half.x, half.z, 0.0f, false, PlatformSolid);
    return level;
}

TEST(BotGround, GroundCountsUsablePlatformsNearTheHeight) {
    struct Case {
        const char* name;
        float top;
        void (*spoil)(Platform&);
        bool ground;
    };
    // Ground counts a top up to 0.7 above the given height and down to just under 3 below it
    // (-2.99 counts, -3.0 does not). The platform must also be solid and not falling, ghost,
    // swallowed or still squashed.
    const Case cases[] = {
        {"level", 0.0f, nullptr, true},
        {"step up", 0.7f, nullptr, true},
        {"too high", 0.71f, nullptr, false},
        {"drop", -2.99f, nullptr, true},
        {"too deep", -3.0f, nullptr, false},
        {"not solid", 0.0f, [](Platform& p) { p.solid = 0; }, false},
        {"falling", 0.0f, [](Platform& p) { p.crumbleState = CrumbleFalling; }, false},
        {"ghost step", 0.0f, [](Platform& p) { p.ghost = 1; }, false},
        {"swallowed", 0.0f, [](Platform& p) { p.swallowed = 1; }, false},
        {"still rising", 0.0f, [](Platform& p) { p.squash = 0.15f; }, false},
    };
    for (const Case& c : cases) {
        Level level = levelOf({{{0.0f, c.top, 0.0f}, {1.0f, 0.0f, 1.0f}}});
        if (c.spoil) c.spoil(level.platforms[0]);
        EXPECT_EQ(hasGroundAt(level, {0.5f, 0.0f, 0.5f}, 0.0f), c.ground) << c.name;
    }
    // No platforms at all, or a point 0.5 past the square's edge, gives no ground.
    EXPECT_FALSE(hasGroundAt(levelOf({}), {0.0f, 0.0f, 0.0f}, 0.0f));
    EXPECT_FALSE(hasGroundAt(levelOf({{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}}}), {1.5f, 0.0f, 0.0f}, 0.0f));
}

// The bot stands at the origin near the far edge (z 0.9) of its platform; across the
// gap lies a long platform at some height.
TEST(BotGround, GapLandingsByWidthAndHeight) {
    struct Case {
        float gap;
        float height;
        bool found;
        float landingZ;
    };
    // The bot's platform ends at z 0.9, so a gap of 4 puts the far edge at 4.9. Level ground there
    // is reached with a landing at z 6, but 1.0 higher only across a gap of 2 (landing at 4). A
    // gap of 6, or a rise of 1.2, is out of reach, while a drop of 2.9 is not.
    const Case cases[] = {
        {4.0f, 0.0f, true, 6.0f},  {4.0f, 1.0f, false, 0.0f}, {2.0f, 1.0f, true, 4.0f},
        {6.0f, 0.0f, false, 0.0f}, {2.0f, 1.2f, false, 0.0f}, {2.0f, -2.9f, true, 4.0f},
    };
    for (const Case& c : cases) {
        const float start = 0.9f + c.gap;
        const Level level = levelOf({{{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.9f}},
                                     {{0.0f, c.height, start + 5.0f}, {2.0f, 0.0f, 5.0f}}});
        Vec3 landing;
        const bool found = findGapLanding(level, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, landing);
        EXPECT_EQ(found, c.found) << "gap " << c.gap << " height " << c.height;
        if (found && c.found) {
            EXPECT_TRUE(nearVec(landing, {0.0f, 0.0f, c.landingZ})) << "gap " << c.gap;
        }
    }
}

// A gap straight ahead at the target, a one-step ledge 22.5 degrees to its right, room
// to back up behind.
Level gapOrDetour(bool withLanding) {
    // The bot's platform spans z -3 to 0.9 and x within 0.9. The ledge covers x 0.4 to 0.8 and z
    // 1.1 to 1.5, so the bot reaches it by turning 22.5 degrees right of +z. The optional landing
    // spans z 3 to 13.
    Level level = levelOf({{{0.0f, 0.0f, -1.05f}, {0.9f, 0.0f, 1.95f}}, {{0.6f, 0.0f, 1.3f}, {0.2f, 0.0f, 0.2f}}});
    if (withLanding) addPlatform(level, {0.0f, 0.0f, 8.0f}, 2.0f, 5.0f, 0.0f, false, PlatformSolid);
    return level;
}

TEST(BotSteering, GapStraightAtTheTargetBeatsAWalkableDetour) {
    const Vec3 ahead{0.0f, 0.0f, 1.0f};
    // With no landing, only the detour is left; its score is the cosine of its 22.5 degree turn
    // away from the target.
    const BotSteering detour = steerBot(gapOrDetour(false), {}, ahead, true, 0.0f);
    EXPECT_FALSE(detour.gapJump);
    EXPECT_NEAR(detour.score, std::cos(std::numbers::pi_v<float> / 8.0f), 1e-5f);
    EXPECT_TRUE(nearVec(detour.dir, {std::sin(std::numbers::pi_v<float> / 8.0f), 0.0f, std::cos(std::numbers::pi_v<float> / 8.0f)}));

    // With the landing, the jump scores 0.95, which beats cos 22.5 degrees (about 0.924).
    const BotSteering jump = steerBot(gapOrDetour(true), {}, ahead, true, 0.0f);
    EXPECT_TRUE(jump.gapJump);
    EXPECT_NEAR(jump.score, 0.95f, 1e-5f);
    EXPECT_TRUE(nearVec(jump.dir, ahead));
    EXPECT_TRUE(nearVec(jump.landing, {0.0f, 0.0f, 4.25f}));

    EXPECT_FALSE(steerBot(gapOrDetour(true), {}, ahead, false, 0.0f).gapJump) << "Easy bots plan no gap jumps";
}

TEST(BotSteering, WalkingStraightBeatsGapsUntilStuck) {
    // Walkable straight ahead (z to 3); an island to the right across a gap.
    const Level level = levelOf({{{0.0f, 0.0f, 0.0f}, {0.9f, 0.0f, 3.0f}}, {{6.0f, 0.0f, 0.0f}, {3.5f, 0.0f, 8.0f}}});
    const Vec3 ahead{0.0f, 0.0f, 1.0f};
    // The last argument is the time stuck. At 1.5 s, walking straight ahead scores 1 and wins.
    // From 1.51 s on, a gap jump scores above 1; here it heads 45 degrees right, toward the
    // island.
    const BotSteering walk = steerBot(level, {}, ahead, true, 1.5f);
    EXPECT_FALSE(walk.gapJump);
    EXPECT_FLOAT_EQ(walk.score, 1.0f);

    const BotSteering stuck = steerBot(level, {}, ahead, true, 1.51f);
    EXPECT_TRUE(stuck.gapJump);
    EXPECT_GT(stuck.score, 1.0f);
    EXPECT_TRUE(nearVec(stuck.dir, {std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)}));
}

using BotBrain = BotFixture;

TEST_F(BotBrain, ThinkPlansTheGapJumpAndHoldsTheThinkingWhileItRuns) {
    startBrainTest({kNormal, kEasy});
    game.level = gapOrDetour(true);
    placeHost({0.0f, 0.0f, 30.0f});
    standAt(bot(1), {});
    think(bot(1));
    EXPECT_EQ(bot(1).gapJump, GapJumpNone) << "Easy bots never plan a gap jump";

    standAt(bot(0), {});
    const InputState first = think(bot(0));
    EXPECT_EQ(bot(0).gapJump, GapJumpBackUp);
    EXPECT_TRUE(nearVec(bot(0).gapJumpDir, {0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(nearVec(bot(0).gapLanding, {0.0f, 0.0f, 4.25f}));
    // Starting the plan sets closestDistance to 1e9.
    EXPECT_FLOAT_EQ(bot(0).closestDistance, 1e9f);
    EXPECT_LT(first.moveForward, -0.99f) << "the plan backs up first";
    EXPECT_GE(bot(0).thinkTimer, 0.05f);

    // Backing up ends at the platform's back edge or after 0.35 s; the run-up then heads
    // for the gap and jumps at its edge.
    BattleBot& b = bot(0);
    // z 0.3 is behind the edge at 0.9, and a plan clock of 0.4 is past the back-up limit, so the
    // next think moves to the run-up.
    b.player.state.pos = {0.0f, 0.0f, 0.3f};
    b.gapJumpClock = 0.4f;
    think(b);
    EXPECT_EQ(b.gapJump, GapJumpRunUp);
    const InputState runUp = think(b);
    EXPECT_GT(runUp.moveForward, 0.99f);
    EXPECT_FALSE(runUp.jumpPressed);
    // At z 0.6 the bot is close enough to the edge at 0.9 for the run-up to press jump.
    b.player.state.pos = {0.0f, 0.0f, 0.6f};
    const InputState jump = think(b);
    EXPECT_TRUE(jump.jumpPressed && jump.jumpHeld);
    EXPECT_EQ(b.gapJump, GapJumpJumped);

    // Falling short over the gap: the air jump once, then on towards the landing.
    b.player.state.onGround = false;
    // Below the platform top and falling at -2, the bot is short of the landing, so the plan
    // presses the second jump; the next think does not press again.
    b.player.state.pos = {0.0f, -0.5f, 2.0f};
    b.player.state.vel = {0.0f, -2.0f, 0.0f};
    const InputState again = think(b);
    EXPECT_TRUE(again.jumpPressed);
    EXPECT_EQ(b.gapJump, GapJumpSecondJump);
    EXPECT_FALSE(think(b).jumpPressed);
    b.player.state.onGround = true;
    b.player.state.pos = {0.0f, 0.0f, 4.0f};
    think(b);
    EXPECT_EQ(b.gapJump, GapJumpNone) << "landed after more than 0.2 s";
}

TEST_F(BotBrain, StuckOverASecondAndAHalfLetsAGapWin) {
    startBrainTest({kNormal});
    game.level = levelOf({{{0.0f, 0.0f, 0.0f}, {0.9f, 0.0f, 3.0f}}, {{6.0f, 0.0f, 0.0f}, {3.5f, 0.0f, 8.0f}}});
    placeHost({0.0f, 0.0f, 30.0f});
    standAt(bot(0), {});
    // One think grows the stuck time to 1.2 - kStep, still under 1.5, so no gap wins yet.
    bot(0).closestDistance = 0.0f;  // no nearer than ever: no progress
    bot(0).stuckTime = 1.0f;
    think(bot(0));
    EXPECT_EQ(bot(0).gapJump, GapJumpNone);
    EXPECT_NEAR(bot(0).stuckTime, 1.0f + 0.2f - kStep, 1e-5f);

    bot(0).thinkTimer = 0.0f;
    // From 1.4 the same growth passes 1.5, the jump to the island wins, and stuckTime starts again
    // from 0.
    bot(0).stuckTime = 1.4f;
    think(bot(0));
    EXPECT_EQ(bot(0).gapJump, GapJumpBackUp);
    EXPECT_TRUE(nearVec(bot(0).gapJumpDir, {std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)}));
    EXPECT_FLOAT_EQ(bot(0).stuckTime, 0.0f);
}

TEST_F(BotBrain, HardBotAtOneHeartFleesASpinningTargetOnlyWithinThree) {
    struct Case {
        const char* name;
        int hearts;
        float spin;
        float distance;
        bool flees;
    };
    // Fleeing needs one heart, a spinning target and a distance within 3, and each case breaks one
    // of these. With the host on +z and the camera facing +z, fleeing reads as moveForward -1 and
    // engaging as +1, with no sideways input.
    const Case cases[] = {
        {"spinning within 3", 1, 0.3f, 2.9f, true},
        {"spinning at 3.1", 1, 0.3f, 3.1f, false},
        {"not spinning", 1, 0.0f, 2.9f, false},
        {"two hearts", 2, 0.3f, 2.9f, false},
    };
    for (const Case& c : cases) {
        startBrainTest({kHard});
        game.level = levelOf({{{0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 20.0f}}});
        placeHost({0.0f, 0.0f, c.distance});
        hero().spinTimer = c.spin;
        standAt(bot(0), {});
        bot(0).player.state.hearts = c.hearts;
        const InputState made = think(bot(0));
        EXPECT_NEAR(made.moveForward, c.flees ? -1.0f : 1.0f, 1e-5f) << c.name;
        EXPECT_NEAR(made.moveX, 0.0f, 1e-5f) << c.name;
    }
}

TEST_F(BotBrain, APlanNotLandedAfterThreeSecondsEnds) {
    startBrainTest({kNormal});
    game.level = levelOf({{{0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 20.0f}}});
    placeHost({0.0f, 0.0f, 10.0f});
    standAt(bot(0), {});
    BattleBot& b = bot(0);
    // There is ground all the way ahead, so no edge triggers the jump; thinks are counted until
    // the plan's time limit clears it, about 3 s.
    b.gapJump = GapJumpRunUp;  // ground ahead all the way: it never jumps
    b.gapJumpDir = {0.0f, 0.0f, 1.0f};
    int frames = 0;
    while (b.gapJump != GapJumpNone && frames < 400) {
        think(b);
        ++frames;
    }
    EXPECT_NEAR(float(frames) * kStep, 3.0f, 1.5f * kStep);
    EXPECT_EQ(b.gapJump, GapJumpNone);
}

TEST_F(BotBrain, AirRecoveryHeadsForTheFirstRingPointWithGround) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vec3, Vec3>> platforms;
        float moveX;
        float moveForward;
    };
    // The bot hangs 5 units up near the origin. East's near edge is at x 1.4 and near-west's at x
    // -0.9, and the overhead square sits at 6.5, above the bot's feet.
    const std::pair<Vec3, Vec3> east{{2.0f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.3f}};
    const std::pair<Vec3, Vec3> nearWest{{-1.5f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.3f}};
    const std::pair<Vec3, Vec3> overhead{{0.0f, 6.5f, 1.0f}, {0.6f, 0.0f, 0.6f}};
    const Case cases[] = {
        {"east at 1.5", {east}, -1.0f, 0.0f},
        {"west at 1.0 comes first", {east, nearWest}, 1.0f, 0.0f},
        {"ground above the feet does not count", {east, overhead}, -1.0f, 0.0f},
        {"nothing: the arena centre", {}, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        startBrainTest({kNormal});
        game.level = Level{};
        initLevel(game.level);
        for (const auto& [centre, half] : c.platforms)
            addPlatform(game.level, centre, half.x, half.z, 0.0f, false, PlatformSolid);
        placeHost({0.0f, 0.0f, 30.0f});
        // With no platforms the bot is put at z 3, so heading for the arena centre reads as
        // moveForward -1.
        standAt(bot(0), {0.0f, 5.0f, c.platforms.empty() ? 3.0f : 0.0f});
        bot(0).player.state.onGround = false;
        const InputState made = think(bot(0));
        EXPECT_NEAR(made.moveX, c.moveX, 1e-5f) << c.name;
        EXPECT_NEAR(made.moveForward, c.moveForward, 1e-5f) << c.name;
    }
}

TEST_F(BotBrain, EasyBotsWanderOnSixteenPercentOfTheirDueThinks) {
    startBrainTest({kEasy});
    game.level = levelOf({{{0.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 40.0f}}});
    placeHost({0.0f, 0.0f, 8.0f});
    BotDrawLog draws;
    game.botDrawLog = &draws;
    // Both timers are reset before each of the 5000 thinks, so every think makes a wander roll. A
    // heading is drawn only when the roll succeeds, and the share of headings must be 0.16, give
    // or take 0.015.
    constexpr int kThinks = 5000;
    for (int i = 0; i < kThinks; ++i) {
        standAt(bot(0), {});
        bot(0).thinkTimer = 0.0f;
        bot(0).wanderTimer = 0.0f;
        think(bot(0));
    }
    int starts = 0;
    int wanders = 0;
    for (BotDraw draw : draws.draws) {
        starts += draw == BotDraw::WanderStart ? 1 : 0;
        wanders += draw == BotDraw::WanderHeading ? 1 : 0;
    }
    EXPECT_EQ(starts, kThinks);
    EXPECT_NEAR(double(wanders) / kThinks, 0.16, 0.015);
}

// From the generator's first state the first thinks draw exactly: the rhythm, the wander
// roll (Easy) and its heading, the engage roll, the ability roll, in that order.
TEST_F(BotBrain, FirstThinksConsumeTheDrawsInOrder) {
    startBrainTest({kEasy, kNormal});
    game.level = levelOf({{{0.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 40.0f}}});
    placeHost({0.0f, 0.0f, 0.0f});
    standAt(bot(0), {0.0f, 0.0f, -5.0f});
    standAt(bot(1), {4.0f, 0.0f, 0.0f});
    game.botRng = 4242;
    BotDrawLog draws;
    game.botDrawLog = &draws;

    // A copy of the generator with the same seed yields the draws the bots should consume: u[0] to
    // u[2] for the Easy bot's rhythm, wander roll and heading, and u[3] to u[5] for the Normal
    // bot's rhythm, engage roll and ability roll.
    std::uint32_t expected = 4242;
    std::vector<float> u;
    for (int i = 0; i < 6; ++i) u.push_back(nextBotDraw(expected));
    ASSERT_LT(u[1], 0.16f) << "the fixture's Easy bot starts wandering";
    ASSERT_LT(u[4], 0.7f) << "the fixture's Normal bot engages";
    ASSERT_LT(u[5], 0.5f) << "and uses its ability";

    think(bot(0));
    EXPECT_EQ(draws.draws, (std::vector<BotDraw>{BotDraw::ThinkRhythm, BotDraw::WanderStart, BotDraw::WanderHeading}));
    EXPECT_FLOAT_EQ(bot(0).thinkTimer, (0.7f + 0.6f * u[0]) * 0.45f);
    EXPECT_FLOAT_EQ(bot(0).wanderTimer, 1.3f);
    const float heading = 2.0f * std::numbers::pi_v<float> * u[2];
    EXPECT_TRUE(nearVec(bot(0).wanderDir, {std::sin(heading), 0.0f, std::cos(heading)}));

    draws.draws.clear();
    const InputState normal = think(bot(1));
    EXPECT_EQ(draws.draws, (std::vector<BotDraw>{BotDraw::ThinkRhythm, BotDraw::Engage, BotDraw::AbilityUse}));
    EXPECT_TRUE(normal.abilityPressed && normal.abilityHeld);
    EXPECT_FLOAT_EQ(bot(1).abilityTimer, 2.0f);

    // Still wandering: the Easy bot's next think only sets its rhythm, and it walks its
    // wander heading, not at the host.
    draws.draws.clear();
    bot(0).thinkTimer = 0.0f;
    const InputState wandering = think(bot(0));
    EXPECT_EQ(draws.draws, std::vector<BotDraw>{BotDraw::ThinkRhythm});
    // The six draws left expected at the state after u[5]; the single rhythm draw is one more step
    // of the update state * 1664525 + 1013904223, taken mod 2^32 by uint32_t.
    EXPECT_EQ(game.botRng, expected * 1664525u + 1013904223u);
    EXPECT_FALSE(wandering.attackPressed || wandering.jumpPressed);

    // Between thinks nothing is drawn and nothing pressed.
    draws.draws.clear();
    const InputState between = think(bot(1));
    EXPECT_TRUE(draws.draws.empty());
    EXPECT_FALSE(between.abilityPressed || between.attackPressed || between.jumpPressed);
    // Between thinks, the held ability follows the bot's heldInput, so a hold started by a think
    // carries on.
    EXPECT_EQ(between.abilityHeld, bot(1).heldInput.abilityHeld);
}

}  // namespace
