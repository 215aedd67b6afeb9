/*
 * Checks that a bot's Player record can act as the current player. The fixture loads the bot with
 * makeBotCurrent, runs one updateHero step, writes the working state back with storeCurrentPlayer
 * and returns to player 0 with makePlayerCurrent. The tests then compare the bot's record against
 * the local players' records, the game's counters and timers, and the SoundLog. The constructor
 * hooks that log into game.soundLog, so every sound played is recorded. The last test also turns
 * on the Time Slow hero and the debug cheats to show they act only for local players.
 */
#include "audio/sound_log.h"
#include "tests/gameplay/play_fixture.h"
#include "tests/support/vec_expect.h"

namespace {

// The hero controller and the hit routines with a Battle bot's record as the current
// player: the bot plays, but no local player's record, counter, banner or sound moves.
class BotAsCurrentPlayer : public PlayFixture {
protected:
    BotAsCurrentPlayer() {
        // Pointing the game at the fixture's log lets each test assert that nothing was played.
        // The clear at the end leaves it empty after setup.
        game.soundLog = &sounds;
        useFlatLevel();
        bot.hero = 12;  // Lightning
        bot.state.pos = {3.0f, 0.0f, 0.0f};
        bot.state.onGround = true;
        bot.camera.yaw = 0.5f;
        // Player 0 gets input and camera values that differ from the bot's, so a swap that read
        // from or wrote to the wrong record shows up in the checks.
        game.players[0].input.moveX = 0.25f;
        game.players[0].camera.yaw = 1.5f;
        sounds.clear();
    }

    // The order matters. The bot's input must be in its record before makeBotCurrent loads it.
    // storeCurrentPlayer must run before switching back, or the step's results never reach the
    // bot. makePlayerCurrent(0) leaves the game as the tests expect to find it.
    void asBot(const InputState& input) {
        bot.input = input;
        game.makeBotCurrent(bot);
        game.updateHero(kStep);
        game.storeCurrentPlayer();
        game.makePlayerCurrent(0);
    }

    SoundLog sounds;
    Player bot;
};

TEST_F(BotAsCurrentPlayer, TheCurrentBotIsNoLocalPlayer) {
    game.makeBotCurrent(bot);
    EXPECT_TRUE(game.botIsCurrent());
    EXPECT_EQ(game.currentPlayerIndex, kBotPlayerIndex);
    EXPECT_EQ(game.currentPlayer, &bot);
    EXPECT_EQ(game.currentHero, 12);
    EXPECT_FLOAT_EQ(game.currentCamera.yaw, 0.5f);
    // Edits to the working input and camera reach the bot only through storeCurrentPlayer, and
    // they must land in the bot's record, not in players[0] or players[1].
    game.input.moveForward = 1.0f;
    game.currentCamera.yaw = 0.75f;
    game.storeCurrentPlayer();
    EXPECT_FLOAT_EQ(bot.input.moveForward, 1.0f);
    EXPECT_FLOAT_EQ(bot.camera.yaw, 0.75f);
    EXPECT_FLOAT_EQ(game.players[0].input.moveForward, 0.0f) << "the first player's record is not the bot's";
    EXPECT_FLOAT_EQ(game.players[0].camera.yaw, 1.5f);
    EXPECT_FLOAT_EQ(game.players[1].input.moveForward, 0.0f);
    game.makePlayerCurrent(0);
    EXPECT_FALSE(game.botIsCurrent());
    // Switching back restores player 0's own input, the 0.25 set in the constructor.
    EXPECT_FLOAT_EQ(game.input.moveX, 0.25f);
}

TEST_F(BotAsCurrentPlayer, JumpsStrikesAndFallsInSilenceWithoutTouchingTheLocalCounters) {
    EnemySpawn enemy;
    enemy.pos = bot.state.pos + Vec3{2.0f, 0.0f, 0.0f};
    game.level.enemies = {enemy};
    game.cheatFly = false;
    // Mastery is loaded before the snapshot, so the comparison at the end checks real progress
    // that the bot's kill must leave unchanged.
    if (!game.masteryLoaded) game.loadMastery();
    const std::vector<int> mastery = game.masteryXp;

    asBot(jumpPress());
    EXPECT_GT(bot.state.vel.y, 0.0f) << "the bot jumped";
    InputState strike;
    strike.abilityPressed = true;
    asBot(strike);
    EXPECT_GT(bot.state.lightningTimer, 0.0f);
    EXPECT_FALSE(game.level.enemies[0].alive);
    // One unit below the kill height, a step with empty input must start the bot's death.
    bot.state.pos.y = game.level.killHeight - 1.0f;
    asBot({});
    EXPECT_GT(bot.state.deathTimer, 0.0f);

    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(game.falls, 0);
    EXPECT_EQ(game.enemiesDefeated, 0);
    EXPECT_EQ(game.comboCount, 0);
    EXPECT_EQ(game.masteryXp, mastery);
    EXPECT_FLOAT_EQ(game.flashTimer, 0.0f);
    EXPECT_FLOAT_EQ(game.masteryToastTimer, 0.0f);

    // The same strike by the first player is heard, flashes and counts.
    game.players[0].hero = 12;
    // The same enemy is revived and placed beside the first player, so the comparison differs only
    // in who strikes.
    game.level.enemies[0].alive = 1;
    game.level.enemies[0].pos = hero().pos + Vec3{2.0f, 0.0f, 0.0f};
    game.makePlayerCurrent(0);
    game.input = strike;
    game.updateHero(kStep);
    EXPECT_EQ(sounds.countOf(SoundId::Zap), 1);
    EXPECT_GT(game.flashTimer, 0.0f);
    EXPECT_EQ(game.enemiesDefeated, 1);
}

TEST_F(BotAsCurrentPlayer, TimeSlowCheatsAndHurtsStayWithTheLocalPlayers) {
    bot.hero = 15;  // Time Slow
    InputState slow;
    slow.abilityPressed = true;
    asBot(slow);
    EXPECT_GT(bot.state.abilityCooldown, 0.0f);
    EXPECT_FLOAT_EQ(game.slowTimer, 0.0f) << "a bot's Time Slow does not slow the host's world";

    // Debug mode, slot -1 and both cheats are set together, so the cheats would take effect if
    // they reached the bot. The fly cheat is tested by gravity still pulling the airborne bot
    // down.
    game.settings.debugMode = true;
    game.currentSlot = -1;
    game.cheatFly = true;
    game.cheatInvincible = true;
    bot.state.pos.y = 3.0f;
    bot.state.onGround = false;
    asBot({});
    EXPECT_LT(bot.state.vel.y, 0.0f) << "the fly cheat is the local player's";

    // With one heart and no invulnerability, a single hit is lethal unless the invincibility cheat
    // covers the bot.
    bot.state.hearts = 1;
    bot.state.invulnerableTimer = 0.0f;
    game.makeBotCurrent(bot);
    game.hurtPlayer(bot.state.pos + Vec3{1.0f, 0.0f, 0.0f});
    game.makePlayerCurrent(0);
    EXPECT_EQ(bot.state.hearts, 0) << "the invincibility cheat is the local player's";
    EXPECT_GT(bot.state.deathTimer, 0.0f);
    EXPECT_EQ(game.falls, 0);
    EXPECT_TRUE(sounds.played.empty());
}

}  // namespace
