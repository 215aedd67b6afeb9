/*
 * Solves the room puzzles. Light tiles form a 3 by 3 grid held as nine-bit masks, where a press
 * flips a tile and its orthogonal neighbours, and solveLightTiles tries every set of presses.
 * crateRouteStep runs a breadth-first search over the crate's 2-unit grid and returns the first
 * push of a shortest route.
 */
#include "level/puzzle_solvers.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace {

constexpr std::int32_t kTileCount = 9;
constexpr std::int32_t kGridSide = 3;
constexpr std::uint32_t kAllLit = (1u << kTileCount) - 1u;
constexpr std::int32_t kNoSolution = -1;

constexpr float kCellSize = 2.0f;
constexpr float kRoomHalfExtent = 4.1f;
constexpr float kCellTolerance = 0.5f;
constexpr float kCellCoordLimit = 1.0e6f;

// The tiles that pressing tile k flips, as a bit mask.
std::uint32_t pressMask(std::int32_t k) {
    if (k < 0 || k >= kTileCount) return 0u;
    const std::int32_t row = k / kGridSide;
    const std::int32_t column = k % kGridSide;
    std::uint32_t mask = 1u << k;
    if (column > 0) mask |= 1u << (k - 1);
    if (column < kGridSide - 1) mask |= 1u << (k + 1);
    if (row > 0) mask |= 1u << (k - kGridSide);
    if (row < kGridSide - 1) mask |= 1u << (k + kGridSide);
    return mask;
}

std::uint32_t litMask(const std::vector<bool>& state) {
    std::uint32_t mask = 0u;
    for (std::int32_t k = 0; k < kTileCount && std::size_t(k) < state.size(); k++) {
        if (state[std::size_t(k)]) mask |= 1u << k;
    }
    return mask;
}

// Clamping before rounding keeps the int conversion in range, and a NaN lands on the lower limit.
// Example: v = -3 gives -1.5, which rounds away from zero to -2.
std::int32_t cellCoordinate(float v) {
    float half = v / kCellSize;
    if (!(half > -kCellCoordLimit)) half = -kCellCoordLimit;
    if (!(half < kCellCoordLimit)) half = kCellCoordLimit;
    return std::int32_t(std::round(half));
}

// Keys stay distinct only while the z cells span fewer than 100 values. Example: (2, 0, -4) gives
// 100 - 2 + 1010 = 1108.
std::int32_t cellKey(const Vec3& p) { return cellCoordinate(p.x) * 100 + cellCoordinate(p.z) + 1010; }

float distanceXZ(const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool blockNear(const std::vector<Vec3>& blocks, const Vec3& cell) {
    for (const Vec3& block : blocks) {
        if (distanceXZ(block, cell) < kCellTolerance) return true;
    }
    return false;
}

struct VisitedCell {
    std::int32_t key;
    Vec3 firstPush;
};

const VisitedCell* findVisited(const std::vector<VisitedCell>& visited, std::int32_t key) {
    for (const VisitedCell& cell : visited) {
        if (cell.key == key) return &cell;
    }
    return nullptr;
}

}  // namespace

void pressLightTile(std::vector<bool>& state, std::int32_t k) {
    const std::uint32_t mask = pressMask(k);
    for (std::int32_t i = 0; i < kTileCount && std::size_t(i) < state.size(); i++) {
        if (mask & (1u << i)) state[std::size_t(i)] = !state[std::size_t(i)];
    }
}

// Press order does not matter and a double press cancels, so the 512 subsets cover every plan. The
// result is the mask of the fewest presses, the lowest mask among ties, not a count; it is -1 when
// no subset lights every tile.
std::int32_t solveLightTiles(const std::vector<bool>& state) {
    const std::uint32_t start = litMask(state);
    std::int32_t best = 99;
    std::int32_t result = kNoSolution;
    for (std::uint32_t presses = 0; presses <= kAllLit; presses++) {
        std::uint32_t tiles = start;
        std::int32_t count = 0;
        for (std::int32_t k = 0; k < kTileCount; k++) {
            if (!(presses & (1u << k))) continue;
            tiles ^= pressMask(k);
            count++;
        }
        if (tiles == kAllLit && count < best) {
            result = std::int32_t(presses);
            best = count;
        }
    }
    return result;
}

// The zero vector means no push yet, and it is returned when the crate already sits on the goal or
// the goal cannot be reached.
Vec3 crateRouteStep(const Puzzle& puzzle) {
    static const Vec3 kPushes[4] = {{1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}};
    std::vector<VisitedCell> visited;
    std::vector<Vec3> queue;
    visited.push_back({cellKey(puzzle.crateCell), Vec3{0.0f, 0.0f, 0.0f}});
    queue.push_back(puzzle.crateCell);
    for (std::size_t head = 0; head < queue.size(); head++) {
        const Vec3 c = queue[head];
        // Never null, because each cell is recorded before it is queued.
        const Vec3 firstPush = findVisited(visited, cellKey(c))->firstPush;
        if (distanceXZ(c, puzzle.goal) < kCellTolerance) return firstPush;
        for (const Vec3& d : kPushes) {
            const Vec3 next = c + d * kCellSize;
            // A push needs the next cell inside the room and clear of blocks, and the cell behind
            // the crate, where the pusher stands, must be clear too.
            if (std::fabs(next.x) > kRoomHalfExtent || std::fabs(next.z) > kRoomHalfExtent) continue;
            if (blockNear(puzzle.blocks, next)) continue;
            if (blockNear(puzzle.blocks, c - d * kCellSize)) continue;
            const std::int32_t key = cellKey(next);
            if (findVisited(visited, key)) continue;
            const bool pushed = firstPush.x != 0.0f || firstPush.z != 0.0f;
            // Cells reached straight from the start record their own push, and later cells inherit
            // their parent's first push.
            visited.push_back({key, pushed ? firstPush : d});
            queue.push_back(next);
        }
    }
    return {0.0f, 0.0f, 0.0f};
}
