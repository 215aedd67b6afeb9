/*
 * Runs each hero row's ability through AbilityFixture's frames and checks the sounds, cooldown and
 * state changes it leaves. The table test presses every hero's ability twice in a row and relies
 * on its row count matching heroCount. The remaining tests follow individual abilities over many
 * frames: the spin-dash charge, homing targets, bubble and surge limits, flaps and gusts per
 * airborne phase, glide sink, shot erasing by lightning and whirlpool, boss and enemy strikes,
 * bounce and spring launches, blink hits, and faster cooldowns at high mastery.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "content/boss_table.h"
#include "gameplay/hero_abilities.h"
#include "tests/gameplay/ability_fixture.h"

namespace {

// One frame's time step; it has to match the fixture's kStep for the cooldown arithmetic below to
// hold.
constexpr float kFrame = 1.0f / 60.0f;
// Gravity is applied in the same frame after an ability sets a vertical speed, so the expected
// values subtract one frame of it.
constexpr float kFall = 32.0f / 60.0f;  // gravity over one frame
constexpr float kNear = 1e-4f;

class HeroAbilities : public AbilityFixture {
protected:
    // Frames while the ability stays held.
    void holdAbility(int count) {
        InputState held;
        held.abilityHeld = true;
        for (int i = 0; i < count; ++i) frame(held);
    }
};

// One row per hero: whether it starts in the air, the sounds heard on the first and on the second
// press, the cooldown right after the first press, checks on the state after the first press, and
// an optional setup run before it.
struct AbilityRow {
    int hero;
    bool inAir;
    std::vector<PlayedSound> firstSounds;
    std::vector<PlayedSound> secondSounds;
    float cooldown;
    std::function<void(const PlayerState&, const ZiroDarezaduza&)> afterFirst;
    std::function<void(PlayerState&)> setUp = nullptr;
};

// Each hero presses its ability once and then again in the next frame: the first press
// acts, the second acts again only where the ability allows it.
TEST_F(HeroAbilities, EveryHerosPressAndSecondPress) {
    using S = SoundId;
    // Rows follow hero order. A row whose second-press sounds are empty expects a repeated press
    // to do nothing, either because of the cooldown or because the ability is still running.
    const std::vector<AbilityRow> rows = {
        {0, false, {{S::Swish, 0.7f}}, {}, 0.0f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_TRUE(s.spinCharging);
             EXPECT_EQ(s.spinCharge, 0.0f);
             EXPECT_EQ(s.dashTimer, 0.0f);
         }},
        {1, true, {}, {}, 0.0f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_NEAR(s.vel.y, -kFall, kNear);
             EXPECT_EQ(s.flaps, 0);
         }},
        {2, true, {{S::Flap, 1.0f}}, {{S::Flap, 1.0f}}, 0.0f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_EQ(s.flaps, 1);
             EXPECT_EQ(s.flapPulse, 1.0f);
             EXPECT_NEAR(s.vel.y, 9.5f - kFall, kNear);
         }},
        {3, true, {{S::Flap, 0.8f}}, {{S::Flap, 0.8f}}, 0.0f,
         [](const PlayerState& s, const ZiroDarezaduza& game) {
             EXPECT_EQ(s.flaps, 1);
             EXPECT_NEAR(s.vel.y, 12.0f - kFall, kNear);
             EXPECT_GE(game.particles.size(), 6u);
         }},
        {4, true, {{S::Whoosh, 0.8f}}, {}, 0.0f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_TRUE(s.bounceSlam);
             EXPECT_NEAR(s.vel.y, -26.0f - kFall, kNear);
         }},
        {5, true, {{S::Whoosh, 1.5f}}, {}, 0.0f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_TRUE(s.airAbilityUsed);
             EXPECT_NEAR(s.dashTimer, 0.2f - kFrame, kNear);
             EXPECT_EQ(s.dashSpeed, 24.0f);
             EXPECT_TRUE(s.dashHits && s.dashLevel && !s.dashHoming);
             EXPECT_EQ(s.vel.y, 0.0f);
             EXPECT_NEAR(s.vel.z, 24.0f, kNear);
         }},
        {6, false, {{S::Fire, 1.0f}}, {}, 0.9f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_TRUE(s.flameDash);
             EXPECT_NEAR(s.dashTimer, 0.35f - kFrame, kNear);
             EXPECT_TRUE(s.dashHits && !s.dashLevel && !s.dashHoming);
             EXPECT_NEAR(s.vel.z, 18.0f, kNear);
         }},
        {7, false, {{S::Spring, 1.0f}}, {}, 1.2f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_NEAR(s.vel.y, 17.0f - kFall, kNear);
             EXPECT_EQ(s.springTimer, 0.8f);
             EXPECT_FALSE(s.onGround);
             EXPECT_EQ(s.coyoteTimer, 0.0f);
             EXPECT_EQ(s.jumpBuffer, 0.0f);
             EXPECT_TRUE(s.jumpCutDone);
         }},
        {8, false, {{S::Teleport, 1.0f}}, {}, 0.8f,
         [](const PlayerState& s, const ZiroDarezaduza& game) {
             EXPECT_NEAR(s.pos.z, 5.5f, kNear);
             EXPECT_EQ(s.invulnerableTimer, 0.3f);
             EXPECT_EQ(game.particles.size(), 20u);
         }},
        {9, false, {{S::Splash, 1.6f}}, {{S::Poof, 1.5f}}, 0.0f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_NEAR(s.bubbleTimer, 3.0f - kFrame, kNear);
             EXPECT_TRUE(s.airAbilityUsed);
             EXPECT_FALSE(s.onGround);
             EXPECT_GT(s.vel.y, 0.0f);
         }},
        {10, false, {{S::Splash, 1.0f}}, {}, 1.4f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_NEAR(s.dashTimer, 0.9f - kFrame, kNear);
             EXPECT_NEAR(s.surgeTimer, 0.9f - kFrame, kNear);
             EXPECT_TRUE(!s.dashHits && s.dashLevel && !s.dashHoming);
             EXPECT_NEAR(s.vel.z, 12.5f, kNear);
             EXPECT_EQ(s.vel.y, 0.0f);
         }},
        {11, false, {{S::Whoosh, 0.6f}}, {}, 2.2f,
         [](const PlayerState& s, const ZiroDarezaduza&) { EXPECT_NEAR(s.whirlpoolTimer, 1.4f - kFrame, kNear); }},
        {12, false, {{S::Zap, 1.0f}}, {}, 2.5f,
         [](const PlayerState& s, const ZiroDarezaduza& game) {
             EXPECT_EQ(s.lightningTimer, 0.35f);
             EXPECT_EQ(game.flashTimer, 0.12f);
         }},
        {13, true, {{S::Whoosh, 1.3f}}, {{S::Whoosh, 1.3f}}, 0.0f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_EQ(s.gusts, 1);
             EXPECT_NEAR(s.vel.y, 11.5f - kFall, kNear);
         }},
        {14, false, {{S::Whoosh, 1.2f}}, {}, 0.45f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_NEAR(s.dashTimer, 0.22f - kFrame, kNear);
             EXPECT_EQ(s.dashSpeed, 24.0f);
             EXPECT_TRUE(s.dashHits && s.dashLevel && !s.dashHoming);
         }},
        {15, false, {{S::Tick, 1.0f}}, {}, 9.0f,
         [](const PlayerState&, const ZiroDarezaduza& game) { EXPECT_EQ(game.slowTimer, 4.5f); }},
        {16, false, {{S::Teleport, 0.7f}}, {}, 3.0f,
         [](const PlayerState& s, const ZiroDarezaduza&) {
             EXPECT_NEAR(s.pos.x, 3.0f, kNear);
             EXPECT_NEAR(s.pos.z, 4.0f, kNear);
             EXPECT_TRUE(s.rewindTrail.empty());
             EXPECT_EQ(s.invulnerableTimer, 0.5f);
             EXPECT_EQ(s.vel.x, 0.0f);
         },
         [](PlayerState& s) { s.rewindTrail = {{3.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 1.0f}}; }},
        {17, false, {{S::Shield, 1.0f}}, {}, 6.0f,
         [](const PlayerState& s, const ZiroDarezaduza&) { EXPECT_TRUE(s.shield); }},
    };
    // A hero added to the table without a row fails here instead of going untested.
    ASSERT_EQ(int(rows.size()), heroCount());

    for (const AbilityRow& row : rows) {
        SCOPED_TRACE(heroTable()[std::size_t(row.hero)].abilityName);
        useHero(row.hero, row.inAir);
        if (row.setUp) row.setUp(hero());
        EXPECT_EQ(frameSounds(abilityPress()), row.firstSounds);
        // The cooldown reads its full value right after the pressing frame, so the countdown
        // starts on the next frame, as the second check's subtraction of one frame shows.
        EXPECT_EQ(hero().abilityCooldown, row.cooldown);
        row.afterFirst(hero(), game);

        EXPECT_EQ(frameSounds(abilityPress()), row.secondSounds);
        // std::max keeps the expected value of rows without a cooldown at zero instead of −kFrame.
        EXPECT_NEAR(hero().abilityCooldown, std::max(row.cooldown - kFrame, 0.0f), kNear);
    }
}

TEST_F(HeroAbilities, SpinDashChargeSetsItsSpeedAndLength) {
    struct Case {
        int heldFrames;
        float speed;
        float time;
    };
    // The press frame starts the charge; every further held frame adds 1.4/60 up to 1.
    for (const Case c : {Case{1, 15.0f, 0.45f}, Case{44, 26.0f, 0.7f}, Case{90, 26.0f, 0.7f}}) {
        useHero(0);
        frame(abilityPress());
        holdAbility(c.heldFrames - 1);
        // Releasing the button, an empty input, fires the dash with its whoosh in that frame, so
        // the timer has already lost one frame.
        EXPECT_EQ(frameSounds({}), (std::vector<PlayedSound>{{SoundId::Whoosh, 1.0f}})) << c.heldFrames;
        EXPECT_FALSE(hero().spinCharging);
        EXPECT_NEAR(hero().dashSpeed, c.speed, kNear) << c.heldFrames;
        EXPECT_NEAR(hero().dashTimer, c.time - kFrame, kNear) << c.heldFrames;
        EXPECT_TRUE(hero().dashHits && !hero().dashLevel && !hero().dashHoming);
    }
}

TEST_F(HeroAbilities, ChargingBrakesTurnsAtOnceAndNeitherJumpsNorSpins) {
    useHero(0);
    game.players[0].camera.yaw = 0.0f;
    hero().vel = {0.0f, 0.0f, 9.0f};
    frame(abilityPress());
    holdAbility(12);
    // Twelve held frames brake a run of 9 along z to a standstill.
    EXPECT_NEAR(lengthXZ(hero().vel), 0.0f, kNear);

    InputState turn;
    turn.abilityHeld = true;
    turn.moveX = -1.0f;  // toward +x at camera yaw 0
    frame(turn);
    // A single frame of turning input points the yaw fully along +x.
    EXPECT_NEAR(std::sin(hero().yaw), 1.0f, kNear);

    InputState tryMoves = jumpPress();
    tryMoves.abilityHeld = true;
    tryMoves.attackPressed = true;
    frame(tryMoves);
    // While charging, both a jump press and an attack press are ignored.
    EXPECT_TRUE(hero().onGround);
    EXPECT_EQ(hero().spinTimer, 0.0f);
    EXPECT_TRUE(hero().spinCharging);
}

TEST_F(HeroAbilities, ChargingOnGroundThatGoesAwayDropsTheCharge) {
    useHero(0);
    frame(abilityPress());
    holdAbility(20);
    // The floor is turned into a ghost under the charging hero.
    game.level.platforms[0].ghost = 1;  // the floor is gone
    holdAbility(2);
    EXPECT_FALSE(hero().spinCharging);
    EXPECT_EQ(hero().spinCharge, 0.0f);
    // Losing the ground drops the charge silently, and no dash starts.
    EXPECT_TRUE(frameSounds({}).empty());
    EXPECT_EQ(hero().dashTimer, 0.0f);
}

TEST_F(HeroAbilities, HomingWithoutATargetDashesAheadLevelForAFifthOfASecond) {
    // With no target in reach the dash runs level along the facing, +x at 24, for 0.2 s.
    useHero(5, true);
    hero().yaw = 1.5707964f;  // facing +x
    addEnemy(EnemyWalker, {0.0f, 5.0f - 0.5f + 0.55f, 11.2f});  // just out of reach of the chest
    frame(abilityPress());
    EXPECT_FALSE(hero().dashHoming);
    EXPECT_NEAR(hero().dashTimer, 0.2f - kFrame, kNear);
    EXPECT_NEAR(hero().vel.x, 24.0f, kNear);
    const float height = hero().pos.y;
    frames(5);
    // Five frames later the height is unchanged, so the dash cancels gravity.
    EXPECT_NEAR(hero().pos.y, height, kNear);
}

TEST_F(HeroAbilities, HomingDownTowardAnEnemyEndsOnLanding) {
    useHero(5, true, 4.0f);
    // The target lies below the floor, so the downward homing dash meets the floor before the
    // target.
    addEnemy(EnemyWalker, {4.0f, -3.0f, 4.0f}, -1);  // below the floor: the dash meets the floor first
    frame(abilityPress());
    EXPECT_TRUE(hero().dashHoming);
    EXPECT_LT(hero().vel.y, 0.0f);
    int landedAfter = 0;
    // The loop stops at 60 frames so that a hero who never lands fails instead of hanging.
    while (!hero().onGround && landedAfter < 60) {
        frame();
        ++landedAfter;
    }
    ASSERT_TRUE(hero().onGround);
    // 33 frames are the dash's full 0.55 s, so landing sooner shows the landing ended it.
    EXPECT_LT(landedAfter, 33);  // well before its 0.55 s ran out
    EXPECT_EQ(hero().dashTimer, 0.0f);
    EXPECT_FALSE(hero().dashHoming);
}

TEST_F(HeroAbilities, HomingPrefersAnOpenBossInItsReach) {
    useHero(5, true, 3.0f);
    addEnemy(EnemyWalker, {0.0f, 0.0f, -4.0f});
    const BossFight& fight = openBoss(0, {0.0f, 0.0f, 12.0f});
    const float size = bossRow(fight).size;
    // runAbility leaves the timer at its full 0.55, and no frame's time is taken off it here.
    runAbility(abilityPress());
    const Vec3 chest = chestOf(hero());
    // The aim point is the boss's position raised by its hover plus two of its sizes, and the
    // direction is taken from the hero's chest.
    const Vec3 aimedAt = fight.pos + Vec3{0.0f, fight.hover + 2.0f * size, 0.0f};
    EXPECT_TRUE(hero().dashHoming);
    EXPECT_NEAR(hero().dashTimer, 0.55f, kNear);
    const Vec3 expected = normalizeVec3(aimedAt - chest);
    EXPECT_NEAR(hero().dashDir.x, expected.x, kNear);
    EXPECT_NEAR(hero().dashDir.y, expected.y, kNear);
    EXPECT_NEAR(hero().dashDir.z, expected.z, kNear);

    // A boss that is not open is no target: the enemy behind is.
    useHero(5, true, 3.0f);
    // A moving boss is no target, so the walker behind at z −4 is chosen and the dash points
    // toward −z.
    game.bossFight->state = BossMoving;
    runAbility(abilityPress());
    EXPECT_LT(hero().dashDir.z, 0.0f);
}

TEST_F(HeroAbilities, RefusedPressesStartNoCooldown) {
    useHero(16);  // an empty rewind trail
    EXPECT_TRUE(frameSounds(abilityPress()).empty());
    // A refused press, here a rewind with an empty trail or a shield that is already up, plays
    // nothing and costs no cooldown.
    EXPECT_EQ(hero().abilityCooldown, 0.0f);

    useHero(17);
    hero().shield = true;
    EXPECT_TRUE(frameSounds(abilityPress()).empty());
    EXPECT_EQ(hero().abilityCooldown, 0.0f);
}

TEST_F(HeroAbilities, BubbleStartsFromTheGroundPopsAndThenRestsUntilLanding) {
    useHero(9);
    EXPECT_EQ(frameSounds(abilityPress()), (std::vector<PlayedSound>{{SoundId::Splash, 1.6f}}));
    frames(10);
    // A second press ten frames later pops the bubble early and ends its timer.
    EXPECT_EQ(frameSounds(abilityPress()), (std::vector<PlayedSound>{{SoundId::Poof, 1.5f}}));
    EXPECT_EQ(hero().bubbleTimer, 0.0f);
    frames(2);
    ASSERT_FALSE(hero().onGround);
    // After the pop, a press in the air does nothing until the hero lands again.
    EXPECT_TRUE(frameSounds(abilityPress()).empty());
    EXPECT_EQ(hero().bubbleTimer, 0.0f);
}

TEST_F(HeroAbilities, BubbleRunningOutPops) {
    useHero(9);
    frame(abilityPress());
    std::vector<PlayedSound> heard;
    // Frames run until the timer ends, at most 200; the sounds of the last frame are the pop.
    for (int i = 0; i < 200 && hero().bubbleTimer > 0.0f; ++i) heard = frameSounds({});
    EXPECT_EQ(heard, (std::vector<PlayedSound>{{SoundId::Poof, 1.5f}}));
}

TEST_F(HeroAbilities, TideSurgeSpendsTheAirUseEvenFromTheGround) {
    useHero(10);
    runAbility(abilityPress());
    EXPECT_TRUE(hero().airAbilityUsed);
    EXPECT_FALSE(hero().onGround);
    EXPECT_EQ(hero().platform, -1);

    // In the air a second surge waits for a landing, however long the cooldown has been over.
    useHero(10, true, 60.0f);
    frame(abilityPress());
    // 1.5 s of frames outlast the 1.4 s cooldown, so only the missing landing can refuse the next
    // press.
    frames(int(1.5f / kFrame));
    ASSERT_FALSE(hero().onGround);
    ASSERT_EQ(hero().abilityCooldown, 0.0f);
    EXPECT_TRUE(frameSounds(abilityPress()).empty());
    for (int i = 0; i < 600 && !hero().onGround; ++i) frame();
    ASSERT_TRUE(hero().onGround);
    EXPECT_EQ(frameSounds(abilityPress()), (std::vector<PlayedSound>{{SoundId::Splash, 1.0f}}));
}

TEST_F(HeroAbilities, AirDashesOncePerAirbornePhase) {
    // Rows 6 and 14 each spend the air use on their first press, and a minute of frames later,
    // with the cooldown gone, a second press in the same airborne phase is still refused.
    for (const int row : {6, 14}) {
        useHero(row, true, 60.0f);
        frame(abilityPress());
        EXPECT_TRUE(hero().airAbilityUsed) << row;
        frames(60);
        ASSERT_EQ(hero().abilityCooldown, 0.0f);
        EXPECT_TRUE(frameSounds(abilityPress()).empty()) << row;
    }
}

TEST_F(HeroAbilities, FlapsAndGustsPerAirbornePhase) {
    struct Case {
        int hero;
        int mastery;
        int allowed;
    };
    // Mastery 20 allows one more use per airborne phase for each of rows 2, 3 and 13.
    for (const Case c : {Case{2, 1, 4}, Case{2, 20, 5}, Case{3, 1, 3}, Case{3, 20, 4}, Case{13, 1, 2},
                         Case{13, 20, 3}}) {
        useHero(c.hero, true, 200.0f);
        hero().masteryLevel = c.mastery;
        int fired = 0;
        for (int i = 0; i < 8; ++i) {
            // An empty frame follows every press so that each press counts as new; eight presses
            // try more uses than any row allows.
            fired += frameSounds(abilityPress()).empty() ? 0 : 1;
            frame();
        }
        EXPECT_EQ(fired, c.allowed) << c.hero << " at mastery " << c.mastery;
    }

    useHero(13, true, 200.0f);
    frame(abilityPress());
    // Each further gust lifts 1 less than the one before: 11.5, then 10.5.
    EXPECT_NEAR(hero().vel.y, 11.5f - kFall, kNear);
    frame(abilityPress());
    EXPECT_NEAR(hero().vel.y, 10.5f - kFall, kNear);
}

TEST_F(HeroAbilities, GlideSinksSlowlyAndSlowerFromMasteryTwenty) {
    // Thirty held frames settle a fall of 10 to a steady sink of 2.2, or of 1.4 from mastery 20.
    for (const auto& [mastery, sink] : {std::pair{1, -2.2f}, std::pair{20, -1.4f}}) {
        useHero(1, true, 100.0f);
        hero().masteryLevel = mastery;
        hero().vel.y = -10.0f;
        holdAbility(30);
        EXPECT_NEAR(hero().vel.y, sink, kNear) << mastery;
    }
}

TEST_F(HeroAbilities, LightningAndWhirlpoolEraseShotsJustInsideTheirReach) {
    struct Case {
        int hero;
        float inside;
        float outside;
    };
    // Lightning erases shots between 8.9 and 9.1 from the chest, and the whirlpool between 3.4 and
    // 3.6; the two outside shots on ±x must survive in their order.
    for (const Case c : {Case{12, 8.9f, 9.1f}, Case{11, 3.4f, 3.6f}}) {
        useHero(c.hero);
        const Vec3 chest = chestOf(hero());
        game.enemyShots = {shotAt(chest + Vec3{c.outside, 0.0f, 0.0f}), shotAt(chest + Vec3{0.0f, 0.0f, c.inside}),
                           shotAt(chest + Vec3{-c.outside, 0.0f, 0.0f})};
        runAbility(abilityPress());
        // The whirlpool erases shots in its pull step rather than on the press, so one step is
        // run.
        if (c.hero == 11) game.updateWhirlpoolPull(kStep);
        ASSERT_EQ(game.enemyShots.size(), 2u) << c.hero;
        EXPECT_EQ(game.enemyShots[0].pos.x, chest.x + c.outside);
        EXPECT_EQ(game.enemyShots[1].pos.x, chest.x - c.outside);
    }

    // The whirlpool keeps swallowing shots while it runs, Lightning only as it strikes.
    useHero(11);
    runAbility(abilityPress());
    game.updateWhirlpoolPull(kStep);
    // A shot that appears after the first pull is still swallowed by the next, because the
    // whirlpool erases every step while it runs.
    game.enemyShots = {shotAt(chestOf(hero()) + Vec3{0.0f, 0.0f, 2.0f})};
    game.updateWhirlpoolPull(kStep);
    EXPECT_TRUE(game.enemyShots.empty());
}

TEST(ShotErasers, KeepTheOrderOfTheRest) {
    PlayerState state;
    std::vector<EnemyShot> shots(6);
    const float distances[] = {1.0f, 10.0f, 4.0f, 2.0f, 12.0f, 3.49f};
    for (int i = 0; i < 6; ++i) {
        shots[std::size_t(i)].pos = chestOf(state) + Vec3{distances[i], 0.0f, 0.0f};
        // life holds each shot's index, so the survivors' order can be read back.
        shots[std::size_t(i)].life = float(i);
    }
    std::vector<EnemyShot> lightning = shots;
    // Lightning erases the shots at 1, 4, 2 and 3.49, leaving 10 and 12 in order. The whirlpool
    // then takes 1, 2 and 3.49 from the full set, leaving 10, 4 and 12.
    EXPECT_EQ(eraseShotsNearLightning(lightning, state), 4);
    ASSERT_EQ(lightning.size(), 2u);
    EXPECT_EQ(lightning[0].life, 1.0f);
    EXPECT_EQ(lightning[1].life, 4.0f);

    EXPECT_EQ(eraseShotsNearWhirlpool(shots, state), 3);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].life, 1.0f);
    EXPECT_EQ(shots[1].life, 2.0f);
    EXPECT_EQ(shots[2].life, 4.0f);
}

TEST_F(HeroAbilities, LightningStrikesTheOpenBossWithoutMovingItsCaster) {
    useHero(12);
    BossFight& fight = openBoss(0, {0.0f, 0.0f, 10.0f});
    const int hp = fight.hp;
    hero().vel = {1.0f, 0.0f, 2.0f};
    runAbility(abilityPress());
    EXPECT_EQ(fight.hp, hp - 1);
    EXPECT_EQ(hero().vel, (Vec3{1.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(hero().onGround);
    EXPECT_EQ(hero().platform, 0);
    // The 24 particles are the boss's own hit burst; the strike adds none of its own.
    EXPECT_EQ(game.particles.size(), 24u);  // the boss's own hit burst, no golden one

    // Beyond 13 the strike misses.
    useHero(12);
    openBoss(0, {0.0f, 0.0f, 13.5f});
    runAbility(abilityPress());
    // The boss keeps its table hit count.
    EXPECT_EQ(game.bossFight->hp, bossRow(0).hits);
}

TEST_F(HeroAbilities, LightningStrikesEveryEnemyInReach) {
    useHero(12);
    // The enemy strike reaches between 8.5 and 9.5.
    const std::size_t inside = addEnemy(EnemyWalker, {0.0f, 0.0f, 8.5f});
    const std::size_t outside = addEnemy(EnemyWalker, {0.0f, 0.0f, 9.5f});
    runAbility(abilityPress());
    EXPECT_FALSE(enemy(inside).alive);
    EXPECT_TRUE(enemy(outside).alive);
}

TEST_F(HeroAbilities, WhirlpoolPullsSparksAndHitsAround) {
    useHero(11);
    PickupSpot near;
    near.pos = chestOf(hero()) + Vec3{6.0f, 0.0f, 0.0f};
    PickupSpot far = near;
    far.pos.x = chestOf(hero()).x + 7.5f;
    game.level.sparks = {near, far};
    const std::size_t close = addEnemy(EnemyWalker, {3.5f, 0.0f, 0.0f});
    const std::size_t away = addEnemy(EnemyWalker, {4.0f, 0.0f, 0.0f});
    runAbility(abilityPress());
    game.updateWhirlpoolPull(kStep);
    // The spark at 6 is pulled toward the chest at 12 per second, while the one at 7.5 is beyond
    // the pull and stays put.
    EXPECT_NEAR(game.level.sparks[0].pos.x, 6.0f - 12.0f * kStep, kNear);
    EXPECT_NEAR(game.level.sparks[1].pos.x, 7.5f, kNear);
    // The walker at 3.5 is struck, and the one at 4 is not.
    EXPECT_FALSE(enemy(close).alive);
    EXPECT_TRUE(enemy(away).alive);

    // It runs for 1.4 s of frames, then stops.
    useHero(11);
    frame(abilityPress());
    int running = 1;
    while (hero().whirlpoolTimer > 0.0f && running < 200) {
        frame();
        ++running;
    }
    // 84 frames are 1.4 s at 60 frames per second.
    EXPECT_NEAR(running, 84, 1);
}

TEST_F(HeroAbilities, BounceLandingThrowsTheHeroUpLikeALaunch) {
    useHero(4, true, 3.0f);
    frame(abilityPress());
    const std::size_t near = addEnemy(EnemyWalker, {2.0f, 0.0f, 0.0f});
    const std::size_t far = addEnemy(EnemyWalker, {3.4f, 0.0f, 0.0f});  // walks up to 0.4 closer meanwhile
    int frameCount = 0;
    while (hero().bounceSlam && frameCount < 60) {
        // A jump pressed during the slam must not survive into the landing, which clears the jump
        // buffer.
        frame(frameCount == 2 ? jumpPress() : InputState{});
        ++frameCount;
    }
    ASSERT_FALSE(hero().bounceSlam);
    EXPECT_FALSE(hero().onGround);
    EXPECT_EQ(hero().platform, -1);
    // The landing launches the hero up at 17, clears coyote time and the jump buffer, and plays
    // the boost sound once.
    EXPECT_NEAR(hero().vel.y, 17.0f, kNear);
    EXPECT_EQ(hero().coyoteTimer, 0.0f);
    EXPECT_EQ(hero().jumpBuffer, 0.0f);
    EXPECT_TRUE(hero().jumpCutDone);
    EXPECT_EQ(sounds.countOf(SoundId::Boost), 1);
    EXPECT_FALSE(enemy(near).alive);
    // The landing strikes the walker 2 away and misses the one that started at 3.4.
    EXPECT_TRUE(enemy(far).alive);
}

TEST_F(HeroAbilities, ASpringFromTheGroundIsNotCutShortByAJumpRightAfter) {
    useHero(7);
    frame(abilityPress());
    const float rising = hero().vel.y;
    frame(jumpPress());
    // A jump pressed right after the spring changes nothing but gravity, so the rise is not cut
    // short.
    EXPECT_NEAR(hero().vel.y, rising - kFall, kNear);
}

TEST_F(HeroAbilities, BlinkHitsWhatItLandsOn) {
    useHero(8);
    const std::size_t landing = addEnemy(EnemyWalker, {1.0f, 0.0f, 5.5f});
    const std::size_t above = addEnemy(EnemyWalker, {0.0f, 1.6f, 5.5f});
    runAbility(abilityPress());
    EXPECT_FALSE(enemy(landing).alive);
    // The blink lands at z 5.5 and strikes the walker there; the one raised 1.6 above it is
    // missed.
    EXPECT_TRUE(enemy(above).alive);
}

TEST_F(HeroAbilities, CooldownsRunFasterFromMasteryTwentyFive) {
    useHero(12);
    hero().masteryLevel = 25;
    frame(abilityPress());
    // At mastery 25 the 2.5 s cooldown runs 1.6 times faster, so it ends after 2.5/1.6 s of
    // frames, and two extra frames absorb rounding.
    frames(int(2.5f / 1.6f / kFrame) + 2);
    EXPECT_EQ(hero().abilityCooldown, 0.0f);
}

}  // namespace
