#include "platform/FrameMeter.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// The debug view's figures: nothing until a window of frames is full, then that window's means,
// kept until the next window is full (each window stands alone).
TEST(FrameMeter, ShowsTheMeansOfWholeWindowsOfFrames) {
  FrameMeter meter;
  for (int i = 1; i < FrameMeter::kFrames; ++i)
    meter.add(0.002, 0.016);
  EXPECT_EQ(meter.workMs(), 0.0);
  EXPECT_EQ(meter.intervalMs(), 0.0);

  meter.add(0.002 + FrameMeter::kFrames * 0.001, 0.016);  // one slow frame raises the mean by 1 ms
  EXPECT_NEAR(meter.workMs(), 3.0, 1e-9);
  EXPECT_NEAR(meter.intervalMs(), 16.0, 1e-9);

  for (int i = 1; i < FrameMeter::kFrames; ++i)
    meter.add(0.010, 0.033);
  EXPECT_NEAR(meter.workMs(), 3.0, 1e-9) << "a window half full changes nothing";
  meter.add(0.010, 0.033);
  EXPECT_NEAR(meter.workMs(), 10.0, 1e-9) << "the earlier window does not count";
  EXPECT_NEAR(meter.intervalMs(), 33.0, 1e-9);
}

// The debug view's steps per displayed frame: at 150 Hz a frame runs 2 steps in 5, at 30 Hz 2.
TEST(FrameMeter, ShowsTheMeanStepsPerDisplayedFrame) {
  FrameMeter meter;
  for (int i = 0; i < FrameMeter::kFrames; ++i)
    meter.add(0.002, 1.0 / 150, i % 5 < 2 ? 1 : 0);
  EXPECT_NEAR(meter.stepsPerFrame(), 0.4, 1e-9);
  for (int i = 0; i < FrameMeter::kFrames; ++i)
    meter.add(0.002, 1.0 / 30, 2);
  EXPECT_NEAR(meter.stepsPerFrame(), 2.0, 1e-9);
}

// One stalled frame stays readable after the means have smoothed it away, until the window
// restarts the count for a new scene.
TEST(FrameMeter, KeepsTheLongestFrameUntilRestarted) {
  FrameMeter meter;
  EXPECT_EQ(meter.longestMs(), 0.0);
  meter.add(0.004, 0.016);
  meter.add(0.390, 0.400);
  for (int i = 0; i < 3 * FrameMeter::kFrames; ++i)
    meter.add(0.005, 0.016);
  EXPECT_NEAR(meter.longestMs(), 390.0, 1e-9);
  EXPECT_NEAR(meter.workMs(), 5.0, 1e-9);

  meter.restartLongest();
  EXPECT_EQ(meter.longestMs(), 0.0);
  meter.add(0.007, 0.016);
  meter.add(0.003, 0.016);
  EXPECT_NEAR(meter.longestMs(), 7.0, 1e-9);
}

}  // namespace
}  // namespace bw
