/*
 * Runs the silence scenario. The first call starts the chapter given by VAVEZE_FROM, sets the hero
 * at the start of the first Silence Chase path facing along it, and logs a trace. Later calls
 * trace the hero through the look-back step and take screenshots at 5, 8, 10 and 10.6 s of step
 * time, turning the camera round before the last one. Finally the scenario logs the wall's
 * distance, whether the chase has started and how many of its platforms are swallowed, then ends
 * the run.
 */
#include <algorithm>
#include <sstream>

#include "app/zirodarezaduza.h"
#include "level/paths.h"
#include "selftest/log_format.h"
#include "selftest/test_env.h"

namespace {

constexpr float kPathLift = 0.3f;
constexpr float kLookBack = 3.1415927f;
// 30 ticks of 1/60 s is one trace line each half second.
constexpr int kTraceEvery = 30;  // frames of step time

enum SilenceStep : std::uint32_t {
    SilenceStart = 0,
    SilenceFirstShot,
    SilenceSecondShot,
    SilenceLookBack,
    SilenceReport,
};

// Counts the chase's platforms that are marked swallowed, skipping indices that fall outside the
// level.
int swallowedCount(const Level& level, const SilenceChase& chase) {
    int count = 0;
    for (const std::int32_t index : chase.platforms)
        if (index >= 0 && index < std::int32_t(level.platforms.size()) && level.platforms[std::size_t(index)].swallowed)
            ++count;
    return count;
}

}  // namespace

// A run through the chapter's first Silence Chase with a trace of the hero every half second,
// then a look back at the wall that follows.
void ZiroDarezaduza::testSilence() {
    if (testStep == SilenceStart) {
        currentSlot = -1;
        startLevel(std::clamp(testEnvInt("VAVEZE_FROM"), 0, chapterCount - 1), 0);
        noDamage = true;
        // With no chase, or a chase with an empty path, the scenario logs the fact and stops.
        if (level.chases.empty() || level.chases.front().path.empty()) {
            logLine("no chase in this chapter");
            running = false;
            return;
        }
        const std::vector<Vec3>& path = level.chases.front().path;
        placeHeroAt(path.front() + Vec3{0.0f, kPathLift, 0.0f});
        // A single-point path leaves the camera's yaw as the level set it.
        if (path.size() >= 2) faceFromHero(path[1]);
        startStep(SilenceFirstShot);
        traceSilenceChase();
        return;
    }
    // Later calls do nothing if the level has lost its chases.
    if (level.chases.empty()) return;
    const SilenceChase& chase = level.chases.front();
    if (testStep <= SilenceLookBack) traceSilenceChase();
    switch (testStep) {
    case SilenceFirstShot:
        if (!(stepClock >= 5.0f)) break;
        saveScreenshot("silence_a");
        setStep(SilenceSecondShot);
        break;
    case SilenceSecondShot:
        if (!(stepClock >= 8.0f)) break;
        saveScreenshot("silence_b");
        setStep(SilenceLookBack);
        break;
    case SilenceLookBack:
        if (!(stepClock >= 10.0f)) break;
        saveScreenshot("silence_c");
        // Adding pi to the camera yaw turns it round to face back along the path for the final
        // shot.
        currentCamera.yaw += kLookBack;
        setStep(SilenceReport);
        break;
    case SilenceReport:
        if (!(stepClock >= 10.6f)) break;
        saveScreenshot("silence_d_lookback");
        logLine("silence: wall " + logFixed(chase.distance) + ", running " + logNumber(int(chase.started)) + ", erased " +
                logNumber(swallowedCount(level, chase)) + "/" + logNumber(chase.platforms.size()));
        running = false;
        break;
    default: break;
    }
}

// One trace line every half second of step time.
void ZiroDarezaduza::traceSilenceChase() {
    // stepClock is turned into whole 1/60 s ticks, and only ticks divisible by 30 are logged. A
    // clock of 0.51 gives tick 30 and logs, while 0.52 gives tick 31 and does not.
    if (int(stepClock * 60.0f) % kTraceEvery != 0) return;
    const PlayerState& hero = currentPlayer->state;
    std::ostringstream line;
    line << "t " << stepClock << " pos " << hero.pos.x << "," << hero.pos.y << "," << hero.pos.z << " prog "
         << pathDistanceOf(level.chases.front().path, hero.pos) << " g " << hero.onGround << " move " << input.moveX
         << "," << input.moveForward << " dead " << hero.deathTimer << " hearts " << hero.hearts;
    logLine(line.str());
}
