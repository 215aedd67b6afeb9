/*
 * Checks how enemy shots and level hazards hurt the hero. Shots move, age and expire; a spin or a
 * running Flame Dash destroys one in reach, a dying hero is passed by, and otherwise a hit costs a
 * heart. updateHazards times geysers and, in the storm world, lays lightning marks under a
 * grounded hero and drops their bolts. A call with a zero step stands for player 2's pass: it
 * tests hits but neither ages hazards nor lays marks. Tests call these directly with kStep or run
 * whole frames, where the spin timer counts down before shots are checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/hero_table.h"
#include "tests/gameplay/enemy_fixture.h"

namespace {

// The Flame Dash ability's enum value is used directly as a hero index.
constexpr int kFlameDashHero = int(AbilityKind::FlameDash);

class ShotsAndHazards : public EnemyFixture {
protected:
    // A plain shot 0.8 from the hero's chest (the hero stands at the origin), flying at it.
    void aimShotAtHero() {
        // Replacing the whole list keeps earlier shots out of each case, and the distinctive
        // colour lets the burst be matched to this shot.
        EnemyShot shot;
        shot.pos = chestOf(hero()) + Vec3{0.8f, 0.0f, 0.0f};
        shot.vel = {-8.0f, 0.0f, 0.0f};
        shot.life = 4.0f;
        shot.size = 0.35f;
        shot.color = packColor(255, 90, 60);
        game.enemyShots = {shot};
    }

    // Three hearts and cleared timers let each case start hurtable, so a hit reads as exactly 2
    // hearts.
    void freshHero() {
        hero().hearts = 3;
        hero().invulnerableTimer = 0.0f;
        hero().deathTimer = 0.0f;
        hero().vel = {};
    }

    void useHero(int index) {
        game.players[0].hero = index;
        game.makePlayerCurrent(0);
    }
};

// The spin test comes first, and the spin timer of this frame is the one after the hero's
// own count-down: a spin that ends in the frame the shot arrives no longer guards.
TEST_F(ShotsAndHazards, ASpinDestroysNearShotsButTheFrameAfterItEndsAShotHurts) {
    struct Case {
        const char* what;
        float spinBefore;  // before this frame's count-down
        bool hurt;
    };
    // With 2*kStep the count-down leaves kStep, so the hero is still spinning. With kStep it
    // reaches zero, and the shot hurts just as with no spin.
    const Case cases[] = {
        {"spinning", 2.0f * kStep, false},
        {"the spin ends this frame", kStep, true},
        {"no spin", 0.0f, true},
    };
    for (const Case& c : cases) {
        // This loop never calls freshHero, so useFlatLevel must restore hearts between cases;
        // otherwise the "no spin" case would read 1 heart.
        useFlatLevel();
        aimShotAtHero();
        hero().spinTimer = c.spinBefore;
        frame();
        EXPECT_TRUE(game.enemyShots.empty()) << c.what;
        EXPECT_EQ(hero().hearts, c.hurt ? 2 : 3) << c.what;
        if (!c.hurt) {
            ASSERT_EQ(game.particles.size(), 6u) << c.what;
            EXPECT_EQ(game.particles[0].color, packColor(255, 90, 60)) << "a burst in the shot's own colour";
        }
    }
}

TEST_F(ShotsAndHazards, OnlyARunningFlameDashOfTheFlameDashHeroBurnsAShot) {
    struct Case {
        const char* what;
        int hero;
        bool dashing;
        bool hurt;
    };
    // The last case sets the flag on hero 0, showing that the flag alone protects only the Flame
    // Dash hero.
    const Case cases[] = {
        {"the Flame Dash hero dashing", kFlameDashHero, true, false},
        {"the same hero standing", kFlameDashHero, false, true},
        {"another hero with the flag", 0, true, true},
    };
    for (const Case& c : cases) {
        useHero(c.hero);
        freshHero();
        hero().flameDash = c.dashing;
        aimShotAtHero();
        game.updateEnemyShots(kStep);
        EXPECT_TRUE(game.enemyShots.empty()) << c.what << ": the shot is spent either way";
        EXPECT_EQ(hero().hearts, c.hurt ? 2 : 3) << c.what;
    }
}

// Three shots: the aimed one, a far one with half a step of life left, and a later one. The dying
// hero (deathTimer set) is not hit, the far one expires, and the survivors keep their order.
TEST_F(ShotsAndHazards, AShotPassesADyingHeroAndOldShotsLeaveInOrder) {
    aimShotAtHero();
    EnemyShot spent = game.enemyShots[0];
    spent.pos = {30.0f, 1.0f, 0.0f};
    spent.life = 0.5f * kStep;
    EnemyShot later = spent;
    later.life = 3.0f;
    later.color = packColor(1, 2, 3);
    game.enemyShots.push_back(spent);
    game.enemyShots.push_back(later);
    hero().deathTimer = 0.5f;
    game.updateEnemyShots(kStep);
    ASSERT_EQ(game.enemyShots.size(), 2u);
    EXPECT_EQ(game.enemyShots[0].color, packColor(255, 90, 60)) << "flies on past the dying hero";
    EXPECT_EQ(game.enemyShots[1].color, packColor(1, 2, 3));
}

TEST_F(ShotsAndHazards, AHomingShotTurnsByTwoPointTwoEAndKeepsItsSpeed) {
    EnemyShot shot;
    shot.pos = {10.0f, 0.55f, 0.0f};
    shot.vel = {0.0f, 0.0f, 8.0f};
    shot.life = 4.0f;
    shot.size = 0.3f;
    shot.homing = true;
    game.enemyShots = {shot};
    game.updateEnemyShots(kStep);
    // The expected velocity starts at +z at speed 8 and is pulled toward -x at 8, the direction to
    // the hero, by the fraction 2.2*kStep. It is then scaled back to length 8.
    const float f = 2.2f * kStep;
    const Vec3 turned = normalizeVec3(Vec3{0.0f, 0.0f, 8.0f} + (Vec3{-8.0f, 0.0f, 0.0f} - Vec3{0.0f, 0.0f, 8.0f}) * f) * 8.0f;
    EXPECT_TRUE(nearVec(game.enemyShots[0].vel, turned));
    EXPECT_NEAR(lengthVec3(game.enemyShots[0].vel), 8.0f, 1e-4f);

    // At the chest the direction to the hero has no length. The dying hero keeps the shot alive so
    // its velocity can still be checked.
    game.enemyShots[0].pos = chestOf(hero());
    hero().deathTimer = 0.5f;
    game.updateEnemyShots(kStep);
    ASSERT_EQ(game.enemyShots.size(), 1u);
    EXPECT_TRUE(isFiniteVec(game.enemyShots[0].vel)) << "a homing shot at the chest gets no pull, never NaN";
    EXPECT_NEAR(lengthVec3(game.enemyShots[0].vel), 8.0f, 1e-4f);
}

TEST_F(ShotsAndHazards, AGeyserOfPeriodThreeBurnsFromTwoPointOneToThreeUpToThreePointFiveAbove) {
    Geyser geyser;
    geyser.platform = 0;
    geyser.offset = {5.0f, 0.0f, 0.0f};
    geyser.period = 3.0f;
    game.level.geysers = {geyser};
    struct Case {
        float timer;  // after the frame
        Vec3 hero;
        bool burns;
    };
    // Within each 3-second period the geyser burns from 2.1 to 3.0, so 5.5 burns just as 2.5 does.
    // Vertically it reaches from between -0.15 and -0.3 up to between 3.4 and 3.6. A hero 1.1 off
    // in x burns, but 1.3 off in z does not.
    const Case cases[] = {
        {2.05f, {5.0f, 0.0f, 0.0f}, false}, {2.15f, {5.0f, 0.0f, 0.0f}, true},  {2.95f, {5.0f, 0.0f, 0.0f}, true},
        {3.05f, {5.0f, 0.0f, 0.0f}, false}, {5.5f, {5.0f, 0.0f, 0.0f}, true},   {2.5f, {5.0f, 3.4f, 0.0f}, true},
        {2.5f, {5.0f, 3.6f, 0.0f}, false},  {2.5f, {5.0f, -0.15f, 0.0f}, true}, {2.5f, {5.0f, -0.3f, 0.0f}, false},
        {2.5f, {6.1f, 0.0f, 0.0f}, true},   {2.5f, {5.0f, 0.0f, 1.3f}, false},
    };
    for (const Case& c : cases) {
        freshHero();
        hero().pos = c.hero;
        // Set one step back so the timer reads c.timer after this update.
        game.level.geysers[0].timer = c.timer - kStep;
        game.particles.clear();
        game.updateHazards(kStep);
        EXPECT_EQ(hero().hearts, c.burns ? 2 : 3) << "timer " << c.timer << ", hero at (" << c.hero.x << ", "
                                                  << c.hero.y << ", " << c.hero.z << ")";
    }

    useHero(kFlameDashHero);
    freshHero();
    hero().pos = {5.0f, 1.0f, 0.0f};
    game.level.geysers[0].timer = 2.5f;
    game.updateHazards(kStep);
    EXPECT_EQ(hero().hearts, 3) << "the Flame Dash hero walks through fire";

    // A zero step leaves the timer alone. With slowTimer set, a full frame ages it by only
    // 0.35*kStep.
    const float timer = game.level.geysers[0].timer;
    game.updateHazards(0.0f);
    EXPECT_EQ(game.level.geysers[0].timer, timer) << "player 2's pass does not age it";
    game.slowTimer = 5.0f;
    frame();
    EXPECT_NEAR(game.level.geysers[0].timer - timer, 0.35f * kStep, 1e-6f) << "Time Slow stretches its period";
}

TEST_F(ShotsAndHazards, TheStormStrikesOnlyUnderAGroundedHeroInPlayerOnesPass) {
    game.level.world = 3;
    game.stormTimer = 0.01f;
    hero().onGround = false;
    // 120 steps run the timer out while the hero is airborne; it is held at or below zero instead
    // of restarting.
    for (int i = 0; i < 120; ++i) game.updateHazards(kStep);
    EXPECT_TRUE(game.stormStrikes.empty()) << "a hero in the air is never targeted";
    EXPECT_LE(game.stormTimer, 0.0f);

    hero().onGround = true;
    game.updateHazards(0.0f);
    EXPECT_TRUE(game.stormStrikes.empty()) << "not in player 2's pass";
    game.updateHazards(kStep);
    // The strike lands on the hero's position with its 1.2 warning already counted down one step,
    // and the timer restarts at 3.2.
    ASSERT_EQ(game.stormStrikes.size(), 1u) << "the timer was held until the hero landed";
    EXPECT_EQ(game.stormStrikes[0].pos, hero().pos);
    EXPECT_FLOAT_EQ(game.stormStrikes[0].warning, 1.2f - kStep);
    EXPECT_FLOAT_EQ(game.stormTimer, 3.2f);

    game.stormStrikes.clear();
    game.stormTimer = 0.0f;
    // An arena fight neither lays a strike nor lowers the timer from 0.
    game.arenaFightOn = true;
    game.updateHazards(kStep);
    EXPECT_TRUE(game.stormStrikes.empty()) << "no storm during an arena fight";
    EXPECT_EQ(game.stormTimer, 0.0f);
    game.arenaFightOn = false;
    game.level.world = 2;
    game.updateHazards(kStep);
    EXPECT_TRUE(game.stormStrikes.empty()) << "only the storm world has one";
}

TEST_F(ShotsAndHazards, AStrikeHurtsOnlyAHeroStillWithinOnePointFourWhenItsBoltFalls) {
    struct Case {
        const char* what;
        Vec3 heroAt;
        float lateBy;  // seconds after the bolt fell that the hero is tested first
        bool hurt;
    };
    const Case cases[] = {
        {"still under it", {0.0f, 0.0f, 0.0f}, 0.0f, true},
        {"1.3 away", {1.3f, 0.0f, 0.0f}, 0.0f, true},
        {"1.5 away", {1.5f, 0.0f, 0.0f}, 0.0f, false},
        {"1.6 above", {0.0f, 1.6f, 0.0f}, 0.0f, false},
        {"stepping in 0.05 s later", {0.0f, 0.0f, 0.0f}, 0.05f, true},
        {"stepping in 0.1 s later", {0.0f, 0.0f, 0.0f}, 0.1f, false},
    };
    for (const Case& c : cases) {
        freshHero();
        // Half a step of warning makes the bolt fall in the first update. The hero stands 30 away,
        // so the fall itself hurts no one.
        game.stormStrikes = {StormStrike{{0.0f, 0.0f, 0.0f}, 0.5f * kStep, 0.0f}};
        game.flashTimer = 0.0f;
        hero().pos = {30.0f, 0.0f, 0.0f};
        game.updateHazards(kStep);
        ASSERT_FLOAT_EQ(game.stormStrikes[0].flash, 0.3f);
        EXPECT_TRUE(played(SoundId::Zap, 0.8f));
        EXPECT_FLOAT_EQ(game.flashTimer, 0.08f);
        // Optionally ages the bolt before the hero moves in; the zero step then checks the hit
        // without aging it further. Arriving 0.05 s late still hurts and 0.1 s late does not,
        // though the bolt stays 0.3 s.
        if (c.lateBy > 0.0f) game.updateHazards(c.lateBy);
        hero().pos = c.heroAt;
        game.updateHazards(0.0f);
        EXPECT_EQ(hero().hearts, c.hurt ? 2 : 3) << c.what;
    }
    for (int i = 0; i < 30; ++i) game.updateHazards(kStep);
    EXPECT_TRUE(game.stormStrikes.empty()) << "a bolt stays 0.3 s";
}

TEST_F(ShotsAndHazards, InTheStormWorldAHeroWhoKeepsJumpingIsNeverStruck) {
    game.level.world = 3;
    game.stormTimer = 0.5f;
    int strikesLaid = 0;
    for (int i = 0; i < 600; ++i) {
        const std::size_t before = game.stormStrikes.size();
        frame(jumpPress());
        if (game.stormStrikes.size() > before) ++strikesLaid;
    }
    EXPECT_GT(strikesLaid, 0) << "marks fall where the hero lands";
    EXPECT_EQ(hero().hearts, 3);

    useFlatLevel();
    game.level.world = 3;
    // Standing still from a 0.5 timer, 150 frames are enough for one bolt to hit.
    game.stormTimer = 0.5f;
    frames(150);
    EXPECT_EQ(hero().hearts, 2) << "a hero standing still is struck";
}

}  // namespace
