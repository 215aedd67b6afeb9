/*
 * Tests region banners, the gate and warp cool-down, and the Silence Chase. They either call
 * updateRegionsAndChase directly or run whole frames through the fixture. Regions adds three gate
 * boxes beside hub platform 0. Chase builds on it with a straight 40-long path, five low steps, an
 * end platform and four pieces of scenery. chaseStep passes 0 as the first time argument and a
 * scaled time as the second, and the chaser's distance follows that second value here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/platform_motion.h"
#include "tests/gameplay/enemy_fixture.h"

// Region banners, the gate cool-down and the Silence Chase on the flat test level.

namespace {

class Regions : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        game.level.hubPlatform = 0;
        for (int i = 0; i < 3; ++i) {
            RegionGate gate;
            // Gates stand at x = 30, 40 and 50, and standing on gate i's platform makes i the
            // current region.
            gate.platform = addBox({30.0f + 10.0f * float(i), 0.0f, 0.0f}, 2.0f);
            game.level.gates.push_back(gate);
        }
        sounds.clear();
    }

    void standOn(int platform, int player = 0) {
        PlayerState& s = hero(player);
        // An index outside the platform list puts the hero at the origin, so broken indices can
        // still be stood on.
        s.pos = platform >= 0 && platform < int(game.level.platforms.size())
                    ? game.level.platforms[std::size_t(platform)].pos
                    : Vec3{};
        s.onGround = true;
        s.platform = platform;
    }

    void regions(float dt = kStep) { game.updateRegionsAndChase(dt, dt); }
};

TEST_F(Regions, BannersForTheHubAndForEachGateEnteredAnew) {
    game.atCrossroads = true;
    standOn(0);
    regions();
    EXPECT_EQ(game.regionBannerTimer, 0.0f) << "no banner at a start on the hub";

    standOn(game.level.gates[1].platform);
    regions();
    EXPECT_EQ(game.currentRegion, 1);
    EXPECT_FALSE(game.atCrossroads);
    EXPECT_EQ(game.regionBannerTimer, 4.0f);
    EXPECT_EQ(sounds.played, (std::vector<PlayedSound>{{SoundId::Chime, 0.8f}}));

    game.regionBannerTimer = 0.0f;
    sounds.clear();
    regions();
    hero().onGround = false;
    regions();
    hero().onGround = true;
    regions();
    EXPECT_EQ(game.regionBannerTimer, 0.0f) << "not again for the region one is in";
    EXPECT_TRUE(sounds.played.empty());

    standOn(game.level.gates[2].platform);
    regions();
    EXPECT_EQ(game.currentRegion, 2);
    EXPECT_EQ(game.regionBannerTimer, 4.0f);

    standOn(0);
    regions();
    EXPECT_TRUE(game.atCrossroads);
    EXPECT_FLOAT_EQ(game.regionBannerTimer, 3.0f) << "the Crossroads banner";
    regions();
    EXPECT_FLOAT_EQ(game.regionBannerTimer, 3.0f - kStep) << "once, not every frame";

    standOn(game.level.gates[2].platform);
    regions();
    EXPECT_EQ(game.regionBannerTimer, 4.0f) << "the same region again, coming from the hub";
    EXPECT_FALSE(game.atCrossroads);
}

TEST_F(Regions, BrokenGateAndHubIndicesAreSkipped) {
    // The test treats 50, -1 and 99 as broken indices. Standing on each must leave the region, the
    // crossroads flag and the banner untouched.
    game.level.hubPlatform = 50;
    game.level.gates[0].platform = -1;
    game.level.gates[1].platform = 99;
    game.atCrossroads = false;
    game.currentRegion = 2;
    for (const int platform : {-1, 50, 99}) {
        standOn(platform);
        regions();
    }
    EXPECT_EQ(game.currentRegion, 2);
    EXPECT_FALSE(game.atCrossroads);
    EXPECT_EQ(game.regionBannerTimer, 0.0f);
}

// The banner and the gate cool-down run once a frame, also with two players.
TEST_F(Regions, TimersRunOncePerFrameForTwoPlayers) {
    game.twoPlayerMode = true;
    game.players[1].state = game.players[0].state;
    game.gateCooldown = 1.0f;
    game.regionBannerTimer = 2.0f;
    // Thirty frames take exactly 0.5 off each timer, so they run once per frame rather than once
    // per player. Forty more end the gate cool-down at 0, not below it.
    frames(30);
    EXPECT_NEAR(game.gateCooldown, 0.5f, 1e-4f);
    EXPECT_NEAR(game.regionBannerTimer, 1.5f, 1e-4f);
    frames(40);
    EXPECT_EQ(game.gateCooldown, 0.0f);
}

// A beaten guardian's arena warps home, and its gate waits out the cool-down before the
// next warp: the gameplay step counts it down.
TEST_F(Regions, AWarpGateOpensAgainTwoSecondsLater) {
    game.level.startPoint = {0.0f, 0.0f, 0.0f};
    BossArena beaten;
    beaten.centre = {12.0f, 0.0f, 0.0f};
    beaten.warpOpen = 1;
    BossArena last;
    last.centre = {-15.0f, 0.0f, 0.0f};
    game.level.arenas = {beaten, last};
    // Warping lands on startPoint at the origin, so a hero within 1 of it in x and z has warped.
    auto warped = [&] { return lengthXZ(hero().pos) < 1.0f; };
    placeHero(beaten.centre);
    frame();
    ASSERT_TRUE(warped());
    for (int i = 0; i < 110; ++i) {
        // The hero is put back on the arena every frame, so the only thing holding the warp back
        // is the cool-down.
        placeHero(beaten.centre);
        frame();
        ASSERT_FALSE(warped()) << "frame " << i;
    }
    int waited = 110;
    for (; waited < 130 && !warped(); ++waited) {
        placeHero(beaten.centre);
        frame();
    }
    EXPECT_TRUE(warped());
    // Counting from the first warp, the frames waited times kStep must come to 2 s within two and
    // a half frames.
    EXPECT_NEAR(float(waited) * kStep, 2.0f, 2.5f * kStep);
}

// A straight chase path across the floor from x = -20 to x = 20; a row of low steps under
// it, one of them carrying scenery.
class Chase : public Regions {
protected:
    void SetUp() override {
        Regions::SetUp();
        SilenceChase chase;
        chase.path = {{-20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}};
        chase.speed = 6.0f;
        for (int k = 0; k < 5; ++k) {
            // Steps sit at x = -18, -14, -10, -6 and -2, 3 below and 8 aside of the path. Their
            // distances 2, 6, 10, 14 and 18 are x + 20, their place along the path.
            chase.platforms.push_back(addBox({-18.0f + 4.0f * float(k), -3.0f, 8.0f}, 1.0f));
            chase.platformDistances.push_back(2.0f + 4.0f * float(k));
        }
        chase.endPlatform = addBox({24.0f, 0.0f, 0.0f}, 2.0f);
        game.level.chases = {chase};
        const Vec3 onStep = game.level.platforms[std::size_t(chase.platforms[1])].pos;
        // Scenery 0 sits just over step 1, scenery 1 is on it but distant, scenery 2 is 0.8 above
        // it, and scenery 3 stands at the origin, away from every step.
        game.level.decorations = {decoration(onStep + Vec3{0.3f, 0.2f, 0.0f}, false),
                                  decoration(onStep + Vec3{0.0f, 0.0f, 0.5f}, true),
                                  decoration(onStep + Vec3{0.0f, 0.8f, 0.0f}, false),
                                  decoration({0.0f, 0.0f, 0.0f}, false)};
        hero().hearts = 3;
        game.respawnPoint = {0.0f, 0.0f, -15.0f};
    }

    static Decoration decoration(const Vec3& pos, bool far) {
        Decoration d;
        d.pos = pos;
        d.distant = far ? 1 : 0;
        return d;
    }

    SilenceChase& chase() { return game.level.chases[0]; }

    void chaseStep(float scaledDt) { game.updateRegionsAndChase(0.0f, scaledDt); }
};

TEST_F(Chase, StartsOnlyInTheMiddleStretchNearThePath) {
    struct Case {
        const char* what;
        Vec3 at;
        bool dead;
        bool starts;
    };
    // On the 40-long path the chase starts from 7.5 along up to 5.5 before the end, and within 6.9
    // of the path. Being 7 along, 5 before the end or 7 aside does not start it, nor does a dying
    // hero.
    const Case cases[] = {
        {"7 along", {-13.0f, 0.0f, 0.0f}, false, false},
        {"7.5 along", {-12.5f, 0.0f, 0.0f}, false, true},
        {"5 before the end", {15.0f, 0.0f, 0.0f}, false, false},
        {"5.5 before the end", {14.5f, 0.0f, 0.0f}, false, true},
        {"7 to the side", {0.0f, 0.0f, 7.0f}, false, false},
        {"6.9 to the side", {0.0f, 0.0f, 6.9f}, false, true},
        {"dying on the path", {0.0f, 0.0f, 0.0f}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chase().started = 0;
        chase().distance = 5.0f;
        sounds.clear();
        placeHero(c.at);
        hero().deathTimer = c.dead ? 0.5f : 0.0f;
        chaseStep(kStep);
        EXPECT_EQ(bool(chase().started), c.starts);
        // Starting resets the distance from 5 to 0, so the chaser begins at the path's start.
        EXPECT_EQ(chase().distance, c.starts ? 0.0f : 5.0f);
        EXPECT_EQ(sounds.played.size(), c.starts ? 1u : 0u);
        if (c.starts) {
            EXPECT_TRUE(played(SoundId::Alarm, 0.6f));
        }
    }
}

TEST_F(Chase, TheChaserRunsOnScaledTimeOncePerFrame) {
    game.twoPlayerMode = true;
    game.players[1].state = game.players[0].state;
    chase().started = 1;
    frame();
    const float before = chase().distance;
    frame();
    EXPECT_NEAR(chase().distance - before, 6.0f * kStep, 1e-5f) << "once a frame with two players";

    game.slowTimer = 2.0f;
    const float slowed = chase().distance;
    frame();
    // With slowTimer above 0, one frame moves the chaser only 0.35 of its normal 6 * kStep.
    EXPECT_NEAR(chase().distance - slowed, 0.35f * 6.0f * kStep, 1e-5f) << "Time Slow";
}

TEST_F(Chase, SwallowsStepsAndTheirSceneryBehindAndARespawnBringsThemBack) {
    placeHero({10.0f, 0.0f, 0.0f});
    chase().started = 1;
    chase().distance = 0.0f;
    sounds.clear();
    // Scaled time 7.5 / 6 at speed 6 puts the chaser at 7.5 along. The steps at 2 and 6 are behind
    // it and go, while the step at 10 stays.
    chaseStep(7.5f / 6.0f);
    const std::vector<std::int32_t> steps = chase().platforms;
    auto swallowed = [&](int k) { return bool(game.level.platforms[std::size_t(steps[std::size_t(k)])].swallowed); };
    EXPECT_TRUE(swallowed(0));
    EXPECT_TRUE(swallowed(1)) << "6 along, 1.5 behind the chaser";
    EXPECT_FALSE(swallowed(2));
    EXPECT_EQ(chase().eaten, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(game.level.decorations[0].swallowed);
    EXPECT_FALSE(game.level.decorations[1].swallowed) << "far scenery stays";
    EXPECT_FALSE(game.level.decorations[2].swallowed) << "0.8 above the top";
    EXPECT_FALSE(game.level.decorations[3].swallowed);
    // 14 particles for each of the two swallowed steps; the first 14 surround step 0 at its height
    // and do not fall.
    EXPECT_EQ(game.particles.size(), 28u);
    EXPECT_EQ(game.particles[0].color, packColor(240, 240, 255));
    EXPECT_EQ(game.particles[1].color, packColor(0, 0, 0));
    EXPECT_EQ(game.particles[3].color, packColor(240, 240, 255));
    for (std::size_t k = 0; k < 14; ++k) {
        const Platform& step = game.level.platforms[std::size_t(steps[0])];
        EXPECT_LE(std::fabs(game.particles[k].pos.x - step.pos.x), 1.0f);
        EXPECT_FLOAT_EQ(game.particles[k].pos.y, step.pos.y);
        EXPECT_FALSE(game.particles[k].gravity);
    }
    // One poof for each swallowed step.
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), PlayedSound{SoundId::Poof, 0.5f}), 2);
    EXPECT_FALSE(isCollisionPlatform(game.level.platforms[std::size_t(steps[0])]));

    // Half a step of deathTimer lets the death end within the next frame, and the chase, its steps
    // and its scenery are reset along with it.
    hero().deathTimer = kStep / 2.0f;
    frame();
    EXPECT_FALSE(chase().started);
    EXPECT_EQ(chase().distance, 0.0f);
    EXPECT_FALSE(swallowed(0));
    EXPECT_FALSE(swallowed(1));
    EXPECT_FALSE(game.level.decorations[0].swallowed);
    EXPECT_TRUE(chase().eaten.empty());
}

TEST_F(Chase, ACatchHurtsOnceAndTheChaserFallsBackTenBehind) {
    placeHero({5.0f, 0.0f, 0.0f});
    hero().invulnerableTimer = 0.0f;
    chase().started = 1;
    chase().distance = 24.5f;
    // The hero stands 25 along and the chaser reaches 24.56 and catches it. The chaser is then set
    // 10 behind the hero, at 15, not 10 behind its own place.
    chaseStep(0.01f);
    EXPECT_EQ(hero().hearts, 2);
    EXPECT_FLOAT_EQ(chase().distance, 15.0f);
    EXPECT_FLOAT_EQ(game.flashTimer, 0.2f);
    EXPECT_TRUE(played(SoundId::Hurt, 1.0f));

    hero().invulnerableTimer = 0.0f;
    // Half a second of scaled time brings the chaser only to 18, short of the hero at 25.
    chaseStep(0.5f);
    EXPECT_EQ(hero().hearts, 2) << "the gap must close again first";

    placeHero({-12.0f, 0.0f, 0.0f});
    hero().invulnerableTimer = 0.0f;
    chase().distance = 7.5f;
    // The hero at -12 is 8 along, so 10 behind would be -2, which is held at 0.
    chaseStep(0.0f);
    EXPECT_EQ(chase().distance, 0.0f) << "not below the path's start";
    EXPECT_EQ(hero().hearts, 1);
}

TEST_F(Chase, ANoDamageRunIsPushedOnInstead) {
    game.noDamage = true;
    placeHero({5.0f, 0.0f, 0.0f});
    hero().yaw = kPi / 2.0f;
    chase().started = 1;
    chase().distance = 24.5f;
    chaseStep(0.0f);
    EXPECT_EQ(hero().hearts, 3);
    // Instead of losing a heart, the hero gets a push of 4 along the path's +x direction.
    EXPECT_NEAR(hero().vel.x, 4.0f, 1e-5f);
    EXPECT_NEAR(hero().vel.z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(chase().distance, 15.0f);
}

TEST_F(Chase, TheEndPlatformEscapesItForGood) {
    chase().started = 1;
    chase().distance = 30.0f;
    standOn(chase().endPlatform);
    sounds.clear();
    chaseStep(1.0f);
    EXPECT_TRUE(chase().escaped);
    EXPECT_EQ(chase().distance, 30.0f) << "nothing else in that call";
    EXPECT_EQ(sounds.played, (std::vector<PlayedSound>{{SoundId::Fanfare, 1.0f}}));

    placeHero({10.0f, 0.0f, 0.0f});
    // Once escaped, scaled time no longer moves the chaser, and a hero level with it at 30 along
    // takes no harm.
    chaseStep(1.0f);
    EXPECT_EQ(chase().distance, 30.0f);
    EXPECT_EQ(hero().hearts, 3);

    hero().deathTimer = kStep / 2.0f;
    frame();
    EXPECT_TRUE(chase().escaped) << "a respawn does not reset an escaped chase";
}

TEST_F(Chase, BrokenPlatformIndicesAreSkipped) {
    // Indices -4 and 500 are skipped. The third step, at distance 1, is swallowed after a second
    // of chasing, and the end index 77 never counts as an escape.
    chase().platforms = {-4, 500, chase().platforms[0]};
    chase().platformDistances = {1.0f, 1.0f, 1.0f};
    chase().endPlatform = 77;
    placeHero({10.0f, 0.0f, 0.0f});
    chase().started = 1;
    chaseStep(1.0f);
    EXPECT_TRUE(game.level.platforms[std::size_t(chase().platforms[2])].swallowed);
    EXPECT_FALSE(chase().escaped);
    hero().deathTimer = kStep / 2.0f;
    frame();
    EXPECT_FALSE(game.level.platforms[std::size_t(chase().platforms[2])].swallowed);
}

}  // namespace
