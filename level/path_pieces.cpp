/*
 * Lays out the main route of a chapter level one platform at a time, plus the side branches and
 * region gates that hang off it. Each route piece is placed ahead of a shared cursor along a
 * heading. The heading wanders, but only within a leash around the current region's heading. Each
 * placed piece updates the cursor, prevExtent and lastKind, which the next placement reads. A
 * region gate resets the heading and cursor from the hub, so it must come before that region's
 * hops. Hops and fights index the last route platform, so the route must already be non-empty.
 * Every random draw comes from one generator, so the order of calls fixes the level.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "content/region_names.h"
#include "level/chapter_builder.h"
#include "level/portable_math.h"
#include "level/random.h"

namespace {

// Greatest distance, in radians, that wanderHeading lets the heading drift from regionHeading on
// either side.
constexpr float kHeadingLeash = 0.45f;
// Height ceiling: clampRise turns a rise downward if it would carry the cursor above this.
constexpr float kHighestRise = 9.0f;
// Bridges start this far inside each platform's edge, so they overlap both ends.
constexpr float kBridgeInset = 0.6f;
// Gaps narrower than this, measured on the ground plane, get no bridge.
constexpr float kBridgeShortest = 0.5f;
// The bridge top sits this far below the lower of its two platforms.
constexpr float kBridgeLower = 0.03f;
// Number of large distant islands scattered around each gate's entrance platform.
constexpr std::int32_t kGateFarIslands = 8;

// One cumulative bound for a 0..99 draw. Within a row the bounds must rise, because the first
// bound the draw falls below wins.
struct KindStep {
    std::int32_t below;
    std::int32_t kind;
};

// Only the first count entries of steps are read.
struct ThemeKinds {
    KindStep steps[3];
    std::int32_t count;
};

// The first step whose bound the draw is below gives the kind; none gives solid.
// Theme 4 is handled on its own (its spin step shifts the rest).
const ThemeKinds kThemeKinds[10] = {
    {{{18, PlatformBounce}, {30, PlatformMove}}, 2},
    {{{38, PlatformPhase}, {50, PlatformMove}}, 2},
    {{{25, PlatformMove}, {35, PlatformOrbit}}, 2},
    {{{20, PlatformCrumble}, {35, PlatformMove}}, 2},
    {{{22, PlatformOrbit}, {32, PlatformMove}}, 2},
    {{{35, PlatformBounce}, {50, PlatformMove}}, 2},
    {{{18, PlatformCrumble}, {28, PlatformMove}}, 2},
    {{{40, PlatformIce}, {50, PlatformMove}}, 2},
    {{{35, PlatformMove}, {50, PlatformOrbit}}, 2},
    {{{28, PlatformCrumble}, {48, PlatformPhase}, {63, PlatformMove}}, 3},
};
// For theme 4 with spin allowed, draws 0..29 give spin and the rest are shifted down by 30. For
// example, draw 45 becomes 15, which is below 22, so orbit; draw 65 becomes 35, which passes every
// step, so solid.
constexpr std::int32_t kSpinTheme = 4;
constexpr std::int32_t kSpinBelow = 30;

std::int32_t kindFromSteps(const ThemeKinds& row, std::int32_t v) {
    for (std::int32_t i = 0; i < row.count; i++)
        if (v < row.steps[i].below) return row.steps[i].kind;
    return PlatformSolid;
}

// Horizontal distance only; height difference is ignored.
float distanceXZ(const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// Unit vector on the ground plane. Heading 0 points along +z and heading pi/2 points along +x.
Vec3 headingVector(float heading) { return {portableSin(heading), 0.0f, portableCos(heading)}; }

// Returns -1 for an empty route. Callers index platforms with the result unchecked.
std::int32_t ChapterBuilder::lastRoutePlatform() const { return level.route.empty() ? -1 : level.route.back(); }

// How far a platform reaches along its heading: the radius for round platforms and halfDepth for
// rectangular ones, matching how placeNextPlatform picks ext.
float ChapterBuilder::extentOf(std::int32_t platform) const {
    const Platform& p = level.platforms[std::size_t(platform)];
    return p.round ? p.radius : p.halfDepth;
}

void ChapterBuilder::addSpark(const Vec3& position) { level.sparks.push_back({position, 0}); }

void ChapterBuilder::addHeart(const Vec3& position) { level.hearts.push_back({position, 0}); }

void ChapterBuilder::addCheckpoint(const Vec3& position) { level.checkpoints.push_back({position, 0}); }

// Spawn and home start at the same point.
void ChapterBuilder::addEnemy(std::int32_t kind, const Vec3& position, std::int32_t platform, float phase) {
    EnemySpawn enemy;
    enemy.kind = kind;
    enemy.pos = position;
    enemy.home = position;
    enemy.platform = platform;
    enemy.phase = phase;
    level.enemies.push_back(enemy);
}

// Sparks are evenly spaced one unit above the centre; count 8 puts one every 45 degrees. A count
// of zero places nothing and never divides.
void ChapterBuilder::addSparkRing(const Vec3& centre, float radius, std::int32_t count) {
    for (std::int32_t k = 0; k < count; k++) {
        const float angle = float(k) / float(count) * kTwoPi;
        const float x = portableCos(angle) * radius;
        const float z = portableSin(angle) * radius;
        addSpark({centre.x + x, centre.y + 1.0f, centre.z + z});
    }
}

// The draw is taken before the theme check, so an out-of-range theme still consumes one value and
// later draws stay aligned.
std::int32_t ChapterBuilder::pickPlatformKind(bool allowSpin) {
    const std::int32_t v = randomInt(generator, 0, 99);
    if (theme < 0 || theme >= 10) return PlatformSolid;
    if (theme == kSpinTheme && allowSpin) {
        if (v < kSpinBelow) return PlatformSpin;
        return kindFromSteps(kThemeKinds[kSpinTheme], v - kSpinBelow);
    }
    return kindFromSteps(kThemeKinds[theme], v);
}

// Example: regionHeading 1.0, heading 1.4, turn 0.2 gives 1.6. That exceeds 1.45, so the heading
// is clamped to 1.45.
void ChapterBuilder::wanderHeading(float x) {
    const float turn = randomFloat(generator, -x, x);
    const float h = turn + heading;
    const float highest = regionHeading + kHeadingLeash;
    const float lowest = regionHeading - kHeadingLeash;
    if (h > highest) heading = highest;
    else if (h < lowest) heading = lowest;
    else heading = h;
}

// The floor check runs second and wins. With cursor.y 8.5, a rise of 1.0 flips to -1.0. If lowestY
// is above 7.5, the rise flips back to +1.0.
float ChapterBuilder::clampRise(float rise) const {
    float r = rise;
    if (cursor.y + r > kHighestRise) r = -std::fabs(r);
    if (lowestY > cursor.y + r) r = std::fabs(r);
    return r;
}

// Centre-to-centre distance is the previous extent, plus the gap, plus the new extent, so the open
// gap along the heading equals gap. For example, 3 + 2 + 4 puts the new centre 9 units ahead.
std::int32_t ChapterBuilder::placeNextPlatform(float a, float b, bool round, std::int32_t kind, float gap, float rise) {
    const float ext = round ? a : b;
    const float distance = (prevExtent + gap) + ext;
    const Vec3 position = {cursor.x + portableSin(heading) * distance, cursor.y + rise,
                           cursor.z + portableCos(heading) * distance};
    const std::int32_t index = addPlatform(level, position, a, b, heading, round, kind);

    if (kind == PlatformMove) {
        const float amplitude = randomFloat(generator, 1.5f, 2.6f);
        const float speed = randomFloat(generator, 0.9f, 1.5f);
        const float phase = randomFloat(generator, 0.0f, 6.0f);
        Platform& p = level.platforms[std::size_t(index)];
        // This axis is perpendicular to the heading, since (sin, cos) dotted with (cos, -sin) is
        // zero. The platform therefore slides across the route, not along it.
        p.axis = {portableCos(heading), 0.0f, -portableSin(heading)};
        p.amplitude = amplitude;
        p.speed = speed;
        p.phase = phase;
    } else if (kind == PlatformOrbit) {
        const std::int32_t s = randomSign(generator);
        const float speed = randomFloat(generator, 0.8f, 1.2f);
        const float phase = randomFloat(generator, 0.0f, 6.0f);
        Platform& p = level.platforms[std::size_t(index)];
        p.amplitude = 1.3f;
        // The random sign sets the orbit direction.
        p.speed = speed * float(s);
        p.phase = phase;
    } else if (kind == PlatformSpin) {
        const std::int32_t s = randomSign(generator);
        const float spinSpeed = randomFloat(generator, 0.6f, 1.1f);
        level.platforms[std::size_t(index)].spinSpeed = spinSpeed * float(s);
    } else if (kind == PlatformPhase) {
        // Phase follows the parity of the platform count after this one is added. Phase platforms
        // at neighbouring indices therefore get opposite phases, 0 and pi.
        level.platforms[std::size_t(index)].phase = level.platforms.size() % 2 == 1 ? kPi : 0.0f;
    }
    level.route.push_back(index);

    const Vec3 forward = headingVector(heading);
    // This must run before cursor and prevExtent change. It uses the old cursor and extent to find
    // the previous platform's far edge.
    addPickupArc(cursor + forward * prevExtent, position - forward * ext, 3);
    cursor = position;
    prevExtent = ext;
    lastKind = kind;
    return index;
}

// With n = 3, t is 0.25, 0.5 and 0.75. The lift sin(pi t) times 1.6, plus 1, peaks at 2.6 in the
// middle.
void ChapterBuilder::addPickupArc(const Vec3& from, const Vec3& to, std::int32_t n) {
    for (std::int32_t i = 1; i <= n; i++) {
        const float t = float(i) / float(n + 1);
        Vec3 spark = from + (to - from) * t;
        spark.y += portableSin(kPi * t) * 1.6f + 1.0f;
        addSpark(spark);
    }
}

// Rectangular platforms use the smaller of radius and halfDepth, so a spot at 0.6 to 0.85 of that
// size stays on the top.
void ChapterBuilder::scatterDecorations(std::int32_t platform, std::int32_t n) {
    for (std::int32_t i = 0; i < n; i++) {
        const Platform& p = level.platforms[std::size_t(platform)];
        const float angle = randomFloat(generator, 0.0f, kTwoPi);
        const float size = p.round ? p.radius : std::min(p.radius, p.halfDepth);
        const float dist = randomFloat(generator, 0.6f, 0.85f) * size;
        Decoration decoration;
        decoration.pos = {p.pos.x + portableCos(angle) * dist, p.pos.y, p.pos.z + portableSin(angle) * dist};
        decoration.style = randomInt(generator, 0, 2);
        decoration.scale = randomFloat(generator, 0.7f, 1.3f);
        decoration.yaw = randomFloat(generator, 0.0f, 6.0f);
        level.decorations.push_back(decoration);
    }
}

// The bridge spans from the far edge of from to the near edge of to, using the current heading,
// the one the new platform was placed with. Its half-depth is half the gap and its width is 85% of
// the smaller radius. Its yaw comes from atan2(dx, dz), which matches the headingVector
// convention.
void ChapterBuilder::addBridge(std::int32_t from, std::int32_t to) {
    const Platform& p = level.platforms[std::size_t(to)];
    const Platform& q = level.platforms[std::size_t(from)];
    const float insetP = extentOf(to) - kBridgeInset;
    const float insetQ = extentOf(from) - kBridgeInset;
    const Vec3 forward = headingVector(heading);
    const Vec3 nearEdge = p.pos - forward * insetP;
    const Vec3 farEdge = q.pos + forward * insetQ;
    const float g = distanceXZ(farEdge, nearEdge);
    if (g < kBridgeShortest) return;
    const Vec3 position = {(nearEdge.x + farEdge.x) * 0.5f, std::min(p.pos.y, q.pos.y) - kBridgeLower,
                           (nearEdge.z + farEdge.z) * 0.5f};
    const float halfWidth = 0.85f * std::min(p.radius, q.radius);
    const float yaw = portableAtan2(nearEdge.x - farEdge.x, nearEdge.z - farEdge.z);
    addPlatform(level, position, halfWidth, g * 0.5f, yaw, false, PlatformSolid);
}

// A bridge is only considered after a solid or ice platform. A bridged hop rises only within ±0.5,
// against -1.3 to 1.4 otherwise.
std::int32_t ChapterBuilder::addHop(bool themed, float bridgeChance) {
    wanderHeading(0.5f);
    const std::int32_t last = lastRoutePlatform();
    const std::int32_t lastPlatformKind = level.platforms[std::size_t(last)].kind;

    bool bridge = false;
    if (lastPlatformKind == PlatformSolid || lastPlatformKind == PlatformIce)
        bridge = bridgeChance > randomFloat(generator, 0.0f, 1.0f);
    float rise = 0.0f;
    if (bridge) rise = clampRise(randomFloat(generator, -0.5f, 0.5f));
    else rise = clampRise(randomFloat(generator, -1.3f, 1.4f));

    // Difficulty widens the gap range; difficulty 0.5 gives an upper bound of 3.0. A rise shortens
    // the gap: a draw of 2.0 with rise 1.0 leaves 1.65.
    const float gapDraw = randomFloat(generator, 1.4f, 2.4f + 1.2f * difficulty);
    float gap = gapDraw - std::max(rise, 0.0f) * 0.35f;
    // One hop in three is round.
    bool round = randomInt(generator, 0, 2) == 0;

    std::int32_t kind = PlatformSolid;
    if (themed) kind = pickPlatformKind(true);
    else if (randomInt(generator, 0, 3) == 0) kind = PlatformMove;
    // A bridged hop keeps ice and is otherwise forced solid.
    if (bridge && kind != PlatformIce) kind = PlatformSolid;
    // No phase or crumble platform directly follows a crumble. Spin and orbit platforms are always
    // round, because the first branch never matches those kinds.
    if (lastKind == PlatformCrumble && (kind == PlatformPhase || kind == PlatformCrumble)) kind = PlatformSolid;
    else if (kind == PlatformSpin || kind == PlatformOrbit) round = true;

    const float aDraw = randomFloat(generator, 3.2f, 4.4f);
    float a = aDraw - 0.3f * difficulty;
    const float bDraw = randomFloat(generator, 3.2f, 4.6f);
    float b = bDraw - 0.3f * difficulty;
    // Bounce and ice platforms, and any platform after a bounce, are enlarged by 0.8.
    if (kind == PlatformBounce || kind == PlatformIce || lastKind == PlatformBounce) {
        a += 0.8f;
        b += 0.8f;
    }
    // Orbit gaps are shortened by 1.2 but never below 1.0.
    if (kind == PlatformOrbit) gap = std::max(gap - 1.2f, 1.0f);

    const std::int32_t index = placeNextPlatform(a, b, round, kind, gap, rise);
    if (bridge) addBridge(last, index);
    const Vec3 position = level.platforms[std::size_t(index)].pos;
    addSpark(position + Vec3{0.0f, 1.0f, 0.0f});

    // On theme 6, one solid platform in three gets a geyser with a random start timer.
    if (theme == 6 && kind == PlatformSolid && a > 1.8f) {
        if (randomInt(generator, 0, 2) == 0) {
            Geyser geyser;
            geyser.platform = index;
            geyser.timer = randomFloat(generator, 0.0f, 3.0f);
            geyser.period = randomFloat(generator, 2.6f, 3.6f);
            level.geysers.push_back(geyser);
        }
    }
    if (difficulty > 0.15f) {
        if (randomInt(generator, 0, 6) == 0) {
            // prevExtent now belongs to the new platform. The flyer hovers 2.2 above the gap, one
            // unit beyond the new platform's near edge; this happens one hop in seven.
            const Vec3 flyer = position - headingVector(heading) * (prevExtent + 1.0f) + Vec3{0.0f, 2.2f, 0.0f};
            const float phase = randomFloat(generator, 0.0f, 6.0f);
            addEnemy(EnemyFlyer, flyer, -1, phase);
        }
    }
    if (kind == PlatformSolid) {
        if (randomInt(generator, 0, 2) == 0) scatterDecorations(index, 1);
    }
    return index;
}

// Fight platforms are large squares with half-size 7 to 8.5. They are bridged 60% of the time when
// the previous platform is solid.
std::int32_t ChapterBuilder::addFightPlatform(bool withCheckpoint) {
    wanderHeading(0.4f);
    const float e = randomFloat(generator, 7.0f, 8.5f);
    const std::int32_t last = lastRoutePlatform();

    bool bridge = false;
    if (level.platforms[std::size_t(last)].kind == PlatformSolid) bridge = randomFloat(generator, 0.0f, 1.0f) < 0.6f;
    float rise = 0.0f;
    if (bridge) rise = clampRise(randomFloat(generator, -0.4f, 0.4f));
    else rise = clampRise(randomFloat(generator, -0.8f, 1.0f));
    const float gap = randomFloat(generator, 1.6f, 2.4f);

    const std::int32_t index = placeNextPlatform(e, e, false, PlatformSolid, gap, rise);
    if (bridge) addBridge(last, index);
    const Vec3 position = level.platforms[std::size_t(index)].pos;

    const std::int32_t extra = randomBit(generator);
    // The count is 2 to 4: one extra above difficulty 0.4, plus a random bit. With more than two
    // enemies, the third is always a turret.
    const std::int32_t count = 2 + (difficulty > 0.4f ? 1 : 0) + extra;
    for (std::int32_t i = 0; i < count; i++) {
        std::int32_t kind = EnemyWalker;
        if (i == 2) kind = EnemyTurret;
        else if (difficulty > 0.25f) {
            if (randomInt(generator, 0, 4) == 0) kind = EnemyTurret;
            else if (randomInt(generator, 0, 3) == 0) kind = EnemyHopper;
        } else if (randomInt(generator, 0, 3) == 0) {
            kind = EnemyHopper;
        }
        const float angle = randomFloat(generator, 0.0f, kTwoPi);
        // Enemies spawn within 60% of the half-size, inside the arena.
        const float dist = randomFloat(generator, 0.0f, 0.6f * e);
        const Vec3 spot = position + Vec3{portableCos(angle) * dist, 0.0f, portableSin(angle) * dist};
        const float phase = randomFloat(generator, 0.0f, 3.0f);
        addEnemy(kind, spot, index, phase);
    }

    addSparkRing(position, 2.4f, 8);
    const Vec3 forward = headingVector(heading);
    // The checkpoint goes on the back half and the heart, one fight in three, on the front half.
    if (withCheckpoint) addCheckpoint(position - forward * (0.6f * e));
    if (randomInt(generator, 0, 2) == 0) addHeart(position + forward * (0.5f * e) + Vec3{0.0f, 1.0f, 0.0f});
    scatterDecorations(index, 5);
    return index;
}

// Three round steps climb sideways from the last route platform, each 0.3 to 1.1 higher. They are
// not put on the route, and the cursor is untouched, so the main route continues from where it
// was. Only the middle step is themed, with spin and orbit replaced by solid.
void ChapterBuilder::addLostPageBranch() {
    const std::int32_t s = randomSign(generator);
    const float side = heading + float(s) * kHalfPi;
    const Platform& from = level.platforms[std::size_t(lastRoutePlatform())];
    float prevR = from.radius;
    Vec3 p = from.pos;
    for (std::int32_t i = 0; i < 3; i++) {
        const float o = randomFloat(generator, 1.4f, 1.9f);
        const float span = randomFloat(generator, 2.4f, 3.0f + 0.4f * difficulty);
        // The previous radius, the span and the new radius give the centre spacing, so span is the
        // open gap between steps.
        const float dist = (span + prevR) + o;
        const float dy = randomFloat(generator, 0.3f, 1.1f);
        p.y += dy;
        p.x += portableSin(side) * dist;
        p.z += portableCos(side) * dist;
        std::int32_t kind = i == 1 ? pickPlatformKind(true) : PlatformSolid;
        if (kind == PlatformSpin || kind == PlatformOrbit) kind = PlatformSolid;
        const std::int32_t index = addPlatform(level, p, o, o, heading, true, kind);
        if (kind == PlatformMove) {
            Platform& step = level.platforms[std::size_t(index)];
            step.axis = headingVector(heading);
            step.amplitude = 1.4f;
            step.speed = 1.1f;
        }
        prevR = o;
    }
    level.lostPageSpot = p + Vec3{0.0f, 1.3f, 0.0f};
}

// Two round platforms lead sideways off the route, the second with radius 3. They are not added to
// the route, and the cursor is left as it was. The portal is set 2 units above the second
// platform.
void ChapterBuilder::addPortalBranch() {
    const std::int32_t s = randomSign(generator);
    const float side = heading + float(s) * kHalfPi;
    const Vec3 across = headingVector(side);
    const Platform& from = level.platforms[std::size_t(lastRoutePlatform())];
    const float r0 = from.radius;
    const Vec3 base = from.pos;

    const float m = randomFloat(generator, 1.6f, 2.0f);
    const float g = randomFloat(generator, 2.2f, 2.8f);
    const float h = randomFloat(generator, 0.4f, 1.0f);
    Vec3 p1 = base + across * ((g + r0) + m);
    p1.y = base.y + h;
    addPlatform(level, p1, m, m, heading, true, PlatformSolid);

    const float g2 = randomFloat(generator, 2.2f, 2.8f);
    const float h2 = randomFloat(generator, 0.4f, 1.0f);
    Vec3 p2 = p1 + across * ((g2 + m) + 3.0f);
    p2.y = p1.y + h2;
    addPlatform(level, p2, 3.0f, 3.0f, heading, true, PlatformSolid);

    level.portalSpot = p2 + Vec3{0.0f, 2.0f, 0.0f};
    level.hasPortal = 1;
}

// Steps sit at t = 0.25, 0.5 and 0.75 between the two edges. Their height climbs from the cursor
// by the same fraction of rise. Each step is marked ghost and appended to both owner and the
// route.
void ChapterBuilder::addGhostSteps(const Vec3& edge, const Vec3& nearEdge, float rise, std::vector<std::int32_t>& owner) {
    for (std::int32_t i = 1; i <= 3; i++) {
        const float t = 0.25f * float(i);
        Vec3 stepPos = edge + (nearEdge - edge) * t;
        stepPos.y = cursor.y + t * rise;
        const std::int32_t step = addPlatform(level, stepPos, 1.4f, 1.4f, heading, true, PlatformSolid);
        level.platforms[std::size_t(step)].ghost = 1;
        level.platforms[std::size_t(step)].squash = 1.0f;
        owner.push_back(step);
        level.route.push_back(step);
    }
}

std::int32_t ChapterBuilder::addRegionGate(std::int32_t r, std::int32_t kind, bool isLast) {
    // Each region starts from a fixed heading, and regionHeading is reset so later wandering stays
    // leashed around it.
    heading = float(r) * kRegionTurn + startAngle;
    regionHeading = heading;
    const Vec3 forward = headingVector(heading);

    // The gate platform sits on the hub, 3.4 inside its rim and just above ground.
    Vec3 gatePos = forward * (level.hubRadius - 3.4f);
    gatePos.y = 0.06f;
    const std::int32_t gate = addPlatform(level, gatePos, 3.0f, 3.0f, heading, true, PlatformSolid);
    // Records the route index where this region begins, which is the gate itself.
    level.regionStarts.push_back(std::int32_t(level.route.size()));
    level.route.push_back(gate);
    cursor = gatePos;
    prevExtent = 3.0f;
    lastKind = PlatformSolid;

    std::int32_t entrance = -1;
    if (isLast) {
        const float rise = randomFloat(generator, 0.3f, 0.9f);
        Vec3 boxPos = cursor + forward * 18.5f;
        boxPos.y = cursor.y + rise;
        // edge is the gate platform's far rim and nearEdge is the box's near rim, leaving 18.5 - 3
        // - 4.5 = 11 units for the stair.
        const Vec3 edge = cursor + forward * 3.0f;
        const Vec3 nearEdge = boxPos - forward * 4.5f;
        addGhostSteps(edge, nearEdge, rise, level.ghostSteps);
        // The stair is each guardian's bridge: it rises once all four are beaten.
        for (BossArena& arena : level.arenas)
            arena.platforms.insert(arena.platforms.end(), level.ghostSteps.begin(), level.ghostSteps.end());
        // The arenas must already exist before the last gate is built, or they receive no steps.
        entrance = addPlatform(level, boxPos, 4.5f, 4.5f, heading, false, PlatformSolid);
        level.route.push_back(entrance);
        addPickupArc(edge, nearEdge, 4);
        cursor = boxPos;
        prevExtent = 4.5f;
        lastKind = PlatformSolid;
    } else {
        const float rise = randomFloat(generator, -0.2f, 0.7f);
        const float gap = randomFloat(generator, 1.6f, 2.1f);
        entrance = placeNextPlatform(4.5f, 4.5f, false, PlatformSolid, gap, rise);
    }

    const Platform& door = level.platforms[std::size_t(entrance)];
    RegionGate regionGate;
    regionGate.kind = kind;
    // Odd chapters read region names offset by five.
    regionGate.name = regionName(level.world, r + 5 * (chapter % 2));
    regionGate.platform = entrance;
    // The gate stands one unit inside the entrance platform's near edge.
    regionGate.pos = door.pos - forward * (door.halfDepth - 1.0f);
    regionGate.yaw = heading;
    level.gates.push_back(regionGate);

    addCheckpoint(door.pos - forward * 1.5f);
    scatterDecorations(entrance, 2);

    // Islands lie 40 to 110 units away and 20 to 48 below the entrance, flagged as distant.
    for (std::int32_t i = 0; i < kGateFarIslands; i++) {
        const Vec3 doorPos = level.platforms[std::size_t(entrance)].pos;
        const float angle = randomFloat(generator, 0.0f, kTwoPi);
        const float dist = randomFloat(generator, 40.0f, 110.0f);
        const float drop = randomFloat(generator, -48.0f, -20.0f);
        const std::int32_t style = randomInt(generator, 0, 2);
        const float scale = randomFloat(generator, 3.0f, 9.0f);
        const float yaw = randomFloat(generator, 0.0f, 6.0f);
        level.decorations.push_back(
            {.pos = {doorPos.x + portableCos(angle) * dist, drop + doorPos.y, doorPos.z + portableSin(angle) * dist},
             .style = style, .scale = scale, .yaw = yaw, .distant = 1});
    }
    return entrance;
}
