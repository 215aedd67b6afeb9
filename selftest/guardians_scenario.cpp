/*
 * Walks each chapter from VAVEZE_FROM up to VAVEZE_TO, and each boss arena of that chapter in
 * level order, through a step machine kept in testStep. testGuardians dispatches on the step.
 * startGuardianChapter loads the chapter and resets guardArena, and placeAtGuardianArena drops the
 * hero at the arena's entry. After 3.5 s of step clock, meetGuardian checks that a boss fight
 * began and beats it. After 2 s more, reportGuardianBeaten logs whether the bridge rose or the
 * portal opened. GuardiansNext advances guardArena, or guardChapter once the arenas run out, so
 * these two counters are the state every method shares.
 */
#include <algorithm>
#include <string>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "selftest/log_format.h"
#include "selftest/test_env.h"

namespace {

// Index of the final chapter: it bounds the start chapter and picks out the arena whose guard
// waves are marked done.
constexpr int kLastChapterIndex = chapterCount - 1;
// Height above an arena's entry point at which the hero is placed.
constexpr float kArenaLift = 0.3f;
constexpr float kBeatenTimer = 0.5f;

// The steps run in this order, and GuardiansNext loops back to GuardiansPlace or GuardiansChapter.
enum GuardiansStep : std::uint32_t {
    GuardiansStart = 0,
    GuardiansChapter,
    GuardiansPlace,
    GuardiansFight,
    GuardiansBeaten,
    GuardiansNext,
};

// Read afresh on each call and clamped to 0..kLastChapterIndex, so the start chapter and the later
// _clear-shot test agree.
int firstGuardianChapter() { return std::clamp(testEnvInt("VAVEZE_FROM"), 0, kLastChapterIndex); }

// An arena's name in screenshots and log lines.
std::string guardianShotName(int chapter, int arena) {
    // Both parts are one-based: chapter 0, arena 2 gives "g_ch1_z3".
    return "g_ch" + std::to_string(chapter + 1) + "_z" + std::to_string(arena + 1);
}

// Raised only when the arena lists platforms and none of its in-range indices still points at a
// ghost platform. Out-of-range indices are ignored, and an arena with no platforms reports not
// raised.
bool bridgeRaised(const Level& level, const BossArena& arena) {
    if (arena.platforms.empty()) return false;
    for (const std::int32_t index : arena.platforms)
        if (index >= 0 && index < std::int32_t(level.platforms.size()) && level.platforms[std::size_t(index)].ghost)
            return false;
    return true;
}

}  // namespace

// Every arena of FROM..TO: its fight starts and is won, then the bridge rises or, after the
// chapter boss, the exit portal opens.
void ZiroDarezaduza::testGuardians() {
    switch (testStep) {
    case GuardiansStart:
        currentSlot = -1;
        guardChapter = firstGuardianChapter();
        setStep(GuardiansChapter);
        // Falls through so the first chapter starts in the same frame as the setup.
        [[fallthrough]];
    case GuardiansChapter:
        startGuardianChapter();
        // startGuardianChapter leaves the step unchanged only when it has ended the run; otherwise
        // the hero is placed at once.
        if (testStep != GuardiansPlace) break;
        [[fallthrough]];
    case GuardiansPlace: placeAtGuardianArena(); break;
    case GuardiansFight:
        // The clock was restarted by startStep at placement, so this waits 3.5 s from then before
        // looking for a boss fight.
        if (stepClock >= 3.5f) meetGuardian();
        break;
    case GuardiansBeaten:
        if (stepClock >= 2.0f) reportGuardianBeaten();
        break;
    case GuardiansNext:
        guardArena += 1;
        // Once the level's arena count is passed, the next chapter starts.
        if (guardArena < int(level.arenas.size())) {
            setStep(GuardiansPlace);
        } else {
            guardChapter += 1;
            setStep(GuardiansChapter);
        }
        break;
    default: break;
    }
}

void ZiroDarezaduza::startGuardianChapter() {
    // VAVEZE_TO is exclusive, defaults to chapterCount and is clamped to 0..chapterCount; for
    // example, FROM 2 and TO 3 run only chapter index 2.
    if (guardChapter >= std::clamp(testEnvInt("VAVEZE_TO", chapterCount), 0, chapterCount)) {
        running = false;
        return;
    }
    // Heroes rotate with the chapter: with 4 heroes, chapter 5 uses hero 1.
    currentHero = guardChapter % heroCount();
    startLevel(guardChapter, 0);
    noDamage = true;
    guardArena = 0;
    setStep(GuardiansPlace);
}

// The last chapter's boss arena would first send guard waves, which "finalguard" covers:
// here they count as done, so its boss comes at once.
void ZiroDarezaduza::placeAtGuardianArena() {
    // A level with no arenas goes straight to GuardiansNext, which then finds the count passed and
    // moves to the next chapter.
    if (guardArena >= int(level.arenas.size())) {
        setStep(GuardiansNext);
        return;
    }
    const BossArena& arena = level.arenas[std::size_t(guardArena)];
    if (guardChapter == kLastChapterIndex && guardArena + 1 == int(level.arenas.size())) guardWaves.guardsDone = true;
    placeHeroAt(arena.entry + Vec3{0.0f, kArenaLift, 0.0f});
    faceFromHero(arena.centre);
    // startStep rather than setStep, so meetGuardian's wait counts from this placement.
    startStep(GuardiansFight);
}

void ZiroDarezaduza::meetGuardian() {
    const std::string name = guardianShotName(guardChapter, guardArena);
    saveScreenshot(name);
    // Without a boss fight, the arena is logged as a failure and skipped, with no beating and no
    // report.
    if (!bossFight) {
        logLine(name + ": NO BOSS STARTED");
        setStep(GuardiansNext);
        return;
    }
    logLine(name + ": " + bossRow(*bossFight).name + " (" + logNumber(bossFight->row) + ")");
    beatTheBoss(kBeatenTimer);
    startStep(GuardiansBeaten);
}

void ZiroDarezaduza::reportGuardianBeaten() {
    const std::string name = guardianShotName(guardChapter, guardArena);
    // The _clear shot is taken only for arenas of the first chapter run.
    if (firstGuardianChapter() == guardChapter) saveScreenshot(name + "_clear");
    const BossArena& arena = level.arenas[std::size_t(guardArena)];
    // The level's last arena is the chapter boss, judged by the portal; any earlier arena is
    // judged by its bridge and by whether its fight is still on.
    if (guardArena + 1 == int(level.arenas.size())) {
        logLine(std::string("  chapter boss ") + (portalOpen ? "beaten, portal open" : "NOT beaten"));
    } else {
        logLine(std::string("  bridge ") + (bridgeRaised(level, arena) ? "raised" : "NOT raised") +
                (arenaFightOn ? " (fight still on!)" : ""));
    }
    setStep(GuardiansNext);
}
