#pragma once

#include <cstdint>

#include "app/run/StepPacer.h"

namespace bw::test {

// The frames a span of game time lasts at the fixed step rate, for tests that count frames: a
// delay of `seconds` asked for in frame f is over in frame f + framesFor(seconds). Rounded to the
// nearest frame, so a float timing such as 0.3f counts as its 18 frames.
constexpr std::uint64_t framesFor(double seconds) {
  return static_cast<std::uint64_t>(seconds * kStepsPerSecond + 0.5);
}

// The same as a count for GameHarness::frames.
constexpr int frameCount(double seconds) {
  return static_cast<int>(framesFor(seconds));
}

}  // namespace bw::test
