/*
 * Builds one chapter's level from its index alone: a generator seeded from the index drives a hub,
 * five regions that each end in an arena, satellite islands round the hub, and a closing pass that
 * sets the kill height and far scenery. buildChapterLevel fixes the call order, and because every
 * step draws from the one generator, moving a step or adding or removing a draw shifts every piece
 * after it. The pieces share the builder's cursor, heading, prevExtent and lastKind, so each new
 * platform continues from where the previous piece stopped, and level.route collects the main-path
 * platforms in placement order.
 */
#include "level/chapter_builder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

#include "content/chapter_table.h"
#include "content/world_table.h"
#include "level/paths.h"
#include "level/portable_math.h"
#include "level/random.h"

namespace {

// Each climb step turns the angle by this, so the twelve steps sweep 12 × π/4 = 3π, one and a half
// laps round the tower.
constexpr float kQuarterPi = 0.25f * kPi;
constexpr float kHubRadius = 34.0f;
constexpr float kHubHalfHeight = 2.5f;
// Index 4 with five regions: that region's gate is flagged last, its arena is larger and it holds
// the chapter boss.
constexpr std::int32_t kLastRegion = kChapterRegionCount - 1;
// Climb layout: steps sit on a circle of radius 6 round the tower, each a round pad of radius 1.8;
// the exit pad is a square of half-size 3.2 at radius 7.
constexpr std::int32_t kClimbSteps = 12;
constexpr float kClimbRadius = 6.0f;
constexpr float kClimbStepRadius = 1.8f;
constexpr float kClimbExitRadius = 7.0f;
constexpr float kClimbExitHalf = 3.2f;
// Upper bound on the extra hops buildArena adds to carry the arena clear of a climb tower.
constexpr std::int32_t kMaxArenaHops = 8;
constexpr float kArenaHalfHeight = 1.4f;
// The kill height sits this far below the lowest platform bottom found by finishLevel.
constexpr float kKillDepth = 14.0f;
constexpr std::int32_t kFarIslands = 12;
constexpr std::int32_t kSatellites = 5;
// Guardian boss numbers begin here: region r of chapter c gets 20 + 4c + r, e.g. chapter 2 region
// 1 gives 29, while the last region uses the chapter number itself.
constexpr std::int32_t kGuardianRowsStart = 20;

// Horizontal distance only; height differences are ignored.
float distanceXZ(const Vec3& a, const Vec3& b) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Themes whose climb steps may turn into crumbling platforms.
bool isCrumbleTheme(std::int32_t theme) { return theme == 3 || theme == 6 || theme == 9; }

}  // namespace

// The seed is chapterIndex × 7919 + 1234 (chapter 0 gives 1234, chapter 1 gives 9153), so one
// chapter always yields the same level. chapterIndex indexes chapterTable unchecked and must be in
// range. difficulty runs from 0 at chapter 0 to 1 at chapter 19.
ChapterBuilder::ChapterBuilder(std::int32_t chapterIndex)
    : generator(std::uint32_t(chapterIndex) * 7919u + 1234u), chapter(chapterIndex) {
    initLevel(level);
    level.chapter = chapter;
    level.world = chapterTable()[std::size_t(chapter)].world;
    theme = worldTable()[std::size_t(level.world)].theme;
    difficulty = float(chapter) / 19.0f;
    lowestY = theme == 6 ? -1.5f : theme == 2 ? -3.0f : -6.0f;
}

// Must be the first draws: the step count after which the lost page may appear, and the angle that
// offsets the satellite islands.
void ChapterBuilder::drawOpening() {
    lostPageAfter = randomInt(generator, 4, 7);
    startAngle = randomFloat(generator, 0.0f, kTwoPi);
}

// Picks the kinds for regions 1–4: chapter % 4 drops one of the four candidates (chapter 5 gives
// index 1, Word Hunt), Puzzle is added and the four are shuffled.
void ChapterBuilder::chooseRegionKinds() {
    std::vector<std::int32_t> kinds = {RegionBrawl, RegionWordHunt, RegionSilenceChase, RegionClimb};
    kinds.erase(kinds.begin() + chapter % 4);
    kinds.push_back(RegionPuzzle);
    shuffleList(kinds, generator);
    // Moves the first Silence Chase or Climb found in slots 0–2 into slot 3, which becomes region
    // 4; when both kinds are present only one moves, and whatever sat in slot 3 takes its old
    // slot.
    for (std::size_t i = 0; i < 3; i++) {
        if (kinds[i] == RegionSilenceChase || kinds[i] == RegionClimb) {
            std::swap(kinds[i], kinds[3]);
            break;
        }
    }
    // Region 0 is always a Journey; kinds[i] lands in region i + 1.
    regionKinds[0] = RegionJourney;
    for (std::size_t i = 0; i < 4; i++) regionKinds[i + 1] = kinds[i];
}

void ChapterBuilder::buildHub() {
    level.hubRadius = kHubRadius;
    const std::int32_t hub = addPlatform(level, {0.0f, 0.0f, 0.0f}, kHubRadius, kHubRadius, 0.0f, true, PlatformSolid);
    // Set after creation because makePlatform gives round platforms a halfHeight of 0.8; the hub
    // overrides that default.
    level.platforms[std::size_t(hub)].halfHeight = kHubHalfHeight;
    level.hubPlatform = hub;
    level.route.push_back(hub);
    level.startPoint = {0.0f, 0.0f, 0.0f};
    // The hub is the first checkpoint and is marked taken (1) from the start.
    level.checkpoints.push_back({{0.0f, 0.0f, 0.0f}, 1});
    scatterDecorations(hub, 30);

    // chapter / 5 + 4 enemies, 4 at chapter 0 and 7 at chapter 19, placed between 13 and hubRadius
    // − 8 = 26 from the centre and bound to the hub platform.
    const std::int32_t enemyCount = chapter / 5 + 4;
    for (std::int32_t i = 0; i < enemyCount; i++) {
        const std::int32_t kind = randomInt(generator, 0, 2) == 0 ? EnemyHopper : EnemyWalker;
        const float angle = randomFloat(generator, 0.0f, kTwoPi);
        const float dist = randomFloat(generator, 13.0f, level.hubRadius - 8.0f);
        const Vec3 position = {portableCos(angle) * dist, 0.0f, portableSin(angle) * dist};
        const float phase = randomFloat(generator, 0.0f, 3.0f);
        addEnemy(kind, position, hub, phase);
    }

    // Four rings of six sparks, each ring centred between 10 and 27 from the hub centre.
    for (std::int32_t circle = 0; circle < 4; circle++) {
        const float a = randomFloat(generator, 0.0f, kTwoPi);
        const float dist = randomFloat(generator, 10.0f, level.hubRadius - 7.0f);
        addSparkRing({portableCos(a) * dist, 0.0f, portableSin(a) * dist}, 1.8f, 6);
    }

    // The first draw sets z and the second x, both within ±12 of the hub centre, one unit up.
    const std::uint32_t first = nextDraw(generator);
    const std::uint32_t second = nextDraw(generator);
    addHeart({floatFromDraw(second, -12.0f, 12.0f), 1.0f, floatFromDraw(first, -12.0f, 12.0f)});
}

// Recomputes difficulty per region: 0.03 is added for each region index and the total is capped at
// 1, so chapter 0 runs from 0 to 0.12 and chapter 19 stays at 1. The gate is added before the
// region body, and every region ends in an arena; only Climb returns a tower position, which
// buildArena uses to keep the arena off the tower.
void ChapterBuilder::buildRegion(std::int32_t region) {
    difficulty = std::min(1.0f, float(chapter) / 19.0f + 0.03f * float(region));
    const std::int32_t kind = regionKinds[std::size_t(region)];
    addRegionGate(region, kind, region == kLastRegion);
    std::optional<Vec3> tower;
    switch (kind) {
    case RegionJourney:
        buildJourney();
        break;
    case RegionPuzzle:
    case RegionBrawl:
    case RegionWordHunt:
        buildPuzzleRegion(kind);
        break;
    case RegionSilenceChase:
        buildSilenceChase();
        break;
    case RegionClimb:
        tower = buildClimb();
        break;
    default:
        break;
    }
    buildArena(region, tower);
}

void ChapterBuilder::buildJourney() {
    // Runs chapter / 4 + 10 steps with fight platforms at step 4 and at step chapter / 4 + 8, the
    // second-to-last; chapter 8 gives 12 steps with fights at 4 and 10, and only the later one
    // carries a checkpoint.
    const std::int32_t steps = chapter / 4 + 10;
    const std::int32_t lastFight = chapter / 4 + 8;
    bool lostPagePlaced = false;
    std::int32_t stepCount = 0;
    std::int32_t lostPageStep = 0;
    for (std::int32_t l = 0; l < steps; l++) {
        if (l == 4 || l == lastFight) addFightPlatform(l == lastFight);
        else addHop(true, 0.6f);

        // Branches only hang off solid route platforms, so the lost page and the portal wait for
        // one.
        const bool lastIsSolid = level.platforms[std::size_t(lastRoutePlatform())].kind == PlatformSolid;
        if (!lostPagePlaced) {
            stepCount++;
            // The lost page goes on the first solid platform once at least lostPageAfter steps
            // have passed; the portal then needs three more steps and must come before the last
            // fight.
            if (stepCount >= lostPageAfter && lastIsSolid) {
                addLostPageBranch();
                lostPagePlaced = true;
                lostPageStep = l;
            }
        } else if (!level.hasPortal && l >= lostPageStep + 3 && l < lastFight && lastIsSolid) {
            addPortalBranch();
        }
    }
    // If the loop placed no portal, one more portal branch is added after the last step.
    if (!level.hasPortal) addPortalBranch();
}

void ChapterBuilder::buildPuzzleRegion(std::int32_t regionKind) {
    // Three approach hops, then the room and its exit.
    for (std::int32_t i = 0; i < 3; i++) addHop(true, 0.7f);
    std::int32_t puzzleKind = PuzzleBrawl;
    if (regionKind == RegionWordHunt) {
        puzzleKind = PuzzleWordHunt;
    } else if (regionKind == RegionPuzzle) {
        // Puzzle regions cycle through kinds 0–3 by chapter: chapter 6 gives (6 + 0) % 4 = 2,
        // Crate Shove; a second Puzzle region in the same chapter would take the next kind.
        puzzleKind = (chapter + puzzleRegionsBuilt) % 4;
        puzzleRegionsBuilt++;
    }
    const std::int32_t room = addPuzzleRoom(puzzleKind);
    addPuzzleExit(room);
}

void ChapterBuilder::buildSilenceChase() {
    SilenceChase chase;
    // Chase speed 4.6 at difficulty 0, up to 5.8 at 1.
    chase.speed = difficulty * 1.2f + 4.6f;
    // path gets the current cursor and platforms the platform already underfoot, before any chase
    // platform is laid.
    chase.path.push_back(cursor);
    chase.startPlatform = lastRoutePlatform();
    chase.platforms.push_back(chase.startPlatform);

    // chapter / 5 + 10 platforms, some of them moving, each with a spark one unit above.
    const std::int32_t count = chapter / 5 + 10;
    for (std::int32_t i = 0; i < count; i++) {
        wanderHeading(0.35f);
        const float rise = clampRise(randomFloat(generator, -0.6f, 0.8f));
        const std::int32_t kind = randomInt(generator, 0, 4) == 0 ? PlatformMove : PlatformSolid;
        const float a = randomFloat(generator, 2.2f, 3.0f);
        const float b = randomFloat(generator, 2.3f, 3.2f);
        const float gap = randomFloat(generator, 1.5f, 2.5f);
        const bool round = randomInt(generator, 0, 2) == 0;
        const std::int32_t index = placeNextPlatform(a, b, round, kind, gap, rise);
        addSpark(level.platforms[std::size_t(index)].pos + Vec3{0.0f, 1.0f, 0.0f});
        chase.path.push_back(cursor);
        chase.platforms.push_back(index);
    }

    wanderHeading(0.2f);
    const float rise = clampRise(randomFloat(generator, -0.3f, 0.5f));
    const float span = randomFloat(generator, 1.6f, 2.2f);
    // Distance from the cursor to the end box's centre: the previous platform's extent, the gap
    // span and the box's own half-size 4, e.g. prevExtent 3 and span 2 give 9.
    const float dist = (span + prevExtent) + 4.0f;
    const Vec3 forward = headingVector(heading);
    Vec3 position = cursor + forward * dist;
    position.y = cursor.y + rise;
    const std::int32_t endBox = addPlatform(level, position, 4.0f, 4.0f, heading, false, PlatformSolid);
    level.route.push_back(endBox);
    // Three pickups arc across the gap from the previous platform's edge to the box's near edge.
    addPickupArc(cursor + forward * prevExtent, position - forward * 4.0f, 3);
    // Leaves the cursor on the end box so the region's arena continues from it.
    cursor = position;
    prevExtent = 4.0f;
    lastKind = PlatformSolid;
    chase.path.push_back(cursor);
    chase.endPlatform = endBox;

    // Each platform's distance along the chase path, measured from its home position, kept
    // parallel to chase.platforms.
    for (std::int32_t platform : chase.platforms)
        chase.platformDistances.push_back(pathDistanceOf(chase.path, level.platforms[std::size_t(platform)].home));
    addCheckpoint(position);
    level.chases.push_back(chase);
}

Vec3 ChapterBuilder::buildClimb() {
    // Tower centre prevExtent + 9.3 ahead: a 1.5 gap past the previous platform's edge, the climb
    // radius 6 and the step radius 1.8.
    const float towerDist = ((prevExtent + 1.5f) + 6.0f) + 1.8f;
    const Vec3 tower = cursor + headingVector(heading) * towerDist;
    const std::int32_t turn = randomSign(generator);
    // The first step's angle is heading + π; turn (±1) sets the winding direction for all steps.
    float a2 = heading + kPi;
    float y = cursor.y;

    for (std::int32_t i = 0; i < kClimbSteps; i++) {
        // The first step rises only 0.3 above the cursor height; later ones 1.05–1.3 each.
        const float rise = i == 0 ? 0.3f : randomFloat(generator, 1.05f, 1.3f);
        y += rise;
        const Vec3 position = {tower.x + portableSin(a2) * kClimbRadius, y, tower.z + portableCos(a2) * kClimbRadius};

        std::int32_t kind = PlatformSolid;
        // Both chance draws happen for every step from the third on, whatever the theme, so the
        // draw sequence does not depend on theme; a phase result overrides a crumble result.
        if (i >= 2) {
            const bool crumbleChance = randomInt(generator, 0, 4) == 0;
            if (crumbleChance && isCrumbleTheme(theme)) kind = PlatformCrumble;
            const bool phaseChance = nextDraw(generator) < (1u << 30);
            if (phaseChance && theme == 1) kind = PlatformPhase;
        }
        // Never two crumbling platforms in a row.
        if (lastKind == PlatformCrumble && kind == PlatformCrumble) kind = PlatformSolid;

        const std::int32_t step =
            addPlatform(level, position, kClimbStepRadius, kClimbStepRadius, a2, true, kind);
        Platform& platform = level.platforms[std::size_t(step)];
        // Neighbouring phase steps get opposite phases, 0 and π.
        if (kind == PlatformPhase) platform.phase = i % 2 == 1 ? kPi : 0.0f;
        platform.role = RoleClimbStep;
        platform.climbCentre = {tower.x, y, tower.z};
        level.route.push_back(step);
        addSpark(position + Vec3{0.0f, 1.0f, 0.0f});
        lastKind = kind;

        // Steps 3, 7 and 11 get a flyer when difficulty is above 0.1, 8 from the tower centre, 0.4
        // ahead in the turning direction and 1.5 above the step; −1 leaves it bound to no
        // platform.
        if (i % 4 == 3 && difficulty > 0.1f) {
            const float around = a2 + 0.4f * float(turn);
            const Vec3 flyer = {tower.x + portableSin(around) * 8.0f, tower.y + ((y + 1.5f) - tower.y),
                                tower.z + portableCos(around) * 8.0f};
            const float phase = randomFloat(generator, 0.0f, 6.0f);
            addEnemy(EnemyFlyer, flyer, -1, phase);
        }
        a2 += float(turn) * kQuarterPi;
    }

    // The central column: its top sits 2.2 below the last step, and halfHeight is chosen so that
    // pos.y − 2·halfHeight, the bottom finishLevel uses, equals tower.y − 8.
    const std::int32_t column =
        addPlatform(level, {tower.x, y - 2.2f, tower.z}, 3.2f, 3.2f, 0.0f, true, PlatformSolid);
    level.platforms[std::size_t(column)].halfHeight = ((y - 2.2f) - (tower.y - 8.0f)) * 0.5f;
    level.platforms[std::size_t(column)].role = RoleClimbColumn;

    // a2 has already advanced past the last step, so the exit pad sits one turn further on, at
    // radius 7 and 0.6 higher.
    const Vec3 exitPos = {tower.x + portableSin(a2) * kClimbExitRadius, y + 0.6f,
                          tower.z + portableCos(a2) * kClimbExitRadius};
    const std::int32_t exit = addPlatform(level, exitPos, kClimbExitHalf, kClimbExitHalf, heading, false, PlatformSolid);
    level.platforms[std::size_t(exit)].role = RoleClimbStep;
    level.platforms[std::size_t(exit)].climbCentre = {tower.x, y + 0.6f, tower.z};
    level.route.push_back(exit);
    addCheckpoint(exitPos);
    addHeart(exitPos + Vec3{0.0f, 1.0f, 0.0f});
    cursor = exitPos;
    prevExtent = kClimbExitHalf;
    lastKind = PlatformSolid;
    return tower;
}

void ChapterBuilder::buildArena(std::int32_t region, const std::optional<Vec3>& tower) {
    const bool isLast = region == kLastRegion;
    // Arena radius 15, or 18 for the boss region.
    const float x = isLast ? 18.0f : 15.0f;
    if (tower) {
        // After a climb, adds plain hops until the arena centre, estimated as prevExtent + 2 + x
        // ahead, is more than x + 10 from the tower horizontally, at most eight hops.
        for (std::int32_t i = 0; i < kMaxArenaHops; i++) {
            const Vec3 ahead = cursor + headingVector(heading) * ((prevExtent + 2.0f) + x);
            if (distanceXZ(ahead, *tower) > x + 10.0f) break;
            addHop(false, 0.0f);
        }
    }
    wanderHeading(0.15f);
    const float rise = clampRise(randomFloat(generator, -0.2f, 0.4f));
    const float gap = randomFloat(generator, 1.8f, 2.4f);
    const std::int32_t floor = placeNextPlatform(x, x, true, PlatformArena, gap, rise);
    level.platforms[std::size_t(floor)].halfHeight = kArenaHalfHeight;

    BossArena arena;
    arena.centre = level.platforms[std::size_t(floor)].pos;
    // entry is x − 2 back from the centre along the heading, just inside the arena's near edge.
    arena.entry = arena.centre - headingVector(heading) * (x - 2.0f);
    arena.radius = x;
    arena.platform = floor;
    arena.boss = isLast ? chapter : kGuardianRowsStart + 4 * chapter + region;
    level.arenas.push_back(arena);
}

void ChapterBuilder::addSatellites() {
    // Back to the base difficulty, without the per-region bonus.
    difficulty = float(chapter) / 19.0f;
    for (std::int32_t k = 0; k < kSatellites; k++) {
        // Each of the five slots is skipped on a 0 roll; that draw comes before any other for the
        // slot.
        if (randomInt(generator, 0, 4) == 0) continue;
        // Slots are spaced one region turn apart, half a turn off startAngle: slot 0 sits 0.628
        // past it.
        const float a = (float(k) + 0.5f) * kRegionTurn + startAngle;
        const Vec3 outward = headingVector(a);

        // A stepping stone 37.6 out at the default hub radius, then the island 46.5 out.
        Vec3 stonePos = outward * (level.hubRadius + 3.6f);
        stonePos.y = 0.8f;
        addPlatform(level, stonePos, 1.6f, 1.6f, a, true, PlatformSolid);

        std::int32_t kind = PlatformSolid;
        // pickPlatformKind runs only for even slots because && short-circuits, so odd slots draw
        // nothing here.
        if (k % 2 == 0 && pickPlatformKind(false) == PlatformBounce) kind = PlatformBounce;
        Vec3 islandPos = outward * (level.hubRadius + 12.5f);
        islandPos.y = 1.8f;
        const std::int32_t island = addPlatform(level, islandPos, 5.0f, 5.0f, a, true, kind);
        addSparkRing(islandPos, 2.5f, 8);
        addHeart(islandPos + Vec3{0.0f, 1.2f, 0.0f});
        scatterDecorations(island, 2);
    }
}

void ChapterBuilder::finishLevel() {
    // Needs at least one arena; buildRegion adds one per region, so back() is the boss region's.
    const BossArena& last = level.arenas.back();
    level.finalArena.centre = last.centre;
    level.finalArena.entry = last.entry;
    level.finalArena.radius = last.radius;
    level.finalArena.platform = last.platform;

    // Starts at 0, so killHeight is never above −14. The climb column is skipped because it
    // reaches tower.y − 8 by design.
    float lowest = 0.0f;
    for (const Platform& platform : level.platforms) {
        if (platform.role == RoleClimbColumn) continue;
        // Bottom taken as pos.y − 2·halfHeight: a platform at y −3 with halfHeight 0.6 gives −4.2
        // and a kill height of −18.2.
        lowest = std::min(lowest, platform.pos.y - 2.0f * platform.halfHeight);
    }
    level.killHeight = lowest - kKillDepth;

    // Twelve distant islands 170–260 out, between 40 below and 10 above zero, flagged distant.
    for (std::int32_t i = 0; i < kFarIslands; i++) {
        const float angle = randomFloat(generator, 0.0f, kTwoPi);
        const float dist = randomFloat(generator, 170.0f, 260.0f);
        const float y = randomFloat(generator, -40.0f, 10.0f);
        const std::int32_t style = randomInt(generator, 0, 2);
        const float scale = randomFloat(generator, 6.0f, 14.0f);
        const float yaw = randomFloat(generator, 0.0f, 6.0f);
        level.decorations.push_back({.pos = {portableCos(angle) * dist, y, portableSin(angle) * dist},
                                     .style = style, .scale = scale, .yaw = yaw, .distant = 1});
    }
}

Level buildChapterLevel(std::int32_t chapter) {
    // The order of these calls is the draw order the whole level depends on.
    ChapterBuilder builder(chapter);
    builder.drawOpening();
    builder.chooseRegionKinds();
    builder.buildHub();
    for (std::int32_t region = 0; region < kChapterRegionCount; region++) builder.buildRegion(region);
    builder.addSatellites();
    builder.finishLevel();
    // Moves the finished level out; the builder is discarded.
    return std::move(builder.level);
}
