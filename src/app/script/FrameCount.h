#pragma once

#include <cstdint>

namespace bw {

// Frame k (from 1) runs at game time (k - 1) / fps. The number of frames whose game time is
// below `seconds`, where seconds * fps within 1e-6 of a whole number counts as that number (5 s
// at 60 fps is frames 1..300). Runs, scripts and the content checks all count frames this way.
std::uint64_t framesBelow(double seconds, int fps);

}  // namespace bw
