#pragma once

// Holds frames to at most one per period of wall-clock time; a pacer that fell more than a
// period behind, or whose clock went back, starts over from that frame rather than racing to
// catch up or waiting out the jump.
class FramePacer {
public:
    explicit FramePacer(double period) : period(period) {}

    // Seconds to wait before the frame that is ready at wall time `now`.
    double waitBefore(double now);
    void reset() { started = false; }

private:
    double period;
    double next = 0.0;
    double last = 0.0;
    bool started = false;
};

// The step of a frame that took `elapsed` seconds of wall time: at most `longest`, so a
// stall does not throw the game far ahead, and 0 when the clock went back.
float wallFrameStep(float elapsed, float longest);
