/*
 * Plans the hero's next move toward the spot 1.7 units behind a crate, against the push direction,
 * using a breadth-first search over whole-unit cells in room space. Positions are rounded to
 * cells, and the search only enters cells from -6 to 6 on each axis. A cell is blocked when it
 * lies within 1.45 on both axes of any block or of the crate. The search stops as soon as it
 * reaches the goal cell. The parent chain is then walked back to the first cell after the start,
 * and that cell becomes the target.
 */
#include "selftest/crate_approach.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr float kBehindCrate = 1.7f;
constexpr float kObstacleReach = 1.45f;
constexpr int kWindow = 6;  // cells -6..6 on each axis around the room centre
constexpr int kSide = 2 * kWindow + 1;

struct Cell {
    int x = 0;
    int z = 0;
    bool operator==(const Cell&) const = default;
};

constexpr float kFarthestCoordinate = 1000.0f;

// Clamping to ±1000 before lround keeps the result within int range, and the negated tests also
// turn NaN into -1000; 2.5 rounds to 3 and -2.5 to -3.
int roundedCoordinate(float v) {
    if (!(v > -kFarthestCoordinate)) v = -kFarthestCoordinate;
    if (!(v < kFarthestCoordinate)) v = kFarthestCoordinate;
    return int(std::lround(v));
}

Cell roundedCell(const Vec3& p) { return {roundedCoordinate(p.x), roundedCoordinate(p.z)}; }

bool inWindow(const Cell& c) { return c.x >= -kWindow && c.x <= kWindow && c.z >= -kWindow && c.z <= kWindow; }

class Obstacles {
public:
    explicit Obstacles(const Puzzle& puzzle) : points_(puzzle.blocks) { points_.push_back(puzzle.crateCell); }

    // This is a square test, not a distance test: cell (3, 0) is blocked by a block at (1.6, 1.0)
    // because both gaps, 1.4 and 1.0, are under 1.45.
    bool isFree(const Cell& c) const {
        for (const Vec3& o : points_)
            if (std::fabs(float(c.x) - o.x) < kObstacleReach && std::fabs(float(c.z) - o.z) < kObstacleReach)
                return false;
        return true;
    }

private:
    std::vector<Vec3> points_;
};

// The parent of every visited cell of the window; the start, which may lie outside the
// window, has none.
class ParentMap {
public:
    explicit ParentMap(const Cell& start) : start_(start) {}

    // The start counts as visited even outside the window; slot() is only reached for in-window
    // cells, because visit is called only on takeable cells.
    bool visited(const Cell& c) const { return c == start_ || (inWindow(c) && seen_[slot(c)]); }
    void visit(const Cell& c, const Cell& parent) {
        seen_[slot(c)] = true;
        parents_[slot(c)] = parent;
    }
    const Cell& parentOf(const Cell& c) const { return parents_[slot(c)]; }

private:
    // Row-major index into the 13 by 13 arrays: (-6, -6) maps to 0 and (6, 6) maps to 12 * 13 + 12
    // = 168.
    static std::size_t slot(const Cell& c) { return std::size_t((c.x + kWindow) * kSide + (c.z + kWindow)); }

    Cell start_;
    std::array<bool, kSide * kSide> seen_{};
    std::array<Cell, kSide * kSide> parents_{};
};

}  // namespace

CrateApproach planCrateApproach(const Puzzle& puzzle, const Vec3& push, const Vec3& heroInRoom) {
    CrateApproach plan;
    plan.spot = {puzzle.crateCell.x - kBehindCrate * push.x, 0.0f, puzzle.crateCell.z - kBehindCrate * push.z};
    plan.target = plan.spot;

    const Cell goal = roundedCell(plan.spot);
    const Cell start = roundedCell(heroInRoom);
    if (start == goal) {
        plan.pathFound = true;
        return plan;
    }

    const Obstacles obstacles(puzzle);
    auto takeable = [&](const Cell& c) { return inWindow(c) && obstacles.isFree(c); };

    ParentMap parents(start);
    // Each in-window cell is queued at most once, and the start is queued once more, so 169 + 1
    // slots never overflow.
    std::array<Cell, kSide * kSide + 1> queue;
    std::size_t head = 0;
    std::size_t tail = 0;
    queue[tail++] = start;
    while (head < tail && !plan.pathFound) {
        const Cell c = queue[head++];
        for (int dx = -1; dx <= 1 && !plan.pathFound; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                if (dx == 0 && dz == 0) continue;
                const Cell next{c.x + dx, c.z + dz};
                if (parents.visited(next) || !takeable(next)) continue;
                // A diagonal move also needs both side cells takeable, so the path never cuts
                // across the corner of a blocked cell.
                if (dx != 0 && dz != 0 && (!takeable({next.x, c.z}) || !takeable({c.x, next.z}))) continue;
                parents.visit(next, c);
                queue[tail++] = next;
                if (next == goal) {
                    plan.pathFound = true;
                    break;
                }
            }
        }
    }
    // When there is no path, target stays equal to spot.
    if (!plan.pathFound) return plan;

    Cell step = goal;
    while (parents.parentOf(step) != start) step = parents.parentOf(step);
    if (step != goal) plan.target = {float(step.x), 0.0f, float(step.z)};
    return plan;
}
