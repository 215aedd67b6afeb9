/*
 * Plays the puzzle rooms of chapters 0 to 19 through the real gameplay step. It checks that each
 * room is solved and its hidden steps turn solid, and how the solved banner, failures and
 * two-player play behave. PuzzlePlay points the game's sound log at its own SoundLog, so checks
 * can ask which sound played at which pitch. startChapter removes the chapter's enemies and turns
 * damage off. play() then hands each room to a driver for its kind. Each driver moves the hero by
 * setting its position, then stands or spins at points given in the room's own frame through
 * roomPoint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "audio/sound_log.h"
#include "level/platform_motion.h"
#include "level/puzzle_solvers.h"
#include "tests/gameplay/play_fixture.h"

// Puzzle rooms of real chapter levels played by a driver that stands the hero where a
// player would stand and spins where a player would spin.

namespace {

// The all-rooms test plays chapters 0 to 19.
constexpr int kChapters = 20;

class PuzzlePlay : public PlayFixture {
protected:
    // Sounds go to this fixture's log, which checks read back and tests clear before the action
    // they check.
    void SetUp() override { game.soundLog = &sounds; }

    // A chapter with its own enemies taken away, so that nothing but the room's own
    // fight gets in the hero's way.
    void startChapter(int chapter) {
        // Enemies are removed after the level starts, and noDamage keeps the room's own fighters
        // from hurting the hero.
        game.startLevel(chapter, 0);
        game.level.enemies.clear();
        game.noDamage = true;
        // Two frames let the start settle. The log is then cleared so only sounds from the test's
        // own actions remain.
        frames(2);
        sounds.clear();
    }

    const Platform& room(const Puzzle& puzzle) const { return game.level.platforms[std::size_t(puzzle.room)]; }
    // Maps a point in the room's frame to world space. local.y is replaced by lift, the height in
    // that frame.
    Vec3 roomPoint(const Puzzle& puzzle, const Vec3& local, float lift = 0.0f) const {
        return platformFramePoint(room(puzzle), {local.x, lift, local.z});
    }

    // The hero set down just above a point, then two frames to land on what is there.
    void standAt(const Vec3& feet) {
        PlayerState& s = hero();
        // The 0.02 lift keeps the feet from starting inside the surface, and zero velocity lets
        // the hero drop straight onto it.
        s.pos = feet + Vec3{0.0f, 0.02f, 0.0f};
        s.vel = {};
        frames(2);
    }

    // Waits until the spin is ready again, then spins.
    void spin() {
        // Waits at most 120 frames for spinCooldown to reach zero, then presses attack for one
        // frame.
        for (int i = 0; i < 120 && hero().spinCooldown > 0.0f; ++i) frame();
        frame(held(&InputState::attackPressed));
    }

    void spinAt(const Vec3& feet) {
        standAt(feet);
        spin();
    }

    // Stands on each plate in turn. A plate with a piece stands at that piece's height instead of
    // the room's, and a negative piece index means none.
    void playSwitches(Puzzle& puzzle) {
        for (std::size_t i = 0; i < puzzle.points.size(); ++i) {
            float top = room(puzzle).pos.y;
            if (i < puzzle.pieces.size() && puzzle.pieces[i] >= 0)
                top = game.level.platforms[std::size_t(puzzle.pieces[i])].pos.y;
            const Vec3 plate = roomPoint(puzzle, puzzle.points[i]);
            standAt({plate.x, top, plate.z});
        }
    }

    void playCrystalOrder(Puzzle& puzzle) {
        // Entering the room starts the tune. showClock stays at or above zero while the tune
        // plays, and up to 600 frames are waited before the crystals are spun in puzzle.order.
        standAt(roomPoint(puzzle, {0.0f, 0.0f, 0.0f}));
        EXPECT_TRUE(puzzle.entered);
        for (int i = 0; i < 600 && puzzle.showClock >= 0.0f; ++i) frame();
        for (const std::int32_t crystal : puzzle.order) spinAt(roomPoint(puzzle, puzzle.points[std::size_t(crystal)]));
    }

    void playCrateShove(Puzzle& puzzle) {
        // At most 40 pushes, stopping once the room is solved.
        for (int push = 0; push < 40 && !puzzle.solved; ++push) {
            // crateRouteStep gives the next move toward the goal. Spinning at crateCell - 2 ×
            // step, on the side away from the move, shoves the crate that way, and 20 frames let
            // the glide finish.
            const Vec3 step = crateRouteStep(puzzle);
            // A zero step means no route to the goal was found.
            ASSERT_GT(lengthXZ(step), 0.0f) << "a route to the goal";
            spinAt(roomPoint(puzzle, puzzle.crateCell - step * 2.0f));
            frames(20);
        }
    }

    void playLightTiles(Puzzle& puzzle) {
        // A negative mask means no solution. Otherwise bit k says whether the tile at points[k]
        // must be spun.
        const std::int32_t mask = solveLightTiles(puzzle.state);
        ASSERT_GE(mask, 0);
        for (int k = 0; k < 9; ++k)
            if (mask & (1 << k)) spinAt(roomPoint(puzzle, puzzle.points[std::size_t(k)]));
    }

    // Stands in the room to begin the fight, then goes after every enemy of it in turn.
    void playBrawl(Puzzle& puzzle, int index) {
        standAt(roomPoint(puzzle, {0.0f, 0.0f, 0.0f}));
        EXPECT_TRUE(puzzle.brawlStarted);
        // Each round moves the hero onto the first living enemy tagged with this room and spins.
        // When none is alive, a plain frame passes so the next wave can arrive. At most 400
        // rounds.
        for (int round = 0; round < 400 && !puzzle.solved; ++round) {
            bool fought = false;
            for (std::size_t e = 0; e < game.level.enemies.size(); ++e) {
                const EnemySpawn& enemy = game.level.enemies[e];
                if (!enemy.alive || enemy.tag != index) continue;
                const Vec3 at = enemy.pos;
                hero().pos = at;
                hero().vel = {};
                // Flyers are in the air, so the hero beside one is not on the ground.
                hero().onGround = enemy.kind != EnemyFlyer;
                spin();
                fought = true;
                break;
            }
            if (!fought) frame();
        }
    }

    // Walks out to the last step of each fragment's path; the fragment floats above it.
    void playWordHunt(Puzzle& puzzle) {
        for (std::size_t i = 0; i < puzzle.fragmentPaths.size(); ++i) {
            ASSERT_FALSE(puzzle.fragmentPaths[i].empty());
            standAt(game.level.platforms[std::size_t(puzzle.fragmentPaths[i].back())].pos);
        }
    }

    void play(int index) {
        Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
        switch (puzzle.kind) {
        case PuzzleSwitches: playSwitches(puzzle); break;
        case PuzzleCrystalOrder: playCrystalOrder(puzzle); break;
        case PuzzleCrateShove: playCrateShove(puzzle); break;
        case PuzzleLightTiles: playLightTiles(puzzle); break;
        case PuzzleBrawl: playBrawl(puzzle, index); break;
        case PuzzleWordHunt: playWordHunt(puzzle); break;
        // A kind with no driver fails the test.
        default: FAIL() << "unknown kind " << puzzle.kind;
        }
    }

    // Index of the first puzzle of that kind in the level, or -1 if there is none.
    int firstOfKind(int kind) const {
        for (std::size_t i = 0; i < game.level.puzzles.size(); ++i)
            if (game.level.puzzles[i].kind == kind) return int(i);
        return -1;
    }

    // Pitches are compared exactly, so an expected value must be the exact float that was played.
    bool played(SoundId id, float pitch) const {
        return std::any_of(sounds.played.begin(), sounds.played.end(),
                           [&](const PlayedSound& s) { return s.id == id && s.pitch == pitch; });
    }

    SoundLog sounds;
};

TEST_F(PuzzlePlay, EveryRoomOfEveryChapterIsSolvedInPlay) {
    // Rooms counted by kind over all chapters, so that every kind is played at least once.
    int kindsSeen[kPuzzleKindCount] = {};
    for (int chapter = 0; chapter < kChapters; ++chapter) {
        startChapter(chapter);
        ASSERT_FALSE(game.level.puzzles.empty()) << "chapter " << chapter;
        for (int index = 0; index < int(game.level.puzzles.size()); ++index) {
            const Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
            SCOPED_TRACE("chapter " + std::to_string(chapter) + " puzzle " + std::to_string(index) + " kind " +
                         std::to_string(puzzle.kind));
            kindsSeen[puzzle.kind] += 1;
            // Before solving, each step still to be revealed is a ghost that cannot be stood on.
            for (const std::int32_t step : puzzle.reveal) {
                ASSERT_TRUE(game.level.platforms[std::size_t(step)].ghost);
                EXPECT_FALSE(isCollisionPlatform(game.level.platforms[std::size_t(step)]));
            }

            // Zeroed so the banner checked next comes from this room alone.
            game.solvedBannerTimer = 0.0f;
            play(index);
            ASSERT_TRUE(puzzle.solved);
            // If frames ran after the solving frame, the banner has already counted down by
            // chapterClock - solvedAt. A room solved in the last frame shows exactly 3.5.
            EXPECT_NEAR(game.solvedBannerTimer, std::max(3.5f - (game.chapterClock - puzzle.solvedAt), 0.0f), 1e-3f)
                << "the banner runs 3.5 s from the solving frame";

            const float started = game.solvedBannerTimer;
            frames(60);
            // 60 frames take 1 s off the banner, never going below zero.
            EXPECT_NEAR(game.solvedBannerTimer, std::max(started - 1.0f, 0.0f), 1e-3f);
            for (const std::int32_t step : puzzle.reveal) {
                const Platform& revealed = game.level.platforms[std::size_t(step)];
                EXPECT_FALSE(revealed.ghost);
                EXPECT_TRUE(isCollisionPlatform(revealed)) << "the revealed stair carries the hero a second later";
            }
        }
    }
    for (int kind = 0; kind < kPuzzleKindCount; ++kind) EXPECT_GT(kindsSeen[kind], 0) << "kind " << kind;
}

TEST_F(PuzzlePlay, TheBannerRunsThreeAndAHalfSecondsFromTheSolvingFrame) {
    startChapter(3);
    const int index = firstOfKind(PuzzleLightTiles);
    ASSERT_GE(index, 0);
    Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
    game.solvedBannerTimer = 0.0f;
    play(index);
    ASSERT_TRUE(puzzle.solved);
    EXPECT_FLOAT_EQ(game.solvedBannerTimer, 3.5f) << "solved by the last spin, in the frame just run";
    EXPECT_FLOAT_EQ(puzzle.solvedAt, game.chapterClock);
    EXPECT_TRUE(played(SoundId::Reward, 1.0f));
    // 209 frames are 3.483 s, so some banner remains. Two more make 211 frames, or 3.517 s, and it
    // is gone.
    frames(209);
    EXPECT_GT(game.solvedBannerTimer, 0.0f);
    frames(2);
    EXPECT_EQ(game.solvedBannerTimer, 0.0f);
}

// Ways to get a room wrong, each on the chapter where that room is laid.
TEST_F(PuzzlePlay, FailurePaths) {
    // act steers the hero into the mistake, and check reads the outcome. Every case must also end
    // unsolved.
    struct Case {
        const char* what;
        int chapter;
        int kind;
        std::function<void(Puzzle&)> act;
        std::function<void(const Puzzle&)> check;
    };
    const Case cases[] = {
        {"a wrong crystal after two right ones", 1, PuzzleCrystalOrder,
         [this](Puzzle& p) {
             standAt(roomPoint(p, {}));
             for (int i = 0; i < 600 && p.showClock >= 0.0f; ++i) frame();
             spinAt(roomPoint(p, p.points[std::size_t(p.order[0])]));
             spinAt(roomPoint(p, p.points[std::size_t(p.order[1])]));
             ASSERT_EQ(p.progress, 2);
             // Starts at crystal 0 and moves past it only if 0 is the correct third crystal.
             int wrong = 0;
             while (wrong == p.order[2]) ++wrong;
             sounds.clear();
             spinAt(roomPoint(p, p.points[std::size_t(wrong)]));
             EXPECT_EQ(p.flashPiece, wrong);
             EXPECT_GT(p.flashTimer, 0.0f);
         },
         [this](const Puzzle& p) {
             // A wrong crystal sets progress back to 0, plays Denied and starts the tune again.
             EXPECT_EQ(p.progress, 0);
             EXPECT_GE(p.showClock, 0.0f) << "the tune plays again";
             EXPECT_TRUE(played(SoundId::Denied, 1.0f));
         }},
        {"a crystal touched during the tune", 1, PuzzleCrystalOrder,
         [this](Puzzle& p) {
             standAt(roomPoint(p, {}));
             ASSERT_GE(p.showClock, 0.0f);
             spinAt(roomPoint(p, p.points[std::size_t(p.order[0])]));
         },
         [](const Puzzle& p) {
             // A spin while showClock still runs does nothing: no progress and no flash.
             EXPECT_EQ(p.progress, 0);
             EXPECT_EQ(p.flashPiece, -1);
         }},
        {"a crate shoved against the room's edge", 2, PuzzleCrateShove,
         [this](Puzzle& p) {
             // A crate at x = -4 in room coordinates with no blocks. Spinning from x = -2 shoves
             // it toward -x, past the room's edge, so it stays put with no glide and no 1.8-pitch
             // Boom.
             p.crateCell = p.cratePrev = {-4.0f, 0.0f, 0.0f};
             p.blocks.clear();
             frame();
             sounds.clear();
             spinAt(roomPoint(p, {-2.0f, 0.0f, 0.0f}));
         },
         [this](const Puzzle& p) {
             EXPECT_EQ(p.crateCell, (Vec3{-4.0f, 0.0f, 0.0f}));
             EXPECT_EQ(p.glideTimer, 0.0f);
             EXPECT_TRUE(played(SoundId::Denied, 1.0f));
             EXPECT_FALSE(played(SoundId::Boom, 1.8f));
         }},
        {"a crate shoved into a block", 2, PuzzleCrateShove,
         [this](Puzzle& p) {
             p.crateCell = p.cratePrev = {0.0f, 0.0f, -2.0f};
             // A block at the room centre lies in the path of a crate at z = -2 shoved from z =
             // -4.
             p.blocks = {{0.0f, 0.0f, 0.0f}};
             frame();
             sounds.clear();
             spinAt(roomPoint(p, {0.0f, 0.0f, -4.0f}));
         },
         [this](const Puzzle& p) {
             EXPECT_EQ(p.crateCell, (Vec3{0.0f, 0.0f, -2.0f}));
             EXPECT_TRUE(played(SoundId::Denied, 1.0f));
         }},
        {"a second spin while the crate glides", 2, PuzzleCrateShove,
         [this](Puzzle& p) {
             p.crateCell = p.cratePrev = {0.0f, 0.0f, -2.0f};
             p.blocks.clear();
             // The goal is moved aside so the first shove, from z = -2 to the centre, does not
             // solve the room.
             p.goal = {-4.0f, 0.0f, -4.0f};
             frame();
             spinAt(roomPoint(p, {0.0f, 0.0f, -4.0f}));
             ASSERT_EQ(p.crateCell, (Vec3{0.0f, 0.0f, 0.0f}));
             ASSERT_GT(p.glideTimer, 0.0f);
             // With the cooldown cleared by hand, the second spin comes while glideTimer still
             // runs and must not move the crate again.
             hero().spinCooldown = 0.0f;
             frame(held(&InputState::attackPressed));
         },
         [](const Puzzle& p) {
             EXPECT_EQ(p.crateCell, (Vec3{0.0f, 0.0f, 0.0f})) << "not a second cell on";
             EXPECT_EQ(p.cratePrev, (Vec3{0.0f, 0.0f, -2.0f}));
         }},
        {"the crate's reset spot", 2, PuzzleCrateShove,
         [this](Puzzle& p) {
             p.crateCell = p.cratePrev = {0.0f, 0.0f, 4.0f};
             frame();
             sounds.clear();
             // Spinning at the reset spot returns the crate to crateStart and plays Teleport at
             // pitch 0.7.
             spinAt(roomPoint(p, p.resetSpot));
         },
         [this](const Puzzle& p) {
             EXPECT_EQ(p.crateCell, p.crateStart);
             EXPECT_EQ(p.cratePrev, p.crateStart);
             EXPECT_TRUE(played(SoundId::Teleport, 0.7f));
         }},
        {"the Light Tiles reset spot", 3, PuzzleLightTiles,
         [this](Puzzle& p) {
             // Spinning the tile at points[4] changes state, so the reset that follows has
             // something to undo.
             spinAt(roomPoint(p, p.points[4]));
             ASSERT_NE(p.state, p.startState);
             sounds.clear();
             spinAt(roomPoint(p, p.resetSpot));
         },
         [this](const Puzzle& p) {
             EXPECT_EQ(p.state, p.startState);
             EXPECT_TRUE(played(SoundId::Teleport, 0.7f));
         }},
        {"the chapter-12 countdown running out", 12, PuzzleSwitches,
         [this](Puzzle& p) {
             // Chapter 12's switch room allows 22 s. Pressing plates 0 and 3 starts the countdown.
             ASSERT_EQ(p.timeLimit, 22.0f);
             const Vec3 plate = roomPoint(p, p.points[0]);
             standAt(plate);
             standAt(roomPoint(p, p.points[3]));
             ASSERT_TRUE(p.state[0] && p.state[3]);
             ASSERT_GT(p.countdown, 21.9f);
             // Steps off to the room centre, then waits 22 × 60 = 1320 frames.
             standAt(roomPoint(p, {}));
             sounds.clear();
             frames(int(22.0f * 60.0f));
         },
         [this](const Puzzle& p) {
             EXPECT_TRUE(std::none_of(p.state.begin(), p.state.end(), [](bool b) { return b; }));
             EXPECT_EQ(p.countdown, 0.0f);
             EXPECT_FALSE(p.solved);
             EXPECT_TRUE(played(SoundId::Denied, 1.0f));
             int low = 0, high = 0;
             for (const PlayedSound& s : sounds.played) {
                 low += s.id == SoundId::Tick && s.pitch == 1.0f ? 1 : 0;
                 high += s.id == SoundId::Tick && s.pitch == 1.4f ? 1 : 0;
             }
             // Ticks at pitch 1.4 mark the last five seconds, and the other 16 are at 1.0.
             EXPECT_EQ(high, 5) << "4, 3, 2, 1 and the fifth second";
             EXPECT_EQ(low + high, 21) << "one tick per whole second passed";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts its chapter, so no puzzle state carries over between cases.
        startChapter(c.chapter);
        const int index = firstOfKind(c.kind);
        ASSERT_GE(index, 0);
        Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
        c.act(puzzle);
        c.check(puzzle);
        EXPECT_FALSE(puzzle.solved);
    }
}

TEST_F(PuzzlePlay, SwitchesWithoutALimitStayDownAndEitherPlayerPressesThem) {
    startChapter(4);
    game.twoPlayerMode = true;
    // Player 2 gets a copy of player 1's state, so both are in play in the same level.
    game.players[1].state = game.players[0].state;
    const int index = firstOfKind(PuzzleSwitches);
    ASSERT_GE(index, 0);
    Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
    ASSERT_EQ(puzzle.timeLimit, 0.0f);
    ASSERT_EQ(puzzle.points.size(), 4u);

    standAt(roomPoint(puzzle, puzzle.points[0]));
    PlayerState& second = hero(1);
    // Player 2 is dropped onto plate 3 while player 1 stands on plate 0.
    second.pos = roomPoint(puzzle, puzzle.points[3]) + Vec3{0.0f, 0.02f, 0.0f};
    frames(2);
    EXPECT_TRUE(puzzle.state[0]);
    EXPECT_TRUE(puzzle.state[3]) << "player 2 presses a plate too";
    EXPECT_EQ(puzzle.countdown, 0.0f);
    // Thirty seconds later both plates are still down. With two of four pressed, the room is not
    // solved.
    frames(60 * 30);
    EXPECT_TRUE(puzzle.state[0] && puzzle.state[3]) << "no limit: they stay down";
    EXPECT_FALSE(puzzle.solved);
}

// Brawl rooms know their enemies by the room's index; the two waves of a size-3 room.
TEST_F(PuzzlePlay, BrawlWavesOfARoomOfThreeWithTwoWaves) {
    startChapter(1);
    const int index = firstOfKind(PuzzleBrawl);
    ASSERT_GE(index, 0);
    Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
    // Wave size and count are set by hand so the contents of each wave are known.
    puzzle.waveSize = 3;
    puzzle.waves = 2;
    // kindsOfWave maps every enemy into this copy's frame to check its position.
    const Platform roomCopy = room(puzzle);
    hero().pos = roomPoint(puzzle, {});

    // Checks every enemy from index from onward. Each must carry the room index as tag, have one
    // hit point, not be elite, be of size 0.55, have its phase count 0, 1, 2 within the wave, and
    // keep home at its spawn point within 5.5 of the centre. Flyers hover 2.2 up with no platform,
    // and the others stand on the room.
    auto kindsOfWave = [&](std::size_t from) {
        std::vector<int> kinds;
        for (std::size_t e = from; e < game.level.enemies.size(); ++e) {
            const EnemySpawn& enemy = game.level.enemies[e];
            kinds.push_back(enemy.kind);
            EXPECT_EQ(enemy.tag, index);
            EXPECT_TRUE(enemy.alive);
            EXPECT_EQ(enemy.hp, 1);
            EXPECT_FALSE(enemy.elite);
            EXPECT_FLOAT_EQ(enemy.size, 0.55f);
            EXPECT_EQ(enemy.phase, float(e - from));
            EXPECT_EQ(enemy.home, enemy.pos);
            const Vec3 local = platformLocalPoint(roomCopy, enemy.pos);
            EXPECT_LE(std::fabs(local.x), 5.5f + 1e-3f);
            EXPECT_LE(std::fabs(local.z), 5.5f + 1e-3f);
            const bool flyer = enemy.kind == EnemyFlyer;
            EXPECT_NEAR(enemy.pos.y, roomCopy.pos.y + (flyer ? 2.2f : 0.0f), 1e-4f);
            EXPECT_EQ(enemy.platform, flyer ? -1 : puzzle.room);
        }
        return kinds;
    };

    game.level.enemies.shrink_to_fit();
    game.spawnBrawlWave(puzzle, index);
    // startChapter cleared the chapter's enemies, so the first wave begins at index 0 and brings
    // 30 particles.
    EXPECT_EQ(kindsOfWave(0), (std::vector<int>{EnemyWalker, EnemyWalker, EnemyHopper}));
    EXPECT_EQ(puzzle.wavesSpawned, 1);
    EXPECT_TRUE(played(SoundId::Alarm, 1.6f));
    EXPECT_EQ(game.particles.size(), 30u);

    game.spawnBrawlWave(puzzle, index);
    // The second wave brings four enemies, one more than waveSize.
    EXPECT_EQ(kindsOfWave(3), (std::vector<int>{EnemyTurret, EnemyHopper, EnemyWalker, EnemyFlyer}));
    EXPECT_EQ(puzzle.wavesSpawned, 2);
}

TEST_F(PuzzlePlay, ABrawlBeginsOnlyWithAPlayerInTheRoomAndEndsAfterTheLastWave) {
    startChapter(1);
    const int index = firstOfKind(PuzzleBrawl);
    ASSERT_GE(index, 0);
    Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
    puzzle.waves = 2;
    // Two seconds away from the room do not start the brawl.
    frames(120);
    EXPECT_FALSE(puzzle.brawlStarted) << "the hero is far from the room";

    standAt(roomPoint(puzzle, {}));
    EXPECT_TRUE(puzzle.brawlStarted);
    // The first wave comes 0.8 s, or 48 frames, after the start. Forty-seven frames after standing
    // is just short of that, and two more pass it.
    frames(47);
    EXPECT_EQ(puzzle.wavesSpawned, 0) << "the first wave comes 0.8 s after";
    frames(2);
    ASSERT_EQ(puzzle.wavesSpawned, 1);

    // Marks this room's enemies dead directly, without hits.
    auto defeatAll = [&] {
        for (EnemySpawn& enemy : game.level.enemies)
            if (enemy.tag == index) enemy.alive = 0;
    };
    defeatAll();
    // 90 frames are 1.5 s, past the 1.4 s wait for the next wave.
    frames(90);
    ASSERT_EQ(puzzle.wavesSpawned, 2) << "the next wave 1.4 s after the last one fell";
    EXPECT_FALSE(puzzle.solved);
    defeatAll();
    // With waves set to 2, the room is solved on the frame after the second wave is cleared.
    frame();
    EXPECT_TRUE(puzzle.solved);
}

TEST_F(PuzzlePlay, WordHuntFragmentsCountOutsideTheRoomAndForEitherPlayer) {
    startChapter(2);
    const int index = firstOfKind(PuzzleWordHunt);
    ASSERT_GE(index, 0);
    Puzzle& puzzle = game.level.puzzles[std::size_t(index)];
    game.twoPlayerMode = true;
    game.players[1].state = game.players[0].state;

    // The end of fragment 0's path lies outside any room, so puzzleUnderPlayer is -1. The fragment
    // is still found, with Reward at pitch 1.3.
    standAt(game.level.platforms[std::size_t(puzzle.fragmentPaths[0].back())].pos);
    EXPECT_EQ(game.puzzleUnderPlayer(), -1);
    EXPECT_TRUE(puzzle.found[0]);
    EXPECT_TRUE(played(SoundId::Reward, 1.3f));

    // Player 2 is set 0.55 below fragment 1, where the fragment floats over its path.
    hero(1).pos = puzzle.fragments[1] - Vec3{0.0f, 0.55f, 0.0f};
    frame();
    EXPECT_TRUE(puzzle.found[1]) << "player 2 finds one";
    EXPECT_FALSE(puzzle.found[2]);
    EXPECT_FALSE(puzzle.solved);

    // A running deathTimer keeps a player from collecting.
    hero(1).deathTimer = 0.5f;
    hero(1).pos = puzzle.fragments[2] - Vec3{0.0f, 0.55f, 0.0f};
    frame();
    EXPECT_FALSE(puzzle.found[2]) << "not by a dying player";
}

// Indices outside the level are skipped, never read.
TEST_F(PuzzlePlay, BrokenIndicesAreSkipped) {
    useFlatLevel();
    // Room 7 is past the level's only platform. The switch room names piece 55 and reveal steps -3
    // and 99, none of which exist.
    Puzzle lost;
    lost.kind = PuzzleBrawl;
    lost.room = 7;
    Puzzle switches;
    switches.kind = PuzzleSwitches;
    switches.room = 0;
    switches.points = {{0.0f, 0.0f, 0.0f}};
    switches.pieces = {55};
    switches.state = {false};
    switches.reveal = {-3, 99};
    game.level.puzzles = {lost, switches};
    hero().pos = {0.0f, 0.0f, 0.0f};
    hero().onGround = true;
    frames(3);
    EXPECT_FALSE(game.level.puzzles[0].brawlStarted);
    // The out-of-range piece leaves the plate at floor height, so standing at the origin presses
    // the only plate and solves the room.
    EXPECT_TRUE(game.level.puzzles[1].solved) << "a plate with a missing pillar is on the floor";

    // Spawning a wave for the room that does not exist adds no enemies.
    game.spawnBrawlWave(game.level.puzzles[0], 0);
    EXPECT_TRUE(game.level.enemies.empty());
}

}  // namespace
