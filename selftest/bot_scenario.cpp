/*
 * Runs the "bot" test as a three-step loop. Step 0 reads the chapter queue from VAVEZE_FROM,
 * VAVEZE_TO and VAVEZE_LIST. Step 1 pops the next chapter and starts it with damage off. Step 2
 * watches every frame until the game reaches dialogue or chapter clear, or until progress stalls,
 * then logs the outcome and returns to step 1. The run stops once the queue is empty.
 * lastProgressTime is shared with the autopilot, which refreshes it whenever the hero advances
 * along the route.
 */
#include <algorithm>
#include <sstream>

#include "app/zirodarezaduza.h"
#include "content/hero_table.h"
#include "level/platform_motion.h"
#include "selftest/bot_queue.h"
#include "selftest/log_format.h"
#include "selftest/test_env.h"

namespace {

// At 60 frames per second this is about every 2 s, and the screenshot interval of 600 is about
// every 10 s.
constexpr int kTickEvery = 120;  // frames of step time
constexpr int kShotEvery = 600;
// Both limits are seconds of stepClock.
constexpr float kLongestWithoutProgress = 70.0f;
constexpr float kLongestChapter = 900.0f;

}  // namespace

// The chapter autopilot plays a list of chapters one after another and reports each one as
// cleared or stuck.
void ZiroDarezaduza::testBot() {
    switch (testStep) {
    case 0:
        queueBotChapters();
        setStep(1);
        // Falling through starts the first chapter in the same frame the queue is built.
        [[fallthrough]];
    case 1:
        startBotChapter();
        break;
    case 2:
        checkBotChapter();
        break;
    default: break;
    }
}

void ZiroDarezaduza::queueBotChapters() {
    currentSlot = -1;
    botQueue = botChapterQueue(testEnvInt("VAVEZE_FROM"), testEnvInt("VAVEZE_TO", chapterCount),
                               testEnvText("VAVEZE_LIST"));
}

void ZiroDarezaduza::startBotChapter() {
    if (botQueue.empty()) {
        running = false;
        return;
    }
    botChapter = botQueue.front();
    botQueue.pop_front();
    // Clamping means a missing or out-of-range VAVEZE_HERO still selects an existing hero.
    currentHero = std::clamp(testEnvInt("VAVEZE_HERO"), 0, heroCount() - 1);
    startLevel(botChapter, 0);
    noDamage = true;
    // Route entry 0 is the starting hub, so the aim begins at entry 1.
    routeTarget = 1;
    lastProgressTime = 0.0f;
    // A stuck chapter may end mid-route or mid-fall: the next level starts with neither.
    routePuzzle = -1;
    fellLogged = false;
    startStep(2);
}

void ZiroDarezaduza::checkBotChapter() {
    // Reaching either dialogue or chapter clear counts as clearing the chapter.
    if (gameState == GameState::Dialogue || gameState == GameState::ChapterClear) {
        reportBotCleared();
        setStep(1);
        return;
    }
    // Checks fire when the truncated frame count is a multiple of the interval, so both the tick
    // log and a screenshot happen at frame 0.
    const int frame = int(stepClock * 60.0f);
    if (frame % kTickEvery == 0 && testEnvFlag("VAVEZE_VERBOSE")) {
        logLine("  tick: clock " + logFixed(stepClock) + " play " + logFixed(chapterClock) + " screen " +
                logNumber(int(gameState)) + " dead " + logFixed(currentPlayer->state.deathTimer) + " boss " +
                logNumber(arenaFightOn) + " slow " + logFixed(slowTimer));
    }
    if (frame % kShotEvery == 0)
        saveScreenshot("bot_ch" + logNumber(botChapter + 1) + "_" + logNumber(int(stepClock)));
    // An arena fight counts as progress on every frame, so a long fight never trips the 70 s stall
    // limit; only the 900 s cap can end it.
    if (arenaFightOn) lastProgressTime = stepClock;
    // For example, with the last progress at 100 s the chapter is reported stuck once stepClock
    // passes 170 s.
    if ((stepClock - lastProgressTime > kLongestWithoutProgress && !arenaFightOn) || stepClock > kLongestChapter) {
        reportBotStuck();
        setStep(1);
    }
}

void ZiroDarezaduza::reportBotCleared() {
    // Each puzzle is listed with the whole second it was solved, followed by chapter time, falls
    // and sparks collected out of the level's total.
    for (const Puzzle& puzzle : level.puzzles) {
        logLine(std::string("  puzzle ") + puzzleKindName(puzzle.kind) +
                (puzzle.solved ? " solved at " + logNumber(int(puzzle.solvedAt)) + "s" : " NOT solved"));
    }
    const std::string n = logNumber(botChapter + 1);
    logLine("chapter " + n + " CLEARED in " + logNumber(int(chapterClock)) + "s, falls " + logNumber(falls) +
            ", sparks " + logNumber(sparks) + "/" + logNumber(sparksInLevel));
    saveScreenshot("bot_ch" + n + "_clear");
}

// Where the hero stands, what it aims at and its recent decisions, for a chapter it could
// not finish.
void ZiroDarezaduza::reportBotStuck() {
    for (const Puzzle& puzzle : level.puzzles)
        logLine(std::string("  puzzle ") + puzzleKindName(puzzle.kind) + (puzzle.solved ? " solved" : " NOT solved"));

    const int targetIndex = routeTargetPlatform();
    // Without a target, a default Platform is printed so the line keeps the same fields.
    const Platform target = targetIndex >= 0 ? level.platforms[std::size_t(targetIndex)] : Platform{};
    const bool standable = targetIndex >= 0 && isCollisionPlatform(target);
    const PlayerState& hero = currentPlayer->state;
    std::ostringstream line;
    line << "  screen " << int(gameState) << " note " << beatenBannerTimer << " target plat " << targetIndex
         << " solid " << standable << " hidden " << int(target.ghost) << " rise " << target.squash << " erased "
         << int(target.swallowed) << " gpos " << target.pos.x << "," << target.pos.y << "," << target.pos.z << " me "
         << hero.pos.x << "," << hero.pos.y << "," << hero.pos.z << " g " << hero.onGround << " on " << hero.platform
         << " move " << input.moveX << "," << input.moveForward;
    logLine(line.str());

    // traceRing holds the most recent lines written by the autopilot's verbose trace.
    for (const std::string& trace : traceRing) logLine("    " + trace);

    // The region name is empty when currentRegion is not a gate index; the zone prints as
    // currentRegion + 1, so -1 shows as 0.
    const std::string region = currentRegion >= 0 && std::size_t(currentRegion) < level.gates.size()
                                   ? regionKindName(level.gates[std::size_t(currentRegion)].kind)
                                   : "";
    logLine("  stuck in zone " + logNumber(currentRegion + 1) + " (" + region + ")");

    const std::string n = logNumber(botChapter + 1);
    std::string summary = "chapter " + n + " STUCK at path " + logNumber(routeTarget) + "/" +
                          logNumber(level.route.size()) + " falls " + logNumber(falls);
    // Boss hp prints -1 when an arena fight is on but no boss fight object exists.
    if (arenaFightOn) summary += " (in boss fight, boss hp " + logNumber(bossFight ? bossFight->hp : -1) + ")";
    logLine(summary);
    saveScreenshot("bot_ch" + n + "_stuck");
}
