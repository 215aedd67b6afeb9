#include <gtest/gtest.h>

#include "app/frame_pacer.h"

namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacer, HoldsFastFramesToOnePerPeriod) {
    FramePacer pacer(kPeriod);
    EXPECT_DOUBLE_EQ(pacer.waitBefore(10.0), 0.0) << "the first frame goes at once";
    // A frame that is ready almost at once waits out the rest of its period, and so on.
    EXPECT_NEAR(pacer.waitBefore(10.001), kPeriod - 0.001, 1e-9);
    EXPECT_NEAR(pacer.waitBefore(10.0 + kPeriod + 0.002), kPeriod - 0.002, 1e-9);
    // 600 instant frames at one wall time are spread over 600 periods.
    FramePacer burst(kPeriod);
    double waited = 0.0;
    for (int i = 0; i < 600; ++i) waited = burst.waitBefore(0.0);
    EXPECT_NEAR(waited, 599 * kPeriod, 1e-6);
}

TEST(FramePacer, SlowFramesAreNotHeldAndALateFrameStartsOver) {
    FramePacer pacer(kPeriod);
    pacer.waitBefore(0.0);
    EXPECT_DOUBLE_EQ(pacer.waitBefore(0.5), 0.0) << "late: goes at once";
    // A late frame does not earn a burst of unpaced frames after it.
    EXPECT_NEAR(pacer.waitBefore(0.5), kPeriod, 1e-9);
    pacer.reset();
    EXPECT_DOUBLE_EQ(pacer.waitBefore(0.5), 0.0) << "a reset pacer starts over";
}

TEST(FramePacer, AClockThatGoesBackIsNotWaitedOut) {
    FramePacer pacer(kPeriod);
    pacer.waitBefore(1.0e6);
    pacer.waitBefore(1.0e6);
    EXPECT_DOUBLE_EQ(pacer.waitBefore(1.0e6 - 1.8e6), 0.0) << "a clock 21 days back must not sleep 21 days";
    EXPECT_NEAR(pacer.waitBefore(1.0e6 - 1.8e6), kPeriod, 1e-9) << "and paces on from there";
}

TEST(WallFrameStep, IsTheElapsedTimeWithinZeroAndTheLongestFrame) {
    struct Case {
        float elapsed;
        float step;
    };
    const Case cases[] = {
        {0.0f, 0.0f},       {0.008f, 0.008f}, {1.0f / 60.0f, 1.0f / 60.0f},
        {0.05f, 0.05f},     {0.08f, 0.05f},   {1.8e6f, 0.05f},
        {-0.001f, 0.0f},    {-1.8e6f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(wallFrameStep(c.elapsed, 0.05f), c.step) << "elapsed " << c.elapsed;
}

}  // namespace
