/*
 * Runs the per-frame rules of puzzle rooms for the current player. updatePuzzles counts down each
 * puzzle's flash, then builds a RoomTurn for every unsolved puzzle with a valid room. The turn
 * records whether the player stands in the room, spun there, or spun at the reset spot, and it
 * dispatches on the puzzle kind. Each kind handler mutates its Puzzle and calls solvePuzzle on
 * success. solvePuzzle unghosts the reveal platforms, shows the banner and stamps the chapter
 * clock. It ignores repeat calls, so handlers may call it every frame.
 */
#include <algorithm>
#include <cmath>

#include "app/zirodarezaduza.h"
#include "content/world_table.h"
#include "gameplay/play_math.h"
#include "level/platform_motion.h"
#include "level/puzzle_solvers.h"

namespace {

constexpr float kSolvedBannerTime = 3.5f;
constexpr float kStandHeight = 0.7f;
constexpr float kResetReach = 1.9f;

constexpr float kPlateReach = 1.0f;
constexpr float kPlateHeight = 0.3f;
constexpr float kHighTicksBelow = 5.0f;

constexpr float kNoteSpacing = 0.8f;
constexpr float kFirstNote = 0.6f;
constexpr float kCrystalReach = 1.9f;
constexpr float kCrystalFlash = 0.4f;

constexpr float kCrateReach = 2.2f;
constexpr float kCellSize = 2.0f;
constexpr float kRoomHalfCells = 4.1f;
constexpr float kCellTolerance = 0.5f;
constexpr float kGlideTime = 0.25f;

constexpr float kTileReach = 1.25f;
constexpr int kTileCount = 9;

constexpr float kFirstBrawlWave = 0.8f;
constexpr float kBrawlWaveGap = 1.4f;

constexpr float kFragmentReach = 1.4f;

// What the current player does to one unsolved room in this call.
struct RoomTurn {
    ZiroDarezaduza& game;
    Puzzle& puzzle;
    int index = 0;
    Platform room;  // a copy: waves append to the level while a turn runs
    float dt = 0.0f;
    bool standsIn = false;
    bool spins = false;  // spun this frame while standing in the room
    bool resetPressed = false;

    const PlayerState& player() const { return game.currentPlayer->state; }
    Vec3 toWorld(const Vec3& local) const { return platformFramePoint(room, local); }
    Vec3 toRoom(const Vec3& world) const { return platformLocalPoint(room, world); }
};

float distanceXZ(const Vec3& a, const Vec3& b) { return lengthXZ(a - b); }

bool allSet(const std::vector<bool>& flags) {
    // An empty vector counts as not set, so a puzzle with no flags is never solved by this check.
    return !flags.empty() && std::all_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
}

// True when the countdown, going from `before` to `after`, went past whole second n > after.
bool passedWholeSecond(float before, float after) { return std::ceil(after) < std::ceil(before) && after > 0.0f; }

// The plate's height comes from the platform named by the matching piece index. It falls back to
// the room top when there is no piece or the index is invalid.
float plateTop(const Level& level, const Puzzle& puzzle, std::size_t plate, float roomTop) {
    if (plate >= puzzle.pieces.size()) return roomTop;
    const Platform* pillar = platformAtIndex(level, puzzle.pieces[plate]);
    return pillar ? pillar->pos.y : roomTop;
}

// Plates are pressed by any grounded player within 1.0 across the floor and 0.3 in height. This
// does not need standsIn, and a plate stays pressed until the timer runs out.
void playSwitches(RoomTurn& turn) {
    ZiroDarezaduza& game = turn.game;
    Puzzle& puzzle = turn.puzzle;
    const PlayerState& s = turn.player();
    const std::size_t plates = std::min(puzzle.points.size(), puzzle.state.size());
    for (std::size_t i = 0; i < plates; ++i) {
        if (puzzle.state[i] || !s.onGround) continue;
        const Vec3 plate = turn.toWorld(puzzle.points[i]);
        const float top = plateTop(game.level, puzzle, i, turn.room.pos.y);
        if (distanceXZ(s.pos, plate) > kPlateReach || std::fabs(s.pos.y - top) > kPlateHeight) continue;
        puzzle.state[i] = true;
        game.playSound(SoundId::Chime, 1.2f);
        // Only a press made while no countdown runs starts the timer. Later presses do not extend
        // it.
        if (puzzle.timeLimit > 0.0f && puzzle.countdown <= 0.0f) puzzle.countdown = puzzle.timeLimit;
    }

    if (puzzle.countdown > 0.0f) {
        const float before = puzzle.countdown;
        countDown(puzzle.countdown, turn.dt);
        if (puzzle.countdown <= 0.0f) {
            // When time runs out, every plate is released and the sequence starts over.
            std::fill(puzzle.state.begin(), puzzle.state.end(), false);
            game.playSound(SoundId::Denied, 1.0f);
        } else if (passedWholeSecond(before, puzzle.countdown)) {
            game.playSound(SoundId::Tick, puzzle.countdown < kHighTicksBelow ? 1.4f : 1.0f);
        }
    }

    // Solving tests the whole state vector, not just the first `plates` entries.
    if (allSet(puzzle.state)) game.solvePuzzle(puzzle);
}

// Each crystal index raises the pitch by 0.15, so crystal 0 plays at 0.8 and crystal 2 at 1.1.
float crystalPitch(int crystal) { return 0.8f + 0.15f * float(crystal); }

// The nearest crystal closer than the reach, the first on equal distance; -1 when none.
int touchedCrystal(const RoomTurn& turn) {
    int nearest = -1;
    float best = kCrystalReach;
    for (std::size_t i = 0; i < turn.puzzle.points.size(); ++i) {
        const float d = distanceXZ(turn.player().pos, turn.toWorld(turn.puzzle.points[i]));
        if (d < best) {
            best = d;
            nearest = int(i);
        }
    }
    return nearest;
}

void playCrystalOrder(RoomTurn& turn) {
    ZiroDarezaduza& game = turn.game;
    Puzzle& puzzle = turn.puzzle;
    const int entries = int(puzzle.order.size());
    // A showClock of 0 or more means the order is being played back. Each entry k sounds once as
    // the clock passes 0.6 + 0.8k, and spins are ignored meanwhile. With 3 entries the notes fall
    // at 0.6, 1.4 and 2.2, and the show ends after 3.0 with showClock set to -1.
    if (puzzle.showClock >= 0.0f) {
        const float before = puzzle.showClock;
        puzzle.showClock += turn.dt;
        for (int k = 0; k < entries; ++k) {
            const float note = kNoteSpacing * float(k) + kFirstNote;
            if (before < note && puzzle.showClock >= note)
                game.playSound(SoundId::Pickup, crystalPitch(puzzle.order[std::size_t(k)]));
        }
        if (puzzle.showClock > kNoteSpacing * float(entries) + kFirstNote) puzzle.showClock = -1.0f;
        return;
    }

    // Spinning at the reset spot forgets progress and replays the whole order.
    if (turn.resetPressed) {
        puzzle.progress = 0;
        puzzle.showClock = 0.0f;
        return;
    }
    if (!turn.spins) return;
    const int crystal = touchedCrystal(turn);
    if (crystal < 0) return;
    puzzle.flashPiece = crystal;
    puzzle.flashTimer = kCrystalFlash;
    // Only the crystal expected at the current progress advances it. Any other crystal sounds
    // Denied, resets progress and replays the order.
    if (puzzle.progress >= 0 && puzzle.progress < entries && puzzle.order[std::size_t(puzzle.progress)] == crystal) {
        game.playSound(SoundId::Pickup, crystalPitch(crystal));
        puzzle.progress += 1;
        if (puzzle.progress >= entries) game.solvePuzzle(puzzle);
    } else {
        game.playSound(SoundId::Denied, 1.0f);
        puzzle.progress = 0;
        puzzle.showClock = 0.0f;
    }
}

// Blocks and cells are compared across the floor within 0.5 of a cell.
bool cellBlocked(const Puzzle& puzzle, const Vec3& cell) {
    for (const Vec3& block : puzzle.blocks)
        if (distanceXZ(block, cell) < kCellTolerance) return true;
    return false;
}

// One cell away from the player along the room axis of the larger offset (z on a tie).
Vec3 shoveStep(const Vec3& crate, const Vec3& player) {
    const float dx = crate.x - player.x;
    const float dz = crate.z - player.z;
    if (std::fabs(dx) > std::fabs(dz)) return {dx < 0.0f ? -kCellSize : kCellSize, 0.0f, 0.0f};
    return {0.0f, 0.0f, dz < 0.0f ? -kCellSize : kCellSize};
}

// crateCell, cratePrev, blocks and goal are in room-local coordinates, while the player is
// converted with toRoom. A shove needs a spin within 2.2 of the crate and no glide in progress.
void playCrateShove(RoomTurn& turn) {
    ZiroDarezaduza& game = turn.game;
    Puzzle& puzzle = turn.puzzle;
    if (turn.resetPressed) {
        puzzle.crateCell = puzzle.crateStart;
        puzzle.cratePrev = puzzle.crateStart;
        puzzle.glideTimer = 0.0f;
        game.playSound(SoundId::Teleport, 0.7f);
    } else if (turn.spins && puzzle.glideTimer <= 0.0f &&
               distanceXZ(turn.toWorld(puzzle.crateCell), turn.player().pos) <= kCrateReach) {
        const Vec3 from = puzzle.crateCell;
        const Vec3 to = from + shoveStep(from, turn.toRoom(turn.player().pos));
        // The 4.1 bound lets the crate reach cells at ±4 but not ±6. A move out of bounds or onto
        // a block is refused.
        if (std::fabs(to.x) > kRoomHalfCells || std::fabs(to.z) > kRoomHalfCells || cellBlocked(puzzle, to)) {
            game.playSound(SoundId::Denied, 1.0f);
        } else {
            puzzle.cratePrev = from;
            puzzle.crateCell = to;
            puzzle.glideTimer = kGlideTime;
            game.playSound(SoundId::Boom, 1.8f);
        }
    }
    // The goal is checked on every call once the glide timer reads zero, so a crate that slid onto
    // the goal counts only after its glide.
    if (puzzle.glideTimer <= 0.0f && distanceXZ(puzzle.crateCell, puzzle.goal) < kCellTolerance)
        game.solvePuzzle(puzzle);
}

// A spin presses only the first tile within 1.25 and then returns, so one spin changes at most one
// tile. The puzzle needs exactly nine state entries, all set.
void playLightTiles(RoomTurn& turn) {
    ZiroDarezaduza& game = turn.game;
    Puzzle& puzzle = turn.puzzle;
    if (turn.resetPressed) {
        puzzle.state = puzzle.startState;
        game.playSound(SoundId::Teleport, 0.7f);
        return;
    }
    if (!turn.spins) return;
    const int tiles = std::min(int(puzzle.points.size()), kTileCount);
    for (int k = 0; k < tiles; ++k) {
        if (distanceXZ(turn.player().pos, turn.toWorld(puzzle.points[std::size_t(k)])) > kTileReach) continue;
        pressLightTile(puzzle.state, k);
        game.playSound(SoundId::Click, 0.9f + 0.05f * float(k));
        if (int(puzzle.state.size()) == kTileCount && allSet(puzzle.state)) game.solvePuzzle(puzzle);
        return;
    }
}

// The brawl starts when the player first stands in the room and spawns its first wave 0.8 s later.
// No timer runs while tagged enemies live. After each cleared wave the next comes 1.4 s later, and
// once all waves are spawned and cleared the room is solved.
void playBrawl(RoomTurn& turn) {
    ZiroDarezaduza& game = turn.game;
    Puzzle& puzzle = turn.puzzle;
    if (!puzzle.brawlStarted) {
        if (!turn.standsIn) return;
        puzzle.brawlStarted = 1;
        puzzle.waveTimer = kFirstBrawlWave;
        return;
    }
    if (game.livingEnemiesTagged(turn.index) > 0) return;
    if (puzzle.wavesSpawned < puzzle.waves) {
        countDown(puzzle.waveTimer, turn.dt);
        if (puzzle.waveTimer > 0.0f) return;
        game.spawnBrawlWave(puzzle, turn.index);
        puzzle.waveTimer = kBrawlWaveGap;
    } else {
        game.solvePuzzle(puzzle);
    }
}

// Fragments are reached in 3D from the chest, and a dead player collects nothing. The room is
// solved only when `found` covers every fragment and all are set.
void playWordHunt(RoomTurn& turn) {
    ZiroDarezaduza& game = turn.game;
    Puzzle& puzzle = turn.puzzle;
    const PlayerState& s = turn.player();
    if (s.deathTimer > 0.0f) return;
    const std::size_t fragments = std::min(puzzle.fragments.size(), puzzle.found.size());
    for (std::size_t i = 0; i < fragments; ++i) {
        if (puzzle.found[i] || lengthVec3(chestOf(s) - puzzle.fragments[i]) >= kFragmentReach) continue;
        puzzle.found[i] = true;
        game.playSound(SoundId::Reward, 1.3f);
        game.spawnBurst(puzzle.fragments[i], packColor(255, 240, 180), 20, 5.0f, 0.14f, true);
    }
    if (fragments == puzzle.fragments.size() && allSet(puzzle.found)) game.solvePuzzle(puzzle);
}

}  // namespace

// Reveals the room's way on. A puzzle is solved once; its room stays solved in that level.
void ZiroDarezaduza::solvePuzzle(Puzzle& puzzle) {
    // solved doubles as the guard, so the reveal, banner, sound and burst happen once per puzzle.
    if (puzzle.solved) return;
    puzzle.solved = 1;
    puzzle.solvedAt = chapterClock;
    for (const std::int32_t index : puzzle.reveal) {
        // Reveal indices outside the platform list are skipped.
        if (index < 0 || index >= std::int32_t(level.platforms.size())) continue;
        Platform& step = level.platforms[std::size_t(index)];
        step.ghost = 0;
        step.squash = 1.0f;
    }
    solvedBannerTimer = kSolvedBannerTime;
    playSound(SoundId::Reward, 1.0f);
    if (const Platform* room = platformAtIndex(level, puzzle.room))
        spawnBurst(room->pos + Vec3{0.0f, 1.5f, 0.0f}, worldInfo(level.world).accentColor, 30, 7.0f, 0.14f, true);
}

// The rules of the six room kinds for the current player. Timers run on dt, which the
// gameplay step gives to the first player only.
void ZiroDarezaduza::updatePuzzles(float dt) {
    // Flash timers run down for every puzzle, solved ones included, before any turn starts.
    for (Puzzle& puzzle : level.puzzles) countDown(puzzle.flashTimer, dt);

    const PlayerState& s = currentPlayer->state;
    const bool alive = s.deathTimer <= 0.0f;
    const int under = puzzleUnderPlayer();
    for (std::size_t i = 0; i < level.puzzles.size(); ++i) {
        Puzzle& puzzle = level.puzzles[i];
        const Platform* room = platformAtIndex(level, puzzle.room);
        if (puzzle.solved || !room) continue;

        const bool over = under == int(i) && alive;
        // entered is set on the first alive arrival over the room. For a crystal-order room this
        // starts the first playback of the order.
        if (over && !puzzle.entered) {
            puzzle.entered = 1;
            if (puzzle.kind == PuzzleCrystalOrder) puzzle.showClock = 0.0f;
        }

        // A turn runs for each unsolved room even when the player is elsewhere. This lets switch
        // timers and brawl waves keep running, while standsIn, spins and resetPressed are all
        // false there.
        RoomTurn turn{*this, puzzle, int(i), *room, dt};
        // Standing in the room also needs the feet within 0.7 of the room top, not just the wider
        // window used by puzzleUnderPlayer.
        turn.standsIn = over && std::fabs(s.pos.y - room->pos.y) <= kStandHeight;
        turn.spins = turn.standsIn && s.spun;
        turn.resetPressed =
            turn.spins && puzzle.hasResetSpot && distanceXZ(s.pos, turn.toWorld(puzzle.resetSpot)) < kResetReach;

        switch (puzzle.kind) {
        case PuzzleSwitches: playSwitches(turn); break;
        case PuzzleCrystalOrder: playCrystalOrder(turn); break;
        case PuzzleCrateShove: playCrateShove(turn); break;
        case PuzzleLightTiles: playLightTiles(turn); break;
        case PuzzleBrawl: playBrawl(turn); break;
        case PuzzleWordHunt: playWordHunt(turn); break;
        default: break;
        }
    }
}
