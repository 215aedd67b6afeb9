/*
 * Drives practice Battles through BotFixture and checks the host-side bots from spawn to results:
 * where each bot spawns and faces, how the countdown holds the bots still and staggers their first
 * thinks, how knock-outs, hits, pickups and lives are counted and logged, that bots stay silent
 * and leave local player state alone, and that a whole practice Battle ends the same way twice.
 * Most tests call startBotBattle, then set game.matchCountdown or matchClock by hand and step with
 * frame() or updateBots(kStep). Results are read from the test log through logHas and from the
 * lobby's member entries. In the spawn test, bot(i) is lobby member i + 1, after the host.
 */
#include <cmath>
#include <string>
#include <vector>

#include "multiplayer/hit_rules.h"
#include "multiplayer/message_codec.h"
#include "tests/multiplayer/bot_fixture.h"
#include "tests/support/vec_expect.h"

namespace {

// Bot levels as the lobby's addBot takes them. The spawn test expects a botLevel of 5 to play as
// kHard and -1 as kEasy, so out-of-range levels are clamped.
constexpr int kEasy = 0;
constexpr int kNormal = 1;
constexpr int kHard = 2;

using BattleBots = BotFixture;

// Looks an entry up by id rather than by index, so a test can read a bot's or the host's counters
// wherever the entry sits. A missing id throws, which gtest reports as a failure of the running
// test.
mp::Member& memberOf(ZiroDarezaduza& game, int id) {
    for (mp::Member& member : game.lobby.members)
        if (member.id == id) return member;
    throw std::runtime_error("no member " + std::to_string(id));
}

TEST_F(BattleBots, SpawnOnTheirOwnSpawnPointsFacingTheCentre) {
    startBotBattle({kNormal, kNormal, kNormal});
    // Three spawn points for three bots. The expected order {1, 2, 0} means member k takes spawn k
    // mod 3: members 1 and 2 take spawns 1 and 2, and member 3 wraps to spawn 0.
    game.stage.spawns.resize(3);
    // These entries are edited after startBotBattle has already spawned bots, so the spawnBots
    // call below rebuilds the list from them. Hero 40, level 5 and level -1 are all outside the
    // range the later expectations accept.
    game.lobby.members[2].hero = 40;
    game.lobby.members[2].botLevel = 5;
    game.lobby.members[3].botLevel = -1;
    game.spawnBots();
    ASSERT_EQ(game.bots.size(), 3u);

    const std::size_t expectedSpawn[] = {1, 2, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        const BattleBot& b = bot(i);
        const Vec3 spawn = game.stage.spawns[expectedSpawn[i]];
        EXPECT_EQ(b.id, game.lobby.members[i + 1].id);
        EXPECT_TRUE(nearVec(b.player.state.pos, spawn)) << "bot " << i;
        // Facing the centre means yaw is atan2 of the vector from the spawn to the origin. For
        // example, a spawn at (0, y, 10) gives atan2(0, -10) = pi, and the wander direction (sin
        // pi, 0, cos pi) = (0, 0, -1) points back toward the origin.
        const float facing = std::atan2(-spawn.x, -spawn.z);
        EXPECT_FLOAT_EQ(b.player.state.yaw, facing);
        EXPECT_FLOAT_EQ(b.player.camera.yaw, facing);
        EXPECT_TRUE(nearVec(b.player.camera.focus, spawn + Vec3{0.0f, 1.4f, 0.0f}));
        EXPECT_TRUE(nearVec(b.wanderDir, {std::sin(facing), 0.0f, std::cos(facing)}));
        // First think timers are staggered by 0.2 s per bot (0.2, 0.4, 0.6), so the three brains
        // do not start in the same frame; the next test measures this once the countdown ends.
        EXPECT_FLOAT_EQ(b.thinkTimer, 0.2f * float(i + 1));
        EXPECT_EQ(b.player.state.hearts, 3);
        EXPECT_EQ(b.player.state.maxHearts, 3);
        EXPECT_FALSE(b.player.state.shield);
        EXPECT_EQ(b.lives, 3);
    }
    EXPECT_EQ(bot(0).player.hero, 2);
    EXPECT_EQ(bot(1).player.hero, 17) << "hero 40 plays the last hero";
    EXPECT_EQ(bot(1).level, kHard);
    EXPECT_EQ(bot(2).level, kEasy);

    // No bots outside Battle or on a client; the list of the last Battle is emptied.
    game.matchMode = MatchMode::Race;
    game.spawnBots();
    EXPECT_TRUE(game.bots.empty());
}

TEST_F(BattleBots, HoldStillThroughTheCountdownAndFirstThinkInTurn) {
    startBotBattle({kHard, kHard, kHard});
    game.stage.spawns.resize(3);
    game.spawnBots();
    std::vector<Vec3> start;
    for (const BattleBot& b : game.bots) start.push_back(b.player.state.pos);

    // During the countdown a bot may only fall, with vel.y never positive, and never spin, so its
    // x and z stay at the spawn to within 1e-4.
    while (game.matchCountdown > 0.0f) {
        frame();
        for (std::size_t i = 0; i < 3; ++i) {
            const PlayerState& s = botState(i);
            EXPECT_NEAR(s.pos.x, start[i].x, 1e-4f);
            EXPECT_NEAR(s.pos.z, start[i].z, 1e-4f);
            EXPECT_LE(s.vel.y, 0.0f);
            EXPECT_FLOAT_EQ(s.spinTimer, 0.0f);
        }
    }
    // Every bot log line (hits, knock-outs) starts with "  bot ", so its absence shows that no bot
    // event happened during the countdown.
    EXPECT_FALSE(logHas("  bot "));
    EXPECT_EQ(game.hitsTaken, 0);

    // The brains start in the frame the countdown ends: that frame and these frames
    // are the bots' time since.
    std::vector<float> firstThink(3, -1.0f);
    // A bot's first think is detected as its thinkTimer rising above the previous frame's value,
    // since frames only count the timer down.
    std::vector<float> last{bot(0).thinkTimer, bot(1).thinkTimer, bot(2).thinkTimer};
    for (int f = 0; f < 60; ++f) {
        frame();
        // For f = 0, two steps have passed: the frame in which the countdown ended plus this one.
        const float since = float(f + 2) * kStep;
        for (std::size_t i = 0; i < 3; ++i) {
            if (firstThink[i] < 0.0f && bot(i).thinkTimer > last[i]) firstThink[i] = since;
            last[i] = bot(i).thinkTimer;
        }
    }
    // Each bot first thinks once its staggered spawn timer runs out, with a tolerance of one frame
    // either way.
    EXPECT_NEAR(firstThink[0], 0.2f, 1.01f * kStep);
    EXPECT_NEAR(firstThink[1], 0.4f, 1.01f * kStep);
    EXPECT_NEAR(firstThink[2], 0.6f, 1.01f * kStep);
}

// A bot with one heart drops below the arena while the brain is held by the countdown.
void dropBotOutOfTheArena(ZiroDarezaduza& game, BattleBot& b) {
    // One heart and no invulnerability, so the fall ends the bot's life. Five units under
    // killHeight with zero velocity keeps the bot below the kill plane when it is checked.
    b.player.state.hearts = 1;
    b.player.state.invulnerableTimer = 0.0f;
    b.player.state.pos = {0.0f, game.level.killHeight - 5.0f, 0.0f};
    b.player.state.vel = {};
}

TEST_F(BattleBots, KnockOutsCreditTheRecentHitterOnceAndOutAfterThree) {
    startBotBattle({kNormal, kNormal});
    const int id = bot(0).id;
    const int hostId = game.lobby.ownId;
    game.matchCountdown = 100.0f;  // the brains rest; the rest of the bots' frame runs
    // A clock of 40 gives lastHitTime = matchClock - sinceHit real values below it: a hit 10 s ago
    // is stamped 30, and one 5 s ago is stamped 35.
    game.matchClock = 40.0f;
    // Each knock-out stamps the host as last attacker sinceHit seconds back, drops the bot, and
    // runs 200 bot frames, enough for the death to play out and, while lives remain, for the
    // respawn.
    auto knockOut = [&](float sinceHit) {
        bot(0).lastAttacker = hostId;
        bot(0).lastHitTime = game.matchClock - sinceHit;
        dropBotOutOfTheArena(game, bot(0));
        for (int f = 0; f < 200; ++f) game.updateBots(kStep);
    };

    knockOut(10.0f);
    // A hit 10 s old earns no credit, so the bot is logged as knocked out by its own id and the
    // host's knockOuts stays 0. The 5 s hit below does credit the host.
    EXPECT_TRUE(logHas("  bot " + std::to_string(id) + " knocked out by " + std::to_string(id) + ", lives left 2\n"));
    EXPECT_EQ(memberOf(game, id).timesKnockedOut, 1) << "counted once for the whole death";
    EXPECT_EQ(memberOf(game, hostId).knockOuts, 0);
    EXPECT_EQ(bot(0).player.state.hearts, 3) << "back with full hearts";
    EXPECT_GT(bot(0).player.state.invulnerableTimer, 0.0f);
    EXPECT_FLOAT_EQ(bot(0).player.state.deathTimer, 0.0f);

    knockOut(5.0f);
    EXPECT_TRUE(logHas("  bot " + std::to_string(id) + " knocked out by " + std::to_string(hostId) + ", lives left 1\n"));
    EXPECT_EQ(memberOf(game, hostId).knockOuts, 1);

    // A watcher peer with member id 9 collects what the host sends, so the out bot's State
    // messages can be counted from its outQueue.
    auto peer = mp::makePeer();
    peer->memberId = 9;
    mp::Peer& watcher = *peer;
    game.lobby.peers.push_back(std::move(peer));
    // Third knock-out with one life left: the bot goes out instead of respawning, and its lobby
    // entry's lives drop to 0 as well.
    knockOut(0.0f);
    EXPECT_TRUE(bot(0).out);
    EXPECT_EQ(bot(0).lives, 0);
    EXPECT_EQ(memberOf(game, id).lives, 0);
    EXPECT_EQ(memberOf(game, id).timesKnockedOut, 3);

    // Out: held at death timer 5 and still sending its State, out and dying.
    watcher.outQueue.clear();
    // Over 30 frames the count of 10 States below means the bot sends every third frame; stateAge
    // 0 shows its own lobby entry is kept fresh as well.
    for (int f = 0; f < 30; ++f) game.updateBots(kStep);
    EXPECT_FLOAT_EQ(bot(0).player.state.deathTimer, 5.0f);
    const mp::Member& entry = memberOf(game, id);
    EXPECT_TRUE(entry.statusFlags & match_flags::Out);
    EXPECT_TRUE(entry.statusFlags & match_flags::Dying);
    EXPECT_FLOAT_EQ(entry.stateAge, 0.0f);
    int states = 0;
    for (const sf::Packet& packet : watcher.outQueue) {
        mp::ForwardedStateMessage state;
        // Packets of other kinds, and States of other members, are skipped so that only this bot's
        // forwarded States are counted.
        if (!mp::decodeMessage(mp::packetBytes(packet), state) || state.memberId != id) continue;
        ++states;
        EXPECT_TRUE(state.report.statusFlags & match_flags::Out);
        EXPECT_FALSE(state.report.statusFlags & match_flags::Stunned);
    }
    EXPECT_EQ(states, 10) << "every third frame";
    game.lobby.peers.clear();
}

TEST_F(BattleBots, HitsOnOutDyingOrInvulnerableBotsOrInTheCountdownAreDropped) {
    struct Case {
        const char* name;
        void (*spoil)(ZiroDarezaduza&, BattleBot&);
        int target;
    };
    // Each case spoils one condition that a hit needs. Target 77 is an id no bot has, and -1
    // stands for bot(0)'s own id.
    const Case cases[] = {
        {"no such bot", nullptr, 77},
        {"out", [](ZiroDarezaduza&, BattleBot& b) { b.out = true; }, -1},
        {"dying", [](ZiroDarezaduza&, BattleBot& b) { b.player.state.deathTimer = 0.5f; }, -1},
        {"invulnerable", [](ZiroDarezaduza&, BattleBot& b) { b.player.state.invulnerableTimer = 0.5f; }, -1},
        {"countdown", [](ZiroDarezaduza& g, BattleBot&) { g.matchCountdown = 1.0f; }, -1},
        {"match over", [](ZiroDarezaduza& g, BattleBot&) { g.inMatch = false; }, -1},
    };
    for (const Case& c : cases) {
        startBotBattle({kNormal});
        // The countdown is cleared first, so only the case's own spoil can block the hit; the
        // countdown case sets it back to 1.
        game.matchCountdown = 0.0f;
        if (c.spoil) c.spoil(game, bot(0));
        game.hitBot(hitOnBot(c.target < 0 ? bot(0).id : c.target, 0, 1, 1.0f, 0.0f));
        EXPECT_EQ(botState(0).hearts, 3) << c.name;
        EXPECT_FALSE(logHas(" hit by ")) << c.name;
    }
}

TEST_F(BattleBots, HitsCostHeartsOrBreakTheShield) {
    startBotBattle({kNormal});
    game.matchCountdown = 0.0f;
    game.matchClock = 12.0f;
    const int id = bot(0).id;
    PlayerState& s = botState(0);
    s.shield = true;
    s.onGround = true;
    // A shielded hit with damage 1 only costs the shield and grants 1 s of invulnerability: no
    // heart, no knock-back.
    game.hitBot(hitOnBot(id, 0, 1, 3.0f, 4.0f));
    EXPECT_FALSE(s.shield);
    EXPECT_EQ(s.hearts, 3);
    EXPECT_FLOAT_EQ(s.invulnerableTimer, 1.0f);
    EXPECT_TRUE(s.onGround) << "a shield takes the whole hit";

    s.invulnerableTimer = 0.0f;
    s.dashTimer = 0.3f;
    // Unshielded, the direction (3, 4) is normalised to (0.6, 0.8) and scaled by 9 for the
    // knock-back, with 9 upward. The dash is cancelled, and attacker 0 and clock 12 are kept for
    // knock-out credit. The log line carries the hearts held before the hit (3).
    game.hitBot(hitOnBot(id, 0, 0, 3.0f, 4.0f));
    EXPECT_EQ(s.hearts, 2) << "damage 0 still costs a heart";
    EXPECT_FLOAT_EQ(s.invulnerableTimer, 1.4f);
    EXPECT_TRUE(nearVec(s.vel, {0.6f * 9.0f, 9.0f, 0.8f * 9.0f}));
    EXPECT_FALSE(s.onGround);
    EXPECT_FLOAT_EQ(s.dashTimer, 0.0f);
    EXPECT_EQ(bot(0).lastAttacker, 0);
    EXPECT_FLOAT_EQ(bot(0).lastHitTime, 12.0f);
    EXPECT_TRUE(logHas("  bot " + std::to_string(id) + " hit by 0 (how 3) hearts 3\n"));

    s.invulnerableTimer = 0.0f;
    s.yaw = 0.0f;
    // Damage 5 on 2 hearts stops at 0 and starts the 2.2 s death timer. With yaw 0 the bot faces
    // (sin 0, 0, cos 0) = +z, so a zero direction knocks it toward -z.
    game.hitBot(hitOnBot(id, 0, 5, 0.0f, 0.0f));
    EXPECT_EQ(s.hearts, 0);
    EXPECT_FLOAT_EQ(s.deathTimer, 2.2f);
    EXPECT_TRUE(nearVec(s.vel, {0.0f, 9.0f, -9.0f})) << "no direction: straight back";
    EXPECT_TRUE(sounds.played.empty()) << "bots make no sounds";
}

// The host's spin on a bot and a bot's spin on the host both arrive one frame later.
TEST_F(BattleBots, HitsBetweenTheHostAndItsBotsTravelThroughTheEvents) {
    startBotBattle({kEasy});
    game.matchCountdown = 0.0f;
    frame();
    const int id = bot(0).id;
    // The bot is placed one unit along +x, within the spin's reach, with velocity zeroed so it
    // cannot drift out of reach between the two frames.
    botState(0).pos = hero().pos + Vec3{1.0f, 0.0f, 0.0f};
    botState(0).vel = {};
    hero().spinTimer = 0.3f;
    frame();
    EXPECT_EQ(botState(0).hearts, 3);
    frame();
    EXPECT_EQ(botState(0).hearts, 2);
    EXPECT_TRUE(logHas("  hit Bot 1 (how 3)\n"));
    EXPECT_TRUE(logHas("  bot " + std::to_string(id) + " hit by 0 (how 3) hearts 3\n"));

    hero().spinTimer = 0.0f;
    hero().invulnerableTimer = 0.0f;
    // Clears what the first exchange left on the bot (hit cooldowns, invulnerability, death
    // timer), so that the bot's own spin can land on the host.
    bot(0).hitCooldowns.clear();
    botState(0).invulnerableTimer = 0.0f;
    botState(0).deathTimer = 0.0f;
    botState(0).vel = {};
    botState(0).pos = hero().pos + Vec3{1.0f, 0.0f, 0.0f};
    botState(0).spinTimer = 0.3f;
    const int hearts = hero().hearts;
    frame();
    EXPECT_TRUE(logHas("  bot " + std::to_string(id) + " hit 0 (how 3)\n"));
    EXPECT_EQ(hero().hearts, hearts);
    frame();
    EXPECT_EQ(hero().hearts, hearts - 1);
    EXPECT_TRUE(logHas("  hit taken from Bot 1 (how 3)"));
    // Only the host's spin on the bot counts in hitsMade; the bot's hit on the host does not.
    EXPECT_EQ(game.hitsMade, 1) << "bot hits are not the host's";
}

TEST_F(BattleBots, PickUpHeartsWhenShortAndShieldOrbsThatComeBack) {
    startBotBattle({kNormal});
    game.matchCountdown = 100.0f;
    // A flat 30 by 30 floor with one heart at x 2 and one shield orb at x -2, each with a timer
    // slot at the same index.
    game.level = Level{};
    initLevel(game.level);
    addPlatform(game.level, {0.0f, 0.0f, 0.0f}, 30.0f, 30.0f, 0.0f, false, PlatformSolid);
    game.level.hearts = {PickupSpot{{2.0f, 0.5f, 0.0f}, 0}};
    game.heartTimers = {0.0f};
    game.stage.orbPoints = {{-2.0f, 0.5f, 0.0f}};
    game.shieldTaken = {false};
    game.shieldTimers = {0.0f};
    // The host stands far off at (10, 0, 10), so it takes neither pickup.
    hero().pos = {10.0f, 0.0f, 10.0f};

    standAt(bot(0), {2.0f, 0.0f, 0.0f});
    frames(5);
    EXPECT_FALSE(game.level.hearts[0].taken) << "full hearts leave it lying";
    botState(0).hearts = 1;
    frame();
    EXPECT_TRUE(game.level.hearts[0].taken);
    EXPECT_EQ(botState(0).hearts, 2);

    standAt(bot(0), {-2.0f, 0.0f, 0.0f});
    frame();
    EXPECT_TRUE(botState(0).shield);
    EXPECT_TRUE(game.shieldTaken[0]);
    // Taking the orb starts a 15 s timer. The tolerance is one step, since the timer may already
    // have ticked in the pickup frame.
    EXPECT_NEAR(game.shieldTimers[0], 15.0f, kStep);
    botState(0).shield = false;
    // After 14.5 s the orb is still gone, although the shieldless bot stands on its point. After
    // moving away and waiting 1 s more (15.5 s), the orb is back, and so is the heart taken more
    // than 12 s earlier.
    frames(int(14.5f / kStep));
    EXPECT_TRUE(game.shieldTaken[0]) << "taken once, back only after 15 s";
    EXPECT_FALSE(botState(0).shield);
    standAt(bot(0), {6.0f, 0.0f, 0.0f});
    frames(int(1.0f / kStep));
    EXPECT_FALSE(game.shieldTaken[0]);
    EXPECT_FALSE(game.level.hearts[0].taken) << "the heart came back after 12 s";
    // Every sound played is a Tick, so none comes from the bots' pickups.
    EXPECT_EQ(sounds.countOf(SoundId::Tick), int(sounds.played.size())) << "only the host's countdown is heard";
}

// Hard bots with loud heroes fight beside an enemy, one of them falling off the arena:
// nothing of it is heard, and nothing of the local players' state moves.
TEST_F(BattleBots, MakeNoSoundAndLeaveTheLocalPlayersAlone) {
    startBotBattle({kHard, kHard, kHard});
    game.matchCountdown = 0.0f;
    bot(0).player.hero = 12;  // Lightning
    bot(1).player.hero = 15;  // Time Slow
    bot(2).player.hero = 3;   // Viz
    bot(2).player.state.rainGauge = 100.0f;
    const Vec3 centre{0.0f, 0.1f, 0.0f};
    botState(0).pos = centre + Vec3{1.5f, 0.0f, 0.0f};
    botState(1).pos = centre + Vec3{-1.5f, 0.0f, 0.0f};
    botState(2).pos = centre + Vec3{0.0f, 0.0f, 1.5f};
    EnemySpawn enemy;
    enemy.pos = centre + Vec3{3.0f, 0.0f, 0.0f};
    game.level.enemies = {enemy};
    game.players[1].state.pos = {50.0f, 0.0f, 0.0f};
    game.sparks = 7;
    game.lastWallPlatform = -1;
    // Mastery is loaded now, so the snapshot below is the list that any XP would change.
    if (!game.masteryLoaded) game.loadMastery();
    const std::vector<int> mastery = game.masteryXp;
    // Bots are made current in turn during updateBots, so the host's state, the second local
    // player, the input and the camera are snapshotted to prove that they come back untouched.
    const PlayerState host = hero();
    const Player second = game.players[1];
    const InputState input = game.input;
    const PlayerCamera camera = game.currentCamera;
    sounds.clear();

    bool jumped = false;
    bool lightning = false;
    for (int f = 0; f < 1500; ++f) {
        // At frame 600 bot 2 is put one unit under the kill height with one heart, so a knock-out
        // happens inside the silent run.
        if (f == 600) {
            botState(2).pos.y = game.level.killHeight - 1.0f;
            botState(2).hearts = 1;
        }
        game.updateBots(kStep);
        for (const BattleBot& b : game.bots) jumped = jumped || b.player.state.vel.y > 5.0f;
        lightning = lightning || botState(0).lightningTimer > 0.0f;
        // After each updateBots the host's player must be current again, since bots take the
        // current-player slot while they think.
        ASSERT_EQ(game.currentPlayerIndex, 0);
        ASSERT_EQ(game.currentPlayer, &game.players[0]);
    }
    EXPECT_TRUE(jumped && lightning) << "the bots did act";
    EXPECT_FALSE(game.level.enemies[0].alive) << "struck down by a bot";
    EXPECT_TRUE(logHas(" knocked out by "));

    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(game.falls, 0);
    EXPECT_EQ(game.sparks, 7);
    EXPECT_EQ(game.enemiesDefeated, 0);
    EXPECT_EQ(game.comboCount, 0);
    EXPECT_FLOAT_EQ(game.comboTimer, 0.0f);
    EXPECT_EQ(game.masteryXp, mastery);
    EXPECT_FLOAT_EQ(game.masteryToastTimer, 0.0f);
    EXPECT_FLOAT_EQ(game.flashTimer, 0.0f);
    EXPECT_FLOAT_EQ(game.slowTimer, 0.0f);
    EXPECT_FLOAT_EQ(game.bridgeMessageTimer, 0.0f);
    EXPECT_FLOAT_EQ(game.hintTimer, 0.0f);
    EXPECT_EQ(game.lastWallPlatform, -1);
    EXPECT_TRUE(nearVec(hero().pos, host.pos));
    EXPECT_EQ(hero().hearts, host.hearts);
    EXPECT_TRUE(nearVec(game.players[1].state.pos, second.state.pos));
    EXPECT_EQ(game.players[1].input, second.input);
    EXPECT_EQ(game.input, input);
    EXPECT_FLOAT_EQ(game.currentCamera.yaw, camera.yaw);
    EXPECT_TRUE(nearVec(game.players[0].camera.focus, camera.focus));
}

// A whole practice Battle with its autopilot-free host standing still, to the results.
std::string runPracticeBattle() {
    TempDataFolder folder;
    // A fresh game outside the fixture, logging into a temporary folder, so that two runs start
    // from the same state and their logs can be compared whole.
    ZiroDarezaduza game("");
    game.testMode = true;
    game.testLog.open(folder.root() + "/log.txt");
    game.lobby.startPractice("Host", 1);
    game.lobby.addBot(0, kEasy);
    game.lobby.addBot(5, kNormal);
    game.lobby.addBot(14, kHard);
    game.lobby.startMatch();
    constexpr float kStep = 1.0f / 60.0f;
    int frames = 0;
    // Runs until the results screen, capped at 200 s worth of frames, so a Battle that never ends
    // still returns.
    while (game.gameState != GameState::MatchResults && frames < int(200.0f / kStep)) {
        game.updateMultiplayer(kStep);
        // The input is cleared before each updatePlaying, so the host stands still and only the
        // bots act.
        game.input = InputState{};
        if (game.gameState == GameState::Playing) game.updatePlaying(kStep);
        ++frames;
    }
    game.testLog.close();
    std::ifstream in(folder.root() + "/log.txt");
    std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The frame count and final state are appended, so the caller can check both and a second run
    // must match them as well.
    return log + "frames " + std::to_string(frames) + " state " + std::to_string(int(game.gameState)) + "\n";
}

TEST(PracticeBattle, ThreeBotsReachTheResultsTheSameWayTwice) {
    const std::string first = runPracticeBattle();
    EXPECT_NE(first.find("  START Battle"), std::string::npos);
    EXPECT_NE(first.find("  END after"), std::string::npos) << first;
    EXPECT_NE(first.find("state " + std::to_string(int(GameState::MatchResults))), std::string::npos);
    const std::size_t framesAt = first.find("frames ");
    const int frames = std::stoi(first.substr(framesAt + 7));
    // At 60 frames a second, the Battle must end within 180 + 3.5 s, with 0.1 s of slack.
    EXPECT_LE(float(frames) / 60.0f, 180.0f + 3.5f + 0.1f);
    EXPECT_NE(first.find("  bot 1 knocked out by"), std::string::npos);
    EXPECT_NE(first.find("  bot 2 knocked out by"), std::string::npos);
    EXPECT_NE(first.find("  bot 3 knocked out by"), std::string::npos);
    // A second run must produce the identical log, so the bots' draws and the match are
    // reproducible from the same start.
    EXPECT_EQ(runPracticeBattle(), first);
}

}  // namespace
