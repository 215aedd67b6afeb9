/*
 * Checks what a single contact between the hero and one enemy on the flat test level does, through
 * touchEnemy, shieldBump or a step of updateEnemies. The table test rebuilds the level for every
 * row, places the hero, lets the row's lambda adjust timers or enemy fields, makes the contact and
 * then sorts the result. The enemy's alive flag, its hit points, the hero's hearts and the enemy's
 * hit cooldown decide that result. The remaining tests follow a stomp's reset of the hero's air
 * state, a shield bump's launch with its sound, burst and one-time hint, an elite's cooldown under
 * a held spin, and which of two players a shield faces.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/gameplay/enemy_fixture.h"

namespace {

// Adds no members: it only gives these tests their own suite name on top of EnemyFixture's sound
// log and flat level.
class EnemyContact : public EnemyFixture {};

// Stomped and Defeated both mean the enemy died; the loop tells them apart only by the hero's
// upward bounce speed.
enum class Outcome { Nothing, Defeated, LostHitPoint, HeroHurt, Bumped, Stomped };

// Comparing names instead of enum values makes a failing EXPECT_EQ print readable words; "?" is
// reached only for a value outside the enum.
const char* outcomeName(Outcome o) {
    switch (o) {
    case Outcome::Nothing: return "nothing";
    case Outcome::Defeated: return "defeated";
    case Outcome::LostHitPoint: return "lost a hit point";
    case Outcome::HeroHurt: return "hero hurt";
    case Outcome::Bumped: return "bumped";
    case Outcome::Stomped: return "stomped";
    }
    return "?";
}

// One contact between an enemy at the origin (facing +z) and the hero, settled alone.
TEST_F(EnemyContact, WhoHitsWhom) {
    // set runs after the hero and enemy are placed and before the contact, so a row can change any
    // timer or enemy field that the contact reads.
    struct Case {
        const char* what;
        int kind;
        Vec3 heroAt;
        Vec3 heroVel;
        std::function<void(ZiroDarezaduza&, PlayerState&, EnemySpawn&)> set;
        Outcome outcome;
    };
    // The plain spin shared by most spin rows; 0.3 only has to be above zero for the spin to count
    // as active.
    auto spin = [](ZiroDarezaduza&, PlayerState& s, EnemySpawn&) { s.spinTimer = 0.3f; };
    auto none = [](ZiroDarezaduza&, PlayerState&, EnemySpawn&) {};
    // Sets all 60 low bits of the relic mask at index kSaveSlotCount and spins, so the reach rows
    // can compare the same distance with and without relics.
    auto allRelics = [](ZiroDarezaduza& g, PlayerState& s, EnemySpawn&) {
        g.relicMasks[kSaveSlotCount] = (std::int64_t(1) << 60) - 1;
        s.spinTimer = 0.3f;
    };
    const Vec3 still{};
    // A fall of 5 per second counts as a stomp, while the 0.5 of the slow-fall and charger rows
    // does not.
    const Vec3 falling{0.0f, -5.0f, 0.0f};
    // The enemy faces +z, so a hero at +z stands in front of a shield and a hero at -z behind it.
    // Touch rows put the hero 0.5 to the side and stomp rows put it 0.6 above. The reach rows
    // bracket each limit: a spin reaches 1.8 but not 2.3, relics stretch that to 2.3 but not 2.9,
    // and a shield's front bumps at 1.2 but only watches at 1.5.
    const Case cases[] = {
        {"a plain touch hurts the hero", EnemyWalker, {0.5f, 0.0f, 0.0f}, still, none, Outcome::HeroHurt},
        {"not while invulnerable", EnemyWalker, {0.5f, 0.0f, 0.0f}, still,
         [](ZiroDarezaduza&, PlayerState& s, EnemySpawn&) { s.invulnerableTimer = 0.2f; }, Outcome::Nothing},
        {"a stomp defeats and bounces", EnemyWalker, {0.0f, 0.6f, 0.2f}, falling, none, Outcome::Stomped},
        {"a slow fall is no stomp", EnemyWalker, {0.0f, 0.6f, 0.2f}, {0.0f, -0.5f, 0.0f}, none, Outcome::HeroHurt},
        {"a spin defeats", EnemyWalker, {0.5f, 0.0f, 0.0f}, still, spin, Outcome::Defeated},
        {"an attacking dash defeats", EnemyWalker, {0.5f, 0.0f, 0.0f}, still,
         [](ZiroDarezaduza&, PlayerState& s, EnemySpawn&) {
             s.dashTimer = 0.2f;
             s.dashHits = true;
         },
         Outcome::Defeated},
        {"a dash that does not hit hurts", EnemyWalker, {0.5f, 0.0f, 0.0f}, still,
         [](ZiroDarezaduza&, PlayerState& s, EnemySpawn&) { s.dashTimer = 0.2f; }, Outcome::HeroHurt},
        {"a surge defeats", EnemyWalker, {0.5f, 0.0f, 0.0f}, still,
         [](ZiroDarezaduza&, PlayerState& s, EnemySpawn&) { s.surgeTimer = 0.2f; }, Outcome::Defeated},
        {"an elite stomped loses one hit point", EnemyWalker, {0.0f, 0.6f, 0.2f}, falling,
         [](ZiroDarezaduza&, PlayerState&, EnemySpawn& e) {
             e.hp = 3;
             e.elite = 1;
         },
         Outcome::LostHitPoint},
        {"a shield spun from the front bumps", EnemyShield, {0.0f, 0.0f, 0.8f}, still, spin, Outcome::Bumped},
        {"a shield spun from behind falls", EnemyShield, {0.0f, 0.0f, -0.8f}, still, spin, Outcome::Defeated},
        {"a shield spun from the side falls", EnemyShield, {0.8f, 0.0f, 0.0f}, still, spin, Outcome::Defeated},
        {"a shield spun from straight above bumps", EnemyShield, {0.0f, 0.9f, 0.0f}, still, spin, Outcome::Bumped},
        {"a shield stomped falls", EnemyShield, {0.0f, 0.6f, 0.3f}, falling, none, Outcome::Stomped},
        {"a shield touched from the front hurts", EnemyShield, {0.0f, 0.0f, 0.8f}, still, none, Outcome::HeroHurt},
        {"a shield in its bump cooldown holds", EnemyShield, {0.0f, 0.0f, 0.8f}, still,
         [](ZiroDarezaduza&, PlayerState& s, EnemySpawn& e) {
             s.spinTimer = 0.3f;
             e.hitCooldown = 0.2f;
         },
         Outcome::Nothing},
        {"a dazed charger falls to a slow landing", EnemyCharger, {0.0f, 0.9f, 0.0f}, {0.0f, -0.5f, 0.0f},
         [](ZiroDarezaduza&, PlayerState&, EnemySpawn& e) { e.state = 3; }, Outcome::Defeated},
        {"a charger that is not dazed hurts", EnemyCharger, {0.0f, 0.9f, 0.0f}, {0.0f, -0.5f, 0.0f}, none,
         Outcome::HeroHurt},
        {"a spin reaches 1.9", EnemyWalker, {1.8f, 0.0f, 0.0f}, still, spin, Outcome::Defeated},
        {"but not 2.3", EnemyWalker, {2.3f, 0.0f, 0.0f}, still, spin, Outcome::Nothing},
        {"with 60 relics it reaches 2.3", EnemyWalker, {2.3f, 0.0f, 0.0f}, still, allRelics, Outcome::Defeated},
        {"and not 2.9", EnemyWalker, {2.9f, 0.0f, 0.0f}, still, allRelics, Outcome::Nothing},
        {"a shield's front within size + 0.7 of a spin bumps", EnemyShield, {0.0f, 0.0f, 1.2f}, still, spin,
         Outcome::Bumped},
        {"a shield's front farther off only watches", EnemyShield, {0.0f, 0.0f, 1.5f}, still, spin, Outcome::Nothing},
        {"a shield's back within the spin's reach falls", EnemyShield, {0.0f, 0.0f, -1.8f}, still, spin,
         Outcome::Defeated},
        {"a dying hero touches nothing", EnemyWalker, {0.0f, 0.6f, 0.2f}, falling,
         [](ZiroDarezaduza&, PlayerState& s, EnemySpawn&) { s.deathTimer = 0.5f; }, Outcome::Nothing},
    };

    // Every row starts from a fresh flat level with only its own enemy and no relics, so no
    // defeat, lost heart or relic from an earlier row carries over.
    for (const Case& c : cases) {
        useFlatLevel();
        game.level.enemies.clear();
        game.relicMasks = {0, 0, 0, 0};
        const std::size_t i = addEnemy(c.kind, {0.0f, 0.0f, 0.0f});
        hero().pos = c.heroAt;
        hero().vel = c.heroVel;
        // Every row is settled with the hero off the ground, whatever its height.
        hero().onGround = false;
        c.set(game, hero(), enemy(i));
        // Read after set, so an elite's raised hit points become the baseline that a lost hit
        // point is measured against.
        const int hp = enemy(i).hp;
        game.touchEnemy(i);

        // The order of the checks decides ties: a death comes before a lost hit point, a hurt hero
        // and a bump. A stomp is recognised by the hero's vertical speed being exactly 11, and a
        // bump by the hit cooldown being exactly 0.4, the value the bump test below expects.
        Outcome seen = Outcome::Nothing;
        if (!enemy(i).alive) {
            seen = hero().vel.y == 11.0f ? Outcome::Stomped : Outcome::Defeated;
        } else if (enemy(i).hp < hp) {
            seen = Outcome::LostHitPoint;
        } else if (hero().hearts < 3) {
            seen = Outcome::HeroHurt;
        } else if (enemy(i).hitCooldown == 0.4f) {
            seen = Outcome::Bumped;
        }
        EXPECT_EQ(outcomeName(seen), outcomeName(c.outcome)) << c.what;
        // An elite that survives the stomp must still throw the hero up at the stomp's bounce
        // speed.
        if (c.outcome == Outcome::LostHitPoint) {
            EXPECT_EQ(hero().vel.y, 11.0f) << c.what << ": the hero bounces";
        }
    }
}

// The hero arrives with its jump cut still pending, its air spin and air ability spent and a
// homing dash running. A stomp must undo all of these so the hero can act again in the air.
TEST_F(EnemyContact, AStompBounceRestoresTheAirMovesAndEndsAHomingDash) {
    const std::size_t i = addEnemy(EnemyWalker, {0.0f, 0.0f, 0.0f});
    hero().pos = {0.0f, 0.6f, 0.0f};
    hero().vel = {2.0f, -6.0f, 0.0f};
    hero().onGround = false;
    hero().jumpCutDone = false;
    hero().airSpinUsed = true;
    hero().airAbilityUsed = true;
    hero().dashTimer = 0.3f;
    hero().dashHoming = true;
    game.touchEnemy(i);
    EXPECT_FALSE(enemy(i).alive);
    EXPECT_EQ(hero().vel.y, 11.0f);
    EXPECT_TRUE(hero().jumpCutDone);
    EXPECT_FALSE(hero().airSpinUsed);
    EXPECT_FALSE(hero().airAbilityUsed);
    EXPECT_EQ(hero().dashTimer, 0.0f);
    EXPECT_FALSE(hero().dashHoming);
}

// shieldBump is called directly, so this test measures the bump alone and does not depend on the
// reach rules in touchEnemy.
TEST_F(EnemyContact, AShieldBumpThrowsTheHeroBackOncePerPointFourAndHintsOncePerLevel) {
    const std::size_t shield = addEnemy(EnemyShield, {0.0f, 0.0f, 0.0f});
    hero().pos = {0.0f, 0.0f, 0.8f};
    hero().onGround = true;
    hero().platform = 0;
    hero().coyoteTimer = 0.1f;
    hero().jumpBuffer = 0.1f;
    hero().dashTimer = 0.2f;
    game.shieldBump(enemy(shield));
    // The hero stands 0.8 in front along +z, so it is thrown straight back along +z at 10 and up
    // at 5.
    EXPECT_TRUE(nearVec(hero().vel, {0.0f, 5.0f, 10.0f}));
    EXPECT_FALSE(hero().onGround);
    EXPECT_EQ(hero().platform, -1);
    EXPECT_EQ(hero().dashTimer, 0.0f);
    // Clearing the coyote time and the jump buffer keeps a buffered or late jump from cancelling
    // the launch on the next frame.
    EXPECT_EQ(hero().coyoteTimer, 0.0f) << "a bump is a launch: no late ground jump";
    EXPECT_EQ(hero().jumpBuffer, 0.0f);
    EXPECT_FLOAT_EQ(enemy(shield).hitCooldown, 0.4f);
    EXPECT_TRUE(played(SoundId::Shield, 0.8f));
    ASSERT_EQ(game.particles.size(), 10u);
    // The first of the ten burst particles sits 0.8 above the shield's feet and 0.6 along +z,
    // between the shield and the hero.
    EXPECT_EQ(game.particles[0].pos, Vec3(0.0f, 0.8f, 0.6f)) << "the burst is at the shield";
    EXPECT_EQ(game.hintText, "Its shield blocks you from the front. Get behind it, or jump on it!");
    EXPECT_FLOAT_EQ(game.hintTimer, 3.0f);

    // The velocity is zeroed so that an unchanged zero shows the second call was refused by the
    // 0.4 cooldown.
    hero().vel = {};
    game.shieldBump(enemy(shield));
    EXPECT_EQ(hero().vel, Vec3{}) << "a second touch within 0.4 s does not bump";
    enemy(shield).hitCooldown = 0.0f;
    game.hintTimer = 0.0f;
    // From straight above the horizontal direction is zero; the bump keeps only the upward 5 and
    // must not normalise a zero vector.
    hero().pos = {0.0f, 2.0f, 0.0f};
    game.shieldBump(enemy(shield));
    EXPECT_TRUE(nearVec(hero().vel, {0.0f, 5.0f, 0.0f})) << "from straight above: no direction, never NaN";
    // The hint timer was zeroed by hand, and it stays zero because the hint was already shown on
    // this level.
    EXPECT_EQ(game.hintTimer, 0.0f) << "the hint shows once per level";

    game.twoPlayerMode = true;
    // The shown flag is cleared again so that a second hint could appear; it stays clear because
    // the bump now comes from player 2.
    game.shieldHintShown = false;
    enemy(shield).hitCooldown = 0.0f;
    game.makePlayerCurrent(1);
    game.shieldBump(enemy(shield));
    EXPECT_FALSE(game.shieldHintShown) << "only player 1's first bump hints";
}

// The spin's own body contact and its reach both try every frame; the elite's cool-down
// lets only one of them land in the first 0.3 s.
TEST_F(EnemyContact, AnEliteUnderAHeldSpinLosesOneHitPointInItsFirstPointThreeSeconds) {
    // A small solid stand just under the turret, so the turret starts on a platform of its own.
    const int stand = addPlatform(game.level, {1.2f, 0.0f, 0.0f}, 0.4f, 0.4f, 0.0f, true, PlatformSolid);
    const std::size_t elite = addEnemy(EnemyTurret, {1.2f, 0.0f, 0.0f}, stand);
    enemy(elite).hp = 3;
    enemy(elite).elite = 1;
    InputState attack;
    attack.attackPressed = true;
    // Only this frame presses attack; the frames after it send no input while the spin keeps
    // running on its timer.
    frame(attack);
    ASSERT_GT(hero().spinTimer, 0.0f);
    EXPECT_EQ(enemy(elite).hp, 2) << "the first frame's hit lands";
    int frames = 1;
    // The loop stops at the second hit, or at 24 frames so that a missing hit fails instead of
    // spinning forever. 19 frames is the pressing frame plus 18 frames of 1/60 s, which is 0.3 s.
    while (enemy(elite).hp == 2 && frames < 24) {
        frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 19, 1) << "the next hit lands once 0.3 s have passed";
    EXPECT_EQ(enemy(elite).hp, 1);
    EXPECT_GT(hero().spinTimer, 0.0f) << "still within the same spin";
    EXPECT_EQ(enemy(elite).pos, Vec3(1.2f, 0.0f, 0.0f)) << "its small stand keeps it from being pushed";
}

TEST_F(EnemyContact, FromBehindNeedsASecondPlayerTheShieldIsNotWatching) {
    game.twoPlayerMode = true;
    const std::size_t shield = addEnemy(EnemyShield, {0.0f, 0.0f, 0.0f});
    // Player 1 stands 1.8 behind the shield and spins, and player 2 stands 1.0 in front, so player
    // 2 is the nearer of the two.
    placeHero({0.0f, 0.0f, -1.8f}, true, 0);
    placeHero({0.0f, 0.0f, 1.0f}, true, 1);
    hero(0).spinTimer = 0.3f;
    game.noDamage = true;
    game.updateEnemies(kStep);
    // A yaw of 0 faces +z, toward player 2, which leaves player 1's spin landing on the shield's
    // back.
    EXPECT_NEAR(enemy(shield).yaw, 0.0f, 1e-5f) << "it faces player 2, the nearer";
    EXPECT_FALSE(enemy(shield).alive) << "player 1's spin from behind defeats it";

    // The second half repeats the setup with a single player on a freshly built level.
    useFlatLevel();
    game.level.enemies.clear();
    const std::size_t alone = addEnemy(EnemyShield, {0.0f, 0.0f, 0.0f});
    game.twoPlayerMode = false;
    placeHero({0.0f, 0.0f, -1.0f});
    hero().spinTimer = 0.3f;
    game.updateEnemies(kStep);
    // With one player the shield turns to face that hero, so a spin from -z meets the front and
    // only bumps, which sets the 0.4 cooldown.
    EXPECT_TRUE(enemy(alone).alive) << "alone, the hero is always in front of it";
    EXPECT_FLOAT_EQ(enemy(alone).hitCooldown, 0.4f);
}

}  // namespace
