/*
 * Tests the chapter autopilot that drives the hero in test mode. Some tests play it frame by frame
 * through the fixture's gameplay step on small hand-made levels. Others call chapterAutopilot,
 * steerToPlatform or safeToLand once and inspect the input written or the route target chosen.
 * Together they cover gap and landing choices, easing on ice and in the air, fall logging and
 * tracing, re-aiming after a respawn or a landing, and fighting in ambushes, arenas and boss
 * fights.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "content/boss_table.h"
#include "content/hero_table.h"
#include "selftest/autopilot_geometry.h"
#include "selftest/log_format.h"
#include "tests/selftest/autopilot_fixture.h"
#include "tests/support/scoped_env.h"

namespace {

// Counts overlapping matches, because each search resumes one past the previous hit: "aa" occurs
// twice in "aaa".
int countOf(const std::string& text, const std::string& piece) {
    int count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

class AutopilotOnHandMadeLevels : public AutopilotFixture {
protected:
    // A hub of radius 4 at the origin, the next path platform (radius 3) beyond a gap along +z
    // at a rise, and a last one far on; the hero stands on the hub's middle.
    void gapLevel(float gap, float rise) {
        // Each call builds a fresh level, so a test can build several in a loop.
        newLevel();
        hub = roundPlatform({0.0f, 0.0f, 0.0f}, 4.0f);
        // The hub's rim is at z 4 and the next platform's radius is 3, so its near rim sits
        // exactly `gap` beyond the hub's.
        next = roundPlatform({0.0f, rise, 4.0f + gap + 3.0f}, 3.0f);
        const int last = roundPlatform({0.0f, rise, 40.0f}, 3.0f);
        game.level.route = {hub, next, last};
        standOn(hub);
    }

    int hub = -1;
    int next = -1;
};

// A flat gap of 4 must be crossed within 240 frames with exactly one jump press.
TEST_F(AutopilotOnHandMadeLevels, JumpsAGapItCanMakeAndAimsOn) {
    gapLevel(4.0f, 0.0f);
    int pressed = 0;
    for (int i = 0; i < 240 && hero().lastPlatform != next; ++i) {
        frame();
        if (lastInput.jumpPressed) ++pressed;
    }
    EXPECT_EQ(hero().lastPlatform, next);
    EXPECT_EQ(pressed, 1) << "one jump from the edge";
    // The extra frame lets the autopilot see the landing, move its aim to route position 2 and
    // stamp progress.
    frame();
    EXPECT_EQ(game.routeTarget, 2) << "landing on the path platform aims at the one after it";
    EXPECT_EQ(game.lastProgressTime, game.stepClock);
    EXPECT_EQ(game.falls, 0);
}

// Each case is a jump it must refuse: too far, too high, or onto a platform that is not there yet.
TEST_F(AutopilotOnHandMadeLevels, WaitsAtTheEdgeOfGapsAndRisesItCannotMake) {
    struct Case {
        const char* what;
        float gap;
        float rise;
        bool ghost;
    };
    const Case cases[] = {
        {"6 beyond the target's extent from the edge", 5.0f, 0.0f, false},
        {"a step up of 2.5", 2.0f, 2.5f, false},
        {"a hidden step", 2.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        gapLevel(c.gap, c.rise);
        // Only the ghost case hides the next platform; the other cases keep it visible.
        game.level.platforms[std::size_t(next)].ghost = c.ghost ? 1 : 0;
        bool jumped = false;
        for (int i = 0; i < 180; ++i) {
            frame();
            jumped = jumped || lastInput.jumpPressed || lastInput.jumpHeld;
        }
        EXPECT_FALSE(jumped) << c.what;
        EXPECT_TRUE(hero().onGround) << c.what;
        EXPECT_EQ(hero().platform, hub) << c.what;
        EXPECT_EQ(lastInput.moveX, 0.0f) << c.what;
        EXPECT_EQ(lastInput.moveForward, 0.0f) << c.what;
        // It walked on while one unit ahead was still over the hub, then stopped short of its rim.
        EXPECT_GT(hero().pos.z, 3.0f) << c.what;
        EXPECT_LT(hero().pos.z, 3.9f) << c.what;
        EXPECT_NEAR(hero().pos.x, 0.0f, 1e-3f) << c.what;
    }
}

// With a single route platform there is no position 1 to aim at.
TEST_F(AutopilotOnHandMadeLevels, ARouteUnderTwoPlatformsStandsStillAndReportsNoPlatform) {
    newLevel();
    hub = roundPlatform({0.0f, 0.0f, 0.0f}, 4.0f);
    game.level.route = {hub};
    // Standing off the centre shows the empty input is a choice and not a hero already on its
    // target.
    standOn(hub, {1.0f, 0.0f, 0.0f});
    frames(30);
    EXPECT_EQ(lastInput, InputState{});
    EXPECT_EQ(game.routeTargetPlatform(), -1);
    // A positive death timer is what the autopilot takes as a fall, so one frame logs exactly one
    // fell line naming plat -1.
    hero().deathTimer = 0.5f;
    frame();
    EXPECT_EQ(countOf(logText(), "  fell: target 1 (plat -1) lastLand "), 1);
}

// steerToPlatform is called alone. It pushes full forward when grip is good or the target is far,
// and less when the hero slides.
TEST_F(AutopilotOnHandMadeLevels, OnIceAndInTheAirItEasesTowardTheTarget) {
    struct Case {
        const char* what;
        int groundKind;
        bool onGround;
        float distance;
        float strength;
    };
    const float run = heroInfo(0).runSpeed;
    // Both reduced cases expect 2.5 times the distance over runSpeed: 5 at distance 2 and 3.75 at
    // distance 1.5. At distance 0.1 on ice it does not push at all.
    const Case cases[] = {
        {"running on solid ground", PlatformSolid, true, 2.0f, 1.0f},
        {"on ice, near", PlatformIce, true, 2.0f, 5.0f / run},
        {"on ice, far", PlatformIce, true, 9.0f, 1.0f},
        {"on ice, at the target", PlatformIce, true, 0.1f, 0.0f},
        {"in the air, near", PlatformSolid, false, 1.5f, 3.75f / run},
    };
    for (const Case& c : cases) {
        newLevel();
        const int ground = roundPlatform({0.0f, 0.0f, 0.0f}, 20.0f, c.groundKind);
        const int target = roundPlatform({0.0f, 0.0f, c.distance}, 1.0f);
        standOn(ground);
        hero().onGround = c.onGround;
        game.input = InputState{};
        game.steerToPlatform(target);
        EXPECT_NEAR(game.input.moveForward, c.strength, 1e-5f) << c.what;
        EXPECT_EQ(game.input.jumpPressed, false) << c.what;
        // Jump is held, never pressed, while airborne, which fits stretching a jump already under
        // way.
        EXPECT_EQ(game.input.jumpHeld, !c.onGround) << c.what;
    }
}

// The hero starts airborne 30 units off to the side, so it falls past the kill height and comes
// back at the respawn point on the hub.
TEST_F(AutopilotOnHandMadeLevels, AFallIsLoggedOnceAndTheRespawnReaimsFromWhereItComesBack) {
    newLevel();
    hub = roundPlatform({0.0f, 0.0f, 0.0f}, 4.0f);
    game.level.route = {hub, roundPlatform({0.0f, 0.0f, 40.0f}, 3.0f)};
    game.level.killHeight = -3.0f;
    standOn(hub);
    game.respawnPoint = {1.0f, 0.0f, 2.0f};
    hero().pos = {30.0f, 5.0f, 0.0f};
    hero().onGround = false;
    hero().platform = -1;
    // lastPlatform 7 is only there to be echoed as lastLand in the fell line.
    hero().lastPlatform = 7;

    float clockAtFall = -1.0f;
    int deathFrames = 0;
    for (int i = 0; i < 200; ++i) {
        const float clock = game.chapterClock;
        frame();
        if (hero().deathTimer > 0.0f) ++deathFrames;
        // The clock is read before the frame, so clockAtFall is the chapter clock at the start of
        // the frame that wrote the line.
        if (clockAtFall < 0.0f && !logText().empty()) clockAtFall = clock;
    }
    // More than 30 frames with the death timer running, yet only one line, shows that fellLogged
    // keeps a fall from being logged each frame.
    EXPECT_GT(deathFrames, 30);
    EXPECT_EQ(logText(), "  fell: target 1 (plat 1) lastLand 7 respawn 1,0,2 t " + logNumber(clockAtFall) + "\n");
    // The flag is cleared again once the hero is back, so the next fall would be logged.
    EXPECT_FALSE(game.fellLogged);
    EXPECT_EQ(game.falls, 1);
    EXPECT_TRUE(hero().onGround) << "back on the hub";
}

// A verbose fall line is followed by the traced ring and a second line with the hero's position
// and velocity.
TEST_F(AutopilotOnHandMadeLevels, VerboseFallsCarryTheLastThirtyTracedFrames) {
    const ScopedEnv verbose("VAVEZE_VERBOSE", "1");
    newLevel();
    hub = roundPlatform({0.0f, 0.0f, 0.0f}, 4.0f);
    game.level.route = {hub, roundPlatform({0.0f, 0.0f, 40.0f}, 3.0f)};
    standOn(hub);
    game.stepClock = 0.0f;
    // One frame in four is traced, so 200 frames give 50 traces and the ring keeps the last 30.
    frames(200);  // 50 traced frames: every fourth
    ASSERT_EQ(game.traceRing.size(), 30u);
    const std::deque<std::string> traced = game.traceRing;

    hero().deathTimer = 0.5f;
    hero().pos = {0.5f, -2.0f, 0.25f};
    hero().vel = {0.0f, -9.0f, 0.0f};
    // The second fell line carries stepClock after this frame's own step.
    const float clock = game.stepClock + kStep;
    frame();
    std::istringstream log(logText());
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line.rfind("  fell: target 1 (plat 1) lastLand 0 respawn ", 0), 0u) << line;
    for (const std::string& expected : traced) {
        std::getline(log, line);
        EXPECT_EQ(line, "    " + expected);
    }
    std::getline(log, line);
    EXPECT_EQ(line, "  fell: target 1 lastLand 0 at 0.5,-2,0.25 vel 0,-9,0 t " + logNumber(clock));
    EXPECT_FALSE(std::getline(log, line)) << "nothing more: " << line;
    // The last trace was taken standing on the hub, platform 0.
    EXPECT_NE(traced.back().find(" g 1 on 0 move "), std::string::npos) << traced.back();
}

TEST_F(AutopilotOnHandMadeLevels, WithoutVerboseNothingIsTraced) {
    newLevel();
    hub = roundPlatform({0.0f, 0.0f, 0.0f}, 4.0f);
    // The route aims back at the hub the hero stands on, so no frame has a fall, a tick or a trace
    // to log.
    game.level.route = {hub, hub};
    standOn(hub);
    frames(60);
    EXPECT_TRUE(game.traceRing.empty());
    EXPECT_EQ(logText(), "");
}

// Route positions 0..5: the hub, then five platforms in a row; 3 and 4 touch.
class RouteAim : public AutopilotFixture {
protected:
    // Platforms 3 and 4 sit at z 28 and 33 with radius 2.5, so they meet at z 30.5.
    void SetUp() override {
        newLevel();
        const float z[] = {0.0f, 12.0f, 20.0f, 28.0f, 33.0f, 42.0f};
        const float r[] = {6.0f, 2.0f, 2.0f, 2.5f, 2.5f, 2.0f};
        for (int i = 0; i < 6; ++i) route.push_back(roundPlatform({0.0f, 0.0f, z[i]}, r[i]));
        game.level.route = route;
        standOn(route[0]);
    }

    // Acts like the first autopilot call after a respawn: the fall flag is still set and
    // lastPlatform names an old landing. The call clears both and re-aims from the respawn point.
    void comeBackAt(const Vec3& respawn, int target) {
        game.respawnPoint = respawn;
        game.routeTarget = target;
        game.fellLogged = true;
        hero().lastPlatform = route[2];
        game.input = InputState{};
        game.chapterAutopilot();
    }

    std::vector<int> route;
};

TEST_F(RouteAim, AfterARespawnTheAimFollowsTheRespawnPoint) {
    struct Case {
        const char* what;
        Vec3 respawn;
        int target;
        int expected;
    };
    // On route position p the aim becomes p+1, stopping at the last position 5. The hub never
    // lowers a later aim, but an aim at the hub moves to 1. A point a unit above a platform, or
    // off the path, keeps the old aim.
    const Case cases[] = {
        {"on route platform 3", {0.0f, 0.0f, 27.0f}, 2, 4},
        {"on route platform 3, aimed further", {0.0f, 0.0f, 27.0f}, 5, 4},
        {"where 3 and 4 touch: the last wins", {0.0f, 0.0f, 30.6f}, 2, 5},
        {"on the last platform", {0.0f, 0.0f, 42.0f}, 1, 5},
        {"on the hub, aimed further", {0.0f, 0.0f, 1.0f}, 5, 5},
        {"on the hub, aimed at 1", {0.0f, 0.0f, 1.0f}, 1, 1},
        {"on the hub, aimed at the hub", {0.0f, 0.0f, 1.0f}, 0, 1},
        {"a unit above platform 3", {0.0f, 1.0f, 28.0f}, 2, 2},
        {"off the path", {20.0f, 0.0f, 28.0f}, 2, 2},
    };
    for (const Case& c : cases) {
        comeBackAt(c.respawn, c.target);
        EXPECT_EQ(game.routeTarget, c.expected) << c.what;
        EXPECT_FALSE(game.fellLogged) << c.what;
        EXPECT_EQ(hero().lastPlatform, -1) << c.what;
    }
}

// Only a landing on the ground counts. One at or past the aim moves it on and stamps progress at
// stepClock; one on an earlier non-hub platform re-aims behind it without progress; the hub
// changes nothing.
TEST_F(RouteAim, LandingOnThePathAdvancesOrReaims) {
    struct Case {
        const char* what;
        int landedAt;  // route position
        bool onGround;
        int target;
        int expected;
        bool progress;
    };
    const Case cases[] = {
        {"ahead of the aim", 3, true, 2, 4, true},
        {"on the last", 5, true, 5, 5, true},
        {"on the aimed one, in the air", 3, false, 4, 4, false},
        {"back on an earlier one", 2, true, 5, 3, false},
        {"back on an earlier one, in the air", 2, false, 5, 5, false},
        {"back on the hub", 0, true, 4, 4, false},
    };
    for (const Case& c : cases) {
        game.routeTarget = c.target;
        game.lastProgressTime = -1.0f;
        game.stepClock = 12.5f;
        hero().lastPlatform = route[std::size_t(c.landedAt)];
        hero().onGround = c.onGround;
        game.input = InputState{};
        game.chapterAutopilot();
        EXPECT_EQ(game.routeTarget, c.expected) << c.what;
        EXPECT_EQ(game.lastProgressTime, c.progress ? 12.5f : -1.0f) << c.what;
    }
}

// safeToLand decides whether a platform is worth jumping to at a given clock time.
TEST(AutopilotSafety, PlatformsWorthJumpingTo) {
    struct Case {
        const char* what;
        Platform platform;
        float clock;
        bool safe;
    };
    // Each case starts from the same solid round platform of radius 2 and changes one field.
    auto with = [](auto change) {
        Platform p = makePlatform({}, 2.0f, 2.0f, 0.0f, true, PlatformSolid);
        change(p);
        return p;
    };
    auto phase = [&](float phaseOffset) {
        return with([phaseOffset](Platform& p) {
            p.kind = PlatformPhase;
            p.phase = phaseOffset;
        });
    };
    // The phase offset and the clock act together: -0.3 alone is in the fourth quarter, but with
    // 0.5 of clock it lands in the first, like 0.3.
    const Case cases[] = {
        {"solid", with([](Platform&) {}), 0.0f, true},
        {"not solid now", with([](Platform& p) { p.solid = 0; }), 0.0f, false},
        {"crumbling, still whole", with([](Platform& p) { p.crumbleState = CrumbleShaking; }), 0.0f, true},
        {"falling", with([](Platform& p) { p.crumbleState = CrumbleFalling; }), 0.0f, false},
        {"a hidden step", with([](Platform& p) { p.ghost = 1; }), 0.0f, false},
        {"swallowed", with([](Platform& p) { p.swallowed = 1; }), 0.0f, false},
        {"still rising", with([](Platform& p) { p.squash = 0.15f; }), 0.0f, false},
        {"all but risen", with([](Platform& p) { p.squash = 0.14f; }), 0.0f, true},
        {"phase, first quarter of its cycle", phase(0.3f), 0.0f, true},
        {"phase, second quarter", phase(2.0f), 0.0f, false},
        {"phase, fourth quarter", phase(-0.3f), 0.0f, false},
        {"phase, first quarter by the clock", phase(-0.3f), 0.5f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(safeToLand(c.platform, c.clock), c.safe) << c.what;
}

// Decisions of one frame, taken without the gameplay step.
class AutopilotDecisions : public AutopilotFixture {
protected:
    // Ahead along +z lies a route target 60 away on a floor of radius 30; camera yaw 0 fixes the
    // input directions.
    void SetUp() override {
        newLevel();
        floor = roundPlatform({0.0f, 0.0f, 0.0f}, 30.0f);
        game.level.route = {floor, roundPlatform({0.0f, 0.0f, 60.0f}, 3.0f)};
        standOn(floor);
        // With yaw 0, moveForward 1 points along +z and moveX -1 along +x, the signs the later
        // tests read.
        game.currentCamera.yaw = 0.0f;
    }

    // Takes one decision with no gameplay step, so the hero stays exactly where the test put it.
    InputState decide() {
        game.input = InputState{};
        game.chapterAutopilot();
        return game.input;
    }

    int addEnemy(const Vec3& pos, int kind, int tag, bool guard = false) {
        EnemySpawn enemy;
        enemy.pos = pos;
        enemy.kind = kind;
        enemy.tag = tag;
        enemy.waveGuard = guard ? 1 : 0;
        game.level.enemies.push_back(enemy);
        return int(game.level.enemies.size()) - 1;
    }

    int floor = -1;
};

// Enemies of a beaten ambush are ignored, and the nearest enemy of an active one is chased.
TEST_F(AutopilotDecisions, AnAmbushTakesTheFrameAtItsNearestEnemy) {
    game.level.ambushes.resize(2);
    game.level.ambushes[0].beaten = 1;
    game.level.ambushes[0].active = 1;
    game.level.ambushes[1].active = 1;
    // Tags 1000 and 1001 tie enemies to ambushes 0 and 1 here. This enemy, 1 away, belongs to the
    // beaten one, so it must not win.
    addEnemy({0.0f, 0.0f, 1.0f}, EnemyWalker, 1000);  // the beaten ambush's
    const int far = addEnemy({5.0f, 0.0f, 0.0f}, EnemyWalker, 1001);
    addEnemy({0.0f, 0.0f, -9.0f}, EnemyWalker, 1001);
    // The copy sits at the same distance as `far`. Because a tie keeps the earlier enemy, changing
    // `far` below changes the target.
    game.level.enemies.push_back(game.level.enemies[std::size_t(far)]);  // a tie keeps the earlier one

    InputState in = decide();
    EXPECT_NEAR(in.moveX, -1.0f, 1e-6f) << "toward +x";
    EXPECT_FALSE(in.attackPressed) << "5 away";

    struct Case {
        const char* what;
        int kind;
        float distance;
        bool onGround;
        float spinCooldown;
        bool attack;
        bool jump;
    };
    // Spinning needs the enemy closer than 1.8 and the spin recovered. Shield bearers and bombers
    // are jumped on, but only from the ground.
    const Case cases[] = {
        {"spins within 1.8", EnemyHopper, 1.7f, true, 0.0f, true, false},
        {"not at 1.8", EnemyHopper, 1.8f, true, 0.0f, false, false},
        {"not while the spin recovers", EnemyHopper, 1.0f, true, 0.1f, false, false},
        {"jumps on a shield bearer", EnemyShield, 2.5f, true, 0.0f, false, true},
        {"jumps on a bomber", EnemyBomber, 1.0f, true, 0.0f, false, true},
        {"not from the air", EnemyBomber, 1.0f, false, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        game.level.enemies[std::size_t(far)].kind = c.kind;
        game.level.enemies[std::size_t(far)].pos = {c.distance, 0.0f, 0.0f};
        hero().onGround = c.onGround;
        hero().spinCooldown = c.spinCooldown;
        in = decide();
        EXPECT_EQ(in.attackPressed, c.attack) << c.what;
        EXPECT_EQ(in.jumpPressed, c.jump) << c.what;
        EXPECT_EQ(in.jumpHeld, c.jump) << c.what;
        EXPECT_NEAR(in.moveX, -1.0f, 1e-6f) << c.what;
    }

    // With every enemy dead but the ambush still active, the autopilot stands still instead of
    // walking on.
    for (EnemySpawn& enemy : game.level.enemies) enemy.alive = 0;
    EXPECT_EQ(decide(), InputState{}) << "stands until the game ends the ambush";
}

// Two arenas with open warps: the first acts as a guardian's, the second as the boss arena.
TEST_F(AutopilotDecisions, ABeatenGuardiansArenaWalksToItsWarpButTheBossArenaNever) {
    const int guardianFloor = roundPlatform({0.0f, 0.0f, -80.0f}, 15.0f);
    const int bossFloor = roundPlatform({0.0f, 0.0f, 80.0f}, 15.0f);
    for (const int platform : {guardianFloor, bossFloor}) {
        BossArena arena;
        arena.platform = platform;
        arena.centre = game.level.platforms[std::size_t(platform)].pos;
        arena.warpOpen = 1;
        game.level.arenas.push_back(arena);
    }
    standOn(guardianFloor, {4.0f, 0.0f, 0.0f});
    // From 4 along +x of the guardian arena's centre, moveX 1 points back along -x to it.
    EXPECT_NEAR(decide().moveX, 1.0f, 1e-6f) << "toward the centre, at -x";
    standOn(bossFloor, {4.0f, 0.0f, 0.0f});
    const InputState onBossArena = decide();
    // The route target at z 60 lies behind the boss floor at z 80, so following the path means
    // moving toward -z.
    EXPECT_LT(onBossArena.moveForward, -0.9f) << "on along the path, back toward -z";
    EXPECT_LT(onBossArena.moveX, 0.3f);
    game.level.arenas.clear();
    standOn(floor);
    EXPECT_NEAR(decide().moveForward, 1.0f, 1e-6f) << "no arenas at all";
}

// In water and off the ground, jump is both pressed and held.
TEST_F(AutopilotDecisions, InWaterItSwimsUp) {
    hero().inWater = true;
    hero().onGround = false;
    const InputState in = decide();
    EXPECT_TRUE(in.jumpPressed);
    EXPECT_TRUE(in.jumpHeld);
}

class BossFightDecisions : public AutopilotDecisions {
protected:
    // The arena ring has radius 15 at the origin. Distances below are given past the boss's size
    // from table row 20.
    void SetUp() override {
        AutopilotDecisions::SetUp();
        game.arenaFightOn = true;
        game.level.finalArena.centre = {0.0f, 0.0f, 0.0f};
        game.level.finalArena.radius = 15.0f;
        game.bossFight.emplace();
        game.bossFight->row = 20;
        size = bossTable()[20].size;
    }

    void bossAt(const Vec3& pos, int state) {
        game.bossFight->pos = pos;
        game.bossFight->state = state;
    }

    float size = 0.0f;
};

// A vulnerable boss is run at. Within size + 3 it jumps, and within size + 1.4 it also strikes;
// the jump is only allowed on the ground.
TEST_F(BossFightDecisions, AnOpenBossIsRunAtAndStruckWithinItsSize) {
    struct Case {
        const char* what;
        float distance;
        bool onGround;
        bool attack;
        bool jump;
    };
    const Case cases[] = {
        {"far", 8.0f, true, false, false},
        {"within size + 3", 2.9f, true, false, true},
        {"within size + 1.4", 1.3f, true, true, true},
        {"within size + 1.4, in the air", 1.3f, false, true, false},
    };
    for (const Case& c : cases) {
        // The boss sits along +z, so every case expects full forward.
        bossAt({0.0f, 0.0f, size + c.distance}, BossVulnerable);
        hero().onGround = c.onGround;
        const InputState in = decide();
        EXPECT_NEAR(in.moveForward, 1.0f, 1e-5f) << c.what;
        EXPECT_EQ(in.attackPressed, c.attack) << c.what;
        EXPECT_EQ(in.jumpPressed, c.jump) << c.what;
    }
}

// A boss that is not open is circled at right angles. Inside 6 the hero also backs off; near the
// rim it is pulled inward; an open portal overrides all of this.
TEST_F(BossFightDecisions, OtherwiseItCirclesBacksOffAndKeepsAwayFromTheRim) {
    bossAt({0.0f, 0.0f, 8.0f}, BossMoving);
    InputState in = decide();
    // v to the boss is (0, 8), so (-v.z, v.x) = (-8, 0); world -x is moveX +1.
    EXPECT_NEAR(in.moveX, 1.0f, 1e-5f) << "round the boss: along (-v.z, v.x) = -x";
    EXPECT_FALSE(in.attackPressed);

    // Expected world direction (-3, -1)/√10: mostly circling along -x with a part pointing away
    // from the boss at +z.
    bossAt({0.0f, 0.0f, 3.0f}, BossMoving);
    in = decide();
    const float away = 1.0f / std::sqrt(10.0f);
    EXPECT_NEAR(in.moveX, 3.0f * away, 1e-5f) << "inside 6: backing off as well";
    EXPECT_NEAR(in.moveForward, -away, 1e-5f);

    // 13 from the centre is 1.5 beyond 15 - 3.5 = 11.5.
    standOn(floor, {0.0f, 0.0f, -13.0f});  // 1.5 beyond R - 3.5
    bossAt({0.0f, 0.0f, -20.0f}, BossIntro);
    in = decide();
    // v = (0, -7) gives a circling direction along +x (moveX -1). An inward pull of 1.5 + 1 = 2.5
    // toward +z makes (1, 2.5), whose length is √7.25.
    const float pulled = std::sqrt(7.25f);
    EXPECT_NEAR(in.moveX, -1.0f / pulled, 1e-5f) << "circling along +x, pulled inward by 1.5 + 1";
    EXPECT_NEAR(in.moveForward, 2.5f / pulled, 1e-5f);

    // From (3, 4) the centre lies along (-3, -4)/5, which is moveX 0.6 and moveForward -0.8.
    game.portalOpen = true;
    standOn(floor, {3.0f, 0.0f, 4.0f});
    in = decide();
    EXPECT_NEAR(in.moveX, 0.6f, 1e-5f) << "to the portal at the centre";
    EXPECT_NEAR(in.moveForward, -0.8f, 1e-5f);
}

// The same fight played at 1/60 through the gameplay step; the boss is held where and as the
// test wants it every frame.
TEST_F(BossFightDecisions, InPlayItStrikesInReachStaysOffTheRimAndWalksIntoThePortal) {
    // Each frame puts the boss back in the given state and place and tops up its hit points, so
    // the fight never ends on its own.
    auto play = [&](int frames, int bossState, const Vec3& bossPos, auto each) {
        for (int i = 0; i < frames; ++i) {
            bossAt(bossPos, bossState);
            game.bossFight->hp = 99;
            game.arenaFightOn = true;
            frame();
            each();
        }
    };
    const Vec3 boss{0.0f, 0.0f, 9.0f};
    float firstStrike = -1.0f;
    play(120, BossVulnerable, boss, [&] {
        // Measured from the boss's centre at z 9, the first strike must come within half a unit
        // inside the size + 1.4 reach.
        if (firstStrike < 0.0f && lastInput.attackPressed) firstStrike = std::hypot(hero().pos.x, hero().pos.z - 9.0f);
    });
    EXPECT_GT(firstStrike, 0.0f) << "it struck";
    EXPECT_LT(firstStrike, size + 1.4f);
    EXPECT_GT(firstStrike, size + 1.4f - 0.5f) << "as soon as it came in reach";

    standOn(floor, {0.0f, 0.0f, -10.0f});
    float farthest = 0.0f;
    play(300, BossMoving, Vec3{0.0f, 0.0f, -3.0f}, [&] { farthest = std::max(farthest, std::hypot(hero().pos.x, hero().pos.z)); });
    // Circling from z -10 with the boss at z -3, the hero must never get 13 units from the centre.
    EXPECT_LT(farthest, 15.0f - 3.5f + 1.5f) << "pulled back whenever it nears the rim";
    EXPECT_EQ(game.falls, 0);

    // Once the portal opens, the hero walks to it within 180 frames and leaves Playing.
    game.portalOpen = true;
    for (int i = 0; i < 180 && game.gameState == GameState::Playing; ++i) {
        bossAt({0.0f, 0.0f, -3.0f}, BossMoving);
        frame();
    }
    EXPECT_TRUE(game.gameState == GameState::Dialogue || game.gameState == GameState::ChapterClear)
        << "the portal in the arena's middle took the hero out of the chapter";
    EXPECT_LT(std::hypot(hero().pos.x, hero().pos.z), 1.7f);
}

// With no boss object only wave guards count; the plain walker at z 1 is ignored.
TEST_F(BossFightDecisions, GuardWavesWithoutABossAreFoughtOneByOne) {
    game.bossFight.reset();
    EXPECT_EQ(decide(), InputState{}) << "nothing to fight";
    addEnemy({0.0f, 0.0f, 1.0f}, EnemyWalker, -1, false);
    // The guard at z -1.7 is within spin reach straight behind, so the hero moves backward and
    // strikes.
    addEnemy({0.0f, 0.0f, -1.7f}, EnemyWalker, -1, true);
    InputState in = decide();
    EXPECT_NEAR(in.moveForward, -1.0f, 1e-6f);
    EXPECT_TRUE(in.attackPressed);
    // A recovering spin blocks the strike, as in ambushes.
    hero().spinCooldown = 0.2f;
    EXPECT_FALSE(decide().attackPressed);
}

}  // namespace
