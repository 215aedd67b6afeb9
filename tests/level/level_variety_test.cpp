/*
 * Runs addLevelVariety on hand-built levels of known shape. It checks the shared invariants across
 * chapters and step lengths, and counts the links, relics and ambushes added. It confirms that
 * malformed levels are left untouched and pins the order in which enemies take random draws. It
 * also checks the chapter scaling of elite chance, trial time and ambush waves, trial-stone
 * placement clear of decorations, and where a relic sits on a ring. handMadeLevel and
 * earlyLinksOnly build the inputs, and checkVarietyInvariants compares each level before and
 * after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "level/level_variety.h"
#include "tests/level/variety_invariants.h"

namespace {


// Only kind and platform are set, so every other field keeps the EnemySpawn defaults. Platform -1
// is used below for the flyers, which stand on no platform.
void addEnemy(Level& level, std::int32_t kind, std::int32_t platform) {
    EnemySpawn enemy;
    enemy.kind = kind;
    enemy.platform = platform;
    level.enemies.push_back(enemy);
}

// A small chapter-like level: a hub, five regions of eight steps along their own
// heading, each ending in an arena, with some platforms the pass must avoid.
Level handMadeLevel(std::int32_t chapter, float step = 8.0f) {
    // The route is laid out as the hub, then for each region a gate, eight steps and an arena.
    // That gives 1 + 5 × 10 = 51 entries, with regionStarts holding 1, 11, 21, 31 and 41.
    Level level;
    initLevel(level);
    level.chapter = chapter;
    level.world = chapter / 2;
    level.hubPlatform = addPlatform(level, {0, 0, 0}, 34.0f, 34.0f, 0.0f, true, PlatformSolid);
    level.platforms[0].halfHeight = 2.5f;
    level.route.push_back(level.hubPlatform);
    for (std::int32_t r = 0; r < 5; r++) {
        // Regions are spaced a fifth of a turn apart. The direction is (sin, 0, cos), so heading 0
        // points along +z.
        const float heading = float(r) * 2.0f * kPi / 5.0f;
        const Vec3 dir = {std::sin(heading), 0.0f, std::cos(heading)};
        level.regionStarts.push_back(std::int32_t(level.route.size()));
        RegionGate gate;
        gate.kind = r == 0 ? RegionJourney : RegionBrawl;
        // Each gate sits 36 from the hub centre, just outside the hub's radius of 34.
        gate.platform = addPlatform(level, dir * 36.0f, 4.0f, 4.0f, heading, false, PlatformSolid);
        level.gates.push_back(gate);
        level.route.push_back(gate.platform);
        for (std::int32_t s = 0; s < 8; s++) {
            std::int32_t kind = PlatformSolid;
            if (s == 3) kind = PlatformMove;
            if (s == 5 && r % 2 == 1) kind = PlatformBounce;
            if (s == 6 && r == 2) kind = PlatformCrumble;
            const float radius = s % 3 == 2 ? 3.0f : 6.0f;
            const bool round = s % 2 == 0;
            // Step s sits at 40 + step × (s + 1) along the heading and rises 0.3 per step. With
            // step 8, s = 0 sits at 48 and s = 7 at 104, 2.1 high.
            const Vec3 pos = dir * (40.0f + step * float(s + 1)) + Vec3{0.0f, 0.3f * float(s), 0.0f};
            const std::int32_t index = addPlatform(level, pos, radius, 6.5f, heading, round, kind);
            level.route.push_back(index);
            // Enemies go on steps 1 (walker), 2 (turret) and 4 (hopper) of every region.
            if (s == 1 || s == 4) addEnemy(level, s == 1 ? EnemyWalker : EnemyHopper, index);
            if (s == 2) addEnemy(level, EnemyTurret, index);
        }
        if (r == 1) {
            Puzzle puzzle;
            puzzle.kind = PuzzleBrawl;
            // At this point the route ends with step 7, so size − 3 is step 5 of region 1, the
            // bounce platform placed above.
            puzzle.room = level.route[level.route.size() - 3];
            level.puzzles.push_back(puzzle);
        }
        BossArena arena;
        arena.radius = r == 4 ? 18.0f : 15.0f;
        // The arena centre lies 15 beyond the ninth step position. The last region's arena is
        // larger, with radius 18 instead of 15.
        arena.platform = addPlatform(level, dir * (40.0f + step * 9.0f + 15.0f), arena.radius, arena.radius, 0.0f,
                                     true, PlatformArena);
        arena.centre = level.platforms[std::size_t(arena.platform)].pos;
        level.arenas.push_back(arena);
        level.route.push_back(arena.platform);
        addEnemy(level, EnemyFlyer, -1);
    }
    // The hub also holds two enemies, on platform 0.
    addEnemy(level, EnemyChaser, 0);
    addEnemy(level, EnemyLunger, 0);
    // Six decorations lie on the line z = 6, from x = −10 to x = 10 at spacing 4.
    for (std::int32_t k = 0; k < 6; k++) {
        Decoration decoration;
        decoration.pos = {float(k) * 4.0f - 10.0f, 0.0f, 6.0f};
        decoration.scale = 1.0f;
        level.decorations.push_back(decoration);
    }
    return level;
}

// Three step lengths change the spacing between route platforms, so link and relic placement are
// checked at several distances in each chapter.
TEST(LevelVariety, HandMadeLevelsKeepEveryRule) {
    for (std::int32_t chapter = 0; chapter < 20; chapter++) {
        for (const float step : {7.0f, 9.0f, 12.0f}) {
            SCOPED_TRACE(chapter);
            const Level before = handMadeLevel(chapter, step);
            Level after = before;
            addLevelVariety(after);
            checkVarietyInvariants(before, after);
        }
    }
}

// Every chapter of this layout must get exactly four ambushes and a trial. The rail, ring, pad and
// relic counts only need to be non-zero across all twenty.
TEST(LevelVariety, HandMadeLevelsGetLinksRelicsAndAmbushes) {
    std::size_t rails = 0;
    std::size_t rings = 0;
    std::size_t pads = 0;
    std::size_t relics = 0;
    for (std::int32_t chapter = 0; chapter < 20; chapter++) {
        Level level = handMadeLevel(chapter);
        addLevelVariety(level);
        rails += level.rails.size();
        rings += level.rings.size();
        pads += level.pads.size();
        relics += level.relics.size();
        EXPECT_EQ(level.ambushes.size(), 4u);
        EXPECT_EQ(level.hasTrial, 1);
    }
    EXPECT_GT(rails, 0u);
    EXPECT_GT(rings, 0u);
    EXPECT_GT(pads, 0u);
    EXPECT_GT(relics, 20u);
}

// Each input has one defect: a route of seven, no gates, no hub, or a hub index past the platform
// list. The pass must then change nothing, leaving trialTime at its default 30 and hasTrial at 0.
TEST(LevelVariety, LevelsWithoutRouteGatesOrHubStayAsTheyAre) {
    Level shortRoute = handMadeLevel(3);
    shortRoute.route.resize(7);
    Level noGates = handMadeLevel(3);
    noGates.gates.clear();
    Level noHub = handMadeLevel(3);
    noHub.hubPlatform = -1;
    Level badHub = handMadeLevel(3);
    badHub.hubPlatform = 5000;
    for (const Level& level : {shortRoute, noGates, noHub, badHub}) {
        Level after = level;
        addLevelVariety(after);
        EXPECT_EQ(after, level);
        EXPECT_EQ(after.trialTime, 30.0f);
        EXPECT_EQ(after.hasTrial, 0);
    }
}

// One out-of-range route entry is enough to make the pass leave the whole level alone. Any change,
// even to unrelated lists, would fail the equality.
TEST(LevelVariety, RouteIndicesOutsideThePlatformsLeaveTheLevelAlone) {
    Level level = handMadeLevel(3);
    level.route[4] = 9999;
    Level after = level;
    addLevelVariety(after);
    EXPECT_EQ(after, level);
}

// Reference outcomes from a separate MT19937 and the drawing rules, seed 5 × 4099 + 77.
TEST(LevelVariety, EnemyDrawsFollowTheListOrder) {
    // The enemies take their draws in list order. Adding a draw before them, or reordering spawns,
    // would shift every expected value. Elites get hp 2 and 1.25 times the size, 0.55 → 0.6875.
    // Only entries 0 and 5 change kind here.
    Level level = handMadeLevel(5);
    level.enemies.clear();
    const std::int32_t kinds[] = {0, 2, 3, 4, 1, 1, 0, 2};
    const std::int32_t platforms[] = {0, -1, 0, 0, -1, 0, 2, -1};
    for (std::size_t i = 0; i < 8; i++) addEnemy(level, kinds[i], platforms[i]);
    addLevelVariety(level);
    const std::int32_t wantKinds[] = {7, 2, 3, 4, 1, 9, 0, 2};
    const std::uint8_t wantElite[] = {0, 1, 0, 0, 1, 0, 0, 0};
    for (std::size_t i = 0; i < 8; i++) {
        EXPECT_EQ(level.enemies[i].kind, wantKinds[i]) << i;
        EXPECT_EQ(level.enemies[i].elite, wantElite[i]) << i;
        EXPECT_EQ(level.enemies[i].hp, wantElite[i] ? 2 : 1) << i;
        EXPECT_EQ(level.enemies[i].size, wantElite[i] ? 0.55f * 1.25f : 0.55f) << i;
    }
}

// With 2000 turrets the elite share must sit near 0.12 at chapter 0 and 0.42 at chapter 19, within
// 0.03. Every turret must keep its kind, so turrets are never swapped.
TEST(LevelVariety, EliteChanceRisesWithTheChapter) {
    for (const std::int32_t chapter : {0, 19}) {
        Level level = handMadeLevel(chapter);
        level.enemies.clear();
        for (std::int32_t i = 0; i < 2000; i++) addEnemy(level, EnemyTurret, 0);
        addLevelVariety(level);
        std::size_t elites = 0;
        for (const EnemySpawn& enemy : level.enemies) {
            EXPECT_EQ(enemy.kind, EnemyTurret);
            elites += enemy.elite;
        }
        const double share = double(elites) / 2000.0;
        EXPECT_NEAR(share, chapter == 0 ? 0.12 : 0.42, 0.03) << chapter;
    }
}

// Trial time falls from 24 at chapter 0 to 20 at chapter 19. Ambush waves rise from 2 to 3.
TEST(LevelVariety, TrialTimeAndAmbushWavesFollowTheChapter) {
    Level first = handMadeLevel(0);
    Level last = handMadeLevel(19);
    addLevelVariety(first);
    addLevelVariety(last);
    EXPECT_EQ(first.trialTime, 24.0f);
    EXPECT_EQ(last.trialTime, 20.0f);
    for (const AmbushSpot& ambush : first.ambushes) EXPECT_EQ(ambush.waves, 2);
    for (const AmbushSpot& ambush : last.ambushes) EXPECT_EQ(ambush.waves, 3);
}

// 144 decorations ring the hub centre at distances 8 and 12. Wherever the trial stone lands, its
// ground distance to each one must be at least 3.5 × 0.5 = 1.75.
TEST(LevelVariety, TrialStoneAvoidsDecorations) {
    Level level = handMadeLevel(4);
    level.decorations.clear();
    for (std::int32_t k = 0; k < 72; k++) {
        const float a = float(k) * 2.0f * kPi / 72.0f;
        for (const float dist : {8.0f, 12.0f}) {
            Decoration decoration;
            decoration.pos = {std::cos(a) * dist, 0.0f, std::sin(a) * dist};
            decoration.scale = 0.5f;
            level.decorations.push_back(decoration);
        }
    }
    addLevelVariety(level);
    for (const Decoration& d : level.decorations) {
        const float dx = d.pos.x - level.trialCentre.x;
        const float dz = d.pos.z - level.trialCentre.z;
        EXPECT_GE(std::sqrt(dx * dx + dz * dz), d.scale * 3.5f);
    }
}

// Only the triples at route positions 1 and 2 are close enough for a link, too early
// for a rail, so a link there is a ring or a pad.
Level earlyLinksOnly(std::int32_t chapter) {
    // The gate platform is not on this route. The route is the hub, then kind-0 platforms of
    // radius 6 at z = 40, 48, 56 and 64, then at spacings of 56 and 60. Only the first few are
    // close together.
    Level level;
    initLevel(level);
    level.chapter = chapter;
    level.hubPlatform = addPlatform(level, {0, 0, 0}, 34.0f, 34.0f, 0.0f, true, PlatformSolid);
    level.route.push_back(level.hubPlatform);
    level.regionStarts = {1};
    RegionGate gate;
    gate.platform = addPlatform(level, {0, 0, -40}, 4.0f, 4.0f, 0.0f, false, PlatformSolid);
    level.gates.push_back(gate);
    const float spots[] = {40.0f, 48.0f, 56.0f, 64.0f, 120.0f, 180.0f, 240.0f, 300.0f, 360.0f};
    for (const float z : spots) level.route.push_back(addPlatform(level, {0, 0, z}, 6.0f, 6.0f, 0.0f, true, 0));
    return level;
}

// In each chapter where a ring appears, the relic with save bit 3 × chapter + 1 must sit 1.5 above
// the ring's start and 2 further along z. Some chapter must produce a ring, so the check is not
// vacuous.
TEST(LevelVariety, SecondRelicRidesTheFirstRingWhenThereIsNoRail) {
    std::size_t ringLevels = 0;
    for (std::int32_t chapter = 0; chapter < 20; chapter++) {
        const Level before = earlyLinksOnly(chapter);
        Level level = before;
        addLevelVariety(level);
        checkVarietyInvariants(before, level);
        EXPECT_TRUE(level.rails.empty());
        if (level.rings.empty()) continue;
        ringLevels++;
        const LaunchLink& ring = level.rings.front();
        const auto second = std::find_if(level.relics.begin(), level.relics.end(),
                                         [&](const HiddenRelic& r) { return r.saveBit == 3 * chapter + 1; });
        ASSERT_NE(second, level.relics.end());
        EXPECT_EQ(second->pos.y, ring.from.y + 1.5f);
        EXPECT_EQ(second->pos.x, ring.from.x);
        EXPECT_EQ(second->pos.z, ring.from.z + 2.0f);
    }
    EXPECT_GT(ringLevels, 0u);
}

// Running the pass separately on equal hand-made levels must give equal results in every chapter.
TEST(LevelVariety, TwoPassesAreEqual) {
    for (std::int32_t chapter = 0; chapter < 20; chapter++) {
        Level a = handMadeLevel(chapter);
        Level b = handMadeLevel(chapter);
        addLevelVariety(a);
        addLevelVariety(b);
        EXPECT_EQ(a, b) << chapter;
    }
}

}  // namespace
