/*
 * Runs the golden-powers scenario one step per call, with testStep selecting the step and
 * stepClock timing it. A step sets next once its wait is over, and startStep(step + 1) then moves
 * on, so the enum order is the run order. Steps drive the hero through scriptedInput, and
 * hpBeforeRain carries the guardian's health from VizGuardian to checkRainAndRest. If any step's
 * clock passes 30 s, TIMEOUT is logged and the run stops. The Tr steps restart the chapter and
 * repeat the same inputs for comparison.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "selftest/breath_targets.h"
#include "selftest/log_format.h"
#include "selftest/test_env.h"

namespace {

// Hero indices used for currentHero and heroInfo.
constexpr int kViz = 3;
constexpr int kTr = 2;
constexpr float kStepLimit = 30.0f;
constexpr float kArenaLift = 0.3f;
constexpr float kFocusHeight = 1.4f;
constexpr float kGuardianReach = 4.0f;
constexpr float kRestedTimer = 5.0f;
constexpr float kFullRain = 100.0f;

// Steps advance by adding one, so inserting or reordering entries changes the flow.
enum VizStep : std::uint32_t {
    VizStart = 0,
    VizTargets,
    VizBreath,
    VizBreathShot,
    VizSecondBreath,
    VizFlight,
    VizFlying,
    VizMeterOut,
    VizLanded,
    VizGuardian,
    VizRain,
    VizRainShot,
    VizRainLater,
    VizOneHit,
    VizTr,
    VizTrInputs,
    VizTrReport,
};

// An unset VAVEZE_CHAPTER gives chapter 0; out-of-range values are clamped.
int vizChapter() { return std::clamp(testEnvInt("VAVEZE_CHAPTER"), 0, chapterCount - 1); }

}  // namespace

// Viz's golden powers one after another: the breath and its cool-down, the flight until its
// meter runs out, the Domain Expansion on a tired guardian; then Tr given the same inputs.
void ZiroDarezaduza::testViz() {
    PlayerState& hero = currentPlayer->state;
    const std::uint32_t step = testStep;
    bool next = false;
    switch (step) {
    case VizStart: {
        currentSlot = -1;
        currentHero = kViz;
        startLevel(vizChapter(), 0);
        noDamage = true;
        const HeroInfo& viz = heroInfo(kViz);
        // Logs the hero's colour as its red, green and blue bytes.
        logLine("hero " + viz.name + " colour " + logNumber(int(colorRed(viz.color))) + "," +
                logNumber(int(colorGreen(viz.color))) + "," + logNumber(int(colorBlue(viz.color))));
        next = true;
        break;
    }
    case VizTargets:
        // Waits for both the delay and the hero standing on the ground before adding targets.
        if (!(stepClock >= 3.5f) || !hero.onGround) break;
        addBreathTargets();
        currentCamera.yaw = hero.yaw + 0.9f;
        logLine("enemies near before the breath: " + logNumber(enemiesNear(level.enemies, hero.pos)));
        next = true;
        break;
    case VizBreath:
        if (!(stepClock >= 0.6f)) break;
        saveScreenshot("viz_1_gold");
        scriptedInput.powerRequest = PowerBreath;
        next = true;
        break;
    case VizBreathShot:
        if (!(stepClock >= 0.18f)) break;
        saveScreenshot("viz_2_breath");
        next = true;
        break;
    case VizSecondBreath:
        if (!(stepClock >= 0.8f)) break;
        logLine("enemies near after the breath: " + logNumber(enemiesNear(level.enemies, hero.pos)) +
                ", breath cooldown " + logFixed(hero.breathCooldown));
        // A second breath is requested while the cooldown runs; VizFlight checks 0.1 s later
        // whether it started.
        scriptedInput.powerRequest = PowerBreath;
        next = true;
        break;
    case VizFlight:
        if (!(stepClock >= 0.1f)) break;
        logLine(std::string("second breath while resting started: ") +
                (hero.breathTimer > 0.0f ? "YES (wrong)" : "no (right)"));
        scriptedInput.flyForward = true;
        scriptedInput.flyRise = true;
        currentCamera.yaw = hero.yaw + 0.6f;
        next = true;
        break;
    case VizFlying:
        // Rises only during the first second, then flies on without rising until the shot at 1.7
        // s.
        scriptedInput.flyRise = stepClock < 1.0f;
        if (!(stepClock >= 1.7f)) break;
        saveScreenshot("viz_3_flight");
        logLine("flying " + logNumber(hero.flying) + " height " + logFixed(hero.pos.y) + " flight meter " +
                logFixed(hero.flightGauge));
        next = true;
        break;
    case VizMeterOut:
        if (!(stepClock >= 2.5f)) break;
        logLine("after the meter ran out: flying " + logNumber(hero.flying) + ", meter " + logFixed(hero.flightGauge) +
                ", vy " + logFixed(hero.vel.y));
        scriptedInput.flyForward = false;
        next = true;
        break;
    case VizLanded:
        // Goes on when the hero is down, or after 6 s at the latest.
        if (!hero.onGround && !(stepClock >= 6.0f)) break;
        logLine("landed " + logNumber(hero.onGround) + "; the meter fills back up on the ground");
        // Without an arena the hero stays where it landed.
        if (!level.arenas.empty()) {
            placeHeroAt(level.arenas.front().entry + Vec3{0.0f, kArenaLift, 0.0f});
            faceFromHero(level.arenas.front().centre);
        }
        next = true;
        break;
    case VizGuardian:
        if (!(stepClock >= 3.5f)) break;
        logLine("meter on the ground: " + logFixed(hero.flightGauge));
        // next stays false here, so the step does not advance even though the run stops.
        if (!bossFight) {
            logLine("NO GUARDIAN");
            running = false;
            break;
        }
        placeBeforeGuardian();
        // Forces a vulnerable state with a rested timer and a full rain gauge so the Domain
        // request can land; hpBeforeRain is kept for the later comparison.
        bossFight->state = BossVulnerable;
        bossFight->timer = kRestedTimer;
        hpBeforeRain = bossFight->hp;
        logLine("guardian " + bossRow(*bossFight).name + " hp " + logNumber(bossFight->hp) + ", charge filled");
        hero.rainGauge = kFullRain;
        next = true;
        break;
    case VizRain:
        if (!(stepClock >= 0.4f)) break;
        saveScreenshot("viz_4_guardian");
        scriptedInput.powerRequest = PowerDomain;
        next = true;
        break;
    case VizRainShot:
        if (!(stepClock >= 0.35f)) break;
        saveScreenshot("viz_5_rain");
        next = true;
        break;
    case VizRainLater:
        if (!(stepClock >= 1.6f)) break;
        saveScreenshot("viz_6_rain_later");
        checkRainAndRest();
        next = true;
        break;
    case VizOneHit:
        if (!(stepClock >= 1.0f)) break;
        logLine("hits from one rain (it was tired again): hp " + logNumber(bossFight ? bossFight->hp : -1) +
                " - should be one less than before, not two");
        next = true;
        break;
    case VizTr:
        if (!(stepClock >= 5.0f)) break;
        saveScreenshot("viz_7_after");
        currentHero = kTr;
        // Restarts the same chapter with Tr so the same inputs can be compared.
        startLevel(vizChapter(), 0);
        noDamage = true;
        next = true;
        break;
    case VizTrInputs:
        if (!(stepClock >= 3.5f)) break;
        scriptedInput.powerRequest = PowerBreath;
        scriptedInput.flyForward = true;
        scriptedInput.flyRise = true;
        next = true;
        break;
    case VizTrReport: {
        if (!(stepClock >= 0.5f)) break;
        saveScreenshot("viz_8_tr_unchanged");
        const PlayerState& tr = currentPlayer->state;
        logLine("Tr: breath " + logFixed(tr.breathTimer) + " flying " + logNumber(tr.flying) + " (both should be 0)");
        scriptedInput.flyForward = false;
        scriptedInput.flyRise = false;
        running = false;
        break;
    }
    default: break;
    }
    // The timeout check runs after the advance, so a step that stalls on its condition is still
    // stopped at 30 s.
    if (next) startStep(step + 1);
    if (stepClock > kStepLimit) {
        logLine("TIMEOUT step " + logNumber(testStep));
        running = false;
    }
}

void ZiroDarezaduza::addBreathTargets() {
    const PlayerState& hero = currentPlayer->state;
    // Adds two targets built by breathTarget from the hero, with indices 0 and 1.
    for (int i = 0; i < 2; ++i) level.enemies.push_back(breathTarget(hero, i));
}

// Facing the guardian from just outside its reach.
void ZiroDarezaduza::placeBeforeGuardian() {
    PlayerState& hero = currentPlayer->state;
    const Vec3 boss = bossFight->pos;
    const float d = lengthXZ(boss - hero.pos);
    // When hero and boss share x and z, u is zero and the hero lands on the boss's x and z.
    const Vec3 u = d > 1e-6f ? Vec3{(boss.x - hero.pos.x) / d, 0.0f, (boss.z - hero.pos.z) / d} : Vec3{};
    // Example: hero at (0,·,0), boss at (3,·,4) gives d 5 and u (0.6,0,0.8); with size 2, r is 6
    // and the hero goes to (-0.6, boss.y+0.3, -0.8).
    const float r = bossRow(*bossFight).size + kGuardianReach;
    hero.pos = {boss.x - u.x * r, boss.y + kArenaLift, boss.z - u.z * r};
    hero.vel = {};
    // atan2(u.x, u.z) turns the hero toward the boss.
    hero.yaw = std::atan2(u.x, u.z);
    currentCamera.yaw = hero.yaw + 0.5f;
    currentCamera.focus = hero.pos + Vec3{0.0f, kFocusHeight, 0.0f};
}

// What one rain took, then the guardian is made tired again for the rest of the rain.
void ZiroDarezaduza::checkRainAndRest() {
    // Logs -1 for the guardian's hp when no fight exists.
    const PlayerState& hero = currentPlayer->state;
    logLine("guardian hp after the rain " + logNumber(bossFight ? bossFight->hp : -1) + " (was " +
            logNumber(hpBeforeRain) + "), rain left " + logFixed(hero.domainTimer));
    // A defeated guardian is left alone, so a finished fight is not reopened.
    if (bossFight && bossFight->state != BossDefeated) {
        bossFight->state = BossVulnerable;
        bossFight->timer = kRestedTimer;
        bossFight->hitCooldown = 0.0f;
    }
}
