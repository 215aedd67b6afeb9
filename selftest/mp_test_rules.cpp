/*
 * Helpers for the mp scenario: where the invite-code file lives and how it is read, and when the
 * timed match screenshots fall due.
 */
#include "selftest/mp_test_rules.h"

#include <algorithm>
#include <array>

#include "app/first_line.h"
#include "multiplayer/player_names.h"
#include "selftest/test_env.h"

namespace {

// Countdown seconds, so mpMatchTime counts timed modes from the start of the countdown.
constexpr float kCountdown = 3.5f;
constexpr std::array<float, mpMatchShotCount> kShotTimes = {2.0f, 9.0f, 24.0f, 45.0f};
// Far more than any code: a longer first line is read only this far.
constexpr long kLongestLineRead = 256;

}  // namespace

std::string mpCodeFilePath(const std::string& outDir) {
    // Defaults to mpcode.txt one level above outDir.
    return testEnvText("VAVEZE_CODEFILE", outDir + "/../mpcode.txt");
}

std::string readMpCode(const std::string& path) { return mp::trimWhitespace(readFirstLine(path, kLongestLineRead)); }

float mpMatchTime(MatchMode mode, float matchClock, float countdown) {
    if (mode == MatchMode::Together) return matchClock;
    // With 1.0 s of countdown left this gives 2.5; with the countdown at 0 and matchClock at 10 it
    // gives 13.5.
    return kCountdown - std::max(countdown, 0.0f) + matchClock;
}

bool mpMatchShotDue(int shotIndex, float matchTime) {
    // Out-of-range indices are never due; index 2 falls due at 24 s.
    return shotIndex >= 0 && shotIndex < mpMatchShotCount && matchTime >= kShotTimes[std::size_t(shotIndex)];
}
