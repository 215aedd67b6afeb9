/*
 * Tests updateEnemies one enemy kind at a time, using the EnemyFixture helpers to add enemies,
 * place the hero, step and inspect sounds. SetUp switches damage to the hero off, so only the
 * enemies' timing, motion, shots, storm marks and sounds are measured. The last test turns damage
 * back on. Two local helpers step the enemies repeatedly and record either the frames in which a
 * shot appeared or the runs of the enemy's state value. Expected frame counts are seconds times
 * 60, the step size the messages assume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "level/platform_motion.h"
#include "tests/gameplay/enemy_fixture.h"

namespace {

class Enemies : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        game.noDamage = true;
    }

    // Frames (counted from 1) in which the enemy steps fired a shot, over `count` frames.
    std::vector<int> shotFrames(int count, float e = kStep) {
        // Clearing the shot list after each step means every recorded frame is one in which a new
        // shot appeared, not one where an old shot lingers.
        std::vector<int> fired;
        for (int i = 1; i <= count; ++i) {
            game.updateEnemies(e);
            if (!game.enemyShots.empty()) fired.push_back(i);
            game.enemyShots.clear();
        }
        return fired;
    }

    // How many frames the enemy spends in each state it passes through, in order.
    std::vector<std::pair<int, int>> stateRuns(std::size_t index, int count) {
        // Consecutive frames in the same state merge into one run. For example, 45 frames of state
        // 1 then 54 of state 2 give {1,45},{2,54}.
        std::vector<std::pair<int, int>> runs;
        for (int i = 0; i < count; ++i) {
            game.updateEnemies(kStep);
            const int state = enemy(index).state;
            if (runs.empty() || runs.back().first != state)
                runs.push_back({state, 1});
            else
                ++runs.back().second;
        }
        return runs;
    }
};

TEST_F(Enemies, ATurretFiresOncePerTwoPointFourSecondsOfPhaseAtAHeroWithinFifteen) {
    const std::size_t turret = addEnemy(EnemyTurret, {0.0f, 0.0f, 0.0f});
    placeHero({5.0f, 0.0f, 0.0f});
    // The first step with the hero at 5 fires nothing, so the count that follows starts from a
    // fresh phase.
    game.updateEnemies(kStep);
    ASSERT_TRUE(game.enemyShots.empty());
    std::vector<int> fired = shotFrames(599);
    ASSERT_EQ(fired.size(), 4u) << "at 2.4, 4.8, 7.2 and 9.6 s";
    // The first shot lands on step 144 counted from the first update, hence fired[0] + 1. 144
    // frames are 2.4 s.
    EXPECT_NEAR(fired[0] + 1, 144, 1);
    for (std::size_t i = 1; i < fired.size(); ++i) EXPECT_NEAR(fired[i] - fired[i - 1], 144, 1);

    // A phase half a step short of 2.4 makes the next step cross the threshold, forcing a shot
    // whose details can be checked.
    enemy(turret).phase = 2.4f - 0.5f * kStep;
    sounds.clear();
    game.updateEnemies(kStep);
    EXPECT_TRUE(played(SoundId::Poof, 1.8f));
    ASSERT_EQ(game.enemyShots.size(), 1u);
    const EnemyShot& shot = game.enemyShots[0];
    EXPECT_NEAR(enemy(turret).yaw, kHalfPi, 1e-6f) << "it faces the hero";
    EXPECT_TRUE(nearVec(shot.pos, {0.6f, 1.0f, 0.0f}));
    // The target is taken as 0.55 above the hero's feet, and the shot flies toward it at 8 per
    // second from 0.6 in front of the turret at height 1.
    const Vec3 toChest = normalizeVec3(Vec3{5.0f, 0.55f, 0.0f} - shot.pos) * 8.0f;
    EXPECT_TRUE(nearVec(shot.vel, toChest));
    EXPECT_FLOAT_EQ(shot.life, 4.0f);
    EXPECT_FLOAT_EQ(shot.size, 0.35f);
    EXPECT_EQ(shot.color, packColor(255, 90, 60));
    EXPECT_FALSE(shot.homing);
    EXPECT_EQ(shot.style, 0);

    game.enemyShots.clear();
    // 15.5 and 14.5 bracket the range of 15.
    placeHero({15.5f, 0.0f, 0.0f});
    EXPECT_TRUE(shotFrames(600).empty()) << "a hero 15.5 away is out of range";
    placeHero({14.5f, 0.0f, 0.0f});
    EXPECT_EQ(shotFrames(600).size(), 4u);
}

TEST_F(Enemies, UnderTimeSlowATurretFiresEveryTwoPointFourOverPointThreeFiveSeconds) {
    addEnemy(EnemyTurret, {0.0f, 0.0f, 0.0f});
    placeHero({5.0f, 0.0f, 0.0f});
    // A slowTimer of 100 keeps time slow on for the whole 900-frame run.
    game.slowTimer = 100.0f;
    std::vector<int> fired;
    for (int i = 1; i <= 900; ++i) {
        const std::size_t before = game.enemyShots.size();
        frame();
        if (game.enemyShots.size() > before) fired.push_back(i);
    }
    ASSERT_EQ(fired.size(), 2u);
    // Enemy time runs at 0.35, so 2.4 s of phase takes 2.4 / 0.35 * 60, about 411 frames.
    EXPECT_NEAR(fired[0], 2.4f / 0.35f * 60.0f, 1.5f);
    EXPECT_NEAR(fired[1] - fired[0], 2.4f / 0.35f * 60.0f, 1.5f);
}

TEST_F(Enemies, ASniperShootsWhereTheHeroWasPointThreeSecondsBefore) {
    const std::size_t sniper = addEnemy(EnemySniper, {0.0f, 0.0f, 0.0f});
    std::vector<Vec3> chests;
    int firedAt = -1;
    for (int i = 0; i < 120 && firedAt < 0; ++i) {
        // The hero moves 4 units a second along z. Each frame's chest is recorded so the sniper's
        // aim point can be matched to an earlier frame.
        placeHero({10.0f, 0.0f, -3.0f + 4.0f * kStep * float(i)});
        chests.push_back(chestOf(hero()));
        game.updateEnemies(kStep);
        if (!game.enemyShots.empty()) firedAt = i;
    }
    ASSERT_GE(firedAt, 0);
    // With i counted from 0, firedAt + 1 steps have run. The shot comes after 1.1 s of aiming plus
    // one step.
    EXPECT_NEAR(float(firedAt + 1) * kStep, 1.1f + kStep, 1.5f * kStep) << "the first shot after one aim";

    int aimedAt = -1;
    for (int i = 0; i < int(chests.size()); ++i)
        if (chests[std::size_t(i)] == enemy(sniper).aimPoint) aimedAt = i;
    ASSERT_GE(aimedAt, 0) << "the aim is a chest the hero had";
    // 18 frames are 0.3 s.
    EXPECT_NEAR(firedAt - aimedAt, 18, 1) << "0.3 s before the shot";

    const EnemyShot& shot = game.enemyShots[0];
    const float yaw = enemy(sniper).yaw;
    // The muzzle sits 0.5 along the facing direction (sin yaw, cos yaw) at height 1.1, and the
    // shot flies from there toward the stored aim point at 21.
    const Vec3 muzzle{0.5f * std::sin(yaw), 1.1f, 0.5f * std::cos(yaw)};
    EXPECT_TRUE(nearVec(shot.pos, muzzle));
    EXPECT_TRUE(nearVec(shot.vel, normalizeVec3(enemy(sniper).aimPoint - muzzle) * 21.0f));
    EXPECT_GT(lengthVec3(chests.back() - enemy(sniper).aimPoint), 1.0f) << "the hero has moved on since";
    EXPECT_EQ(shot.color, packColor(255, 40, 40));
    EXPECT_TRUE(played(SoundId::Zap, 1.8f));
    EXPECT_FLOAT_EQ(shot.size, 0.3f);
    EXPECT_EQ(enemy(sniper).state, 0);

    game.enemyShots.clear();
    const std::vector<int> next = shotFrames(240);
    ASSERT_FALSE(next.empty());
    // 2.4 s of waiting plus 1.1 s of aiming is 210 frames after the first shot.
    EXPECT_NEAR(next[0], (2.4f + 1.1f) * 60.0f, 2) << "2.4 s of waiting, then 1.1 s of aiming";
}

TEST_F(Enemies, ASniperBacksOffFromAHeroCloserThanSix) {
    const std::size_t sniper = addEnemy(EnemySniper, {0.0f, 0.0f, 0.0f});
    placeHero({3.0f, 0.0f, 0.0f});
    stepEnemies(30);
    // 30 frames at 2 per second is 1 unit, taking the sniper from x 0 to -1, directly away from
    // the hero at +3.
    EXPECT_NEAR(enemy(sniper).pos.x, -1.0f, 0.05f) << "two units a second straight away";
    placeHero({3.0f, 3.0f, 0.0f});
    const Vec3 kept = enemy(sniper).pos;
    stepEnemies(30);
    EXPECT_EQ(enemy(sniper).pos, kept) << "not from a hero 2.5 or more above";
}

TEST_F(Enemies, AChargerWindsUpChargesIsDazedAndRests) {
    const std::size_t charger = addEnemy(EnemyCharger, {0.0f, 0.0f, 0.0f});
    placeHero({6.0f, 0.0f, 0.0f});
    const std::vector<std::pair<int, int>> runs = stateRuns(charger, 300);
    ASSERT_GE(runs.size(), 5u);
    EXPECT_EQ(runs[0].first, 1) << "a hero within 9 starts the wind-up at once";
    EXPECT_NEAR(runs[0].second, 45, 1) << "wind-up 0.75 s";
    EXPECT_EQ(runs[1].first, 2);
    EXPECT_NEAR(runs[1].second, 54, 1) << "charge 0.9 s";
    EXPECT_EQ(runs[2].first, 3);
    EXPECT_NEAR(runs[2].second, 84, 1) << "dazed 1.4 s";
    EXPECT_EQ(runs[3].first, 0);
    EXPECT_NEAR(runs[3].second, 60, 1) << "a 1 s rest before the next wind-up";
    EXPECT_EQ(runs[4].first, 1);
    // There are two alarms because the fifth run is the start of a second wind-up.
    EXPECT_EQ(sounds.countOf(SoundId::Alarm), 2) << "an alarm at each wind-up";
    EXPECT_TRUE(played(SoundId::Alarm, 1.8f));
    EXPECT_TRUE(played(SoundId::Whoosh, 0.8f)) << "and a whoosh as it charges";
}

TEST_F(Enemies, AChargerChargesStraightAtTwelveAndStopsAtItsPlatformsEdge) {
    const std::size_t charger = addEnemy(EnemyCharger, {0.0f, 0.0f, 0.0f});
    placeHero({6.0f, 0.0f, 0.0f});
    // 47 frames pass the 45-frame wind-up, so the charger is in its charge state, 2.
    stepEnemies(47);
    ASSERT_EQ(enemy(charger).state, 2);
    EXPECT_TRUE(nearVec(enemy(charger).chargeDir, {1.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(enemy(charger).yaw, kHalfPi, 1e-6f);
    const float x = enemy(charger).pos.x;
    game.updateEnemies(kStep);
    EXPECT_NEAR(enemy(charger).pos.x - x, 12.0f * kStep, 1e-4f);

    // A 2-wide box at x 40 leaves the charger little room before its edge. The charge must end
    // within a few frames and switch to dazed with the full 1.4 s.
    const int ledge = addBox({40.0f, 0.0f, 0.0f}, 2.0f);
    const std::size_t blocked = addEnemy(EnemyCharger, {40.0f, 0.0f, 0.0f}, ledge);
    placeHero({46.0f, 0.0f, 0.0f});
    stepEnemies(47);
    ASSERT_EQ(enemy(blocked).state, 2);
    int charging = 0;
    while (enemy(blocked).state == 2 && charging < 60) {
        game.updateEnemies(kStep);
        ++charging;
    }
    EXPECT_LT(charging, 10) << "the edge ends the charge at once";
    EXPECT_EQ(enemy(blocked).state, 3);
    EXPECT_FLOAT_EQ(enemy(blocked).stateTimer, 1.4f);
    EXPECT_TRUE(platformOverlaps(game.level.platforms[std::size_t(ledge)], enemy(blocked).pos, -0.4f));
}

TEST_F(Enemies, AWalkerNeverStepsOffItsPlatformAndDoesNotTurnWhenBlocked) {
    // The hero stands beyond the island's edge, so the walker heads toward it until the edge stops
    // it.
    const int island = addPlatform(game.level, {40.0f, 0.0f, 0.0f}, 2.0f, 2.0f, 0.0f, true, PlatformSolid);
    const std::size_t walker = addEnemy(EnemyWalker, {40.0f, 0.0f, 0.0f}, island);
    placeHero({43.5f, 0.0f, 1.0f});
    stepEnemies(120);
    const Vec3 stuck = enemy(walker).pos;
    const float yaw = enemy(walker).yaw;
    EXPECT_TRUE(platformOverlaps(game.level.platforms[std::size_t(island)], stuck, -0.5f));
    EXPECT_GT(lengthXZ(stuck - Vec3{40.0f, 0.0f, 0.0f}), 1.4f) << "it went as far as it may";
    // Moving the hero slightly changes the direction the walker would take. Because the step is
    // still refused, its yaw must not change.
    placeHero({43.5f, 0.0f, 1.2f});
    stepEnemies(10);
    EXPECT_EQ(enemy(walker).pos, stuck);
    EXPECT_EQ(enemy(walker).yaw, yaw) << "a step not taken does not turn it";
}

TEST_F(Enemies, AWalkerRidesItsMovingPlatformAndFallsWhenItCrumbles) {
    // Every frame the walker's home must match the moving platform's position and its feet the
    // platform's height, so it is carried along and not left behind.
    const int mover = addBox({40.0f, 0.0f, 0.0f}, 3.0f, PlatformMove);
    game.level.platforms[std::size_t(mover)].amplitude = 4.0f;
    const std::size_t walker = addEnemy(EnemyWalker, {40.0f, 0.0f, 0.0f}, mover);
    for (int i = 0; i < 240; ++i) {
        frame();
        const Platform& platform = game.level.platforms[std::size_t(mover)];
        ASSERT_TRUE(nearVec(enemy(walker).home - platform.pos, {0.0f, 0.0f, 0.0f}, 1e-3f)) << "frame " << i;
        ASSERT_TRUE(platformOverlaps(platform, enemy(walker).pos, -0.5f)) << "frame " << i;
        ASSERT_FLOAT_EQ(enemy(walker).pos.y, platform.pos.y);
    }

    const int crumble = addBox({-40.0f, 0.0f, 0.0f}, 3.0f, PlatformCrumble);
    const std::size_t rider = addEnemy(EnemyWalker, {-40.0f, 0.0f, 0.0f}, crumble);
    // The crumble starts out already falling, so its rider must be lost to the fall, not to a
    // defeat.
    game.level.platforms[std::size_t(crumble)].crumbleState = CrumbleFalling;
    game.level.platforms[std::size_t(crumble)].crumbleTimer = 3.2f;
    int frames = 0;
    while (enemy(rider).alive && frames < 240) {
        frame();
        ++frames;
    }
    EXPECT_FALSE(enemy(rider).alive);
    EXPECT_LT(enemy(rider).pos.y, game.level.killHeight);
    EXPECT_EQ(enemy(rider).deathTimer, 0.0f) << "gone at once, without a puff";
    EXPECT_EQ(game.enemiesDefeated, 0) << "a fall is no defeat";
    EXPECT_EQ(game.comboCount, 0);
    EXPECT_EQ(game.sparks, 0);
}

TEST_F(Enemies, HopsAndFlightKeepTheirHeights) {
    struct Case {
        const char* what;
        int kind;
        bool child;
        float phase;  // after the step
        float height;
    };
    const Case cases[] = {
        {"hopper at the top of its hop", EnemyHopper, false, 0.3f, 1.6f},
        {"hopper between hops", EnemyHopper, false, 1.0f, 0.0f},
        {"hopper in its next hop", EnemyHopper, false, 1.6f + 0.15f, 1.6f * std::sin(kPi * 0.25f)},
        {"splitter at the top", EnemySplitter, false, 0.25f, 1.3f},
        {"splitter resting", EnemySplitter, false, 0.9f, 0.0f},
        {"split child at the top", EnemySplitter, true, 0.25f, 0.9f},
        {"split child in its second hop", EnemySplitter, true, 1.25f, 0.9f},
        {"walker", EnemyWalker, false, 0.3f, 0.0f},
    };
    // Heights are measured from the raised box's top at 2. Spawning at y 7 shows the height comes
    // from the platform, not from the spawn point.
    const int raised = addBox({40.0f, 2.0f, 0.0f}, 3.0f);
    placeHero({-15.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        game.level.enemies.clear();
        const std::size_t i = addEnemy(c.kind, {40.0f, 7.0f, 0.0f}, raised);
        enemy(i).splitChild = c.child ? 1 : 0;
        // The phase is set one step early so that after one update it equals the case's phase. For
        // a hopper, 0.3 is the top of the hop and 1.75 is 0.15 into the next hop, giving 1.6 *
        // sin(pi * 0.25).
        enemy(i).phase = c.phase - kStep;
        game.updateEnemies(kStep);
        EXPECT_NEAR(enemy(i).pos.y, 2.0f + c.height, 1e-3f) << c.what;
    }

    game.level.enemies.clear();
    const std::size_t flyer = addEnemy(EnemyFlyer, {40.0f, 6.0f, 0.0f}, raised);
    stepEnemies(60);
    EXPECT_NEAR(enemy(flyer).pos.y, 6.0f, 1e-3f) << "a flyer keeps the height of its home";
    // An index of -1 means no platform.
    const std::size_t loose = addEnemy(EnemyHopper, {30.0f, 5.0f, 0.0f}, -1);
    stepEnemies(20);
    EXPECT_EQ(enemy(loose).pos.y, 5.0f) << "without a platform a hopper keeps its height";
}

TEST_F(Enemies, APlatformIndexOutsideTheListCountsAsNone) {
    // 99 is past the end of the platform list and -7 is negative. Both must be treated as no
    // platform rather than used as an index.
    const std::size_t walker = addEnemy(EnemyWalker, {0.0f, 1.0f, 0.0f}, 99);
    const std::size_t below = addEnemy(EnemyWalker, {0.0f, 1.0f, 2.0f}, -7);
    placeHero({4.0f, 0.0f, 0.0f});
    stepEnemies(30);
    EXPECT_TRUE(enemy(walker).alive);
    EXPECT_GT(enemy(walker).pos.x, 1.0f) << "walks freely";
    EXPECT_EQ(enemy(walker).pos.y, 1.0f) << "and keeps its height";
    EXPECT_TRUE(enemy(below).alive);
}

TEST_F(Enemies, ABomberMarksTheGroundUnderAStandingHeroEveryTwoPointSix) {
    const std::size_t bomber = addEnemy(EnemyBomber, {0.0f, 3.0f, 0.0f}, -1);
    placeHero({3.0f, 0.0f, 0.0f});
    std::vector<int> marked;
    for (int i = 0; i < 600; ++i) {
        game.updateEnemies(kStep);
        if (!game.stormStrikes.empty()) {
            marked.push_back(i);
            EXPECT_EQ(game.stormStrikes[0].pos, hero().pos);
            EXPECT_FLOAT_EQ(game.stormStrikes[0].warning, 1.1f);
            EXPECT_EQ(game.stormStrikes[0].flash, 0.0f);
            game.stormStrikes.clear();
        }
    }
    ASSERT_EQ(marked.size(), 4u);
    EXPECT_EQ(sounds.countOf(SoundId::Poof), 4);
    EXPECT_TRUE(played(SoundId::Poof, 0.7f));
    // The first mark comes on the very first step, and later ones come 156 frames apart, which is
    // 2.6 s.
    EXPECT_EQ(marked[0], 0);
    for (std::size_t i = 1; i < marked.size(); ++i) EXPECT_NEAR(marked[i] - marked[i - 1], 156, 1);
    EXPECT_NEAR(enemy(bomber).pos.y, hero().pos.y + 4.5f, 0.6f) << "it hovers over the hero";

    // The false argument leaves the hero off the ground, which the message calls in the air.
    placeHero({3.0f, 0.0f, 0.0f}, false);
    stepEnemies(600);
    EXPECT_TRUE(game.stormStrikes.empty()) << "a hero in the air is never marked";
    placeHero({3.0f, 0.0f, 0.0f});
    game.updateEnemies(kStep);
    EXPECT_EQ(game.stormStrikes.size(), 1u) << "it tried every frame and marks on landing";
}

TEST_F(Enemies, ALungerWalksWindsUpLungesAtTheChestAndRests) {
    // The lunger's floor height comes from the final arena's centre, set to 0 here.
    game.level.finalArena.centre = {0.0f, 0.0f, 0.0f};
    const std::size_t lunger = addEnemy(EnemyLunger, {0.0f, 0.0f, 0.0f});
    // A positive dashTimer counts down while the lunger walks. Below 0.6 it stands and winds up,
    // and once the timer is negative it lunges with dashVel. 65 frames take 1.0 to about -0.08.
    enemy(lunger).dashTimer = 1.0f;
    placeHero({8.0f, 0.0f, 0.0f});
    stepEnemies(20);
    EXPECT_GT(enemy(lunger).pos.x, 1.0f) << "walking at 3.6 while above 0.6";
    stepEnemies(10);
    const float windUp = enemy(lunger).pos.x;
    stepEnemies(25);
    EXPECT_FLOAT_EQ(enemy(lunger).pos.x, windUp) << "standing still while it winds up";
    EXPECT_GT(enemy(lunger).dashTimer, 0.0f);
    stepEnemies(10);
    ASSERT_LT(enemy(lunger).dashTimer, 0.0f);
    EXPECT_NEAR(lengthVec3(enemy(lunger).dashVel), 12.0f, 1e-3f);
    EXPECT_EQ(sounds.countOf(SoundId::Whoosh), 1);
    EXPECT_TRUE(played(SoundId::Whoosh, 1.2f));
    // The lunge aims from the lunger's position raised by 0.5 toward the hero's chest.
    const Vec3 aim = normalizeVec3(chestOf(hero()) - Vec3{windUp, 0.5f, 0.0f});
    EXPECT_TRUE(nearVec(normalizeVec3(enemy(lunger).dashVel), aim, 1e-4f));
    EXPECT_NEAR(enemy(lunger).pos.x - windUp, 12.0f * kStep * 5.0f, 12.0f * kStep) << "lunging at 12";
    stepEnemies(30);
    EXPECT_GT(enemy(lunger).dashTimer, 1.7f) << "then it rests 1.8 s or more";
    EXPECT_EQ(enemy(lunger).dashVel, Vec3{});
    EXPECT_EQ(enemy(lunger).pos.y, 0.0f) << "back on the arena's floor";

    // Placing the hero just under the lunger makes the aim vector almost zero-length, the case
    // that must not produce NaN.
    placeHero(enemy(lunger).pos + Vec3{0.0f, -0.05f, 0.0f});
    enemy(lunger).dashTimer = -0.1f;
    game.updateEnemies(kStep);
    EXPECT_TRUE(isFiniteVec(enemy(lunger).dashVel)) << "a lunger on its target gets no direction, never NaN";
    EXPECT_TRUE(isFiniteVec(enemy(lunger).pos));
}

TEST_F(Enemies, WithTwoPlayersAnEnemyChasesTheNearerLivingOne) {
    game.twoPlayerMode = true;
    const std::size_t walker = addEnemy(EnemyWalker, {0.0f, 0.0f, 0.0f});
    placeHero({4.0f, 0.0f, 0.0f}, true, 0);
    placeHero({-3.0f, 0.0f, 0.0f}, true, 1);
    stepEnemies(10);
    EXPECT_LT(enemy(walker).pos.x, 0.0f) << "player 2 is nearer";
    enemy(walker).pos = {};
    // Index 1 is now dying, so its distance counts 1000 more and the walker chases index 0 at +4.
    hero(1).deathTimer = 0.5f;
    stepEnemies(10);
    EXPECT_GT(enemy(walker).pos.x, 0.0f) << "a dying player counts 1000 farther";
    EXPECT_EQ(game.currentPlayer, &game.players[0]) << "player 1 is current after the enemies";
}

TEST_F(Enemies, ChasersKeepToTheArenaFloorAndSpentSpecialEnemiesLeaveTheList) {
    game.level.finalArena.centre = {0.0f, 2.5f, 0.0f};
    const std::size_t chaser = addEnemy(EnemyChaser, {0.0f, 0.0f, 0.0f}, -1);
    placeHero({5.0f, 0.0f, 0.0f});
    stepEnemies(30);
    EXPECT_EQ(enemy(chaser).pos.y, 2.5f);
    // 30 frames at 3.2 per second is 1.6 along x.
    EXPECT_NEAR(enemy(chaser).pos.x, 3.2f * 0.5f, 1e-3f);

    game.level.enemies.clear();
    placeHero({30.0f, 0.0f, 0.0f});
    // Each of these dies this step because its deathTimer is half a step. The assertions show that
    // only chasers and lungers then leave the list, while the others stay dead and in order.
    for (const int kind : {EnemyChaser, EnemyWalker, EnemyLunger, EnemyTurret}) {
        const std::size_t i = addEnemy(kind, {-10.0f, 0.0f, float(kind)});
        enemy(i).alive = 0;
        enemy(i).deathTimer = 0.5f * kStep;
    }
    addEnemy(EnemyChaser, {-10.0f, 0.0f, 9.0f});
    game.updateEnemies(kStep);
    ASSERT_EQ(game.level.enemies.size(), 3u);
    EXPECT_EQ(enemy(0).kind, EnemyWalker);
    EXPECT_EQ(enemy(1).kind, EnemyTurret) << "other dead enemies stay, in order";
    EXPECT_EQ(enemy(2).kind, EnemyChaser);
    EXPECT_TRUE(enemy(2).alive);
}

// Defeats in the contact step drop hearts and leave split children while later enemies
// still move: the step reaches each enemy afresh, never through a kept reference.
TEST_F(Enemies, DefeatsThatAppendDoNotDisturbTheRestOfTheStep) {
    // shrink_to_fit asks the vector to drop spare capacity, so appending during the step is likely
    // to reallocate. Any reference held across that append would then be stale.
    game.level.hearts.shrink_to_fit();
    for (int i = 0; i < 40; ++i) {
        const std::size_t elite = addEnemy(EnemySplitter, {0.2f, 0.0f, 0.0f});
        enemy(elite).elite = 1;
    }
    const std::size_t last = addEnemy(EnemyWalker, {-3.0f, 0.0f, 0.0f});
    game.level.enemies.shrink_to_fit();
    // A spin timer of 0.4 lets the hero's contact defeat all 40 elites in one frame, which
    // enemiesDefeated checks. The walker at -3 must still take its move after them.
    hero().spinTimer = 0.4f;
    game.noDamage = false;
    frame();
    EXPECT_EQ(game.enemiesDefeated, 40);
    EXPECT_FALSE(game.level.hearts.empty()) << "some elites dropped hearts";
    EXPECT_EQ(game.level.enemies.size(), 41u + 80u) << "two children each joined at the end of the frame";
    EXPECT_TRUE(enemy(last).alive);
    EXPECT_GT(enemy(last).pos.x, -3.0f) << "the enemy after them still moved";
}

}  // namespace
