/*
 * Drives the test hero through a level's puzzles by writing one frame of input at a time.
 * solvePuzzleStep finds the puzzle room under the hero and picks a tactic by puzzle kind. A Word
 * Hunt hands off to followPuzzleRoute, whose place is kept in routePuzzle, routeIndex and
 * routePos, so a later call can resume the walk until the fragment is found and the hero is back
 * on the route's first platform. A crate puzzle goes through approachCrate, which plans a spot
 * behind the crate and shoves from there.
 */
#include <algorithm>
#include <cstdint>

#include "app/zirodarezaduza.h"
#include "level/puzzle_solvers.h"
#include "selftest/autopilot_geometry.h"
#include "selftest/crate_approach.h"

namespace {

constexpr float kAtFragment = 0.3f;
constexpr float kPillarJumpBelow = 0.3f;
constexpr float kPillarJumpWithin = 2.6f;
constexpr float kPlateTolerance = 0.3f;
constexpr float kCrystalTolerance = 1.2f;
constexpr float kResetTolerance = 1.2f;
constexpr float kTileTolerance = 0.45f;
constexpr float kBrawlTolerance = 1.1f;
constexpr float kBrawlSpinReach = 1.6f;
constexpr float kFlyerJumpReach = 2.5f;
constexpr float kRoomCentreTolerance = 0.5f;
constexpr float kAtPushSpot = 0.4f;
constexpr float kCrateStepTolerance = 0.05f;
constexpr float kStrikeBelowSpeed = 2.0f;

// Reads flags[i] and treats any index past the end as false, so a short found or state vector is
// never read out of range.
bool flag(const std::vector<bool>& flags, std::size_t i) { return i < flags.size() && flags[i]; }

}  // namespace

// Walks a Word Hunt route out to its fragment and, once it is found, back to the room.
bool ZiroDarezaduza::followPuzzleRoute() {
    // A negative routePuzzle means no route is being walked.
    if (routePuzzle < 0) return false;
    // A stale puzzle index, a stale fragment index or an empty route clears the route state
    // instead of steering with bad indices.
    if (std::size_t(routePuzzle) >= level.puzzles.size() ||
        routeIndex < 0 || std::size_t(routeIndex) >= level.puzzles[std::size_t(routePuzzle)].fragmentPaths.size() ||
        level.puzzles[std::size_t(routePuzzle)].fragmentPaths[std::size_t(routeIndex)].empty()) {
        routePuzzle = -1;
        return false;
    }
    const Puzzle& puzzle = level.puzzles[std::size_t(routePuzzle)];
    const std::vector<std::int32_t>& route = puzzle.fragmentPaths[std::size_t(routeIndex)];
    const int last = int(route.size()) - 1;
    const bool found = flag(puzzle.found, std::size_t(routeIndex));
    const PlayerState& state = currentPlayer->state;

    // routePos is the route entry being aimed at. Once the hero last stood on that platform, the
    // aim moves one step outward before the fragment is found, and one step back toward index 0
    // after. Example: a route of 4 with routePos 1, lastPlatform equal to route[1] and the
    // fragment not found gives an aim of 2.
    int a = std::clamp(routePos, 0, last);
    if (route[std::size_t(a)] == state.lastPlatform) {
        if (!found && a < last) ++a;
        if (found && a > 0) --a;
    }
    routePos = a;

    if (found) {
        // Standing on the route's first platform after the find ends the walk, and the next
        // solvePuzzleStep picks the next unfound fragment.
        if (a == 0 && state.onGround && state.platform == route[0]) {
            routePuzzle = -1;
            return false;
        }
        if (state.lastPlatform == route[std::size_t(last)] && a == last && a > 0) --a;
        steerToPlatform(route[std::size_t(a)]);
        return true;
    }
    // On the end platform the hero walks straight at the fragment's point and stops within 0.3 of
    // it. Anywhere else it keeps hopping along the route.
    if (state.onGround && state.platform == route[std::size_t(last)] &&
        std::size_t(routeIndex) < puzzle.fragments.size()) {
        const Vec3 d = flatOffset(state.pos, puzzle.fragments[std::size_t(routeIndex)]);
        setMoveFromWorldDir(lengthXZ(d) > kAtFragment ? flatUnit(d) : Vec3{});
    } else {
        steerToPlatform(route[std::size_t(a)]);
    }
    return true;
}

// One step of solving the puzzle whose room the hero stands in; false when there is none.
bool ZiroDarezaduza::solvePuzzleStep() {
    const int idx = puzzleUnderPlayer();
    if (idx < 0 || level.puzzles[std::size_t(idx)].solved) return false;
    const Puzzle& puzzle = level.puzzles[std::size_t(idx)];
    const Platform* room = levelPlatform(level, puzzle.room);
    if (!room) return false;
    const PlayerState& state = currentPlayer->state;
    auto pointInWorld = [&](std::size_t i) { return roomToWorld(*room, puzzle.points[i]); };

    switch (puzzle.kind) {
    // Plates are pressed in index order: the first plate whose state is unset is the target. When
    // every plate is set, nothing is left to do this frame.
    case PuzzleSwitches: {
        std::size_t plate = 0;
        while (plate < puzzle.points.size() && flag(puzzle.state, plate)) ++plate;
        if (plate == puzzle.points.size()) return true;
        const Vec3 point = pointInWorld(plate);
        const Platform* pillar = plate < puzzle.pieces.size() ? levelPlatform(level, puzzle.pieces[plate]) : nullptr;
        // When this plate has a pillar, the hero jumps while on the ground more than 0.3 below the
        // pillar's top and within 2.6 of the plate horizontally.
        if (pillar && state.onGround && state.pos.y < pillar->pos.y - kPillarJumpBelow &&
            lengthXZ(flatOffset(state.pos, point)) < kPillarJumpWithin)
            input.jumpPressed = true;
        // Jump stays held while airborne and on the frame of a press, and is released on the
        // ground otherwise.
        input.jumpHeld = !state.onGround || input.jumpPressed;
        walkToPoint(point, kPlateTolerance);
        return true;
    }
    case PuzzleCrystalOrder: {
        // While the order is being shown (showClock not negative) the hero stands still.
        // Afterwards it strikes the crystal at position progress of the order.
        if (puzzle.showClock >= 0.0f) {
            setMoveFromWorldDir({});
            return true;
        }
        if (puzzle.progress < 0 || std::size_t(puzzle.progress) >= puzzle.order.size()) return true;
        const std::int32_t crystal = puzzle.order[std::size_t(puzzle.progress)];
        if (crystal < 0 || std::size_t(crystal) >= puzzle.points.size()) return true;
        return strikeAt(pointInWorld(std::size_t(crystal)), kCrystalTolerance);
    }
    case PuzzleCrateShove: {
        // No new shove is made while the crate is still gliding.
        if (puzzle.glideTimer > 0.0f) {
            setMoveFromWorldDir({});
            return true;
        }
        const Vec3 push = crateRouteStep(puzzle);
        // With no push direction from crateRouteStep, the hero strikes the reset spot instead.
        if (push.x == 0.0f && push.z == 0.0f)
            strikeAt(roomToWorld(*room, puzzle.resetSpot), kResetTolerance);
        else
            approachCrate(puzzle, *room, push);
        return true;
    }
    case PuzzleLightTiles: {
        // The whole board is solved again from its current state each frame and only the first
        // tile of the answer is pressed, so each press is planned from the board the last press
        // left.
        const int tile = firstTileToPress(solveLightTiles(puzzle.state));
        if (tile < 0 || std::size_t(tile) >= puzzle.points.size()) return true;
        return strikeAt(pointInWorld(std::size_t(tile)), kTileTolerance);
    }
    case PuzzleBrawl: {
        // Only living enemies tagged with this puzzle's index count. With none left, the hero
        // waits at the room's centre.
        const NearestEnemy target =
            nearestEnemy(level, state.pos, [idx](const EnemySpawn& e) { return e.alive && e.tag == idx; });
        if (target.index < 0) {
            walkToPoint(room->pos, kRoomCentreTolerance);
            return true;
        }
        const EnemySpawn enemy = level.enemies[std::size_t(target.index)];
        const bool arrived = walkToPoint(enemy.pos, kBrawlTolerance);
        // The hero attacks once it has arrived or is within 1.6, and only when the spin is off
        // cooldown. A flyer within 2.5 of a grounded hero also triggers a jump.
        if ((arrived || target.distance < kBrawlSpinReach) && state.spinCooldown <= 0.0f) input.attackPressed = true;
        if (enemy.kind == EnemyFlyer && target.distance < kFlyerJumpReach && state.onGround) {
            input.jumpHeld = true;
            input.jumpPressed = true;
        }
        return true;
    }
    case PuzzleWordHunt:
        // Starts the route to the first unfound fragment at position 1, the entry after the
        // route's start, and takes its first step at once. When every fragment is found there is
        // nothing to do.
        for (std::size_t i = 0; i < puzzle.fragmentPaths.size(); ++i) {
            if (flag(puzzle.found, i)) continue;
            routePuzzle = idx;
            routeIndex = int(i);
            routePos = 1;
            return followPuzzleRoute();
        }
        return true;
    default:
        return false;
    }
}

// Walks round the blocks and the crate to the cell behind it and shoves from there.
void ZiroDarezaduza::approachCrate(const Puzzle& puzzle, const Platform& room, const Vec3& push) {
    const PlayerState& state = currentPlayer->state;
    const Vec3 heroInRoom = worldToRoom(room, state.pos);
    const CrateApproach plan = planCrateApproach(puzzle, push, heroInRoom);
    // Within 0.4 of the push spot in room space, the hero stops and strikes only when the spin is
    // ready and its speed is below 2.0. Otherwise it walks toward the plan's next target with a
    // 0.05 tolerance.
    if (lengthXZ(flatOffset(heroInRoom, plan.spot)) < kAtPushSpot) {
        setMoveFromWorldDir({});
        if (state.spinCooldown <= 0.0f && lengthXZ(state.vel) < kStrikeBelowSpeed) input.attackPressed = true;
        return;
    }
    walkToPoint(roomToWorld(room, plan.target), kCrateStepTolerance);
}
