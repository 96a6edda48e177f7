/*
 * Turns game seconds into a frame count by rounding up, with negatives giving zero.
 */
#include "app/script/FrameCount.h"

#include <cmath>

namespace bw {

std::uint64_t framesBelow(double seconds, int fps) {
  const double n = std::ceil(seconds * static_cast<double>(fps) - 1e-6);
  return n > 0.0 ? static_cast<std::uint64_t>(n) : 0;
}

}  // namespace bw
