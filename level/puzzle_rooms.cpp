/*
 * Lays out a chapter's puzzle rooms through ChapterBuilder. addPuzzleRoom places a square room on
 * the route and fills a Puzzle record with room-local spots and any extra platforms its kind
 * needs, then returns the puzzle's index. addPuzzleExit later places the exit beyond the room,
 * behind ghost steps tied to that puzzle's reveal. Both read and advance builder state (generator,
 * heading, cursor, prevExtent), so the order of random draws decides every layout built
 * afterwards.
 */
#include <cstddef>
#include <numbers>
#include <vector>

#include "level/chapter_builder.h"
#include "level/platform_motion.h"
#include "level/portable_math.h"
#include "level/puzzle_solvers.h"
#include "level/random.h"

namespace {

constexpr float kRoomHalf = 9.0f;
constexpr std::int32_t kHardRoomsFrom = 10;
constexpr std::int32_t kFiveCrystalsFrom = 8;
constexpr std::int32_t kRepeatedCrystalFrom = 14;
constexpr std::int32_t kThreeWavesFrom = 4;
constexpr std::int32_t kTileCount = 9;
constexpr std::int32_t kCentreTile = 4;
constexpr std::int32_t kFragmentCount = 3;

// Room-local plate spots, with x across and z along; chapters below kHardRoomsFrom use only the
// first four.
const Vec3 kSwitchPlates[5] = {{-4.5f, 0.0f, -3.0f}, {4.5f, 0.0f, -2.5f}, {-4.0f, 0.0f, 4.0f},
                               {4.5f, 0.0f, 4.5f},   {0.0f, 0.0f, 5.5f}};
// Plates without a pillar still push -1 into pieces, which keeps pieces index-aligned with points.
const bool kPlateHasPillar[5] = {false, true, true, false, true};
constexpr std::int32_t kRaisedPillarPlate = 4;

// Room-local cells on the 2-unit grid the crate solver walks, all within its 4.1 half-extent.
struct CrateLayout {
    Vec3 start;
    Vec3 goal;
    Vec3 blocks[2];
};

const CrateLayout kCrateLayouts[3] = {
    {{-2.0f, 0.0f, -2.0f}, {2.0f, 0.0f, 4.0f}, {{2.0f, 0.0f, -2.0f}, {-2.0f, 0.0f, 2.0f}}},
    {{2.0f, 0.0f, -2.0f}, {-4.0f, 0.0f, 2.0f}, {{-4.0f, 0.0f, -2.0f}, {2.0f, 0.0f, 2.0f}}},
    {{0.0f, 0.0f, -2.0f}, {4.0f, 0.0f, 4.0f}, {{0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 0.0f}}},
};

// side picks which flank of the heading a fragment trail leaves from, turning a quarter turn one
// way or the other.
struct FragmentStart {
    Vec3 point;
    float side;
};

const FragmentStart kFragmentStarts[kFragmentCount] = {
    {{-9.0f, 0.0f, -2.5f}, -1.0f},
    {{9.0f, 0.0f, -3.0f}, 1.0f},
    {{9.0f, 0.0f, 4.0f}, 1.0f},
};

// A room-space point placed in the world at the room's top height plus `lift`.
Vec3 roomPoint(const Platform& room, const Vec3& local, float lift) {
    // The local y is dropped, so height comes only from the room top and lift.
    Vec3 world = platformFramePoint(room, local);
    world.y = room.pos.y + lift;
    return world;
}

}  // namespace

std::int32_t ChapterBuilder::addPuzzleRoom(std::int32_t puzzleKind) {
    wanderHeading(0.3f);
    const std::int32_t last = lastRoutePlatform();
    const float rise = clampRise(randomFloat(generator, -0.3f, 0.4f));
    const float gap = randomFloat(generator, 1.6f, 2.4f);
    // A bridge joins the room only when the previous route platform is plain solid.
    const std::int32_t room = placeNextPlatform(kRoomHalf, kRoomHalf, false, PlatformSolid, gap, rise);
    if (level.platforms[std::size_t(last)].kind == PlatformSolid) addBridge(last, room);

    Puzzle puzzle;
    puzzle.kind = puzzleKind;
    puzzle.room = room;
    // Taken as a copy, so it stays valid if the addPlatform calls below grow level.platforms.
    const Platform roomPlatform = level.platforms[std::size_t(room)];

    if (puzzleKind == PuzzleSwitches) {
        const std::int32_t plates = chapter >= kHardRoomsFrom ? 5 : 4;
        for (std::int32_t i = 0; i < plates; i++) {
            puzzle.points.push_back(kSwitchPlates[i]);
            if (!kPlateHasPillar[i]) {
                puzzle.pieces.push_back(-1);
                continue;
            }
            // Pillar height grows with difficulty: at 0.6 it is 1.3, or 1.6 on the raised plate,
            // and halfHeight is half of that.
            float h = difficulty * 0.5f + 1.0f;
            if (i == kRaisedPillarPlate) h += 0.3f;
            const Vec3 at = roomPoint(roomPlatform, kSwitchPlates[i], h);
            const std::int32_t pillar = addPlatform(level, at, 1.0f, 1.0f, heading, true, PlatformSolid);
            level.platforms[std::size_t(pillar)].halfHeight = h * 0.5f;
            level.platforms[std::size_t(pillar)].role = RoleSwitchPillar;
            puzzle.pieces.push_back(pillar);
        }
        puzzle.timeLimit = chapter >= kHardRoomsFrom ? 22.0f : 0.0f;
    } else if (puzzleKind == PuzzleCrystalOrder) {
        const std::int32_t n = chapter >= kFiveCrystalsFrom ? 5 : 4;
        for (std::int32_t i = 0; i < n; i++) {
            // Spreads the crystals evenly from 0.08 pi to 0.92 pi on an ellipse 5.8 wide and 5
            // deep. With n = 4 the angles are 0.08, 0.36, 0.64 and 0.92 pi.
            const float a = (float(i) * 0.84f / float(n - 1) + 0.08f) * kPi;
            puzzle.points.push_back({portableCos(a) * 5.8f, 0.0f, portableSin(a) * 5.0f - 0.5f});
            puzzle.order.push_back(i);
        }
        shuffleList(puzzle.order, generator);
        if (chapter >= kRepeatedCrystalFrom) {
            // m stops at n - 2, so the repeated crystal is never the one already last in the
            // order.
            const std::int32_t m = randomInt(generator, 0, n - 2);
            puzzle.order.push_back(puzzle.order[std::size_t(m)]);
        }
        puzzle.resetSpot = {0.0f, 0.0f, -4.5f};
        puzzle.hasResetSpot = 1;
    } else if (puzzleKind == PuzzleCrateShove) {
        const CrateLayout& layout = kCrateLayouts[randomInt(generator, 0, 2)];
        puzzle.crateStart = layout.start;
        puzzle.goal = layout.goal;
        puzzle.crateCell = layout.start;
        puzzle.cratePrev = layout.start;
        const Vec3 crateAt = roomPoint(roomPlatform, layout.start, 1.7f);
        const std::int32_t crate = addPlatform(level, crateAt, 0.85f, 0.85f, heading, false, PlatformSolid);
        level.platforms[std::size_t(crate)].halfHeight = 0.85f;
        level.platforms[std::size_t(crate)].role = RoleCrate;
        puzzle.crate = crate;
        for (const Vec3& cell : layout.blocks) {
            const Vec3 blockAt = roomPoint(roomPlatform, cell, 1.3f);
            const std::int32_t block = addPlatform(level, blockAt, 0.9f, 0.9f, heading, false, PlatformSolid);
            level.platforms[std::size_t(block)].halfHeight = 0.65f;
            level.platforms[std::size_t(block)].role = RoleCrateBlock;
            puzzle.blocks.push_back(cell);
        }
        puzzle.resetSpot = {-5.5f, 0.0f, -5.5f};
        puzzle.hasResetSpot = 1;
    } else if (puzzleKind == PuzzleLightTiles) {
        std::vector<std::int32_t> presses;
        for (std::int32_t i = 0; i < kTileCount; i++) {
            // Column i % 3 and row i / 3 give a 3 by 3 grid at 2.8 spacing, shifted 1 along z,
            // with tile 4 at (0, 0, 1).
            const float x = float(i % 3 - 1) * 2.8f;
            const float z = float(i / 3 - 1) * 2.8f + 1.0f;
            puzzle.points.push_back({x, 0.0f, z});
            presses.push_back(i);
        }
        std::vector<bool> lit(kTileCount, true);
        shuffleList(presses, generator);
        // The grid starts fully lit and each press flips tiles, so pressing the same tiles again
        // undoes the start and the puzzle stays solvable. Chapter 6 gives 3 distinct presses.
        const std::int32_t pressCount = chapter / 6 + 2;
        for (std::int32_t i = 0; i < pressCount; i++) pressLightTile(lit, presses[std::size_t(i)]);
        bool allLit = true;
        for (bool tile : lit) allLit = allLit && tile;
        // If the presses leave every tile lit, a centre press keeps the room from starting solved.
        if (allLit) pressLightTile(lit, kCentreTile);
        puzzle.startState = lit;
        puzzle.resetSpot = {0.0f, 0.0f, -5.5f};
        puzzle.hasResetSpot = 1;
    } else if (puzzleKind == PuzzleBrawl) {
        puzzle.waves = chapter >= kThreeWavesFrom ? 3 : 2;
        puzzle.waveSize = difficulty > 0.5f ? 4 : 3;
    } else if (puzzleKind == PuzzleWordHunt) {
        const std::int32_t steps = chapter >= kHardRoomsFrom ? 3 : 2;
        for (const FragmentStart& start : kFragmentStarts) {
            std::vector<std::int32_t> path = {room};
            Vec3 p = roomPoint(roomPlatform, start.point, 0.0f);
            // Trails run square to the heading, away from the room's flank.
            const float b = start.side * kHalfPi + heading;
            float prevR = 0.0f;
            for (std::int32_t step = 0; step < steps; step++) {
                const float r = randomFloat(generator, 1.5f, 1.9f);
                const float span = randomFloat(generator, 2.0f, 2.6f + 0.4f * difficulty);
                // Centre-to-centre distance is the open gap plus both radii. On the first step
                // prevR is 0, so the gap is measured from the room-edge start. Example: r = 1.7
                // and span 2.2 give 3.9, then r = 1.6 and span 2.0 give 5.3.
                const float dist = (span + prevR) + r;
                const float dy = randomFloat(generator, 0.2f, 0.9f);
                p.y += dy;
                p.x += portableSin(b) * dist;
                p.z += portableCos(b) * dist;
                std::int32_t kind = PlatformSolid;
                // The last step is always solid, and earlier steps draw a kind one time in three.
                // Orbit, Phase, Crumble and Spin fall back to solid. The extra draw happens only
                // on earlier steps, so the number of draws varies.
                if (step + 1 < steps && randomInt(generator, 0, 2) == 0) kind = pickPlatformKind(true);
                if (kind == PlatformOrbit || kind == PlatformPhase || kind == PlatformCrumble || kind == PlatformSpin)
                    kind = PlatformSolid;
                const std::int32_t index = addPlatform(level, p, r, r, heading, true, kind);
                // Move steps swing 1.2 either way along the heading.
                if (kind == PlatformMove) {
                    Platform& swing = level.platforms[std::size_t(index)];
                    swing.axis = headingVector(heading);
                    swing.amplitude = 1.2f;
                    swing.speed = 1.0f;
                }
                path.push_back(index);
                prevR = r;
            }
            puzzle.fragments.push_back(p + Vec3{0.0f, 1.3f, 0.0f});
            puzzle.fragmentPaths.push_back(path);
        }
        puzzle.found.assign(kFragmentCount, false);
    }

    // Light tiles start from startState, and every other kind starts with one false per point.
    if (puzzleKind == PuzzleLightTiles) puzzle.state = puzzle.startState;
    else puzzle.state.assign(puzzle.points.size(), false);

    addCheckpoint(roomPlatform.pos - headingVector(heading) * 6.0f);
    addSparkRing(roomPlatform.pos, 6.5f, 8);
    level.puzzles.push_back(puzzle);
    return std::int32_t(level.puzzles.size()) - 1;
}

void ChapterBuilder::addPuzzleExit(std::int32_t puzzle) {
    wanderHeading(0.2f);
    const float rise = randomFloat(generator, 0.0f, 0.8f);
    const float exitY = cursor.y + rise;
    const Vec3 forward = headingVector(heading);
    // The exit's near edge lies 11 units past the room's far edge, and its centre is 3.5 further
    // on.
    Vec3 exitPos = cursor + forward * ((prevExtent + 11.0f) + 3.5f);
    exitPos.y = exitY;
    const Vec3 edge = cursor + forward * prevExtent;
    const Vec3 nearEdge = exitPos - forward * 3.5f;

    addGhostSteps(edge, nearEdge, rise, level.puzzles[std::size_t(puzzle)].reveal);
    const std::int32_t exit = addPlatform(level, exitPos, 3.5f, 3.5f, heading, false, PlatformSolid);
    level.route.push_back(exit);
    addPickupArc(edge, nearEdge, 4);
    // The cursor and prevExtent now describe the exit, so the next placement measures from its
    // edge.
    cursor = exitPos;
    prevExtent = 3.5f;
    lastKind = PlatformSolid;
}
