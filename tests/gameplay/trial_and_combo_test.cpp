/*
 * Tests the hub's trial stone, a timed run to take ten orbs, and the combo payout. The Trial
 * fixture builds a trial by hand in chapter 4, with two players waiting at (0, 0, −10) and no save
 * slot. It reopens the test log at a temp path so that logText reads only what the current test
 * wrote. trial steps only updateTrial, and takeOrbs puts one player on each orb in turn and steps
 * once per orb. The Combo tests set a chain length and relic masks, then either call endCombo or
 * let the gameplay step end the chain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/gameplay/enemy_fixture.h"

namespace {

// The hub's trial stone at (5, 0, 0) with ten orbs in a row further out.
class Trial : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        game.currentChapter = 4;
        game.currentSlot = -1;
        game.testMode = true;
        logPath = folder.root() + "/trial.log";
        // Closing, clearing the stream's state and reopening make the log start empty at the new
        // path; SetUp runs again per case below.
        game.testLog.close();
        game.testLog.clear();
        game.testLog.open(logPath);
        game.arenaFightOn = false;
        Level& level = game.level;
        level.hasTrial = 1;
        level.trialCentre = {5.0f, 0.0f, 0.0f};
        // Orbs at x = −9, −7 … 9, height 0.55, z = 10.
        for (int k = 0; k < 10; ++k) level.trialOrbs.push_back({-9.0f + 2.0f * float(k), 0.55f, 10.0f});
        level.trialTime = 24.0f;
        // 5 s is past the first 4 s of the chapter, in which the trial cannot start.
        game.chapterClock = 5.0f;
        game.twoPlayerMode = true;
        game.players[1].state = game.players[0].state;
        placeHero({0.0f, 0.0f, -10.0f}, true, 0);
        placeHero({0.0f, 0.0f, -10.0f}, true, 1);
        sounds.clear();
    }

    void trial(float dt = kStep) { game.updateTrial(dt); }

    void takeOrbs(int from, int to, int player) {
        for (int k = from; k < to; ++k) {
            // The hero stands 0.3 beside and 0.55 below the orb, close enough to take it in one
            // update.
            hero(player).pos = game.level.trialOrbs[std::size_t(k)] - Vec3{0.3f, 0.55f, 0.0f};
            trial();
        }
    }

    std::string logText() const {
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string logPath;
};

TEST_F(Trial, StartsOnlyForPlayerOneAtTheStoneAfterTheFirstSeconds) {
    struct Case {
        const char* what;
        std::function<void()> set;
        bool starts;
    };
    // Only player 1 starts it. (6, 1.9, 1), about 1.41 across and 1.9 above the stone, is in
    // reach, while 1.7 across or 2.1 above is not.
    const Case cases[] = {
        {"player 1 at the stone", [this] { hero(0).pos = {6.0f, 1.9f, 1.0f}; }, true},
        {"player 2 alone at the stone", [this] { hero(1).pos = {5.0f, 0.0f, 0.0f}; }, false},
        {"1.7 away", [this] { hero(0).pos = {6.7f, 0.0f, 0.0f}; }, false},
        {"2.1 above", [this] { hero(0).pos = {5.0f, 2.1f, 0.0f}; }, false},
        {"in the first 4 s",
         [this] {
             hero(0).pos = {5.0f, 0.0f, 0.0f};
             game.chapterClock = 4.0f;
         },
         false},
        {"during an arena fight",
         [this] {
             hero(0).pos = {5.0f, 0.0f, 0.0f};
             game.arenaFightOn = true;
         },
         false},
        {"while cooling down",
         [this] {
             hero(0).pos = {5.0f, 0.0f, 0.0f};
             game.level.trialCooldown = 0.5f;
         },
         false},
        {"a level without a trial",
         [this] {
             hero(0).pos = {5.0f, 0.0f, 0.0f};
             game.level.hasTrial = 0;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.set();
        trial();
        EXPECT_EQ(bool(game.level.trialRunning), c.starts);
        EXPECT_EQ(logText(), c.starts ? "  trial started\n" : "");
    }
}

TEST_F(Trial, BothPlayersTakeOrbsAndAWinPaysTheRelicOnce) {
    // Marked taken beforehand, so the test can show that a new attempt clears them.
    game.level.trialTaken.assign(10, true);
    hero(0).pos = {5.0f, 0.0f, 0.0f};
    trial();
    ASSERT_TRUE(game.level.trialRunning);
    EXPECT_EQ(game.hintText, "TRIAL!  Grab all 10 orbs in 24 seconds");
    EXPECT_FLOAT_EQ(game.hintTimer, 3.0f);
    EXPECT_EQ(game.level.trialTaken, std::vector<bool>(10, false)) << "a new attempt clears the orbs";
    EXPECT_EQ(sounds.played, (std::vector<PlayedSound>{{SoundId::Tick, 1.2f}}));

    // Player 1 takes six and player 2 the last four; orbs count whoever takes them.
    takeOrbs(0, 6, 0);
    takeOrbs(6, 10, 1);
    EXPECT_FALSE(game.level.trialRunning);
    EXPECT_TRUE(game.level.trialBeaten);
    EXPECT_EQ(game.level.trialCooldown, 3.0f);
    // 24 s less eleven short updates, shown rounded down as 23.
    EXPECT_EQ(game.hintText, "Trial beaten with 23s to spare!  +20 sparks");
    EXPECT_EQ(game.sparks, 20 + 10) << "the trial's 20 and the new relic's 10";
    // The relic expected is bit 3 × 4 + 2 = 14 of the No Save mask at index kSaveSlotCount.
    EXPECT_EQ(game.relicMasks[kSaveSlotCount], std::int64_t(1) << (3 * 4 + 2));
    // 10 × 10 + 34 particles in all.
    EXPECT_EQ(game.particles.size(), 10u * 10u + 34u);
    EXPECT_EQ(logText(), "  trial started\n  relic 14 found (1)\n  trial beaten\n");

    hero(0).pos = {5.0f, 0.0f, 0.0f};
    hero(1).pos = {0.0f, 0.0f, -10.0f};
    // The cooldown is 3 s: 2.9 is not enough, and 0.2 more is.
    trial(2.9f);
    EXPECT_FALSE(game.level.trialRunning) << "3 s of cool-down";
    trial(0.2f);
    ASSERT_TRUE(game.level.trialRunning) << "a beaten trial can be run again";
    takeOrbs(0, 10, 0);
    EXPECT_EQ(game.sparks, 30 + 20) << "20 again, no second relic";
    EXPECT_EQ(game.relicMasks[kSaveSlotCount], std::int64_t(1) << (3 * 4 + 2));
}

TEST_F(Trial, RunningOutOfTimeCoolsDownAndCanBeTriedAgain) {
    // 22.5 s is announced as 22.
    game.level.trialTime = 22.5f;
    hero(0).pos = {5.0f, 0.0f, 0.0f};
    trial();
    EXPECT_EQ(game.hintText, "TRIAL!  Grab all 10 orbs in 22 seconds");
    hero(0).pos = {0.0f, 0.0f, -10.0f};
    takeOrbs(0, 3, 1);
    sounds.clear();
    // About 0.43 s is left after this, so the trial still runs; one more second runs out.
    trial(22.0f);
    EXPECT_TRUE(game.level.trialRunning);
    trial(1.0f);
    EXPECT_FALSE(game.level.trialRunning);
    EXPECT_FALSE(game.level.trialBeaten);
    EXPECT_EQ(game.level.trialCooldown, 3.0f);
    EXPECT_EQ(game.hintText, "Out of time!  Touch the stone to try again");
    EXPECT_EQ(sounds.played, (std::vector<PlayedSound>{{SoundId::Denied, 1.0f}}));
    EXPECT_EQ(game.sparks, 0);

    hero(0).pos = {5.0f, 0.0f, 0.0f};
    hero(1).pos = {0.0f, 0.0f, -10.0f};
    // A 3 s update both ends the cooldown and starts the new attempt, with every orb cleared.
    trial(3.0f);
    EXPECT_TRUE(game.level.trialRunning);
    EXPECT_EQ(game.level.trialTaken, std::vector<bool>(10, false));
}

TEST_F(Trial, TheClockRunsOncePerFrameWithTwoPlayers) {
    hero(0).pos = {5.0f, 0.0f, 0.0f};
    frame();
    ASSERT_TRUE(game.level.trialRunning);
    // 60 frames with two players take 1 s off, not 2, so the trial clock is not stepped once per
    // player.
    frames(59);
    EXPECT_NEAR(game.level.trialTimeLeft, 24.0f - 1.0f, 1e-3f);
}

class Combo : public EnemyFixture {};

TEST_F(Combo, ChainsPayByLengthWithTheirWord) {
    struct Case {
        int chain;
        int relics;
        int paid;
        const char* banner;
    };
    // A chain of n ≥ 3 pays n(n − 1) / 2, so 3 → 3, 5 → 10, 8 → 28. It doubles with 30 or more
    // relics in the No Save mask, but not with 29. The word changes at 5, 8 and 12.
    const Case cases[] = {
        {2, 0, 0, ""},
        {3, 0, 3, "NICE!   3 in a row   +3 sparks"},
        {4, 0, 6, "NICE!   4 in a row   +6 sparks"},
        {5, 0, 10, "GREAT!   5 in a row   +10 sparks"},
        {5, 30, 20, "GREAT!   5 in a row   +20 sparks"},
        {5, 29, 10, "GREAT!   5 in a row   +10 sparks"},
        {8, 0, 28, "AWESOME!   8 in a row   +28 sparks"},
        {11, 0, 55, "AWESOME!   11 in a row   +55 sparks"},
        {12, 0, 66, "UNSTOPPABLE!   12 in a row   +66 sparks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        game.currentSlot = -1;
        game.relicMasks = {0, 0, 0, 0};
        game.relicMasks[kSaveSlotCount] = c.relics ? (std::int64_t(1) << c.relics) - 1 : 0;
        // Slot 0's relics must not count while no slot is chosen.
        game.relicMasks[0] = (std::int64_t(1) << 40) - 1;
        game.sparks = 0;
        game.bestCombo = 1;
        game.comboBannerText.clear();
        game.comboBannerTimer = 0.0f;
        game.comboCount = c.chain;
        sounds.clear();
        game.endCombo();
        EXPECT_EQ(game.sparks, c.paid);
        EXPECT_EQ(game.comboBannerText, c.banner);
        EXPECT_EQ(game.comboBannerTimer, c.paid ? 2.5f : 0.0f);
        EXPECT_EQ(sounds.played.size(), c.paid ? 1u : 0u);
        EXPECT_EQ(game.bestCombo, c.chain) << "every chain counts toward the best";
        EXPECT_EQ(game.comboCount, 0);
    }
}

// Relic bits beyond 59 are no relics: 30 of them do not make a Showboat.
TEST_F(Combo, OnlyRelicBitsCountForTheDoubling) {
    game.currentSlot = -1;
    // Bits 60 to 63 plus 29 relic bits: only the 29 count, so 3 is paid and not 6.
    game.relicMasks[kSaveSlotCount] = std::int64_t(((std::uint64_t(1) << 4) - 1) << 60) | ((std::int64_t(1) << 29) - 1);
    game.comboCount = 3;
    game.endCombo();
    EXPECT_EQ(game.sparks, 3);
}

// The gameplay step ends a chain when its 2.5 s run out.
TEST_F(Combo, TheStepEndsAChainWhenItsTimerRunsOut) {
    game.comboCount = 6;
    // 0.04 s outlasts two frames but not a third.
    game.comboTimer = 0.04f;
    game.bestCombo = 9;
    frames(2);
    EXPECT_EQ(game.comboCount, 6);
    frame();
    EXPECT_EQ(game.comboCount, 0);
    EXPECT_EQ(game.sparks, 15);
    // 6 is below the best of 9, which stays; the chain pays 6 × 5 / 2 = 15.
    EXPECT_EQ(game.bestCombo, 9);
    EXPECT_EQ(game.comboBannerText, "GREAT!   6 in a row   +15 sparks");
}

}  // namespace
