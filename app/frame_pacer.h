#pragma once

// Holds frames to at most one per period of wall-clock time; a pacer that fell more than a
// period behind starts over from the late frame rather than racing to catch up.
class FramePacer {
public:
    explicit FramePacer(double period) : period(period) {}

    // Seconds to wait before the frame that is ready at wall time `now`.
    double waitBefore(double now);
    void reset() { started = false; }

private:
    double period;
    double next = 0.0;
    bool started = false;
};
