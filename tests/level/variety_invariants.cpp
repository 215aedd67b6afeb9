/*
 * Checks what a variety pass may do to a level by comparing the level before and after it. Rules
 * is built once from the earlier level and marks platforms already claimed by hubs, puzzles,
 * arenas, chases, gates and ghost steps. The link and ambush checks then accept additions only on
 * unclaimed plain platforms along the route. Finally, withoutVariety puts every allowed change
 * back, so any other difference fails.
 */
#include "tests/level/variety_invariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// Holds a reference, so the level must outlive the Rules; taken has one flag per platform of that
// level.
struct Rules {
    const Level& level;
    std::vector<bool> taken;
};

// How far a platform reaches from its centre: the radius when round, otherwise the smaller
// half-extent, e.g. radius 6 and half-depth 4 give 4.
float reachOf(const Platform& p) { return p.round ? p.radius : std::min(p.radius, p.halfDepth); }

float distanceXZ(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// Indices outside the platform list, such as -1, are skipped rather than marked.
Rules makeRules(const Level& level) {
    Rules rules{level, std::vector<bool>(level.platforms.size(), false)};
    auto mark = [&](std::int32_t i) {
        if (i >= 0 && std::size_t(i) < rules.taken.size()) rules.taken[std::size_t(i)] = true;
    };
    mark(level.hubPlatform);
    for (const Puzzle& p : level.puzzles) {
        mark(p.room);
        for (const std::int32_t i : p.reveal) mark(i);
    }
    for (const BossArena& a : level.arenas) {
        mark(a.platform);
        for (const std::int32_t i : a.platforms) mark(i);
    }
    for (const SilenceChase& c : level.chases)
        for (const std::int32_t i : c.platforms) mark(i);
    for (const RegionGate& g : level.gates) mark(g.platform);
    for (const std::int32_t i : level.ghostSteps) mark(i);
    return rules;
}

// Any kind other than solid, bounce or ice makes a platform unusable, even if nothing claims it.
bool isFree(const Rules& rules, std::int32_t i) {
    if (i < 0 || std::size_t(i) >= rules.taken.size() || rules.taken[std::size_t(i)]) return false;
    const Platform& p = rules.level.platforms[std::size_t(i)];
    const bool plain = p.kind == PlatformSolid || p.kind == PlatformBounce || p.kind == PlatformIce;
    return plain && !p.ghost && !p.swallowed && p.role == RoleNone;
}

// Returns the last region whose start is at or before route position k, or -1 before every start;
// with starts {0, 8, 15}, k = 10 gives 1.
std::int32_t regionOf(const Level& level, std::int32_t k) {
    std::int32_t region = -1;
    for (std::size_t r = 0; r < level.regionStarts.size(); r++)
        if (level.regionStarts[r] <= k) region = std::int32_t(r);
    return region;
}

const Platform& routePlatform(const Level& level, std::int32_t k) {
    return level.platforms[std::size_t(level.route[std::size_t(k)])];
}

// A triple at route position i that any link may use: one region 0-3, free ends,
// ends 12 to 34 apart.
bool triplePlain(const Rules& rules, std::int32_t i) {
    const Level& level = rules.level;
    const std::int32_t region = regionOf(level, i);
    // Only the two ends are checked for region and freedom here; each link check tests the middle
    // platform itself.
    if (region < 0 || region > 3 || region != regionOf(level, i + 2)) return false;
    if (!isFree(rules, level.route[std::size_t(i)]) || !isFree(rules, level.route[std::size_t(i + 2)])) return false;
    const float length = distanceXZ(routePlatform(level, i).pos, routePlatform(level, i + 2).pos);
    return length >= 12.0f && length <= 34.0f;
}

// Compares enemies by index, so the pass may change kinds and elite status but never add, remove
// or reorder spawns.
void checkEnemies(const Level& before, const Level& after) {
    ASSERT_EQ(after.enemies.size(), before.enemies.size());
    for (std::size_t i = 0; i < before.enemies.size(); i++) {
        const EnemySpawn& was = before.enemies[i];
        const EnemySpawn& now = after.enemies[i];
        // Only walkers and hoppers standing on a platform may turn into the listed ground kinds;
        // flyers may become bombers, and every other kind stays as it was.
        if ((was.kind == EnemyWalker || was.kind == EnemyHopper) && was.platform >= 0) {
            const std::set<std::int32_t> allowed = {was.kind, EnemyShield, EnemySniper, EnemyCharger, EnemySplitter};
            EXPECT_TRUE(allowed.count(now.kind)) << "enemy " << i << " became " << now.kind;
        } else if (was.kind == EnemyFlyer) {
            EXPECT_TRUE(now.kind == EnemyFlyer || now.kind == EnemyBomber) << "enemy " << i;
        } else {
            EXPECT_EQ(now.kind, was.kind) << "enemy " << i;
        }
        if (now.kind == EnemyChaser || now.kind == EnemyLunger) {
            EXPECT_EQ(now.elite, 0) << "enemy " << i;
        }
        // Elite enemies have 2 hp and 1.25 times the earlier size, e.g. 0.8 becomes 1.0; non-elite
        // ones keep both.
        EXPECT_EQ(now.hp, now.elite ? 2 : was.hp) << "enemy " << i;
        EXPECT_EQ(now.size, now.elite ? was.size * 1.25f : was.size) << "enemy " << i;
        // Restoring the four fields allowed to change makes a change to any other field, such as
        // position, fail here.
        EnemySpawn rest = now;
        rest.kind = was.kind;
        rest.elite = was.elite;
        rest.hp = was.hp;
        rest.size = was.size;
        EXPECT_EQ(rest, was) << "enemy " << i;
    }
}

// Each pad, ring and rail must match some plain triple starting at route position 1 or later, with
// positions read from the earlier level; position 0 never starts a link.
void checkLinks(const Rules& rules, const Level& after) {
    const Level& level = rules.level;
    const std::int32_t n = std::int32_t(level.route.size());
    for (const LaunchLink& pad : after.pads) {
        bool placed = false;
        for (std::int32_t i = 1; i + 2 < n && !placed; i++) {
            if (!triplePlain(rules, i) || !isFree(rules, level.route[std::size_t(i + 1)])) continue;
            const Platform& a = routePlatform(level, i);
            const Platform& m = routePlatform(level, i + 1);
            if (pad.to != m.pos + Vec3{0.0f, 0.3f, 0.0f} || pad.from.y != a.pos.y) continue;
            // The pad starts at the first platform's height, within 45% of its reach, and that
            // platform must reach at least 5.5; a reach of 6 allows up to 2.7 plus a small
            // tolerance.
            placed = reachOf(a) >= 5.5f && distanceXZ(pad.from, a.pos) <= reachOf(a) * 0.45f + 1e-3f;
        }
        EXPECT_TRUE(placed) << "a pad outside the rules, to (" << pad.to.x << ", " << pad.to.y << ", " << pad.to.z << ")";
    }
    for (const LaunchLink& ring : after.rings) {
        bool placed = false;
        for (std::int32_t i = 1; i + 2 < n && !placed; i++) {
            if (!triplePlain(rules, i) || !isFree(rules, level.route[std::size_t(i + 1)])) continue;
            const Platform& a = routePlatform(level, i);
            const Platform& m = routePlatform(level, i + 1);
            const Platform& b = routePlatform(level, i + 2);
            // A ring starts above the XZ midpoint of the first and middle platforms, with its
            // height left unchecked, and lands 0.3 above the third.
            placed = ring.to == b.pos + Vec3{0.0f, 0.3f, 0.0f} && ring.from.x == (a.pos.x + m.pos.x) * 0.5f &&
                     ring.from.z == (a.pos.z + m.pos.z) * 0.5f && ring.yaw == 0.0f;
        }
        EXPECT_TRUE(placed) << "a ring outside the rules";
    }
    std::int32_t lastRail = -1;
    for (const Rail& rail : after.rails) {
        ASSERT_EQ(rail.points.size(), 4u);
        std::int32_t found = -1;
        for (std::int32_t i = 1; i + 2 < n && found < 0; i++) {
            const std::int32_t m = level.route[std::size_t(i + 1)];
            // The rail's middle platform only needs to be unclaimed, not of a plain kind, unlike
            // the pad and ring checks.
            if (!triplePlain(rules, i) || rules.taken[std::size_t(m)]) continue;
            const Platform& a = routePlatform(level, i);
            const Platform& b = routePlatform(level, i + 2);
            const bool ends = rail.points.front().y == a.pos.y + 1.1f && rail.points.back().y == b.pos.y + 1.1f &&
                              distanceXZ(rail.points.front(), a.pos) <= reachOf(a) * 0.55f + 1e-3f &&
                              distanceXZ(rail.points.back(), b.pos) <= reachOf(b) * 0.55f + 1e-3f;
            if (ends && i > lastRail) found = i;
        }
        ASSERT_GE(found, 0) << "a rail outside the rules";
        // Rails must follow route order at least five positions apart; since lastRail starts at
        // -1, the first rail must start at position 4 or later.
        EXPECT_GE(found - lastRail, 5) << "rails too close on the route";
        lastRail = found;
        EXPECT_GT(rail.length, 0.0f);
    }
}

// Relics use two save bits per chapter, 3c and 3c + 1, e.g. bits 6 and 7 in chapter 2; a second
// relic must use 3c + 1.
void checkRelics(const Level& before, const Level& after) {
    const std::int32_t c = before.chapter;
    ASSERT_LE(after.relics.size(), 2u);
    std::size_t newPlatforms = 0;
    for (std::size_t k = 0; k < after.relics.size(); k++) {
        const HiddenRelic& relic = after.relics[k];
        EXPECT_TRUE(relic.saveBit == 3 * c || relic.saveBit == 3 * c + 1);
        if (k == 1) {
            EXPECT_EQ(relic.saveBit, 3 * c + 1);
        }
        EXPECT_EQ(relic.found, 0);
        // A 3c + 1 relic in a level with a rail or a ring adds no platform; every other relic gets
        // its own stand appended after the earlier platforms, in relic order.
        const bool ridesLink = relic.saveBit == 3 * c + 1 && (!after.rails.empty() || !after.rings.empty());
        if (ridesLink) continue;
        const std::size_t index = before.platforms.size() + newPlatforms;
        ASSERT_LT(index, after.platforms.size());
        const Platform& stand = after.platforms[index];
        newPlatforms++;
        EXPECT_EQ(stand.pos + Vec3(0.0f, 1.2f, 0.0f), relic.pos);
        EXPECT_EQ(stand.radius, relic.saveBit == 3 * c ? 1.5f : 1.3f);
        EXPECT_EQ(stand.halfHeight, 0.5f);
        EXPECT_TRUE(stand.round);
        EXPECT_EQ(stand.kind, PlatformSolid);
    }
    EXPECT_EQ(after.platforms.size(), before.platforms.size() + newPlatforms);
    if (!after.rails.empty() || !after.rings.empty()) {
        EXPECT_TRUE(std::any_of(after.relics.begin(), after.relics.end(),
                                [&](const HiddenRelic& r) { return r.saveBit == 3 * c + 1; }))
            << "a level with a rail or a ring always has its second relic";
    }
}

// At most one ambush per region 0 to 3, never on a region's first route position, each on a free
// solid platform with a reach of at least 5.5.
void checkAmbushes(const Rules& rules, const Level& after, float difficulty) {
    const Level& level = rules.level;
    ASSERT_LE(after.ambushes.size(), 4u);
    std::set<std::int32_t> regions;
    for (const AmbushSpot& ambush : after.ambushes) {
        const auto at = std::find(level.route.begin(), level.route.end(), ambush.platform);
        ASSERT_NE(at, level.route.end());
        const std::int32_t k = std::int32_t(at - level.route.begin());
        const std::int32_t region = regionOf(level, k);
        EXPECT_GE(region, 0);
        EXPECT_LE(region, 3);
        EXPECT_GT(k, level.regionStarts[std::size_t(region)]);
        EXPECT_TRUE(regions.insert(region).second) << "two ambushes in region " << region;
        EXPECT_TRUE(isFree(rules, ambush.platform));
        const Platform& p = level.platforms[std::size_t(ambush.platform)];
        EXPECT_EQ(p.kind, PlatformSolid);
        EXPECT_GE(reachOf(p), 5.5f);
        // Difficulty is chapter / 19, so chapter 10 (0.526) gets three waves and chapter 9 (0.474)
        // gets two.
        EXPECT_EQ(ambush.waves, difficulty > 0.5f ? 3 : 2);
        EXPECT_EQ(ambush.wavesSpawned, 0);
        EXPECT_EQ(ambush.active, 0);
        EXPECT_EQ(ambush.beaten, 0);
        EXPECT_EQ(ambush.waveTimer, 0.0f);
    }
}

// Every level must leave the pass with a trial around its hub; chapter 19 gives difficulty 1 and a
// time of 20, chapter 0 gives 24.
void checkTrial(const Level& after, float difficulty) {
    EXPECT_EQ(after.hasTrial, 1);
    EXPECT_EQ(after.trialTime, 24.0f - difficulty * 4.0f);
    ASSERT_EQ(after.trialOrbs.size(), 10u);
    EXPECT_EQ(after.trialTaken, std::vector<bool>(10, false));
    const Platform& hub = after.platforms[std::size_t(after.hubPlatform)];
    const float m = reachOf(hub);
    EXPECT_LE(distanceXZ(after.trialCentre, hub.pos), 0.67f * m);
    EXPECT_EQ(after.trialCentre.y, hub.pos.y);
    for (std::size_t k = 0; k < 10; k++) {
        const Vec3& orb = after.trialOrbs[k];
        // Odd orbs sit at 0.75 of the hub's reach and even ones at 0.45; orbs 2, 5 and 8 float 3.2
        // up, the rest 1.2.
        EXPECT_NEAR(distanceXZ(orb, hub.pos), (k % 2 == 1 ? 0.75f : 0.45f) * m, 1e-3f);
        EXPECT_EQ(orb.y, hub.pos.y + (k % 3 == 2 ? 3.2f : 1.2f));
    }
}

// What remains when everything the pass may add or change is put back.
Level withoutVariety(const Level& before, const Level& after) {
    Level rest = after;
    rest.enemies = before.enemies;
    // Truncating keeps the prefix from the later level, so appended platforms and sparks drop away
    // while any edit to an original one still shows in the comparison.
    rest.platforms.resize(std::min(rest.platforms.size(), before.platforms.size()));
    rest.sparks.resize(std::min(rest.sparks.size(), before.sparks.size()));
    rest.rails = before.rails;
    rest.pads = before.pads;
    rest.rings = before.rings;
    rest.relics = before.relics;
    rest.ambushes = before.ambushes;
    rest.trialCentre = before.trialCentre;
    rest.trialOrbs = before.trialOrbs;
    rest.trialTaken = before.trialTaken;
    rest.trialTime = before.trialTime;
    rest.hasTrial = before.hasTrial;
    return rest;
}

}  // namespace

void checkVarietyInvariants(const Level& before, const Level& after) {
    const float difficulty = float(before.chapter) / 19.0f;
    const Rules rules = makeRules(before);
    // A failing ASSERT inside a helper only returns from that helper, so the later checks still
    // run.
    checkEnemies(before, after);
    checkLinks(rules, after);
    checkRelics(before, after);
    checkAmbushes(rules, after, difficulty);
    checkTrial(after, difficulty);
    // Sparks may only be appended: the earlier ones must stay first and unchanged.
    ASSERT_GE(after.sparks.size(), before.sparks.size());
    EXPECT_TRUE(std::equal(before.sparks.begin(), before.sparks.end(), after.sparks.begin()));
    EXPECT_EQ(withoutVariety(before, after), before) << "the pass changed something it does not own";
}
