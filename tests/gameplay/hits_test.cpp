/*
 * Checks hurting the hero, hitting enemies, particle bursts and the boss power check. Every test
 * stands on the flat floor of radius 20 from useFlatLevel, with the hero at its middle. addEnemy
 * pushes a spawn into the level and returns a reference to it. Tests then pass that reference to
 * hitEnemy and read it back. Such a reference points into game.level.enemies, so it is used before
 * the next push.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/world_table.h"
#include "tests/gameplay/play_fixture.h"

namespace {

class Hits : public PlayFixture {
protected:
    // Each test begins with a fresh player state on the flat floor, one frame already stepped.
    void SetUp() override { useFlatLevel(); }

    // hp defaults to 1. Platform 0 is the flat floor, so any push is bounded by its radius.
    EnemySpawn& addEnemy(int kind, const Vec3& pos, int hp = 1, bool elite = false) {
        EnemySpawn enemy;
        enemy.kind = kind;
        enemy.pos = pos;
        enemy.hp = hp;
        enemy.elite = elite ? 1 : 0;
        enemy.platform = 0;
        game.level.enemies.push_back(enemy);
        // A reference into the enemies vector. A later push_back may move the elements, so it is
        // used up before the next addEnemy.
        return game.level.enemies.back();
    }
};

TEST_F(Hits, AShieldTakesTheFirstHitAndTheLastHeartTheSecond) {
    hero().hearts = 1;
    hero().shield = true;
    // The shield takes this hit instead of a heart. It also gives 1.0 s of invulnerability and
    // throws 16 particles.
    game.hurtPlayer({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(hero().hearts, 1);
    EXPECT_FALSE(hero().shield);
    EXPECT_FLOAT_EQ(hero().invulnerableTimer, 1.0f);
    EXPECT_EQ(game.particles.size(), 16u);

    game.hurtPlayer({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(hero().hearts, 1) << "still invulnerable";
    // Clearing the timer lets the next hit land.
    hero().invulnerableTimer = 0.0f;
    // Losing the last heart counts a fall and starts a 1.1 s death with 1.6 s of invulnerability.
    // The source is at x = 3 from the hero at the origin, so the knockback is -7 along x and 8 up.
    game.hurtPlayer({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(hero().hearts, 0);
    EXPECT_FLOAT_EQ(hero().deathTimer, 1.1f);
    EXPECT_EQ(game.falls, 1);
    EXPECT_FLOAT_EQ(hero().invulnerableTimer, 1.6f);
    EXPECT_EQ(hero().vel, Vec3(-7.0f, 8.0f, 0.0f)) << "knocked away from the source";
    EXPECT_FALSE(hero().onGround);
}

TEST_F(Hits, AHitFromStraightAboveKnocksTheHeroBackward) {
    hero().yaw = 0.5f;
    // A source straight overhead gives no horizontal direction, so the knockback runs backward
    // along yaw 0.5: sine on x, cosine on z, each scaled by -7.
    game.hurtPlayer(hero().pos + Vec3{0.0f, 2.0f, 0.0f});
    EXPECT_NEAR(hero().vel.x, -7.0f * std::sin(0.5f), 1e-5f);
    EXPECT_NEAR(hero().vel.z, -7.0f * std::cos(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(hero().vel.y, 8.0f);
}

TEST_F(Hits, HitsAreIgnoredWhileTheHeroIsProtected) {
    struct Case {
        const char* name;
        void (*protect)(ZiroDarezaduza&);
    };
    // Each case switches on one protection in a fresh level, and no case may cost a heart.
    const Case cases[] = {
        {"invulnerable", [](ZiroDarezaduza& g) { g.players[0].state.invulnerableTimer = 0.1f; }},
        {"dying", [](ZiroDarezaduza& g) { g.players[0].state.deathTimer = 0.5f; }},
        {"no damage", [](ZiroDarezaduza& g) { g.noDamage = true; }},
        {"form", [](ZiroDarezaduza& g) { g.players[0].state.form = true; }},
        {"domain", [](ZiroDarezaduza& g) { g.players[0].state.domainTimer = 3.0f; }},
        {"cheat", [](ZiroDarezaduza& g) {
             g.cheatInvincible = true;
             g.settings.debugMode = true;
         }},
    };
    for (const Case& c : cases) {
        // useFlatLevel resets the player but not the game-wide flags, so those are cleared by hand
        // before each case.
        useFlatLevel();
        game.noDamage = false;
        game.cheatInvincible = false;
        c.protect(game);
        game.hurtPlayer({1.0f, 0.0f, 0.0f});
        EXPECT_EQ(hero().hearts, 3) << c.name;
    }
    // The last case leaves the cheat and debug mode on. Choosing save slot 0 makes the hit land,
    // leaving 2 hearts.
    game.currentSlot = 0;
    game.hurtPlayer({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(hero().hearts, 2) << "the cheat protects only in a No Save game";
}

TEST_F(Hits, AnEliteRefusesEveryHitDuringItsCooldown) {
    // An elite with 2 hp at x = 2 from the hero at the origin.
    EnemySpawn& elite = addEnemy(EnemyWalker, {2.0f, 0.0f, 0.0f}, 2, true);
    game.hitEnemy(elite);
    EXPECT_EQ(elite.hp, 1);
    EXPECT_FLOAT_EQ(elite.hitCooldown, 0.3f);
    // The push is 1.2 along the line from the hero, taking x from 2.0 to 3.2.
    EXPECT_FLOAT_EQ(elite.pos.x, 3.2f) << "pushed away from the hero";
    game.hitEnemy(elite);
    EXPECT_TRUE(elite.alive) << "the defeating hit waits for the cooldown too";
    EXPECT_EQ(elite.hp, 1);
    // Clearing the cooldown by hand lets the defeating hit through.
    elite.hitCooldown = 0.0f;
    game.hitEnemy(elite);
    EXPECT_FALSE(elite.alive);
    // A defeat starts a 0.4 s death, counts one defeat and opens a combo of 1 lasting 2.5 s.
    EXPECT_FLOAT_EQ(elite.deathTimer, 0.4f);
    EXPECT_EQ(game.enemiesDefeated, 1);
    EXPECT_EQ(game.comboCount, 1);
    EXPECT_FLOAT_EQ(game.comboTimer, 2.5f);
}

TEST_F(Hits, APushStaysOnTheEnemysPlatform) {
    // At x = 19 on a floor of radius 20, a push of 1.2 would reach 20.2, past the 19.7 that the
    // push check allows, so the charger stays put.
    EnemySpawn& edge = addEnemy(EnemyCharger, {19.0f, 0.0f, 0.0f}, 3);
    game.hitEnemy(edge);
    EXPECT_FLOAT_EQ(edge.pos.x, 19.0f) << "1.2 further would leave the floor shrunk by 0.3";
    EXPECT_EQ(edge.state, 3) << "a charger is stunned";
    EXPECT_FLOAT_EQ(edge.stateTimer, 0.8f);
}

TEST_F(Hits, ASplitterLeavesTwoChildrenThatJoinAtTheFrameEnd) {
    // Facing yaw 0, the two children sit 0.8 to either side along x, at 4.2 and 5.8.
    EnemySpawn& splitter = addEnemy(EnemySplitter, {5.0f, 0.0f, 5.0f});
    splitter.yaw = 0.0f;
    game.hitEnemy(splitter);
    // The children wait in spawnedEnemies, and the level still holds only the parent until the
    // frame ends.
    ASSERT_EQ(game.spawnedEnemies.size(), 2u);
    const EnemySpawn& left = game.spawnedEnemies[0];
    const EnemySpawn& right = game.spawnedEnemies[1];
    EXPECT_EQ(left.pos, Vec3(4.2f, 0.0f, 5.0f));
    EXPECT_EQ(right.pos, Vec3(5.8f, 0.0f, 5.0f));
    EXPECT_FLOAT_EQ(left.phase, -0.3f);
    EXPECT_FLOAT_EQ(right.size, 0.38f);
    EXPECT_TRUE(left.splitChild && left.alive);
    EXPECT_EQ(game.level.enemies.size(), 1u);

    // One frame moves both children into the level after the parent, at indices 1 and 2.
    frame();
    ASSERT_EQ(game.level.enemies.size(), 3u);
    EXPECT_TRUE(game.spawnedEnemies.empty());
    game.hitEnemy(game.level.enemies[1]);
    EXPECT_FALSE(game.level.enemies[1].alive) << "one hit point";
    EXPECT_TRUE(game.spawnedEnemies.empty()) << "a child does not split again";
}

TEST_F(Hits, EliteDefeatsDropAHeartOneTimeInThree) {
    const int defeats = 600;
    // 600 elites of 1 hp each, so every hit is a defeat that may drop a heart.
    for (int i = 0; i < defeats; ++i) {
        EnemySpawn& elite = addEnemy(EnemyWalker, {1.0f, 0.0f, float(i)}, 1, true);
        game.hitEnemy(elite);
    }
    const int hearts = int(game.level.hearts.size());
    // One in three of 600 is 200. The band of 60 either side leaves room for random variation.
    EXPECT_GT(hearts, defeats / 3 - 60);
    EXPECT_LT(hearts, defeats / 3 + 60);
    // Each elite sits at height 0, so a heart at 1.0 hangs one unit above it.
    EXPECT_EQ(game.level.hearts.back().pos.y, 1.0f) << "hanging a unit above where it fell";
}

TEST_F(Hits, BurstsSprayUpwardWithinTheirSpeedAndLife) {
    // A count of 0 adds no particles.
    game.spawnBurst({1.0f, 2.0f, 3.0f}, packColor(10, 20, 30), 0, 5.0f, 0.1f, true);
    EXPECT_TRUE(game.particles.empty());

    // The last argument false turns gravity off for these particles, which the velocity check
    // after the loop relies on.
    game.spawnBurst({1.0f, 2.0f, 3.0f}, packColor(10, 20, 30), 400, 5.0f, 0.1f, false);
    ASSERT_EQ(game.particles.size(), 400u);
    float upward = 0.0f;
    for (const Particle& p : game.particles) {
        const float speed = lengthVec3(p.vel);
        // Speeds lie between half the given speed and the full 5.0. Lives lie between 0.5 and 0.9,
        // with maxLife equal to life at spawn.
        EXPECT_GE(speed, 2.5f - 1e-4f);
        EXPECT_LE(speed, 5.0f + 1e-4f);
        EXPECT_GE(p.life, 0.5f);
        EXPECT_LE(p.life, 0.9f);
        EXPECT_EQ(p.life, p.maxLife);
        EXPECT_EQ(p.color, packColor(10, 20, 30));
        upward += p.vel.y;
    }
    // A mean upward velocity above 1.0 shows the spray leans up.
    EXPECT_GT(upward / 400.0f, 1.0f) << "mostly upward";

    const Vec3 vel = game.particles[0].vel;
    game.updateParticles(0.25f);
    EXPECT_EQ(game.particles[0].vel, vel) << "without gravity a particle keeps its speed";
}

TEST_F(Hits, OnlyTheNewestSixHundredParticlesStay) {
    // 650 particles, 50 more than the 600 that are kept.
    game.spawnBurst({}, packColor(1, 1, 1), 650, 1.0f, 0.1f, true);
    // The newest gets a long life and an early one a life that ends in this update. After trimming
    // to 600, the newest must still be last, aged by 0.01.
    game.particles.back().life = 5.0f;
    game.particles[3].life = 0.001f;
    const Particle newest = game.particles.back();
    game.updateParticles(0.01f);
    ASSERT_EQ(game.particles.size(), 600u);
    EXPECT_FLOAT_EQ(game.particles.back().life, newest.life - 0.01f);

    game.particles.resize(3);
    // A life of 0.02 in an update of exactly 0.02 ends, so that particle is removed rather than
    // kept at zero.
    game.particles[1].life = 0.02f;
    game.updateParticles(0.02f);
    EXPECT_EQ(game.particles.size(), 2u) << "a particle never outlives its life";
}

TEST_F(Hits, APowerOnTheBossKeepsTheHerosMotion) {
    EXPECT_FALSE(game.powerHitsBoss()) << "no fight";
    // A fight state now exists, but the boss cannot be hit yet. The refused power must leave
    // velocity and particles untouched.
    game.bossFight.emplace();
    hero().vel = {1.0f, 2.0f, 3.0f};
    EXPECT_FALSE(game.powerHitsBoss()) << "the boss cannot be hit yet";
    EXPECT_EQ(hero().vel, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(game.particles.empty());
}

}  // namespace
