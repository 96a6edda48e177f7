#pragma once

#include "engine/Clock.h"

namespace bw {

// The game's step, kStepSeconds, lives in engine/Clock.h.

// Most steps one displayed frame runs. Real time beyond that (a stall of the machine) is dropped:
// the game slows down instead of jumping.
inline constexpr int kMaxStepsPerFrame = 6;

// Turns displayed frames into game steps: each frame runs as many whole steps as the real time
// since the last one asks for, carrying the remainder, at most kMaxStepsPerFrame. The first frame
// runs one step (game time 0). Later steps fall due half a step into their real slice, so a
// display near 60 Hz whose frames jitter a little still runs one step a frame.
//
// Each step also has the real moment its input ends: arrivedBy(i), in real seconds after the
// previous displayed frame, is when step i of this frame (from 0) fell due, and the events that
// arrived by then (and after the step before it) are its input. In a frame that dropped time the
// steps share out the whole frame, so no two events are pushed into one step by the stall.
class StepPacer {
public:
  // A displayed frame `realSeconds` after the previous one: the steps it runs.
  int frame(double realSeconds);
  int steps() const { return steps_; }
  double arrivedBy(int step) const { return (step + 1) * slice_ - carryBefore_; }
  // Real seconds since the latest step fell due (less than one step).
  double carry() const { return carry_; }
  // Real seconds dropped by stalls so far: how far the game is behind the real clock.
  double dropped() const { return dropped_; }

private:
  bool started_ = false;
  int steps_ = 0;
  double carry_ = 0.0;
  double carryBefore_ = 0.0;
  double slice_ = 0.0;
  double dropped_ = 0.0;
};

}  // namespace bw
