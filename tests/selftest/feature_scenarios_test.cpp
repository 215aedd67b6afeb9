/*
 * Checks the helpers and single steps behind several self-test scenarios. Pure functions
 * (openRegionCount, breathTarget, enemiesNear) are run against tables or hand-built records.
 * Scenario steps run on a PlayFixture game whose test name, log file, step and step clock are set
 * by hand, so a step function such as testFinalGuard or testActSave can be called directly. Its
 * log is then read back line by line with fileLines. Chapter clamping is checked by a single
 * runTestStep on fresh games with the variables set through ScopedEnv.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/zirodarezaduza.h"
#include "selftest/breath_targets.h"
#include "selftest/log_format.h"
#include "selftest/open_regions.h"
#include "tests/gameplay/play_fixture.h"
#include "tests/support/file_lines.h"
#include "tests/support/scoped_env.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(OpenRegionCount, FollowsTheRegionSelectRule) {
    SaveSlot cleared;
    cleared.exists = true;
    cleared.chaptersCleared = 4;
    auto inProgress = [](int chapter, int bits) {
        SaveSlot slot;
        slot.exists = true;
        slot.chaptersCleared = 2;
        slot.chapterInProgress = chapter;
        slot.guardiansBeaten = bits;
        return slot;
    };
    // guardiansBeaten is treated as bits: 1 and 2 set one bit each, 15 sets four.
    const SaveSlot first = inProgress(2, 1);
    const SaveSlot second = inProgress(2, 2);
    const SaveSlot all = inProgress(2, 15);
    const SaveSlot elsewhere = inProgress(3, 15);
    const SaveSlot fresh;
    struct Case {
        const char* what;
        int chapter;
        const SaveSlot* slot;
        int open;
    };
    // A missing save or a cleared chapter opens 6 regions. A save in progress on this chapter
    // opens 5 until all four guardian bits are set, and then 6. A save in progress on another
    // chapter, or a fresh slot, opens 1.
    const Case cases[] = {
        {"No Save", 2, nullptr, 6},
        {"chapter cleared", 2, &cleared, 6},
        {"in progress, guardian bit 0", 2, &first, 5},
        {"in progress, guardian bit 1", 2, &second, 5},
        {"in progress, every guardian", 2, &all, 6},
        {"another chapter in progress", 2, &elsewhere, 1},
        {"fresh slot", 0, &fresh, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(openRegionCount(c.chapter, c.slot), c.open) << c.what;
}

TEST(BreathTargets, FreshWalkersAheadOfTheHeroShiftedAlongWorldX) {
    PlayerState hero;
    hero.pos = {1.0f, 2.0f, 3.0f};
    hero.yaw = 0.5f;
    hero.platform = 7;
    for (int i = 0; i < 2; ++i) {
        // The first target is 2.6 ahead along the hero's yaw and the second 4.2, using sin for x
        // and cos for z. Each is then shifted +0.5 or -0.5 along world x whatever the yaw.
        const float d = i == 0 ? 2.6f : 4.2f;
        const float s = i == 0 ? 0.5f : -0.5f;
        const Vec3 p{1.0f + d * std::sin(0.5f) + s, 2.0f, 3.0f + d * std::cos(0.5f)};
        const EnemySpawn target = breathTarget(hero, i);
        EXPECT_EQ(target.kind, EnemyWalker);
        EXPECT_NEAR(target.pos.x, p.x, 1e-5f);
        // y takes no trigonometry, so it is compared exactly.
        EXPECT_EQ(target.pos.y, p.y);
        EXPECT_NEAR(target.pos.z, p.z, 1e-5f);
        EXPECT_EQ(target.home, target.pos);
        EXPECT_EQ(target.yaw, 0.0f);
        EXPECT_EQ(target.platform, 7);
        EXPECT_EQ(target.alive, 1);
        EXPECT_EQ(target.size, 0.55f);
        EXPECT_EQ(target.hp, 1);
        EXPECT_EQ(target.tag, -1);
        EXPECT_EQ(target.waveGuard, 0);
        EXPECT_EQ(target.elite, 0);

        // Every other field is zero: the record equals a zeroed one given the fields above.
        EnemySpawn zeroed{};
        zeroed.phase = 0.0f;
        zeroed.fallSpeed = 0.0f;
        zeroed.deathTimer = 0.0f;
        zeroed.dashTimer = 0.0f;
        zeroed.dashVel = {};
        zeroed.splitChild = 0;
        zeroed.state = 0;
        zeroed.stateTimer = 0.0f;
        zeroed.hitCooldown = 0.0f;
        zeroed.hitFlash = 0.0f;
        zeroed.aimPoint = {};
        zeroed.chargeDir = {};
        zeroed.kind = EnemyWalker;
        zeroed.pos = target.pos;
        zeroed.home = target.pos;
        zeroed.yaw = 0.0f;
        zeroed.platform = 7;
        zeroed.alive = 1;
        zeroed.size = 0.55f;
        zeroed.hp = 1;
        zeroed.tag = -1;
        zeroed.waveGuard = 0;
        zeroed.elite = 0;
        // Whole-record equality, so any field not listed above that breathTarget left non-zero
        // would fail here.
        EXPECT_EQ(target, zeroed) << "target " << i;
    }
}

TEST(BreathTargets, NearCountsLivingEnemiesWithinEightIn3D) {
    std::vector<EnemySpawn> enemies(4);
    enemies[0].pos = {7.9f, 0.0f, 0.0f};
    enemies[1].pos = {0.0f, 8.5f, 0.0f};  // close on the ground plane, too high
    enemies[2].pos = {1.0f, 0.0f, 1.0f};
    enemies[2].alive = 0;
    enemies[3].pos = {-3.0f, 3.0f, 3.0f};
    // Distances from the origin: 7.9 counts; 8.5 straight up does not; the third enemy is dead;
    // the fourth is sqrt(27), about 5.2, and counts. That makes 2.
    EXPECT_EQ(enemiesNear(enemies, {}), 2);
}

// The "finalguard" wave watch on a hand-made arena, with the waves driven by the test.
class FinalGuardWatch : public PlayFixture {
protected:
    // Starts directly in step 1 with the fight on, so each test only adds guards and sets
    // wavesDone before calling watchFrame.
    FinalGuardWatch() {
        game.testName = "finalguard";
        game.testLog.open(logPath());
        useFlatLevel();
        game.testStep = 1;
        game.stepClock = 0.0f;
        game.arenaFightOn = true;
        hero().maxHearts = 4;
    }

    std::string logPath() const { return folder.root() + "/log.txt"; }
    std::vector<std::string> logLines() const { return fileLines(logPath()); }

    // The first `lungers` guards are EnemyLunger and the rest EnemyChaser. They sit in a row along
    // x at z = 5, all marked as wave guards.
    void addGuards(int count, int lungers) {
        for (int i = 0; i < count; ++i) {
            EnemySpawn guard;
            guard.kind = i < lungers ? EnemyLunger : EnemyChaser;
            guard.pos = {float(i), 0.0f, 5.0f};
            guard.waveGuard = 1;
            game.level.enemies.push_back(guard);
        }
    }

    // One harness frame of the watch; whether the hero was dropped in it.
    bool watchFrame() {
        // The clock is advanced here because testFinalGuard runs alone, not inside a harness
        // frame.
        game.stepClock += kFrame;
        // Velocity is cleared first, so a y velocity of exactly -3 afterwards can only come from a
        // drop in this call.
        hero().vel = {};
        game.testFinalGuard();
        return hero().vel.y == -3.0f;
    }
};

TEST_F(FinalGuardWatch, OneLinePerWaveCountChangeAndTheHeroKeptWhole) {
    hero().hearts = 1;
    addGuards(5, 1);
    game.guardWaves.wavesDone = 1;
    // The hero starts on 1 heart; the watch refills to maxHearts and sets an invulnerability
    // timer.
    for (int i = 0; i < 30; ++i) watchFrame();
    EXPECT_EQ(hero().hearts, 4);
    EXPECT_GT(hero().invulnerableTimer, 0.0f);
    game.level.enemies[0].alive = 0;  // a guard falling is no new wave
    for (int i = 0; i < 30; ++i) watchFrame();
    addGuards(6, 2);
    game.guardWaves.wavesDone = 3;
    watchFrame();
    // The second line counts 4 survivors plus 6 new guards, so 10. Its copies count of 2 matches
    // the living lungers, since the fallen guard was the first wave's only lunger.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"wave 1 guards 5 Sr copies 1 t 0", "wave 3 guards 10 Sr copies 2 t 1"}));
}

TEST_F(FinalGuardWatch, DropsOnceInEvery0_4sOntoTheFirstLivingGuard) {
    addGuards(3, 0);
    game.level.enemies[0].alive = 0;
    game.guardWaves.wavesDone = 1;
    // Late in a long wait too, where the summed clock's steps are no longer equal.
    for (const float start : {0.0f, 100.0f}) {
        game.stepClock = start;
        std::vector<float> drops;
        // 19 s of frames at 0.4 s spacing gives about 47 drops; the 44 to 48 bounds allow for
        // clock drift.
        for (int i = 0; i < 60 * 19; ++i)
            if (watchFrame()) drops.push_back(game.stepClock);
        EXPECT_GE(drops.size(), 44u) << "from " << start;
        EXPECT_LE(drops.size(), 48u) << "from " << start;
        for (std::size_t k = 1; k < drops.size(); ++k)
            EXPECT_GT(drops[k] - drops[k - 1], 0.38f) << "from " << start << " drop " << k;
        // enemies[1] is the first living guard, because enemies[0] was killed above.
        EXPECT_EQ(hero().pos, (game.level.enemies[1].pos + Vec3{0.0f, 1.2f, 0.0f}));
        EXPECT_FALSE(hero().onGround);
        EXPECT_EQ(hero().platform, -1);
    }
}

TEST_F(FinalGuardWatch, NoDropWhileTheSecondWavesShotIsPendingNorOnceTheBossIsThere) {
    addGuards(6, 2);
    game.guardWaves.wavesDone = 2;
    int drops = 0;
    while (game.stepClock < 0.98f) drops += watchFrame();
    EXPECT_EQ(drops, 0);
    game.guardsShotTaken = 1;  // the shot is taken once the clock passed 1 s
    for (int i = 0; i < 60; ++i) drops += watchFrame();
    EXPECT_GT(drops, 0);

    game.arenaFightOn = false;  // no fight: nothing to drop onto
    drops = 0;
    for (int i = 0; i < 60; ++i) drops += watchFrame();
    EXPECT_EQ(drops, 0);
}

TEST_F(FinalGuardWatch, EndsAfter120sWithoutTheBoss) {
    game.guardWaves.wavesDone = 3;
    // One frame brings the clock to about 119.997, still under 120; the second passes 120 and ends
    // the run.
    game.stepClock = 119.98f;
    watchFrame();
    EXPECT_TRUE(game.running);
    watchFrame();
    EXPECT_FALSE(game.running);
    EXPECT_EQ(logLines().back(), "TIMEOUT wave 3 fight 1");
}

// "actsave" measures a region start from the entrance of the region the hero was started in.
class ActSaveRegionStart : public PlayFixture {
protected:
    ActSaveRegionStart() {
        game.testName = "actsave";
        game.testLog.open(folder.root() + "/log.txt");
    }
};

TEST_F(ActSaveRegionStart, MeasuresToTheEntranceOfTheStartedRegion) {
    game.currentSlot = -1;
    game.testStep = 3;
    game.stepClock = 1.0f;
    game.testActSave();
    ASSERT_EQ(game.currentRegion, 0);
    ASSERT_GE(game.level.gates.size(), 2u);
    const Vec3 at = hero().pos;
    const Vec3 own = game.level.platforms[std::size_t(game.level.gates[0].platform)].pos;
    const Vec3 next = game.level.platforms[std::size_t(game.level.gates[1].platform)].pos;
    // The two gate distances must differ at the logged precision, or the line below could not show
    // which gate was measured.
    ASSERT_NE(logFixed(lengthXZ(at - own)), logFixed(lengthXZ(at - next)));
    const std::vector<std::string> lines = fileLines(folder.root() + "/log.txt");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "started at act 1, standing " + logFixed(lengthXZ(at - own)) +
                        " from its start, guardians left 4");
    // Logging the start moves the scenario on from step 3 to step 4.
    EXPECT_EQ(game.testStep, 4u);
}

// Chapters and worlds from the environment are brought into range when read, so a hero picked
// from them is always a hero of the table.
class ScenarioRanges : public PlayFixture {};

TEST_F(ScenarioRanges, ChaptersFromTheEnvironmentAreClampedWhenRead) {
    struct Case {
        const char* scenario;
        const char* variable;
        const char* value;
        int chapter;
    };
    const Case cases[] = {
        {"guardians", "VAVEZE_FROM", "-4", 0},
        {"guardians", "VAVEZE_FROM", "40", 19},
        {"silence", "VAVEZE_FROM", "25", 19},
        {"viz", "VAVEZE_CHAPTER", "77", 19},
        {"viz", "VAVEZE_CHAPTER", "-1", 0},
        {"duo", "VAVEZE_FROM", "300", 19},
    };
    const ScopedEnv to("VAVEZE_TO", "99");
    for (const Case& c : cases) {
        // A fresh game for each case, renamed to the scenario, so its one runTestStep reads the
        // variable set just below.
        ZiroDarezaduza game{""};
        game.testName = c.scenario;
        const ScopedEnv value(c.variable, c.value);
        game.runTestStep(kFrame);
        EXPECT_EQ(game.currentChapter, c.chapter) << c.scenario << " " << c.value;
        EXPECT_GE(game.currentHero, 0);
        EXPECT_LT(game.currentHero, 18);
        if (std::string(c.scenario) == "guardians") {
            EXPECT_EQ(game.guardChapter, c.chapter);
        }
    }
}

}  // namespace
