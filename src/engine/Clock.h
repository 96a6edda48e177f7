#pragma once

#include <cstdint>

namespace bw {

// Game clock. Frames are numbered from 1; the first frame runs at time 0. Times are seconds of
// game time, kept in double so long runs do not drift.
struct Clock {
  double time = 0.0;            // game time of the current frame
  double delta = 0.0;           // duration of the current frame (0 for the first)
  std::uint64_t frame = 0;      // current frame number (0 before the first frame)
  double sceneStartTime = 0.0;  // game time of the loaded scene's first frame

  double timeSinceLoad() const { return time - sceneStartTime; }
};

// Timing comparisons allow this much slack so that sums of frame durations that should equal a
// delay are not pushed a frame late by rounding.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace bw
