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

}  // namespace
}  // namespace bw
