/*
 * Tests for boss arenas. Landing on an unbeaten arena floor starts a boss fight there.
 * updateBossArena drives that fight each frame, meetBoss settles contact, hitBoss settles hits,
 * and a beaten boss hands out experience, the warp, the banner, music, the save and, for the
 * chapter boss, the portal. BossArenaFixture builds five arenas in chapter 2 and runs the arena
 * step per player the way the gameplay step does: make the player current, run the step, store the
 * player, make player 0 current again. The tests cover two players, event sounds, contact damage,
 * the three kinds of hit, cooldowns, the last hit, slot saving and failed writes, chapter 19's
 * guard waves and debug cheat 4.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/hero_table.h"
#include "tests/support/full_disk.h"
#include "tests/support/held_open_file.h"
#include "tests/support/stderr_capture.h"
#include "tests/gameplay/enemy_fixture.h"

namespace {

constexpr int kArenas = 5;

// The flat floor (platform 0) and five arena floors along +x: four guardians of chapter 2
// (rows 28 to 31) and, last, chapter 2's boss. The hero stands on the flat floor.
class BossArenaFixture : public EnemyFixture {
protected:
    // Arena i is centred at x = 100(i + 1), with its entry 13 units toward -z from the centre. The
    // two checkpoints show that starting a fight takes none of them.
    void SetUp() override {
        EnemyFixture::SetUp();
        game.currentChapter = 2;
        game.level.chapter = 2;
        game.level.world = 1;
        for (int i = 0; i < kArenas; ++i) {
            BossArena arena;
            arena.centre = {100.0f * float(i + 1), 1.0f, 0.0f};
            arena.entry = arena.centre - Vec3{0.0f, 0.0f, 13.0f};
            arena.radius = 15.0f;
            arena.platform = addPlatform(game.level, arena.centre, 15.0f, 15.0f, 0.0f, true, PlatformArena);
            // Guardian rows follow 20 + 4 × chapter + i, which gives rows 28 to 31 in chapter 2.
            // The fifth arena holds chapter 2's boss, row 2.
            arena.boss = i < 4 ? 20 + 4 * 2 + i : 2;
            game.level.arenas.push_back(arena);
        }
        game.level.checkpoints = {PickupSpot{{5.0f, 0.0f, 0.0f}, 1}, PickupSpot{{9.0f, 0.0f, 0.0f}, 1}};
    }

    const BossArena& arena(int i) const { return game.level.arenas[std::size_t(i)]; }

    // Player `player` standing on arena i, `offset` from its centre.
    void standOn(int i, int player = 0, const Vec3& offset = {}) {
        PlayerState& s = hero(player);
        s.pos = arena(i).centre + offset;
        s.vel = {};
        // Standing on the ground with the arena's platform recorded is what counts as having
        // landed on the arena.
        s.onGround = true;
        s.platform = arena(i).platform;
    }

    // The arena step of player `player`, as the gameplay step calls it.
    void arenaStep(int player = 0, float dt = kStep) {
        game.makePlayerCurrent(player);
        // Only player 0's call passes true. The tests show that this is the call that advances the
        // fight, while player 1's call leaves it unchanged.
        game.updateBossArena(dt, player == 0);
        // The current player's state is written back to its own slot before player 0 is made
        // current again, as happens between players in the gameplay step.
        game.storeCurrentPlayer();
        game.makePlayerCurrent(0);
    }

    void enter(int i) {
        standOn(i);
        arenaStep();
        ASSERT_TRUE(game.arenaFightOn);
    }

    // The running fight brought to its end: it is gone at the next arena step.
    void finishFight() {
        ASSERT_TRUE(game.bossFight.has_value());
        // A defeated boss whose timer is nearly out ends its fight at the next arena step.
        game.bossFight->state = BossDefeated;
        game.bossFight->timer = 0.001f;
    }

    int experienceOf(int hero) {
        // Mastery is loaded on first use, so the before and after values come from the same store.
        if (!game.masteryLoaded) game.loadMastery();
        return game.masteryXp[std::size_t(hero)];
    }
};

TEST_F(BossArenaFixture, LandingOnAnUnbeatenArenaStartsItsFight) {
    placeHero(arena(1).centre + Vec3{3.0f, 0.0f, 0.0f}, false);
    hero().platform = arena(1).platform;
    arenaStep();
    EXPECT_FALSE(game.arenaFightOn) << "not while in the air";

    standOn(1, 0, {3.0f, 0.0f, 0.0f});
    game.currentSlot = -1;
    game.chapterClock = 12.5f;
    arenaStep();
    ASSERT_TRUE(game.arenaFightOn);
    EXPECT_EQ(game.currentArena, 1);
    ASSERT_TRUE(game.bossFight.has_value());
    // Arena 1 holds row 29, the second guardian of chapter 2.
    EXPECT_EQ(game.bossFight->row, 29);
    EXPECT_EQ(game.level.finalArena.centre, arena(1).centre);
    EXPECT_EQ(game.level.finalArena.entry, arena(1).entry);
    EXPECT_EQ(game.level.finalArena.radius, arena(1).radius);
    EXPECT_EQ(game.level.finalArena.platform, arena(1).platform);
    EXPECT_EQ(game.bossFight->pos, arena(1).centre) << "the fight is built on the entered arena";
    // Dying during the fight brings the player back at the arena's entry. The boss intro lasts 3
    // s.
    EXPECT_EQ(game.respawnPoint, arena(1).entry);
    EXPECT_EQ(game.bossIntroTimer, 3.0f);
    EXPECT_FALSE(game.level.checkpoints[0].taken || game.level.checkpoints[1].taken);
    EXPECT_TRUE(played(SoundId::Alarm, 1.0f));
    EXPECT_EQ(game.currentMusic, "miniboss");
    EXPECT_LT(game.bossFight->timer, 2.2f) << "the first player's call runs the fight at once";

    standOn(2);
    arenaStep();
    EXPECT_EQ(game.currentArena, 1) << "one fight at a time";
}

TEST_F(BossArenaFixture, FightMusicByRow) {
    const struct {
        int row;
        int chapter;
        const char* music;
    } cases[] = {{29, 2, "miniboss"}, {99, 19, "miniboss"}, {2, 2, "boss"}, {18, 18, "boss"}, {19, 19, "null"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        game.arenaFightOn = false;
        game.bossFight.reset();
        game.currentMusic.clear();
        game.currentChapter = c.chapter;
        game.guardWaves.guardsDone = true;
        game.level.arenas[0].boss = c.row;
        standOn(0);
        arenaStep();
        EXPECT_EQ(game.currentMusic, c.music);
    }
}

TEST_F(BossArenaFixture, BeatenArenasAndAnOpenPortalStartNothing) {
    // An arena with its warp open counts as beaten. An open portal then blocks every arena, and
    // the test expects no sound from either.
    game.level.arenas[3].warpOpen = 1;
    standOn(3);
    arenaStep();
    EXPECT_FALSE(game.arenaFightOn);

    game.portalOpen = true;
    standOn(2);
    arenaStep();
    EXPECT_FALSE(game.arenaFightOn);
    EXPECT_TRUE(sounds.played.empty());
}

// In test mode both the start and the end of a fight are logged with the chapter clock.
TEST_F(BossArenaFixture, TheTestLogGetsAStartAndAnEndLine) {
    const std::string path = folder.root() + "/log.txt";
    game.testMode = true;
    game.testLog.open(path);
    game.chapterClock = 7.25f;
    enter(0);
    finishFight();
    game.chapterClock = 30.5f;
    arenaStep();
    game.testLog.close();
    std::ifstream log(path);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The start line names the arena, the boss of row 28, and the chapter clock. The end line
    // gives the clock at the step that ended the fight.
    EXPECT_EQ(text, "  fight starts: arena 0 Glass Carp t 7.250000\n  beaten: arena 0 t 30.500000\n");
}

// Entering pulls the other player to the entry point unless it already stands over the
// arena; only the first player's call runs the fight, but both meet the boss.
TEST_F(BossArenaFixture, TwoPlayersAreFoughtTogether) {
    game.twoPlayerMode = true;
    const struct {
        int enters;
        bool otherAlreadyThere;
        float side;
    } cases[] = {{0, false, 1.5f}, {1, false, -1.5f}, {0, true, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.enters);
        game.arenaFightOn = false;
        game.bossFight.reset();
        const int other = 1 - c.enters;
        placeHero({2.0f, 0.0f, 0.0f}, true, other);
        hero(other).vel = {3.0f, 1.0f, 0.0f};
        if (c.otherAlreadyThere) standOn(2, other, {-4.0f, 0.0f, 4.0f});
        const Vec3 before = hero(other).pos;
        standOn(2, c.enters);
        arenaStep(c.enters);
        ASSERT_TRUE(game.arenaFightOn);
        if (c.otherAlreadyThere) {
            EXPECT_EQ(hero(other).pos, before);
            continue;
        }
        EXPECT_EQ(hero(other).pos, arena(2).entry + Vec3(c.side, 0.3f, 0.0f));
        EXPECT_EQ(hero(other).vel, Vec3());
        EXPECT_EQ(game.players[std::size_t(other)].camera.focus, arena(2).entry + Vec3(c.side, 1.7f, 0.0f));
    }

    // The last case's fight is still running, so the timer compares the two players' calls.
    const float timer = game.bossFight->timer;
    arenaStep(1);
    EXPECT_EQ(game.bossFight->timer, timer) << "the second player's call leaves the fight as it is";
    arenaStep(0);
    EXPECT_LT(game.bossFight->timer, timer);
}

TEST_F(BossArenaFixture, EveryEventOfTheFightIsHeard) {
    enter(0);
    const struct {
        BossEvent event;
        SoundId sound;
        float pitch;
    } cases[] = {{BossEventRoar, SoundId::Alarm, 1.0f},   {BossEventSlam, SoundId::Boom, 1.3f},
                 {BossEventShot, SoundId::Poof, 1.4f},    {BossEventZap, SoundId::Zap, 1.0f},
                 {BossEventVanish, SoundId::Teleport, 0.8f}, {BossEventSummon, SoundId::Spring, 0.6f},
                 {BossEventCharge, SoundId::Whoosh, 0.6f}};
    // Each queued event plays exactly one sound and is consumed. Only a slam also flashes the
    // screen, for 0.05 s.
    for (const auto& c : cases) {
        sounds.clear();
        game.flashTimer = 0.0f;
        game.bossFight->events.push_back(c.event);
        arenaStep();
        EXPECT_EQ(sounds.played, (std::vector<PlayedSound>{{c.sound, c.pitch}})) << c.event;
        EXPECT_TRUE(game.bossFight->events.empty());
        EXPECT_EQ(game.flashTimer, c.event == BossEventSlam ? 0.05f : 0.0f);
    }
}

// The boss is defeated with 2.5 s left, so all 60 frames fall within its sinking. Each burst is 6
// particles in row 28's accent colour, and the bounds of 6 to 8 bursts leave room for where the
// first burst lands.
TEST_F(BossArenaFixture, ADefeatedBossThrowsSparksAboutEveryPointFifteenSeconds) {
    enter(0);
    game.bossFight->state = BossDefeated;
    game.bossFight->timer = 2.5f;
    game.bossFight->hover = 0.0f;
    int bursts = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const std::size_t before = game.particles.size();
        arenaStep();
        if (game.particles.size() > before) {
            EXPECT_EQ(game.particles.size() - before, 6u);
            EXPECT_EQ(game.particles.back().color, bossTable()[28].accentColor);
            ++bursts;
        }
    }
    EXPECT_GE(bursts, 6);
    EXPECT_LE(bursts, 8);
}

// A guardian's fight hands out its rewards once and ends: experience for every local
// player, the warp, the banner, the save, and the arena centre as the respawn point.
TEST_F(BossArenaFixture, ABeatenGuardianRewardsEveryPlayerAndEndsItsFight) {
    game.twoPlayerMode = true;
    // Player 2's hero, 5, must gain its own experience alongside player 0's hero 0.
    game.players[1].hero = 5;
    const int before0 = experienceOf(0);
    const int before5 = experienceOf(5);
    enter(1);
    finishFight();
    sounds.clear();
    arenaStep();

    EXPECT_FALSE(game.bossFight.has_value());
    EXPECT_FALSE(game.arenaFightOn);
    EXPECT_TRUE(arena(1).warpOpen);
    // beatenArena counts from 1, so arena 1 gives 2. With one of the four guardians beaten, three
    // remain.
    EXPECT_EQ(game.beatenArena, 2);
    EXPECT_EQ(game.beatenBannerTimer, 4.0f);
    EXPECT_EQ(game.bossesBeaten, 1);
    EXPECT_EQ(game.respawnPoint, arena(1).centre);
    EXPECT_EQ(game.currentMusic, "verse1");
    EXPECT_TRUE(played(SoundId::Fanfare, 1.0f));
    EXPECT_EQ(experienceOf(0), before0 + 150);
    EXPECT_EQ(experienceOf(5), before5 + 150);
    EXPECT_EQ(game.currentPlayerIndex, 0);
    EXPECT_EQ(game.unbeatenGuardianCount(), 3);

    sounds.clear();
    // A second step finds no fight, so it neither counts another boss nor plays the fanfare again.
    arenaStep();
    EXPECT_EQ(game.bossesBeaten, 1) << "once";
    EXPECT_FALSE(played(SoundId::Fanfare, 1.0f));
}

TEST_F(BossArenaFixture, TheFourthGuardianRaisesTheStair) {
    for (int i = 0; i < 3; ++i) {
        // Three hidden steps, starting fully squashed. The 9999 entry checks that an out-of-range
        // index in ghostSteps is skipped.
        const int step = addPlatform(game.level, {50.0f + 3.0f * float(i), 0.5f, 30.0f}, 1.4f, 1.4f, 0.0f, true,
                                     PlatformSolid);
        game.level.platforms[std::size_t(step)].ghost = 1;
        game.level.platforms[std::size_t(step)].squash = 1.0f;
        game.level.ghostSteps.push_back(step);
    }
    game.level.ghostSteps.push_back(9999);  // a bad index is skipped
    for (int i = 0; i < 4; ++i) {
        enter(i);
        finishFight();
        arenaStep();
        for (std::size_t k = 0; k < 3; ++k) {
            const Platform& step = game.level.platforms[std::size_t(game.level.ghostSteps[k])];
            // The steps appear only after the fourth guardian falls. Their squash stays at 1, and
            // fading in starts from there.
            EXPECT_EQ(step.ghost, i < 3 ? 1 : 0) << "after guardian " << i + 1;
            EXPECT_EQ(step.squash, 1.0f) << "it fades in from there";
        }
    }
    // Guardians alone never open the portal.
    EXPECT_FALSE(game.portalOpen);
}

TEST_F(BossArenaFixture, TheChapterBossOpensThePortalAndStaysGone) {
    const int before = experienceOf(0);
    enter(4);
    EXPECT_EQ(game.currentMusic, "boss");
    finishFight();
    arenaStep();
    ASSERT_TRUE(game.bossFight.has_value());
    // The chapter boss's fight is kept in the BossGone state with the arena fight still on, so no
    // other arena can start. Its experience is 250, and its save waits until after the outro, so
    // no toast appears yet.
    EXPECT_EQ(game.bossFight->state, BossGone);
    EXPECT_TRUE(game.portalOpen);
    EXPECT_TRUE(game.arenaFightOn);
    EXPECT_TRUE(arena(4).warpOpen);
    EXPECT_EQ(game.beatenArena, 5);
    EXPECT_EQ(experienceOf(0), before + 250);
    EXPECT_EQ(game.savedToastTimer, 0.0f) << "the chapter is saved after its outro";

    sounds.clear();
    arenaStep();
    EXPECT_EQ(game.bossesBeaten, 1);
    EXPECT_TRUE(sounds.played.empty());

    game.arenaFightOn = false;
    game.bossFight.reset();
    game.portalOpen = false;
    game.level.arenas[4].warpOpen = 0;
    // Chapter 19's boss, row 19, gives 600 experience. guardsDone skips its guard waves.
    game.level.arenas[4].boss = 19;
    game.currentChapter = 19;
    game.guardWaves.guardsDone = true;
    const int beforeLast = experienceOf(0);
    enter(4);
    finishFight();
    arenaStep();
    EXPECT_EQ(experienceOf(0), beforeLast + 600);
}

// The slot after a guardian: a chapter in progress keeps its bits, another chapter's bits
// are dropped, a cleared chapter keeps both; sparks are banked and the slot written.
TEST_F(BossArenaFixture, TheSlotAfterAGuardian) {
    const struct {
        const char* what;
        int cleared;
        int inProgress;
        int bits;
        int wantInProgress;
        int wantBits;
    } cases[] = {
        {"this chapter in progress", 2, 2, 0b0101, 2, 0b0111},
        {"another chapter in progress", 2, 1, 0b1101, 2, 0b0010},
        {"nothing in progress", 0, -1, 0, 2, 0b0010},
        {"a cleared chapter", 5, 4, 0b1001, 4, 0b1001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game.currentSlot = 1;
        SaveSlot& slot = game.saveSlots[1];
        slot = SaveSlot{};
        slot.chaptersCleared = c.cleared;
        slot.chapterInProgress = c.inProgress;
        slot.guardiansBeaten = c.bits;
        slot.bankedSparks = 100;
        game.level.arenas[1].warpOpen = 0;
        game.sparks = 30;
        game.sparksBanked = 10;
        game.lostPageTaken = true;
        game.currentHero = 7;
        game.players[0].hero = 7;
        enter(1);
        finishFight();
        arenaStep();
        EXPECT_TRUE(slot.exists);
        EXPECT_EQ(slot.chapterInProgress, c.wantInProgress);
        EXPECT_EQ(slot.guardiansBeaten, c.wantBits);
        // The lost page of chapter 2 is saved as bit 2.
        EXPECT_EQ(slot.lostPages, 1 << 2);
        // The unbanked sparks, 30 − 10 = 20, are added to the slot's 100, and sparksBanked catches
        // up to 30.
        EXPECT_EQ(slot.bankedSparks, 120);
        EXPECT_EQ(game.sparksBanked, 30);
        EXPECT_EQ(slot.lastHero, 7);
        EXPECT_EQ(loadSlot(1), slot) << "written at once";
        EXPECT_EQ(game.savedToastTimer, 7.0f) << "the toast follows the beaten banner";
    }
}

TEST_F(BossArenaFixture, NoSaveGamesAndFailedWritesShowNoToast) {
    // With no slot chosen, the guardian's rewards still come, but nothing is written and every
    // slot stays empty.
    game.currentSlot = -1;
    enter(0);
    finishFight();
    arenaStep();
    EXPECT_TRUE(arena(0).warpOpen);
    EXPECT_EQ(game.beatenBannerTimer, 4.0f);
    EXPECT_EQ(game.savedToastTimer, 0.0f);
    EXPECT_FALSE(std::filesystem::exists(folder.gameFolder() + "slot1.txt"));
    for (const SaveSlot& slot : game.saveSlots) EXPECT_EQ(slot, SaveSlot{});

    // Linux: a full disk; Windows: a slot file that another program holds open, which Windows
    // refuses to replace.
    game.currentSlot = 0;
    enter(1);
    finishFight();
    {
        // Standard error is captured so that the failing write's message stays out of the test
        // output.
        StderrCapture saveFailure;
#ifdef _WIN32
        folder.writeGameFile("slot1.txt", "");
        const HeldOpenFile refused(folder.gameFolder() + "slot1.txt");
        ASSERT_TRUE(refused.held());
#else
        FullDisk full;
#endif
        arenaStep();
    }
    EXPECT_TRUE(game.saveSlots[0].exists) << "kept in memory";
    EXPECT_EQ(game.savedToastTimer, 0.0f) << "nothing was saved, so no toast says so";
}

// Touching the fighting boss or a live hazard hurts; a boss that is hidden, fading or
// sitting open does not.
TEST_F(BossArenaFixture, TheBossAndItsHazardsHurtOnContact) {
    enter(0);
    BossFight& fight = *game.bossFight;
    const Vec3 centre = arena(0).centre;
    const float size = bossTable()[28].size;
    const struct {
        const char* what;
        int state;
        bool untouchable;
        float visibility;
        Vec3 offset;
        bool hurts;
    } cases[] = {
        {"touching a moving boss", BossMoving, false, 1.0f, {size + 0.3f, size - 0.55f, 0.0f}, true},
        {"touching an attacking boss", BossAttacking, false, 1.0f, {0.0f, size - 0.55f, size + 0.3f}, true},
        {"just out of reach", BossMoving, false, 1.0f, {size + 0.5f, size - 0.55f, 0.0f}, false},
        {"a burrowed boss", BossMoving, true, 1.0f, {0.5f, 0.0f, 0.0f}, false},
        {"a fading boss", BossAttacking, false, 0.5f, {0.5f, 0.0f, 0.0f}, false},
        {"an open boss", BossVulnerable, false, 1.0f, {0.5f, 0.0f, 0.0f}, false},
        {"the intro", BossIntro, false, 1.0f, {0.5f, 0.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        fight.state = c.state;
        fight.timer = 10.0f;
        fight.attack = AttackSummonMinions;
        fight.step = 1;
        fight.clock = 0.0f;
        fight.untouchable = c.untouchable ? 1 : 0;
        fight.visibility = c.visibility;
        fight.pos = centre;
        fight.hover = 0.0f;
        placeHero(centre + c.offset);
        hero().hearts = 3;
        hero().invulnerableTimer = 0.0f;
        game.makePlayerCurrent(0);
        game.meetBoss();
        EXPECT_EQ(hero().hearts, c.hurts ? 2 : 3) << c.what;
    }

    fight.state = BossVulnerable;
    // A live blast hurts even while the boss itself is open. The hero faces +x (yaw π/2), and the
    // hit pushes it further along +x.
    fight.blasts.push_back({centre + Vec3{5.0f, 0.0f, 0.0f}, 1.8f, 0.0f, 0.6f});
    placeHero(centre + Vec3{5.0f, 0.0f, 0.0f});
    hero().hearts = 3;
    hero().invulnerableTimer = 0.0f;
    hero().yaw = kHalfPi;
    game.meetBoss();
    EXPECT_EQ(hero().hearts, 2);
    EXPECT_GT(hero().vel.x, 0.0f) << "thrown on, away from a point behind the hero";

    hero().hearts = 3;
    hero().invulnerableTimer = 0.0f;
    hero().deathTimer = 0.5f;
    game.meetBoss();
    EXPECT_EQ(hero().hearts, 3) << "a falling player meets nothing";
}

TEST_F(BossArenaFixture, AStompASpinOrADashLandsAHitWhileTheBossIsOpen) {
    enter(0);
    const Vec3 centre = arena(0).centre;
    const float size = bossTable()[28].size;
    const struct {
        const char* what;
        Vec3 offset;
        float fallSpeed;
        float spin;
        float dash;
        bool dashHits;
        bool lands;
    } cases[] = {
        {"stomp", {0.5f, 0.8f * size + 0.1f, 0.0f}, -5.0f, 0.0f, 0.0f, false, true},
        {"rising past it", {0.5f, 0.8f * size + 0.1f, 0.0f}, 5.0f, 0.0f, 0.0f, false, false},
        {"stomp too low", {0.5f, 0.8f * size - 0.1f, 0.0f}, -5.0f, 0.0f, 0.0f, false, false},
        {"stomp too far out", {1.1f * size + 0.6f, 2.0f, 0.0f}, -5.0f, 0.0f, 0.0f, false, false},
        {"spin", {size + 1.5f, 0.0f, 0.0f}, 0.0f, 0.3f, 0.0f, false, true},
        {"spin out of reach", {size + 1.7f, 0.0f, 0.0f}, 0.0f, 0.3f, 0.0f, false, false},
        {"dash", {size + 1.0f, size - 0.55f, 0.0f}, 0.0f, 0.0f, 0.3f, true, true},
        {"a dash that cannot hit", {size + 1.0f, size - 0.55f, 0.0f}, 0.0f, 0.0f, 0.3f, false, false},
        {"standing by", {1.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f, false, false},
    };
    for (const auto& c : cases) {
        BossFight& fight = *game.bossFight;
        fight.state = BossVulnerable;
        fight.timer = 4.0f;
        fight.hp = 3;
        fight.hitCooldown = 0.0f;
        fight.pos = centre;
        fight.hover = 0.0f;
        placeHero(centre + c.offset, false);
        hero().vel = {0.0f, c.fallSpeed, 0.0f};
        hero().spinTimer = c.spin;
        hero().dashTimer = c.dash;
        hero().dashHits = c.dashHits;
        game.makePlayerCurrent(0);
        game.meetBoss();
        EXPECT_EQ(game.bossFight->hp, c.lands ? 2 : 3) << c.what;
    }
}

TEST_F(BossArenaFixture, AHitLandsOnlyOnAnOpenBossOnceItsCooldownIsOver) {
    EXPECT_FALSE(game.hitBoss()) << "no fight";
    enter(0);
    BossFight& fight = *game.bossFight;
    EXPECT_FALSE(game.hitBoss()) << "the intro";
    fight.state = BossVulnerable;
    fight.timer = 4.0f;
    placeHero(fight.pos + Vec3{3.0f, 2.0f, 4.0f}, false);
    hero().invulnerableTimer = 1.0f;
    hero().groundPound = true;
    hero().dashTimer = 0.2f;
    sounds.clear();
    // The hero stands at offset (3, 2, 4), so its flat direction from the boss is (0.6, 0.8). It
    // is thrown 9 along that direction and 11 up. Its dash and ground pound are cut off, and its
    // invulnerability of 1.0 is kept because it is already above the 0.6 a hit gives.
    ASSERT_TRUE(game.hitBoss());
    EXPECT_EQ(fight.hp, 2);
    EXPECT_FLOAT_EQ(fight.phase, 1.15f);
    EXPECT_FLOAT_EQ(fight.hitCooldown, 0.9f);
    EXPECT_EQ(fight.state, BossMoving);
    EXPECT_FLOAT_EQ(fight.timer, 1.2f);
    EXPECT_EQ(fight.attacksDone, 0);
    EXPECT_TRUE(nearVec(hero().vel, {9.0f * 0.6f, 11.0f, 9.0f * 0.8f}));
    EXPECT_EQ(hero().dashTimer, 0.0f);
    EXPECT_FALSE(hero().groundPound);
    EXPECT_FALSE(hero().onGround);
    EXPECT_TRUE(hero().jumpCutDone);
    EXPECT_EQ(hero().invulnerableTimer, 1.0f);
    EXPECT_EQ(game.flashTimer, 0.15f);
    EXPECT_TRUE(played(SoundId::Hit, 1.0f));

    fight.state = BossVulnerable;
    fight.timer = 4.0f;
    // Thirty steps are still inside the 0.9 s cooldown. After 25 more, the cooldown is over.
    for (int i = 0; i < 30; ++i) arenaStep();
    EXPECT_FALSE(game.hitBoss()) << "0.5 s after the last hit";
    for (int i = 0; i < 25; ++i) arenaStep();
    EXPECT_TRUE(game.hitBoss()) << "0.92 s after it";

    fight.state = BossVulnerable;
    fight.hitCooldown = 0.0f;
    placeHero({fight.pos.x, fight.pos.y + 3.0f, fight.pos.z}, false);
    hero().invulnerableTimer = 0.0f;
    game.hitBoss();
    // Straight above the boss there is no flat direction, and the hero is thrown along +z instead.
    EXPECT_EQ(hero().vel, Vec3(0.0f, 11.0f, 9.0f)) << "straight above the boss";
    EXPECT_EQ(hero().invulnerableTimer, 0.6f);
}

// The Multiversal Form hits for two, never below nothing; the last hit clears every
// hazard and every shot, and the boss sinks.
TEST_F(BossArenaFixture, TheLastHitDefeatsTheBoss) {
    const struct {
        int hp;
        bool form;
        int row;
        int left;
        float phase;
    } cases[] = {{3, true, 28, 1, 1.15f}, {2, true, 28, 0, 1.15f}, {1, true, 28, 0, 1.15f},
                 {1, false, 28, 0, 1.15f}, {4, false, 19, 3, 1.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        game.arenaFightOn = false;
        game.bossFight.reset();
        game.level.arenas[0].warpOpen = 0;
        game.level.arenas[0].boss = c.row;
        game.guardWaves.guardsDone = true;
        enter(0);
        BossFight& fight = *game.bossFight;
        fight.state = BossVulnerable;
        fight.hp = c.hp;
        fight.rings.push_back({});
        fight.beams.push_back({});
        fight.drops.push_back({});
        fight.blasts.push_back({});
        game.enemyShots.assign(3, EnemyShot{});
        hero().form = c.form;
        sounds.clear();
        ASSERT_TRUE(game.hitBoss());
        EXPECT_EQ(fight.hp, c.left);
        EXPECT_FLOAT_EQ(fight.phase, c.phase);
        if (c.left > 0) {
            EXPECT_EQ(fight.state, BossMoving);
            continue;
        }
        // The defeat sinks the boss for 2.5 s and clears every ring, beam, drop, blast and enemy
        // shot.
        EXPECT_EQ(fight.state, BossDefeated);
        EXPECT_FLOAT_EQ(fight.timer, 2.5f);
        EXPECT_TRUE(fight.rings.empty() && fight.beams.empty() && fight.drops.empty() && fight.blasts.empty());
        EXPECT_TRUE(game.enemyShots.empty());
        EXPECT_TRUE(played(SoundId::Boom, 1.0f));
    }
}

// Chapter 19's boss waits behind three waves of 5, 6 and 6 guards with 1, 2 and 3
// captains; each wave comes 1.6 s after the last guard of the one before falls.
TEST_F(BossArenaFixture, TheLastChapterSendsThreeGuardWavesBeforeGhor) {
    // With no damage, the hero survives the full frames with guards around. Entering chapter 19's
    // arena holds back the boss and plays the "null" music.
    game.noDamage = true;
    game.currentChapter = 19;
    game.level.arenas[4].boss = 19;
    enter(4);
    EXPECT_FALSE(game.bossFight.has_value());
    EXPECT_EQ(game.guardWaves.pendingBossRow, 19);
    EXPECT_EQ(game.currentMusic, "null");

    auto guards = [this] {
        std::vector<EnemySpawn> found;
        for (const EnemySpawn& enemy : game.level.enemies)
            if (enemy.alive && enemy.waveGuard) found.push_back(enemy);
        return found;
    };
    const int sizes[] = {5, 6, 6};
    float waited = 0.0f;
    for (int wave = 1; wave <= 3; ++wave) {
        SCOPED_TRACE(wave);
        waited = 0.0f;
        while (guards().empty() && waited < 5.0f) {
            frame();
            waited += kStep;
        }
        // The first wave comes about 1.2 s after entering. Each later wave comes 1.6 s after the
        // last guard of the wave before falls.
        EXPECT_NEAR(waited, wave == 1 ? 1.2f : 1.6f, 0.05f);
        const std::vector<EnemySpawn> wave_ = guards();
        ASSERT_EQ(int(wave_.size()), sizes[wave - 1]);
        EXPECT_EQ(game.guardWaves.wavesDone, wave);
        const float r = 0.6f * arena(4).radius;
        for (int i = 0; i < int(wave_.size()); ++i) {
            const EnemySpawn& guard = wave_[std::size_t(i)];
            // The first `wave` guards are captains: 1, 2, then 3 lungers of size 0.6. The rest are
            // chasers of size 0.5.
            const bool captain = i < wave;
            EXPECT_EQ(guard.kind, captain ? EnemyLunger : EnemyChaser);
            EXPECT_FLOAT_EQ(guard.size, captain ? 0.6f : 0.5f);
            EXPECT_EQ(guard.platform, arena(4).platform);
            EXPECT_EQ(guard.tag, -1);
            // Guard i stands on a ring at 0.6 of the arena radius, at angle 2πi/n plus 0.7 per
            // wave number.
            const float a = kTwoPi * float(i) / float(wave_.size()) + 0.7f * float(wave);
            EXPECT_NEAR(lengthXZ(guard.home - arena(4).centre - Vec3{std::cos(a) * r, 0.0f, std::sin(a) * r}), 0.0f,
                        1e-3f);
        }
        EXPECT_FALSE(game.bossFight.has_value());

        // With guards of the current wave still standing, 200 frames must bring no new wave.
        for (int k = 0; k < 200; ++k) frame();
        EXPECT_EQ(game.guardWaves.wavesDone, wave) << "no wave while a guard of the last one stands";
        for (EnemySpawn& enemy : game.level.enemies)
            if (enemy.waveGuard) enemy.alive = 0;
    }
    sounds.clear();
    waited = 0.0f;
    // The boss fight itself starts 1.6 s after the third wave falls. The guard waves are then
    // marked done and the pending row is cleared.
    while (!game.bossFight && waited < 5.0f) {
        frame();
        waited += kStep;
    }
    EXPECT_NEAR(waited, 1.6f, 0.05f);
    ASSERT_TRUE(game.bossFight.has_value());
    EXPECT_EQ(game.bossFight->row, 19);
    EXPECT_EQ(bossRow(*game.bossFight).name, "Ghor");
    EXPECT_TRUE(game.guardWaves.guardsDone);
    EXPECT_EQ(game.guardWaves.pendingBossRow, -1);
    // The intro is 3 s. The tolerance allows for the frame on which the fight started.
    EXPECT_NEAR(game.bossIntroTimer, 3.0f, 0.02f);
    EXPECT_TRUE(played(SoundId::Alarm, 1.0f));
}

// Cheat 4 ends a running fight through the boss's own defeat and rewards.
TEST_F(BossArenaFixture, DebugCheatFourBeatsTheGuardianWithItsRewards) {
    game.settings.debugMode = true;
    // With no slot chosen, no save is written. Frames run until the fight is gone, at most 120 of
    // them.
    game.currentSlot = -1;
    enter(2);
    game.applyCheat(4);
    EXPECT_EQ(game.debugToast, "Boss beaten");
    for (int i = 0; i < 120 && game.bossFight; ++i) frame();
    EXPECT_FALSE(game.bossFight.has_value());
    EXPECT_TRUE(arena(2).warpOpen);
    EXPECT_EQ(game.bossesBeaten, 1);
    EXPECT_EQ(game.beatenArena, 3);
}

}  // namespace
