/*
 * Runs a scripted tour of one chapter's optional features, one step per call. Each call adds one
 * fixed test frame to spiceClock and then runs the step held in spiceStep. A step waits until its
 * delay has passed, places the hero, saves a screenshot or logs a line, and hands over through
 * next(), which names the following step and resets the clock to zero. The level's ambushes are
 * held in parkedAmbushes from the start step until the ambush step swaps them back. The circling
 * step feeds steerAroundGuardian, which writes spiceMove, and after a fixed time it ends the run
 * by clearing running.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "app/zirodarezaduza.h"
#include "selftest/autopilot_geometry.h"
#include "selftest/log_format.h"
#include "selftest/spice_windows.h"
#include "selftest/test_env.h"

namespace {

// Highest chapter index that VAVEZE_CHAPTER is clamped to.
constexpr int kLastChapterIndex = chapterCount - 1;
constexpr float kOnTheStone = 0.05f;
// How far below an orb, a ring's start or a relic the hero is put.
constexpr float kOrbReach = 0.55f;
constexpr float kAboveTheRail = 1.2f;
// Speed of the push given along the rail's first segment, so the hero arrives already moving.
constexpr float kRailRunUp = 6.0f;
constexpr float kAmbushLift = 0.3f;
constexpr float kArenaLift = 0.3f;
// Seconds the ambush step waits for the beaten flag before it logs a failure and moves on.
constexpr float kAmbushGiveUp = 120.0f;
constexpr float kCirclingTime = 20.0f;
// Distance inside the arena radius at which the circling path starts bending inward.
constexpr float kRimMargin = 3.5f;
const Vec3 kBelowTheRelic{-1.0f, -2.0f, 0.0f};
const Vec3 kEast{1.0f, 0.0f, 0.0f};

// Every next() call names its target step, so the values only have to stay distinct; SpiceStart is
// 0.
enum SpiceStep : int {
    SpiceStart = 0,
    SpiceTrialPlace,
    SpiceTrialShot,
    SpiceTrialOrbs,
    SpiceRailPlace,
    SpiceRail,
    SpiceRingPlace,
    SpiceRing,
    SpicePadPlace,
    SpicePad,
    SpiceRelicPlace,
    SpiceRelic,
    SpiceAmbushPlace,
    SpiceAmbush,
    SpiceAfterAmbush,
    SpiceGuardianPlace,
    SpiceCircling,
};

std::string fixedTriple(const Vec3& v) { return logFixed(v.x) + "," + logFixed(v.y) + "," + logFixed(v.z); }

// Enemy kinds outside 0..10 are skipped, so an unknown kind cannot index past the array; only
// kinds 6 to 10 are printed by name. The chapter is printed one-based: index 0 logs as "chapter
// 1".
std::string featureCounts(const Level& level, int chapter) {
    std::array<int, 11> kinds{};
    int elites = 0;
    for (const EnemySpawn& enemy : level.enemies) {
        if (enemy.kind >= 0 && enemy.kind < int(kinds.size())) kinds[std::size_t(enemy.kind)] += 1;
        if (enemy.elite) elites += 1;
    }
    std::ostringstream line;
    line << "chapter " << chapter + 1 << ": rails " << level.rails.size() << ", pads " << level.pads.size()
         << ", rings " << level.rings.size() << ", relics " << level.relics.size() << ", ambushes "
         << level.ambushes.size() << ", elites " << elites << ", shield " << kinds[6] << " sniper " << kinds[7]
         << " charger " << kinds[8] << " splitter " << kinds[9] << " bomber " << kinds[10];
    return line.str();
}

}  // namespace

// A tour of the optional features of one chapter (VAVEZE_CHAPTER): the trial, a rail, a ring,
// a pad, a relic, an ambush (fought by the chapter autopilot) and the first guardian, circled.
void ZiroDarezaduza::testSpice() {
    // The clock advances before the step runs, so the first call after next() already sees one
    // frame, about 0.0167 s.
    spiceClock += kSpiceFrame;
    // after() is inclusive and suits waits; window() is open on both sides and so narrow that a
    // shot or log inside it fires once.
    auto after = [this](float t) { return spiceClock >= t; };
    auto window = [this](float low, float high) { return insideSpiceWindow(spiceClock, low, high); };
    // Each step's delays count from its own start because the clock is reset here.
    auto next = [this](int step) {
        spiceStep = step;
        spiceClock = 0.0f;
    };
    PlayerState& hero = currentPlayer->state;

    switch (spiceStep) {
    case SpiceStart: {
        // An unset variable gives 0, the first chapter; out-of-range values are clamped.
        const int chapter = std::clamp(testEnvInt("VAVEZE_CHAPTER"), 0, kLastChapterIndex);
        currentSlot = -1;
        startLevel(chapter, 0);
        noDamage = true;
        logLine(featureCounts(level, chapter));
        // Parks the chapter's ambushes so that none is live during the earlier steps;
        // level.ambushes now holds whatever parkedAmbushes held before.
        std::swap(level.ambushes, parkedAmbushes);
        next(SpiceTrialPlace);
        break;
    }
    case SpiceTrialPlace:
        if (!after(4.5f)) break;
        // Stands on the trial stone facing the first orb, or facing east when the trial has no
        // orbs.
        placeHeroFacing(level.trialCentre + Vec3{0.0f, kOnTheStone, 0.0f},
                        level.trialOrbs.empty() ? level.trialCentre + kEast : level.trialOrbs.front());
        next(SpiceTrialShot);
        break;
    case SpiceTrialShot:
        if (!after(1.2f)) break;
        saveScreenshot("spice_a_trial");
        next(SpiceTrialOrbs);
        break;
    case SpiceTrialOrbs: {
        // The clock is reset here and not through next(), so this step repeats about every 0.35 s
        // and moves the hero to one orb per round.
        if (!(spiceClock > 0.35f)) break;
        spiceClock = 0.0f;
        std::size_t orb = 0;
        while (orb < level.trialOrbs.size() && orb < level.trialTaken.size() && level.trialTaken[orb]) ++orb;
        const bool orbLeft = orb < level.trialOrbs.size();
        // Continues only while the trial runs and an orb is left; if the trial is not running on
        // the first round, the result is logged at once.
        if (orbLeft && level.trialRunning) {
            hero.pos = level.trialOrbs[orb] - Vec3{0.0f, kOrbReach, 0.0f};
            break;
        }
        logLine(std::string("  trial ") + (level.trialBeaten ? "beaten" : "NOT beaten"));
        next(SpiceRailPlace);
        break;
    }
    case SpiceRailPlace: {
        if (!after(1.0f)) break;
        // Two points are needed to take the first segment's direction.
        if (level.rails.empty() || level.rails.front().points.size() < 2) {
            logLine("  no rails");
            next(SpiceRingPlace);
            break;
        }
        const Vec3 p0 = level.rails.front().points[0];
        const Vec3 p1 = level.rails.front().points[1];
        placeHeroFacing(p0 + Vec3{0.0f, kAboveTheRail, 0.0f}, p1);
        // The velocity is replaced, not added to, so any earlier motion does not carry over.
        hero.vel = flatUnit(p1 - p0) * kRailRunUp;
        next(SpiceRail);
        break;
    }
    case SpiceRail:
        // The rail index is logged as 1 when it is zero or above and as 0 otherwise.
        if (window(0.9f, 0.92f)) {
            saveScreenshot("spice_b_rail");
            logLine("  grinding: " + logNumber(int(hero.rail >= 0)) + " speed " + logFixed(hero.railSpeed));
        }
        if (!after(2.5f)) break;
        logLine("  after the rail: grounded " + logNumber(int(hero.onGround)) + " y " + logFixed(hero.pos.y));
        next(SpiceRingPlace);
        break;
    case SpiceRingPlace:
        if (!after(0.5f)) break;
        if (level.rings.empty()) {
            logLine("  no rings");
            next(SpicePadPlace);
            break;
        }
        placeHeroFacing(level.rings.front().from - Vec3{0.0f, kOrbReach, 0.0f}, level.rings.front().to);
        next(SpiceRing);
        break;
    case SpiceRing: {
        // Guards the front() access below.
        if (level.rings.empty()) {
            next(SpicePadPlace);
            break;
        }
        const LaunchLink& ring = level.rings.front();
        if (window(0.35f, 0.37f)) saveScreenshot("spice_c_ring");
        if (window(0.1f, 0.12f)) {
            logLine("  ring: launch " + logFixed(hero.launchTimer) + " vel " + fixedTriple(hero.vel) + " pos " +
                    fixedTriple(hero.pos) + " target " + fixedTriple(ring.to));
        }
        if (!after(2.5f)) break;
        // Logs the horizontal distance between where the hero came down and the ring's target.
        logLine("  after the ring: grounded " + logNumber(int(hero.onGround)) + ", " +
                logFixed(lengthXZ(hero.pos - ring.to)) + "m from where it aimed");
        next(SpicePadPlace);
        break;
    }
    case SpicePadPlace:
        if (!after(0.5f)) break;
        if (level.pads.empty()) {
            logLine("  no pads");
            next(SpiceRelicPlace);
            break;
        }
        placeHeroFacing(level.pads.front().from + Vec3{0.0f, kOnTheStone, 0.0f}, level.pads.front().to);
        next(SpicePad);
        break;
    case SpicePad:
        if (level.pads.empty()) {
            next(SpiceRelicPlace);
            break;
        }
        if (window(0.3f, 0.32f)) saveScreenshot("spice_d_pad");
        if (!after(2.5f)) break;
        logLine("  after the pad: grounded " + logNumber(int(hero.onGround)) + ", " +
                logFixed(lengthXZ(hero.pos - level.pads.front().to)) + "m from where it aimed");
        next(SpiceRelicPlace);
        break;
    case SpiceRelicPlace:
        if (!after(0.5f)) break;
        // Without relics the hero stays put, but the relic step still runs and logs the count.
        if (!level.relics.empty()) {
            const Vec3 relic = level.relics.front().pos;
            placeHeroFacing(relic + kBelowTheRelic, relic);
        }
        next(SpiceRelic);
        break;
    case SpiceRelic:
        // Partway through the step the hero is moved up to just under the relic.
        if (window(0.6f, 0.62f) && !level.relics.empty()) {
            const Vec3 relic = level.relics.front().pos;
            placeHeroFacing(relic - Vec3{0.0f, kOrbReach, 0.0f}, relic + kEast);
        }
        if (!after(1.2f)) break;
        saveScreenshot("spice_e_relic");
        logLine("  relics now " + logNumber(relicCount()));
        next(SpiceAmbushPlace);
        break;
    case SpiceAmbushPlace: {
        if (!after(1.0f)) break;
        // Puts the parked ambushes back into the level.
        std::swap(level.ambushes, parkedAmbushes);
        // floor is null when there is no ambush or when levelPlatform returns null for the
        // ambush's platform.
        const Platform* floor =
            level.ambushes.empty() ? nullptr : levelPlatform(level, level.ambushes.front().platform);
        if (!floor) {
            logLine("  no ambushes");
            next(SpiceGuardianPlace);
            break;
        }
        placeHeroFacing(floor->pos + Vec3{0.0f, kAmbushLift, 0.0f}, floor->pos + kEast);
        next(SpiceAmbush);
        break;
    }
    case SpiceAmbush:
        if (window(2.8f, 2.82f)) saveScreenshot("spice_f_ambush");
        // The logged time is the seconds since the hero was placed on the ambush floor.
        if (!level.ambushes.empty() && level.ambushes.front().beaten) {
            logLine("  ambush beaten in " + logFixed(spiceClock) + "s");
        } else if (spiceClock > kAmbushGiveUp) {
            logLine("  ambush NOT beaten");
        } else {
            break;
        }
        next(SpiceAfterAmbush);
        break;
    case SpiceAfterAmbush:
        if (!after(1.0f)) break;
        saveScreenshot("spice_g_after");
        next(SpiceGuardianPlace);
        break;
    case SpiceGuardianPlace:
        if (!after(0.5f)) break;
        // Without an arena the hero is not moved, and the circling step still runs its full time.
        if (!level.arenas.empty()) {
            const BossArena& arena = level.arenas.front();
            placeHeroFacing(arena.entry + Vec3{0.0f, kArenaLift, 0.0f}, arena.centre);
        }
        next(SpiceCircling);
        break;
    case SpiceCircling:
        // Steering starts only once a fight exists and has left its intro.
        if (bossFight && bossFight->state != BossIntro) steerAroundGuardian();
        if (!after(kCirclingTime)) break;
        // Logs -1 when no fight was ever started.
        logLine("  guardian hp " + logNumber(bossFight ? bossFight->hp : -1));
        running = false;
        break;
    default: break;
    }
}

// Round the guardian, bending inward near the arena's rim; the input driver applies the move.
void ZiroDarezaduza::steerAroundGuardian() {
    // bossFight must be set; the only caller checks it first.
    const Vec3 hero = currentPlayer->state.pos;
    const Vec3 toBoss = flatOffset(hero, bossFight->pos);
    // Turns the flat offset to the boss by a quarter turn, giving a tangent that circles it.
    Vec3 dir = flatUnit(Vec3{-toBoss.z, 0.0f, toBoss.x});
    const Vec3 fromCentre = flatOffset(level.finalArena.centre, hero);
    // Near the rim, twice the outward unit is subtracted: fromCentre (1,0,0) with dir (0,0,1)
    // gives (-2,0,1), about (-0.89,0,0.45) after normalising.
    if (lengthXZ(fromCentre) > level.finalArena.radius - kRimMargin) dir = flatUnit(dir - flatUnit(fromCentre) * 2.0f);
    const float yaw = currentCamera.yaw;
    // Rotates the world direction by the camera yaw into the move pair; at yaw 0 the result is
    // (-dir.x, dir.z).
    spiceMove = {-dir.x * std::cos(yaw) + dir.z * std::sin(yaw), dir.x * std::sin(yaw) + dir.z * std::cos(yaw)};
}
