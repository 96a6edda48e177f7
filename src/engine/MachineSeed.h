#pragma once

#include <cstdint>

namespace bw {

// 32 bits from the operating system's entropy source: std::random_device, which reads
// getrandom or /dev/urandom on Linux and, in the browser build, crypto.getRandomValues through
// getentropy. Should the device fail, the clock and an address stand in, so a run still does
// not start where every other run starts.
std::uint32_t machineSeed();

}  // namespace bw
