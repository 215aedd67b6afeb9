/*
 * Tests updateTriggers, the per-frame check of what the current player touches: sparks, hearts,
 * the lost page, pads, relics, the special stage portal, the warp out of a beaten guardian's
 * arena, checkpoints and the chapter's exit. The fixture puts the level start at the origin and
 * moves the final arena 15 away, so the exit stays out of the way unless a test moves it under the
 * hero. Most tests call updateTriggers directly. The exit-arming test runs whole frames to count
 * how long arming takes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/gameplay/enemy_fixture.h"

namespace {

class Triggers : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        game.level.startPoint = {0.0f, 0.0f, 0.0f};
        game.level.finalArena.centre = {0.0f, 0.0f, -15.0f};
    }

    PickupSpot spot(const Vec3& pos) {
        PickupSpot p;
        p.pos = pos;
        return p;
    }

    BossArena arenaAt(const Vec3& centre, bool beaten) {
        BossArena arena;
        arena.centre = centre;
        // An open warp is how a beaten guardian is marked here.
        arena.warpOpen = beaten ? 1 : 0;
        return arena;
    }
};

TEST_F(Triggers, SparksHeartsAndTheLostPageAreTakenOnce) {
    // The hero stands at the origin; the spark at height 1.0 is within reach and the one at 1.7 is
    // not.
    game.level.sparks = {spot({0.0f, 1.0f, 0.0f}), spot({0.0f, 1.7f, 0.0f})};
    game.level.hearts = {spot({0.5f, 0.5f, 0.0f}), spot({0.0f, 0.5f, 0.5f})};
    game.level.lostPageFound = 0;
    game.level.lostPageSpot = {0.0f, 1.5f, 0.0f};
    // One short of the most, so the first heart adds one and the second is still taken.
    hero().hearts = 2;
    game.updateTriggers(kStep);
    EXPECT_EQ(game.sparks, 1) << "only the spark within 1.1 of the chest";
    EXPECT_TRUE(game.level.sparks[0].taken);
    EXPECT_FALSE(game.level.sparks[1].taken);
    EXPECT_TRUE(game.level.hearts[0].taken);
    EXPECT_TRUE(game.level.hearts[1].taken) << "a heart is taken even when it gives nothing";
    EXPECT_EQ(hero().hearts, 3) << "up to the most hearts";
    EXPECT_TRUE(game.level.lostPageFound);
    EXPECT_TRUE(game.lostPageTaken);
    EXPECT_EQ(game.particles.size(), 2u * 12u + 30u);
    EXPECT_EQ(sounds.played, (std::vector<PlayedSound>{
                                 {SoundId::Pickup, 1.0f}, {SoundId::Chime, 1.3f}, {SoundId::Chime, 1.3f}, {SoundId::Reward, 1.0f}}));

    sounds.clear();
    // Everything is already taken, so a second update plays nothing and adds no spark or particle.
    game.updateTriggers(kStep);
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(game.sparks, 1);
    EXPECT_EQ(game.particles.size(), 2u * 12u + 30u);
}

TEST_F(Triggers, ADyingPlayerTakesNothingNotEvenAPad) {
    game.level.sparks = {spot({0.0f, 0.5f, 0.0f})};
    game.level.pads = {LaunchLink{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, 0.0f}};
    HiddenRelic relic;
    relic.pos = {0.0f, 0.5f, 0.0f};
    game.level.relics = {relic};
    // A running deathTimer marks the player as dying: no spark, no pad launch, no relic.
    hero().deathTimer = 0.4f;
    game.updateTriggers(kStep);
    EXPECT_EQ(game.sparks, 0);
    EXPECT_EQ(hero().launchTimer, 0.0f);
    EXPECT_FALSE(game.level.relics[0].found);
}

TEST_F(Triggers, TheSpecialStagePortalTakesOnlyPlayerOneOutsideFightsAndMatches) {
    struct Case {
        const char* what;
        std::function<void(ZiroDarezaduza&)> set;
        int player;
        bool enters;
    };
    auto none = [](ZiroDarezaduza&) {};
    // The portal takes only player 1, never during a fight or match, and not once used. Nor does
    // it take the player once world 4's shard is won, whether in the No Save bits or in the chosen
    // slot.
    const Case cases[] = {
        {"player 1", none, 0, true},
        {"player 2", none, 1, false},
        {"during an arena fight", [](ZiroDarezaduza& g) { g.arenaFightOn = true; }, 0, false},
        {"while a match runs", [](ZiroDarezaduza& g) { g.inMatch = true; }, 0, false},
        {"once used", [](ZiroDarezaduza& g) { g.level.portalUsed = 1; }, 0, false},
        {"the world's shard won in this No Save game", [](ZiroDarezaduza& g) { g.unsavedShards = 1u << 4; }, 0, false},
        {"another world's shard won", [](ZiroDarezaduza& g) { g.unsavedShards = 1u << 3; }, 0, true},
        {"the world's shard won in the slot",
         [](ZiroDarezaduza& g) {
             g.currentSlot = 2;
             g.saveSlots[2].verseShards = 1 << 4;
         },
         0, false},
    };
    for (const Case& c : cases) {
        // Everything is reset per case, since an entry changes the game state.
        useFlatLevel();
        game.twoPlayerMode = true;
        game.arenaFightOn = false;
        game.inMatch = false;
        game.unsavedShards = 0;
        game.currentSlot = -1;
        game.sparks = 0;
        game.level.world = 4;
        game.level.hasPortal = 1;
        game.level.portalSpot = {0.0f, 1.0f, 0.0f};
        // Player 2 stands at the origin too, so the player-2 case is under the portal as well.
        game.players[1].state.pos = {};
        // A spark under the hero shows the pickups run before the portal takes the player, whether
        // or not it does.
        game.level.sparks = {spot({0.0f, 0.5f, 0.0f})};
        c.set(game);
        game.makePlayerCurrent(c.player);
        game.updateTriggers(kStep);
        EXPECT_EQ(game.gameState == GameState::SpecialStage, c.enters) << c.what;
        EXPECT_EQ(game.sparks, 1) << c.what << ": what came before the portal was still taken";
    }
}

TEST_F(Triggers, ABeatenGuardiansArenaWarpsBothPlayersToTheHub) {
    game.twoPlayerMode = true;
    game.level.startPoint = {2.0f, 1.0f, 3.0f};
    // Unbeaten, beaten, and the last arena, which never warps even when beaten.
    game.level.arenas = {arenaAt({40.0f, 5.0f, 0.0f}, false), arenaAt({-40.0f, 5.0f, 0.0f}, true),
                         arenaAt({0.0f, 5.0f, 40.0f}, true)};
    // Checkpoint 1 is the one in use; the warp must hand that role to the hub's checkpoint 0.
    game.level.checkpoints = {spot({0.0f, 0.0f, 0.0f}), spot({-35.0f, 5.0f, 0.0f})};
    game.level.checkpoints[1].taken = 1;
    game.atCrossroads = false;
    game.flashTimer = 0.1f;
    hero(1).pos = {-10.0f, 0.0f, 0.0f};

    hero(0).pos = {40.0f, 5.0f, 0.0f};
    game.updateTriggers(kStep);
    EXPECT_EQ(hero(0).pos, Vec3(40.0f, 5.0f, 0.0f)) << "not an unbeaten guardian's";
    hero(0).pos = {0.0f, 5.0f, 40.0f};
    game.updateTriggers(kStep);
    EXPECT_EQ(hero(0).pos, Vec3(0.0f, 5.0f, 40.0f)) << "never the boss region's, the last";

    // 1 off the beaten arena's centre and 2.5 above it still warps.
    hero(0).pos = {-41.0f, 7.5f, 1.0f};
    hero(0).vel = {3.0f, -2.0f, 0.0f};
    game.updateTriggers(kStep);
    EXPECT_TRUE(played(SoundId::Teleport, 1.0f));
    // Player 1 lands 0.3 above the start and player 2 is 1.5 beside player 1; the cameras checked
    // below focus 1.4 higher still.
    EXPECT_TRUE(nearVec(hero(0).pos, {2.0f, 1.3f, 3.0f}));
    EXPECT_TRUE(nearVec(hero(1).pos, {3.5f, 1.3f, 3.0f}));
    EXPECT_EQ(hero(0).vel, Vec3{});
    game.storeCurrentPlayer();
    EXPECT_TRUE(nearVec(game.players[0].camera.focus, {2.0f, 2.7f, 3.0f}));
    EXPECT_TRUE(nearVec(game.players[1].camera.focus, {3.5f, 2.7f, 3.0f}));
    EXPECT_TRUE(game.level.checkpoints[0].taken) << "the hub's checkpoint is the one in use";
    EXPECT_FALSE(game.level.checkpoints[1].taken);
    EXPECT_EQ(game.respawnPoint, game.level.startPoint);
    EXPECT_TRUE(game.atCrossroads);
    EXPECT_FLOAT_EQ(game.regionBannerTimer, 3.0f);
    // The 2 s gate cooldown holds off the next warp, and the flash is set to 0.25 from its 0.1.
    EXPECT_FLOAT_EQ(game.gateCooldown, 2.0f);
    EXPECT_FLOAT_EQ(game.flashTimer, 0.25f);

    hero(0).pos = {-40.0f, 5.0f, 0.0f};
    game.updateTriggers(kStep);
    EXPECT_EQ(hero(0).pos, Vec3(-40.0f, 5.0f, 0.0f)) << "a second warp waits for the gate delay";
    game.arenaFightOn = true;
    game.gateCooldown = 0.0f;
    game.updateTriggers(kStep);
    EXPECT_EQ(hero(0).pos, Vec3(-40.0f, 5.0f, 0.0f)) << "no warp during a fight";
}

TEST_F(Triggers, ALevelWithoutGuardianArenasHasNoWarpToWrapInto) {
    for (const std::size_t arenas : {std::size_t(0), std::size_t(1)}) {
        // With 0 or 1 arenas the only arena is the last, so nothing warps and the cooldown stays
        // at zero.
        game.level.arenas.assign(arenas, arenaAt({}, true));
        game.gateCooldown = 0.0f;
        hero().pos = {};
        game.updateTriggers(kStep);
        EXPECT_EQ(game.gateCooldown, 0.0f) << arenas << " arenas";
    }
}

TEST_F(Triggers, TheLastCheckpointTouchedIsTheOneInUseButNotDuringAFight) {
    game.level.checkpoints = {spot({0.0f, 0.0f, 0.0f}), spot({10.0f, 1.0f, 0.0f}), spot({20.0f, 0.0f, 0.0f})};
    game.level.checkpoints[0].taken = 1;
    // 0.5 across and 1.5 above checkpoint 1 touches it, which moves the in-use mark off checkpoint
    // 0.
    hero().pos = {10.5f, 2.5f, 1.0f};
    game.updateTriggers(kStep);
    EXPECT_FALSE(game.level.checkpoints[0].taken);
    EXPECT_TRUE(game.level.checkpoints[1].taken);
    EXPECT_EQ(game.respawnPoint, Vec3(10.0f, 1.0f, 0.0f));
    EXPECT_TRUE(played(SoundId::Chime, 1.0f));
    EXPECT_EQ(game.particles.size(), 14u);
    // 1.0 + 1.8 = 2.8.
    EXPECT_FLOAT_EQ(game.particles[0].pos.y, 2.8f) << "the burst rises 1.8 above it";

    game.arenaFightOn = true;
    hero().pos = {20.0f, 0.0f, 0.0f};
    game.updateTriggers(kStep);
    // During a fight a checkpoint is neither taken nor made the respawn point.
    EXPECT_FALSE(game.level.checkpoints[2].taken);
    EXPECT_EQ(game.respawnPoint, Vec3(10.0f, 1.0f, 0.0f));
}

TEST_F(Triggers, TheExitArmsForThreeQuartersOfASecondThenLeadsIntoTheOutro) {
    struct Case {
        bool twoPlayers;
        int frames;
    };
    // One player arms it in 45 frames and two players in about 23. The +1 allowed for is the frame
    // that leads into the outro, within one.
    for (const Case c : {Case{false, 45}, Case{true, 23}}) {
        game.portalOpen = false;
        useFlatLevel();
        game.twoPlayerMode = c.twoPlayers;
        game.currentChapter = 3;
        game.level.finalArena.centre = {0.0f, 0.0f, 0.0f};
        game.players[1].state = PlayerState{};
        game.players[1].state.pos = {8.0f, 0.0f, 0.0f};
        game.portalOpen = true;
        game.exitArming = 0.0f;
        int frames = 0;
        while (game.gameState == GameState::Playing && frames < 90) {
            frame();
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames + 1, 1) << (c.twoPlayers ? "two players arm it twice a frame" : "one player");
        EXPECT_EQ(game.gameState, GameState::Dialogue);
        EXPECT_TRUE(game.dialogueOutro);
        EXPECT_EQ(game.dialogueChapter, 3);
        EXPECT_TRUE(played(SoundId::Fanfare, 1.0f));
    }
}

TEST_F(Triggers, InATogetherMatchTheExitReportsTheFinishAndCloses) {
    game.inMatch = true;
    game.matchMode = MatchMode::Together;
    game.level.finalArena.centre = {0.0f, 0.0f, 0.0f};
    game.portalOpen = true;
    game.exitArming = 0.7f;
    // The clock at the finish becomes the member's finish time.
    game.chapterClock = 81.5f;
    game.lobby.startPractice("Alice", 0);
    game.lobby.mode = MatchMode::Together;
    game.lobby.running = true;
    const auto matchesOver = [&] {
        return std::count_if(game.lobby.events.begin(), game.lobby.events.end(),
                             [](const mp::LobbyEvent& event) { return event.kind == mp::LobbyEvent::Kind::MatchOver; });
    };
    game.updateTriggers(kStep);
    EXPECT_EQ(matchesOver(), 1) << "the host's own finish ends a Together match";
    EXPECT_EQ(game.lobby.members[0].place, 1);
    EXPECT_FLOAT_EQ(game.lobby.members[0].finishTime, 81.5f);
    EXPECT_FALSE(game.portalOpen);
    EXPECT_EQ(game.exitArming, 0.0f);
    EXPECT_EQ(game.gameState, GameState::Playing);
    // running is set again, so a second report could come only from the exit itself, which is now
    // closed.
    game.lobby.running = true;
    game.updateTriggers(kStep);
    EXPECT_EQ(matchesOver(), 1) << "the closed portal reports once";
}

TEST_F(Triggers, TheExitNeedsThePlayerAtTheArenaCentre) {
    game.level.finalArena.centre = {0.0f, 2.0f, 0.0f};
    game.portalOpen = true;
    game.exitArming = 1.0f;
    // The centre is 2 high, so 1.8 aside or 3.1 above it is out of reach, while (1, 4.5, 1), about
    // 1.41 aside and 2.5 above, takes the exit.
    for (const Vec3& away : {Vec3{1.8f, 0.0f, 0.0f}, Vec3{0.0f, 5.1f, 0.0f}}) {
        hero().pos = away;
        game.updateTriggers(kStep);
        EXPECT_EQ(game.gameState, GameState::Playing);
    }
    hero().pos = {1.0f, 4.5f, 1.0f};
    game.updateTriggers(kStep);
    EXPECT_EQ(game.gameState, GameState::Dialogue);
}

}  // namespace
