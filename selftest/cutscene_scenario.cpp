#include <array>

#include "app/zirodarezaduza.h"
#include "selftest/log_format.h"

namespace {

constexpr std::uint32_t kStoryStep = 100;
constexpr float kStoryShown = 1.5f;

// Seconds of the cutscene clock at which shots 1 to 10 are taken.
const std::array<float, 10>& cutsceneMoments() {
    static const std::array<float, 10> moments = {2.0f, 7.0f, 11.0f, 14.5f, 16.1f, 18.6f, 19.6f, 20.3f, 22.5f, 24.5f};
    return moments;
}

}  // namespace

// The opening cutscene at ten moments of its own clock, then the intro story it turns into.
void ZiroDarezaduza::testCutscene() {
    const std::array<float, 10>& moments = cutsceneMoments();
    if (testStep == 0) {
        currentSlot = -1;
        startChapter(0, false);
        setStep(1);
    } else if (testStep >= 1 && testStep <= moments.size() && gameState == GameState::Cutscene &&
               cutsceneClock >= moments[testStep - 1]) {
        saveScreenshot("cut_" + logNumber(testStep));
        logLine("cutscene shot " + logNumber(testStep) + " at " + logFixed(cutsceneClock));
        setStep(testStep + 1);
    } else if (testStep < kStoryStep && gameState == GameState::Dialogue) {
        startStep(kStoryStep);
    } else if (testStep == kStoryStep && stepClock > kStoryShown) {
        saveScreenshot("cut_story");
        running = false;
    }
}
