/*
 * Adds optional content to a built chapter level: enemy variants and elites, rails, launch rings
 * and jump pads between route platforms two apart, two hidden relics, one ambush per plain region
 * and a timed orb trial on the hub. It uses its own generator seeded from the chapter, so a
 * chapter always gets the same result, and its steps run in the fixed order addLevelVariety sets.
 * Before linking, a taken mask marks platforms owned by the hub, puzzles, arenas, chases, gates
 * and ghost steps; isFree also demands a plain kind and no role, and later steps build only on
 * free platforms.
 */
#include "level/level_variety.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

#include "level/paths.h"
#include "level/portable_math.h"
#include "level/random.h"

namespace {

// Shorter routes leave the level untouched; the relic draw needs at least five entries.
constexpr std::size_t kMinimumRoute = 8;
constexpr float kDirectionEpsilon = 1e-6f;
// Links join platforms two route positions apart whose centres are 12–34 apart horizontally.
constexpr float kLinkMinLength = 12.0f;
constexpr float kLinkMaxLength = 34.0f;
// A new rail needs at least five route positions after the previous one.
constexpr std::int32_t kRailSpacing = 5;
constexpr float kPadMinReach = 5.5f;
constexpr float kAmbushMinReach = 5.5f;
// Attempts per relic; if every one fails, that relic is not placed.
constexpr std::int32_t kRelicTries = 60;
constexpr float kRelicClearance = 2.5f;
constexpr float kRelicHeightBand = 8.0f;
constexpr std::int32_t kTrialPlaceTries = 24;
constexpr std::int32_t kTrialOrbCount = 10;
// Regions 0–3; region 4, the boss region, gets no links, relics or ambushes.
constexpr std::int32_t kLastPlainRegion = 3;

// taken is sized to the platform count when marked, so platforms added later, such as relic pads,
// are neither taken nor free.
struct VarietyPass {
    Level& level;
    std::mt19937 rng;
    float difficulty = 0.0f;
    std::vector<bool> taken;
};

bool validPlatform(const Level& level, std::int32_t index) {
    return index >= 0 && std::size_t(index) < level.platforms.size();
}

const Platform& platformAt(const Level& level, std::int32_t index) { return level.platforms[std::size_t(index)]; }

// For a box the smaller half-size, a distance that stays on the platform in every direction;
// outerReachOf takes the larger half-size and bounds the footprint.
float reachOf(const Platform& p) { return p.round ? p.radius : std::min(p.radius, p.halfDepth); }

float outerReachOf(const Platform& p) { return p.round ? p.radius : std::max(p.radius, p.halfDepth); }

float distanceXZ(const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vec3 directionXZ(const Vec3& from, const Vec3& to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    // Coincident points give a zero vector instead of a division by zero.
    if (length <= kDirectionEpsilon) return {0.0f, 0.0f, 0.0f};
    return {dx / length, 0.0f, dz / length};
}

// Out-of-range indices, including −1 for none, are ignored.
void markTaken(VarietyPass& pass, std::int32_t index) {
    if (index >= 0 && std::size_t(index) < pass.taken.size()) pass.taken[std::size_t(index)] = true;
}

void markTaken(VarietyPass& pass, const std::vector<std::int32_t>& indices) {
    for (const std::int32_t index : indices) markTaken(pass, index);
}

void markTakenPlatforms(VarietyPass& pass) {
    const Level& level = pass.level;
    pass.taken.assign(level.platforms.size(), false);
    markTaken(pass, level.hubPlatform);
    for (const Puzzle& puzzle : level.puzzles) {
        markTaken(pass, puzzle.room);
        markTaken(pass, puzzle.reveal);
    }
    for (const BossArena& arena : level.arenas) {
        markTaken(pass, arena.platform);
        markTaken(pass, arena.platforms);
    }
    for (const SilenceChase& chase : level.chases) markTaken(pass, chase.platforms);
    for (const RegionGate& gate : level.gates) markTaken(pass, gate.platform);
    markTaken(pass, level.ghostSteps);
}

bool isTaken(const VarietyPass& pass, std::int32_t index) {
    return index >= 0 && std::size_t(index) < pass.taken.size() && pass.taken[std::size_t(index)];
}

// Free means not taken, of kind Solid, Bounce or Ice, not a ghost, not swallowed and with no role.
bool isFree(const VarietyPass& pass, std::int32_t index) {
    if (index < 0 || std::size_t(index) >= pass.taken.size() || pass.taken[std::size_t(index)]) return false;
    const Platform& p = platformAt(pass.level, index);
    const bool plainKind = p.kind == PlatformSolid || p.kind == PlatformBounce || p.kind == PlatformIce;
    return plainKind && !p.ghost && !p.swallowed && p.role == RoleNone;
}

// Index of the last region start at or before the route position, −1 before the first; with starts
// {0, 14, 30}, position 20 gives 1. Assumes regionStarts ascends.
std::int32_t regionOf(const Level& level, std::int32_t routePosition) {
    std::int32_t region = -1;
    for (std::size_t r = 0; r < level.regionStarts.size(); r++) {
        if (level.regionStarts[r] <= routePosition) region = std::int32_t(r);
    }
    return region;
}

// No bounds check; callers keep the position inside the route.
std::int32_t routeAt(const Level& level, std::int32_t position) { return level.route[std::size_t(position)]; }

void varyEnemies(VarietyPass& pass) {
    // Elite chance 0.12 at chapter 0, rising to 0.42 at chapter 19.
    const float eliteChance = pass.difficulty * 0.3f + 0.12f;
    for (EnemySpawn& enemy : pass.level.enemies) {
        if ((enemy.kind == EnemyWalker || enemy.kind == EnemyHopper) && enemy.platform >= 0) {
            // One roll from 0 to 99: under 20 Shield, 20–33 Charger, 34–45 Splitter, 46–53 Sniper,
            // anything higher keeps the kind.
            const std::int32_t v = randomInt(pass.rng, 0, 99);
            if (v < 20) {
                enemy.kind = EnemyShield;
            } else if (v < 34) {
                enemy.kind = EnemyCharger;
            } else if (v < 46) {
                enemy.kind = EnemySplitter;
            } else if (v < 54) {
                enemy.kind = EnemySniper;
            }
        } else if (enemy.kind == EnemyFlyer) {
            if (randomInt(pass.rng, 0, 2) == 0) enemy.kind = EnemyBomber;
        }
        // Chasers and Lungers skip the elite roll and draw nothing more.
        if (enemy.kind == EnemyChaser || enemy.kind == EnemyLunger) continue;
        const float u = randomFloat(pass.rng, 0.0f, 1.0f);
        if (eliteChance > u) {
            enemy.elite = 1;
            enemy.hp = 2;
            enemy.size *= 1.25f;
        }
    }
}

void addRail(VarietyPass& pass, const Platform& a, const Platform& m, const Platform& b, const Vec3& dir) {
    // The rail starts 55% of a's reach out toward b and ends as far short of b's centre, 1.1 above
    // each; its two inner control points sit a quarter and three quarters of the way along, lifted
    // to 3.5 above the highest of a, m and b.
    const float eA = reachOf(a) * 0.55f;
    const float eB = reachOf(b) * 0.55f;
    const Vec3 start = {a.pos.x + dir.x * eA, a.pos.y + 1.1f, a.pos.z + dir.z * eA};
    const Vec3 end = {b.pos.x - dir.x * eB, b.pos.y + 1.1f, b.pos.z - dir.z * eB};
    const float top = std::max(std::max(a.pos.y, m.pos.y), b.pos.y) + 3.5f;
    Vec3 quarter = start + (end - start) * 0.25f;
    Vec3 threeQuarters = start + (end - start) * 0.75f;
    quarter.y = top;
    threeQuarters.y = top;
    Rail rail;
    rail.points = {start, quarter, threeQuarters, end};
    buildRailLengths(rail);
    // Sparks every 2.2 along the rail, from 2 until within 1 of its end, 0.8 above it.
    for (float u = 2.0f; u < rail.length - 1.0f; u += 2.2f) {
        PickupSpot spark;
        spark.pos = railPointAt(rail, u) + Vec3{0.0f, 0.8f, 0.0f};
        pass.level.sparks.push_back(spark);
    }
    pass.level.rails.push_back(rail);
}

void addRing(VarietyPass& pass, const Platform& a, const Platform& m, const Platform& b) {
    LaunchLink ring;
    // The ring hangs above the midpoint of a and m, 2.6 over the higher of them, and sends to 0.3
    // above b's centre.
    ring.from = {(a.pos.x + m.pos.x) * 0.5f, std::max(m.pos.y, a.pos.y) + 2.6f, (a.pos.z + m.pos.z) * 0.5f};
    ring.to = {b.pos.x, b.pos.y + 0.3f, b.pos.z};
    ring.yaw = 0.0f;
    pass.level.rings.push_back(ring);
}

void addPad(VarietyPass& pass, const Platform& a, const Platform& m) {
    const Vec3 g = directionXZ(a.pos, m.pos);
    // The pad sits 45% of a's reach from a's centre toward m, turned by atan2(x, z) to face m, and
    // launches to 0.3 above m's centre.
    const float e = reachOf(a) * 0.45f;
    LaunchLink pad;
    pad.from = {a.pos.x + g.x * e, a.pos.y, a.pos.z + g.z * e};
    pad.to = {m.pos.x, m.pos.y + 0.3f, m.pos.z};
    pad.yaw = portableAtan2(g.x, g.z);
    pass.level.pads.push_back(pad);
}

bool linkable(const VarietyPass& pass, std::int32_t i) {
    const Level& level = pass.level;
    // Both ends must be in the same plain region and free, with centres 12–34 apart; the caller
    // keeps i + 2 inside the route.
    const std::int32_t region = regionOf(level, i);
    if (region != regionOf(level, i + 2) || region < 0 || region > kLastPlainRegion) return false;
    const std::int32_t a = routeAt(level, i);
    const std::int32_t b = routeAt(level, i + 2);
    if (!isFree(pass, a) || !isFree(pass, b)) return false;
    const float length = distanceXZ(platformAt(level, a).pos, platformAt(level, b).pos);
    return length >= kLinkMinLength && length <= kLinkMaxLength;
}

void linkRoute(VarietyPass& pass) {
    const Level& level = pass.level;
    const std::int32_t n = std::int32_t(level.route.size());
    if (n <= 3) return;
    std::int32_t lastRail = -1;
    // Starts at 1, so the hub at route position 0 never begins a link; each linkable position
    // draws one roll, others draw nothing.
    std::int32_t i = 1;
    while (true) {
        if (linkable(pass, i)) {
            const std::int32_t a = routeAt(level, i);
            const std::int32_t m = routeAt(level, i + 1);
            const std::int32_t b = routeAt(level, i + 2);
            const Platform pa = platformAt(level, a);
            const Platform pm = platformAt(level, m);
            const Platform pb = platformAt(level, b);
            const Vec3 dir = directionXZ(pa.pos, pb.pos);
            const std::int32_t v = randomInt(pass.rng, 0, 99);
            // A roll under 22 that fails the rail spacing or finds m taken falls through to the
            // ring test, since 22 < 36; the rail middle only has to be untaken, while rings and
            // pads need m free.
            if (v < 22 && i - lastRail >= kRailSpacing && !isTaken(pass, m)) {
                addRail(pass, pa, pm, pb, dir);
                lastRail = i;
                // After a rail the next start is three positions on, so b does not start another
                // link.
                i += 2;
            } else if (v < 36 && isFree(pass, m)) {
                addRing(pass, pa, pm, pb);
            } else if (v < 54 && reachOf(pa) >= kPadMinReach && isFree(pass, m)) {
                addPad(pass, pa, pm);
            }
        }
        // Stops once i + 2 reaches the last route position: with ten entries the last pair checked
        // is 7 and 9.
        if (i + 3 >= n) break;
        i += 1;
    }
}

// True when no platform's footprint, widened by the clearance, comes near the spot
// at a similar height.
bool relicSpotClear(const Level& level, const Vec3& spot) {
    for (const Platform& q : level.platforms) {
        if (distanceXZ(q.pos, spot) < outerReachOf(q) + kRelicClearance && std::fabs(q.pos.y - spot.y) < kRelicHeightBand)
            return false;
    }
    return true;
}

void placeRelic(Level& level, const Vec3& spot, float radius, std::int32_t saveBit) {
    // The relic sits 1.2 above a new small round pad with halfHeight 0.5; the pad is not added to
    // the route.
    const std::int32_t index = addPlatform(level, spot, radius, radius, 0.0f, true, PlatformSolid);
    level.platforms[std::size_t(index)].halfHeight = 0.5f;
    HiddenRelic relic;
    relic.pos = spot + Vec3{0.0f, 1.2f, 0.0f};
    relic.saveBit = saveBit;
    level.relics.push_back(relic);
}

// A route position in 2..n-3 whose platform is free and not in the boss region, or -1.
std::int32_t drawRelicPosition(VarietyPass& pass) {
    const std::int32_t n = std::int32_t(pass.level.route.size());
    // Every call draws once, even when the position is then rejected.
    const std::int32_t k = randomInt(pass.rng, 2, n - 3);
    if (!isFree(pass, routeAt(pass.level, k)) || regionOf(pass.level, k) > kLastPlainRegion) return -1;
    return k;
}

void hideFirstRelic(VarietyPass& pass) {
    Level& level = pass.level;
    const std::int32_t n = std::int32_t(level.route.size());
    for (std::int32_t attempt = 0; attempt < kRelicTries; attempt++) {
        const std::int32_t k = drawRelicPosition(pass);
        if (k < 0) continue;
        const Platform& p = platformAt(level, routeAt(level, k));
        Vec3 f = {1.0f, 0.0f, 0.0f};
        if (k + 1 < n) f = directionXZ(p.pos, platformAt(level, routeAt(level, k + 1)).pos);
        const bool left = randomBit(pass.rng) != 0;
        // f turned a quarter turn either way gives a sideways direction off the route.
        const Vec3 side = left ? Vec3{-f.z, 0.0f, f.x} : Vec3{f.z, 0.0f, -f.x};
        // Offset reachOf + 5.2 to the side and 1.6 up, away from the walked line.
        const float m = reachOf(p) + 5.2f;
        const Vec3 spot = {p.pos.x + side.x * m, p.pos.y + 1.6f, p.pos.z + side.z * m};
        if (!relicSpotClear(level, spot)) continue;
        placeRelic(level, spot, 1.5f, 3 * level.chapter);
        return;
    }
}

void hideSecondRelic(VarietyPass& pass) {
    Level& level = pass.level;
    const std::int32_t saveBit = 3 * level.chapter + 1;
    // The second relic prefers the midpoint of a random rail, 0.9 above it, then a spot two units
    // along the first ring's flight and 1.5 up; neither case adds a platform.
    if (!level.rails.empty()) {
        const std::int32_t pick = randomInt(pass.rng, 0, std::int32_t(level.rails.size()) - 1);
        const Rail& rail = level.rails[std::size_t(pick)];
        HiddenRelic relic;
        relic.pos = railPointAt(rail, rail.length * 0.5f) + Vec3{0.0f, 0.9f, 0.0f};
        relic.saveBit = saveBit;
        level.relics.push_back(relic);
        return;
    }
    if (!level.rings.empty()) {
        const LaunchLink& ring = level.rings.front();
        const Vec3 g = directionXZ(ring.from, ring.to);
        HiddenRelic relic;
        relic.pos = ring.from + g * 2.0f + Vec3{0.0f, 1.5f, 0.0f};
        relic.saveBit = saveBit;
        level.relics.push_back(relic);
        return;
    }
    for (std::int32_t attempt = 0; attempt < kRelicTries; attempt++) {
        const std::int32_t k = drawRelicPosition(pass);
        if (k < 0) continue;
        const Platform& p = platformAt(level, routeAt(level, k));
        // These two draws are discarded but keep the generator sequence; removing them changes
        // every later draw.
        randomFloat(pass.rng, -1.0f, 1.0f);
        randomFloat(pass.rng, -1.0f, 1.0f);
        const float wz = randomFloat(pass.rng, -1.0f, 1.0f);
        const float wx = randomFloat(pass.rng, -1.0f, 1.0f);
        // Random direction from two draws, z first then x; the offset is reachOf + 6 outward and
        // 2.6 up.
        const Vec3 w = directionXZ({0.0f, 0.0f, 0.0f}, {wx, 0.0f, wz});
        const float m = reachOf(p) + 6.0f;
        const Vec3 spot = {p.pos.x + w.x * m, p.pos.y + 2.6f, p.pos.z + w.z * m};
        if (!relicSpotClear(level, spot)) continue;
        placeRelic(level, spot, 1.3f, saveBit);
        return;
    }
}

void placeAmbushes(VarietyPass& pass) {
    Level& level = pass.level;
    // Three waves when difficulty is above 0.5, i.e. from chapter 10 (10/19 ≈ 0.53); chapter 9
    // gets two.
    const std::int32_t waves = pass.difficulty > 0.5f ? 3 : 2;
    const std::int32_t routeLength = std::int32_t(level.route.size());
    const std::int32_t regions = std::min(std::int32_t(level.regionStarts.size()), kLastPlainRegion + 1);
    for (std::int32_t r = 0; r < regions; r++) {
        // Candidates run from the entry after the region's start up to the next region's start;
        // only free Solid platforms with reach of at least 5.5 qualify, and one is picked at
        // random per region.
        const std::int32_t first = level.regionStarts[std::size_t(r)] + 1;
        std::int32_t end = routeLength;
        if (std::size_t(r + 1) < level.regionStarts.size()) end = level.regionStarts[std::size_t(r + 1)];
        end = std::min(end, routeLength);
        std::vector<std::int32_t> candidates;
        for (std::int32_t k = std::max(first, 0); k < end; k++) {
            const std::int32_t index = routeAt(level, k);
            if (!isFree(pass, index)) continue;
            const Platform& p = platformAt(level, index);
            if (p.kind == PlatformSolid && reachOf(p) >= kAmbushMinReach) candidates.push_back(index);
        }
        // A region without candidates gets no ambush and draws nothing.
        if (candidates.empty()) continue;
        const std::int32_t pick = randomInt(pass.rng, 0, std::int32_t(candidates.size()) - 1);
        AmbushSpot ambush;
        ambush.platform = candidates[std::size_t(pick)];
        ambush.waves = waves;
        level.ambushes.push_back(ambush);
    }
}

bool trialSpotClear(const Level& level, const Vec3& centre) {
    for (const Decoration& decoration : level.decorations) {
        // Non-distant decorations block any centre within 3.5 × their scale.
        if (!decoration.distant && distanceXZ(decoration.pos, centre) < decoration.scale * 3.5f) return false;
    }
    return true;
}

void layTrial(VarietyPass& pass) {
    Level& level = pass.level;
    const Platform& hub = platformAt(level, level.hubPlatform);
    const Vec3 hubPos = hub.pos;
    const float m = reachOf(hub);
    float a = randomFloat(pass.rng, 0.0f, 2.0f * kPi);
    for (std::int32_t j = 0; j < kTrialPlaceTries; j++) {
        // Up to 24 tries, the distance growing from 0.2 to 0.66 of the hub's reach (6.8 to 22.44
        // for radius 34) and the angle stepping 0.9 after each failure; when all fail, the last
        // tried centre stays.
        const float f = (float(j) * 0.02f + 0.2f) * m;
        level.trialCentre = {hubPos.x + portableCos(a) * f, hubPos.y, hubPos.z + portableSin(a) * f};
        // With no decorations the first try is accepted.
        if (level.decorations.empty() || trialSpotClear(level, level.trialCentre)) break;
        a += 0.9f;
    }
    const float base = a + 0.6f;
    for (std::int32_t k = 0; k < kTrialOrbCount; k++) {
        // Ten orbs a tenth of a turn apart, jittered by up to 0.2 and starting 0.6 past the final
        // centre angle; odd ones at 0.75 of the reach, even ones at 0.45, and every third (k % 3
        // == 2) 3.2 above the hub instead of 1.2.
        const float angle = (float(2 * k) * kPi / 10.0f + base) + randomFloat(pass.rng, -0.2f, 0.2f);
        const float radius = k % 2 == 1 ? m * 0.75f : m * 0.45f;
        const float height = k % 3 == 2 ? hubPos.y + 3.2f : hubPos.y + 1.2f;
        level.trialOrbs.push_back(
            {hubPos.x + portableCos(angle) * radius, height, hubPos.z + portableSin(angle) * radius});
    }
    level.trialTaken.assign(std::size_t(kTrialOrbCount), false);
    // 24 seconds at chapter 0, down to 20 at chapter 19.
    level.trialTime = 24.0f - pass.difficulty * 4.0f;
    level.hasTrial = 1;
}

}  // namespace

void addLevelVariety(Level& level) {
    // The level is left unchanged unless its route has at least eight entries, it has a gate and a
    // valid hub, and every route entry names a platform.
    if (level.route.size() < kMinimumRoute || level.gates.empty() || !validPlatform(level, level.hubPlatform)) return;
    for (const std::int32_t index : level.route) {
        if (!validPlatform(level, index)) return;
    }
    // Seed chapter × 4099 + 77, separate from the builder's; difficulty is the chapter's base
    // value without region bonuses.
    VarietyPass pass{level, std::mt19937(std::uint32_t(level.chapter) * 4099u + 77u), float(level.chapter) / 19.0f, {}};
    varyEnemies(pass);
    // Marked after enemies are varied and before any step adds platforms.
    markTakenPlatforms(pass);
    linkRoute(pass);
    hideFirstRelic(pass);
    hideSecondRelic(pass);
    placeAmbushes(pass);
    layTrial(pass);
}
