/*
 * Small operations on Level: resetting it, creating platforms with shape-dependent defaults,
 * bounds-checked platform lookup, copy and move guarded against self-assignment, and display name
 * tables indexed by enum value.
 */
#include "level/level.h"

#include <utility>

namespace {

// Entries follow the enum values in order; the array length is the count constant, so a missing
// initialiser would leave a null pointer at the end.
const char* const kPlatformKindNames[kPlatformKindCount] = {
    "solid", "move", "orbit", "phase", "crumble", "bounce", "ice", "spin", "arena",
};

const char* const kPuzzleKindNames[kPuzzleKindCount] = {
    "Switches", "Crystal Order", "Crate Shove", "Light Tiles", "Brawl", "Word Hunt",
};

const char* const kRegionKindNames[kRegionKindCount] = {
    "Journey", "Puzzle", "Brawl", "Word Hunt", "Silence Chase", "Climb",
};

const char* const kRegionKindHints[kRegionKindCount] = {
    "Find your way across.",
    "Solve the puzzle to raise the bridge.",
    "Beat every wave of enemies to raise the bridge.",
    "Find the three word fragments hidden around the plaza.",
    "The silence is swallowing the path behind you. Run!",
    "Climb the tower, step by step.",
};

// Any index outside 0..count−1, including −1, gives an empty string instead of reading past the
// table.
const char* nameFromTable(const char* const* table, std::int32_t count, std::int32_t index) {
    if (index < 0 || index >= count) return "";
    return table[index];
}

}  // namespace

void initLevel(Level& level) { level = Level{}; }

const Platform* platformAtIndex(const Level& level, std::int32_t index) {
    if (index < 0 || index >= std::int32_t(level.platforms.size())) return nullptr;
    return &level.platforms[std::size_t(index)];
}

// Round platforms get halfDepth = radius and halfHeight 0.8, boxes the given halfDepth and 0.6;
// home, pos and prevPos all start at the same point, so the platform begins with no displacement.
Platform makePlatform(const Vec3& position, float radius, float halfDepth, float yaw, bool round, std::int32_t kind) {
    Platform platform;
    platform.kind = kind;
    platform.round = round ? 1 : 0;
    platform.home = position;
    platform.pos = position;
    platform.prevPos = position;
    platform.radius = radius;
    platform.halfHeight = round ? 0.8f : 0.6f;
    platform.halfDepth = round ? radius : halfDepth;
    platform.yaw = yaw;
    return platform;
}

std::int32_t addPlatform(Level& level, const Vec3& position, float radius, float halfDepth, float yaw, bool round,
                         std::int32_t kind) {
    // push_back may reallocate, so Platform references taken before this call can dangle; the
    // builders look platforms up again by the returned index.
    level.platforms.push_back(makePlatform(position, radius, halfDepth, yaw, round, kind));
    return std::int32_t(level.platforms.size()) - 1;
}

void copyLevel(Level& destination, const Level& source) {
    if (&destination == &source) return;
    destination = source;
}

void moveLevel(Level& destination, Level& source) {
    if (&destination == &source) return;
    destination = std::move(source);
    // The source is reset to a default Level instead of being left in a moved-from state.
    source = Level{};
}

const char* platformKindName(std::int32_t kind) { return nameFromTable(kPlatformKindNames, kPlatformKindCount, kind); }

const char* puzzleKindName(std::int32_t kind) { return nameFromTable(kPuzzleKindNames, kPuzzleKindCount, kind); }

const char* regionKindName(std::int32_t kind) { return nameFromTable(kRegionKindNames, kRegionKindCount, kind); }

const char* regionKindHint(std::int32_t kind) { return nameFromTable(kRegionKindHints, kRegionKindCount, kind); }
