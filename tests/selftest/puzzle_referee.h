/*
 * Applies the six puzzle rules after every autopilot frame unless a one-time probe shows that the
 * game's own gameplay step already presses plates. afterFrame first defeats enemies caught by an
 * active spin. If the probe fails, it walks every unsolved puzzle whose room platform exists,
 * works out whether the current player is over it and at the room's height, records the first
 * entry, and hands the puzzle to the rule for its kind. Each rule changes only that puzzle's state
 * in the level and calls solve once its goal holds.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/zirodarezaduza.h"
#include "level/platform_motion.h"
#include "level/puzzle_solvers.h"
#include "selftest/autopilot_geometry.h"

// The rules of the six puzzle kinds, played after each frame of the autopilot's puzzle tests
// while the game's own puzzle step is still a stand-in. Once the game plays its puzzles (a
// probe presses one plate through the real gameplay step) the referee stands aside and the
// same tests run against the game's rules. Enemies hit by a spin fall to it in either case
// unless the game has already defeated them.
class PuzzleReferee {
public:
    // Builds a throwaway game holding one 9 by 9 solid platform with a single switch plate at its
    // centre. It stands the first player on that platform and plays one 1/60 s frame; if the real
    // step pressed the plate, the game plays puzzles. The lambda initialises a function-local
    // static, so the probe runs once per process and later calls only read the cached answer.
    static bool gamePlaysPuzzles() {
        static const bool plays = [] {
            ZiroDarezaduza probe("");
            initLevel(probe.level);
            addPlatform(probe.level, {0.0f, 0.0f, 0.0f}, 9.0f, 9.0f, 0.0f, false, PlatformSolid);
            Puzzle plate;
            plate.kind = PuzzleSwitches;
            plate.room = 0;
            plate.points = {{0.0f, 0.0f, 0.0f}};
            plate.pieces = {-1};
            plate.state = {false};
            probe.level.puzzles.push_back(plate);
            probe.gameState = GameState::Playing;
            // A default PlayerState sits at the origin, right on the plate point, so grounding it
            // on platform 0 is all a working step needs. It is made current before the update,
            // which plays the current player.
            probe.players[0].state.onGround = true;
            probe.players[0].state.platform = 0;
            probe.makePlayerCurrent(0);
            probe.updatePlaying(1.0f / 60.0f);
            return bool(probe.level.puzzles[0].state[0]);
        }();
        return plays;
    }

    // puzzleUnderPlayer is read once before the loop, and every puzzle compares its own index
    // against it.
    void afterFrame(ZiroDarezaduza& game, float dt) const {
        defeatSpunEnemies(game);
        if (gamePlaysPuzzles()) return;
        const int under = game.puzzleUnderPlayer();
        for (std::size_t i = 0; i < game.level.puzzles.size(); ++i) {
            Puzzle& puzzle = game.level.puzzles[i];
            const Platform* room = levelPlatform(game.level, puzzle.room);
            if (puzzle.solved || !room) continue;
            const PlayerState& s = game.currentPlayer->state;
            const bool over = under == int(i) && s.deathTimer <= 0.0f;
            // Within 0.7 of the room platform's height counts as in the room: a room at y 5
            // accepts the player from 4.3 to 5.7. The player must also be over the puzzle and not
            // dying.
            const bool inRoom = over && std::fabs(s.pos.y - room->pos.y) <= 0.7f;
            if (over && !puzzle.entered) {
                puzzle.entered = 1;
                // A crystal-order puzzle restarts its showing clock at 0 on first entry, so the
                // order is shown from the beginning.
                if (puzzle.kind == PuzzleCrystalOrder) puzzle.showClock = 0.0f;
            }
            // A reset needs a reset spot, the player in the room and spinning, and a flat distance
            // under 1.9 from the spot mapped from room to world coordinates.
            const bool reset = puzzle.hasResetSpot && inRoom && s.spun &&
                               flatDistance(s.pos, roomToWorld(*room, puzzle.resetSpot)) < 1.9f;
            switch (puzzle.kind) {
            case PuzzleSwitches: pressPlates(game, puzzle, *room); break;
            case PuzzleCrystalOrder: strikeCrystal(game, puzzle, *room, inRoom, reset, dt); break;
            case PuzzleCrateShove: shoveCrate(game, puzzle, *room, inRoom, reset); break;
            case PuzzleLightTiles: pressTile(game, puzzle, *room, inRoom, reset); break;
            case PuzzleBrawl: fightBrawl(game, puzzle, int(i), inRoom); break;
            case PuzzleWordHunt: findFragments(game, puzzle); break;
            default: break;
            }
        }
    }

private:
    // Height is ignored: (0,0,0) to (3,10,4) gives 5.
    static float flatDistance(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

    // Stamps the chapter clock as the solve time. Reveal entries that fall outside the platform
    // list are skipped. Each listed platform stops being a ghost and gets squash 1.
    static void solve(ZiroDarezaduza& game, Puzzle& puzzle) {
        puzzle.solved = 1;
        puzzle.solvedAt = game.chapterClock;
        for (const std::int32_t step : puzzle.reveal) {
            if (step < 0 || std::size_t(step) >= game.level.platforms.size()) continue;
            game.level.platforms[std::size_t(step)].ghost = 0;
            game.level.platforms[std::size_t(step)].squash = 1.0f;
        }
    }

    // std::all_of is true on an empty range, so a puzzle with no flags counts as done on its first
    // check.
    static bool all(const std::vector<bool>& flags) {
        return std::all_of(flags.begin(), flags.end(), [](bool f) { return f; });
    }

    // Works only while spinTimer is positive; the negated comparison also returns when the timer
    // is NaN.
    static void defeatSpunEnemies(ZiroDarezaduza& game) {
        const PlayerState& s = game.currentPlayer->state;
        if (!(s.spinTimer > 0.0f)) return;
        // Any living enemy within 1.9 flat and 2.5 vertical of the player is defeated, every frame
        // of the spin.
        for (EnemySpawn& enemy : game.level.enemies)
            if (enemy.alive && flatDistance(s.pos, enemy.pos) < 1.9f && std::fabs(enemy.pos.y - s.pos.y) < 2.5f)
                enemy.alive = 0;
    }

    // Plates only go from unpressed to pressed, and the loop stops at the shorter of points and
    // state. A plate needs the player on the ground, within 1.0 flat of it and within 0.3 of its
    // top. The top is the pillar platform's height when pieces names one, otherwise the room's
    // height.
    static void pressPlates(ZiroDarezaduza& game, Puzzle& puzzle, const Platform& room) {
        const PlayerState& s = game.currentPlayer->state;
        for (std::size_t j = 0; j < puzzle.points.size() && j < puzzle.state.size(); ++j) {
            if (puzzle.state[j] || !s.onGround) continue;
            const Platform* pillar = j < puzzle.pieces.size() ? levelPlatform(game.level, puzzle.pieces[j]) : nullptr;
            const float top = pillar ? pillar->pos.y : room.pos.y;
            if (flatDistance(s.pos, roomToWorld(room, puzzle.points[j])) < 1.0f && std::fabs(s.pos.y - top) <= 0.3f)
                puzzle.state[j] = true;
        }
        if (all(puzzle.state)) solve(game, puzzle);
    }

    // While showClock is 0 or more the order is being shown, and strikes are ignored. The show
    // lasts 0.8 s per crystal plus 0.6: with 4 crystals it ends after 3.8 s, when the clock is set
    // to -1.
    static void strikeCrystal(ZiroDarezaduza& game, Puzzle& puzzle, const Platform& room, bool inRoom, bool reset,
                              float dt) {
        if (puzzle.showClock >= 0.0f) {
            puzzle.showClock += dt;
            if (puzzle.showClock > 0.8f * float(puzzle.order.size()) + 0.6f) puzzle.showClock = -1.0f;
            return;
        }
        // A reset discards progress and replays the show.
        if (reset) {
            puzzle.progress = 0;
            puzzle.showClock = 0.0f;
            return;
        }
        const PlayerState& s = game.currentPlayer->state;
        if (!inRoom || !s.spun) return;
        int touched = -1;
        // The nearest crystal under 1.9 flat from the player is struck; on a tie the earlier index
        // wins.
        float nearest = 1.9f;
        for (std::size_t k = 0; k < puzzle.points.size(); ++k) {
            const float d = flatDistance(s.pos, roomToWorld(room, puzzle.points[k]));
            if (d < nearest) {
                nearest = d;
                touched = int(k);
            }
        }
        if (touched < 0) return;
        // The right crystal advances progress, and reaching the order's length solves the puzzle.
        // A wrong one starts over and replays the show.
        if (puzzle.order[std::size_t(puzzle.progress)] == touched) {
            if (++puzzle.progress == int(puzzle.order.size())) solve(game, puzzle);
        } else {
            puzzle.progress = 0;
            puzzle.showClock = 0.0f;
        }
    }

    // Crate cells are in room coordinates and stay within ±4.1, so with 2-unit steps they range
    // over -4, -2, 0, 2 and 4. While glideTimer is positive, no shove is taken and the goal is not
    // checked.
    static void shoveCrate(ZiroDarezaduza& game, Puzzle& puzzle, const Platform& room, bool inRoom, bool reset) {
        const PlayerState& s = game.currentPlayer->state;
        if (reset) {
            puzzle.crateCell = puzzle.cratePrev = puzzle.crateStart;
            puzzle.glideTimer = 0.0f;
        } else if (inRoom && s.spun && puzzle.glideTimer <= 0.0f) {
            // The push runs along the larger axis of the player-to-crate offset and away from the
            // player. Example: crate at (2,0,0) and hero at (0.5,0,0.3) give offset (1.5,-0.3), so
            // the crate moves to (4,0,0); a further push toward 6 is refused.
            const Vec3 hero = worldToRoom(room, s.pos);
            const Vec3 offset{puzzle.crateCell.x - hero.x, 0.0f, puzzle.crateCell.z - hero.z};
            if (std::hypot(offset.x, offset.z) < 2.2f) {
                Vec3 next = puzzle.crateCell;
                if (std::fabs(offset.x) > std::fabs(offset.z))
                    next.x += offset.x > 0.0f ? 2.0f : -2.0f;
                else
                    next.z += offset.z > 0.0f ? 2.0f : -2.0f;
                // A step past the room's edge, or onto a cell within 0.5 of any block, leaves the
                // crate where it is.
                bool refused = std::fabs(next.x) > 4.1f || std::fabs(next.z) > 4.1f;
                for (const Vec3& block : puzzle.blocks) refused = refused || flatDistance(block, next) < 0.5f;
                if (!refused) {
                    puzzle.cratePrev = puzzle.crateCell;
                    puzzle.crateCell = next;
                    // cratePrev keeps the cell the crate left, and 0.25 s of glide blocks the next
                    // shove.
                    puzzle.glideTimer = 0.25f;
                }
            }
        }
        // The goal counts only once the crate rests within 0.5 of it.
        if (puzzle.glideTimer <= 0.0f && flatDistance(puzzle.crateCell, puzzle.goal) < 0.5f) solve(game, puzzle);
    }

    // A reset restores startState. Otherwise a spin presses only the first listed tile within 1.25
    // flat, through pressLightTile, and the puzzle is solved once every state flag is set.
    static void pressTile(ZiroDarezaduza& game, Puzzle& puzzle, const Platform& room, bool inRoom, bool reset) {
        const PlayerState& s = game.currentPlayer->state;
        if (reset) {
            puzzle.state = puzzle.startState;
        } else if (inRoom && s.spun) {
            for (std::size_t k = 0; k < puzzle.points.size(); ++k) {
                if (flatDistance(s.pos, roomToWorld(room, puzzle.points[k])) < 1.25f) {
                    pressLightTile(puzzle.state, std::int32_t(k));
                    break;
                }
            }
        }
        if (all(puzzle.state)) solve(game, puzzle);
    }

    // The brawl starts the first time the player is in the room and stays started. From then on it
    // is solved as soon as no living enemy carries this puzzle's index as its tag, which is at
    // once if none was tagged.
    static void fightBrawl(ZiroDarezaduza& game, Puzzle& puzzle, int index, bool inRoom) {
        if (inRoom) puzzle.brawlStarted = 1;
        if (!puzzle.brawlStarted) return;
        for (const EnemySpawn& enemy : game.level.enemies)
            if (enemy.alive && enemy.tag == index) return;
        solve(game, puzzle);
    }

    // Needs no room and no spin. Fragments within 1.4 in full 3D distance of a point 0.55 above
    // the player's position are found for good, unless the player is dying.
    static void findFragments(ZiroDarezaduza& game, Puzzle& puzzle) {
        const PlayerState& s = game.currentPlayer->state;
        const Vec3 chest = s.pos + Vec3{0.0f, 0.55f, 0.0f};
        for (std::size_t j = 0; j < puzzle.fragments.size() && j < puzzle.found.size(); ++j)
            if (s.deathTimer <= 0.0f && lengthVec3(puzzle.fragments[j] - chest) < 1.4f) puzzle.found[j] = true;
        if (all(puzzle.found)) solve(game, puzzle);
    }
};
