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

// The game's step: in a window and in the browser the game advances in steps of exactly this much
// game time whatever the display's rate, so everything that counts frames (the scenes' rules,
// input-script waits, the built-in player) runs the same on every screen and as headless at the
// default --fps. A rule that adds up steps (the road's speed) counts this step, not the frame's
// duration, so headless runs at other --fps play the same game too.
inline constexpr int kStepsPerSecond = 60;
inline constexpr double kStepSeconds = 1.0 / kStepsPerSecond;

// Timing comparisons allow this much slack so that sums of frame durations that should equal a
// delay are not pushed a frame late by rounding.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace bw
