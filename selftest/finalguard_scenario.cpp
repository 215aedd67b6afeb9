#include <cmath>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "selftest/log_format.h"

namespace {

constexpr int kLastChapterIndex = chapterCount - 1;
constexpr int kGuardHero = 5;
constexpr float kArenaLift = 0.3f;
constexpr float kBeatenTimer = 0.5f;
constexpr float kWatchLimit = 120.0f;
constexpr int kShotWave = 2;
constexpr double kDropEvery = 0.4;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kDropAbove = 1.2f;
constexpr float kDropSpeed = -3.0f;

enum FinalGuardStep : std::uint32_t {
    FinalGuardStart = 0,
    FinalGuardWaves,
    FinalGuardBoss,
    FinalGuardReport,
};

}  // namespace

// The last chapter's guard waves in order, the arrival of its boss and the mastery experience
// the fight earns (damage is on, so experience counts).
void ZiroDarezaduza::testFinalGuard() {
    switch (testStep) {
    case FinalGuardStart:
        startFinalGuard();
        startStep(FinalGuardWaves);
        break;
    case FinalGuardWaves: watchGuardWaves(); break;
    case FinalGuardBoss:
        if (!(stepClock >= 2.0f)) break;
        saveScreenshot("final_boss_arrives");
        beatTheBoss(kBeatenTimer);
        startStep(FinalGuardReport);
        break;
    case FinalGuardReport:
        if (!(stepClock >= 3.0f)) break;
        reportFinalBoss();
        running = false;
        break;
    default: break;
    }
}

namespace {

// "lv " and "xp " of the current hero.
std::string masteryFigures(const ZiroDarezaduza& game) {
    const int hero = clampedHeroIndex(game.currentHero);
    const int xp = hero < int(game.masteryXp.size()) ? game.masteryXp[std::size_t(hero)] : 0;
    return "lv " + logNumber(game.currentPlayer->state.masteryLevel) + " xp " + logNumber(xp);
}

}  // namespace

void ZiroDarezaduza::startFinalGuard() {
    currentSlot = -1;
    currentHero = kGuardHero;
    startLevel(kLastChapterIndex, 0);
    for (std::size_t a = 0; a + 1 < level.arenas.size(); ++a) level.arenas[a].warpOpen = 1;
    if (!level.arenas.empty()) {
        const BossArena& last = level.arenas.back();
        placeHeroAt(last.entry + Vec3{0.0f, kArenaLift, 0.0f});
        faceFromHero(last.centre);
    }
    logLine("mastery before: " + masteryFigures(*this));
}

// Every frame of the waves: the hero is kept alive, each new wave is logged, and once in every
// 0.4 s the hero drops onto the first living guard until the boss comes.
void ZiroDarezaduza::watchGuardWaves() {
    PlayerState& hero = currentPlayer->state;
    hero.invulnerableTimer = 1.0f;
    hero.hearts = hero.maxHearts;

    const int waves = guardWaves.wavesDone;
    if (waves != lastWaveLogged) {
        int guards = 0;
        int srCopies = 0;
        for (const EnemySpawn& enemy : level.enemies) {
            if (!enemy.waveGuard || !enemy.alive) continue;
            ++guards;
            if (enemy.kind == EnemyLunger) ++srCopies;
        }
        logLine("wave " + logNumber(waves) + " guards " + logNumber(guards) + " Sr copies " + logNumber(srCopies) +
                " t " + logNumber(int(stepClock)));
        lastWaveLogged = waves;
    }
    if (waves == kShotWave && stepClock >= 1.0f && guardsShotTaken == 0) {
        saveScreenshot("final_guards");
        guardsShotTaken = 1;
    }
    if (arenaFightOn && !bossFight && (waves != kShotWave || guardsShotTaken == 1)) dropOntoGuard();
    if (bossFight) {
        logLine("boss arrived: " + bossRow(*bossFight).name + " t " + logNumber(int(stepClock)) + " mastery " +
                masteryFigures(*this));
        startStep(FinalGuardBoss);
        return;
    }
    if (stepClock >= kWatchLimit) {
        logLine("TIMEOUT wave " + logNumber(waves) + " fight " + logNumber(arenaFightOn));
        running = false;
    }
}

// In the first frame of each 0.4 s slot of the step clock, and never twice in one slot.
void ZiroDarezaduza::dropOntoGuard() {
    const double clock = stepClock;
    const std::int64_t slot = std::int64_t(std::floor(clock / kDropEvery));
    if (clock - double(slot) * kDropEvery >= kFrame || slot == lastGuardDrop) return;
    for (const EnemySpawn& enemy : level.enemies) {
        if (!enemy.waveGuard || !enemy.alive) continue;
        PlayerState& hero = currentPlayer->state;
        hero.pos = enemy.pos + Vec3{0.0f, kDropAbove, 0.0f};
        hero.vel = {0.0f, kDropSpeed, 0.0f};
        hero.onGround = false;
        hero.platform = -1;
        lastGuardDrop = slot;
        return;
    }
}

void ZiroDarezaduza::reportFinalBoss() {
    logLine(std::string("boss ") + (portalOpen ? "beaten" : "NOT beaten") + ", mastery " + masteryFigures(*this));
}
