/*
 * Builds one of four repeatable race courses as a Stage. A start box comes first, then 30
 * platforms laid along a wandering heading, with three sparks strung across each gap. Grind rails,
 * launch pads, rings, hearts and distant islands follow, all keyed off the list of platform
 * centres. That `points` vector is the shared spine: index 0 is the start and index j is segment
 * j, so layStart must run before laySegments and both before the later layers. The layout follows
 * from the exact order of draws from one mt19937 seeded by the course index. Adding, removing or
 * reordering a draw in laySegments shifts every later platform. Far islands and per-segment
 * decorations use generators of their own, so they leave the main sequence alone.
 */
#include "level/race_course.h"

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

// Platforms after the start box. The last one (j == 30) is always replaced by the finish disc, and
// `points` ends with 31 entries.
constexpr std::int32_t kSegmentCount = 30;
constexpr std::int32_t kSpawnCount = 6;
constexpr float kHeadingLimit = 0.7f;
constexpr float kFinishRadius = 7.0f;
constexpr float kDirectionEpsilon = 0.000001f;
// A raw 32-bit draw below 2^30 (about one output in four) makes an ordinary platform round.
constexpr std::uint32_t kRoundShapeBelow = 1u << 30;

struct CourseInfo {
    const char* name;
    std::int32_t world;
    float startHeight;
};

// Indexed by the clamped course number. `world` becomes the level's world and `startHeight` the y
// of the start box and spawns.
constexpr CourseInfo kCourses[kRaceCourseCount] = {
    {"Meadow Dash", 0, 0.0f},
    {"Reef Run", 2, 1.5f},
    {"Citadel Climb", 4, 0.0f},
    {"Frostfall Slide", 7, 0.0f},
};

// Segment indices where a rail begins. Each rail ends at the centre three segments later, so a
// start needs a + 3 < points.size().
constexpr std::int32_t kRailStarts[] = {4, 15, 23};
// Each pad sits on segment a and launches toward segment a + 2.
constexpr std::int32_t kPadStarts[] = {9, 20};
constexpr std::int32_t kRingStarts[] = {12, 26};
// Segments whose centres get a heart one unit above them.
constexpr std::int32_t kHeartPoints[] = {6, 14, 22};

// Maps exactly one generator output to [0, 1), so every call advances the sequence by one draw.
template <typename Generator>
float drawUnit(Generator& rng) {
    return randomFloat(rng, 0.0f, 1.0f);
}

// These segments stay PlatformSolid whatever the roll. They include the first two, the last two
// and a fixed set in between. laySegments still draws the roll for them, so the draw count per
// segment does not change.
bool keepsPlainKind(std::int32_t j) {
    if (j < 3 || j > 28) return true;
    switch (j) {
    case 7: case 11: case 14: case 18: case 22: case 26: case 28: return true;
    default: return false;
    }
}

// `roll` lies in 0..99 and acts as a percentage. For course 0, rolls 0..14 give Bounce (15%),
// 15..24 give Move (10%) and the rest give Solid. Any course past 2 takes the default row: Ice 45%
// and Crumble 10%.
std::int32_t specialKind(std::int32_t course, std::int32_t roll) {
    switch (course) {
    case 0:
        if (roll < 15) return PlatformBounce;
        if (roll < 25) return PlatformMove;
        return PlatformSolid;
    case 1:
        return roll < 22 ? PlatformMove : PlatformSolid;
    case 2:
        if (roll < 18) return PlatformOrbit;
        if (roll < 30) return PlatformMove;
        return PlatformSolid;
    default:
        if (roll < 45) return PlatformIce;
        if (roll < 55) return PlatformCrumble;
        return PlatformSolid;
    }
}

// Segments that get a checkpoint pickup, not yet taken, at their centre.
bool isCheckpointSegment(std::int32_t j) { return j == 7 || j == 14 || j == 21 || j == 28; }

// Segments that get one decoration near their rim, seeded by j + 300.
bool isDecoratedSegment(std::int32_t j) { return j == 2 || j == 7 || j == 12 || j == 17 || j == 22 || j == 27; }

// Unit direction in the xz plane. Returns the zero vector when the two points (nearly) coincide
// horizontally, so callers must cope with a zero result.
Vec3 directionXZ(const Vec3& from, const Vec3& to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length < kDirectionEpsilon) return {0.0f, 0.0f, 0.0f};
    return {dx / length, 0.0f, dz / length};
}

// `taken` is stored as 0 or 1.
void addPickup(std::vector<PickupSpot>& list, const Vec3& pos, bool taken) {
    PickupSpot spot;
    spot.pos = pos;
    spot.taken = taken ? 1 : 0;
    list.push_back(spot);
}

void addLaunch(std::vector<LaunchLink>& links, const Vec3& from, const Vec3& to, float yaw) {
    LaunchLink link;
    link.from = from;
    link.to = to;
    link.yaw = yaw;
    links.push_back(link);
}

// The start box sits at the origin at height y0, 7 wide with half depth 5 and half height 0.6. It
// is route entry 0, points[0] and the first course-line point. Its checkpoint is added already
// taken.
void layStart(Stage& stage, std::vector<Vec3>& points, float y0) {
    const Vec3 start = {0.0f, y0, 0.0f};
    const std::int32_t box = addStagePlatform(stage, start, 7.0f, 5.0f, false, PlatformSolid, 0.0f, 0.6f);
    stage.level.route.push_back(box);
    stage.courseLine.push_back(start);
    points.push_back(start);
    // Six spawns in a row at x = -5, -3, -1, 1, 3, 5, just above the box and 2 units behind its
    // centre.
    for (std::int32_t i = 0; i < kSpawnCount; i++) stage.spawns.push_back({float(2 * i - 5), y0 + 0.1f, -2.0f});
    addPickup(stage.level.checkpoints, {0.0f, y0, 3.0f}, true);
}

// Lays segments 1..30, each placed ahead of the previous centre along a clamped heading. Per
// segment the draws happen in a fixed order: turn, k, an optional extra rise draw, wL, wD, gap,
// roll, an optional shape draw, a round-size draw if round, then motion draws for Move or Orbit
// platforms.
void laySegments(Stage& stage, std::vector<Vec3>& points, std::int32_t course, std::mt19937& rng) {
    Vec3 cursor = points.front();
    // Matches the start box's half depth, so the first gap is measured from that box's front edge.
    float prevHalfLength = 5.0f;
    float heading = 0.0f;
    for (std::int32_t j = 1; j <= kSegmentCount; j++) {
        // The turn lies in [-0.35, 0.35). The heading is clamped to ±0.7 rad, so the course never
        // swings more than about 40 degrees from +z.
        const float turn = drawUnit(rng) * 0.7f - 0.35f;
        heading = std::clamp(turn + heading, -kHeadingLimit, kHeadingLimit);
        // k is drawn for every course, but only courses 0 and 1 use it for the rise. Courses 2 and
        // 3 spend one more draw on their own rise.
        const float k = drawUnit(rng);
        float rise = 0.0f;
        // Course 2 always climbs 0.2..1.4. Course 3 drops by up to 1.6 or rises by up to 0.4.
        // Course 1 clamps the new height into 0.8..4.0; for example, y 3.5 with a rise of 1.0 is
        // clamped to 4.0, giving rise 0.5.
        if (course == 2) {
            rise = drawUnit(rng) * 1.1999999f + 0.2f;
        } else if (course == 3) {
            rise = drawUnit(rng) * 2.0f - 1.6f;
        } else {
            rise = k * 2.0f - 0.8f;
            if (course == 1) rise = std::clamp(cursor.y + rise, 0.8f, 4.0f) - cursor.y;
        }
        // Drawn before the shape is known. Only rectangular platforms use them.
        const float wL = drawUnit(rng);
        const float wD = drawUnit(rng);
        const float gap = drawUnit(rng) * 1.8f + 2.0f;
        // Drawn even for segments that keepsPlainKind forces to Solid.
        const std::int32_t roll = randomInt(rng, 0, 99);
        std::int32_t kind = keepsPlainKind(j) ? std::int32_t(PlatformSolid) : specialKind(course, roll);

        bool round = false;
        float width = 0.0f;
        float halfLength = 0.0f;
        // Orbit platforms are always round. Because of the `||`, the shape draw happens only for
        // other kinds, so an Orbit segment uses one draw fewer here.
        if (kind == PlatformOrbit || nextDraw(rng) < kRoundShapeBelow) {
            round = true;
            // Round radius 3.2..4.2, and half length equals the radius.
            width = drawUnit(rng) * 0.99999976f + 3.2f;
            halfLength = width;
        } else {
            // Rectangular width 3..4.5 and half length 2.5..4.
            width = wL * 1.5f + 3.0f;
            halfLength = wD * 1.5f + 2.5f;
        }
        // The finish overrides kind, shape and rise only after all of this segment's draws. The
        // result is a flat solid disc of radius 7.
        if (j == kSegmentCount) {
            kind = PlatformSolid;
            round = true;
            width = kFinishRadius;
            halfLength = kFinishRadius;
            rise = 0.0f;
        }

        // Centre-to-centre distance, so the clear gap between edges along the heading is `gap`
        // (2..3.8). Example: previous half length 5, gap 3, half length 3.5 gives 11.5.
        const float dist = (gap + prevHalfLength) + halfLength;
        // Heading 0 points along +z; sin feeds x and cos feeds z.
        const Vec3 p = {cursor.x + portableSin(heading) * dist, cursor.y + rise,
                        cursor.z + portableCos(heading) * dist};
        const std::int32_t index = addStagePlatform(stage, p, width, halfLength, round, kind, heading, 0.0f);
        // Taken right after the push, and only valid until the next platform is added.
        Platform& platform = stage.level.platforms[std::size_t(index)];
        if (kind == PlatformMove) {
            // The axis is perpendicular to the heading (their dot product is zero), so moving
            // platforms slide sideways across the path. Amplitude is 1.2..2.0, speed 0.8..1.3 and
            // phase 0..6.
            platform.axis = {portableCos(heading), 0.0f, -portableSin(heading)};
            platform.amplitude = drawUnit(rng) * 0.79999995f + 1.2f;
            platform.speed = drawUnit(rng) * 0.49999994f + 0.8f;
            platform.phase = drawUnit(rng) * 6.0f;
        } else if (kind == PlatformOrbit) {
            // Orbit amplitude is 1. Speed is 0.7..1.0, and the sign from randomSign sets the
            // direction of travel.
            platform.amplitude = 1.0f;
            const float sign = float(randomSign(rng));
            platform.speed = (drawUnit(rng) * 0.3f + 0.7f) * sign;
            platform.phase = drawUnit(rng) * 6.0f;
        }
        stage.level.route.push_back(index);

        // n is the unit heading, the same one used to place p.
        const Vec3 n = {portableSin(heading), 0.0f, portableCos(heading)};
        // gapStart is the previous platform's front edge and gapEnd this platform's back edge,
        // both along the heading.
        const Vec3 gapStart = cursor + n * prevHalfLength;
        const Vec3 gapEnd = p - n * halfLength;
        // Three sparks at the quarter points of the gap, lifted by 1 + 1.4·sin(πg): about 1.99 at
        // g = 0.25 and 0.75, and 2.4 at the middle.
        for (std::int32_t step = 1; step <= 3; step++) {
            const float g = float(step) / 4.0f;
            const Vec3 along = gapStart + (gapEnd - gapStart) * g;
            const Vec3 lift = {0.0f, 1.4f * portableSin(g * kPi) + 1.0f, 0.0f};
            addPickup(stage.level.sparks, along + lift, false);
        }
        if (isCheckpointSegment(j)) addPickup(stage.level.checkpoints, p, false);
        // Decorations build their own generator from j + 300, so they do not advance `rng`.
        if (isDecoratedSegment(j)) scatterStageDecorations(stage, index, 1, std::uint32_t(j + 300));

        // The next segment is measured from this platform's centre and front edge.
        cursor = p;
        prevHalfLength = halfLength;
        points.push_back(p);
        stage.courseLine.push_back(p);
    }
}

// Each rail runs from 1.8 above segment a to 1.8 above segment a + 3 in 11 evenly spaced points.
// It arcs up by a further 2.5·sin(πt), peaking 2.5 above the straight line at t = 0.5. Starts
// without a segment a + 3 are skipped.
void layRails(Stage& stage, const std::vector<Vec3>& points) {
    for (const std::int32_t a : kRailStarts) {
        if (std::size_t(a + 3) >= points.size()) continue;
        const Vec3& from = points[std::size_t(a)];
        const Vec3& to = points[std::size_t(a + 3)];
        const float lowY = from.y + 1.8f;
        const float highY = to.y + 1.8f;
        Rail rail;
        for (std::int32_t k = 0; k <= 10; k++) {
            const float t = float(k) / 10.0f;
            const float x = from.x + (to.x - from.x) * t;
            const float z = from.z + (to.z - from.z) * t;
            const float y = lowY + t * (highY - lowY) + 2.5f * portableSin(t * kPi);
            rail.points.push_back({x, y, z});
        }
        // Called once all points are in place, since the lengths are built from the finished point
        // list.
        buildRailLengths(rail);
        stage.level.rails.push_back(rail);
    }
}

// A pad sits 1.5 units from segment a's centre toward segment a + 1 and aims at segment a + 2. Its
// yaw uses atan2(x, z), the same convention as the segment headings (0 = +z). If a and a + 1
// coincide, m is zero and the pad sits at the centre.
void layLaunches(Stage& stage, const std::vector<Vec3>& points) {
    for (const std::int32_t a : kPadStarts) {
        if (std::size_t(a + 2) >= points.size()) continue;
        const Vec3& from = points[std::size_t(a)];
        const Vec3& target = points[std::size_t(a + 2)];
        const Vec3 m = directionXZ(from, points[std::size_t(a + 1)]);
        addLaunch(stage.level.pads, {from.x + 1.5f * m.x, from.y + 0.05f, from.z + 1.5f * m.z},
                  {target.x, target.y + 0.1f, target.z}, portableAtan2(m.x, m.z));
    }
    // Rings float 2.6 above the midpoint of segments a and a + 1 and send the player to just above
    // segment a + 2.
    for (const std::int32_t a : kRingStarts) {
        if (std::size_t(a + 2) >= points.size()) continue;
        const Vec3 middle = (points[std::size_t(a)] + points[std::size_t(a + 1)]) * 0.5f;
        addLaunch(stage.level.rings, middle + Vec3{0.0f, 2.6f, 0.0f}, points[std::size_t(a + 2)] + Vec3{0.0f, 0.1f, 0.0f},
                  0.0f);
    }
    for (const std::int32_t a : kHeartPoints) {
        if (std::size_t(a) >= points.size()) continue;
        addPickup(stage.level.hearts, points[std::size_t(a)] + Vec3{0.0f, 1.0f, 0.0f}, false);
    }
}

// Islands come from their own generator, seeded with course + 1200, at every second point: 15 of
// them for 31 points. Each lies 45..95 units to the left or right of the path, using q (the
// heading turned 90 degrees in xz), and 4..26 units below that point, with style 0..2.
void layFarIslands(Stage& stage, const std::vector<Vec3>& points, std::int32_t course) {
    std::mt19937 rng(std::uint32_t(course) + 1200u);
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
        const Vec3 ahead = directionXZ(points[k], points[k + 1]);
        const Vec3 q = {-ahead.z, 0.0f, ahead.x};
        const float side = drawUnit(rng) < 0.5f ? -1.0f : 1.0f;
        const float distance = (drawUnit(rng) * 50.0f + 45.0f) * side;
        const float height = drawUnit(rng) * 22.0f - 26.0f;
        const std::int32_t style = std::int32_t(drawUnit(rng) * 3.0f);
        const float scale = drawUnit(rng) * 5.0f + 3.0f;
        const float yaw = drawUnit(rng) * 6.0f;
        stage.level.decorations.push_back(
            {.pos = {points[k].x + distance * q.x, points[k].y + height, points[k].z + distance * q.z},
             .style = style, .scale = scale, .yaw = yaw, .distant = 1});
    }
}

}  // namespace

// The course index is clamped to 0..3 before indexing kCourses. The main generator seed is
// course·77 + 5000, so each course is the same on every build.
Stage buildRaceCourse(std::int32_t course) {
    Stage stage;
    initStage(stage);
    course = std::clamp(course, 0, kRaceCourseCount - 1);
    const CourseInfo& info = kCourses[course];
    stage.name = info.name;
    stage.level.world = info.world;
    stage.level.lostPageFound = 1;
    std::mt19937 rng(std::uint32_t(course) * 77u + 5000u);

    std::vector<Vec3> points;
    layStart(stage, points, info.startHeight);
    laySegments(stage, points, course, rng);

    // The finish marker floats 2.2 above the finish disc's centre.
    stage.finish = points.back() + Vec3{0.0f, 2.2f, 0.0f};
    layRails(stage, points);
    layLaunches(stage, points);
    layFarIslands(stage, points, course);

    // The kill height is 7 below the lowest platform centre, start box included.
    float lowest = points.front().y - 7.0f;
    for (const Vec3& point : points) lowest = std::min(lowest, point.y - 7.0f);
    stage.level.killHeight = lowest;
    // The first spawn is the one at x = -5.
    stage.level.startPoint = stage.spawns.front();
    return stage;
}
