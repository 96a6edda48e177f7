#pragma once

#include <algorithm>

namespace bw {

// Mean frame figures for the debug view, over windows of kFrames frames so that what is shown
// stays readable (and its text is not remade every frame).
class FrameMeter {
public:
  static constexpr int kFrames = 30;

  // One frame: the seconds its work took, the seconds since the previous frame began and the
  // game steps it ran.
  void add(double workSeconds, double intervalSeconds, int steps = 1) {
    longestMs_ = std::max(longestMs_, workSeconds * 1000.0);
    work_ += workSeconds;
    interval_ += intervalSeconds;
    steps_ += steps;
    if (++count_ < kFrames) return;
    workMs_ = work_ * 1000.0 / kFrames;
    intervalMs_ = interval_ * 1000.0 / kFrames;
    stepsPerFrame_ = static_cast<double>(steps_) / kFrames;
    work_ = interval_ = 0.0;
    steps_ = 0;
    count_ = 0;
  }

  // 0 until the first window of frames is full.
  double workMs() const { return workMs_; }
  double intervalMs() const { return intervalMs_; }
  // Game steps per displayed frame: 2 on a 30 Hz display, 0.42 on a 144 Hz one.
  double stepsPerFrame() const { return stepsPerFrame_; }
  // The longest single frame's work since restartLongest(). A mean hides a one-frame stall
  // (a clip decoded, pictures made) that a child sees as a jerk.
  double longestMs() const { return longestMs_; }
  void restartLongest() { longestMs_ = 0.0; }

private:
  double work_ = 0.0, interval_ = 0.0;
  int count_ = 0;
  int steps_ = 0;
  double workMs_ = 0.0, intervalMs_ = 0.0, stepsPerFrame_ = 0.0;
  double longestMs_ = 0.0;
};

}  // namespace bw
