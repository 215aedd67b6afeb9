/*
 * Tests the golden powers of the hero row kViz: a rain gauge filled by defeats and sparks, a
 * growing domain that needs a full gauge, a breath that burns a cone ahead, and flight that gives
 * out near an unbuilt bridge step. The first frame after useHero only records the current defeat
 * and spark counts, so SetUp runs that frame, and later gains are measured against the recorded
 * counts. BreathCone checks inBreathCone's shape on its own, and the last test shows another hero
 * row gets nothing from the same keys.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/golden_powers.h"
#include "tests/gameplay/ability_fixture.h"

namespace {

// Indices into the hero table, used as they stand.
constexpr int kViz = 3;
constexpr int kTr = 2;

TEST(BreathCone, ReachAndWidth) {
    const Vec3 mouth{0.0f, 0.0f, 0.0f};
    const Vec3 facing{0.0f, 0.0f, 1.0f};
    struct Case {
        Vec3 point;
        bool in;
    };
    // With the mouth at the origin facing +z, the cone reaches 7 straight ahead but not 7.1, 1.4
    // to the side but not 1.5, and 0.5 behind but not 0.7. Five units ahead it is 3.5 wide but not
    // 4.
    for (const Case c : {Case{{0.0f, 0.0f, 7.0f}, true}, Case{{0.0f, 0.0f, 7.1f}, false},
                         Case{{1.4f, 0.0f, 0.0f}, true}, Case{{1.5f, 0.0f, 0.0f}, false},
                         Case{{0.0f, 0.0f, -0.7f}, false}, Case{{0.0f, 0.0f, -0.5f}, true},
                         Case{{3.5f, 0.0f, 5.0f}, true}, Case{{4.0f, 0.0f, 5.0f}, false}})
        EXPECT_EQ(inBreathCone(mouth, facing, c.point, 0.55f), c.in)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
}

class GoldenPowers : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        useHero(kViz);
        frame();  // the first frame only seeds the gauge's counters
    }

    // A pointer to a bool member lets one helper build a single-key press for any key.
    static InputState pressing(bool InputState::*key) {
        InputState input;
        input.*key = true;
        return input;
    }
};

TEST_F(GoldenPowers, TheGaugeFillsFromDefeatsAndSparksUpToAHundred) {
    EXPECT_EQ(hero().rainGauge, 0.0f);
    game.enemiesDefeated += 3;
    game.sparks += 5;
    frame();
    // 3 defeats and 5 sparks since the seeding frame give 55; ten more defeats push the gauge to
    // its cap of 100.
    EXPECT_EQ(hero().rainGauge, 55.0f);
    // The gauge counts only increases in sparks, so spending them lowers nothing.
    game.sparks -= 20;  // spending sparks takes nothing back
    frame();
    EXPECT_EQ(hero().rainGauge, 55.0f);
    game.enemiesDefeated += 10;
    frame();
    EXPECT_EQ(hero().rainGauge, 100.0f);
}

TEST_F(GoldenPowers, TheFirstFrameOfALevelOnlySeedsTheCounters) {
    // useHero clears the seeding, so this frame records 7 and 40 as the baseline and adds nothing.
    useHero(kViz);
    game.enemiesDefeated = 7;
    game.sparks = 40;
    frame();
    EXPECT_EQ(hero().rainGauge, 0.0f);
    EXPECT_TRUE(hero().gaugeSeeded);
    EXPECT_EQ(hero().seenKills, 7);
    EXPECT_EQ(hero().seenSparks, 40);
}

TEST_F(GoldenPowers, TheDomainNeedsAFullGaugeAndOnlyOneRunsAtATime) {
    hero().rainGauge = 99.0f;
    // At 99 the press is refused outright: no sound plays and no timer starts.
    EXPECT_TRUE(frameSounds(pressing(&InputState::domainPressed)).empty());
    EXPECT_EQ(hero().domainTimer, 0.0f);

    hero().rainGauge = 100.0f;
    EXPECT_EQ(frameSounds(pressing(&InputState::domainPressed)),
              (std::vector<PlayedSound>{{SoundId::Alarm, 1.6f}, {SoundId::Reward, 0.6f}}));
    // The timer already lost one frame inside the pressing frame, so it reads 6 s less one step.
    EXPECT_NEAR(hero().domainTimer, 6.0f - kStep, 1e-4f);
    EXPECT_EQ(hero().rainGauge, 0.0f);
    EXPECT_EQ(game.flashTimer, 0.4f);

    // Defeats made while it runs fill nothing, not even afterwards.
    hero().rainGauge = 100.0f;
    game.enemiesDefeated += 4;
    EXPECT_TRUE(frameSounds(pressing(&InputState::domainPressed)).empty());
    EXPECT_EQ(hero().rainGauge, 100.0f);
    hero().rainGauge = 0.0f;
    frames(int(6.0f / kStep) + 2);
    EXPECT_EQ(hero().domainTimer, 0.0f);
    EXPECT_EQ(hero().rainGauge, 0.0f);
}

TEST_F(GoldenPowers, TheDomainGrowsAndStrikesWhatIsInside) {
    const std::size_t near = addEnemy(EnemyWalker, {0.0f, 0.0f, 5.0f});
    const std::size_t far = addEnemy(EnemyWalker, {0.0f, 0.0f, 18.0f});
    game.enemyShots = {shotAt({0.0f, 1.0f, 10.0f}), shotAt({0.0f, 1.0f, 15.5f})};
    hero().rainGauge = 100.0f;
    frame(pressing(&InputState::domainPressed));
    // The radius grows linearly to 15 over 0.7 s, so after one frame it is only 15·kStep/0.7, far
    // short of the walker 5 away.
    EXPECT_TRUE(enemy(near).alive);  // the dome has barely begun to grow
    EXPECT_NEAR(domainRadius(hero().domainTimer), 15.0f * kStep / 0.7f, 1e-3f);
    // Once 0.7 s has passed, the full radius of 15 strikes the walker at 5 and the shot at 10, and
    // spares the walker at 18 and the shot at 15.5.
    frames(int(0.7f / kStep) + 1);
    EXPECT_EQ(domainRadius(hero().domainTimer), 15.0f);
    EXPECT_FALSE(enemy(near).alive);
    EXPECT_TRUE(enemy(far).alive);
    ASSERT_EQ(game.enemyShots.size(), 1u);
    EXPECT_EQ(game.enemyShots[0].pos.z, 15.5f);
}

TEST_F(GoldenPowers, TheBreathBurnsAheadAndLeavesSixFlamesAFrame) {
    const std::size_t ahead = addEnemy(EnemyWalker, {0.0f, 0.0f, 5.0f});
    const std::size_t behind = addEnemy(EnemyWalker, {0.0f, 0.0f, -2.0f});
    game.enemyShots = {shotAt({0.0f, 0.65f, 3.0f}), shotAt({0.0f, 0.65f, -3.0f})};
    // The shots are stopped so that they stay at z 3 ahead and z −3 behind.
    for (EnemyShot& shot : game.enemyShots) shot.vel = {};
    game.particles.clear();
    const std::vector<PlayedSound> heard = frameSounds(pressing(&InputState::breathPressed));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), (PlayedSound{SoundId::Fire, 1.2f}));
    EXPECT_NEAR(hero().breathTimer, 0.5f - kStep, 1e-4f);
    EXPECT_EQ(hero().breathCooldown, 2.5f);
    EXPECT_FALSE(enemy(ahead).alive);
    EXPECT_TRUE(enemy(behind).alive);
    ASSERT_EQ(game.enemyShots.size(), 1u);
    EXPECT_EQ(game.enemyShots[0].pos.z, -3.0f);

    int flames = 0;
    for (const Particle& particle : game.particles)
        if (!particle.gravity && particle.maxLife >= 0.4f && particle.maxLife <= 0.55f) ++flames;
    EXPECT_EQ(flames, 6);

    // The breath lasts half a second and waits out its 2.5 s cooldown.
    frames(30);
    EXPECT_EQ(hero().breathTimer, 0.0f);
    EXPECT_TRUE(frameSounds(pressing(&InputState::breathPressed)).empty());
}

TEST_F(GoldenPowers, OneBossHitPerBreathAndPerDomain) {
    BossFight& fight = openBoss(0, {0.0f, 0.0f, 5.0f});
    const int hp = fight.hp;
    hero().vel = {};
    frame(pressing(&InputState::breathPressed));
    // The boss is forced back into a vulnerable state every frame, yet the breath lands only one
    // hit, which breathHitBoss records.
    for (int i = 0; i < 30; ++i) {
        fight.state = BossVulnerable;
        fight.hitCooldown = 0.0f;
        frame();
    }
    EXPECT_EQ(fight.hp, hp - 1);
    EXPECT_TRUE(hero().breathHitBoss);

    // A second breath after its cooldown hits again.
    frames(int(2.0f / kStep) + 2);
    fight.state = BossVulnerable;
    fight.hitCooldown = 0.0f;
    frame(pressing(&InputState::breathPressed));
    EXPECT_EQ(fight.hp, hp - 2);

    fight.hp = hp;
    hero().rainGauge = 100.0f;
    frame(pressing(&InputState::domainPressed));
    // 120 frames are 2 s, enough for the dome to grow over the boss 5 away, and it still lands
    // only one hit.
    for (int i = 0; i < 120; ++i) {
        fight.state = BossVulnerable;
        fight.hitCooldown = 0.0f;
        frame();
    }
    EXPECT_EQ(fight.hp, hp - 1);
    EXPECT_TRUE(hero().domainHitBoss);
}

TEST_F(GoldenPowers, FlyingNearAnUnbuiltBridgeGivesOut) {
    const int step = addPlatform(game.level, {0.0f, 3.0f, 6.0f}, 1.5f, 1.5f, 0.0f, false, PlatformSolid);
    game.level.platforms[std::size_t(step)].ghost = 1;
    BossArena arena;
    // -4 and 999 lie outside the platform list, and only step is checked.
    arena.platforms = {-4, step, 999};  // indices from outside the list are passed over
    game.level.arenas = {arena};

    InputState fly;
    fly.flightHeld = true;
    fly.jumpHeld = true;
    // Twenty frames of holding flight and jump lift the hero off and spend some of the gauge.
    frames(20, fly);
    ASSERT_TRUE(hero().flying);
    EXPECT_GT(hero().flightGauge, 0.0f);
    EXPECT_GT(game.particles.size(), 0u);

    fly.moveForward = 1.0f;
    // Flying forward toward the ghost step at z 6 drains the gauge to zero and ends the flight.
    // The hero stays short of the step's near edge at z 4.5 and sees the bridge message.
    for (int i = 0; i < 120 && hero().flightGauge > 0.0f; ++i) frame(fly);
    EXPECT_EQ(hero().flightGauge, 0.0f);
    EXPECT_FALSE(hero().flying);
    EXPECT_EQ(game.bridgeMessageText, "The bridge isn't up yet - beat the guardian first!");
    EXPECT_GT(game.bridgeMessageTimer, 2.4f);
    EXPECT_LT(hero().pos.z, 6.0f - 1.5f);

    // Once the step is built the flight goes on.
    useHero(kViz);
    game.level.platforms[std::size_t(step)].ghost = 0;
    game.bridgeMessageTimer = 0.0f;
    for (int i = 0; i < 40; ++i) frame(fly);
    EXPECT_GT(hero().flightGauge, 0.0f);
    EXPECT_EQ(game.bridgeMessageTimer, 0.0f);
}

TEST_F(GoldenPowers, AnotherHeroGetsNothingFromVizsKeys) {
    useHero(kTr);
    frame();
    hero().rainGauge = 100.0f;
    const std::size_t ahead = addEnemy(EnemyWalker, {0.0f, 0.0f, 3.0f});
    InputState all;
    all.breathPressed = true;
    all.domainPressed = true;
    all.flightHeld = true;
    all.jumpHeld = true;
    game.enemiesDefeated += 5;
    // Another hero row gets no sound, no timers, no flight and no seeding from Viz's keys, and
    // defeats are not counted into its gauge.
    EXPECT_TRUE(frameSounds(all).empty());
    EXPECT_EQ(hero().breathTimer, 0.0f);
    EXPECT_EQ(hero().domainTimer, 0.0f);
    EXPECT_EQ(hero().rainGauge, 100.0f);
    EXPECT_FALSE(hero().gaugeSeeded);
    EXPECT_FALSE(hero().flying);
    EXPECT_TRUE(enemy(ahead).alive);
}

}  // namespace
