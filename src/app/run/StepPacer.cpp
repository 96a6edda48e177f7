#include "app/run/StepPacer.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

// Sums of frame times that should make a whole number of steps are not left a step short by
// rounding.
constexpr double kStepSlack = 1e-6;

}  // namespace

int StepPacer::frame(double realSeconds) {
  const double real = realSeconds >= 0.0 && std::isfinite(realSeconds) ? realSeconds : 0.0;
  if (!started_) {
    started_ = true;
    steps_ = 1;
    carryBefore_ = 0.0;
    slice_ = real;  // everything that came before the first step is its input
    carry_ = kStepSeconds * 0.5;
    return steps_;
  }
  carryBefore_ = carry_;
  const double total = carry_ + real;
  const double due = std::floor(total / kStepSeconds + kStepSlack);
  carry_ = std::max(0.0, total - due * kStepSeconds);
  const double run = std::min(due, static_cast<double>(kMaxStepsPerFrame));
  dropped_ += (due - run) * kStepSeconds;
  steps_ = static_cast<int>(run);
  slice_ = steps_ > 0 ? due * kStepSeconds / run : 0.0;
  return steps_;
}

}  // namespace bw
