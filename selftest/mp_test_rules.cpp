#include "selftest/mp_test_rules.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "multiplayer/player_names.h"
#include "selftest/test_env.h"

namespace {

constexpr float kCountdown = 3.5f;
constexpr std::array<float, mpMatchShotCount> kShotTimes = {2.0f, 9.0f, 24.0f, 45.0f};
// Far more than any code: a longer first line is read only this far.
constexpr std::streamsize kLongestLineRead = 256;

}  // namespace

std::string mpCodeFilePath(const std::string& outDir) {
    return testEnvText("VAVEZE_CODEFILE", outDir + "/../mpcode.txt");
}

std::string readMpCode(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::string text(std::size_t(kLongestLineRead), '\0');
    file.read(text.data(), kLongestLineRead);
    text.resize(std::size_t(file.gcount()));
    return mp::trimWhitespace(text.substr(0, text.find('\n')));
}

float mpMatchTime(MatchMode mode, float matchClock, float countdown) {
    if (mode == MatchMode::Together) return matchClock;
    return kCountdown - std::max(countdown, 0.0f) + matchClock;
}

bool mpMatchShotDue(int shotIndex, float matchTime) {
    return shotIndex >= 0 && shotIndex < mpMatchShotCount && matchTime >= kShotTimes[std::size_t(shotIndex)];
}
