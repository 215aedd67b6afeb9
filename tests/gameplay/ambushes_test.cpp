/*
 * Tests for platform ambushes. Landing on an ambush platform locks living players inside it and
 * starts sending rings of enemies in waves. Each wave waits until every enemy tagged 1000 from the
 * last one is gone, and a single reward follows the last wave. ChapterAmbush plays chapter 12's
 * own level ambush through full frames with two players and checks hints, sounds, the test log,
 * wave sizes and kinds, and the reward. Ambush builds two hand-made platforms, a turned box and a
 * disc, and calls updateAmbushes and spawnAmbushWave directly with chosen time steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "audio/sound_log.h"
#include "tests/gameplay/enemy_fixture.h"

namespace {

// Enemy i of wave k (both counted from 0) in chapter 12 is expected to be kWaveKinds[(12 + 3k + i)
// % 8]. For example, wave 0 enemy 0 gives index 4, EnemyWalker, and wave 1 enemy 2 gives 17 % 8 =
// 1, EnemyCharger.
constexpr int kWaveKinds[8] = {EnemyShield, EnemyCharger, EnemySplitter, EnemySniper,
                               EnemyWalker, EnemyHopper,  EnemyShield,   EnemyCharger};

// Reads the whole file in one piece, so the test log can be compared as a single string.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Chapter 12's own ambush, played through the gameplay step with two players.
class ChapterAmbush : public PlayFixture {
protected:
    // The sound log and test log are attached before startLevel so that nothing the level does is
    // missed. Marking mastery as loaded keeps these sixteen zeros rather than loading saved
    // experience over them.
    void SetUp() override {
        game.soundLog = &sounds;
        game.testMode = true;
        logPath = folder.root() + "/ambush.log";
        game.testLog.open(logPath);
        game.masteryXp.assign(16, 0);
        game.masteryLoaded = true;
        game.startLevel(12, 0);
        // Only the ambush's own enemies should exist, so every tag-1000 enemy found later belongs
        // to a wave.
        game.level.enemies.clear();
        game.level.sparks.clear();
        game.twoPlayerMode = true;
        game.players[0].hero = 0;
        game.players[1].hero = 1;
        // Player 2 starts as a copy of player 1, at the same spot.
        game.players[1].state = game.players[0].state;
        // The test below relies on chapter 12 having exactly one ambush of three waves.
        ASSERT_EQ(game.level.ambushes.size(), 1u);
        ASSERT_EQ(game.level.ambushes[0].waves, 3);
        // Two frames let the level settle. Clearing afterwards leaves only the sounds the ambush
        // makes.
        frames(2);
        sounds.clear();
    }

    AmbushSpot& ambush() { return game.level.ambushes[0]; }
    // The ambush's platform, looked up by the index the ambush stores.
    const Platform& ground() const { return game.level.platforms[std::size_t(game.level.ambushes[0].platform)]; }

    // Frames with both heroes kept from harm, so that only the ambush decides.
    void guardedFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Invulnerability is topped up every frame, so no hit or death can change the outcome.
            hero(0).invulnerableTimer = hero(1).invulnerableTimer = 10.0f;
            frame();
        }
    }

    // Indices of living wave enemies, found by their tag of 1000.
    std::vector<std::size_t> ambushEnemies() const {
        std::vector<std::size_t> found;
        for (std::size_t e = 0; e < game.level.enemies.size(); ++e)
            if (game.level.enemies[e].tag == 1000 && game.level.enemies[e].alive) found.push_back(e);
        return found;
    }

    // Kills the whole current wave at once. Dead enemies stay in the list, only marked not alive.
    void defeatWave() {
        for (EnemySpawn& enemy : game.level.enemies)
            if (enemy.tag == 1000) enemy.alive = 0;
    }

    // Pitches are compared exactly because the game plays them as fixed constants.
    bool played(SoundId id, float pitch) const {
        return std::any_of(sounds.played.begin(), sounds.played.end(),
                           [&](const PlayedSound& s) { return s.id == id && s.pitch == pitch; });
    }

    SoundLog sounds;
    std::string logPath;
};

TEST_F(ChapterAmbush, ThreeGrowingWavesThenTheRewardOnce) {
    const int platform = ambush().platform;
    // Starting just above the platform top makes the hero land within the next frames, and landing
    // is what sets off the ambush.
    hero(0).pos = ground().pos + Vec3{0.0f, 0.02f, 0.0f};
    hero(0).vel = {};
    guardedFrames(3);
    ASSERT_TRUE(ambush().active);
    EXPECT_EQ(game.hintText, "AMBUSH!  Beat every wave to get out");
    EXPECT_TRUE(played(SoundId::Alarm, 1.0f));
    EXPECT_EQ(fileText(logPath), "  ambush on platform " + std::to_string(platform) + "\n");

    const int hearts = int(game.level.hearts.size());
    const int sparks = game.sparks;
    const Vec3 centre = ground().pos;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("wave " + std::to_string(k + 1));
        game.level.enemies.shrink_to_fit();
        // The first wave waits about 0.9 s after the ambush starts, while later waves come about
        // 1.2 s after the previous one falls. Each frame count is chosen to run just past that
        // wait.
        guardedFrames(k == 0 ? 56 : 74);
        const std::vector<std::size_t> wave = ambushEnemies();
        // Chapter 12 gives 4, 5 and 6 enemies for waves 1 to 3.
        ASSERT_EQ(int(wave.size()), 4 + k) << "3 + k, one more from chapter 10 on";
        EXPECT_EQ(ambush().wavesSpawned, k + 1);
        if (k > 0) {
            EXPECT_EQ(game.hintText, "Wave " + std::to_string(k + 1) + " / 3");
        }
        for (std::size_t i = 0; i < wave.size(); ++i) {
            const EnemySpawn& enemy = game.level.enemies[wave[i]];
            EXPECT_EQ(enemy.kind, kWaveKinds[(12 + 3 * k + int(i)) % 8]);
            EXPECT_EQ(enemy.platform, platform);
            // An elite has 2 hp and is 1.25 times the normal size: 0.55 × 1.25 = 0.6875.
            EXPECT_EQ(enemy.hp, enemy.elite ? 2 : 1);
            EXPECT_FLOAT_EQ(enemy.size, enemy.elite ? 0.6875f : 0.55f);
        }
        EXPECT_FALSE(ambush().beaten);
        defeatWave();
    }

    // The reward is expected in the window between 68 and 74 frames after the last wave is killed.
    guardedFrames(68);
    EXPECT_FALSE(ambush().beaten) << "1.2 s after the last wave fell";
    guardedFrames(6);
    ASSERT_TRUE(ambush().beaten);
    EXPECT_EQ(int(game.level.hearts.size()), hearts + 1);
    EXPECT_TRUE(nearVec(game.level.hearts.back().pos, centre + Vec3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(game.sparks, sparks + 15);
    EXPECT_EQ(game.hintText, "Ambush beaten!  +15 sparks");
    EXPECT_TRUE(played(SoundId::Fanfare, 1.0f));
    // Each local player's hero gains 60 mastery, and player 0 is current again afterwards.
    EXPECT_EQ(game.masteryXp[0], 60);
    EXPECT_EQ(game.masteryXp[1], 60) << "player 2's hero gains its own";
    EXPECT_EQ(game.currentPlayerIndex, 0);
    EXPECT_EQ(fileText(logPath),
              "  ambush on platform " + std::to_string(platform) + "\n  ambush beaten\n");

    // Two more seconds of frames must bring neither a second reward nor a fresh wave.
    guardedFrames(120);
    EXPECT_EQ(int(game.level.hearts.size()), hearts + 1) << "once";
    EXPECT_EQ(game.sparks, sparks + 15);
    EXPECT_TRUE(ambushEnemies().empty());
}

// Hand-made ambushes on the flat level, driven one step at a time.
class Ambush : public EnemyFixture {
protected:
    // The box has sides 4 and 3 and is turned by 0.5. The disc is round with size 4. Ambush 0 sits
    // on the box and ambush 1 on the disc, each with two waves. Chapter 12 fixes the wave sizes
    // and the elite rate.
    void SetUp() override {
        EnemyFixture::SetUp();
        game.currentChapter = 12;
        box = addPlatform(game.level, {10.0f, 2.0f, 0.0f}, 4.0f, 3.0f, 0.5f, false, PlatformSolid);
        disc = addPlatform(game.level, {-10.0f, 2.0f, 0.0f}, 4.0f, 4.0f, 0.0f, true, PlatformSolid);
        for (const int p : {box, disc}) {
            AmbushSpot spot;
            spot.platform = p;
            spot.waves = 2;
            game.level.ambushes.push_back(spot);
        }
        sounds.clear();
    }

    // Places the hero on the ground at the platform's centre and records the platform, which is
    // what the landing check looks for.
    void standOn(int platform, int player = 0) {
        placeHero(game.level.platforms[std::size_t(platform)].pos, true, player);
        hero(player).platform = platform;
    }

    int box = -1;
    int disc = -1;
};

TEST_F(Ambush, OneAtATimeAndNeverDuringAnArenaFight) {
    game.arenaFightOn = true;
    standOn(box);
    game.updateAmbushes(kStep);
    EXPECT_FALSE(game.level.ambushes[0].active) << "not during an arena fight";

    game.arenaFightOn = false;
    hero().deathTimer = 0.5f;
    game.updateAmbushes(kStep);
    EXPECT_FALSE(game.level.ambushes[0].active) << "not for a dying player";

    hero().deathTimer = 0.0f;
    hero().onGround = false;
    game.updateAmbushes(kStep);
    EXPECT_FALSE(game.level.ambushes[0].active) << "only on landing";

    hero().onGround = true;
    game.updateAmbushes(kStep);
    ASSERT_TRUE(game.level.ambushes[0].active);
    // A fresh ambush waits 0.9 s before its first wave and shows its hint for 3 s.
    EXPECT_FLOAT_EQ(game.level.ambushes[0].waveTimer, 0.9f);
    EXPECT_FLOAT_EQ(game.hintTimer, 3.0f);

    game.twoPlayerMode = true;
    standOn(disc, 1);
    game.updateAmbushes(kStep);
    EXPECT_FALSE(game.level.ambushes[1].active) << "no second ambush while one runs";
}

TEST_F(Ambush, TheLockHoldsLivingPlayersInsideTheShrunkenPlatform) {
    game.twoPlayerMode = true;
    standOn(box);
    game.updateAmbushes(kStep);
    ASSERT_TRUE(game.level.ambushes[0].active);

    // The box is 4 by 3 turned by 0.5: held within 3.2 across and 2.2 along its own axes.
    const Platform& p = game.level.platforms[std::size_t(box)];
    // Turns a world position into the platform's own axes by rotating its offset by the yaw. The
    // world lambda is the inverse, so local(world(x, z)) gives back (x, z).
    auto local = [&](const Vec3& w) {
        const float dx = w.x - p.pos.x, dz = w.z - p.pos.z;
        return Vec3{dx * std::cos(p.yaw) - dz * std::sin(p.yaw), 0.0f, dx * std::sin(p.yaw) + dz * std::cos(p.yaw)};
    };
    auto world = [&](float x, float z) {
        return Vec3{p.pos.x + x * std::cos(p.yaw) + z * std::sin(p.yaw), p.pos.y,
                    p.pos.z + z * std::cos(p.yaw) - x * std::sin(p.yaw)};
    };
    struct Case {
        const char* what;
        Vec3 at;
        bool dead;
        Vec3 heldLocal;
        bool held;
    };
    // Sideways positions are clamped onto the shrunken rectangle, and a corner clamps on both
    // axes. A hero up to 1.5 below the top is still held, but at 1.6 below, or while dying, the
    // hero is left alone.
    const Case cases[] = {
        {"outside across", world(6.0f, 1.0f), false, {3.2f, 0.0f, 1.0f}, true},
        {"outside along", world(-1.0f, -5.0f), false, {-1.0f, 0.0f, -2.2f}, true},
        {"a corner", world(9.0f, 9.0f), false, {3.2f, 0.0f, 2.2f}, true},
        {"inside", world(1.0f, 1.0f), false, {1.0f, 0.0f, 1.0f}, true},
        {"1.5 below the top", world(6.0f, 0.0f) - Vec3{0.0f, 1.5f, 0.0f}, false, {3.2f, 0.0f, 0.0f}, true},
        {"further down", world(6.0f, 0.0f) - Vec3{0.0f, 1.6f, 0.0f}, false, {6.0f, 0.0f, 0.0f}, false},
        {"dying", world(6.0f, 0.0f), true, {6.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero(1).pos = c.at;
        hero(1).deathTimer = c.dead ? 0.5f : 0.0f;
        // A zero time step lets only the lock act, with no timers advancing.
        game.updateAmbushes(0.0f);
        EXPECT_TRUE(nearVec(local(hero(1).pos), c.heldLocal, 1e-4f));
        EXPECT_FLOAT_EQ(hero(1).pos.y, c.at.y) << "only sideways";
    }

    // Once the ambush is beaten, the lock lets go.
    game.level.ambushes[0].beaten = 1;
    hero(1).pos = world(6.0f, 0.0f);
    game.updateAmbushes(0.0f);
    EXPECT_TRUE(nearVec(local(hero(1).pos), {6.0f, 0.0f, 0.0f}, 1e-4f)) << "open once beaten";
}

TEST_F(Ambush, ARoundPlatformHoldsByDistanceFromItsCentre) {
    standOn(disc);
    game.updateAmbushes(kStep);
    ASSERT_TRUE(game.level.ambushes[1].active);
    hero().pos = {-10.0f + 6.0f, 2.0f, 8.0f};
    game.updateAmbushes(0.0f);
    // The hero's offset is (6, 8), a distance of 10. It is pulled back along (0.6, 0.8) to 3.2,
    // which is the disc's size of 4 less 0.8, the same margin as on the box.
    EXPECT_TRUE(nearVec(hero().pos, Vec3{-10.0f, 2.0f, 0.0f} + Vec3{0.6f, 0.0f, 0.8f} * 3.2f, 1e-4f));
}

TEST_F(Ambush, AWaveIsARingOnThePlatformAndEnemiesWaitingToMergeHoldTheNext) {
    standOn(box);
    game.updateAmbushes(kStep);
    game.level.enemies.shrink_to_fit();
    // One second passes the 0.9 s wait and spawns the first wave.
    game.updateAmbushes(1.0f);
    const Platform& p = game.level.platforms[std::size_t(box)];
    ASSERT_EQ(game.level.enemies.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const EnemySpawn& enemy = game.level.enemies[std::size_t(i)];
        // Enemy i stands at angle 2πi/4 on an ellipse at 0.6 of the box's sides (2.4 by 1.8),
        // turned by the platform's yaw. Its phase is staggered by 0.4 and its wait by 0.3 per
        // enemy.
        const float a = 2.0f * kPi * float(i) / 4.0f;
        const float x = 0.6f * 4.0f * std::cos(a), z = 0.6f * 3.0f * std::sin(a);
        const Vec3 expected{p.pos.x + x * std::cos(p.yaw) + z * std::sin(p.yaw), p.pos.y,
                            p.pos.z + z * std::cos(p.yaw) - x * std::sin(p.yaw)};
        EXPECT_TRUE(nearVec(enemy.pos, expected, 1e-4f));
        EXPECT_EQ(enemy.home, enemy.pos);
        EXPECT_EQ(enemy.tag, 1000);
        EXPECT_FLOAT_EQ(enemy.phase, 0.4f * float(i));
        EXPECT_FLOAT_EQ(enemy.stateTimer, 0.8f + 0.3f * float(i));
    }
    EXPECT_EQ(game.particles.size(), 48u);
    EXPECT_TRUE(played(SoundId::Spring, 0.6f));

    // With every enemy in the list dead, a tag-1000 enemy still waiting in spawnedEnemies must
    // keep the next wave back.
    for (EnemySpawn& enemy : game.level.enemies) enemy.alive = 0;
    EnemySpawn split;
    split.tag = 1000;
    game.spawnedEnemies.push_back(split);
    game.updateAmbushes(5.0f);
    EXPECT_EQ(game.level.ambushes[0].wavesSpawned, 1) << "a split-off enemy still to merge holds the wave";
    game.spawnedEnemies.clear();
    // Once nothing tagged is left, 5 s is far more than the gap, and the second ring of 5 enemies
    // joins the 4 dead ones.
    game.updateAmbushes(5.0f);
    EXPECT_EQ(game.level.ambushes[0].wavesSpawned, 2);
    EXPECT_EQ(game.level.enemies.size(), 9u) << "the second ring is one bigger";
}

// Chapter 12 makes elites with probability 0.39; over many waves about that share comes.
TEST_F(Ambush, ElitesComeAtTheChaptersRate) {
    // Resetting wavesSpawned makes every call a first wave of 4 enemies: 200 rounds × 4 = 800
    // enemies. One standard deviation of the share is about sqrt(0.39 × 0.61 / 800) ≈ 0.017, so
    // the 0.05 tolerance is nearly three of them.
    int elites = 0, total = 0;
    for (int round = 0; round < 200; ++round) {
        game.level.enemies.clear();
        game.level.ambushes[0].wavesSpawned = 0;
        game.spawnAmbushWave(0);
        for (const EnemySpawn& enemy : game.level.enemies) {
            elites += enemy.elite ? 1 : 0;
            ++total;
        }
    }
    EXPECT_EQ(total, 800);
    EXPECT_NEAR(double(elites) / total, 0.39, 0.05);
}

TEST_F(Ambush, BrokenIndicesAreSkipped) {
    // Platform indices out of range in both directions, together with wave calls for ambushes 5
    // and -1, which do not exist. The test expects nothing to start and nothing to spawn.
    game.level.ambushes[0].platform = 400;
    game.level.ambushes[1].platform = -7;
    standOn(box);
    game.updateAmbushes(kStep);
    game.spawnAmbushWave(0);
    game.spawnAmbushWave(5);
    game.spawnAmbushWave(-1);
    EXPECT_FALSE(game.level.ambushes[0].active);
    EXPECT_TRUE(game.level.enemies.empty());
}

}  // namespace
