#pragma once

#include "app/zirodarezaduza.h"

// One frame of a test run as the frame loop makes it, without the drawing: the input
// driver, the update and the scenario step.
inline void runTestFrameWithoutDrawing(ZiroDarezaduza& game) {
    constexpr float kTestFrame = 1.0f / 60.0f;
    game.input = InputState{};
    game.player2Input = InputState{};
    game.feedTestInput(kTestFrame);
    if (!game.running) return;
    game.updateFrame(kTestFrame);
    game.runTestStep(kTestFrame);
}
